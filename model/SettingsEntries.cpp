// Checking and storing the settings dialog's entries.
#include "model/SettingsEntries.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "model/DataPaths.h"
#include "model/ListFile.h"
#include "model/UserInfoList.h"
#include "platform/SafeFile.h"
#include "platform/WidthMap.h"

namespace q2 {
namespace {

// An optional sign and decimal digits, within the range of a port field.
bool ParsePortNo(const QString& text, qint32* value) {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(text).hasMatch()) return false;
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok) *value = v;
    return ok;
}

bool Blank(const QString& text) {
    return Trim(text).isEmpty();
}

// The first check the entries fail, or an empty text. Reads the ports on the way.
QString FirstFailedCheck(TSettingsEntries& e, qint32* smtpPort, qint32* popPort) {
    auto fail = [](const char* message) { return QString::fromUtf8(message); };
    if (!ParsePortNo(e.SMTPPortNo, smtpPort))
        return fail("SMTP接続に使うポート番号は半角数字で入力してください");
    if (e.UseSmtpAuth) {
        if (Blank(e.SMTPAccount))
            return fail("SMTP認証を使用する場合は、SMTPアカウントを入力してください");
        if (Blank(e.SMTPPassword))
            return fail("SMTP認証を使用する場合は、パスワードを入力してください");
    }
    if (e.UsePopBeforeSMTP) {
        if (Blank(e.POP3ServerAddress))
            return fail(
                "Pop Before "
                "SMTPによる認証を使用する場合は、POP3サーバーのアドレスを入力してください");
        if (!ParsePortNo(e.POP3PortNo, popPort))
            return fail("POP接続に使うポート番号は半角数字で入力してください");
        if (Blank(e.POP3Account))
            return fail(
                "Pop Before SMTPによる認証を使用する場合は、POP3アカウントを入力してください");
        if (Blank(e.Pop3Password))
            return fail("Pop Before SMTPによる認証を使用する場合は、パスワードを入力してください");
    } else if (!ParsePortNo(e.POP3PortNo, popPort)) {
        // Unused, so forgiven.
        *popPort = 110;
        e.POP3PortNo = QStringLiteral("110");
    }
    if (e.UseSoftPassword && Blank(e.SoftPassword))
        return fail("ソフト起動時のパスワードを設定する場合は、パスワードを入力してください");
    if (e.UseFilePassword && Blank(e.FilePassword))
        return fail("住所録にパスワードを設定する場合は、パスワードを入力してください");
    if (e.UseAutoLoadFile) {
        if (Blank(e.AutoLoadFile))
            return fail(
                "ソフト起動時に自動的に下記ファイルを読み込む機能を使用する場合は、ファイルの場所を"
                "指定し"
                "てください");
        if (!QFileInfo(e.AutoLoadFile).isFile())
            return fail(
                "ソフト起動時に自動的に下記ファイルを読み込む機能で指定したファイルが存在しません");
    }
    return QString();
}

}  // namespace

QString SettingsListPath(int list) {
    return list == 0 ? GetCategory1Path() : list == 1 ? GetCategory2Path() : GetNameTitlePath();
}

TSettingsSaveResult SaveSettingsEntries(TSettingsEntries& e, TthMailConfig* mail,
                                        TUserInfoList* book) {
    qint32 smtpPort = 0, popPort = 110;
    if (QString failed = FirstFailedCheck(e, &smtpPort, &popPort); !failed.isEmpty())
        return {false, failed};

    for (int g = 0; g < int(e.Lists.size()); ++g) {
        if (SaveProblem p; !SaveListFile(SettingsListPath(g), e.Lists[size_t(g)], &p))
            return {true, CannotCreateMessage(p, SettingsListPath(g))};
    }
    if (mail) {
        TthMailConfig& m = *mail;
        m.SenderName = e.SenderName;
        m.SenderMailAddress = e.SenderMailAddress;
        m.SMTPServerAddress = e.SMTPServerAddress;
        m.SMTPPortNo = smtpPort;
        m.SMTPSecurity = e.SMTPSecurity;
        m.UseSmtpAuth = e.UseSmtpAuth;
        m.SMTPAccount = e.SMTPAccount;
        m.SMTPPassword = e.SMTPPassword;
        m.UsePopBeforeSMTP = e.UsePopBeforeSMTP;
        m.POP3ServerAddress = e.POP3ServerAddress;
        m.POP3PortNo = popPort;
        m.POP3Security = e.POP3Security;
        m.POP3Account = e.POP3Account;
        m.Pop3Password = e.Pop3Password;
        m.UseSoftPassword = e.UseSoftPassword;
        m.SoftPassword = m.UseSoftPassword ? e.SoftPassword : QString();
        if (SaveProblem p; !m.SaveToFile(GetMailConfigPath(), &p))
            return {true, CannotCreateMessage(p, GetMailConfigPath())};
    }
    if (book) {
        book->HasPassword = e.UseFilePassword;
        book->Password = book->HasPassword ? e.FilePassword : QString();
    }
    if (!e.UseAutoLoadFile) e.AutoLoadFile.clear();
    SetAutoLoadFile(e.AutoLoadFile, e.UseAutoLoadFile);
    return {};
}

}  // namespace q2
