// The CardDAV conversation: finding the address books of an account,
// making one, asking what changed, fetching, writing and deleting cards.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "sync/DavClient.h"

namespace q2 {

struct TAddressBookInfo {
    QString Url;
    QString DisplayName;
};

struct TDiscovery {
    QString Error;  // empty on success
    // The address-book home of the account: where a new address book goes.
    QString HomeUrl;
    std::vector<TAddressBookInfo> AddressBooks;
};

// From any address of the server (a bare host, the account, an address book):
// /.well-known/carddav, the current user's principal, its address-book home,
// and the address books there. An address that is itself an address book
// gives just that one.
TDiscovery DiscoverAddressBooks(TDavClient& client, const QString& url);

// Makes an address book at `url` (below the home); empty on success, else the message.
QString MakeAddressBook(TDavClient& client, const QString& url, const QString& displayName);

struct TDavMember {
    QString Href;  // the path on the server, decoded
    QByteArray Etag;
};

struct TDavChanges {
    QString Error;
    // The server knows no incremental listing, or no longer the token: the
    // caller lists the collection instead.
    bool NeedsFullListing = false;
    QString Token;                    // to ask with next time
    std::vector<TDavMember> Changed;  // new or changed since the token
    QStringList Removed;              // hrefs gone since the token
};

// The sync-collection report; an empty token asks for every member.
TDavChanges CollectionChanges(TDavClient& client, const QString& collection, const QString& token);

// Every member with its ETag (a PROPFIND of depth 1), for servers without the
// report.
TDavChanges ListCollection(TDavClient& client, const QString& collection);

struct TDavCard {
    QString Href;
    QByteArray Etag;
    QByteArray Data;  // the vCard as the server holds it
};

// The cards at the hrefs, in batches of an addressbook-multiget report.
// Hrefs the server no longer has are left out.
bool FetchCards(TDavClient& client, const QString& collection, const QStringList& hrefs,
                std::vector<TDavCard>* cards, QString* error);

// One card by GET; `found` is false for a 404.
bool FetchCard(TDavClient& client, const QString& collection, const QString& href, TDavCard* card,
               bool* found, QString* error);

enum class TDavWrite { Done, Changed, Failed };

// PUT of a card: a new one (empty `etag`: If-None-Match: *) or a change of the
// version with `etag` (If-Match). Changed when the server holds another
// version than the one assumed; `newEtag` is empty when the server did not say.
TDavWrite PutCard(TDavClient& client, const QString& collection, const QString& href,
                  const QByteArray& data, const QByteArray& etag, QByteArray* newEtag,
                  QString* error);

// DELETE with If-Match; a card already gone counts as done.
TDavWrite DeleteCard(TDavClient& client, const QString& collection, const QString& href,
                     const QByteArray& etag, QString* error);

// The absolute address of a path on the server of `base`.
QString DavUrl(const QString& base, const QString& href);

}  // namespace q2
