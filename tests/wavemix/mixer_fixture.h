// Shared set-up of the mixer tests: a Qt core application for the device notices, the scripted
// output device, a WAVEMIX.INI of the test's own, WAVE images built in memory, and the session
// ended after each test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wave_out.h"
#include "tests/support/scripted_wave_out.h"
#include "wavemix/blocks_internal.h"
#include "wavemix/mixer_unit_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/play_queues.h"
#include "wavemix/remix_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/session_internal.h"
#include "wavemix/timeline_internal.h"
#include "wavemix/wavemix.h"

namespace mixtest {

inline const std::string kMemoryMessage =
    "Unable to allocate memory for waveform data.  Try making more memory available by closing "
    "other applications.";

// The message of the EWaveMixError the action raises, or "no error".
std::string errorOf(const std::function<void()>& action);

// A RIFF WAVE image: a "fmt " chunk of 16 bytes and a "data" chunk.
std::vector<uint8_t> waveImage(uint16_t channels, uint32_t rate, uint16_t bits,
                               const std::vector<uint8_t>& data);

// A wave whose byte i tells where it sits: a ramp from 88 with its own step and period, small
// enough that three such waves sum without clipping.
std::vector<uint8_t> positionCoded(size_t count, int step, int period);

// "same", or the first position where two byte streams differ, for a readable failure.
std::string firstDifference(const std::vector<uint8_t>& heard,
                            const std::vector<uint8_t>& expected);

class MixerTest : public ::testing::Test {
  protected:
    MixerTest();
    ~MixerTest() override;

    // Replaces the scripted device list (ending any session first).
    void installDevices(std::vector<platform::ScriptedWaveOut::Device> devices);
    // The text of WAVEMIX.INI for the next session; nullptr for no file at all.
    void writeConfig(const char* text);
    // A session from WAVEMIX.INI with the device taken and the given channels open.
    hMixSession startSession(const char* config, int openChannels = 8);
    // An 8-bit wave in the session's format, loaded from a memory image.
    TLoadedWave* loadSamples(const std::vector<uint8_t>& samples);
    TLoadedWave* loadConstant(uint8_t value, size_t count) {
        return loadSamples(std::vector<uint8_t>(count, value));
    }
    void play(int channel, TLoadedWave* wave, uint32_t flags = 0, uint16_t loops = 0,
              TNotifyTarget* notify = nullptr);
    // Finishes `count` blocks at the device and hands their notices to the mixer.
    void finishBlocks(size_t count);

    static TSessionRec& rec(hMixSession session) { return *session; }
    int freeEntryCount() const;

    std::unique_ptr<platform::ScriptedWaveOut> device_;
    hMixSession session_ = nullptr;
    std::string configPath_;
    std::vector<TLoadedWave*> waves_;
};

}  // namespace mixtest
