// The duplicate check dialog.
#include "DuplicateDialog.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/DialogRunner.h"
#include "platform/Prompter.h"

namespace q2 {

// The pairs as the list shows them, read from the book on demand.
class TDuplicatePairModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Reset(const TUserInfoList* book, const std::vector<TDuplicatePair>* pairs) {
        beginResetModel();
        book_ = book;
        pairs_ = pairs;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !pairs_ ? 0 : int(pairs_->size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !pairs_ || index.row() >= int(pairs_->size())) return {};
        const TDuplicatePair& p = (*pairs_)[index.row()];
        switch (index.column()) {
            case 0:
                return DuplicateRecordName(*book_->Item(p.First));
            case 1:
                return DuplicateRecordName(*book_->Item(p.Second));
            default:
                return DuplicateReasonText(p.Reasons);
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole) return {};
        static const char16_t* const kCaptions[] = {u"記録１", u"記録２", u"理由"};
        return QString::fromUtf16(kCaptions[section]);
    }

private:
    const TUserInfoList* book_ = nullptr;
    const std::vector<TDuplicatePair>* pairs_ = nullptr;
};

namespace {

// One line of a field for a cell; the whole text goes to the tooltip.
QString OneLine(const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    line.replace(u'\n', QStringLiteral(" / "));
    return line;
}

QString JointNamesText(const TUserInfo& r) {
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        const TJointNameObject& j = r.JointName(i);
        if (!j.PrintName.trimmed().isEmpty()) names << j.PrintName + j.HonorificTitle;
    }
    return names.join(u'、');
}

QString HistoryText(const TUserInfo& r) {
    return r.CommonHistoryObjectList.Count() == 0
               ? QString()
               : QStringLiteral("%1件").arg(r.CommonHistoryObjectList.Count());
}

QString PictureText(const TUserInfo& r) {
    return r.CommonImg_1.IsEmpty() ? QString() : QStringLiteral("あり");
}

QString RecordHeader(const QString& caption, const TUserInfo& r) {
    return QStringLiteral("%1（%2 登録）").arg(caption, FormatDate(r.CommonRegistDate.date()));
}

}  // namespace

TDuplicateDialog::TDuplicateDialog(QWidget* parent) : QDialog(parent) {
    FormCreate();
}

TDuplicateDialog::~TDuplicateDialog() = default;

