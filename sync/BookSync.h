// Two-way sync of a book with its address book on a CardDAV server: local
// changes go up with If-Match, the server's come down, and whatever changed
// on both sides waits as a conflict with both versions kept.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "exchange/VcardUid.h"
#include "model/UserInfoList.h"
#include "sync/DavClient.h"
#include "sync/SyncState.h"

namespace q2 {

enum class TKeepVersion { Local, Server, Both };

// How the user settled the conflict of one UID.
struct TSyncDecision {
    QString Uid;
    TKeepVersion Keep = TKeepVersion::Both;
};

struct TSyncReport {
    // Empty when the sync ran to its end; otherwise why it stopped. What was
    // done until then is in the book and the state all the same.
    QString Error;
    QStringList Sent;        // one line per card written or deleted on the server
    QStringList Received;    // one line per record added, changed or deleted here
    QStringList Undecided;   // one line per conflict waiting, with its UID
    QStringList Unreadable;  // cards of the server that could not be read, left alone
    QStringList Notes;       // decisions that did not apply
    bool BookChanged = false;

    // "送信 3 件、受信 5 件、競合 1 件"
    QString Summary() const;
};

// A digest of the record as the book file holds it; the order of its history
// entries aside (every save turns it round).
QByteArray RecordHash(const TUserInfo& record);

// One sync of `book` with the address book `state.Collection`. `uids` gives the
// records their UIDs and learns those of cards that came from the server;
// `now` stands in for dates the server's cards lack.
TSyncReport SyncBook(TUserInfoList& book, TSyncState& state, TVcardUidStore& uids,
                     TDavClient& client, const std::vector<TSyncDecision>& decisions,
                     const QDateTime& now);

}  // namespace q2
