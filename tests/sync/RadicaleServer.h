// A Radicale CardDAV server on 127.0.0.1 for one test: its own port, storage
// folder and htpasswd user, stopped with the object.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace q2test {

class RadicaleServer {
public:
    static constexpr const char* kUser = "judge";
    static constexpr const char* kPassword = "secret";

    ~RadicaleServer() { Stop(); }
    // False when it did not answer within ten seconds; Log() then says why.
    // Started again after Stop(), it keeps its port and its cards.
    bool Start();
    // Over HTTPS with a self-signed certificate for 127.0.0.1, kept in CaFile().
    bool StartTls();
    QString CaFile() const { return dir_.filePath("cert.pem"); }
    void Stop();
    // "http://127.0.0.1:PORT/" (https for StartTls)
    QString Url() const;
    QString Log();

private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString log_;
    bool tls_ = false;
};

}  // namespace q2test
