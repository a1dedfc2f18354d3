#include "platform/alsa/pcm_calls.h"

#include <mutex>

namespace platform::alsa {

HwParams allocateHwParams(int* error) {
    snd_pcm_hw_params_t* params = nullptr;
    const int result = snd_pcm_hw_params_malloc(&params);
    if (error != nullptr) *error = result;
    return HwParams(result < 0 ? nullptr : params);
}

SwParams allocateSwParams(int* error) {
    snd_pcm_sw_params_t* params = nullptr;
    const int result = snd_pcm_sw_params_malloc(&params);
    if (error != nullptr) *error = result;
    return SwParams(result < 0 ? nullptr : params);
}

namespace {

int openPlayback(snd_pcm_t** pcm, const char* name) {
    return snd_pcm_open(pcm, name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
}

// Asks for the hardware parameters: signed 16-bit interleaved at `channels` and `rate`, then a
// period as near as the PCM allows to `periodUs` and as near to `periods` of them in the buffer.
int setHardware(snd_pcm_t* pcm, unsigned channels, unsigned rate, unsigned periodUs,
                unsigned periods) {
    int error = 0;
    const HwParams params = allocateHwParams(&error);
    if (!params) return error;
    snd_pcm_hw_params_t* hw = params.get();
    int dir = 0;
    error = snd_pcm_hw_params_any(pcm, hw);
    if (error >= 0) error = snd_pcm_hw_params_set_rate_resample(pcm, hw, 1);
    if (error >= 0) error = snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED);
    if (error >= 0) error = snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16);
    if (error >= 0) error = snd_pcm_hw_params_set_channels(pcm, hw, channels);
    if (error >= 0) error = snd_pcm_hw_params_set_rate(pcm, hw, rate, 0);
    if (error >= 0) error = snd_pcm_hw_params_set_period_time_near(pcm, hw, &periodUs, &dir);
    dir = 0;
    if (error >= 0) error = snd_pcm_hw_params_set_periods_near(pcm, hw, &periods, &dir);
    if (error >= 0) error = snd_pcm_hw_params(pcm, hw);
    return error;
}

int configurePlayback(snd_pcm_t* pcm, unsigned channels, unsigned rate, PcmSetup* setup) {
    // Three quarters of a second of buffer in periods of a quarter. The mixer's own blocks bound
    // what is queued ahead of the play position, and a restart or a rewrite drops what the buffer
    // holds, so a larger buffer adds no delay to a sound. The period sets how often the device
    // (or a sound server's client thread) asks for more: with 100 ms of buffer, playing cost about
    // 190 wake-ups and 13 ms of CPU a second through PulseAudio; with 500 ms in periods of 125 ms,
    // 42 wake-ups and 3.2 ms. (ALSA's pulse PCM takes no fewer than three periods.)
    constexpr unsigned kPeriodUs = 250000;
    constexpr unsigned kPeriods = 3;
    int error = setHardware(pcm, channels, rate, kPeriodUs, kPeriods);
    if (error < 0) {
        // A PCM that cannot take such a period still plays with ALSA's own choice.
        error = snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, channels,
                                   rate, 1, kPeriodUs * kPeriods);
    }
    if (error < 0) return error;
    error = snd_pcm_get_params(pcm, &setup->bufferFrames, &setup->periodFrames);
    if (error < 0) return error;

    if (const HwParams hw = allocateHwParams()) {
        if (snd_pcm_hw_params_current(pcm, hw.get()) == 0) {
            setup->canPause = snd_pcm_hw_params_can_pause(hw.get()) != 0;
        }
    }

    // Start with the first frame: a short sound must play even though it never fills the buffer.
    // Wake-ups come when a period has room.
    const SwParams params = allocateSwParams(&error);
    if (!params) return error;
    snd_pcm_sw_params_t* sw = params.get();
    error = snd_pcm_sw_params_current(pcm, sw);
    if (error == 0) error = snd_pcm_sw_params_set_start_threshold(pcm, sw, 1);
    if (error == 0) error = snd_pcm_sw_params_set_avail_min(pcm, sw, setup->periodFrames);
    if (error == 0) error = snd_pcm_sw_params(pcm, sw);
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
