// The sync state file: JSON, UTF-8.
#include "SyncState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace q2 {

namespace {

QString Beside(const QString& bookPath, const char* suffix) {
    const QFileInfo f(bookPath);
    return f.dir().filePath(u'.' + f.fileName() + QString::fromLatin1(suffix));
}

QString Text(const QByteArray& b) {
    return QString::fromUtf8(b);
}

QByteArray Bytes(const QJsonValue& v) {
    return v.toString().toUtf8();
}

}  // namespace

QString SyncStatePath(const QString& bookPath) {
    return Beside(bookPath, ".sync");
}

QString SyncUidPath(const QString& bookPath) {
    return Beside(bookPath, ".sync-uid");
}

bool TSyncState::Load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    if (o.value("format").toString() != u"quintaro2-sync-1") return false;
    ServerUrl = o.value("server").toString();
    User = o.value("user").toString();
    Collection = o.value("collection").toString();
    Token = o.value("token").toString();
    Cards.clear();
    Conflicts.clear();
    for (const QJsonValue& v : o.value("cards").toArray()) {
        const QJsonObject c = v.toObject();
        Cards.insert(c.value("uid").toString(),
                     {c.value("href").toString(), Bytes(c.value("etag")), Bytes(c.value("hash"))});
    }
    for (const QJsonValue& v : o.value("conflicts").toArray()) {
        const QJsonObject c = v.toObject();
        Conflicts.insert(c.value("uid").toString(),
                         {c.value("href").toString(), Bytes(c.value("etag")),
                          Bytes(c.value("local")), Bytes(c.value("server"))});
    }
    return true;
}

SaveProblem TSyncState::Save(const QString& path) const {
    QJsonArray cards, conflicts;
    for (auto it = Cards.cbegin(); it != Cards.cend(); ++it)
        cards.append(QJsonObject{{"uid", it.key()},
                                 {"href", it->Href},
                                 {"etag", Text(it->Etag)},
                                 {"hash", Text(it->Hash)}});
    for (auto it = Conflicts.cbegin(); it != Conflicts.cend(); ++it)
        conflicts.append(QJsonObject{{"uid", it.key()},
                                     {"href", it->Href},
                                     {"etag", Text(it->ServerEtag)},
                                     {"local", Text(it->Local)},
                                     {"server", Text(it->Server)}});
    const QJsonObject o{{"format", "quintaro2-sync-1"}, {"server", ServerUrl}, {"user", User},
                        {"collection", Collection},     {"token", Token},      {"cards", cards},
                        {"conflicts", conflicts}};
    return WriteFileSafely(path, QJsonDocument(o).toJson(QJsonDocument::Indented));
}

}  // namespace q2
