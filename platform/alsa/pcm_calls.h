// The ALSA calls the wave output driver makes on a PCM, gathered in one table so that tests can
// put faults under the driver (an underrun, a lost device, a write that keeps failing). Internal to
// the wave output layer.
//
// Threads: the table is read when a device opens (user-interface thread); each open device keeps
// its own copy, which its writer thread uses. Replacing the table affects devices opened later.
#pragma once

#include <alsa/asoundlib.h>

#include <memory>

namespace platform::alsa {

// Owners of alsa-lib's parameter records, freed in their destructors.
struct FreeHwParams {
    void operator()(snd_pcm_hw_params_t* params) const { snd_pcm_hw_params_free(params); }
};
struct FreeSwParams {
    void operator()(snd_pcm_sw_params_t* params) const { snd_pcm_sw_params_free(params); }
};
using HwParams = std::unique_ptr<snd_pcm_hw_params_t, FreeHwParams>;
using SwParams = std::unique_ptr<snd_pcm_sw_params_t, FreeSwParams>;

// A new parameter record, or null with alsa-lib's error in *error (when given).
HwParams allocateHwParams(int* error = nullptr);
SwParams allocateSwParams(int* error = nullptr);

// What configure() settled on.
struct PcmSetup {
    snd_pcm_uframes_t bufferFrames = 0;
    snd_pcm_uframes_t periodFrames = 0;
    bool canPause = false;  // what the hardware parameters claim; the pause may still fail
};

struct PcmCalls {
    // Opens `name` for playback, non-blocking.
    int (*open)(snd_pcm_t** pcm, const char* name);
    // Signed 16-bit interleaved samples in the machine's byte order at `channels` and `rate`
    // (a card that takes only 8-bit gets them through ALSA's plug layer), with about 750 ms of
    // buffer in periods of about 250 ms, starting as soon as the first frame arrives.
    int (*configure)(snd_pcm_t* pcm, unsigned channels, unsigned rate, PcmSetup* setup);
    int (*close)(snd_pcm_t* pcm);
    snd_pcm_sframes_t (*writei)(snd_pcm_t* pcm, const void* data, snd_pcm_uframes_t frames);
    int (*recover)(snd_pcm_t* pcm, int error, int silent);
    int (*delay)(snd_pcm_t* pcm, snd_pcm_sframes_t* frames);
    int (*pause)(snd_pcm_t* pcm, int enable);
    int (*drop)(snd_pcm_t* pcm);
    int (*prepare)(snd_pcm_t* pcm);
};

// The real calls into alsa-lib.
const PcmCalls& systemPcmCalls();
// The table devices opened from now on use; returns the one it replaces.
PcmCalls exchangePcmCalls(const PcmCalls& calls);
PcmCalls currentPcmCalls();

// Keeps alsa-lib's own messages off stderr for the whole process (installed once).
void silenceAlsaErrors();

}  // namespace platform::alsa
