// Finding the likely duplicates of a book in one pass over its keys.
#include "DuplicatePairs.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace q2 {

std::vector<TDuplicatePair> FindDuplicatePairs(const TUserInfoList& book) {
    const int n = book.Count();
    QHash<QString, int> holder;  // key → the first record holding it
    holder.reserve(qsizetype(n) * 4);
    std::vector<TDuplicatePair> pairs;
    for (int i = 0; i < n; ++i) {
        // The pairs of record i are the last ones added: a record found
        // again by another key gains a reason, not a second pair.
        const size_t own = pairs.size();
        for (TDuplicateKey& k : DuplicateKeysOf(*book.Item(i), true)) {
            const auto it = holder.constFind(k.Text);
            if (it == holder.constEnd()) {
                holder.insert(std::move(k.Text), i);
                continue;
            }
            // A record whose two fields hold one number meets itself.
            const int first = *it;
            if (first == i) continue;
            const auto p =
                std::find_if(pairs.begin() + own, pairs.end(),
                             [first](const TDuplicatePair& d) { return d.First == first; });
            if (p != pairs.end())
                p->Reasons |= k.Reason;
            else
                pairs.push_back({first, i, k.Reason});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const TDuplicatePair& a, const TDuplicatePair& b) {
        return a.First != b.First ? a.First < b.First : a.Second < b.Second;
    });
    return pairs;
}

QString DuplicateReasonText(TDuplicateReasons reasons) {
    static const std::pair<TDuplicateReason, const char16_t*> kWords[] = {
        {TDuplicateReason::SameReadingAndZip, u"読みと郵便番号が同じ"},
        {TDuplicateReason::SameNameAndAddress, u"名前と住所が同じ"},
        {TDuplicateReason::SameMail, u"メールアドレスが同じ"},
        {TDuplicateReason::SameTelephone, u"電話番号が同じ"},
    };
    QStringList words;
    for (const auto& [reason, text] : kWords)
        if (reasons.testFlag(reason)) words << QString::fromUtf16(text);
    return words.join(u'・');
}

QString DuplicateRecordName(const TUserInfo& r) {
    const QString name = r.PersonalFullName().trimmed();
    return name.isEmpty() ? r.OfficeName : name;
}

}  // namespace q2
