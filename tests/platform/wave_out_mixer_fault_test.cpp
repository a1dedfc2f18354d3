// The mixer over an ALSA output that fails under it: what a player would meet when the sound
// card underruns or disappears while the game plays.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/alsa/pcm_calls.h"
#include "platform/wave_out.h"
#include "tests/platform/wave_out_test_support.h"
#include "wavemix/wavemix.h"

using namespace wave_out_test;

namespace {

// Writes into ALSA's "null" PCM, failing as told; read by the writer thread, hence atomics.
std::atomic<int> writeCalls{0};
std::atomic<int> failFrom{-1};  // index of the first failing write
std::atomic<int> failCount{0};  // failing writes in a row; -1 for all that follow
std::atomic<int> failWith{0};
platform::alsa::PcmCalls systemCalls;

snd_pcm_sframes_t faultyWrite(snd_pcm_t* pcm, const void* data, snd_pcm_uframes_t frames) {
    const int call = writeCalls++;
    if (failFrom >= 0 && call >= failFrom && (failCount < 0 || call < failFrom + failCount)) {
        return failWith;
    }
    return systemCalls.writei(pcm, data, frames);
}

std::vector<std::string> noticeErrors;
void recordNoticeError(const EWaveMixError& error) {
    noticeErrors.push_back(error.what());
}

class FinishedPlays final : public TNotifyTarget {
  public:
    void post(uint32_t, int32_t, TLoadedWave*) noexcept override { ++count; }
    int count = 0;
};

void putLe32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// An 8-bit mono 11025 Hz WAVE image of a square wave.
std::vector<uint8_t> squareWave(uint32_t dataBytes) {
    std::vector<uint8_t> image = {'R', 'I', 'F', 'F'};
    putLe32(image, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) image.push_back(static_cast<uint8_t>(c));
    putLe32(image, 16);
    const uint8_t format[] = {1, 0, 1, 0};  // PCM, one channel
    image.insert(image.end(), format, format + 4);
    putLe32(image, 11025);
    putLe32(image, 11025);
    const uint8_t layout[] = {1, 0, 8, 0};  // one byte per frame, 8 bits
    image.insert(image.end(), layout, layout + 4);
    for (char c : std::string("data")) image.push_back(static_cast<uint8_t>(c));
    putLe32(image, dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i) image.push_back((i / 25) % 2 ? 0xC0 : 0x40);
    return image;
}

class MixerOverFaultyAlsa : public ::testing::Test {
  protected:
    void SetUp() override {
        writeCalls = 0;
        failFrom = -1;
        noticeErrors.clear();
        systemCalls = platform::alsa::systemPcmCalls();
        platform::alsa::PcmCalls faulty = systemCalls;
        faulty.writei = faultyWrite;
        previous_ = platform::alsa::exchangePcmCalls(faulty);
        ASSERT_TRUE(platform::selectWaveOutDriver("alsa:null"));
        WaveMixSetNoticeErrorHandler(recordNoticeError);
        session_ = WaveMixInit();
        WaveMixActivate(session_, true);
        WaveMixChannelOpen(session_, 0, MIX_ALL);
        // About 0.9 s: longer than the device's buffer, so that it takes more than one write.
        image_ = squareWave(10000);
        TMemoryWaveImage memory{image_.data(), image_.size()};
        wave_ = WaveMixLoadWave(session_, &memory, nullptr, MIX_LOAD_MEMORY);
    }

    void TearDown() override {
        WaveMixReleaseWave(session_, wave_);
        WaveMixEndSession(session_);
        WaveMixSetNoticeErrorHandler(nullptr);
        platform::alsa::exchangePcmCalls(previous_);
    }

    void play(int32_t channel, uint16_t loops, TNotifyTarget* target) {
        TPlayParams params{24, session_, channel, wave_, target, 0, loops};
        WaveMixPlay(&params);
    }

    platform::alsa::PcmCalls previous_{};
    hMixSession session_ = nullptr;
    std::vector<uint8_t> image_;
    TLoadedWave* wave_ = nullptr;
};

TEST_F(MixerOverFaultyAlsa, AnUnderrunIsRecoveredAndThePlayIsHeardToItsEnd) {
    failFrom = 1;
    failCount = 1;
    failWith = -EPIPE;
    FinishedPlays finished;
    play(0, 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 1; }));
    EXPECT_TRUE(noticeErrors.empty());
    EXPECT_GE(writeCalls.load(), 2);
}

TEST_F(MixerOverFaultyAlsa, ALostOutputIsOpenedAgainAndThePlayFinishesWithoutAnError) {
    // The PCM is lost at the second write; the driver opens it again a quarter second later, the
    // play going on by the clock meanwhile, and the rest of the 0.9 s play reaches the new PCM.
    failFrom = 1;
    failCount = 1;
    failWith = -ENODEV;
    FinishedPlays finished;
    play(0, 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 1; }));
    EXPECT_TRUE(noticeErrors.empty());
    EXPECT_GT(writeCalls.load(), 2) << "nothing was written after the loss";

    // The next play sounds as usual.
    play(1, 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 2; }));
    EXPECT_TRUE(noticeErrors.empty());
}

TEST_F(MixerOverFaultyAlsa, AnOutputThatFailsForGoodReachesTheMixerAsAFailedWriteAndNothingSpins) {
    // An output that is lost (-ENODEV) is opened again; one that fails with an I/O error is gone.
    failFrom = 1;
    failCount = -1;
    failWith = -EIO;
    play(0, 0xFFFF, nullptr);  // endless: the mixer keeps handing blocks over
    ASSERT_TRUE(runUntil([] { return !noticeErrors.empty(); }));

    // The failure shows once; then nothing more happens: no calls into ALSA, no new errors.
    runFor(100);
    const int writesThen = writeCalls;
    EXPECT_EQ((std::vector<std::string>{"Failed to write block to device"}), noticeErrors);
    runFor(150);
    EXPECT_EQ(writesThen, writeCalls.load());
    EXPECT_EQ(1u, noticeErrors.size());

    // The next play reaches the dead output and says so; the game carries on without sound.
    try {
        play(1, 0, nullptr);
        ADD_FAILURE() << "a play on a lost output must fail";
    } catch (const EWaveMixError& error) {
        EXPECT_STREQ("Failed to write block to device", error.what());
    }
}

}  // namespace
