// The yardstick of a frame, run beside the frame's own benchmarks: a bare copy of a 300 × 500
// 32-bit background into a bitmap of the same size, the least a frame can cost; and of 600 × 1000,
// the panel's pixels on a screen of twice the usual density.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_inputs.h"

namespace {

void copyBackground(benchmark::State& state, size_t scale) {
    const size_t picture_bytes = 300 * 500 * 4 * scale * scale;
    const auto background = bench::noiseBytes(picture_bytes, 7);
    std::vector<uint8_t> bitmap(picture_bytes);
    for (auto _ : state) {
        std::memcpy(bitmap.data(), background.data(), picture_bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * picture_bytes));
}

void BM_BackgroundCopy(benchmark::State& state) {
    copyBackground(state, 1);
}

void BM_BackgroundCopyDense(benchmark::State& state) {
    copyBackground(state, 2);
}

}  // namespace

BENCHMARK(BM_BackgroundCopy);
BENCHMARK(BM_BackgroundCopyDense);
