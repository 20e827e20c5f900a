// What a book knows of its address book on the server since the last sync,
// kept in a file beside the book (the book format has no place for it).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <vector>

#include "platform/SafeFile.h"

namespace q2 {

// ".NAME.QT2.sync" beside the book NAME.QT2.
QString SyncStatePath(const QString& bookPath);
// ".NAME.QT2.sync-uid" beside the book: the UIDs of its records (see TVcardUidStore).
QString SyncUidPath(const QString& bookPath);

struct TSyncedCard {
    QString Href;
    QByteArray Etag;
    QByteArray Hash;  // of the record as it was when both sides last agreed
};

// A card changed on both sides, or deleted on one and changed on the other:
// both versions wait here until the user decides.
struct TSyncConflict {
    QString Href;
    QByteArray ServerEtag;  // empty when the server no longer has the card
    QByteArray Local;       // the book's version as a vCard; empty when deleted here
    QByteArray Server;      // the server's version; empty when deleted there
};

struct TSyncState {
    QString ServerUrl;  // what the user gave
    QString User;
    QString Collection;                      // the address book's URL
    QString Token;                           // the sync token of the last listing; empty when none
    QMap<QString, TSyncedCard> Cards;        // by UID
    QMap<QString, TSyncConflict> Conflicts;  // by UID

    // False for a file that is missing or not a sync state.
    bool Load(const QString& path);
    SaveProblem Save(const QString& path) const;
};

}  // namespace q2
