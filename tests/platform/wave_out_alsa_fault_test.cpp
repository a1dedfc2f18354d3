// Device faults under the ALSA driver: the PCM calls go to ALSA's "null" PCM through a table in
// which the tests make single calls fail the way a real output does (underrun, suspend, lost
// device, I/O error, a pause the PCM refuses).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/alsa/pcm_calls.h"
#include "platform/log.h"
#include "platform/wave_out.h"
#include "tests/platform/wave_out_test_support.h"

using namespace platform;
using namespace wave_out_test;

namespace {

// What the calls should do; read by the writer thread, hence atomics.
struct FaultScript {
    std::atomic<int> writes{0}, delays{0}, recovers{0}, pauses{0}, drops{0}, opens{0};
    std::atomic<int> writeFailFrom{-1};  // index of the first failing write call
    std::atomic<int> writeFailCount{0};  // failing writes in a row; -1 for all that follow
    std::atomic<int> writeError{0};
    std::atomic<int> recoverError{0};  // non-zero: recovery fails with it
    std::atomic<int> lastRecovered{0};
    std::atomic<int> delayFailFrom{-1};   // index of the first delay call that fails
    std::atomic<int> delayFailCount{-1};  // failing delays in a row; -1 for all that follow
    std::atomic<int> delayError{0};
    std::atomic<bool> refusePause{false};
    std::atomic<int> stuckDelayFrames{-1};  // >= 0: every delay reports this many frames

    int callsSoFar() const { return writes + delays + recovers + pauses + drops + opens; }

    // Every sample each PCM opened took, in order, as the mixer's byte it is the image of (the
    // PCM takes signed 16-bit samples: (byte − 0x80) × 256 at full volume), and how many samples
    // were no such image.
    std::mutex acceptedMutex;
    std::vector<std::vector<std::uint8_t>> accepted;
    std::atomic<int> notAnImage{0};
};

FaultScript* script = nullptr;
alsa::PcmCalls system;

snd_pcm_sframes_t faultyWrite(snd_pcm_t* pcm, const void* data, snd_pcm_uframes_t frames) {
    const int call = script->writes++;
    const int from = script->writeFailFrom;
    const int count = script->writeFailCount;
    if (from >= 0 && call >= from && (count < 0 || call < from + count)) return script->writeError;
    const snd_pcm_sframes_t written = system.writei(pcm, data, frames);
    if (written > 0) {
        // Mono: a frame is one sample.
        const auto* samples = static_cast<const std::int16_t*>(data);
        std::lock_guard lock(script->acceptedMutex);
        if (script->accepted.empty()) script->accepted.emplace_back();
        for (snd_pcm_sframes_t i = 0; i < written; ++i) {
            if (samples[i] % 256 != 0) ++script->notAnImage;
            script->accepted.back().push_back(static_cast<std::uint8_t>(samples[i] / 256 + 0x80));
        }
    }
    return written;
}

int countedOpen(snd_pcm_t** pcm, const char* name) {
    ++script->opens;
    {
        std::lock_guard lock(script->acceptedMutex);
        script->accepted.emplace_back();
    }
    return system.open(pcm, name);
}

int faultyRecover(snd_pcm_t* pcm, int error, int silent) {
    ++script->recovers;
    script->lastRecovered = error;
    if (script->recoverError != 0) return script->recoverError;
    return system.recover(pcm, error, silent);
}

int faultyDelay(snd_pcm_t* pcm, snd_pcm_sframes_t* frames) {
    const int call = script->delays++;
    const int from = script->delayFailFrom;
    const int count = script->delayFailCount;
    if (from >= 0 && call >= from && (count < 0 || call < from + count)) return script->delayError;
    if (script->stuckDelayFrames >= 0) {
        *frames = script->stuckDelayFrames;
        return 0;
    }
    return system.delay(pcm, frames);
}

int faultyPause(snd_pcm_t* pcm, int enable) {
    ++script->pauses;
    if (script->refusePause) return -EBADFD;
    return system.pause(pcm, enable);
}

int countedDrop(snd_pcm_t* pcm) {
    ++script->drops;
    return system.drop(pcm);
}

class AlsaDeviceFaults : public ::testing::Test {
  protected:
    void SetUp() override {
        script = &script_;
        system = alsa::systemPcmCalls();
        alsa::PcmCalls faulty = system;
        faulty.open = countedOpen;
        faulty.writei = faultyWrite;
        faulty.recover = faultyRecover;
        faulty.delay = faultyDelay;
        faulty.pause = faultyPause;
        faulty.drop = countedDrop;
        previous_ = alsa::exchangePcmCalls(faulty);
        ASSERT_TRUE(selectWaveOutDriver("alsa:null"));
    }
    void TearDown() override {
        if (device_) {
            EXPECT_EQ(kWaveOutOk, waveOutClose(device_));
        }
        alsa::exchangePcmCalls(previous_);
        script = nullptr;
    }

