// CardDAV requests and the multistatus answers they get.
#include "CardDav.h"

#include <QHash>
#include <QUrl>
#include <QXmlStreamReader>

namespace q2 {

namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");
const QByteArray kXml = "Content-Type: application/xml; charset=utf-8";

// One property of a multistatus answer: its text, the hrefs inside it and
// the names of its child elements (a resourcetype's kinds).
struct DavProp {
    QString Text;
    QStringList Hrefs;
    QStringList Children;  // "namespace|name"
};

struct DavResponse {
    QString Href;
    long Status = 0;                // of the response itself (a removed member), 0 when absent
    QHash<QString, DavProp> Props;  // "namespace|name" of the properties found (200)
};

struct MultiStatus {
    bool Valid = false;
    std::vector<DavResponse> Responses;
    QString SyncToken;
};

QString Key(const QString& ns, const QString& name) {
    return ns + u'|' + name;
}

long StatusOfLine(const QString& line) {
    // "HTTP/1.1 404 Not Found"
    const QStringList parts = line.simplified().split(u' ');
    return parts.size() >= 2 ? parts[1].toLong() : 0;
}

QString Decoded(const QString& href) {
    return QUrl(href.trimmed()).path(QUrl::FullyDecoded);
}

MultiStatus ParseMultiStatus(const QByteArray& body) {
    MultiStatus out;
    QXmlStreamReader x(body);
    if (!x.readNextStartElement() || x.namespaceUri() != kDav || x.name() != u"multistatus")
        return out;
    while (x.readNextStartElement()) {
        if (x.namespaceUri() == kDav && x.name() == u"sync-token") {
            out.SyncToken = x.readElementText().trimmed();
            continue;
        }
        if (x.namespaceUri() != kDav || x.name() != u"response") {
            x.skipCurrentElement();
            continue;
        }
        DavResponse r;
        while (x.readNextStartElement()) {
            if (x.namespaceUri() == kDav && x.name() == u"href") {
                r.Href = Decoded(x.readElementText());
            } else if (x.namespaceUri() == kDav && x.name() == u"status") {
                r.Status = StatusOfLine(x.readElementText());
            } else if (x.namespaceUri() == kDav && x.name() == u"propstat") {
                QHash<QString, DavProp> props;
                long status = 0;
                while (x.readNextStartElement()) {
                    if (x.namespaceUri() == kDav && x.name() == u"status") {
                        status = StatusOfLine(x.readElementText());
                    } else if (x.namespaceUri() == kDav && x.name() == u"prop") {
                        while (x.readNextStartElement()) {
                            DavProp& p =
                                props[Key(x.namespaceUri().toString(), x.name().toString())];
                            int depth = 1;
                            while (depth > 0 && !x.atEnd()) {
                                switch (x.readNext()) {
                                    case QXmlStreamReader::StartElement:
                                        if (depth == 1)
                                            p.Children << Key(x.namespaceUri().toString(),
                                                              x.name().toString());
                                        if (x.namespaceUri() == kDav && x.name() == u"href") {
                                            p.Hrefs << Decoded(x.readElementText());
                                        } else {
                                            ++depth;
                                        }
                                        break;
                                    case QXmlStreamReader::EndElement:
                                        --depth;
                                        break;
                                    case QXmlStreamReader::Characters:
                                        if (depth == 1) p.Text += x.text();
                                        break;
                                    default:
                                        break;
                                }
                            }
                        }
                    } else {
                        x.skipCurrentElement();
                    }
                }
                if (status == 200 || status == 0) r.Props.insert(props);
            } else {
                x.skipCurrentElement();
            }
        }
        out.Responses.push_back(std::move(r));
    }
    out.Valid = !x.hasError();
    return out;
}

QString NotCardDav(const QString& url) {
    return QStringLiteral("%1 は CardDAV サーバーではありません（アドレス帳の一覧を返しません）")
        .arg(url);
}

QString CollectionName(const QString& url) {
    return QStringLiteral("アドレス帳 %1").arg(QUrl(url).path());
}

QString CardName(const QString& href) {
    return QStringLiteral("カード %1").arg(href);
}

// A PROPFIND; on success `status` holds the parsed answer.
bool Propfind(TDavClient& client, const QString& url, int depth, const QByteArray& props,
              MultiStatus* status, QString* finalUrl, QString* error) {
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<D:propfind xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
        "<D:prop>" +
        props + "</D:prop></D:propfind>";
    TDavResponse r;
    if (!client.Send("PROPFIND", url, body, {kXml, "Depth: " + QByteArray::number(depth)}, &r)) {
        *error = client.Error();
        return false;
    }
    if (finalUrl) *finalUrl = r.Url;
    if (r.Status == 401) {
        *error = DavStatusMessage(401, {});
        return false;
    }
    if (r.Status != 207) {
        *error = r.Status == 403 || r.Status == 404 || r.Status == 507
                     ? DavStatusMessage(r.Status, CollectionName(url))
                     : NotCardDav(url);
        return false;
    }
    *status = ParseMultiStatus(r.Body);
    if (!status->Valid) {
        *error = NotCardDav(url);
        return false;
    }
    return true;
}

const DavProp* FindProp(const MultiStatus& m, const QString& key) {
    for (const DavResponse& r : m.Responses)
        if (const auto it = r.Props.constFind(key); it != r.Props.constEnd()) return &*it;
    return nullptr;
}

bool IsAddressBook(const DavResponse& r) {
    const auto it = r.Props.constFind(Key(kDav, QStringLiteral("resourcetype")));
    return it != r.Props.constEnd() &&
           it->Children.contains(Key(kCardDav, QStringLiteral("addressbook")));
}

QString WithSlash(QString url) {
    if (!url.endsWith(u'/')) url += u'/';
    return url;
}

}  // namespace

