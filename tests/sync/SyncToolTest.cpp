// q2tool sync against a real Radicale on the loopback, run as a user would run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RadicaleServer.h"

namespace {

using q2test::RadicaleServer;

struct ToolResult {
    int code;
    QString out;
    QString err;
};

QString DataHome() {
    static QTemporaryDir home;
    return home.path();
}

ToolResult Q2Tool(const QStringList& args, const QByteArray& input = {},
                  const QString& password = RadicaleServer::kPassword) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", DataHome());
    env.insert("Q2_PASSWORD", password);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(Q2TOOL_PATH), args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QJsonArray Records(const QString& book) {
    const ToolResult r = Q2Tool({"dump", book});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object().value("records").toArray();
}

// The records of `q2tool dump` as a sorted list: the order of records and of
// each record's history is the book's own business (every save turns it round).
std::vector<std::string> Dump(const QString& book) {
    std::vector<std::string> out;
    for (const QJsonValue& v : Records(book)) {
        QJsonObject o = v.toObject();
        o.remove("CommonHistoryOneLine");
        QStringList history;
        for (const QJsonValue& h : o.value("CommonHistoryObjectList").toArray())
            history << QString::fromUtf8(
                QJsonDocument(h.toObject()).toJson(QJsonDocument::Compact));
        history.sort();
        o.insert("CommonHistoryObjectList", QJsonArray::fromStringList(history));
        out.push_back(QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Changes the book through dump and create, as an editor would.
void Edit(const QString& book, const std::function<void(QJsonArray&)>& change) {
    const ToolResult d = Q2Tool({"dump", book});
    ASSERT_EQ(d.code, 0);
    QJsonObject all = QJsonDocument::fromJson(d.out.toUtf8()).object();
    QJsonArray records = all.value("records").toArray();
    change(records);
    all.insert("records", records);
    const ToolResult c = Q2Tool({"create", book}, QJsonDocument(all).toJson());
    ASSERT_EQ(c.code, 0) << c.err.toStdString();
}

void SetMemo(QJsonArray& records, qsizetype i, const QString& memo) {
    QJsonObject o = records[i].toObject();
    o.insert("CommonMemo", memo);
    records[i] = o;
}

struct Name {
    QString Family, Given;
};

Name NameAt(const QJsonArray& records, qsizetype i) {
    const QJsonObject o = records[i].toObject();
    return {o.value("PerSonalName_1").toString(), o.value("PerSonalName_2").toString()};
}

qsizetype IndexByName(const QJsonArray& records, const Name& name) {
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject o = records[i].toObject();
        if (o.value("PerSonalName_1").toString() == name.Family &&
            o.value("PerSonalName_2").toString() == name.Given)
            return i;
    }
    return -1;
}

class SyncTool : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start()) << server.Log().toStdString();
        a = dir.filePath("a.QT2");
        b = dir.filePath("b.QT2");
        ASSERT_TRUE(QFile::copy(QStringLiteral(Q2_SOURCE_DIR "/data/sample.QT2"), a));
        QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner);
    }
    ToolResult Sync(const QString& book, QStringList more = {}) {
        return Q2Tool(
            QStringList{"sync", book, "--url", server.Url(), "--user", RadicaleServer::kUser} +
            more);
    }
    // A and B connected to one address book, both holding the sample's 30 records.
    void ConnectBoth() {
        const ToolResult first = Sync(a);
        ASSERT_EQ(first.code, 0) << first.err.toStdString() << server.Log().toStdString();
        EXPECT_TRUE(first.out.contains("送信 30 件、受信 0 件、競合 0 件"))
            << first.out.toStdString();
        const ToolResult second = Sync(b);
        ASSERT_EQ(second.code, 0) << second.err.toStdString();
        EXPECT_TRUE(second.out.contains("送信 0 件、受信 30 件、競合 0 件"))
            << second.out.toStdString();
        ASSERT_EQ(Dump(b), Dump(a));
    }

    RadicaleServer server;
    QTemporaryDir dir;
    QString a, b;
};

