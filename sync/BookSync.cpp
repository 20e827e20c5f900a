// The sync of one book: who changed what since the last agreement, and what
// to do about it.
#include "BookSync.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "exchange/VcardImport.h"
#include "exchange/VcardReader.h"
#include "exchange/VcardWriter.h"
#include "sync/CardDav.h"

namespace q2 {

namespace {

// What the server holds for one UID that changed there since the last sync.
struct RemoteCard {
    QString Href;
    QByteArray Etag;
    QByteArray Data;
    std::unique_ptr<TUserInfo> Record;
    QByteArray Hash;
};

QString NameOf(const TUserInfo& r) {
    QString name = r.PersonalFullName().trimmed();
    if (name.isEmpty()) name = r.OfficeName.trimmed();
    return name.isEmpty() ? QStringLiteral("（名前なし）") : name;
}

// The card's UID; empty when it has none or is no card at all.
QString UidOf(const TVcardCard& card) {
    for (const TVcardProperty& p : card.Properties)
        if (p.Name == "UID") return VcardUnescape(VcardRawText(p)).trimmed();
    return {};
}

class Syncer {
public:
    Syncer(TUserInfoList& book, TSyncState& state, TVcardUidStore& uids, TDavClient& client,
           const QDateTime& now)
        : book_(book), state_(state), store_(uids), client_(client), now_(now) {}

    TSyncReport Run(const std::vector<TSyncDecision>& decisions);

private:
    bool ListRemote(TDavChanges* changes);
    bool FetchChanged(const TDavChanges& changes, bool full);
    bool Decide(const TSyncDecision& d);
    bool Reconcile(const QString& uid);

    QByteArray LocalCard(int index, const QString& uid) const {
        return ComposeVcard(*book_.Item(index), TVcardVersion::V30, uid);
    }
    std::unique_ptr<TUserInfo> Convert(const QByteArray& data) const {
        const std::vector<TVcardCard> cards = ParseVcards(data);
        if (cards.empty()) return nullptr;
        TVcardSkipped skipped;
        return std::make_unique<TUserInfo>(VcardToRecord(cards.front(), now_, &skipped));
    }
    QString NewHref(const QString& uid) const {
        static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._@-]{1,200}$"));
        const QString name =
            safe.match(uid).hasMatch() ? uid : QUuid::createUuid().toString(QUuid::WithoutBraces);
        QString base = QUrl(state_.Collection).path(QUrl::FullyDecoded);
        if (!base.endsWith(u'/')) base += u'/';
        return base + name + QStringLiteral(".vcf");
    }

    // The record of `uid` replaced by (or, without one, added as) `record`.
    void TakeRecord(const QString& uid, std::unique_ptr<TUserInfo> record);
    void DeleteRecord(const QString& uid);
    void Agree(const QString& uid, const QString& href, const QByteArray& etag,
               const QByteArray& hash) {
        state_.Cards.insert(uid, {href, etag, hash});
        state_.Conflicts.remove(uid);
    }
    // Writes the book's version of `uid` over the server's `etag` (empty:
    // the server has none). A server that changed it meanwhile gives a conflict.
    bool Upload(const QString& uid, const QString& href, const QByteArray& etag, bool isNew);
    // Deletes the server's card; one changed meanwhile gives a conflict.
    bool Remove(const QString& uid, const QString& href, const QByteArray& etag);
    // Asks the server for its current version of `href` and keeps the
    // conflict, unless both sides now say the same.
    bool ConflictWithServer(const QString& uid, const QString& href);
    void KeepConflict(const QString& uid, const QString& href, const QByteArray& serverEtag,
                      const QByteArray& server, const QByteArray& serverHash);
    bool Failed(const QString& error) {
        report_.Error = error;
        return false;
    }

    TUserInfoList& book_;
    TSyncState& state_;
    TVcardUidStore& store_;
    TDavClient& client_;
    QDateTime now_;
    TSyncReport report_;

