// Throughput of the frame checksum, which every received frame of the newer dialect runs.
#include <benchmark/benchmark.h>

#include <vector>

#include "link/framecrc.h"

static void BM_FrameCrc(benchmark::State& state) {
    std::vector<uint8_t> data(static_cast<size_t>(state.range(0)), 0x5A);
    for (auto _ : state) benchmark::DoNotOptimize(CalcFrameCrc(data.data(), data.size()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameCrc)->Arg(14)->Arg(390);
