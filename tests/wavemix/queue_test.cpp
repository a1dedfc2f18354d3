// Play queue rules: checks of WaveMixPlay, held plays, clearing, starting now with each remix
// strategy, the least recently used channel, the entry pool, notices and releasing waves.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::errorOf;
using mixtest::MixerTest;
using Op = platform::ScriptedWaveOut::Op;

// Checks the rules by which WaveMixPlay accepts, holds, places, starts and ends plays, with a real
// session on the scripted device. A play takes an entry from the pool, waits in the held ring if
// asked to, gets its start and end when released, and gives the entry back when it finishes, is
// cleared or flushed, or loses its wave. The tests follow it through the queues, the free entry
// count, the device calls and the notices. Time passes only when a test finishes blocks or plays
// bytes, so positions are exact.
constexpr char kConfig[] = "[default]\nWaveBlockLen=512\nGoodWavePos=1\n";
// Differs only in Remix=2, which selects the delay strategy: a play started now moves to the mix
// position instead of having written blocks mixed again.
constexpr char kDelayConfig[] = "[default]\nWaveBlockLen=512\nGoodWavePos=1\nRemix=2\n";

class RecordingTarget final : public TNotifyTarget {
  public:
    void post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept override {
        notices.emplace_back(message, channel, wave);
    }
    // In order of arrival, each as message, channel and wave; the tests read the channel with
    // std::get<1> and the wave with std::get<2>.
    std::vector<std::tuple<uint32_t, int32_t, TLoadedWave*>> notices;
};

class QueueTest : public MixerTest {
  protected:
    std::vector<TPlayEntry*> queueOf(int channel) const {
        std::vector<TPlayEntry*> entries;
        // Ends at null and at the closed marker, so a closed channel yields an empty list just as
        // an empty one does.
        for (TPlayEntry* e = session_->aQueue[channel]; e != nullptr && e != MIX_CLOSED;
             e = e->pNext) {
            entries.push_back(e);
        }
        return entries;
    }
};

TEST_F(QueueTest, PlayChecksRunInOrderAndLeaveNothingQueued) {
    writeConfig(kConfig);
    session_ = WaveMixInit();
    TLoadedWave* wave = loadConstant(0x90, 100);
    TPlayParams params = {24, session_, 0, wave, nullptr, 0, 0};
    TPlayParams noWave = {24, session_, 0, nullptr, nullptr, 0, 0};
    // The handle is a non-null address that is no session, while the wave is valid, so the handle
    // must cause the error.
    TPlayParams badSession = {24, reinterpret_cast<hMixSession>(&params), 0, wave, nullptr, 0, 0};
    EXPECT_EQ("nil parameters pointer passed to WaveMixPlay",
              errorOf([] { WaveMixPlay(nullptr); }));
    EXPECT_EQ("Invalid Session handle", errorOf([&] { WaveMixPlay(&badSession); }));
    // The device is not active and no channel is open yet, so this message shows that the wave is
    // checked before both.
    EXPECT_EQ("nil wave pointer passed to WaveMixPlay!", errorOf([&] { WaveMixPlay(&noWave); }));
    EXPECT_EQ("Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)",
              errorOf([&] { WaveMixPlay(&params); }));
    WaveMixActivate(session_, true);
    // The channel asked for is 0, which is valid; the error is about the session having no open
    // channel at all.
    EXPECT_EQ("You must open a channel before you can play a wave",
              errorOf([&] { WaveMixPlay(&params); }));
    WaveMixChannelOpen(session_, 0, 0);

    // A channel outside 0..7 changes nothing, not even the serial.
    for (int32_t channel : {-1, 8, 1000}) {
        SCOPED_TRACE(channel);
        params.nChannel = channel;
        EXPECT_EQ("Invalid channel number", errorOf([&] { WaveMixPlay(&params); }));
        EXPECT_EQ(0, session_->nPlaySerial);
    }
    // A closed channel fails after its stamp was updated.
    params.nChannel = 6;
    EXPECT_EQ("The specified channel was not open", errorOf([&] { WaveMixPlay(&params); }));
    EXPECT_EQ(1, session_->nPlaySerial);
    // The stamp is the serial after it was raised, so the first counted play gets 1 even though it
    // fails.
    EXPECT_EQ(1, session_->aChannelStamp[6]);
    // The failed plays kept no entry, neither queued nor held.
    EXPECT_EQ(wavemix::kEntryPoolSize, freeEntryCount());
    EXPECT_EQ(nullptr, session_->pHeld);
    EXPECT_EQ(0u, device_->countCalls(Op::Write));
}