    QStringList uidOf_;                     // by record index
    std::vector<QByteArray> hashOf_;        // by record index
    QHash<QString, int> local_;             // record index by UID
    QSet<int> deleted_;                     // record indexes to remove at the end
    std::map<QString, RemoteCard> remote_;  // changed on the server, by UID
    QSet<QString> removedRemote_;           // UIDs whose cards the server no longer has
};

void Syncer::TakeRecord(const QString& uid, std::unique_ptr<TUserInfo> record) {
    store_.Remember(*record, uid);
    const QByteArray hash = RecordHash(*record);
    if (const int i = local_.value(uid, -1); i >= 0) {
        *book_.Item(i) = std::move(*record);
        hashOf_[i] = hash;
    } else {
        book_.Add(std::move(record));
        local_.insert(uid, book_.Count() - 1);
        uidOf_ << uid;
        hashOf_.push_back(hash);
    }
    report_.BookChanged = true;
}

void Syncer::DeleteRecord(const QString& uid) {
    if (const int i = local_.value(uid, -1); i >= 0) {
        deleted_.insert(i);
        local_.remove(uid);
        report_.BookChanged = true;
    }
}

bool Syncer::ListRemote(TDavChanges* changes) {
    bool full = state_.Token.isEmpty();
    if (!full) {
        *changes = CollectionChanges(client_, state_.Collection, state_.Token);
        if (!changes->Error.isEmpty()) return Failed(changes->Error);
        full = changes->NeedsFullListing;
    }
    if (full) {
        *changes = CollectionChanges(client_, state_.Collection, {});
        if (!changes->Error.isEmpty()) return Failed(changes->Error);
        if (changes->NeedsFullListing) *changes = ListCollection(client_, state_.Collection);
        if (!changes->Error.isEmpty()) return Failed(changes->Error);
    }
    return FetchChanged(*changes, full);
}

bool Syncer::FetchChanged(const TDavChanges& changes, bool full) {
    QHash<QString, QString> uidByHref;
    QHash<QString, QByteArray> etagByHref;
    for (auto it = state_.Cards.cbegin(); it != state_.Cards.cend(); ++it) {
        uidByHref.insert(it->Href, it.key());
        etagByHref.insert(it->Href, it->Etag);
    }
    for (auto it = state_.Conflicts.cbegin(); it != state_.Conflicts.cend(); ++it) {
        uidByHref.insert(it->Href, it.key());
        etagByHref.insert(it->Href, it->ServerEtag);
    }
    QStringList fetch;
    QSet<QString> listed;
    for (const TDavMember& m : changes.Changed) {
        listed.insert(m.Href);
        const auto known = etagByHref.constFind(m.Href);
        if (known == etagByHref.constEnd() || m.Etag.isEmpty() || *known != m.Etag) fetch << m.Href;
    }
    QStringList removed = changes.Removed;
    if (full)
        for (auto it = uidByHref.cbegin(); it != uidByHref.cend(); ++it)
            if (!listed.contains(it.key())) removed << it.key();
    for (const QString& href : removed)
        if (const QString uid = uidByHref.value(href); !uid.isEmpty()) removedRemote_.insert(uid);

    std::vector<TDavCard> cards;
    QString error;
    if (!FetchCards(client_, state_.Collection, fetch, &cards, &error)) return Failed(error);
    for (TDavCard& c : cards) {
        const std::vector<TVcardCard> parsed = ParseVcards(c.Data);
        QString uid = uidByHref.value(c.Href);
        if (uid.isEmpty() && !parsed.empty()) uid = UidOf(parsed.front());
        if (parsed.empty() || uid.isEmpty()) {
            report_.Unreadable << QStringLiteral("読めないカード: %1（%2）")
                                      .arg(c.Href, parsed.empty()
                                                       ? QStringLiteral("vCard ではありません")
                                                       : QStringLiteral("UID がありません"));
            continue;
        }
        TVcardSkipped skipped;
        auto record = std::make_unique<TUserInfo>(VcardToRecord(parsed.front(), now_, &skipped));
        const QByteArray hash = RecordHash(*record);
        removedRemote_.remove(uid);
        remote_[uid] = {c.Href, c.Etag, std::move(c.Data), std::move(record), hash};
    }
    return true;
}

void Syncer::KeepConflict(const QString& uid, const QString& href, const QByteArray& serverEtag,
                          const QByteArray& server, const QByteArray& serverHash) {
    const int i = local_.value(uid, -1);
    if (i >= 0 && !server.isEmpty() && hashOf_[i] == serverHash) {
        Agree(uid, href, serverEtag, serverHash);
        return;
    }
    if (i < 0 && server.isEmpty()) {
        state_.Cards.remove(uid);
        state_.Conflicts.remove(uid);
        return;
    }
    state_.Conflicts.insert(uid,
                            {href, serverEtag, i >= 0 ? LocalCard(i, uid) : QByteArray(), server});
}

bool Syncer::ConflictWithServer(const QString& uid, const QString& href) {
    TDavCard card;
    bool found = false;
    QString error;
    if (!FetchCard(client_, state_.Collection, href, &card, &found, &error)) return Failed(error);
    std::unique_ptr<TUserInfo> record = found ? Convert(card.Data) : nullptr;
    KeepConflict(uid, href, found ? card.Etag : QByteArray(), found ? card.Data : QByteArray(),
                 record ? RecordHash(*record) : QByteArray());
    return true;
}

bool Syncer::Upload(const QString& uid, const QString& href, const QByteArray& etag, bool isNew) {
    const int i = local_.value(uid);
    QByteArray newEtag;
    QString error;
    switch (PutCard(client_, state_.Collection, href, LocalCard(i, uid), etag, &newEtag, &error)) {
        case TDavWrite::Failed:
            return Failed(error);
        case TDavWrite::Changed:
            return ConflictWithServer(uid, href);
        case TDavWrite::Done:
            break;
    }
    if (newEtag.isEmpty()) {
        // Without the ETag the next change could not be sent with If-Match.
        TDavCard card;
        bool found = false;
        if (!FetchCard(client_, state_.Collection, href, &card, &found, &error))
            return Failed(error);
        newEtag = card.Etag;
    }
    Agree(uid, href, newEtag, hashOf_[i]);
    report_.Sent << (isNew ? QStringLiteral("追加: %1") : QStringLiteral("更新: %1"))
                        .arg(NameOf(*book_.Item(i)));
    return true;
}

bool Syncer::Remove(const QString& uid, const QString& href, const QByteArray& etag) {
    QString error;
    switch (DeleteCard(client_, state_.Collection, href, etag, &error)) {
        case TDavWrite::Failed:
            return Failed(error);
        case TDavWrite::Changed:
            return ConflictWithServer(uid, href);
        case TDavWrite::Done:
            break;
    }
    state_.Cards.remove(uid);
    state_.Conflicts.remove(uid);
    report_.Sent << QStringLiteral("削除: %1").arg(uid);
    return true;
}

bool Syncer::Decide(const TSyncDecision& d) {
    const auto it = state_.Conflicts.constFind(d.Uid);
    if (it == state_.Conflicts.constEnd()) {
        report_.Notes << QStringLiteral("UID %1 の競合はありません").arg(d.Uid);
        return true;
    }
    const TSyncConflict c = *it;
    const bool here = local_.contains(d.Uid), there = !c.Server.isEmpty();
    TKeepVersion keep = d.Keep;
    if (keep == TKeepVersion::Both && !(here && there))
        keep = here ? TKeepVersion::Local : TKeepVersion::Server;
    if (keep == TKeepVersion::Local) {
        if (here) return Upload(d.Uid, c.Href, c.ServerEtag, !there);
        return there ? Remove(d.Uid, c.Href, c.ServerEtag) : (state_.Conflicts.remove(d.Uid), true);
    }
    std::unique_ptr<TUserInfo> server = there ? Convert(c.Server) : nullptr;
    if (keep == TKeepVersion::Both) {
        // The book's version goes on as a new card of its own.
        const QString newUid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int i = local_.value(d.Uid);
        local_.remove(d.Uid);
        local_.insert(newUid, i);
        uidOf_[i] = newUid;
        store_.Remember(*book_.Item(i), newUid);
        if (!Upload(newUid, NewHref(newUid), {}, true)) return false;
    }
    if (server) {
        const QByteArray hash = RecordHash(*server);
        report_.Received << QStringLiteral("更新: %1").arg(NameOf(*server));
        TakeRecord(d.Uid, std::move(server));
        Agree(d.Uid, c.Href, c.ServerEtag, hash);
    } else {
        if (const int i = local_.value(d.Uid, -1); i >= 0)
            report_.Received << QStringLiteral("削除: %1").arg(NameOf(*book_.Item(i)));
        DeleteRecord(d.Uid);
        state_.Cards.remove(d.Uid);
        state_.Conflicts.remove(d.Uid);
    }
    return true;
}

bool Syncer::Reconcile(const QString& uid) {
    const auto s = state_.Cards.find(uid);
    const bool known = s != state_.Cards.end();
    const int i = local_.value(uid, -1);
    const auto r = remote_.find(uid);
    RemoteCard* remote = r == remote_.end() ? nullptr : &r->second;
    if (known && remote && remote->Hash == s->Hash) {
        // A new ETag for the same content (our own write, or a server that
        // rewrote the card): nothing changed there.
        s->Etag = remote->Etag;
        s->Href = remote->Href;
        remote = nullptr;
    }
    // A copy: the writes below replace the state's entry.
    const TSyncedCard agreed = known ? *s : TSyncedCard{};
    const bool remoteGone = known && !remote && removedRemote_.contains(uid);
    const bool localChanged = i >= 0 && (!known || hashOf_[i] != agreed.Hash);

    if (!known) {
        if (i >= 0 && remote) {
            KeepConflict(uid, remote->Href, remote->Etag, remote->Data, remote->Hash);
            return true;
        }
        if (i >= 0) return Upload(uid, NewHref(uid), {}, true);
        report_.Received << QStringLiteral("追加: %1").arg(NameOf(*remote->Record));
        const QString href = remote->Href;
        const QByteArray etag = remote->Etag, hash = remote->Hash;
        TakeRecord(uid, std::move(remote->Record));
        Agree(uid, href, etag, hash);
        return true;
    }
    if (i < 0) {  // deleted here
        if (remoteGone) {
            state_.Cards.remove(uid);
            return true;
        }
        if (remote) {
            KeepConflict(uid, remote->Href, remote->Etag, remote->Data, remote->Hash);
            return true;
        }
        return Remove(uid, agreed.Href, agreed.Etag);
    }
    if (remoteGone) {
        if (localChanged) {
            KeepConflict(uid, agreed.Href, {}, {}, {});
            return true;
        }
        report_.Received << QStringLiteral("削除: %1").arg(NameOf(*book_.Item(i)));
        DeleteRecord(uid);
        state_.Cards.remove(uid);
        return true;
    }
    if (remote && localChanged) {
        KeepConflict(uid, remote->Href, remote->Etag, remote->Data, remote->Hash);
        return true;
    }
    if (remote) {
        report_.Received << QStringLiteral("更新: %1").arg(NameOf(*remote->Record));
        const QString href = remote->Href;
        const QByteArray etag = remote->Etag, hash = remote->Hash;
        TakeRecord(uid, std::move(remote->Record));
        Agree(uid, href, etag, hash);
        return true;
    }
    if (localChanged) return Upload(uid, agreed.Href, agreed.Etag, false);
    return true;
}

TSyncReport Syncer::Run(const std::vector<TSyncDecision>& decisions) {
    uidOf_ = store_.Assign(book_);
    const int n = book_.Count();
    hashOf_.resize(n);
    for (int i = 0; i < n; ++i) hashOf_[i] = RecordHash(*book_.Item(i));
    // Records alike in the fields UIDs go by (a card kept twice) may have
    // been handed each other's UID: what each last agreed on tells them apart.
    QHash<QByteArray, int> byAgreedHash;
    for (int i = 0; i < n; ++i) {
        const auto s = state_.Cards.constFind(uidOf_[i]);
        if (s != state_.Cards.constEnd() && s->Hash != hashOf_[i]) byAgreedHash.insert(s->Hash, i);
    }
    for (int i = 0; i < n; ++i) {
        const int j = byAgreedHash.value(hashOf_[i], -1);
        if (j < 0 || j == i) continue;
        const auto si = state_.Cards.constFind(uidOf_[i]);
        if (si == state_.Cards.constEnd() || si->Hash != hashOf_[j]) continue;
        std::swap(uidOf_[i], uidOf_[j]);
        store_.Remember(*book_.Item(i), uidOf_[i]);
        store_.Remember(*book_.Item(j), uidOf_[j]);
        byAgreedHash.remove(hashOf_[i]);
        byAgreedHash.remove(hashOf_[j]);
    }
    for (int i = 0; i < n; ++i) local_.insert(uidOf_[i], i);

    TDavChanges changes;
    bool ok = ListRemote(&changes);
    if (ok && state_.Cards.isEmpty()) {
        // A first sync against cards already there: a record equal to one of
        // them is that card, not a new one.
        QHash<QByteArray, QString> unmatched;
        for (const auto& [uid, card] : remote_)
            if (!local_.contains(uid) && !state_.Conflicts.contains(uid))
                unmatched.insert(card.Hash, uid);
        for (int i = 0; i < n && !unmatched.isEmpty(); ++i) {
            if (remote_.count(uidOf_[i])) continue;
            const QString uid = unmatched.take(hashOf_[i]);
            if (uid.isEmpty()) continue;
            local_.remove(uidOf_[i]);
            uidOf_[i] = uid;
            local_.insert(uid, i);
            store_.Remember(*book_.Item(i), uid);
        }
    }
    if (ok) {
        // Conflicts waiting see the server's newest version.
        for (auto c = state_.Conflicts.begin(); c != state_.Conflicts.end(); ++c) {
            if (const auto r = remote_.find(c.key()); r != remote_.end()) {
                c->Server = r->second.Data;
                c->ServerEtag = r->second.Etag;
                c->Href = r->second.Href;
            } else if (removedRemote_.contains(c.key())) {
                c->Server.clear();
                c->ServerEtag.clear();
            }
        }
    }
    QSet<QString> decided;
    for (const TSyncDecision& d : decisions) {
        if (!ok) break;
        decided.insert(d.Uid);
        ok = Decide(d);
    }
    if (ok) {
        QSet<QString> all;
        for (auto it = state_.Cards.cbegin(); it != state_.Cards.cend(); ++it) all.insert(it.key());
        for (auto it = local_.cbegin(); it != local_.cend(); ++it) all.insert(it.key());
        for (const auto& [uid, card] : remote_) all.insert(uid);
        QStringList order(all.begin(), all.end());
        std::sort(order.begin(), order.end());
        for (const QString& uid : order) {
            if (state_.Conflicts.contains(uid) || decided.contains(uid)) continue;
            if (!(ok = Reconcile(uid))) break;
        }
    }
    // A token stands for everything up to it: kept only when all was taken in.
    if (ok) state_.Token = changes.Token;
    std::vector<int> gone(deleted_.begin(), deleted_.end());
    std::sort(gone.rbegin(), gone.rend());
    for (const int i : gone) book_.Delete(i);

    for (auto c = state_.Conflicts.cbegin(); c != state_.Conflicts.cend(); ++c) {
        const QString how = c->Local.isEmpty() ? QStringLiteral("こちらで削除、サーバーで変更")
                            : c->Server.isEmpty() ? QStringLiteral("こちらで変更、サーバーで削除")
                                                  : QStringLiteral("両方で変更");
        const std::unique_ptr<TUserInfo> shown = Convert(c->Local.isEmpty() ? c->Server : c->Local);
        report_.Undecided
            << QStringLiteral("%1 %2（%3）").arg(c.key(), shown ? NameOf(*shown) : QString(), how);
    }
    return std::move(report_);
}

}  // namespace

QString TSyncReport::Summary() const {
    QString s = QStringLiteral("送信 %1 件、受信 %2 件、競合 %3 件")
                    .arg(Sent.size())
                    .arg(Received.size())
                    .arg(Undecided.size());
    if (!Unreadable.isEmpty()) s += QStringLiteral("、読めないカード %1 件").arg(Unreadable.size());
    return s;
}

QByteArray RecordHash(const TUserInfo& record) {
    TUserInfoList one;
    TUserInfo* copy = one.Add(std::make_unique<TUserInfo>(record));
    copy->CommonHistoryObjectList.Sort([](const THistoryObject& a, const THistoryObject& b) {
        return std::tie(a.HistoryDate, a.HistoryTitle, a.HistoryContent) <
               std::tie(b.HistoryDate, b.HistoryTitle, b.HistoryContent);
    });
    return QCryptographicHash::hash(one.ToBytes(), QCryptographicHash::Sha1).toHex();
}

TSyncReport SyncBook(TUserInfoList& book, TSyncState& state, TVcardUidStore& uids,
                     TDavClient& client, const std::vector<TSyncDecision>& decisions,
                     const QDateTime& now) {
    return Syncer(book, state, uids, client, now).Run(decisions);
}

}  // namespace q2