TEST_F(SyncTool, EditsAndADeletionOnTwoBooksMeetInOneAddressBook) {
    ConnectBoth();
    const QJsonArray sample = Records(a);
    const Name first = NameAt(sample, 3), second = NameAt(sample, 10), third = NameAt(sample, 20);
    Edit(a, [&](QJsonArray& r) { SetMemo(r, IndexByName(r, first), "Aで書いた"); });
    Edit(b, [&](QJsonArray& r) {
        SetMemo(r, IndexByName(r, second), "Bで書いた");
        r.removeAt(IndexByName(r, third));
    });
    EXPECT_TRUE(Sync(a).out.contains("送信 1 件、受信 0 件"));
    const ToolResult fromB = Sync(b);
    EXPECT_EQ(fromB.code, 0) << fromB.err.toStdString();
    EXPECT_TRUE(fromB.out.contains("送信 2 件、受信 1 件、競合 0 件")) << fromB.out.toStdString();
    EXPECT_TRUE(Sync(a).out.contains("送信 0 件、受信 2 件、競合 0 件"));
    EXPECT_EQ(Records(a).size(), 29);
    EXPECT_EQ(Dump(a), Dump(b));
    // Nothing left to do on either side.
    EXPECT_TRUE(Sync(b).out.contains("送信 0 件、受信 0 件、競合 0 件"));
}

TEST_F(SyncTool, TheSameRecordEditedOnBothSidesWaitsWithBothVersions) {
    ConnectBoth();
    const Name name = NameAt(Records(a), 5);
    Edit(a, [&](QJsonArray& r) { SetMemo(r, IndexByName(r, name), "Aの版"); });
    Edit(b, [&](QJsonArray& r) { SetMemo(r, IndexByName(r, name), "Bの版"); });
    ASSERT_EQ(Sync(a).code, 0);
    const QByteArray bookB = Bytes(b);
    for (int round = 0; round < 2; ++round) {  // it waits, sync after sync
        const ToolResult r = Sync(b);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.contains("競合 1 件")) << r.out.toStdString();
        EXPECT_EQ(Bytes(b), bookB);
    }
    const QJsonObject state = QJsonDocument::fromJson(Bytes(dir.filePath(".b.QT2.sync"))).object();
    const QJsonArray conflicts = state.value("conflicts").toArray();
    ASSERT_EQ(conflicts.size(), 1);
    const QJsonObject c = conflicts[0].toObject();
    EXPECT_TRUE(c.value("local").toString().contains("Bの版"));
    EXPECT_TRUE(c.value("server").toString().contains("Aの版"));

    const ToolResult decided = Sync(b, {"--keep-both", c.value("uid").toString()});
    EXPECT_EQ(decided.code, 0) << decided.out.toStdString() << decided.err.toStdString();
    EXPECT_TRUE(Sync(a).out.contains("受信 1 件"));
    EXPECT_EQ(Dump(a), Dump(b));
    QStringList memos;
    const QJsonArray records = Records(a);
    for (qsizetype i = 0; i < records.size(); ++i) {
        const Name n = NameAt(records, i);
        if (n.Family == name.Family && n.Given == name.Given)
            memos << records[i].toObject().value("CommonMemo").toString();
    }
    memos.sort();
    EXPECT_EQ(memos, QStringList({"Aの版", "Bの版"}));
}