TEST_F(QueueTest, HeldPlaysStartTogetherOldestFirstWithOnePlayPosition) {
    startSession(kConfig, 8);
    TLoadedWave* wave = loadConstant(0xA0, 4000);
    device_->clearCalls();
    play(4, wave, MIX_HOLD);
    play(1, wave, MIX_HOLD);
    EXPECT_EQ(0u, device_->countCalls(Op::Write)) << "nothing sounds while held";
    EXPECT_EQ(nullptr, session_->aQueue[4]);
    EXPECT_EQ(nullptr, session_->aQueue[1]);
    ASSERT_NE(nullptr, session_->pHeld);
    // Channel 1 was held last and is the head, so its link goes round to channel 4.
    EXPECT_EQ(4, session_->pHeld->pNext->params.nChannel) << "the ring's link leads to the oldest";

    play(2, wave);
    EXPECT_EQ(nullptr, session_->pHeld);
    for (int channel : {4, 1, 2}) {
        SCOPED_TRACE(channel);
        ASSERT_NE(nullptr, session_->aQueue[channel]);
        EXPECT_EQ(0, session_->aQueue[channel]->nStart);
    }
    // Three writes in all, not three for each play: the plays are placed together and mixed in one
    // pass.
    EXPECT_EQ(3u, device_->countCalls(Op::Write));
    EXPECT_EQ(std::vector<uint8_t>(512, 0xE0), device_->queuedBytes(0));  // 128 + 3 x 32
}

TEST_F(QueueTest, HeldPlayOfAClosedChannelOrReleasedWaveIsDroppedWithoutNotice) {
    startSession(kConfig, 3);
    RecordingTarget target;
    TLoadedWave* kept = loadConstant(0xA0, 600);
    TLoadedWave* released = loadConstant(0xB0, 600);
    play(0, kept, MIX_HOLD, 0, &target);
    play(1, released, MIX_HOLD, 0, &target);
    play(2, kept, MIX_HOLD, 0, &target);
    // Closing a channel drops its held plays, and releasing a wave drops the held plays using it.
    // Only the one on channel 2 stays.
    WaveMixChannelClose(session_, 0, 0);
    WaveMixReleaseWave(session_, released);
    std::erase(waves_, released);
    EXPECT_EQ(wavemix::kEntryPoolSize - 1, freeEntryCount()) << "both dropped at once";
    // Opened again so that a surviving held play could start, which makes the empty queue below
    // meaningful.
    WaveMixChannelOpen(session_, 0, 0);
    play(2, kept, 0, 0, &target);
    EXPECT_EQ(nullptr, session_->aQueue[0]) << "the play held before the close was dropped";
    EXPECT_EQ(nullptr, session_->aQueue[1]);
    // The held play comes first and the new one queues behind it on the same channel.
    EXPECT_EQ(2u, queueOf(2).size());
    for (int i = 0; i < 10; ++i) finishBlocks(1);
    ASSERT_EQ(2u, target.notices.size());
    for (const auto& notice : target.notices) EXPECT_EQ(2, std::get<1>(notice));
}

TEST_F(QueueTest, ClearQueueReturnsTheQueuedPlaysAndRunsTheStrategy) {
    startSession(kConfig, 1);
    RecordingTarget target;
    TLoadedWave* wave = loadConstant(0xA0, 5000);
    for (int i = 0; i < 3; ++i) play(0, wave, 0, 0, &target);
    EXPECT_EQ(wavemix::kEntryPoolSize - 3, freeEntryCount());
    const size_t resets = device_->countCalls(Op::Reset);
    play(0, wave, MIX_CLEAR_QUEUE, 0, &target);
    // Three entries came back and the new play took one.
    EXPECT_EQ(wavemix::kEntryPoolSize - 1, freeEntryCount());
    ASSERT_EQ(1u, queueOf(0).size());
    EXPECT_EQ(resets + 1, device_->countCalls(Op::Reset)) << "blocks were queued: the rewrite ran";
    // 20 blocks are 10240 bytes, more than the new play of 5000 needs to end.
    for (int i = 0; i < 20; ++i) finishBlocks(1);
    EXPECT_EQ(1u, target.notices.size()) << "cleared plays send nothing";
}

