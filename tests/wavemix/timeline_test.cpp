// The timeline of a session that sounds for hours: positions are signed 32-bit byte counts, and
// the mixer moves them down before any could pass MIX_ENDLESS, without a byte lost or repeated
// and without a notice missed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::MixerTest;
using mixtest::positionCoded;
using Bytes = std::vector<uint8_t>;

class RecordingTarget final : public TNotifyTarget {
  public:
    void post(uint32_t, int32_t, TLoadedWave* wave) noexcept override { ++notices[wave]; }
    std::map<TLoadedWave*, int> notices;
};

class TimelineTest : public MixerTest {
  protected:
    // Moves the whole timeline up by `bytes`, as hours of sound would have: the play position,
    // the mix position and every queued play.
    void liftTimeline(int32_t bytes) {
        TSessionRec& s = *session_;
        const int32_t now = GetPlayPos(session_, s.bGoodWavePos != 0);
        const int32_t mixPosition = s.nMixPos;
        SetPlayPos(session_, now + bytes);
        s.nMixPos = mixPosition + bytes;
        for (TPlayEntry* head : s.aQueue) {
            if (head == MIX_CLOSED) continue;
            for (TPlayEntry* play = head; play != nullptr; play = play->pNext) {
                play->nStart += bytes;
                if (play->nEnd != MIX_ENDLESS) play->nEnd += bytes;
            }
        }
    }
    // Bytes played or handed to the device so far: where the next mixed byte will be heard.
    size_t bytesHandedOver() const {
        size_t bytes = device_->playedBytes().size();
        for (size_t i = 0; i < device_->queuedBlockCount(); ++i) {
            bytes += device_->queuedBytes(i).size();
        }
        return bytes;
    }
};

// Anchoring moves only the play position; setting it starts the whole timeline there; stopping
// brings nMixPos back to what is heard.
TEST_F(TimelineTest, ThePlayPositionAndNMixPosMoveOnlyAsEachOperationSays) {
    startSession("[default]\nWaveBlockLen=512\nGoodWavePos=1\n");
    TSessionRec& s = *session_;
    SetPlayPos(session_, 4000);
    EXPECT_EQ(4000, GetPlayPos(session_, true));
    EXPECT_EQ(4000, s.nMixPos);
    advanceMixPos(session_);
    EXPECT_EQ(4512, s.nMixPos);
    anchorPlayPos(session_, 1000);
    EXPECT_EQ(1000, GetPlayPos(session_, true));
    EXPECT_EQ(4512, s.nMixPos);
    restartMixAt(session_, 1000);
    EXPECT_EQ(1000, s.nMixPos);
    advanceMixPos(session_);
    EXPECT_EQ(1000, stopMixAtPlayPos(session_));
    EXPECT_EQ(1000, s.nMixPos);
}

TEST_F(TimelineTest, PlaysGoOnAcrossTheLargestPositionWithEveryByteHeardAndEveryNoticePosted) {
    const Bytes first = positionCoded(3000, 1, 79);
    const Bytes second = positionCoded(2000, 3, 71);
    const Bytes loop = positionCoded(700, 5, 73);
    const Bytes late = positionCoded(1500, 7, 67);
    struct Mode {
        const char* name;
        const char* config;
    };
    const Mode modes[] = {
        {"device counter", "[default]\nWaveBlockLen=512\nGoodWavePos=1\n"},
        {"clock", "[default]\nWaveBlockLen=512\n"},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        startSession(mode.config, 3);
        RecordingTarget target;
        TLoadedWave* firstWave = loadSamples(first);
        TLoadedWave* secondWave = loadSamples(second);
        TLoadedWave* loopWave = loadSamples(loop);
        TLoadedWave* lateWave = loadSamples(late);
        // Two plays one after the other on channel 0 and an endless loop on channel 1, all
        // placed together at 0.
        play(0, firstWave, MIX_HOLD, 0, &target);
        play(0, secondWave, MIX_HOLD, 0, &target);
        play(1, loopWave, 0, 0xFFFF, &target);
        // Hours later: the plays end 1000 bytes before the largest position, whole seconds
        // after the origin so the clock reads the same position.
        const int32_t lift = (MIX_ENDLESS - 6000) / 11025 * 11025;
        liftTimeline(lift);
        ASSERT_EQ(lift + 5000, session_->aQueue[0]->pNext->nEnd);

        // Heard well past the point where the positions would have passed MIX_ENDLESS.
        while (device_->playedBytes().size() < 9000) finishBlocks(1);
        const size_t lateStart = bytesHandedOver();
        play(2, lateWave, 0, 0, &target);
        finishBlocks(2);
        const size_t loopEnd = bytesHandedOver();
        WaveMixChannelFlush(session_, 1, MIX_NO_REMIX);
        for (int i = 0; i < 50 && device_->queuedBlockCount() > 0; ++i) finishBlocks(1);
        ASSERT_EQ(0u, device_->queuedBlockCount()) << "the mixer kept producing";
        EXPECT_LT(session_->nMixPos, kRebaseFromBytes) << "the timeline was moved down";

        const Bytes heard = device_->playedBytes();
        ASSERT_GE(heard.size(), lateStart + late.size());
        Bytes expected(heard.size());
        for (size_t p = 0; p < heard.size(); ++p) {
            int sum = 128;
            if (p < 3000) sum += first[p] - 128;
            if (p >= 3000 && p < 5000) sum += second[p - 3000] - 128;
            if (p < loopEnd) sum += loop[p % loop.size()] - 128;
            if (p >= lateStart && p < lateStart + late.size()) sum += late[p - lateStart] - 128;
            expected[p] = static_cast<uint8_t>(std::clamp(sum, 0, 255));
        }
        EXPECT_EQ(mixtest::firstDifference(heard, expected), "same");
        EXPECT_EQ(1, target.notices[firstWave]);
        EXPECT_EQ(1, target.notices[secondWave]);
        EXPECT_EQ(1, target.notices[lateWave]);
        EXPECT_EQ(0, target.notices[loopWave]) << "an endless play is never reported";
        EXPECT_EQ(wavemix::kEntryPoolSize, freeEntryCount());

        for (TLoadedWave* wave : waves_) WaveMixReleaseWave(session_, wave);
        waves_.clear();
        WaveMixEndSession(session_);
    }
}

}  // namespace
