// Sync of a 5,000-record book with a Radicale on 127.0.0.1: the first sync
// that uploads every card, the first sync of an empty book that receives them
// all, and a later sync that sends one change.
//
// Measured on the 2-core build machine while other builds ran (load about
// 12), against Radicale 3.1 with its default fsync; nearly all the time is
// the server's:
//   5,000 records, an empty book receives them        63 s   (client CPU 0.5 s)
//   5,000 records, a sync that sends one change        1.1 s  (client CPU 0.06 s)
//   5,000 records, the first upload, card by card      not run to its end: Radicale
//       stores about 2 cards a second at 1,000 cards and slows as the book grows
//   500 records: upload 107 s (0.2 s a PUT), receive 1.0 s, one change 0.45 s

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUuid>

#include "RadicaleServer.h"
#include "bench/model/SampleBook.h"
#include "sync/BookSync.h"
#include "exchange/VcardWriter.h"
#include "sync/CardDav.h"

namespace {

using namespace q2;

// Q2_BENCH_RECORDS sets another size.
const int kRecords = qEnvironmentVariableIntValue("Q2_BENCH_RECORDS") > 0
                         ? qEnvironmentVariableIntValue("Q2_BENCH_RECORDS")
                         : 5'000;

struct Fixture {
    q2test::RadicaleServer server;
    QTemporaryDir dir;
    TUserInfoList book;
    bool ok = false;
    Fixture() {
        q2bench::FillSampleBook(book, kRecords, 100);
        ok = server.Start();
    }
    std::unique_ptr<TDavClient> Client() {
        return std::make_unique<TDavClient>(q2test::RadicaleServer::kUser,
                                            q2test::RadicaleServer::kPassword);
    }
    // A new, empty address book on the server.
    QString NewCollection() {
        auto client = Client();
        const QString url = server.Url() + q2test::RadicaleServer::kUser + u'/' +
                            QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/';
        return MakeAddressBook(*client, url, QStringLiteral("bench")).isEmpty() ? url : QString();
    }
    QString UidFile() { return dir.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)); }
};

Fixture& Get() {
    static Fixture f;
    return f;
}

const QDateTime kNow = MakeDateTime(QDate(2024, 6, 1));

// A book connected to an address book that holds every card of it.
struct Connected {
    TSyncState sync;
    std::unique_ptr<TVcardUidStore> uids;
    TUserInfoList book;
    bool filled = false;
};

Connected& Shared() {
    static Connected c;
    return c;
}

// The fixture's book uploaded into a new address book, card by card.
bool Upload(Connected& c) {
    auto& f = Get();
    c.sync = {};
    c.sync.Collection = f.NewCollection();
    c.uids = std::make_unique<TVcardUidStore>(f.UidFile());
    c.book.Clear();
    for (int i = 0; i < f.book.Count(); ++i)
        c.book.Add(std::make_unique<TUserInfo>(*f.book.Item(i)));
    auto client = f.Client();
    const TSyncReport r = SyncBook(c.book, c.sync, *c.uids, *client, {}, kNow);
    return r.Error.isEmpty() && r.Sent.size() == kRecords;
}

// An address book holding the fixture's book, made at once: Radicale takes
// a whole vCard file PUT onto a new collection's address (set-up only; the
// sync itself writes card by card, and 5,000 PUTs take Radicale half an hour).
QString FilledCollection() {
    static const QString url = [] {
        auto& f = Get();
        TVcardUidStore uids(f.UidFile());
        const QString at = f.server.Url() + q2test::RadicaleServer::kUser + u'/' +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) + u'/';
        TDavResponse r;
        // Radicale answers only when every card is stored.
        TDavOptions patient;
        patient.StallSeconds = 1200;
        auto client = std::make_unique<TDavClient>(q2test::RadicaleServer::kUser,
                                                   q2test::RadicaleServer::kPassword, patient);
        client->Send("PUT", at, ComposeVcards(f.book, TVcardVersion::V30, {}, uids.Assign(f.book)),
                     {"Content-Type: text/vcard; charset=utf-8"}, &r);
        return r.Status / 100 == 2 ? at : QString();
    }();
    return url;
}

// An empty book's first sync with that address book.
bool Receive(Connected& c) {
    auto& f = Get();
    c.sync = {};
    c.sync.Collection = FilledCollection();
    c.uids = std::make_unique<TVcardUidStore>(f.UidFile());
    c.book.Clear();
    auto client = f.Client();
    const TSyncReport r = SyncBook(c.book, c.sync, *c.uids, *client, {}, kNow);
    return r.Error.isEmpty() && c.book.Count() == kRecords;
}

Connected& Filled() {
    if (!Shared().filled) Shared().filled = Receive(Shared());
    return Shared();
}

void BM_FirstSyncReceives(benchmark::State& state) {
    if (!Get().ok || FilledCollection().isEmpty()) return state.SkipWithError("no Radicale");
    for (auto _ : state) {
        Shared().filled = Receive(Shared());
        if (!Shared().filled) state.SkipWithError("sync failed");
    }
    state.counters["records"] = kRecords;
}

void BM_FirstSyncUploads(benchmark::State& state) {
    if (!Get().ok) return state.SkipWithError("Radicale did not start");
    Connected c;
    for (auto _ : state)
        if (!Upload(c)) state.SkipWithError("sync failed");
    state.counters["records"] = kRecords;
}

void BM_SyncOneChange(benchmark::State& state) {
    auto& f = Get();
    if (!f.ok) return state.SkipWithError("Radicale did not start");
    Connected& c = Filled();
    if (!c.filled) return state.SkipWithError("no filled address book");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        c.book.Item(round % kRecords)->CommonMemo = QStringLiteral("変更 %1").arg(round);
        auto client = f.Client();
        state.ResumeTiming();
        const TSyncReport r = SyncBook(c.book, c.sync, *c.uids, *client, {}, kNow);
        if (!r.Error.isEmpty() || r.Sent.size() != 1) state.SkipWithError("sync failed");
    }
}

BENCHMARK(BM_FirstSyncReceives)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SyncOneChange)->Unit(benchmark::kMillisecond)->Iterations(10);
// Last: at 5,000 records it runs for half an hour (--benchmark_filter leaves it out).
BENCHMARK(BM_FirstSyncUploads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