TEST_F(QueueTest, StartNowRewritesTheBlocksAlreadyWritten) {
    startSession(kConfig, 2);
    TLoadedWave* a = loadConstant(0x90, 8000);
    TLoadedWave* b = loadConstant(0xA0, 8000);
    play(0, a);
    finishBlocks(1);  // heard 512, mixed to 2048
    device_->clearCalls();
    play(1, b, MIX_START_NOW);
    // The start is the position heard, 512, not the mixed one, so the three waiting blocks have to
    // be produced again.
    EXPECT_EQ(512, session_->aQueue[1]->nStart);
    // The position is read before the reset, because the device counts from zero again afterwards.
    // The pause then lets all three blocks be written before any sounds.
    EXPECT_EQ((std::vector<Op>{Op::GetPosition, Op::Reset, Op::GetPosition, Op::Pause, Op::Write,
                               Op::Write, Op::Write, Op::Restart}),
              [&] {
                  std::vector<Op> seen;
                  for (const auto& call : device_->calls()) seen.push_back(call.op);
                  return seen;
              }());
    ASSERT_EQ(3u, device_->queuedBlockCount());
    // 0x90 is 16 and 0xA0 is 32 above silence: 128 + 48 = 176, which is 0xB0.
    EXPECT_EQ(std::vector<uint8_t>(512, 0xB0), device_->queuedBytes(0)) << "heard at once";
    // Mixing went back to 512 and three blocks forward again, to the same position as before.
    EXPECT_EQ(2048, session_->nMixPos);
    device_->playBytes(100);
    // 512 before the reset plus the 100 bytes the device has played since.
    EXPECT_EQ(612, GetPlayPos(session_, true)) << "the timeline reads the reset as position 512";
}

TEST_F(QueueTest, StartNowWithTheDelayStrategyMovesThePlayToTheMixPosition) {
    startSession(kDelayConfig, 2);
    TLoadedWave* a = loadConstant(0x90, 8000);
    TLoadedWave* b = loadConstant(0xA0, 8000);
    play(0, a);
    finishBlocks(1);
    const size_t resets = device_->countCalls(Op::Reset);
    play(1, b, MIX_START_NOW);
    EXPECT_EQ(resets, device_->countCalls(Op::Reset)) << "written audio is not touched";
    EXPECT_EQ(2048, session_->aQueue[1]->nStart);
    // The end moves along with the start, so the wave keeps its full length.
    EXPECT_EQ(2048 + 8000, session_->aQueue[1]->nEnd);
    finishBlocks(1);
    // With 1024 heard, the device holds the blocks from 1024, 1536 and 2048. The third is the
    // first one with both waves in it.
    EXPECT_EQ(std::vector<uint8_t>(512, 0xB0), device_->queuedBytes(2));
}

TEST_F(QueueTest, TheDelayStrategyNeverMovesAPlayBackOverTheOneBeforeIt) {
    startSession(kDelayConfig, 2);
    TLoadedWave* longWave = loadConstant(0x90, 8000);
    TLoadedWave* shortWave = loadConstant(0xA0, 300);
    play(1, longWave);  // channel 1 busy until 8000
    finishBlocks(1);
    // Held, so that both short plays are placed in the same step. This one starts in audio already
    // written and gives the strategy something to delay.
    play(0, shortWave, MIX_START_NOW | MIX_HOLD);  // starts now, inside the mixed audio
    play(1, shortWave, MIX_START_NOW);             // last placed: right after the long play
    const TPlayEntry* behind = session_->aQueue[1]->pNext;
    ASSERT_NE(nullptr, behind);
    // Moving every new play to the mix position, 2048, would lay this one over the long play on
    // its own channel.
    EXPECT_EQ(8000, behind->nStart) << "kept at the end of the play before it";
    EXPECT_EQ(8300, behind->nEnd);
}

