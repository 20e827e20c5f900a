// The libcurl side of WebDAV.
#include "DavClient.h"

#include <curl/curl.h>

#include <QUrl>
#include <mutex>

namespace q2 {

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Collect(char* data, size_t size, size_t count, void* target) {
    static_cast<QByteArray*>(target)->append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

QString HostOf(const QString& url) {
    const QUrl u(url);
    return u.port() > 0 ? QStringLiteral("%1:%2").arg(u.host()).arg(u.port()) : u.host();
}

QString TransportMessage(CURLcode rc, const QString& url, const char* detail) {
    const QString host = HostOf(url);
    const QString why = QString::fromUtf8(*detail ? detail : curl_easy_strerror(rc));
    switch (rc) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
            return QStringLiteral("サーバー %1 の証明書を確認できないため接続しませんでした（%2）")
                .arg(host, why);
        case CURLE_SSL_CONNECT_ERROR:
            return QStringLiteral("サーバー %1 と暗号化通信（TLS）を始められませんでした（%2）")
                .arg(host, why);
        case CURLE_OPERATION_TIMEDOUT:
            return QStringLiteral("サーバー %1 から応答がありません").arg(host);
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return QStringLiteral(
                       "%1 はサーバーのアドレスとして使えません（http:// か https:// "
                       "で始めてください）")
                .arg(url);
        default:
            return QStringLiteral("サーバー %1 に接続できません（%2）").arg(host, why);
    }
}

}  // namespace

struct TDavClient::Impl {
    CURL* curl = nullptr;
    QByteArray user, password, caFile;
    // Until the first answer tells which scheme the server wants, libcurl
    // asks; after that every request carries the credentials at once.
    long auth = CURLAUTH_BASIC | CURLAUTH_DIGEST;
};

TDavClient::TDavClient(const QString& user, const QString& password, TDavOptions options)
    : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    Impl& d = *impl_;
    d.curl = curl_easy_init();
    d.user = user.toUtf8();
    d.password = password.toUtf8();
    d.caFile = options.CaFile.toUtf8();
    CURL* c = d.curl;
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options.ConnectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, options.StallSeconds);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 8L);
    // A redirected PROPFIND or REPORT stays one, with its body.
    curl_easy_setopt(c, CURLOPT_POSTREDIR, CURL_REDIR_POST_ALL);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!d.caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, d.caFile.constData());
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Quintaro2");
    if (!d.user.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, d.user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, d.password.constData());
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Collect);
}

TDavClient::~TDavClient() {
    if (impl_->curl) curl_easy_cleanup(impl_->curl);
}

bool TDavClient::Send(const QByteArray& method, const QString& url, const QByteArray& body,
                      const QList<QByteArray>& headers, TDavResponse* response) {
    Impl& d = *impl_;
    CURL* c = d.curl;
    *response = {};
    const QByteArray address = url.toUtf8();
    QByteArray bodyIn, headerIn;
    char errbuf[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &bodyIn);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &headerIn);
    if (!d.user.isEmpty()) curl_easy_setopt(c, CURLOPT_HTTPAUTH, d.auth);
    curl_slist* list = nullptr;
    for (const QByteArray& h : headers) list = curl_slist_append(list, h.constData());
    // No "Expect: 100-continue" pause before each body.
    list = curl_slist_append(list, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
    if (method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, nullptr);
    } else {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
    }
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(list);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    if (rc != CURLE_OK) {
        error_ = TransportMessage(rc, url, errbuf);
        return false;
    }
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response->Status);
    char* effective = nullptr;
    curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective);
    response->Url = effective ? QString::fromUtf8(effective) : url;
    if (d.auth == (CURLAUTH_BASIC | CURLAUTH_DIGEST) && !d.user.isEmpty()) {
        long offered = 0;
        curl_easy_getinfo(c, CURLINFO_HTTPAUTH_AVAIL, &offered);
        if (offered & CURLAUTH_DIGEST)
            d.auth = CURLAUTH_DIGEST;
        else if (offered & CURLAUTH_BASIC)
            d.auth = CURLAUTH_BASIC;
    }
    // Headers of every answer on the way (redirects, 401) arrive; the last
    // block is the final answer's.
    const qsizetype last = headerIn.lastIndexOf("\r\nHTTP/");
    const QByteArray final = last >= 0 ? headerIn.mid(last + 2) : headerIn;
    for (const QByteArray& line : final.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        if (name == "etag")
            response->Etag = line.mid(colon + 1).trimmed();
        else if (name == "content-type")
            response->ContentType = line.mid(colon + 1).trimmed();
    }
    response->Body = std::move(bodyIn);
    return true;
}

QString DavStatusMessage(long status, const QString& what) {
    switch (status) {
        case 401:
            return QStringLiteral("ユーザー名またはパスワードが違います（401）");
        case 403:
            return QStringLiteral("%1 への操作はサーバーに許可されていません（403）").arg(what);
        case 404:
            return QStringLiteral("%1 はサーバーにありません（404）").arg(what);
        case 507:
            return QStringLiteral("サーバーの容量が足りないため %1 を保存できません（507）")
                .arg(what);
        default:
            return QStringLiteral("サーバーが %1 への操作をエラー %2 で断りました")
                .arg(what)
                .arg(status);
    }
}

}  // namespace q2
