// Likely duplicates in a book, and merging a pair into one record.
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "exchange/DuplicateMerge.h"
#include "exchange/DuplicatePairs.h"

using namespace q2;

namespace {

using F = TRecordFieldId;
using R = TDuplicateReason;

// A record with the given plain text fields, as typed.
TUserInfo Rec(std::initializer_list<std::pair<F, const char*>> fields) {
    TUserInfo r;
    for (const auto& [id, text] : fields) r.*RecordField(id).Member = QString::fromUtf8(text);
    return r;
}

TUserInfoList BookOf(std::initializer_list<TUserInfo> records) {
    TUserInfoList book;
    for (const TUserInfo& r : records) book.Add(std::make_unique<TUserInfo>(r));
    return book;
}

struct MatchCase {
    const char* what;
    TUserInfo a, b;
    TDuplicateReasons expected;  // none: must not match
};

std::vector<MatchCase> MatchCases() {
    const auto yamada = [](const char* address) {
        return Rec({{F::PerSonalName_1, "山田"},
                    {F::PerSonalName_2, "太郎"},
                    {F::PerSonalAddress_1, address}});
    };
    return {
        {"hiragana and katakana readings, full-width postal code",
         Rec({{F::PerSonalKana_1, "やまだ"},
              {F::PerSonalKana_2, "たろう"},
              {F::PerSonalZip_1, "１００"},
              {F::PerSonalZip_2, "０００１"}}),
         Rec({{F::PerSonalKana_1, "ヤマダ"},
              {F::PerSonalKana_2, "タロウ"},
              {F::PerSonalZip_1, "100"},
              {F::PerSonalZip_2, "0001"}}),
         R::SameReadingAndZip},
        {"half-width reading, postal code in one box",
         Rec({{F::PerSonalKana_1, "ﾔﾏﾀﾞ ﾀﾛｳ"}, {F::OfficeZip_1, "1000001"}}),
         Rec({{F::PerSonalKana_1, "ヤマダ"},
              {F::PerSonalKana_2, "タロウ"},
              {F::PerSonalZip_1, "100"},
              {F::PerSonalZip_2, "0001"}}),
         R::SameReadingAndZip},
        {"one reading at two postal codes",
         Rec({{F::PerSonalKana_1, "ヤマダ"}, {F::PerSonalZip_1, "100"}}),
         Rec({{F::PerSonalKana_1, "ヤマダ"}, {F::PerSonalZip_1, "150"}}),
         {}},
        {"mail in other case and width", Rec({{F::PerSonalMail_1, "Taro@Example.jp"}}),
         Rec({{F::OfficeMail_2, "ｔａｒｏ＠ｅｘａｍｐｌｅ．ｊｐ"}}), R::SameMail},
        {"telephone with and without hyphens", Rec({{F::PerSonalTel_1, "03-1234-5678"}}),
         Rec({{F::OfficeTel_1, "0312345678"}}), R::SameTelephone},
        {"telephone in full width with an extension",
         Rec({{F::PerSonalTel_2, "０３（１２３４）５６７８ 内線12"}}),
         Rec({{F::OfficeTel_2, "03-1234-5678"}}), R::SameTelephone},
        {"numbers too short to tell anyone apart",
         Rec({{F::PerSonalTel_1, "1234"}}),
         Rec({{F::PerSonalTel_1, "1234"}}),
         {}},
        {"block numbers typed as 丁目番号 and with hyphens",
         yamada("東京都千代田区霞が関1丁目2番3号"), yamada("東京都千代田区霞が関１－２－３"),
         R::SameNameAndAddress},
        {"block numbers with ー, the name without its space, ヶ for ケ",
         Rec({{F::PerSonalName_1, "山田太郎"}, {F::PerSonalAddress_1, "千代田区霞ヶ関1ー2ー3"}}),
         Rec({{F::PerSonalName_1, "山田"},
              {F::PerSonalName_2, "太郎"},
              {F::PerSonalAddress_1, "千代田区霞ケ関1-2-3"}}),
         R::SameNameAndAddress},
        {"a name written in hiragana and katakana, the address split otherwise",
         Rec({{F::PerSonalName_1, "さくら"},
              {F::PerSonalAddress_1, "大阪市北区梅田1-1"},
              {F::PerSonalAddress_2, "コーポ緑101号室"}}),
         Rec({{F::PerSonalName_1, "サクラ"},
              {F::PerSonalAddress_1, "大阪市北区梅田1-1 コーポ緑"},
              {F::PerSonalAddress_2, "101号室"}}),
         R::SameNameAndAddress},
        {"two people at one address",
         yamada("千代田区霞が関1-2-3"),
         Rec({{F::PerSonalName_1, "山田"},
              {F::PerSonalName_2, "花子"},
              {F::PerSonalAddress_1, "千代田区霞が関1-2-3"}}),
         {}},
        {"one name at the next house",
         yamada("千代田区霞が関1-2-3"),
         yamada("千代田区霞が関1-2-4"),
         {}},
        {"1-23 is not 12-3", yamada("千代田区霞が関1-23"), yamada("千代田区霞が関12-3"), {}},
        {"a company at one office address",
         Rec({{F::OfficeName, "株式会社サンプル"}, {F::OfficeAddress_1, "港区芝公園4-2-8"}}),
         Rec({{F::OfficeName, "株式会社サンプル"},
              {F::OfficeAddress_1, "港区芝公園４丁目２番８号"}}),
         R::SameNameAndAddress},
        {"reading, mail and telephone at once",
         Rec({{F::PerSonalKana_1, "ヤマダ"},
              {F::PerSonalZip_1, "100"},
              {F::PerSonalMail_1, "t@example.jp"},
              {F::PerSonalTel_1, "090-1111-2222"}}),
         Rec({{F::PerSonalKana_1, "ヤマダ"},
              {F::PerSonalZip_1, "100"},
              {F::PerSonalMail_2, "t@example.jp"},
              {F::OfficeTel_1, "09011112222"}}),
         R::SameReadingAndZip | R::SameMail | R::SameTelephone},
        {"empty records", TUserInfo(), TUserInfo(), {}},
    };
}

}  // namespace

