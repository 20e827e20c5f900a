// The duplicate check over a book of 100,000 records.
#include <benchmark/benchmark.h>

#include "bench/model/SampleBook.h"
#include "exchange/DuplicatePairs.h"

namespace {

using namespace q2;

// The sample book draws its names, readings and towns from a few dozen:
// nearly every record shares a reading and postal code with an earlier one,
// the most pairs a book of this size can give.
void BM_FindDuplicatePairs(benchmark::State& state) {
    static TUserInfoList book = [] {
        TUserInfoList b;
        q2bench::FillSampleBook(b, 100'000, 0);
        return b;
    }();
    size_t pairs = 0;
    for (auto _ : state) {
        const std::vector<TDuplicatePair> found = FindDuplicatePairs(book);
        pairs = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["pairs"] = double(pairs);
}
BENCHMARK(BM_FindDuplicatePairs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