    // Opens at 44100 bytes per second and writes `count` blocks of 10 ms each, paused while
    // writing (as the mixer starts its blocks) so that they all reach the device before a fault.
    void openAndWrite(std::size_t count) {
        const PCMWAVEFORMAT format = pcm8(1, 44100);
        ASSERT_EQ(kWaveOutOk, waveOutOpen(&device_, 0, &format, &target_, CALLBACK_WINDOW));
        ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
        write(count);
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
    }

    void write(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            blocks_.push_back(std::make_unique<Block>(441, static_cast<std::uint8_t>(i)));
            ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &blocks_.back()->header));
            ASSERT_EQ(kWaveOutOk, waveOutWrite(device_, &blocks_.back()->header));
        }
    }

    std::uint32_t position() {
        std::uint32_t bytes = 0;
        EXPECT_EQ(kWaveOutOk, waveOutGetPosition(device_, &bytes));
        return bytes;
    }

    bool allBack() const { return target_.notices.size() == blocks_.size(); }

    bool allDone() const {
        for (const auto& block : blocks_) {
            if (block->header.dwFlags != (WHDR_PREPARED | WHDR_DONE)) return false;
        }
        return true;
    }

    void expectAllBackInOrder() {
        ASSERT_EQ(blocks_.size(), target_.notices.size());
        for (std::size_t i = 0; i < blocks_.size(); ++i) {
            EXPECT_EQ(&blocks_[i]->header, target_.notices[i].header) << "block " << i;
            EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, blocks_[i]->header.dwFlags) << "block " << i;
        }
    }

    FaultScript script_;
    alsa::PcmCalls previous_{};
    NoticeRecorder target_;
    HWAVEOUT device_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;
};

TEST_F(AlsaDeviceFaults, AnInterruptionIsRecoveredAndTheSoundGoesOn) {
    struct Case {
        const char* name;
        int error;
    };
    const Case cases[] = {
        {"underrun", -EPIPE},
        {"suspend", -ESTRPIPE},
        {"interrupted call", -EINTR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.writes = 0;
        script_.recovers = 0;
        script_.writeFailFrom = 0;
        script_.writeFailCount = 1;
        script_.writeError = c.error;
        target_.notices.clear();
        blocks_.clear();
        openAndWrite(10);
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        expectAllBackInOrder();
        EXPECT_EQ(1, script_.recovers.load());
        EXPECT_EQ(c.error, script_.lastRecovered.load());
        EXPECT_EQ(10u * 441, position());

        // The device still plays what comes next.
        write(2);
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        EXPECT_EQ(12u * 441, position());
        ASSERT_EQ(kWaveOutOk, waveOutClose(device_));
        device_ = nullptr;
    }
}

TEST_F(AlsaDeviceFaults, AnOutputThatFailsForGoodStopsTheDeviceAndRefusesTheNextWrite) {
    struct Case {
        const char* name;
        int writeError;  // every write from the second on fails with this
    };
    const Case cases[] = {
        {"I/O error", -EIO},
        {"underruns that recovery cannot end", -EPIPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.writes = 0;
        script_.delays = 0;
        script_.writeFailFrom = 1;
        script_.writeFailCount = -1;
        script_.writeError = c.writeError;
        target_.notices.clear();
        blocks_.clear();
        // More than the PCM's buffer (half a second) takes at once, so that several writes are
        // needed.
        constexpr std::size_t kBlocks = 70;
        openAndWrite(kBlocks);

        // Every block comes back done, so that the owner does not wait for sound that will
        // never play; those that did not play share one notice, so that it meets the failure
        // once.
        ASSERT_TRUE(runUntil([&] { return allDone() && !target_.notices.empty(); }));
        Block next(441, 1);
        ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &next.header));
        EXPECT_EQ(kWaveOutDeviceFailed, waveOutWrite(device_, &next.header));
        EXPECT_EQ(WHDR_PREPARED, next.header.dwFlags);

        // The writer has stopped: no more calls into ALSA, the counter stands still.
        const int callsThen = script_.callsSoFar();
        const std::uint32_t positionThen = position();
        runFor(100);
        EXPECT_EQ(callsThen, script_.callsSoFar());
        EXPECT_EQ(positionThen, position());
        EXPECT_LT(positionThen, kBlocks * 441);
        ASSERT_GE(target_.notices.size(), 1u);
        EXPECT_LE(target_.notices.size(), positionThen / 441 + 1);
        for (std::size_t i = 0; i < target_.notices.size(); ++i) {
            EXPECT_EQ(&blocks_[i]->header, target_.notices[i].header) << "notice " << i;
        }

        // Reset, pause and close still work and do not hang.
        EXPECT_EQ(kWaveOutOk, waveOutPause(device_));
        EXPECT_EQ(kWaveOutOk, waveOutRestart(device_));
        EXPECT_EQ(kWaveOutOk, waveOutReset(device_));
        EXPECT_EQ(0u, position());
        ASSERT_EQ(kWaveOutOk, waveOutClose(device_));
        device_ = nullptr;
    }
}

