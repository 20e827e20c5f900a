// What the settings dialog "設定" stores: the category and honorific lists,
// the mail servers, the two passwords and the book opened at start-up.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "model/MailConfig.h"

namespace q2 {

class TUserInfoList;

// The dialog's controls as the user left them, the port numbers as typed.
struct TSettingsEntries {
    std::array<QStringList, 3> Lists;  // 分類１, 分類２, 敬称一覧
    QString SenderName;
    QString SenderMailAddress;
    QString SMTPServerAddress;
    QString SMTPPortNo;
    TMailSecurity SMTPSecurity = TMailSecurity::None;
    bool UseSmtpAuth = false;
    QString SMTPAccount;
    QString SMTPPassword;
    bool UsePopBeforeSMTP = false;
    QString POP3ServerAddress;
    QString POP3PortNo;
    TMailSecurity POP3Security = TMailSecurity::None;
    QString POP3Account;
    QString Pop3Password;
    bool UseSoftPassword = false;
    QString SoftPassword;
    bool UseFilePassword = false;
    QString FilePassword;
    bool UseAutoLoadFile = false;
    QString AutoLoadFile;
};

// The file of list 0 (分類１), 1 (分類２) or 2 (敬称一覧).
QString SettingsListPath(int list);

struct TSettingsSaveResult {
    // False when a check failed: nothing was stored and the dialog stays open.
    bool Accepted = true;
    // The check that failed, or the file that could not be written (what
    // comes after it was not stored); empty when everything was stored.
    QString Message;
};

// Checks the entries in the dialog's order and stops at the first that fails.
// Then stores the lists, the mail settings into `mail` and its file (when
// given), the book's password into `book` (when given) and the start-up
// book, stopping at the first file that cannot be written. The entries are
// left as stored: a POP3 port that is not a number while POP before SMTP is
// off reads "110", and the start-up book is cleared when it is not used.
TSettingsSaveResult SaveSettingsEntries(TSettingsEntries& entries, TthMailConfig* mail,
                                        TUserInfoList* book);

}  // namespace q2
