// HTTP requests of WebDAV over libcurl: one handle, so that a whole sync
// travels over one connection, with Basic or Digest authentication and the
// certificate checks of HTTPS.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace q2 {

struct TDavOptions {
    // Certificates to trust instead of the system's store (tests use their own).
    QString CaFile;
    long ConnectTimeoutSeconds = 20;
    // A transfer that moves nothing for this long is given up.
    long StallSeconds = 60;
};

struct TDavResponse {
    long Status = 0;
    QByteArray Body;
    QByteArray Etag;  // the ETag header, quotes kept
    QByteArray ContentType;
    QString Url;  // where the request ended after redirects
};

class TDavClient {
public:
    TDavClient(const QString& user, const QString& password, TDavOptions options = {});
    ~TDavClient();
    TDavClient(const TDavClient&) = delete;
    TDavClient& operator=(const TDavClient&) = delete;

    // One request; redirects are followed. False when no answer came (the
    // connection, TLS or a time-out); Error() then names why in Japanese.
    // An answer with any status is true.
    bool Send(const QByteArray& method, const QString& url, const QByteArray& body,
              const QList<QByteArray>& headers, TDavResponse* response);
    QString Error() const { return error_; }

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    QString error_;
};

// The message for an answer that did not do what was asked, by its status
// (401, 403, 404, 507 …); `what` names the resource.
QString DavStatusMessage(long status, const QString& what);

}  // namespace q2
