// The yardstick of a frame, run beside the frame's own benchmarks: a bare copy of a 300 × 500
// 32-bit background into a bitmap of the same size, the least a frame can cost; and of 600 × 1000,
// the panel's pixels on a screen of twice the usual density; and of 1283 × 2139, the panel's pixels
// in full screen on a 3840 × 2160 screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_inputs.h"

namespace {

void copyBackground(benchmark::State& state, size_t width, size_t height) {
    const size_t picture_bytes = width * height * 4;
    const auto background = bench::noiseBytes(picture_bytes, 7);
    std::vector<uint8_t> bitmap(picture_bytes);
    for (auto _ : state) {
        std::memcpy(bitmap.data(), background.data(), picture_bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * picture_bytes));
}

void BM_BackgroundCopy(benchmark::State& state) {
    copyBackground(state, 300, 500);
}

void BM_BackgroundCopyDense(benchmark::State& state) {
    copyBackground(state, 600, 1000);
}

// The game's 608 × 505 scaled by 2160 / 505 to fit the screen's height.
void BM_BackgroundCopyFullScreen4K(benchmark::State& state) {
    copyBackground(state, 1283, 2139);
}

}  // namespace

BENCHMARK(BM_BackgroundCopy);
BENCHMARK(BM_BackgroundCopyDense);
BENCHMARK(BM_BackgroundCopyFullScreen4K);
