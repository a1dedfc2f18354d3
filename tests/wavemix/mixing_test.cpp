// Byte-exact output of the mixer on the scripted device.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::MixerTest;
using Op = platform::ScriptedWaveOut::Op;
using Bytes = std::vector<uint8_t>;

// Plays known byte patterns through the mixer and compares what the scripted device receives with
// sums worked out separately. A test opens a session, loads waves, starts them with play and lets
// drain finish blocks until the mixer has nothing more to write. Expectation computes the output
// from start and end positions, while session_ is read for the positions the mixer chose. The
// session has to be open before waves are loaded, because loading uses its format, and an endless
// play has to be flushed before drain can empty the device.
constexpr char kConfig[] = "[default]\nWaveBlockLen=512\nGoodWavePos=1\n";

// Values wrap modulo 256 in the cast: with step 3 from 10, byte 82 is 10 + 246 = 256, stored as 0.
// An odd step runs through all 256 values before repeating, so a shift of fewer than 256 bytes
// changes every byte heard.
Bytes ramp(size_t count, int step, int first) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(first + step * static_cast<int>(i));
    return bytes;
}

// The expected output: position p sums every (wave, start, end, loop length) covering p.
struct Expectation {
    // The wave is borrowed, so its Bytes must outlive the Expectation. The end is exclusive: a
    // play from 2048 to 2748 sounds for 700 bytes.
    struct Play {
        const Bytes* wave;
        int32_t start;
        int32_t end;
    };
    std::vector<Play> plays;
    Bytes at(int32_t from, int32_t count) const {
        Bytes out;
        for (int32_t p = from; p < from + count; ++p) {
            // Unsigned 8-bit silence is 128, so each play adds its distance from 128, and a
            // position no play covers stays silent.
            int sum = 128;
            for (const Play& play : plays) {
                if (p < play.start || p >= play.end) continue;
                // The remainder makes a play longer than its wave start the wave again, which is
                // how loops are modelled.
                sum += (*play.wave)[(p - play.start) % play.wave->size()] - 128;
            }
            // Clipping comes once, after all plays are summed; clipping after each one would give
            // other bytes where loud and quiet waves overlap.
            out.push_back(static_cast<uint8_t>(std::clamp(sum, 0, 255)));
        }
        return out;
    }
};

class MixingTest : public MixerTest {
  protected:
    // Plays every block the device holds, refilling as the mixer does, and returns every byte
    // the device played since it was opened.
    Bytes drain(int maxBlocks = 200) {
        // The limit turns a mixer that never runs dry into a failed expectation instead of a hang.
        for (int i = 0; i < maxBlocks && device_->queuedBlockCount() > 0; ++i) finishBlocks(1);
        EXPECT_EQ(0u, device_->queuedBlockCount()) << "the mixer kept producing";
        return device_->playedBytes();
    }
    // Keeps the order of the calls and drops the kinds not asked for, so position queries and the
    // like do not disturb a comparison.
    std::vector<Op> ops(std::initializer_list<Op> wanted) const {
        std::vector<Op> seen;
        for (const auto& call : device_->calls()) {
            if (std::find(wanted.begin(), wanted.end(), call.op) != wanted.end())
                seen.push_back(call.op);
        }
        return seen;
    }
};

TEST_F(MixingTest, FirstPlayFromSilenceStartsAtZeroWithThePausedDeviceFilled) {
    startSession(kConfig, 2);
    const Bytes a = ramp(2000, 3, 10);
    TLoadedWave* wave = loadSamples(a);
    // Forgets the calls made while the session started, so the list below begins with this play.
    device_->clearCalls();
    play(0, wave);
    EXPECT_EQ((std::vector<Op>{Op::Pause, Op::Write, Op::Write, Op::Write, Op::Restart}),
              ops({Op::Pause, Op::Write, Op::Restart}));
    EXPECT_EQ(0, session_->aQueue[0]->nStart);
    EXPECT_EQ(2000, session_->aQueue[0]->nEnd);
    // Three blocks of 512 are mixed ahead although nothing has been heard yet.
    EXPECT_EQ(1536, session_->nMixPos);
    ASSERT_EQ(3u, device_->queuedBlockCount());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Bytes(a.begin() + 512 * i, a.begin() + 512 * (i + 1)), device_->queuedBytes(i));
    }
    Bytes expected(a);
    // The fourth block carries the last 2000 - 1536 = 464 bytes of the wave, followed by 48 bytes
    // of silence.
    expected.resize(2048, 0x80);  // the last block is padded with silence
    EXPECT_EQ(expected, drain());
}

