// The normal forms two records are compared by.
#include "DuplicateKeys.h"

#include "platform/WidthMap.h"

namespace q2 {
namespace {

void RemoveSpaces(QString& s) {
    s.remove(u' ');
    s.remove(QChar(0x3000));
}

bool IsFullWidthDigit(QChar c) {
    return c >= QChar(0xFF10) && c <= QChar(0xFF19);
}

bool IsDash(QChar c) {
    switch (c.unicode()) {
        case 0xFF0D:  // －
        case 0x2010:
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:  // −
            return true;
    }
    return false;
}

// Keys of all reasons share one table: the first character tells them apart.
QString Tagged(char tag, QStringView text, QStringView second = {}) {
    QString key;
    key.reserve(2 + text.size() + second.size());
    key.append(QLatin1Char(tag));
    key.append(text);
    if (!second.isEmpty()) key.append(u'|').append(second);
    return key;
}

}  // namespace

QString ReadingKey(const QString& family, const QString& given) {
    QString k = ToKatakana(ToFullWidth(family + given));
    RemoveSpaces(k);
    return k;
}

// Digits typed in either width, as half-width ones; the books hold
// millions of these fields, so this goes without a full width mapping.
void AppendDigits(QStringView text, QString& digits) {
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
        else if (IsFullWidthDigit(c))
            digits.append(QChar(c.unicode() - 0xFF10 + u'0'));
    }
}

QString ZipKey(const QString& first, const QString& second) {
    QString z;
    AppendDigits(first, z);
    AppendDigits(second, z);
    return z.size() >= 3 ? z : QString();
}

QString MailKey(const QString& mail) {
    if (!mail.contains(u'@') && !mail.contains(QChar(0xFF20))) return {};
    bool ascii = true;
    for (QChar c : mail) ascii = ascii && c.unicode() < 0x80;
    return (ascii ? mail : ToHalfWidth(mail)).trimmed().toLower();
}

// "03-1234-5678 内線102" and "0312345678" are one number.
QString TelephoneKey(const QString& tel) {
    const qsizetype ext = tel.indexOf(QStringLiteral("内線"));
    QString digits;
    AppendDigits(QStringView(tel).left(ext >= 0 ? ext : tel.size()), digits);
    return digits.size() >= 6 ? digits : QString();
}

QString NameKey(const QString& name) {
    QString k = ToKatakana(ToFullWidth(name));
    RemoveSpaces(k);
    return k;
}

QString AddressKey(const QString& line1, const QString& line2) {
    QString s = ToKatakana(ToFullWidth(line1 + line2));
    RemoveSpaces(s);
    s.replace(QChar(0x30F6), QChar(0x30B1));  // ヶ → ケ
    s.replace(QChar(0x30F5), QChar(0x30AB));  // ヵ → カ
    // The block numbers with a dash after each, whatever joined them.
    const QChar dash(0xFF0D);
    QString joined;
    joined.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QStringView rest = QStringView(s).mid(i);
        const bool afterDigit = !joined.isEmpty() && IsFullWidthDigit(joined.back());
        if (IsDash(s[i])) {
            joined.append(dash);
        } else if (afterDigit && s[i] == QChar(0x30FC)) {  // ー typed for a dash
            joined.append(dash);
        } else if (afterDigit && (rest.startsWith(u"丁目") || rest.startsWith(u"番地"))) {
            joined.append(dash);
            ++i;
            if (rest.startsWith(u"番地ノ")) ++i;  // の, now in katakana
        } else if (afterDigit && (s[i] == u'番' || s[i] == u'ノ')) {
            joined.append(dash);
        } else if (afterDigit && s[i] == u'号' && !rest.startsWith(u"号室")) {
            joined.append(dash);
        } else {
            joined.append(s[i]);
        }
    }
    // A dash stays only between numbers: "１－２－３号" and "１－２－３" are one.
    QString key;
    key.reserve(joined.size());
    for (qsizetype i = 0; i < joined.size(); ++i) {
        if (joined[i] == dash && (key.isEmpty() || !IsFullWidthDigit(key.back()) ||
                                  i + 1 == joined.size() || !IsFullWidthDigit(joined[i + 1])))
            continue;
        key.append(joined[i]);
    }
    return key;
}

std::vector<TDuplicateKey> DuplicateKeysOf(const TUserInfo& r, bool nameAndAddress) {
    std::vector<TDuplicateKey> keys;
    keys.reserve(12);
    if (const QString reading = ReadingKey(r.PerSonalKana_1, r.PerSonalKana_2);
        !reading.isEmpty()) {
        for (const QString& zip :
             {ZipKey(r.PerSonalZip_1, r.PerSonalZip_2), ZipKey(r.OfficeZip_1, r.OfficeZip_2)})
            if (!zip.isEmpty())
                keys.push_back({TDuplicateReason::SameReadingAndZip, Tagged('R', reading, zip)});
    }
    for (const QString* m :
         {&r.PerSonalMail_1, &r.PerSonalMail_2, &r.OfficeMail_1, &r.OfficeMail_2})
        if (const QString k = MailKey(*m); !k.isEmpty())
            keys.push_back({TDuplicateReason::SameMail, Tagged('M', k)});
    for (const QString* t : {&r.PerSonalTel_1, &r.PerSonalTel_2, &r.OfficeTel_1, &r.OfficeTel_2})
        if (const QString k = TelephoneKey(*t); !k.isEmpty())
            keys.push_back({TDuplicateReason::SameTelephone, Tagged('T', k)});
    if (nameAndAddress) {
        // A record of a company alone goes by the company's name.
        QString name = NameKey(r.PerSonalName_1 + r.PerSonalName_2);
        if (name.isEmpty()) name = NameKey(r.OfficeName);
        if (!name.isEmpty()) {
            for (const QString& address : {AddressKey(r.PerSonalAddress_1, r.PerSonalAddress_2),
                                           AddressKey(r.OfficeAddress_1, r.OfficeAddress_2)})
                if (!address.isEmpty())
                    keys.push_back(
                        {TDuplicateReason::SameNameAndAddress, Tagged('A', name, address)});
        }
    }
    return keys;
}

}  // namespace q2