TEST_F(SyncTool, AChangeMadeBetweenListingAndWritingIsNotOverwritten) {
    ConnectBoth();
    const Name name = NameAt(Records(a), 7);
    Edit(a, [&](QJsonArray& r) { SetMemo(r, IndexByName(r, name), "Aの版"); });
    ASSERT_EQ(Sync(a).code, 0);
    ASSERT_EQ(Sync(a).code, 0);  // its token now lies after its own write
    Edit(b, [&](QJsonArray& r) { SetMemo(r, IndexByName(r, name), "Bの版"); });
    // B's listing misses A's write, as when A writes while B syncs: only the
    // If-Match of B's PUT can tell.
    const QString stateB = dir.filePath(".b.QT2.sync");
    QJsonObject state = QJsonDocument::fromJson(Bytes(stateB)).object();
    state.insert(
        "token",
        QJsonDocument::fromJson(Bytes(dir.filePath(".a.QT2.sync"))).object().value("token"));
    QFile f(stateB);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(state).toJson());
    f.close();

    const ToolResult r = Sync(b);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.contains("送信 0 件、受信 0 件、競合 1 件")) << r.out.toStdString();
    const QJsonArray conflicts =
        QJsonDocument::fromJson(Bytes(stateB)).object().value("conflicts").toArray();
    ASSERT_EQ(conflicts.size(), 1);
    EXPECT_TRUE(conflicts[0].toObject().value("local").toString().contains("Bの版"));
    EXPECT_TRUE(conflicts[0].toObject().value("server").toString().contains("Aの版"));
    const ToolResult decided =
        Sync(b, {"--keep-local", conflicts[0].toObject().value("uid").toString()});
    EXPECT_EQ(decided.code, 0) << decided.err.toStdString();
    EXPECT_TRUE(Sync(a).out.contains("受信 1 件"));
    EXPECT_EQ(Dump(a), Dump(b));
}

TEST_F(SyncTool, ACardWrittenByAPhoneArrives) {
    ASSERT_EQ(Sync(a).code, 0);
    const QString collection = QJsonDocument::fromJson(Bytes(dir.filePath(".a.QT2.sync")))
                                   .object()
                                   .value("collection")
                                   .toString();
    const QByteArray card =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Phone//Contacts 1.0//EN\r\n"
        "N:鈴木;花子;;;\r\nFN:鈴木 花子\r\n"
        "X-PHONETIC-LAST-NAME:すずき\r\nX-PHONETIC-FIRST-NAME:はなこ\r\n"
        "TEL;type=CELL;type=VOICE;type=pref:090-1234-5678\r\n"
        "EMAIL;type=INTERNET;type=HOME;type=pref:hanako@example.jp\r\n"
        "item1.ADR;type=HOME;type=pref:;;丸の内1-1;千代田区;東京都;100-0005;Japan\r\n"
        "UID:phone-0001\r\nEND:VCARD\r\n";
    // Written by an HTTP client of its own, as a phone's contacts app sends it.
    const char* put =
        "import sys, base64, urllib.parse, urllib.request\n"
        "url, user, password = sys.argv[1:4]\n"
        "parts = urllib.parse.urlsplit(url)\n"
        "url = parts._replace(netloc=parts.hostname + ':' + str(parts.port)).geturl()\n"
        "req = urllib.request.Request(url, data=sys.stdin.buffer.read(), method='PUT')\n"
        "req.add_header('Content-Type', 'text/vcard')\n"
        "token = base64.b64encode(f'{user}:{password}'.encode()).decode()\n"
        "req.add_header('Authorization', 'Basic ' + token)\n"
        "print(urllib.request.urlopen(req).status, end='')\n";
    QProcess phone;
    phone.start("/usr/bin/python3", {"-c", put, collection + "phone-0001.vcf",
                                     RadicaleServer::kUser, RadicaleServer::kPassword});
    phone.write(card);
    phone.closeWriteChannel();
    ASSERT_TRUE(phone.waitForFinished(30000));
    ASSERT_EQ(phone.readAllStandardOutput(), QByteArray("201"))
        << phone.readAllStandardError().toStdString();

    const ToolResult r = Sync(a);
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("受信 追加: 鈴木 花子")) << r.out.toStdString();
    const QJsonArray records = Records(a);
    ASSERT_EQ(records.size(), 31);
    const qsizetype i = IndexByName(records, {"鈴木", "花子"});
    ASSERT_GE(i, 0);
    const QJsonObject o = records[i].toObject();
    EXPECT_EQ(o.value("PerSonalKana_1").toString(), "スズキ");
    EXPECT_EQ(o.value("PerSonalKana_2").toString(), "ハナコ");
    EXPECT_EQ(o.value("PerSonalMail_1").toString(), "hanako@example.jp");
    EXPECT_EQ(o.value("PerSonalAddress_1").toString().contains("千代田区"), true)
        << o.value("PerSonalAddress_1").toString().toStdString();
    // Received, not changed here: the phone's card is not written back.
    EXPECT_TRUE(Sync(a).out.contains("送信 0 件、受信 0 件、競合 0 件"));
}