TEST_F(QueueTest, DelayedEndlessOrHugePlaysNeverEnd) {
    startSession(kDelayConfig, 2);
    TLoadedWave* a = loadConstant(0x90, 8000);
    play(0, a);
    finishBlocks(1);
    play(1, a, MIX_START_NOW, 0xFFFF);
    // The end is a marker here, so the delay must not be added to it as it is to an ordinary end.
    EXPECT_EQ(MIX_ENDLESS, session_->aQueue[1]->nEnd);
    // 65535 passes of 40000 bytes pass the largest position.
    TLoadedWave* big = loadConstant(0x90, 40000);
    // 0xFFFE is the largest count that is not endless. Its 2,621,400,000 bytes exceed
    // 2,147,483,647, the largest 32-bit signed position, so the end becomes the endless marker
    // instead of wrapping to a negative number.
    play(0, big, 0, 0xFFFE);
    EXPECT_EQ(MIX_ENDLESS, queueOf(0).back()->nEnd);
}

TEST_F(QueueTest, AWaveWithoutSamplesEndsWhereItStartsEvenWhenLooped) {
    startSession(kConfig, 2);
    RecordingTarget target;
    TLoadedWave empty{};  // made by hand: the loader never returns an empty wave
    TLoadedWave* sound = loadConstant(0xA0, 1200);
    play(0, sound);
    play(1, &empty, 0, 0xFFFF, &target);
    // The empty length has to win over the endless loop count; otherwise the play would stay
    // queued for good without a byte to play.
    EXPECT_EQ(session_->aQueue[1]->nStart, session_->aQueue[1]->nEnd);
    for (int i = 0; i < 8; ++i) finishBlocks(1);
    EXPECT_EQ(0u, device_->queuedBlockCount()) << "the mixer ran dry after the other play";
    ASSERT_EQ(1u, target.notices.size());
    // Even a play with no sound sends its one notice and leaves the queue.
    EXPECT_EQ(&empty, std::get<2>(target.notices[0]));
    EXPECT_EQ(nullptr, session_->aQueue[1]);
}

