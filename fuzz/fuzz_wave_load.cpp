// Loads arbitrary bytes as a WAVE memory image into each of the six session formats (mono and
// stereo at 11025, 22050 and 44100 samples per second) on the silent output driver.
//
// Beyond "no crash, no leak, no unbounded allocation", every input checks what the loader
// promises whatever the bytes:
// - the only error is EWaveMixError, and every wave that loads is released again;
// - a loaded wave is PCM and holds at least one byte, all of them readable;
// - at one rate, a mono source gives the same samples in a stereo session as in a mono one,
//   twice over (left and right equal), because the channels are duplicated before the rate
//   changes; and a stereo session's wave is twice the mono one's length (where a stereo source
//   is already at the session's rate, up to a partial last frame that only stereo keeps).
//
// Speed: an input converts to at most the mixer's 64 MiB, and a header that declares a rate of a
// few samples a second makes a few bytes of data tens of megabytes of interpolated frames, at
// milliseconds to a second an input under the fuzzer's instrumentation (its mutants then were
// nearly all the target ran: 106 inputs a second). A load whose result would lie between
// kMaxFuzzedResultBytes and the mixer's cap runs the same code as a small one, only longer, and
// is skipped; results above the cap are still loaded (and refused before anything is converted).
// WAVEMIX.INI is read from a path that does not exist, so that each session is not preceded by
// a search for the program's folder.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/riff_reader.h"
#include "wavemix/convert_internal.h"
#include "wavemix/load_internal.h"
#include "wavemix/session_internal.h"
#include "wavemix/wavemix.h"

namespace {

[[noreturn]] void fail(const char* what, uint16_t rateCode) {
    std::fprintf(stderr, "fuzz_wave_load: %s (rate code %u)\n", what, rateCode);
    std::abort();
}

struct Loaded {
    PCMWAVEFORMAT format;
    std::vector<uint8_t> samples;
};

constexpr uint16_t kRateCodes[] = {11, 22, 44};

constexpr uint64_t kMaxFuzzedResultBytes = 64 * 1024;

// Whether loading the image into `target` would only convert a large wave at length.
bool convertsAtLength(const TMemoryWaveImage& image, const PCMWAVEFORMAT& target) {
    platform::MemoryBytes bytes(image.pImage, image.cbImage);
    platform::RiffReader reader(bytes);
    try {
        const wavemix::WaveData data = wavemix::FindWaveData(reader);
        const std::optional<uint64_t> result =
            wavemix::ConvertedSizeBytes(data.format, target, data.chunk.sizeBytes);
        return result && *result > kMaxFuzzedResultBytes && *result <= wavemix::kMaxSampleBytes;
    } catch (const EWaveMixError&) {
        return false;  // the load refuses it as quickly
    }
}

uint32_t samplesPerSecond(uint16_t rateCode) {
    return rateCode == 44 ? 44100 : rateCode == 22 ? 22050 : 11025;
}

// Creates a session of the given format, loads the image into it, copies what loaded, releases
// the wave and ends the session. Nothing when the load refuses the image or it is skipped.
std::optional<Loaded> loadInto(const TMemoryWaveImage& image, uint16_t channels,
                               uint16_t rateCode) {
    const TMixConfig config = {sizeof(TMixConfig), MIX_CFG_CHANNELS | MIX_CFG_RATE, channels,
                               rateCode};
    const hMixSession session = WaveMixInitWithConfig(&config);
    std::optional<Loaded> loaded;
    if (!convertsAtLength(image, session->wfOut)) {
        try {
            TLoadedWave* wave = WaveMixLoadWave(session, &image, nullptr, MIX_LOAD_MEMORY);
            loaded = Loaded{wave->Format,
                            std::vector<uint8_t>(wave->Data, wave->Data + wave->DataLength)};
            WaveMixReleaseWave(session, wave);
        } catch (const EWaveMixError&) {
            // Refusing a hostile image is the expected outcome for most inputs.
        }
    }
    WaveMixEndSession(session);
    return loaded;
}

void checkRate(const TMemoryWaveImage& image, uint16_t rateCode) {
    const std::optional<Loaded> mono = loadInto(image, 1, rateCode);
    const std::optional<Loaded> stereo = loadInto(image, 2, rateCode);
    for (const std::optional<Loaded>* loaded : {&mono, &stereo}) {
        if (!*loaded) continue;
        if ((*loaded)->format.wFormatTag != 1) fail("a wave that is not PCM loaded", rateCode);
        if ((*loaded)->samples.empty()) fail("a wave with no samples loaded", rateCode);
    }
    if (!mono || !stereo) return;

    const PCMWAVEFORMAT& source = mono->format;
    // A stereo source at the session's rate keeps its whole frames in a stereo session (a partial
    // last frame is dropped), while the mono session averages them.
    const bool keepsStereoFrames =
        source.nChannels == 2 && source.nSamplesPerSec == samplesPerSecond(rateCode);
    const size_t monoBytes = mono->samples.size();
    const size_t stereoBytes = stereo->samples.size();
    const bool twiceMono =
        keepsStereoFrames ? stereoBytes / 2 == monoBytes : stereoBytes == 2 * monoBytes;
    if (!twiceMono) fail("the stereo wave is not twice the mono wave", rateCode);
    if (source.nChannels == 1) {
        for (size_t i = 0; i < mono->samples.size(); ++i) {
            if (stereo->samples[2 * i] != mono->samples[i] ||
                stereo->samples[2 * i + 1] != mono->samples[i]) {
                fail("a mono source sounds different in a stereo session", rateCode);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The silent driver needs no sound card and never blocks a load.
    setenv("SORVANE_AUDIO", "null", 1);
    WaveMixSetConfigFile("/nonexistent/sorvane-fuzz/WAVEMIX.INI");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TMemoryWaveImage image = {data, size};
    for (uint16_t rateCode : kRateCodes) checkRate(image, rateCode);
    return 0;
}