TEST_F(MixingTest, SecondChannelStartsAtTheMixPosition) {
    startSession(kConfig, 2);
    const Bytes a = ramp(3000, 1, 0);
    const Bytes b = ramp(700, 5, 200);
    TLoadedWave* waveA = loadSamples(a);
    TLoadedWave* waveB = loadSamples(b);
    play(0, waveA);
    finishBlocks(1);  // heard 512, mixed ahead to 2048
    // A baseline, since the check below concerns only resets caused by the second play.
    const size_t resets = device_->countCalls(Op::Reset);
    play(1, waveB);
    EXPECT_EQ(2048, session_->aQueue[1]->nStart);
    EXPECT_EQ(resets, device_->countCalls(Op::Reset)) << "nothing is remixed";
    // The second wave ends at 2748, inside the first. The last sound is at 3000, so six blocks,
    // 3072 bytes, are expected.
    Expectation expected{{{&a, 0, 3000}, {&b, 2048, 2748}}};
    EXPECT_EQ(expected.at(0, 3072), drain());
}

TEST_F(MixingTest, SameChannelPlaysFollowEachOther) {
    startSession(kConfig, 1);
    const Bytes a = ramp(1000, 1, 0);
    const Bytes b = ramp(900, 3, 7);
    TLoadedWave* waveA = loadSamples(a);
    TLoadedWave* waveB = loadSamples(b);
    play(0, waveA);  // two blocks: mixing stops at 1024, the first block with nothing to play
    EXPECT_EQ(1024, session_->nMixPos);
    play(0, waveB);  // the larger of nMixPos and the end of the play before it
    play(0, waveA);  // right at the end of the play before it
    // No block has finished, so the first play is still the head although it has been mixed to its
    // end.
    const TPlayEntry* second = session_->aQueue[0]->pNext;
    EXPECT_EQ(1024, second->nStart);
    EXPECT_EQ(1924, second->pNext->nStart);
    // The 24 bytes from 1000 to 1024 are silent: that block was already written when the second
    // play arrived.
    Expectation expected{{{&a, 0, 1000}, {&b, 1024, 1924}, {&a, 1924, 2924}}};
    EXPECT_EQ(expected.at(0, 3072), drain());
}

TEST_F(MixingTest, LoopedWaveCoversExactlyItsPassesAndWraps) {
    startSession(kConfig, 1);
    const Bytes w = ramp(1000, 1, 0);
    // Two loops mean two passes after the first, three in all.
    play(0, loadSamples(w), 0, 2);
    EXPECT_EQ(3000, session_->aQueue[0]->nEnd);
    const Bytes played = drain();
    ASSERT_EQ(3072u, played.size());
    for (int32_t p = 0; p < 3072; ++p) {
        // Position 2999 is the last byte of the third pass; the 72 bytes after it fill up the
        // sixth block.
        const uint8_t expected = p < 3000 ? w[p % 1000] : 0x80;
        ASSERT_EQ(expected, played[p]) << "position " << p;
    }
}

TEST_F(MixingTest, ThreeChannelsClipHighAndLow) {
    startSession(kConfig, 6);
    TLoadedWave* loud = loadConstant(0xF0, 600);
    TLoadedWave* quiet = loadConstant(0x10, 600);
    // Holding the first two lets all three start at one position. Played one by one, the first
    // would fill blocks up to 1024 and the second would start only there.
    play(0, loud, MIX_HOLD);
    play(1, loud, MIX_HOLD);
    play(2, loud);
    play(3, quiet, MIX_HOLD);
    play(4, quiet, MIX_HOLD);
    play(5, quiet);
    const Bytes played = drain();
    // The loud plays start at 0 and fill two blocks; the quiet ones start at the mix position
    // after them (1024).
    ASSERT_EQ(2048u, played.size());
    // 0xF0 is 112 above silence, so three of them reach 128 + 336 = 464 and clip to 255.
    EXPECT_EQ(Bytes(600, 0xFF), Bytes(played.begin(), played.begin() + 600));
    EXPECT_EQ(Bytes(424, 0x80), Bytes(played.begin() + 600, played.begin() + 1024));
    // 0x10 is 112 below silence: 128 - 336 = -208 clips to 0.
    EXPECT_EQ(Bytes(600, 0x00), Bytes(played.begin() + 1024, played.begin() + 1624));
    EXPECT_EQ(Bytes(424, 0x80), Bytes(played.begin() + 1624, played.end()));
}

