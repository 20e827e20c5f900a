// q2tool sync: a book and its address book on a CardDAV server, both ways.
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

#include "Command.h"
#include "model/UserInfoList.h"
#include "platform/BookLock.h"
#include "platform/Clock.h"
#include "platform/UserFile.h"
#include "sync/BookSync.h"
#include "sync/CardDav.h"

namespace q2tool {
namespace {

using namespace q2;

bool TakeDecisions(QStringList& args, const QString& option, TKeepVersion keep,
                   std::vector<TSyncDecision>* decisions) {
    for (QString uid; !(uid = TakeOption(args, option)).isEmpty();)
        decisions->push_back({uid, keep});
    return !args.contains(option);  // given without a UID
}

// Which address book of the account the book goes with: the one the URL
// names, the only one there is, or a new one named after the book.
bool ChooseCollection(TDavClient& client, const QString& url, const QString& bookPath,
                      QString* collection) {
    const TDiscovery found = DiscoverAddressBooks(client, url);
    if (!found.Error.isEmpty()) {
        PrintError(found.Error);
        return false;
    }
    if (found.AddressBooks.size() == 1) {
        *collection = found.AddressBooks[0].Url;
        return true;
    }
    if (found.AddressBooks.size() > 1) {
        QString list;
        for (const TAddressBookInfo& a : found.AddressBooks)
            list += QStringLiteral("\n  %1  %2").arg(a.Url, a.DisplayName);
        PrintError(QStringLiteral(
                       "サーバーにアドレス帳が複数あります。--url でどれかを指定してください:") +
                   list);
        return false;
    }
    const QString url2 = found.HomeUrl + QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/';
    if (const QString e = MakeAddressBook(client, url2, QFileInfo(bookPath).completeBaseName());
        !e.isEmpty()) {
        PrintError(e);
        return false;
    }
    PrintOut(QStringLiteral("アドレス帳 %1 を作りました").arg(url2));
    *collection = url2;
    return true;
}

int Sync(const QStringList& argsIn) {
    QStringList args = argsIn;
    const QString password = TakePassword(args);
    const QString bookPassword = TakeOption(args, QStringLiteral("--book-password"));
    const QString url = TakeOption(args, QStringLiteral("--url"));
    QString user = TakeOption(args, QStringLiteral("--user"));
    const QString caFile = TakeOption(args, QStringLiteral("--ca-file"));
    std::vector<TSyncDecision> decisions;
    const bool decisionsOk =
        TakeDecisions(args, QStringLiteral("--keep-local"), TKeepVersion::Local, &decisions) &&
        TakeDecisions(args, QStringLiteral("--keep-server"), TKeepVersion::Server, &decisions) &&
        TakeDecisions(args, QStringLiteral("--keep-both"), TKeepVersion::Both, &decisions);
    if (args.size() != 1 || !decisionsOk) return PrintError(Commands()["sync"].Usage), kUsage;
    const QString bookPath = args[0];
    const QString statePath = SyncStatePath(bookPath);
    TSyncState state;
    const bool connected = state.Load(statePath);
    if (!connected && url.isEmpty()) {
        PrintError(QStringLiteral("住所録 %1 はまだサーバーとつながっていません。--url と --user "
                                  "でサーバーを指定してください")
                       .arg(bookPath));
        return kUsage;
    }
    if (connected && !url.isEmpty() && url != state.ServerUrl && url != state.Collection) {
        PrintError(QStringLiteral("住所録 %1 は %2 と同期しています。別のサーバーにつなぐには %3 "
                                  "を消してください")
                       .arg(bookPath, state.Collection, statePath));
        return kFailure;
    }
    if (user.isEmpty()) user = state.User;

    TBookLock lock;
    if (!LockBookForWriting(bookPath, QStringLiteral("sync"), lock)) return kFailure;
    TUserInfoList book;
    if (CheckUserFile(bookPath) != FileProblem::Missing) {
        if (!LoadBookFile(bookPath, bookPassword, book)) return kFailure;
    } else if (!bookPassword.isEmpty()) {
        book.HasPassword = true;
        book.Password = bookPassword;
    }

    TDavOptions options;
    options.CaFile = caFile;
    TDavClient client(user, password, options);
    if (!connected) {
        state.ServerUrl = url;
        state.User = user;
        if (!ChooseCollection(client, url, bookPath, &state.Collection)) return kFailure;
    }
    TVcardUidStore uids(SyncUidPath(bookPath));
    const TSyncReport report = SyncBook(book, state, uids, client, decisions, MakeDateTime(Now()));

    int code = kOk;
    if (report.BookChanged) {
        if (SaveProblem p; !book.SaveToFile(bookPath, &p)) {
            // The state stays as it was: the next sync takes the same changes again.
            PrintError(SaveFailureMessage(p, bookPath));
            return kFailure;
        }
    }
    // The UIDs first: a state naming UIDs the records no longer get would
    // read as deletions.
    if (!uids.Save()) {
        PrintError(
            QStringLiteral("UID の記録 %1 を保存できませんでした").arg(SyncUidPath(bookPath)));
        return kFailure;
    }
    if (const SaveProblem p = state.Save(statePath); p != SaveProblem::None) {
        PrintError(SaveFailureMessage(p, statePath));
        return kFailure;
    }
    for (const QString& line : report.Sent) PrintOut(QStringLiteral("送信 ") + line);
    for (const QString& line : report.Received) PrintOut(QStringLiteral("受信 ") + line);
    for (const QString& line : report.Undecided) PrintOut(QStringLiteral("競合 ") + line);
    for (const QString& line : report.Unreadable) PrintError(line);
    for (const QString& line : report.Notes) PrintError(line);
    if (!report.Error.isEmpty()) {
        PrintError(report.Error);
        code = kFailure;
    }
    PrintOut(report.Summary());
    if (!report.Undecided.isEmpty()) {
        PrintError(
            QStringLiteral("決まっていない競合があります。--keep-local / --keep-server / "
                           "--keep-both と UID で決めてください"));
        code = kFailure;
    }
    return code;
}

const Registrar sync(
    QStringLiteral("sync"),
    {QStringLiteral("sync BOOK.QT2 [--url URL --user U] [--password P|-] [--book-password P] "
                    "[--ca-file PEM] [--keep-local|--keep-server|--keep-both UID]...   "
                    "two-way sync with a CardDAV address book"),
     Sync});

}  // namespace
}  // namespace q2tool
