// Mixer throughput: MixBlock and MixSamples for 1, 2, 4 and 8 sounding channels beside memcpy of
// the same bytes, and loading plus conversion of WAVE images from memory.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/wave_out.h"
#include "wavemix/convert_internal.h"
#include "wavemix/mix_samples_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/session_internal.h"

namespace {

using namespace wavemix;

constexpr int kWaveBytes = 1 << 16;

std::vector<uint8_t> noise(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

void BM_Memcpy(benchmark::State& state) {
    const auto bytes = static_cast<size_t>(state.range(0));
    const auto source = noise(bytes, 1);
    std::vector<uint8_t> out(bytes);
    for (auto _ : state) {
        std::memcpy(out.data(), source.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_MixSamples(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    const auto bytes = static_cast<size_t>(state.range(1));
    std::vector<std::vector<uint8_t>> data;
    std::vector<const uint8_t*> pointers;
    for (int s = 0; s < sources; ++s) data.push_back(noise(bytes, static_cast<uint32_t>(s + 2)));
    for (const auto& d : data) pointers.push_back(d.data());
    std::vector<uint8_t> out(bytes);
    for (auto _ : state) {
        wavemix::MixSamples(out.data(), pointers.data(), sources, bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// MixBlock over a session record of its own: `sources` endless plays of long waves, started
// at different offsets, so every block is one run with all of them.
void BM_MixBlock(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    const auto blockBytes = static_cast<int32_t>(state.range(1));
    std::vector<std::vector<uint8_t>> waves;
    for (int s = 0; s < sources; ++s)
        waves.push_back(noise(kWaveBytes, static_cast<uint32_t>(s + 9)));
    TSessionRec session{};
    TPlayEntry entries[kMixChannels]{};
    for (int c = 0; c < kMixChannels; ++c)
        session.aQueue[c] = c < sources ? &entries[c] : MIX_CLOSED;
    for (int s = 0; s < sources; ++s) {
        entries[s].params.nChannel = s;
        entries[s].params.wLoops = 0xFFFF;
        entries[s].nLen = kWaveBytes;
        entries[s].nStart = 0;
        entries[s].nEnd = MIX_ENDLESS;
        entries[s].pData = waves[s].data();
    }
    session.nBlockLen = blockBytes;
    // From the heap, as the device takes its blocks; where the block lies against the waves
    // within a 4 KiB page changes how fast a copy runs, so it is not pinned to one place.
    const auto block = std::make_unique<TMixBlock>();
    for (auto _ : state) {
        // Stay inside one pass of the waves so each block is a single run.
        if (session.nMixPos + blockBytes > kWaveBytes) session.nMixPos = 0;
        benchmark::DoNotOptimize(MixBlock(&session, block.get(), false));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * blockBytes);
}

std::vector<uint8_t> waveImage(uint16_t channels, uint32_t rate, uint16_t bits,
                               uint32_t dataBytes) {
    std::vector<uint8_t> image;
    const auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) image.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    image.insert(image.end(), {'R', 'I', 'F', 'F'});
    put(36 + dataBytes, 4);
    image.insert(image.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    image.insert(image.end(), {'d', 'a', 't', 'a'});
    put(dataBytes, 4);
    const auto samples = noise(dataBytes, 5);
    image.insert(image.end(), samples.begin(), samples.end());
    return image;
}

// WaveMixLoadWave from memory of ten seconds of sound, on the silent driver; the figure is
// input bytes per second.
void loadAndConvert(benchmark::State& state, uint16_t channels, uint32_t rate, uint16_t bits,
                    uint16_t sessionRateCode) {
    platform::selectWaveOutDriver("null");
    WaveMixSetConfigFile("/nonexistent/WAVEMIX.INI");
    const uint32_t dataBytes = rate * 10 * channels * bits / 8;
    const auto image = waveImage(channels, rate, bits, dataBytes);
    const TMixConfig config = {sizeof(TMixConfig), MIX_CFG_RATE, 0, sessionRateCode};
    hMixSession session = WaveMixInitWithConfig(&config);
    TMemoryWaveImage descriptor = {image.data(), image.size()};
    for (auto _ : state) {
        TLoadedWave* wave = WaveMixLoadWave(session, &descriptor, nullptr, MIX_LOAD_MEMORY);
        benchmark::DoNotOptimize(wave->Data);
        WaveMixReleaseWave(session, wave);
    }
    WaveMixEndSession(session);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * dataBytes);
}

void BM_LoadStereo16At44100IntoMono11025(benchmark::State& state) {
    loadAndConvert(state, 2, 44100, 16, 11);
}
void BM_LoadMono8At11025Into22050(benchmark::State& state) {
    loadAndConvert(state, 1, 11025, 8, 22);
}
void BM_LoadMono8At11025Into44100(benchmark::State& state) {
    loadAndConvert(state, 1, 11025, 8, 44);
}

// The conversion alone, without reading the image.
void BM_ConvertStereo16At44100ToMono11025(benchmark::State& state) {
    const uint32_t dataBytes = 44100 * 10 * 4;
    const auto samples = noise(dataBytes, 3);
    const PCMWAVEFORMAT source = {1, 2, 44100, 44100 * 4, 4, 16};
    const PCMWAVEFORMAT target = {1, 1, 11025, 11025, 1, 8};
    for (auto _ : state) {
        wavemix::SampleBuffer input = wavemix::allocateSamples(dataBytes);
        std::memcpy(input.bytes.get(), samples.data(), dataBytes);
        benchmark::DoNotOptimize(wavemix::ConvertToSessionFormat(source, target, std::move(input)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * dataBytes);
}

void blockSizes(benchmark::internal::Benchmark* b) {
    for (int sources : {1, 2, 4, 8}) {
        for (int bytes : {512, 2048, 4096}) b->Args({sources, bytes});
    }
}

}  // namespace

BENCHMARK(BM_Memcpy)->Arg(512)->Arg(2048)->Arg(4096);
BENCHMARK(BM_MixSamples)->Apply(blockSizes);
BENCHMARK(BM_MixBlock)->Apply(blockSizes);
BENCHMARK(BM_LoadStereo16At44100IntoMono11025)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMono8At11025Into22050)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMono8At11025Into44100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertStereo16At44100ToMono11025)->Unit(benchmark::kMillisecond);
