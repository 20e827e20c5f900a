// What two records are compared by when looking for the same person twice:
// readings, postal codes, mail addresses, telephone numbers, names and
// addresses, each written one way whatever width or kana it was typed in.
#pragma once

#include <QFlags>
#include <QString>
#include <vector>

#include "model/UserInfo.h"

namespace q2 {

enum class TDuplicateReason : unsigned {
    SameReadingAndZip = 1,
    SameMail = 2,
    SameTelephone = 4,
    SameNameAndAddress = 8,
};
Q_DECLARE_FLAGS(TDuplicateReasons, TDuplicateReason)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDuplicateReasons)

// One thing a record can share with another. Two records with an equal key
// are likely the same person, for the key's reason.
struct TDuplicateKey {
    TDuplicateReason Reason;
    QString Text;
};

// The keys of a record: the reading with each postal code, each mail
// address, each telephone number and, with `nameAndAddress`, the name with
// each address. Fields too short to tell anyone apart give none.
std::vector<TDuplicateKey> DuplicateKeysOf(const TUserInfo& record, bool nameAndAddress);

// The normal forms behind the keys; empty where the text gives no key.
// The reading in full-width katakana without spaces.
QString ReadingKey(const QString& family, const QString& given);
// The digits of a postal code, at least three.
QString ZipKey(const QString& first, const QString& second);
// A mail address in half-width lower case; it must hold an @.
QString MailKey(const QString& mail);
// The digits of a telephone number before its extension, at least six.
QString TelephoneKey(const QString& telephone);
// A name in full-width katakana for its kana, without spaces.
QString NameKey(const QString& name);
// An address in full width without spaces, its block numbers written
// "１－２－３" whether typed so, with ー, or as 1丁目2番3号.
QString AddressKey(const QString& line1, const QString& line2);

}  // namespace q2
