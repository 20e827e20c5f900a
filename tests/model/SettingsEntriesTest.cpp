// The settings dialog's entries without the dialog: the checks in their order,
// nothing stored when one fails, and what a file that cannot be written stops.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "model/DataPaths.h"
#include "model/ListFile.h"
#include "model/SettingsEntries.h"
#include "model/UserInfoList.h"
#include "platform/DataFolder.h"

using namespace q2;

namespace {

class SettingsEntries : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        ASSERT_TRUE(EnsureDataFolder());
        entries.SMTPPortNo = QStringLiteral("25");
        entries.POP3PortNo = QStringLiteral("110");
        entries.SenderName = QStringLiteral("山田");
        entries.Lists[1] = {QStringLiteral("男")};
    }
    QTemporaryDir home;
    TSettingsEntries entries;
    TthMailConfig mail;
    TUserInfoList book;
};

struct CheckCase {
    std::function<void(TSettingsEntries&)> change;
    const char* message;
};

}  // namespace

TEST_F(SettingsEntries, AFailedCheckStoresNothing) {
    const CheckCase cases[] = {
        {[](TSettingsEntries& e) { e.SMTPPortNo = QStringLiteral("2 5"); },
         "SMTP接続に使うポート番号は半角数字で入力してください"},
        {[](TSettingsEntries& e) {
             e.UseSmtpAuth = true;
             e.SMTPPassword = QStringLiteral("pw");
             e.UseSoftPassword = true;  // checked later
         },
         "SMTP認証を使用する場合は、SMTPアカウントを入力してください"},
        {[](TSettingsEntries& e) {
             e.UsePopBeforeSMTP = true;
             e.POP3ServerAddress = QStringLiteral("pop.example.jp");
             e.POP3PortNo = QStringLiteral("abc");
         },
         "POP接続に使うポート番号は半角数字で入力してください"},
        {[](TSettingsEntries& e) {
             e.UseFilePassword = true;
             e.FilePassword = QStringLiteral("  ");
         },
         "住所録にパスワードを設定する場合は、パスワードを入力してください"},
        {[](TSettingsEntries& e) {
             e.UseAutoLoadFile = true;
             e.AutoLoadFile = QDir::tempPath();  // a folder, not a book
         },
         "ソフト起動時に自動的に下記ファイルを読み込む機能で指定したファイルが存在しません"},
    };
    for (const CheckCase& c : cases) {
        TSettingsEntries e = entries;
        c.change(e);
        const TSettingsSaveResult r = SaveSettingsEntries(e, &mail, &book);
        EXPECT_FALSE(r.Accepted) << c.message;
        EXPECT_EQ(r.Message, QString::fromUtf8(c.message));
        EXPECT_TRUE(mail.SenderName.isEmpty());
        EXPECT_FALSE(book.HasPassword);
        EXPECT_FALSE(QFile::exists(SettingsListPath(1)));
        EXPECT_FALSE(QFile::exists(GetMailConfigPath()));
    }
}

TEST_F(SettingsEntries, StoresAndLeavesTheEntriesAsStored) {
    entries.POP3PortNo = QStringLiteral("abc");                  // forgiven: POP before SMTP is off
    entries.AutoLoadFile = QStringLiteral("/nowhere/book.QT2");  // cleared: not used
    entries.UseFilePassword = true;
    entries.FilePassword = QStringLiteral("秘密");
    const TSettingsSaveResult r = SaveSettingsEntries(entries, &mail, &book);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.Message, QString());
    EXPECT_EQ(entries.POP3PortNo, QStringLiteral("110"));
    EXPECT_EQ(mail.POP3PortNo, 110);
    EXPECT_EQ(entries.AutoLoadFile, QString());
    EXPECT_EQ(GetAutoLoadFileName(), QString());
    EXPECT_EQ(book.Password, QStringLiteral("秘密"));
    TthMailConfig stored;
    ASSERT_TRUE(stored.LoadFromFile(GetMailConfigPath()));
    EXPECT_EQ(stored, mail);
    EXPECT_EQ(LoadListFile(SettingsListPath(1)), QStringList{QStringLiteral("男")});
}

// A list file that cannot be written stops the storing there, but the dialog
// closes: the checks had passed.
TEST_F(SettingsEntries, AFileThatCannotBeWrittenStopsTheRest) {
    ASSERT_TRUE(QDir().mkpath(SettingsListPath(1)));
    const TSettingsSaveResult r = SaveSettingsEntries(entries, &mail, &book);
    EXPECT_TRUE(r.Accepted);
    EXPECT_TRUE(r.Message.contains(SettingsListPath(1))) << r.Message.toStdString();
    EXPECT_TRUE(mail.SenderName.isEmpty());
    EXPECT_FALSE(QFile::exists(GetMailConfigPath()));
}
