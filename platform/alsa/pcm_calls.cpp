#include "platform/alsa/pcm_calls.h"

#include <mutex>

namespace platform::alsa {
namespace {

int openPlayback(snd_pcm_t** pcm, const char* name) {
    return snd_pcm_open(pcm, name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
}

int configurePlayback(snd_pcm_t* pcm, unsigned channels, unsigned rate, PcmSetup* setup) {
    // Half a second of buffer in four periods. The mixer's own blocks bound what is queued ahead
    // of the play position, and a restart or a rewrite drops what the buffer holds, so a larger
    // buffer adds no delay to a sound; it lets the writer (and a sound server's client thread)
    // wake a few times a second instead of every few milliseconds: with 100 ms, playing cost
    // about 190 wake-ups and 13 ms of CPU a second through PulseAudio.
    constexpr unsigned kLatencyUs = 500000;
    int error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_U8, SND_PCM_ACCESS_RW_INTERLEAVED, channels,
                                   rate, 1, kLatencyUs);
    if (error < 0) return error;
    error = snd_pcm_get_params(pcm, &setup->bufferFrames, &setup->periodFrames);
    if (error < 0) return error;

    snd_pcm_hw_params_t* hw = nullptr;
    if (snd_pcm_hw_params_malloc(&hw) == 0) {
        if (snd_pcm_hw_params_current(pcm, hw) == 0) {
            setup->canPause = snd_pcm_hw_params_can_pause(hw) != 0;
        }
        snd_pcm_hw_params_free(hw);
    }

    // Start with the first frame: a short sound must play even though it never fills the buffer.
    snd_pcm_sw_params_t* sw = nullptr;
    error = snd_pcm_sw_params_malloc(&sw);
    if (error < 0) return error;
    error = snd_pcm_sw_params_current(pcm, sw);
    if (error == 0) error = snd_pcm_sw_params_set_start_threshold(pcm, sw, 1);
    if (error == 0) error = snd_pcm_sw_params(pcm, sw);
    snd_pcm_sw_params_free(sw);
    return error;
}

std::mutex& tableMutex() {
    static std::mutex mutex;
    return mutex;
}

PcmCalls& table() {
    static PcmCalls calls = systemPcmCalls();
    return calls;
}

void quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

const PcmCalls& systemPcmCalls() {
    static const PcmCalls calls = {
        openPlayback,  configurePlayback, snd_pcm_close, snd_pcm_writei,  snd_pcm_recover,
        snd_pcm_delay, snd_pcm_pause,     snd_pcm_drop,  snd_pcm_prepare,
    };
    return calls;
}

PcmCalls exchangePcmCalls(const PcmCalls& calls) {
    std::lock_guard lock(tableMutex());
    const PcmCalls previous = table();
    table() = calls;
    return previous;
}

PcmCalls currentPcmCalls() {
    std::lock_guard lock(tableMutex());
    return table();
}

void silenceAlsaErrors() {
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(quiet); });
}

}  // namespace platform::alsa