QString DavUrl(const QString& base, const QString& href) {
    QUrl u(base);
    u.setPath(href, QUrl::DecodedMode);
    u.setQuery(QString());
    return QString::fromUtf8(u.toEncoded());
}

TDiscovery DiscoverAddressBooks(TDavClient& client, const QString& urlIn) {
    TDiscovery out;
    const QUrl given(urlIn.trimmed());
    if (!given.isValid() || given.host().isEmpty() ||
        (given.scheme() != u"http" && given.scheme() != u"https")) {
        out.Error = QStringLiteral(
                        "%1 はサーバーのアドレスとして使えません（http:// か https:// "
                        "で始めてください）")
                        .arg(urlIn);
        return out;
    }
    const QString url = given.toString();
    const QByteArray probe =
        "<D:current-user-principal/><D:resourcetype/><D:displayname/>"
        "<C:addressbook-home-set/>";
    QStringList candidates;
    if (given.path().isEmpty() || given.path() == u"/") {
        QUrl wk = given;
        wk.setPath(QStringLiteral("/.well-known/carddav"));
        candidates << wk.toString();
    }
    candidates << url;
    MultiStatus first;
    QString at, error;
    bool found = false;
    for (const QString& c : candidates) {
        error.clear();
        if (Propfind(client, c, 0, probe, &first, &at, &error)) {
            found = true;
            break;
        }
        // Only a missing well-known address lets the next candidate try.
        if (!error.startsWith(NotCardDav(c)) && !error.endsWith(u"（404）")) break;
    }
    if (!found) {
        out.Error = error.contains(u"CardDAV") ? NotCardDav(url) : error;
        return out;
    }
    for (const DavResponse& r : first.Responses) {
        if (IsAddressBook(r)) {
            const auto name = r.Props.value(Key(kDav, QStringLiteral("displayname"))).Text;
            out.AddressBooks.push_back({DavUrl(at, r.Href), name.trimmed()});
        }
    }
    if (!out.AddressBooks.empty()) {
        out.HomeUrl = DavUrl(at, QUrl(out.AddressBooks[0].Url).resolved(QUrl("..")).path());
        return out;
    }
    QString home;
    if (const DavProp* h = FindProp(first, Key(kCardDav, QStringLiteral("addressbook-home-set")));
        h && !h->Hrefs.isEmpty()) {
        home = DavUrl(at, h->Hrefs[0]);
    } else {
        const DavProp* p = FindProp(first, Key(kDav, QStringLiteral("current-user-principal")));
        if (!p || p->Hrefs.isEmpty()) {
            out.Error = NotCardDav(url);
            return out;
        }
        const QString principal = DavUrl(at, p->Hrefs[0]);
        MultiStatus m;
        if (!Propfind(client, principal, 0, "<C:addressbook-home-set/>", &m, nullptr, &error)) {
            out.Error = error;
            return out;
        }
        const DavProp* hs = FindProp(m, Key(kCardDav, QStringLiteral("addressbook-home-set")));
        if (!hs || hs->Hrefs.isEmpty()) {
            out.Error = NotCardDav(url);
            return out;
        }
        home = DavUrl(principal, hs->Hrefs[0]);
    }
    out.HomeUrl = WithSlash(home);
    MultiStatus list;
    if (!Propfind(client, out.HomeUrl, 1, "<D:resourcetype/><D:displayname/>", &list, nullptr,
                  &error)) {
        out.Error = error;
        return out;
    }
    for (const DavResponse& r : list.Responses) {
        if (!IsAddressBook(r)) continue;
        out.AddressBooks.push_back(
            {WithSlash(DavUrl(out.HomeUrl, r.Href)),
             r.Props.value(Key(kDav, QStringLiteral("displayname"))).Text.trimmed()});
    }
    return out;
}