TEST_F(MixingTest, EndlessPlayRunsUntilFlushedAndThenStops) {
    startSession(kConfig, 1);
    const Bytes w = ramp(300, 7, 3);
    // The loop count 0xFFFF stands for no end at all, not for 65535 repeats.
    play(0, loadSamples(w), 0, 0xFFFF);
    EXPECT_EQ(MIX_ENDLESS, session_->aQueue[0]->nEnd);
    for (int i = 0; i < 20; ++i) finishBlocks(1);
    EXPECT_EQ(3u, device_->queuedBlockCount()) << "endless play keeps the device fed";
    // Taken before the flush, so that the size check at the end shows that nothing was played
    // after it.
    const Bytes heard = device_->playedBytes();
    ASSERT_EQ(20u * 512, heard.size());
    for (size_t p = 0; p < heard.size(); ++p) ASSERT_EQ(w[p % 300], heard[p]) << "position " << p;

    WaveMixChannelFlush(session_, 0, 0);
    EXPECT_EQ(nullptr, session_->aQueue[0]);
    EXPECT_EQ(wavemix::kEntryPoolSize, freeEntryCount());
    EXPECT_EQ(0u, device_->queuedBlockCount()) << "the rewrite drops the sound at once";
    EXPECT_EQ(heard.size(), drain().size());
}

// In 8-bit stereo a frame is two bytes, left then right. A play starting at an odd byte would put
// its left samples on the right side, so block and wave lengths are both cut down to even numbers:
// 1027 becomes 1026 and 1001 becomes 1000.
TEST_F(MixingTest, StereoPlaysStartOnWholeFramesWhateverTheBlockAndWaveLengths) {
    struct Case {
        const char* name;
        int configuredBlockBytes;
        size_t waveBytes;
        int32_t blockBytes;
        uint32_t loadedBytes;
    };
    const Case cases[] = {
        {"even blocks, even wave", 1026, 1000, 1026, 1000},
        {"even blocks, odd wave", 1026, 1001, 1026, 1000},
        {"odd blocks, even wave", 1027, 1000, 1026, 1000},
        {"odd blocks, odd wave", 1027, 1001, 1026, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the session is created, because the file applies to the next session.
        writeConfig(("[Scripted Output]\nGoodWavePos=1\nWaveBlockLen=" +
                     std::to_string(c.configuredBlockBytes) + "\n")
                        .c_str());
        const TMixConfig stereo = {10, MIX_CFG_CHANNELS, 2, 0};
        session_ = WaveMixInitWithConfig(&stereo);
        WaveMixActivate(session_, true);
        WaveMixChannelOpen(session_, 2, MIX_FIRST_N);
        ASSERT_EQ(2, session_->wfOut.nChannels);
        EXPECT_EQ(c.blockBytes, session_->nBlockLen);
        // Left samples below silence, right samples above: a swap shows in the heard bytes.
        Bytes frames(c.waveBytes);
        for (size_t i = 0; i < frames.size(); ++i) {
            // Left runs from 0x60 to 0x6F and right from 0x90 to 0x9F. Sums of two plays stay on
            // their side of 0x80 without clipping.
            frames[i] = static_cast<uint8_t>(i % 2 == 0 ? 0x60 + i / 2 % 16 : 0x90 + i / 2 % 16);
        }
        TLoadedWave* wave = loadSamples(frames);
        EXPECT_EQ(c.loadedBytes, wave->DataLength);
        // Appended twice, then looped; and on another channel at the mix position.
        play(0, wave);
        play(0, wave);
        play(0, wave, 0, 2);
        finishBlocks(1);
        play(1, wave);
        for (int channel : {0, 1}) {
            for (const TPlayEntry* e = session_->aQueue[channel]; e != nullptr; e = e->pNext) {
                EXPECT_EQ(0, e->nStart % 2) << "channel " << channel;
            }
        }
        const Bytes heard = drain();
        // Channel 0 alone plays five passes: one, one more, and three for the looped play.
        ASSERT_GE(heard.size(), 5u * c.loadedBytes);
        for (size_t i = 0; i < heard.size(); ++i) {
            // Silence, exactly 0x80, passes on both sides, so gaps and padding do not count as a
            // swap.
            if (i % 2 == 0 ? heard[i] > 0x80 : heard[i] < 0x80) {
                ADD_FAILURE() << "left and right swapped at byte " << i;
                break;
            }
        }
        // Each case ends its own session, since the next one overwrites session_. The released
        // wave must not stay listed in waves_.
        WaveMixReleaseWave(session_, wave);
        waves_.clear();
        WaveMixEndSession(session_);
    }
}

}  // namespace
