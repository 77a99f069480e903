// Receive-and-decode throughput: a recorded stream of controller frames of
// both dialects pushed byte by byte through the view's receive handler, with
// every frame checked and fully decoded. The line delivers 1920 bytes/s
// (19200 baud, 8N1); the counter LineRateMultiple says how far ahead we are.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/framecrc.h"

namespace {

constexpr double kLineBytesPerSecond = 1920.0;

void AppendCrcFrame(std::vector<uint8_t>& out, int blockId, std::mt19937& rng) {
    uint8_t f[16] = {0xAA, static_cast<uint8_t>(0x80 | blockId)};
    for (int i = 2; i < 14; ++i) f[i] = static_cast<uint8_t>(rng());
    const uint16_t crc = CalcFrameCrc(f, 14);
    f[14] = static_cast<uint8_t>(crc & 0xFF);
    f[15] = static_cast<uint8_t>(crc >> 8);
    out.insert(out.end(), f, f + 16);
}

void AppendLegacyFrame(std::vector<uint8_t>& out, int type, std::mt19937& rng) {
    uint8_t f[16] = {0xAA, static_cast<uint8_t>(type)};
    for (int i = 2; i < 14; ++i) f[i] = static_cast<uint8_t>(rng());
    const uint16_t sum = CalcFrameSum(f, 14);
    f[14] = static_cast<uint8_t>(sum >> 8);
    f[15] = static_cast<uint8_t>(sum & 0xFF);
    out.insert(out.end(), f, f + 16);
}

// A newer controller's full block cycle with scope and extended blocks, then
// an older controller's frame types 0..23 with the live frames repeated, as
// when a technician swaps controllers on the bench.
std::vector<uint8_t> RecordedStream() {
    std::mt19937 rng(20260117);
    std::vector<uint8_t> stream;
    for (int round = 0; round < 8; ++round) {
        for (int id = 0; id <= 55; ++id) AppendCrcFrame(stream, id, rng);
        for (int id = 56; id <= 87; ++id) AppendCrcFrame(stream, id, rng);
        AppendCrcFrame(stream, 100, rng);
        for (int type = 0; type <= 23; ++type) {
            AppendLegacyFrame(stream, type, rng);
            if (type % 4 == 3)
                for (int live = 0; live <= 2; ++live) AppendLegacyFrame(stream, live, rng);
        }
        for (int i = 0; i < 16; ++i) AppendLegacyFrame(stream, 5, rng);  // scope capture
        AppendLegacyFrame(stream, 26, rng);
    }
    return stream;
}

void BM_ReceiveAndDecodeMixedStream(benchmark::State& state) {
    const std::vector<uint8_t> stream = RecordedStream();
    CMainFrame frame;
    CKestroView view(frame);
    for (auto _ : state) {
        for (uint8_t b : stream) benchmark::DoNotOptimize(view.OnRxByte(b, 3));
    }
    if (view.m_ctrl.m_nRxFrameCount == 0)
        state.SkipWithError("no frame passed its check");
    const double bytes = static_cast<double>(state.iterations()) * stream.size();
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["LineRateMultiple"] =
        benchmark::Counter(bytes / kLineBytesPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveAndDecodeMixedStream)->Unit(benchmark::kMicrosecond);

}  // namespace