TEST_F(AlsaDeviceFaults, ALostOutputIsOpenedAgainAndPlaysOnFromThePositionThen) {
    struct Case {
        const char* name;
        int writeError;    // writes from the second on fail with this, three in a row
        int recoverError;  // recovery fails with this (0: it works)
        int delayError;    // delays from the third on fail with this, two in a row
    };
    const Case cases[] = {
        {"lost device", -ENODEV, 0, 0},
        {"recovery refused", -EPIPE, -EIO, 0},
        {"lost while the buffer drains", 0, 0, -ENODEV},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.writes = 0;
        script_.delays = 0;
        script_.opens = 0;
        script_.writeFailFrom = c.writeError ? 1 : -1;
        script_.writeFailCount = 3;
        script_.writeError = c.writeError;
        script_.recoverError = c.recoverError;
        script_.delayFailFrom = c.delayError ? 2 : -1;
        script_.delayFailCount = 2;
        script_.delayError = c.delayError;
        script_.accepted.clear();
        script_.notAnImage = 0;
        target_.notices.clear();
        blocks_.clear();
        // Blocks of 10 ms, each of one byte value (its number), so that what the PCM took
        // shows whether anything was written twice; more than the PCM's buffer holds.
        constexpr std::size_t kBlocks = 70;
        const PCMWAVEFORMAT format = pcm8(1, 44100);
        ASSERT_EQ(kWaveOutOk, waveOutOpen(&device_, 0, &format, &target_, CALLBACK_WINDOW));
        ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
        for (std::size_t i = 0; i < kBlocks; ++i) {
            blocks_.push_back(std::make_unique<Block>(
                std::vector<std::uint8_t>(441, static_cast<std::uint8_t>(i))));
            ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &blocks_.back()->header));
            ASSERT_EQ(kWaveOutOk, waveOutWrite(device_, &blocks_.back()->header));
        }
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));

        // Every block comes back once, in order; the counter went on through the outage.
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        expectAllBackInOrder();
        EXPECT_EQ(kBlocks * 441, position());
        EXPECT_GE(script_.opens.load(), 2) << "the PCM was not opened again";

        // Each PCM got the stream in order, from where it had come to, never a byte twice (the
        // values only rise, no block's more than once). What the lost PCM had taken and not
        // played is lost with it; the new one starts from the position when it opened.
        {
            std::lock_guard lock(script_.acceptedMutex);
            for (std::size_t pcm = 0; pcm < script_.accepted.size(); ++pcm) {
                SCOPED_TRACE("PCM opened " + std::to_string(pcm + 1) + ". time");
                const std::vector<std::uint8_t>& taken = script_.accepted[pcm];
                EXPECT_EQ(0, script_.notAnImage.load());
                EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
                for (std::size_t value = 0; value < kBlocks; ++value) {
                    EXPECT_LE(std::count(taken.begin(), taken.end(), value), 441)
                        << "block " << value;
                }
            }
        }

        // And the device plays on.
        Block next(441, 1);
        ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &next.header));
        ASSERT_EQ(kWaveOutOk, waveOutWrite(device_, &next.header));
        ASSERT_TRUE(runUntil([&] { return target_.notices.size() == kBlocks + 1; }));
        EXPECT_EQ((kBlocks + 1) * 441, position());
        ASSERT_EQ(kWaveOutOk, waveOutClose(device_));
        device_ = nullptr;
    }
}