QString MakeAddressBook(TDavClient& client, const QString& url, const QString& displayName) {
    QString name = displayName.toHtmlEscaped();
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<D:mkcol xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\"><D:set><D:prop>"
        "<D:resourcetype><D:collection/><C:addressbook/></D:resourcetype>"
        "<D:displayname>" +
        name.toUtf8() + "</D:displayname></D:prop></D:set></D:mkcol>";
    TDavResponse r;
    if (!client.Send("MKCOL", url, body, {kXml}, &r)) return client.Error();
    if (r.Status == 201) return {};
    return DavStatusMessage(r.Status, CollectionName(url));
}

TDavChanges CollectionChanges(TDavClient& client, const QString& collection, const QString& token) {
    TDavChanges out;
    const QByteArray body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<D:sync-collection xmlns:D=\"DAV:\"><D:sync-token>" +
        token.toHtmlEscaped().toUtf8() +
        "</D:sync-token><D:sync-level>1</D:sync-level>"
        "<D:prop><D:getetag/></D:prop></D:sync-collection>";
    TDavResponse r;
    if (!client.Send("REPORT", collection, body, {kXml}, &r)) {
        out.Error = client.Error();
        return out;
    }
    if (r.Status == 401 || r.Status == 404 || r.Status == 507) {
        out.Error = DavStatusMessage(r.Status, CollectionName(collection));
        return out;
    }
    // An unknown report or a token the server has forgotten (403 or 409
    // with DAV:valid-sync-token, 400 on some servers).
    if (r.Status != 207) {
        out.NeedsFullListing = true;
        return out;
    }
    const MultiStatus m = ParseMultiStatus(r.Body);
    if (!m.Valid || m.SyncToken.isEmpty()) {
        out.NeedsFullListing = true;
        return out;
    }
    out.Token = m.SyncToken;
    const QString self = QUrl(collection).path(QUrl::FullyDecoded);
    for (const DavResponse& resp : m.Responses) {
        if (resp.Href == self || resp.Href.endsWith(u'/')) continue;
        if (resp.Status == 404) {
            out.Removed << resp.Href;
            continue;
        }
        const auto etag = resp.Props.constFind(Key(kDav, QStringLiteral("getetag")));
        out.Changed.push_back({resp.Href, etag == resp.Props.constEnd()
                                              ? QByteArray()
                                              : etag->Text.trimmed().toUtf8()});
    }
    return out;
}

TDavChanges ListCollection(TDavClient& client, const QString& collection) {
    TDavChanges out;
    MultiStatus m;
    if (!Propfind(client, collection, 1, "<D:getetag/><D:resourcetype/>", &m, nullptr, &out.Error))
        return out;
    for (const DavResponse& resp : m.Responses) {
        if (resp.Href.endsWith(u'/') || resp.Status == 404) continue;
        out.Changed.push_back(
            {resp.Href,
             resp.Props.value(Key(kDav, QStringLiteral("getetag"))).Text.trimmed().toUtf8()});
    }
    return out;
}

