// Starting and stopping the test's Radicale.
#include "RadicaleServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace q2test {

bool RadicaleServer::StartTls() {
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                   dir_.filePath("key.pem"), "-out", CaFile()});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return false;
    tls_ = true;
    return Start();
}

bool RadicaleServer::Start() {
    if (port_ == 0) {  // a free port on the loopback; a restart keeps it
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost)) return false;
        port_ = probe.serverPort();
        probe.close();
    }
    QFile users(dir_.filePath("users"));
    if (!users.open(QIODevice::WriteOnly)) return false;
    users.write(QByteArray(kUser) + ':' + kPassword + '\n');
    users.close();
    QFile config(dir_.filePath("radicale.conf"));
    if (!config.open(QIODevice::WriteOnly)) return false;
    config.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%4"
                                "[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                                "htpasswd_encryption = plain\ndelay = 0\n"
                                "[storage]\nfilesystem_folder = %3\n"
                                "[rights]\ntype = owner_only\n"
                                "[logging]\nlevel = warning\n")
                     .arg(port_)
                     .arg(users.fileName(), dir_.filePath("collections"),
                          tls_ ? QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                                     .arg(CaFile(), dir_.filePath("key.pem"))
                               : QString())
                     .toUtf8());
    config.close();
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("/usr/bin/python3"),
                   {"-m", "radicale", "--config", config.fileName()});
    if (!process_.waitForStarted()) return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000 && process_.state() == QProcess::Running) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port_);
        if (s.waitForConnected(200)) return true;
        QThread::msleep(50);
    }
    return false;
}

void RadicaleServer::Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(2000);
    }
    log_ += QString::fromUtf8(process_.readAll());
}

QString RadicaleServer::Url() const {
    return QStringLiteral("%1://127.0.0.1:%2/").arg(tls_ ? "https" : "http").arg(port_);
}

QString RadicaleServer::Log() {
    log_ += QString::fromUtf8(process_.readAll());
    return log_;
}

}  // namespace q2test