TEST_F(AlsaDeviceFaults, PauseKeepsEveryByteWhetherThePcmPausesOrRefuses) {
    struct Case {
        const char* name;
        bool refusePause;
    };
    const Case cases[] = {
        {"the PCM pauses", false},
        {"the PCM refuses to pause", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.refusePause = c.refusePause;
        script_.pauses = 0;
        script_.drops = 0;
        target_.notices.clear();
        blocks_.clear();
        openAndWrite(80);  // 0.8 s: still playing when the pause comes
        ASSERT_TRUE(runUntil([&] { return target_.notices.size() >= 1; }));
        ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
        ASSERT_TRUE(runUntil([&] { return script_.pauses.load() >= 1; }));
        const std::uint32_t pausedAt = position();
        runFor(50);
        EXPECT_EQ(pausedAt, position());
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        expectAllBackInOrder();
        EXPECT_EQ(80u * 441, position());
        // Refused, the pause stops the PCM and the unplayed bytes are written again.
        if (c.refusePause) {
            EXPECT_GE(script_.drops.load(), 1);
        }
        ASSERT_EQ(kWaveOutOk, waveOutClose(device_));
        device_ = nullptr;
    }
}

TEST_F(AlsaDeviceFaults, AnOutputThatNeverReportsDrainingStillReturnsItsLastBlock) {
    // Some outputs keep reporting sound in flight after it has all played.
    script_.stuckDelayFrames = 1000;
    openAndWrite(5);
    ASSERT_TRUE(runUntil([&] { return allBack(); }));
    expectAllBackInOrder();
    EXPECT_EQ(5u * 441, position());
}

}  // namespace

TEST_F(AlsaDeviceFaults, WithLoggingOnTheOpenARecoveryAndALossAreEachOneLineAndNothingWhenOff) {
    // One run of events: an open, an underrun recovered, then the output failing for good.
    const auto playThroughAnUnderrunAndALoss = [this] {
        script_.writes = 0;
        script_.writeFailFrom = 0;
        script_.writeFailCount = 1;
        script_.writeError = -EPIPE;
        target_.notices.clear();
        blocks_.clear();
        openAndWrite(10);
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
        script_.writeFailFrom = script_.writes.load();
        script_.writeFailCount = -1;
        script_.writeError = -EIO;
        write(30);
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
        ASSERT_TRUE(runUntil([&] { return allDone(); }));
        runFor(50);
        ASSERT_EQ(kWaveOutOk, waveOutClose(device_));
        device_ = nullptr;
    };

    setLogEnabled(false);
    ::testing::internal::CaptureStderr();
    playThroughAnUnderrunAndALoss();
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());

    setLogEnabled(true);
    ::testing::internal::CaptureStderr();
    playThroughAnUnderrunAndALoss();
    const std::string log = ::testing::internal::GetCapturedStderr();
    setLogEnabled(false);
    EXPECT_NE(std::string::npos,
              log.find("sorvane: sound output \"Discard all samples\" (SORVANE_AUDIO="))
        << log;
    EXPECT_NE(std::string::npos, log.find("device 0: 44100 Hz, 8-bit, mono\n")) << log;
    EXPECT_NE(std::string::npos,
              log.find("sorvane: sound output recovered from 1 underruns or suspends (1 in all)\n"))
        << log;
    EXPECT_NE(std::string::npos, log.find("sorvane: sound output failed for good; ")) << log;
    // One line for each event, and nothing else.
    EXPECT_EQ(3, std::count(log.begin(), log.end(), '\n')) << log;
}
