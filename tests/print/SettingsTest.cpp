// PRINT_CONF: defaults when absent, and a round trip.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "print/PrintSettings.h"

using namespace q2;

TEST(PrintSettings, DefaultsWhenTheFileIsMissing) {
    QTemporaryDir dir;
    const TPrintSettings s = LoadPrintSettings(dir.filePath("config.ini"));
    EXPECT_EQ(s.Type, TPrintTarget::Pieces);
    EXPECT_EQ(s.PostcardIndex, 3);
    EXPECT_TRUE(s.Vertical);
    EXPECT_EQ(s.Font, QString::fromUtf16(u"ＭＳ Ｐゴシック"));
    EXPECT_EQ(s.Frames.SZIP,
              (PreviewRect{PreviewPx(31), PreviewPx(469), PreviewPx(110), PreviewPx(18)}));
    EXPECT_EQ(s.SprintControl, TPrintControlMode::PersonalName);
    EXPECT_EQ(s.LatinVertical, TLatinInVertical::Sideways);
    EXPECT_EQ(s.NumeralsVertical, TVerticalNumerals::Kanji);
    EXPECT_EQ(s.AddressFloor, 10);
    EXPECT_EQ(s.LabelAddressFloor, 7);
    EXPECT_TRUE(KindOffset(s, 3).IsZero());
}

TEST(PrintSettings, RoundTrip) {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    TPrintSettings s;
    s.Type = TPrintTarget::LabelSheets;
    s.Vertical = false;
    s.PrintCostom = true;
    s.Font = QString::fromUtf16(u"@IPAexMincho");
    s.Frames = DefaultFrames(9, false);
    s.SuseNo = 4;
    s.PMaker = 2;
    s.PIndex = -1;
    s.LatinVertical = TLatinInVertical::Upright;
    s.NumeralsVertical = TVerticalNumerals::Arabic;
    s.AddressFloor = 9;
    SetKindOffset(s, 3, {10, -5});
    SetKindOffset(s, 6, {99, -99});  // clamped to ±5 mm
    SetLabelOffset(s, LabelOffsetKey(QString::fromUtf16(u"ヒサゴ"), QStringLiteral("CJH861S")),
                   {-3, 2});
    EXPECT_EQ(KindOffset(s, 6), (TPrintOffset{50, -50}));
    ASSERT_TRUE(SavePrintSettings(path, s));
    TPrintSettings back = LoadPrintSettings(path);
    EXPECT_EQ(back.PostcardIndex, 3);  // not read on the label tab
    back.PostcardIndex = s.PostcardIndex;
    EXPECT_EQ(back, s);
}

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The choices are enums in the program and the original's integers in the
// file: reading and writing back changes no byte.
TEST(PrintSettings, ChoicesKeepTheirIntegersInTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    for (TPrintTarget target : {TPrintTarget::Pieces, TPrintTarget::LabelSheets}) {
        for (int mode = 0; mode <= 3; ++mode) {
            TPrintSettings s;
            s.Type = target;
            s.SuseType = mode % 2 ? TSenderUse::Office : TSenderUse::Personal;
            s.SprintControl = TPrintControlMode(mode);
            ASSERT_TRUE(SavePrintSettings(path, s));
            const QByteArray bytes = ReadAll(path);
            EXPECT_TRUE(bytes.contains("\r\nTYPE=" + QByteArray::number(int(target)) + "\r\n"));
            EXPECT_TRUE(bytes.contains("\r\nSUSE_TYPE=" + QByteArray::number(mode % 2) + "\r\n"));
            EXPECT_TRUE(bytes.contains("\r\nSPRINT_CONTROL=" + QByteArray::number(mode) + "\r\n"));
            ASSERT_TRUE(SavePrintSettings(path, LoadPrintSettings(path)));
            EXPECT_EQ(ReadAll(path), bytes) << int(target) << " " << mode;
        }
    }
}

// Integers the dialog has no choice for read as the choice it would show.
TEST(PrintSettings, ChoicesOutOfRange) {
    struct Case {
        const char* ini;
        TPrintTarget type;
        TSenderUse use;
        TPrintControlMode mode;
    };
    const Case cases[] = {
        {"TYPE=2\r\nSUSE_TYPE=7\r\nSPRINT_CONTROL=9\r\n", TPrintTarget::Pieces, TSenderUse::Office,
         TPrintControlMode::CompanyDepartmentPositionName},
        {"TYPE=-1\r\nSUSE_TYPE=-1\r\nSPRINT_CONTROL=-1\r\n", TPrintTarget::Pieces,
         TSenderUse::Personal, TPrintControlMode::PersonalName},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("config.ini");
    for (const Case& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[PRINT_CONF]\r\n") + c.ini);
        f.close();
        const TPrintSettings s = LoadPrintSettings(path);
        EXPECT_EQ(s.Type, c.type) << c.ini;
        EXPECT_EQ(s.SuseType, c.use) << c.ini;
        EXPECT_EQ(s.SprintControl, c.mode) << c.ini;
    }
}
