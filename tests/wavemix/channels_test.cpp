/*
 * Drives the mixer against a scripted output device that records its calls, can be told to refuse
 * one, and plays only when a test says so. The tests open and close channels, take and release the
 * device, and compare the session's queues, counters and position with what the device was given.
 * A session's queues outlive a release, so several tests release the device, take it again and
 * look at the blocks mixed afresh. Time moves by finishing blocks, playing bytes or advancing the
 * device's clock, which keeps every expected position exact.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <set>
#include <tuple>
#include <vector>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::errorOf;
using mixtest::MixerTest;
using Op = platform::ScriptedWaveOut::Op;

class ChannelsTest : public MixerTest {};

// Tells open from closed by the MIX_CLOSED marker alone: a null queue counts as open, since it is
// just an open channel with nothing queued.
std::vector<bool> openChannels(hMixSession session) {
    std::vector<bool> open;
    for (TPlayEntry* queue : session->aQueue) open.push_back(queue != MIX_CLOSED);
    return open;
}

// Channel 3 is opened first so that opening it again can fail, and the open channels are recorded
// before the cases run. Each refused call must leave both that picture and the open count as they
// were, so the cases don't affect one another. Flags 3 with channel 99 reports the flags, which
// shows that they are checked before the channel number.
TEST_F(ChannelsTest, OpeningChecksItsArgumentsInOrderAndChangesNothingOnFailure) {
    struct Case {
        const char* name;
        int32_t channel;
        int32_t flags;
        std::string expected;
    };
    const Case cases[] = {
        {"channel 8", 8, 0, "Invalid channel number"},
        {"channel -1", -1, 0, "Invalid channel number"},
        {"flags 3", 3, 3, "Invalid Flags"},
        {"flags 3 wins over a bad channel", 99, 3, "Invalid Flags"},
        {"first 0 channels", 0, MIX_FIRST_N, "Invalid number of channels"},
        {"first 9 channels", 9, MIX_FIRST_N, "Invalid number of channels"},
        {"channel 3 again", 3, 0, "The channel has already been opened"},
        {"negative flags", 2, -1, "Invalid flag"},
    };
    hMixSession session = startSession(nullptr, 0);
    WaveMixChannelOpen(session, 3, 0);
    const std::vector<bool> before = openChannels(session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, errorOf([&] { WaveMixChannelOpen(session, c.channel, c.flags); }));
        EXPECT_EQ(before, openChannels(session));
        EXPECT_EQ(1, session->nOpenChannels);
    }
}

TEST_F(ChannelsTest, OpenAllAndFirstNOpenOnlyClosedChannelsAndKeepQueues) {
    hMixSession session = startSession("[default]\nWaveBlockLen=512\n", 0);
    WaveMixChannelOpen(session, 5, MIX_FIRST_N);
    EXPECT_EQ((std::vector<bool>{true, true, true, true, true, false, false, false}),
              openChannels(session));
    EXPECT_EQ(5, session->nOpenChannels);
    // With MIX_ALL, channels 5 to 7 being closed already is no error, unlike closing a single
    // closed channel.
    WaveMixChannelClose(session, 0, MIX_ALL);

    WaveMixChannelOpen(session, 1, 0);
    WaveMixChannelOpen(session, 2, 0);
    TLoadedWave* wave = loadConstant(0x90, 5000);
    play(1, wave);
    TPlayEntry* queued = session->aQueue[1];
    ASSERT_NE(nullptr, queued);
    // Six channels are closed at this point, so the count goes from 2 to 8. Channel 1 must keep
    // the very entry it had queued, and channel 2, open but idle, must stay null.
    WaveMixChannelOpen(session, 0, MIX_ALL);
    EXPECT_EQ(8, session->nOpenChannels);
    EXPECT_EQ(queued, session->aQueue[1]);
    EXPECT_EQ(nullptr, session->aQueue[2]);
}

TEST_F(ChannelsTest, ClosingDropsPlaysWithoutNoticesAndRefusesClosedChannels) {
    hMixSession session = startSession("[default]\nWaveBlockLen=512\n", 3);
    TLoadedWave* wave = loadConstant(0x90, 5000);
    play(0, wave);
    play(0, wave);
    play(1, wave);
    EXPECT_EQ("The specified channel was not open",
              errorOf([&] { WaveMixChannelClose(session, 5, 0); }));
    EXPECT_EQ("Invalid channel number", errorOf([&] { WaveMixChannelClose(session, 9, 0); }));
    EXPECT_EQ(3, session->nOpenChannels);

    // Starting the plays may itself have reset the device, so the count is taken here and only a
    // change made by the close would show.
    const size_t resets = device_->countCalls(Op::Reset);
    WaveMixChannelClose(session, 0, 0);
    EXPECT_EQ(MIX_CLOSED, session->aQueue[0]);
    EXPECT_EQ(2, session->nOpenChannels);
    // The two plays of channel 0 have gone back to the pool; the one still queued on channel 1
    // holds the only entry in use.
    EXPECT_EQ(98, freeEntryCount());
    EXPECT_EQ(resets, device_->countCalls(Op::Reset)) << "closing never remixes";

    // Channel 0 is closed by now, yet naming it together with MIX_ALL raises nothing, and closing
    // channel 1 returns the last entry to the pool.
    EXPECT_EQ("no error", errorOf([&] { WaveMixChannelClose(session, 0, MIX_ALL); }));
    EXPECT_EQ(0, session->nOpenChannels);
    EXPECT_EQ(wavemix::kEntryPoolSize, freeEntryCount());
}

// A release without a take must not touch the device, and a second take must not open it or
// prepare its headers again: a repeat would show as 2 opens and 12 prepares. The real release then
// undoes the take in full, with one unprepare for each prepare and the handles, the holder and the
// ring all cleared.
TEST_F(ChannelsTest, TakingTheDeviceTwiceAndReleasingItWhenNotHeldChangeNothing) {
    writeConfig(nullptr);
    hMixSession session = WaveMixInit();
    session_ = session;
    EXPECT_EQ("no error", errorOf([&] { WaveMixActivate(session, false); }));
    EXPECT_EQ(0u, device_->countCalls(Op::Open));
    WaveMixActivate(session, true);
    WaveMixActivate(session, true);
    EXPECT_EQ(1u, device_->countCalls(Op::Open));
    EXPECT_EQ(6u, device_->countCalls(Op::Prepare));
    EXPECT_TRUE(session->bActive);
    EXPECT_EQ(session, wavemix::unit().deviceHolder);
    EXPECT_NE(nullptr, session->hCallbackWnd);
    EXPECT_NE(nullptr, session->hWaveOut);
    WaveMixActivate(session, false);
    EXPECT_FALSE(device_->isOpen());
    EXPECT_EQ(6u, device_->countCalls(Op::Unprepare));
    EXPECT_EQ(nullptr, session->hCallbackWnd);
    EXPECT_EQ(nullptr, session->hWaveOut);
    EXPECT_EQ(nullptr, wavemix::unit().deviceHolder);
    EXPECT_EQ(nullptr, wavemix::unit().ring);
}

// Makes the take fail at two depths. A refused open has little to undo, while a refused prepare
// comes when the device is already open, so the take has to close it again before it reports the
// error. Either way the session must look as if no take had been tried.
TEST_F(ChannelsTest, AFailedTakeLeavesNothingAndALaterTakeSucceeds) {
    struct Case {
        const char* name;
        Op failing;
        platform::WaveOutResult code;
        std::string expected;
    };
    // The message shows only the low part of the code: 0x10004 is reported as #4.
    const Case cases[] = {
        {"open refused", Op::Open, 0x10004, "Failed to open waveform output device #4"},
        {"prepare refused", Op::Prepare, 7, "Unable to prepare wave header #7"},
    };
    writeConfig(nullptr);
    hMixSession session = WaveMixInit();
    session_ = session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal is used up by one call, which is why the second take below succeeds without
        // any resetting.
        device_->failNext(c.failing, c.code);
        EXPECT_EQ(c.expected, errorOf([&] { WaveMixActivate(session, true); }));
        EXPECT_FALSE(session->bActive);
        EXPECT_EQ(nullptr, session->hWaveOut);
        EXPECT_EQ(nullptr, session->hCallbackWnd);
        EXPECT_EQ(nullptr, wavemix::unit().deviceHolder);
        EXPECT_FALSE(device_->isOpen());
        EXPECT_EQ(nullptr, wavemix::unit().ring);
        WaveMixActivate(session, true);
        EXPECT_TRUE(device_->isOpen());
        // Gives the device back, so that the next case starts from a session that doesn't hold it.
        WaveMixActivate(session, false);
    }
}

// The play fills both blocks at once and each finished block is written again, giving 2 + 10 = 12
// writes. That is 6144 bytes, well short of the wave's 20000, so the mixer doesn't run out of
// sound during the test.
TEST_F(ChannelsTest, WithTwoBlocksOnlyTheFirstTwoSlotsAreEverWritten) {
    hMixSession session = startSession("[default]\nWaveBlocks=2\nWaveBlockLen=512\n", 1);
    TLoadedWave* wave = loadConstant(0x90, 20000);
    play(0, wave);
    for (int i = 0; i < 10; ++i) finishBlocks(1);
    // The headers are known by address, and the ring belongs to the current take, so these
    // pointers hold only while the device isn't released.
    const std::set<platform::WAVEHDR*> allowed = {&wavemix::unit().ring->block(0)->header,
                                                  &wavemix::unit().ring->block(1)->header};
    size_t writes = 0;
    for (const auto& call : device_->calls()) {
        if (call.op != Op::Write) continue;
        ++writes;
        EXPECT_TRUE(allowed.count(call.header)) << "write " << writes;
    }
    EXPECT_EQ(12u, writes);
    EXPECT_EQ(2u, device_->queuedBlockCount());
    EXPECT_EQ(2, session->nBlocks);
}

// A stereo frame of 8-bit samples is two bytes, so an odd position would swap left and right. The
// position computed from the clock is therefore rounded down to an even number: at 20 ms, 20 *
// 22050 / 1000 = 441 becomes 440.
TEST_F(ChannelsTest, ClockModeGivesEvenPositionsForStereo) {
    writeConfig(nullptr);
    const TMixConfig stereo = {10, MIX_CFG_CHANNELS, 2, 0};
    hMixSession session = WaveMixInitWithConfig(&stereo);
    session_ = session;
    ASSERT_EQ(2, session->wfOut.nBlockAlign);
    // Starting the clock away from zero shows that positions count from the moment of SetPlayPos
    // and not from the clock's own zero.
    device_->setClockMs(1000);
    WaveMixActivate(session, true);
    SetPlayPos(session, 0);
    for (uint32_t ms = 0; ms < 200; ++ms) {
        const int32_t position = GetPlayPos(session, false);
        EXPECT_EQ(0, position % 2) << ms << " ms";
        EXPECT_EQ(static_cast<int32_t>(ms * 22050 / 1000) & ~1, position) << ms << " ms";
        device_->advanceClockMs(1);
    }
}

TEST_F(ChannelsTest, SetPlayPosHoldsInBothModes) {
    hMixSession session = startSession("[default]\nWaveBlockLen=512\n", 1);
    TLoadedWave* wave = loadConstant(0x90, 5000);
    play(0, wave);
    device_->setClockMs(5000);
    finishBlocks(2);
    // The targets lie behind, at and beyond the 1024 bytes already played, and some aren't
    // multiples of the block length, so the position may be set anywhere.
    for (int32_t target : {0, 100, 1024, 3000, 123457}) {
        SCOPED_TRACE(target);
        SetPlayPos(session, target);
        EXPECT_EQ(target, GetPlayPos(session, true));
        // The clock keeps whole milliseconds, so it may trail by up to one millisecond of bytes.
        const int32_t byClock = GetPlayPos(session, false);
        EXPECT_LE(byClock, target);
        // At 11025 bytes a second one millisecond is 11.025 bytes, rounded up to 12 for the
        // allowed lag.
        EXPECT_GE(byClock, target - 12);
        EXPECT_EQ(target, session->nMixPos);
    }
}

// By the release five blocks have been mixed, three at the start and two as refills, but only two
// were heard. The mixing position must fall back from 2560 to the 1024 heard, or the retake would
// skip the three blocks that were queued and lost.
TEST_F(ChannelsTest, QueuedPlaysSoundAgainFromTheReleasePositionAfterARetake) {
    hMixSession session = startSession("[default]\nWaveBlockLen=512\nGoodWavePos=1\n", 1);
    std::vector<uint8_t> ramp(5000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<uint8_t>(i * 7 + 1);
    TLoadedWave* wave = loadSamples(ramp);
    play(0, wave);
    finishBlocks(2);  // 1024 bytes heard
    WaveMixActivate(session, false);
    EXPECT_EQ(1024, session->nMixPos);
    ASSERT_NE(nullptr, session->aQueue[0]);

    WaveMixActivate(session, true);
    ASSERT_EQ(3u, device_->queuedBlockCount());
    // After the retake the three blocks start at 1024, 1536 and 2048 in the wave; the first and
    // the last are checked.
    EXPECT_EQ(std::vector<uint8_t>(ramp.begin() + 1024, ramp.begin() + 1536),
              device_->queuedBytes(0));
    EXPECT_EQ(std::vector<uint8_t>(ramp.begin() + 2048, ramp.begin() + 2560),
              device_->queuedBytes(2));
}

// Keeps each notice as it is posted, with no event loop between, so a test can look at the list as
// soon as the mixer call returns.
class RecordingTarget final : public TNotifyTarget {
  public:
    void post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept override {
        notices.emplace_back(message, channel, wave);
    }
    std::vector<std::tuple<uint32_t, int32_t, TLoadedWave*>> notices;
};

// The device played past a play's end, but the notice of that block had not come when the device
// was released. That notice went with the take, and a retake mixes nothing for a play already
// over, so nothing else would ever tell of it: it would stay queued (its wave in use) until some
// later play's blocks came back. The release finishes it, as the notice would have; a play not
// heard to its end is kept and sounds again after the retake.
TEST_F(ChannelsTest, APlayHeardToItsEndIsFinishedWhenTheDeviceIsReleased) {
    const struct {
        const char* name;
        const char* config;
    } cases[] = {
        {"position from the device's counter", "[default]\nWaveBlockLen=512\nGoodWavePos=1\n"},
        {"position from the clock", "[default]\nWaveBlockLen=512\nGoodWavePos=0\n"},
    };
    // Each round needs a session of its own, because the way of finding the position comes from
    // the configuration it is started with.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hMixSession session = startSession(c.config, 2);
        RecordingTarget target;
        TLoadedWave* heard = loadConstant(0x90, 600);
        TLoadedWave* longer = loadConstant(0x91, 3000);
        play(0, heard, 0, 0, &target);
        // Both plays start together: after 1024 bytes the 600-byte wave is over, while the
        // 3000-byte one has 1976 left.
        play(1, longer, 0, 0, &target);
        // Two blocks (1024 bytes) heard; their notices are posted but not yet handled.
        ASSERT_EQ(1024u, device_->playBytes(1024));
        // Moves the clock in step with the device: 93 ms at 11025 bytes a second is about 1025
        // bytes, so both ways of finding the position place it beyond 600 and before 3000.
        device_->advanceClockMs(93);

        WaveMixActivate(session, false);
        ASSERT_EQ(1u, target.notices.size());
        EXPECT_EQ(std::make_tuple(MM_WOM_DONE, 0, heard), target.notices[0]);
        EXPECT_FALSE(WaveMixWaveInUse(session, heard));
        EXPECT_TRUE(WaveMixWaveInUse(session, longer));
        // Qt carries out a deleteLater when control returns to an event loop. None runs here, so
        // pending deletions are sent by hand before the retake.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        WaveMixActivate(session, true);
        ASSERT_GE(device_->queuedBlockCount(), 1u);
        EXPECT_EQ(std::vector<uint8_t>(512, 0x91), device_->queuedBytes(0))
            << "the longer play sounds on alone";
        // The remaining 1976 bytes end within the fourth block of 512, so six blocks are enough,
        // and the two left over would show up a second notice if one were sent.
        for (int block = 0; block < 6; ++block) finishBlocks(1);
        ASSERT_EQ(2u, target.notices.size());
        EXPECT_EQ(std::make_tuple(MM_WOM_DONE, 1, longer), target.notices[1]);

        // The waves go before the session they were loaded into. Clearing both fixture members
        // leaves no stale pointers for the next round.
        for (TLoadedWave* wave : waves_) WaveMixReleaseWave(session, wave);
        waves_.clear();
        WaveMixEndSession(session);
        session_ = nullptr;
    }
}

}  // namespace

namespace {

// The handler is given nothing but the error, so its record and the session it acts on are kept at
// namespace scope; the test sets both before installing it.
std::vector<std::string> handledErrors;
hMixSession sessionToRelease = nullptr;

// Releases the device while the mixer is still dealing with a block's notice, so the mixer must
// cope with its device going away inside this call.
void releaseDeviceOnError(const EWaveMixError& error) {
    handledErrors.push_back(error.what());
    WaveMixActivate(sessionToRelease, false);
}

TEST_F(ChannelsTest, AWriteRefusedDuringANoticeReachesTheHandlerWhichMayReleaseTheDevice) {
    hMixSession session = startSession("[default]\nWaveBlockLen=512\nGoodWavePos=1\n", 1);
    TLoadedWave* wave = loadConstant(0x90, 20000);
    play(0, wave);
    handledErrors.clear();
    sessionToRelease = session;
    WaveMixSetNoticeErrorHandler(releaseDeviceOnError);
    // Set up after the play has written its first blocks, so the refusal meets the refill that the
    // next finished block causes. That write happens inside a notice, where no caller could catch
    // the error, so it goes to the handler.
    device_->failNext(Op::Write, platform::kWaveOutDeviceFailed);
    finishBlocks(1);
    WaveMixSetNoticeErrorHandler(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Failed to write block to device"}), handledErrors);
    EXPECT_FALSE(session->bActive);
    EXPECT_FALSE(device_->isOpen());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    WaveMixActivate(session, true);
    EXPECT_EQ(3u, device_->queuedBlockCount()) << "the queued play sounds again";
}

}  // namespace
