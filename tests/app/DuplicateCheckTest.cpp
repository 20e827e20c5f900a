// ツール → 重複の確認 through the real wiring: a pair found, merged as one
// undoable step.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "AppFixture.h"
#include "QStringPrinter.h"
#include "app/DialogWiring.h"
#include "exchange/DuplicateDialog.h"

using namespace q2;
using q2test::AppTest;

namespace {

using F = TRecordFieldId;

// 山田 太郎 twice, the second time from an import with its reading in
// hiragana and its postal code in full width, and 鈴木 一郎 between them.
QString WriteBookWithDuplicates(const QString& path) {
    TUserInfo a;
    a.PerSonalName_1 = "山田";
    a.PerSonalName_2 = "太郎";
    a.PerSonalKana_1 = "ヤマダ";
    a.PerSonalKana_2 = "タロウ";
    a.PerSonalZip_1 = "100";
    a.PerSonalZip_2 = "0001";
    a.PerSonalTel_1 = "03-1111-2222";
    a.CommonRegistDate = MakeDateTime(QDate(2020, 4, 1));
    a.CommonHistoryObjectList.Add({QDate(2023, 1, 1), "年賀状", "受け取り"});
    TUserInfo other;
    other.PerSonalName_1 = "鈴木";
    other.PerSonalKana_1 = "スズキ";
    other.PerSonalZip_1 = "100";
    other.PerSonalZip_2 = "0001";
    TUserInfo b;
    b.PerSonalName_1 = "山田";
    b.PerSonalName_2 = "太郎";
    b.PerSonalKana_1 = "やまだ";
    b.PerSonalKana_2 = "たろう";
    b.PerSonalZip_1 = "１００";
    b.PerSonalZip_2 = "０００１";
    b.PerSonalMail_1 = "taro@example.jp";
    b.CommonRegistDate = MakeDateTime(QDate(2024, 6, 1));
    b.CommonHistoryObjectList.Add({QDate(2024, 1, 1), "年賀状", "送付"});
    b.CommonJointNameObj_1 = {true, "花子", "様"};
    // The file holds the records last first: the book reads a, other, b.
    TUserInfoList book;
    for (const TUserInfo* r : {&b, &other, &a}) book.Add(std::make_unique<TUserInfo>(*r));
    EXPECT_TRUE(book.SaveToFile(path));
    return path;
}

}  // namespace

TEST_F(AppTest, DuplicatesAreMergedAsOneUndoableStep) {
    TFormMain& m = Start();
    InstallDialogs(m);
    ASSERT_TRUE(m.OpenAddressFile(WriteBookWithDuplicates(Path("book.QT2"))));
    ASSERT_TRUE(m.findChild<QMenu*>("MenuTools")->actions().contains(m.ActDuplicateCheck));
    ASSERT_TRUE(m.ActDuplicateCheck->isEnabled());

    runner.dialogs.push_back([](QDialog& d) {
        auto& dialog = dynamic_cast<TDuplicateDialog&>(d);
        EXPECT_EQ(dialog.Pairs(),
                  (std::vector<TDuplicatePair>{{0, 2, TDuplicateReason::SameReadingAndZip}}));
        EXPECT_EQ(dialog.CurrentPair(), 0);
        // Filled from the side that has it; the reading differs and is asked.
        EXPECT_EQ(dialog.Choice()[F::PerSonalMail_1], TMergeSide::Second);
        EXPECT_EQ(dialog.Choice()[F::PerSonalTel_1], TMergeSide::First);
        EXPECT_FALSE(dialog.Choose(F::PersonalFullName, TMergeSide::Second));  // the same
        EXPECT_TRUE(dialog.Choose(F::PersonalFullNameKana, TMergeSide::First));
        dialog.BtnMergeClick();
        EXPECT_TRUE(dialog.Pairs().empty());
        EXPECT_FALSE(dialog.BtnMerge->isEnabled());
        return int(QDialog::Rejected);
    });
    m.ActDuplicateCheck->trigger();
    EXPECT_TRUE(runner.dialogs.empty());

    ASSERT_EQ(m.Session.Book.Count(), 2);
    EXPECT_EQ(m.DisplayList.size(), 2u);
    const TUserInfo& merged = *m.Session.Book.Item(0);
    EXPECT_EQ(merged.PerSonalKana_1, "ヤマダ");
    EXPECT_EQ(merged.PerSonalTel_1, "03-1111-2222");
    EXPECT_EQ(merged.PerSonalMail_1, "taro@example.jp");
    EXPECT_EQ(merged.CommonHistoryObjectList.Count(), 2);
    EXPECT_EQ(merged.CommonJointNameObj_1.PrintName, "花子");
    EXPECT_EQ(m.Session.History().UndoText(), "重複の統合");
    EXPECT_FALSE(m.Session.Saved());

    m.Undo();
    ASSERT_EQ(m.Session.Book.Count(), 3);
    EXPECT_EQ(m.DisplayList.size(), 3u);
    EXPECT_EQ(m.Session.Book.Item(0)->CommonHistoryObjectList.Count(), 1);
    EXPECT_EQ(m.Session.Book.Item(0)->PerSonalMail_1, "");
    EXPECT_EQ(m.Session.Book.Item(2)->PerSonalKana_1, "やまだ");
    EXPECT_EQ(m.Session.Book.Item(2)->CommonHistoryObjectList.Item(0).HistoryContent, "送付");
    EXPECT_TRUE(m.Session.Saved());

    m.Redo();
    EXPECT_EQ(m.Session.Book.Count(), 2);
    EXPECT_EQ(m.Session.Book.Item(0)->CommonHistoryObjectList.Count(), 2);
}

TEST_F(AppTest, ABookWithoutDuplicatesIsToldSoWithoutTheDialog) {
    TFormMain& m = Start();
    InstallDialogs(m);
    ASSERT_TRUE(m.OpenAddressFile(WriteBook("book.QT2", {{"ヤマダ", "山田"}, {"スズキ", "鈴木"}})));
    m.ActDuplicateCheck->trigger();
    EXPECT_TRUE(runner.seen.isEmpty());
    EXPECT_EQ(prompter.shown, QStringList{"重複している可能性のある記録は見つかりませんでした"});
}
