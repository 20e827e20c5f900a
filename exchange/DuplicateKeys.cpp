// The normal forms two records are compared by.
#include "DuplicateKeys.h"

#include <algorithm>
#include <array>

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
    QString key(1 + text.size() + (second.isEmpty() ? 0 : 1 + second.size()), Qt::Uninitialized);
    QChar* out = key.data();
    *out++ = QLatin1Char(tag);
    out = std::copy(text.begin(), text.end(), out);
    if (!second.isEmpty()) {
        *out++ = u'|';
        std::copy(second.begin(), second.end(), out);
    }
    return key;
}

bool IsHalfWidthKana(QChar c) {
    return c >= QChar(0xFF61) && c <= QChar(0xFF9F);
}

bool IsHiragana(QChar c) {
    return (c >= u'ぁ' && c <= u'ゖ') || c == u'ゝ' || c == u'ゞ';
}

// The texts one after the other in full width, hiragana as katakana,
// without spaces: what ToKatakana(ToFullWidth(…)) gives, without its
// copies for the many texts that hold no half-width kana.
QString Folded(QStringView first, QStringView second = {}) {
    static const std::array<QChar, 0x7F - 0x20> kAscii = [] {
        std::array<QChar, 0x7F - 0x20> full;
        for (char16_t c = 0x20; c < 0x7F; ++c) full[c - 0x20] = ToFullWidth(QStringView(&c, 1))[0];
        return full;
    }();
    for (QStringView t : {first, second})
        if (std::any_of(t.begin(), t.end(), IsHalfWidthKana)) {
            QString k = ToKatakana(ToFullWidth(first.toString().append(second)));
            RemoveSpaces(k);
            return k;
        }
    QString out(first.size() + second.size(), Qt::Uninitialized);
    qsizetype n = 0;
    for (QStringView t : {first, second})
        for (QChar c : t) {
            if (c >= QChar(0x20) && c < QChar(0x7F)) c = kAscii[c.unicode() - 0x20];
            if (IsHiragana(c)) c = QChar(char16_t(c.unicode() + 0x60));
            if (c == u' ' || c == QChar(0x3000)) continue;
            out.data()[n++] = c;
        }
    out.truncate(n);
    return out;
}

}  // namespace

QString ReadingKey(const QString& family, const QString& given) {
    return Folded(family, given);
}

// Digits typed in either width as half-width ones, written at `out`; the
// books hold millions of these fields, so this goes without a width mapping.
qsizetype CopyDigits(QStringView text, QChar* out) {
    qsizetype n = 0;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out[n++] = c;
        else if (IsFullWidthDigit(c))
            out[n++] = QChar(c.unicode() - 0xFF10 + u'0');
    }
    return n;
}

QString ZipKey(const QString& first, const QString& second) {
    if (first.isEmpty() && second.isEmpty()) return {};
    QString z(first.size() + second.size(), Qt::Uninitialized);
    qsizetype n = CopyDigits(first, z.data());
    n += CopyDigits(second, z.data() + n);
    z.truncate(n);
    return n >= 3 ? z : QString();
}

QString MailKey(const QString& mail) {
    if (mail.isEmpty()) return {};
    if (!mail.contains(u'@') && !mail.contains(QChar(0xFF20))) return {};
    bool ascii = true;
    for (QChar c : mail) ascii = ascii && c.unicode() < 0x80;
    return (ascii ? mail : ToHalfWidth(mail)).trimmed().toLower();
}

// "03-1234-5678 内線102" and "0312345678" are one number.
QString TelephoneKey(const QString& tel) {
    if (tel.isEmpty()) return {};
    const qsizetype ext = tel.indexOf(QStringLiteral("内線"));
    QString digits(tel.size(), Qt::Uninitialized);
    digits.truncate(CopyDigits(QStringView(tel).left(ext >= 0 ? ext : tel.size()), digits.data()));
    return digits.size() >= 6 ? digits : QString();
}

QString NameKey(const QString& name) {
    return Folded(name);
}

QString AddressKey(const QString& line1, const QString& line2) {
    if (line1.isEmpty() && line2.isEmpty()) return {};
    const QString s = Folded(line1, line2);
    QString key(s.size(), Qt::Uninitialized);
    QChar* out = key.data();
    qsizetype n = 0;
    // A dash after a number, written only when another number follows:
    // "１－２－３号" and "１－２－３" are one.
    bool dash = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c == QChar(0x30F6)) c = QChar(0x30B1);  // ヶ → ケ
        if (c == QChar(0x30F5)) c = QChar(0x30AB);  // ヵ → カ
        const bool afterNumber = !dash && n > 0 && IsFullWidthDigit(out[n - 1]);
        const QStringView rest = QStringView(s).mid(i);
        if (IsDash(c) || (afterNumber && c == QChar(0x30FC))) {  // ー typed for a dash
            dash = n > 0 && IsFullWidthDigit(out[n - 1]);
            continue;
        }
        if (afterNumber) {
            // Block numbers as 1丁目2番地の3 or 1丁目2番3号.
            qsizetype word = 0;
            if (rest.startsWith(u"番地ノ"))  // の, now in katakana
                word = 3;
            else if (rest.startsWith(u"丁目") || rest.startsWith(u"番地"))
                word = 2;
            else if (c == u'番' || c == u'ノ' || (c == u'号' && !rest.startsWith(u"号室")))
                word = 1;
            if (word > 0) {
                dash = true;
                i += word - 1;
                continue;
            }
        }
        if (dash && IsFullWidthDigit(c)) out[n++] = QChar(0xFF0D);
        dash = false;
        out[n++] = c;
    }
    key.truncate(n);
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