// The scan takes the lowest open channel as candidate and stops as soon as the candidate is empty.
// Otherwise a higher channel replaces it only with a strictly older stamp. In the first case
// channel 0 is busy with stamp 5, and channel 1 with stamp 3 takes over and is empty, so channel 2
// is not chosen despite its stamp 1.
TEST_F(QueueTest, LeastRecentlyUsedChannelFollowsTheScan) {
    struct Case {
        const char* name;
        std::vector<int> open;
        std::vector<int> busy;
        std::vector<int32_t> stamps;  // for channels 0..7
        int32_t expected;
    };
    const Case cases[] = {
        {"empty channel with an older stamp wins", {0, 1, 2}, {0, 2}, {5, 3, 1, 0, 0, 0, 0, 0}, 1},
        {"all busy: the oldest stamp", {0, 1, 2}, {0, 1, 2}, {5, 3, 1, 0, 0, 0, 0, 0}, 2},
        {"scan starts at the lowest open channel", {1, 2, 3}, {}, {0, 9, 1, 1, 0, 0, 0, 0}, 1},
        {"an empty candidate stops the scan", {0, 1, 2}, {1}, {4, 2, 1, 0, 0, 0, 0, 0}, 0},
        {"equal stamps keep the lower number", {2, 5}, {2, 5}, {0, 0, 3, 0, 0, 3, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startSession(kConfig, 0);
        TLoadedWave* wave = loadConstant(0x90, 20000);
        for (int channel : c.open) WaveMixChannelOpen(session_, channel, 0);
        for (int channel : c.busy) play(channel, wave);
        // Set after the plays above, because playing a wave stamps its channel and would overwrite
        // these values.
        std::copy(c.stamps.begin(), c.stamps.end(), session_->aChannelStamp);
        session_->nPlaySerial = 100;
        // Channel 7 is open in none of the cases. With this flag the given number is replaced, and
        // the chosen channel is written back into params.
        TPlayParams params = {24, session_, 7, wave, nullptr, MIX_LRU_CHANNEL, 0};
        WaveMixPlay(&params);
        EXPECT_EQ(c.expected, params.nChannel);
        // The serial was set to 100, so the play raises it to 101 and stamps the chosen channel
        // with it.
        EXPECT_EQ(101, session_->aChannelStamp[c.expected]);
        EXPECT_EQ(wave, queueOf(c.expected).back()->pWave);
        // Releasing the wave first takes its plays out of the queues; the next case then opens a
        // session of its own.
        WaveMixReleaseWave(session_, wave);
        waves_.clear();
        WaveMixEndSession(session_);
    }
}

TEST_F(QueueTest, TheNinetyNinthPlaySucceedsAndTheHundredthFails) {
    startSession(kConfig, 2);
    TLoadedWave* wave = loadConstant(0x90, 700);
    // No block finishes during the loop, so no entry comes back and the plays use up the pool.
    for (int i = 0; i < 99; ++i) play(i % 2, wave);
    EXPECT_EQ(0, freeEntryCount());
    EXPECT_EQ("Not enough memory", errorOf([&] { play(0, wave); }));
    // Even values of i, 0 to 98, go to channel 0 and make 50 plays. The failed one left neither
    // queue longer.
    EXPECT_EQ(50u, queueOf(0).size());
    EXPECT_EQ(49u, queueOf(1).size());
}

TEST_F(QueueTest, NoticesCarryChannelAndWaveOnceThePositionPassesTheEnd) {
    startSession(kConfig, 4);
    RecordingTarget target;
    TLoadedWave* heard = loadConstant(0x90, 700);
    TLoadedWave* flushed = loadConstant(0x90, 700);
    play(3, heard, 0, 0, &target);
    play(2, flushed, 0, 0, &target);
    // A flushed play sends no notice, so channel 2 stays out of the results to the end of the
    // test.
    WaveMixChannelFlush(session_, 2, 0);
    finishBlocks(1);  // 512 heard: not yet
    EXPECT_TRUE(target.notices.empty());
    // The end, 700, falls inside the second block, and the notice comes when that whole block has
    // finished.
    finishBlocks(1);  // 1024 heard
    ASSERT_EQ(1u, target.notices.size());
    EXPECT_EQ(std::make_tuple(MM_WOM_DONE, 3, heard), target.notices[0]);
    EXPECT_EQ(nullptr, session_->aQueue[3]);
    // More blocks must not report the same play again.
    for (int i = 0; i < 5; ++i) finishBlocks(1);
    EXPECT_EQ(1u, target.notices.size());
}

TEST_F(QueueTest, ReleasingAWaveRemovesItsPlaysAndKeepsTheOthersInOrder) {
    startSession(kConfig, 2);
    TLoadedWave* gone = loadConstant(0x90, 3000);
    TLoadedWave* stay1 = loadConstant(0x91, 3000);
    TLoadedWave* stay2 = loadConstant(0x92, 3000);
    // The released wave sits in the middle and at the end of channel 0 and at the head of channel
    // 1, so each kind of unlinking occurs.
    play(0, stay1);
    play(0, gone);
    play(0, stay2);
    play(0, gone);
    play(1, gone);
    play(1, stay1);
    EXPECT_EQ("The given pointer was not valid",
              errorOf([&] { WaveMixReleaseWave(session_, nullptr); }));
    // The refused call changed nothing: all six plays are still queued.
    EXPECT_EQ(wavemix::kEntryPoolSize - 6, freeEntryCount());
    WaveMixReleaseWave(session_, gone);
    std::erase(waves_, gone);
    const auto channel0 = queueOf(0);
    ASSERT_EQ(2u, channel0.size());
    EXPECT_EQ(stay1, channel0[0]->pWave);
    EXPECT_EQ(stay2, channel0[1]->pWave);
    const auto channel1 = queueOf(1);
    ASSERT_EQ(1u, channel1.size());
    EXPECT_EQ(stay1, channel1[0]->pWave);
    EXPECT_EQ(wavemix::kEntryPoolSize - 3, freeEntryCount());
}

}  // namespace