void TDuplicateDialog::FormCreate() {
    setObjectName("TDuplicateDialog");
    setWindowTitle(QStringLiteral("重複の確認"));
    LblPairs = new QLabel(this);
    LblPairs->setObjectName("LblPairs");
    model_ = new TDuplicatePairModel(this);
    PairList = new QTableView(this);
    PairList->setObjectName("PairList");
    PairList->setModel(model_);
    PairList->setSelectionBehavior(QAbstractItemView::SelectRows);
    PairList->setSelectionMode(QAbstractItemView::SingleSelection);
    PairList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PairList->verticalHeader()->hide();
    PairList->horizontalHeader()->setStretchLastSection(true);
    PairList->setColumnWidth(0, 160);
    PairList->setColumnWidth(1, 160);

    FieldGrid = new QTableWidget(0, 3, this);
    FieldGrid->setObjectName("FieldGrid");
    FieldGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FieldGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FieldGrid->verticalHeader()->hide();
    // One line a field: the whole text is in the tooltip.
    FieldGrid->setWordWrap(false);
    FieldGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FieldGrid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 10);
    FieldGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    FieldGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    FieldGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    FieldGrid->setHorizontalHeaderLabels(
        {QStringLiteral("項目"), QStringLiteral("記録１"), QStringLiteral("記録２")});

    LblNote = new QLabel(QStringLiteral("選んだ内容を記録１にまとめ、記録２を削除します。"
                                        "連名と履歴は両方の分を残します。"),
                         this);
    LblNote->setObjectName("LblNote");
    LblNote->setWordWrap(true);
    BtnMerge = new QPushButton(QStringLiteral("統合"), this);
    BtnMerge->setObjectName("BtnMerge");
    BtnClose = new QPushButton(QStringLiteral("閉じる"), this);
    BtnClose->setObjectName("BtnClose");
    BtnMerge->setAutoDefault(false);
    BtnClose->setAutoDefault(false);

    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(LblPairs);
    topLayout->addWidget(PairList);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(top);
    splitter->addWidget(FieldGrid);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(LblNote, 1);
    buttons->addWidget(BtnMerge);
    buttons->addWidget(BtnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(860, 640);

    connect(PairList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { ShowPair(index.row()); });
    connect(BtnMerge, &QPushButton::clicked, this, &TDuplicateDialog::BtnMergeClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TDuplicateDialog::Execute(TUserInfoList& book) {
    if (!Open(book)) {
        GetPrompter().Inform(QStringLiteral("重複している可能性のある記録は見つかりませんでした"));
        return;
    }
    GetDialogRunner().Exec(*this);
    // The book may change once the dialog is closed: it keeps nothing of it.
    pairs_.clear();
    model_->Reset(nullptr, nullptr);
    book_ = nullptr;
}

bool TDuplicateDialog::Open(TUserInfoList& book) {
    book_ = &book;
    FindPairs();
    return !pairs_.empty();
}

void TDuplicateDialog::FindPairs() {
    const int was = current_;
    pairs_ = FindDuplicatePairs(*book_);
    model_->Reset(book_, &pairs_);
    current_ = -1;
    LblPairs->setText(pairs_.empty()
                          ? QStringLiteral("重複している可能性のある記録はもうありません")
                          : QStringLiteral("重複している可能性のある組：%1組").arg(pairs_.size()));
    // After a merge the pair that followed stands about where the merged one was.
    const int next = pairs_.empty() ? -1 : std::clamp(was, 0, int(pairs_.size()) - 1);
    if (next >= 0)
        PairList->setCurrentIndex(model_->index(next, 0));
    else
        ShowPair(-1);
}

void TDuplicateDialog::ShowPair(int index) {
    FieldGrid->setRowCount(0);
    choiceRows_.clear();
    current_ = index >= 0 && index < int(pairs_.size()) ? index : -1;
    BtnMerge->setEnabled(current_ >= 0 && bool(OnMerge));
    if (current_ < 0) {
        FieldGrid->setHorizontalHeaderLabels(
            {QStringLiteral("項目"), QStringLiteral("記録１"), QStringLiteral("記録２")});
        return;
    }
    const TUserInfo& first = *book_->Item(pairs_[current_].First);
    const TUserInfo& second = *book_->Item(pairs_[current_].Second);
    defaults_ = DefaultMergeChoice(first, second);
    FieldGrid->setHorizontalHeaderLabels({QStringLiteral("項目"),
                                          RecordHeader(QStringLiteral("記録１"), first),
                                          RecordHeader(QStringLiteral("記録２"), second)});

    auto addRow = [this](const QString& caption, const QString& a, const QString& b,
                         std::optional<TMergeSide> chosen) -> QButtonGroup* {
        const int row = FieldGrid->rowCount();
        FieldGrid->insertRow(row);
        FieldGrid->setItem(row, 0, new QTableWidgetItem(caption));
        if (!chosen) {
            for (int c = 1; c <= 2; ++c) {
                auto* item = new QTableWidgetItem(OneLine(c == 1 ? a : b));
                item->setToolTip(c == 1 ? a : b);
                FieldGrid->setItem(row, c, item);
            }
            return nullptr;
        }
        auto* group = new QButtonGroup(FieldGrid);
        for (int c = 1; c <= 2; ++c) {
            const QString& text = c == 1 ? a : b;
            auto* button =
                new QRadioButton(text.isEmpty() ? QStringLiteral("（空欄）") : OneLine(text));
            button->setToolTip(text);
            button->setChecked((c == 2) == (*chosen == TMergeSide::Second));
            group->addButton(button, c - 1);
            FieldGrid->setCellWidget(row, c, button);
        }
        return group;
    };
    for (TRecordFieldId f : MergeFields()) {
        if (MergeFieldHasNothing(first, f) && MergeFieldHasNothing(second, f)) continue;
        const QString a = MergeFieldText(first, f), b = MergeFieldText(second, f);
        const QString caption = RecordField(f).SearchCaption.toString();
        if (a == b) {
            addRow(caption, a, b, std::nullopt);
            continue;
        }
        choiceRows_.push_back({f, false, addRow(caption, a, b, defaults_[f])});
    }
    if (!first.CommonImg_1.IsEmpty() || !second.CommonImg_1.IsEmpty()) {
        if (first.CommonImg_1 == second.CommonImg_1)
            addRow(QStringLiteral("写真"), PictureText(first), PictureText(second), std::nullopt);
        else
            choiceRows_.push_back({TRecordFieldId::CommonMemo, true,
                                   addRow(QStringLiteral("写真"), PictureText(first),
                                          PictureText(second), defaults_.Picture)});
    }
    if (const QString a = JointNamesText(first), b = JointNamesText(second);
        !a.isEmpty() || !b.isEmpty())
        addRow(QStringLiteral("連名（両方を残す）"), a, b, std::nullopt);
    if (const QString a = HistoryText(first), b = HistoryText(second); !a.isEmpty() || !b.isEmpty())
        addRow(QStringLiteral("履歴（両方を残す）"), a, b, std::nullopt);
}

TMergeChoice TDuplicateDialog::Choice() const {
    TMergeChoice choice = defaults_;
    for (const TChoiceRow& row : choiceRows_) {
        const TMergeSide side =
            row.Group->checkedId() == 1 ? TMergeSide::Second : TMergeSide::First;
        if (row.Picture)
            choice.Picture = side;
        else
            choice[row.Field] = side;
    }
    return choice;
}

bool TDuplicateDialog::Choose(TRecordFieldId field, TMergeSide side) {
    for (const TChoiceRow& row : choiceRows_) {
        if (row.Picture || row.Field != field) continue;
        row.Group->button(side == TMergeSide::Second ? 1 : 0)->setChecked(true);
        return true;
    }
    return false;
}

bool TDuplicateDialog::ChoosePicture(TMergeSide side) {
    for (const TChoiceRow& row : choiceRows_) {
        if (!row.Picture) continue;
        row.Group->button(side == TMergeSide::Second ? 1 : 0)->setChecked(true);
        return true;
    }
    return false;
}

void TDuplicateDialog::BtnMergeClick() {
    if (current_ < 0 || !OnMerge) return;
    TUserInfo& first = *book_->Item(pairs_[current_].First);
    TUserInfo& second = *book_->Item(pairs_[current_].Second);
    const TMergedRecord merged = MergeRecords(first, second, Choice());
    if (!merged.JointNamesLeftOut.isEmpty() &&
        !GetPrompter().Ask(
            QStringLiteral("連名は4人までのため、次の連名は統合後の記録に入りません。"
                           "\n%1\n統合しますか？")
                .arg(merged.JointNamesLeftOut.join(u'、'))))
        return;
    OnMerge(first, merged.Record, second);
    FindPairs();
}

}  // namespace q2
