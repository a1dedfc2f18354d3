// The yardsticks the mixer is measured against, run beside it so that every ratio comes from one
// run on one machine: SDL2's U8 mix and its audio conversion (the library a developer would
// otherwise pick), and a copy of blocks along a wave. The inputs match the mixer's own benchmarks:
// the same source counts and block sizes, and ten seconds of sound in the same formats.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/bench_inputs.h"

namespace {

using bench::noiseBytes;

// The usual SDL2 way to mix N unsigned 8-bit sources into a block: fill it with silence, then
// add each source at full volume. The figure is output bytes per second, as for MixBlock.
void BM_SdlMixAudioFormatU8(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    const auto blockBytes = static_cast<size_t>(state.range(1));
    std::vector<std::vector<uint8_t>> data;
    for (int s = 0; s < sources; ++s)
        data.push_back(noiseBytes(blockBytes, static_cast<uint32_t>(s + 2)));
    std::vector<uint8_t> out(blockBytes);
    for (auto _ : state) {
        std::memset(out.data(), 0x80, blockBytes);
        for (const auto& source : data) {
            SDL_MixAudioFormat(out.data(), source.data(), AUDIO_U8, static_cast<Uint32>(blockBytes),
                               SDL_MIX_MAXVOLUME);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * blockBytes));
}

// memcpy of blocks taken one after the other from a 64 KiB wave, as MixBlock reads its one source
// (the mixer's own benchmark walks waves of that size): the copy a one-channel block cannot beat.
// BM_Memcpy copies the same bytes from the first level cache on every pass.
void BM_MemcpyAlongWave(benchmark::State& state) {
    constexpr size_t kWaveBytes = 1 << 16;
    const auto blockBytes = static_cast<size_t>(state.range(0));
    const auto wave = noiseBytes(kWaveBytes, 9);
    std::vector<uint8_t> block(blockBytes);
    size_t position = 0;
    for (auto _ : state) {
        if (position + blockBytes > kWaveBytes) position = 0;
        std::memcpy(block.data(), wave.data() + position, blockBytes);
        position += blockBytes;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * blockBytes));
}

// SDL_BuildAudioCVT + SDL_ConvertAudio over ten seconds of sound. SDL converts in place in a
// buffer len_mult times the input, so each pass copies the input into a fresh buffer first, as a
// load does. The figure is input bytes per second, as for WaveMixLoadWave.
void sdlConvert(benchmark::State& state, SDL_AudioFormat sourceFormat, Uint8 sourceChannels,
                int sourceRate, int targetRate) {
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(sourceFormat) / 8 * sourceChannels;
    const auto inputBytes = static_cast<size_t>(sourceRate) * 10 * bytesPerFrame;
    const auto input = noiseBytes(inputBytes, 5);
    for (auto _ : state) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, sourceFormat, sourceChannels, sourceRate, AUDIO_U8, 1,
                              targetRate) < 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        std::vector<uint8_t> buffer(inputBytes * static_cast<size_t>(cvt.len_mult));
        std::memcpy(buffer.data(), input.data(), inputBytes);
        cvt.buf = buffer.data();
        cvt.len = static_cast<int>(inputBytes);
        if (SDL_ConvertAudio(&cvt) < 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
}

void BM_SdlConvertStereo16At44100ToMono11025(benchmark::State& state) {
    sdlConvert(state, AUDIO_S16LSB, 2, 44100, 11025);
}
void BM_SdlConvertMono8At11025To22050(benchmark::State& state) {
    sdlConvert(state, AUDIO_U8, 1, 11025, 22050);
}
void BM_SdlConvertMono8At11025To44100(benchmark::State& state) {
    sdlConvert(state, AUDIO_U8, 1, 11025, 44100);
}

void blockSizes(benchmark::internal::Benchmark* b) {
    for (int sources : {1, 2, 4, 8}) {
        for (int bytes : {512, 2048, 4096}) b->Args({sources, bytes});
    }
}

}  // namespace

BENCHMARK(BM_MemcpyAlongWave)->Arg(512)->Arg(2048)->Arg(4096);
BENCHMARK(BM_SdlMixAudioFormatU8)->Apply(blockSizes);
BENCHMARK(BM_SdlConvertStereo16At44100ToMono11025)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlConvertMono8At11025To22050)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlConvertMono8At11025To44100)->Unit(benchmark::kMillisecond);
