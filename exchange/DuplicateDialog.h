// 重複の確認: the likely duplicates of the book, and for the chosen pair both
// records side by side with a choice per field, merged on 統合.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "exchange/DuplicateMerge.h"
#include "exchange/DuplicatePairs.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace q2 {

class TDuplicatePairModel;

class TDuplicateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDuplicateDialog(QWidget* parent = nullptr);
    ~TDuplicateDialog() override;

    // Looks for duplicates in `book` and runs the dialog modally over them;
    // without any, says so instead.
    void Execute(TUserInfoList& book);
    // What Execute does before the dialog opens; false when nothing was found.
    bool Open(TUserInfoList& book);

    // Carries out a merge: `kept` takes `merged`'s contents and `removed`
    // leaves the book. The pairs are looked for again afterwards.
    std::function<void(TUserInfo& kept, const TUserInfo& merged, TUserInfo& removed)> OnMerge;

    const std::vector<TDuplicatePair>& Pairs() const { return pairs_; }
    int CurrentPair() const { return current_; }
    void ShowPair(int index);
    // The choices as the field grid holds them.
    TMergeChoice Choice() const;
    // Picks a side for a field the two records differ in; false when the
    // grid offers no choice for it (the same on both sides, or empty on both).
    bool Choose(TRecordFieldId field, TMergeSide side);
    bool ChoosePicture(TMergeSide side);
    void BtnMergeClick();

    QLabel* LblPairs;
    QTableView* PairList;
    QTableWidget* FieldGrid;
    QLabel* LblNote;
    QPushButton* BtnMerge;
    QPushButton* BtnClose;

private:
    void FormCreate();
    void FindPairs();

    // A row of the grid that offers a choice: a field, or the picture.
    struct TChoiceRow {
        TRecordFieldId Field;
        bool Picture;
        QButtonGroup* Group;  // button id 0: the first record, 1: the second
    };

    TUserInfoList* book_ = nullptr;
    std::vector<TDuplicatePair> pairs_;
    TDuplicatePairModel* model_;
    int current_ = -1;
    TMergeChoice defaults_;
    std::vector<TChoiceRow> choiceRows_;
};

}  // namespace q2