bool FetchCards(TDavClient& client, const QString& collection, const QStringList& hrefs,
                std::vector<TDavCard>* cards, QString* error) {
    constexpr int kBatch = 250;
    for (qsizetype start = 0; start < hrefs.size(); start += kBatch) {
        QByteArray body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<C:addressbook-multiget xmlns:D=\"DAV:\" "
            "xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
            "<D:prop><D:getetag/><C:address-data/></D:prop>";
        for (qsizetype i = start; i < std::min(hrefs.size(), start + kBatch); ++i)
            body += "<D:href>" +
                    QUrl(DavUrl(collection, hrefs[i]))
                        .path(QUrl::FullyEncoded)
                        .toHtmlEscaped()
                        .toUtf8() +
                    "</D:href>";
        body += "</C:addressbook-multiget>";
        TDavResponse r;
        if (!client.Send("REPORT", collection, body, {kXml, "Depth: 1"}, &r)) {
            *error = client.Error();
            return false;
        }
        if (r.Status != 207) {
            *error = DavStatusMessage(r.Status, CollectionName(collection));
            return false;
        }
        const MultiStatus m = ParseMultiStatus(r.Body);
        if (!m.Valid) {
            *error = NotCardDav(collection);
            return false;
        }
        for (const DavResponse& resp : m.Responses) {
            const auto data = resp.Props.constFind(Key(kCardDav, QStringLiteral("address-data")));
            if (data == resp.Props.constEnd()) continue;
            cards->push_back(
                {resp.Href,
                 resp.Props.value(Key(kDav, QStringLiteral("getetag"))).Text.trimmed().toUtf8(),
                 data->Text.toUtf8()});
        }
    }
    return true;
}

bool FetchCard(TDavClient& client, const QString& collection, const QString& href, TDavCard* card,
               bool* found, QString* error) {
    TDavResponse r;
    if (!client.Send("GET", DavUrl(collection, href), {}, {}, &r)) {
        *error = client.Error();
        return false;
    }
    *found = r.Status == 200;
    if (r.Status == 404 || r.Status == 410) return true;
    if (r.Status != 200) {
        *error = DavStatusMessage(r.Status, CardName(href));
        return false;
    }
    *card = {href, r.Etag, r.Body};
    return true;
}

TDavWrite PutCard(TDavClient& client, const QString& collection, const QString& href,
                  const QByteArray& data, const QByteArray& etag, QByteArray* newEtag,
                  QString* error) {
    TDavResponse r;
    const QByteArray condition = etag.isEmpty() ? "If-None-Match: *" : "If-Match: " + etag;
    if (!client.Send("PUT", DavUrl(collection, href), data,
                     {"Content-Type: text/vcard; charset=utf-8", condition}, &r)) {
        *error = client.Error();
        return TDavWrite::Failed;
    }
    if (r.Status == 412) return TDavWrite::Changed;
    // If-Match on a card someone deleted.
    if (r.Status == 404 && !etag.isEmpty()) return TDavWrite::Changed;
    if (r.Status < 200 || r.Status > 299) {
        *error = DavStatusMessage(r.Status, CardName(href));
        return TDavWrite::Failed;
    }
    *newEtag = r.Etag;
    return TDavWrite::Done;
}

TDavWrite DeleteCard(TDavClient& client, const QString& collection, const QString& href,
                     const QByteArray& etag, QString* error) {
    TDavResponse r;
    QList<QByteArray> headers;
    if (!etag.isEmpty()) headers << "If-Match: " + etag;
    if (!client.Send("DELETE", DavUrl(collection, href), {}, headers, &r)) {
        *error = client.Error();
        return TDavWrite::Failed;
    }
    if (r.Status == 412) return TDavWrite::Changed;
    if (r.Status == 404 || r.Status == 410 || (r.Status >= 200 && r.Status <= 299))
        return TDavWrite::Done;
    *error = DavStatusMessage(r.Status, CardName(href));
    return TDavWrite::Failed;
}

}  // namespace q2