TEST(FindDuplicatePairs, MatchesAfterWidthKanaAndNumberForms) {
    for (const MatchCase& c : MatchCases()) {
        const std::vector<TDuplicatePair> pairs = FindDuplicatePairs(BookOf({c.a, c.b}));
        if (!c.expected) {
            EXPECT_TRUE(pairs.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(pairs.size(), 1u) << c.what;
        EXPECT_EQ(pairs[0], (TDuplicatePair{0, 1, c.expected})) << c.what;
    }
}

TEST(FindDuplicatePairs, PairsEachWithTheFirstHolderOfAKey) {
    const TUserInfo tel = Rec({{F::PerSonalTel_1, "03-1234-5678"}});
    const TUserInfo mail = Rec({{F::PerSonalMail_1, "a@example.jp"}});
    // A record with one number in both its fields does not meet itself.
    const TUserInfo twice =
        Rec({{F::PerSonalTel_1, "090-1111-2222"}, {F::OfficeTel_1, "09011112222"}});
    const TUserInfoList book = BookOf({tel, mail, twice, tel, mail, tel});
    const std::vector<TDuplicatePair> expected = {
        {0, 3, R::SameTelephone}, {0, 5, R::SameTelephone}, {1, 4, R::SameMail}};
    EXPECT_EQ(FindDuplicatePairs(book), expected);
}

TEST(DuplicateReasonText, NamesEveryReason) {
    EXPECT_EQ(DuplicateReasonText(R::SameMail), QString("メールアドレスが同じ"));
    EXPECT_EQ(DuplicateReasonText(R::SameTelephone | R::SameReadingAndZip | R::SameNameAndAddress),
              QString("読みと郵便番号が同じ・名前と住所が同じ・電話番号が同じ"));
}

namespace {

// Two records with a different text in every stored field.
std::pair<TUserInfo, TUserInfo> Different() {
    TUserInfo a, b;
    for (const TUserInfoTextField& f : UserInfoTextFields()) {
        a.*f.Member = QStringLiteral("A ") + f.Name;
        b.*f.Member = QStringLiteral("B ") + f.Name;
    }
    a.PersonalSex = TThSex::tsMale;
    b.PersonalSex = TThSex::tsFemale;
    a.CommonBirthday = MakeDateTime(QDate(1970, 1, 5));
    b.CommonBirthday = MakeDateTime(QDate(1971, 2, 6));
    a.CommonRegistDate = MakeDateTime(QDate(2020, 4, 1));
    b.CommonRegistDate = MakeDateTime(QDate(2024, 6, 1));
    a.CommonPrintCheck = true;
    a.CommonUseTypePersonal = true;
    return {a, b};
}

TMergeChoice AllOf(TMergeSide side) {
    TMergeChoice c;
    c.Fields.fill(side);
    c.Picture = side;
    return c;
}

}  // namespace

TEST(MergeRecords, EveryStoredFieldComesFromTheChosenSide) {
    const auto [a, b] = Different();
    EXPECT_EQ(MergeRecords(a, b, AllOf(TMergeSide::First)).Record, a);
    EXPECT_EQ(MergeRecords(a, b, AllOf(TMergeSide::Second)).Record, b);
    TMergeChoice choice = AllOf(TMergeSide::First);
    choice[F::PersonalFullZip] = TMergeSide::Second;
    choice[F::CommonBirthday] = TMergeSide::Second;
    const TUserInfo m = MergeRecords(a, b, choice).Record;
    // The halves of a postal code travel together.
    EXPECT_EQ(m.PerSonalZip_1, b.PerSonalZip_1);
    EXPECT_EQ(m.PerSonalZip_2, b.PerSonalZip_2);
    EXPECT_EQ(m.OfficeZip_1, a.OfficeZip_1);
    EXPECT_EQ(m.CommonBirthday, b.CommonBirthday);
    EXPECT_EQ(m.PerSonalName_1, a.PerSonalName_1);
}

TEST(DefaultMergeChoice, FillsEmptyFieldsAndPrefersTheNewerRecord) {
    const QDateTime older = MakeDateTime(QDate(2020, 4, 1)),
                    newer = MakeDateTime(QDate(2024, 6, 1));
    TUserInfo a = Rec({{F::PerSonalName_1, "山田"},
                       {F::PerSonalTel_1, "03-1111-2222"},
                       {F::PerSonalHomePage, "http://"},
                       {F::CommonMemo, "古いメモ"}});
    a.CommonRegistDate = older;
    a.CommonBirthday = older;  // what the add button leaves
    TUserInfo b = Rec({{F::PerSonalName_1, "山田"},
                       {F::PerSonalMail_1, "taro@example.jp"},
                       {F::PerSonalHomePage, "http://taro.example.jp/"},
                       {F::CommonMemo, "新しいメモ"}});
    b.CommonRegistDate = newer;
    b.CommonBirthday = MakeDateTime(QDate(1970, 1, 5));
    b.CommonImg_1 = {TPictureKind::Png, "png"};
    const TMergeChoice c = DefaultMergeChoice(a, b);
    EXPECT_EQ(c[F::PerSonalTel_1], TMergeSide::First);    // only the first has it
    EXPECT_EQ(c[F::PerSonalMail_1], TMergeSide::Second);  // only the second has it
    EXPECT_EQ(c[F::PerSonalHomePage], TMergeSide::Second);
    EXPECT_EQ(c[F::CommonBirthday], TMergeSide::Second);
    EXPECT_EQ(c[F::CommonMemo], TMergeSide::Second);       // both: the newer
    EXPECT_EQ(c[F::CommonRegistDate], TMergeSide::First);  // registered since the earlier day
    EXPECT_EQ(c.Picture, TMergeSide::Second);
    // With the records the other way round the same values win.
    const TMergeChoice r = DefaultMergeChoice(b, a);
    EXPECT_EQ(r[F::CommonMemo], TMergeSide::First);
    EXPECT_EQ(r[F::CommonRegistDate], TMergeSide::Second);
    EXPECT_EQ(r.Picture, TMergeSide::First);
    const TUserInfo m = MergeRecords(a, b, c).Record;
    EXPECT_EQ(m.PerSonalTel_1, QString("03-1111-2222"));
    EXPECT_EQ(m.PerSonalMail_1, QString("taro@example.jp"));
    EXPECT_EQ(m.CommonRegistDate, older);
    EXPECT_EQ(m.CommonImg_1, b.CommonImg_1);
}

TEST(MergeRecords, KeepsBothHistoriesAndJointNamesAndThePicture) {
    TUserInfo a, b;
    a.CommonHistoryObjectList.Add({QDate(2023, 1, 1), "年賀状", "受け取り"});
    a.CommonHistoryObjectList.Add({QDate(2021, 7, 1), "暑中見舞い", ""});
    b.CommonHistoryObjectList.Add({QDate(2023, 1, 1), "年賀状", "受け取り"});
    b.CommonHistoryObjectList.Add({QDate(2024, 1, 1), "年賀状", "送付"});
    a.CommonJointNameObj_1 = {true, "花子", "様"};
    a.CommonJointNameObj_3 = {true, "一郎", "様"};
    a.CommonJointNameObj_4 = {true, "次郎", "君"};
    b.CommonJointNameObj_1 = {true, "三郎", "様"};
    b.CommonJointNameObj_2 = {false, "花子 ", "さん"};  // the first's 花子
    b.CommonJointNameObj_4 = {true, "四郎", "様"};
    a.CommonImg_1 = {TPictureKind::Jpeg, "jpeg"};
    const TMergedRecord m = MergeRecords(a, b, AllOf(TMergeSide::Second));

    std::vector<THistoryObject> history(m.Record.CommonHistoryObjectList.begin(),
                                        m.Record.CommonHistoryObjectList.end());
    const std::vector<THistoryObject> expected = {{QDate(2024, 1, 1), "年賀状", "送付"},
                                                  {QDate(2023, 1, 1), "年賀状", "受け取り"},
                                                  {QDate(2021, 7, 1), "暑中見舞い", ""}};
    EXPECT_EQ(history, expected);

    EXPECT_EQ(m.Record.CommonJointNameObj_1, a.CommonJointNameObj_1);
    EXPECT_EQ(m.Record.CommonJointNameObj_2, b.CommonJointNameObj_1);  // the free place
    EXPECT_EQ(m.Record.CommonJointNameObj_3, a.CommonJointNameObj_3);
    EXPECT_EQ(m.Record.CommonJointNameObj_4, a.CommonJointNameObj_4);
    EXPECT_EQ(m.JointNamesLeftOut, QStringList{"四郎"});
    // The second has no picture: the first's stays.
    EXPECT_EQ(m.Record.CommonImg_1, a.CommonImg_1);
}