TEST_F(SyncTool, AWrongPasswordAndAStoppedServerSayWhyAndLoseNothing) {
    ASSERT_EQ(Sync(a).code, 0);
    Edit(a, [](QJsonArray& r) { SetMemo(r, 0, "まだ送っていない"); });
    const QByteArray book = Bytes(a), state = Bytes(dir.filePath(".a.QT2.sync"));

    const ToolResult wrong = Q2Tool({"sync", a}, {}, "not-the-password");
    EXPECT_EQ(wrong.code, 1);
    EXPECT_TRUE(wrong.err.contains("ユーザー名またはパスワードが違います（401）"))
        << wrong.err.toStdString();
    server.Stop();
    const ToolResult stopped = Q2Tool({"sync", a});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_TRUE(stopped.err.contains("に接続できません")) << stopped.err.toStdString();
    EXPECT_EQ(Bytes(a), book);
    EXPECT_EQ(Bytes(dir.filePath(".a.QT2.sync")), state);

    // The edit goes out once the server is back.
    ASSERT_TRUE(server.Start()) << server.Log().toStdString();
    const ToolResult again = Q2Tool({"sync", a});
    EXPECT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("送信 1 件、受信 0 件、競合 0 件")) << again.out.toStdString();
}

struct RefusedCase {
    const char* path;  // below the server's URL
    const char* message;
};
const RefusedCase kRefusedCases[] = {
    {"someone-else/", "への操作はサーバーに許可されていません（403）"},
    {"judge/no-such-book/", "はサーバーにありません（404）"},
};

TEST_F(SyncTool, AnAddressTheServerRefusesIsNamedAndNothingIsWritten) {
    for (const RefusedCase& c : kRefusedCases) {
        SCOPED_TRACE(c.path);
        const ToolResult r =
            Q2Tool({"sync", a, "--url", server.Url() + c.path, "--user", RadicaleServer::kUser});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(".a.QT2.sync")));
    }
}

TEST(SyncToolPlainWeb, AWebServerThatIsNotCardDavIsNamed) {
    QTemporaryDir dir;
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess web;
    web.setWorkingDirectory(dir.path());
    web.start("/usr/bin/python3",
              {"-m", "http.server", "--bind", "127.0.0.1", QString::number(port)});
    ASSERT_TRUE(web.waitForStarted());
    for (int i = 0; i < 100; ++i) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, port);
        if (s.waitForConnected(100)) break;
        QThread::msleep(50);
    }
    const ToolResult r = Q2Tool({"sync", dir.filePath("a.QT2"), "--url",
                                 QStringLiteral("http://127.0.0.1:%1/").arg(port), "--user", "x"});
    web.terminate();
    web.waitForFinished(5000);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains("は CardDAV サーバーではありません")) << r.err.toStdString();
}

TEST(SyncToolTls, AServerWhoseCertificateCannotBeCheckedIsNotTalkedTo) {
    RadicaleServer server;
    ASSERT_TRUE(server.StartTls()) << server.Log().toStdString();
    QTemporaryDir dir;
    const QString book = dir.filePath("a.QT2");
    ASSERT_TRUE(QFile::copy(QStringLiteral(Q2_SOURCE_DIR "/data/sample.QT2"), book));
    const QStringList args{"sync", book, "--url", server.Url(), "--user", RadicaleServer::kUser};
    const ToolResult refused = Q2Tool(args);
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains("の証明書を確認できないため接続しませんでした"))
        << refused.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath(".a.QT2.sync")));
    const ToolResult trusted = Q2Tool(args + QStringList{"--ca-file", server.CaFile()});
    EXPECT_EQ(trusted.code, 0) << trusted.err.toStdString();
    EXPECT_TRUE(trusted.out.contains("送信 30 件")) << trusted.out.toStdString();
}

}  // namespace
