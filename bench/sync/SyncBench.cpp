// Sync of a 5,000-record book with a Radicale on 127.0.0.1: the first sync
// that uploads every card, the first sync of an empty book that receives them
// all, and a later sync that sends one change.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUuid>

#include "RadicaleServer.h"
#include "bench/model/SampleBook.h"
#include "sync/BookSync.h"
#include "sync/CardDav.h"

namespace {

using namespace q2;

constexpr int kRecords = 5'000;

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

void BM_FirstSyncUploads(benchmark::State& state) {
    auto& f = Get();
    if (!f.ok) return state.SkipWithError("Radicale did not start");
    for (auto _ : state) {
        state.PauseTiming();
        TSyncState sync;
        sync.Collection = f.NewCollection();
        TVcardUidStore uids(f.UidFile());
        auto client = f.Client();
        state.ResumeTiming();
        const TSyncReport r = SyncBook(f.book, sync, uids, *client, {}, kNow);
        if (!r.Error.isEmpty() || r.Sent.size() != kRecords) state.SkipWithError("sync failed");
    }
    state.counters["records"] = kRecords;
}

// A book connected to a collection the first benchmark filled.
struct Connected {
    TSyncState sync;
    std::unique_ptr<TVcardUidStore> uids;
    TUserInfoList book;
};

Connected& Filled() {
    static Connected c = [] {
        auto& f = Get();
        Connected out;
        out.sync.Collection = f.NewCollection();
        out.uids = std::make_unique<TVcardUidStore>(f.UidFile());
        for (int i = 0; i < f.book.Count(); ++i)
            out.book.Add(std::make_unique<TUserInfo>(*f.book.Item(i)));
        auto client = f.Client();
        SyncBook(out.book, out.sync, *out.uids, *client, {}, kNow);
        return out;
    }();
    return c;
}

void BM_FirstSyncReceives(benchmark::State& state) {
    auto& f = Get();
    if (!f.ok) return state.SkipWithError("Radicale did not start");
    Connected& c = Filled();
    for (auto _ : state) {
        state.PauseTiming();
        TSyncState sync;
        sync.Collection = c.sync.Collection;
        TVcardUidStore uids(f.UidFile());
        TUserInfoList empty;
        auto client = f.Client();
        state.ResumeTiming();
        const TSyncReport r = SyncBook(empty, sync, uids, *client, {}, kNow);
        if (!r.Error.isEmpty() || empty.Count() != kRecords) state.SkipWithError("sync failed");
    }
}

void BM_SyncOneChange(benchmark::State& state) {
    auto& f = Get();
    if (!f.ok) return state.SkipWithError("Radicale did not start");
    Connected& c = Filled();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.book.Item(round % kRecords)->CommonMemo = QStringLiteral("変更 %1").arg(++round);
        auto client = f.Client();
        state.ResumeTiming();
        const TSyncReport r = SyncBook(c.book, c.sync, *c.uids, *client, {}, kNow);
        if (!r.Error.isEmpty() || r.Sent.size() != 1) state.SkipWithError("sync failed");
    }
}

BENCHMARK(BM_FirstSyncUploads)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstSyncReceives)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SyncOneChange)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
