// The scripted driver, and the rules every device keeps, checked where nothing depends on time.
#include <gtest/gtest.h>

#include "platform/wave_out.h"
#include "tests/platform/wave_out_test_support.h"
#include "tests/support/scripted_wave_out.h"

using namespace platform;
using namespace wave_out_test;

namespace {

// The tests drive the wave-out API calls against a scripted driver and check return codes, header
// flags, positions and notices. Nothing plays by itself: a test queues blocks, moves playback on
// with finishBlocks or playBytes, then runs deliverNotices so that posted notices reach the
// recorder. The fixture opens a one-channel 8-bit device for the tests that need one, and the
// plain tests build their own script to check device listing, format queries, the clock and driver
// selection. A script takes over as the driver when it is constructed and gives way to the
// previous one when destroyed, so it must exist before the first API call it is meant to answer.
class ScriptedDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const PCMWAVEFORMAT format = pcm8(1, 11025);
        ASSERT_EQ(kWaveOutOk, waveOutOpen(&device_, 0, &format, &target_, CALLBACK_WINDOW));
    }
    // A test may close the device itself, so the close here depends on the script's state and not
    // on device_, which keeps its old value after a close.
    void TearDown() override {
        if (script_.isOpen()) {
            EXPECT_EQ(kWaveOutOk, waveOutClose(device_));
        }
    }

    // Stops at the first failure, but a fatal assertion in a helper returns only from the helper:
    // the calling test runs on with fewer blocks queued.
    void prepareAndWrite(std::vector<Block*> blocks) {
        for (Block* block : blocks) {
            ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &block->header));
            ASSERT_EQ(kWaveOutOk, waveOutWrite(device_, &block->header));
        }
    }

    // Gives the headers in order of delivery, to be compared by address. The recorder is not
    // emptied between deliveries, so later expectations list the earlier blocks again.
    std::vector<WAVEHDR*> noticedHeaders() const {
        std::vector<WAVEHDR*> headers;
        for (const auto& notice : target_.notices) headers.push_back(notice.header);
        return headers;
    }

    // Declared first so that the scripted driver is in place before SetUp opens the device.
    ScriptedWaveOut script_;
    NoticeRecorder target_;
    HWAVEOUT device_ = nullptr;
};

TEST_F(ScriptedDeviceTest, BlocksFinishInWriteOrderWithOneNoticeEach) {
    Block a(100, 1), b(200, 2), c(50, 3);
    prepareAndWrite({&a, &b, &c});
    ASSERT_EQ(3u, script_.queuedBlockCount());
    EXPECT_EQ(&b.header, script_.queuedBlock(1));
    EXPECT_EQ(b.bytes, script_.queuedBytes(1));
    EXPECT_EQ(WHDR_PREPARED | WHDR_INQUEUE, a.header.dwFlags);

    EXPECT_EQ(2u, script_.finishBlocks(2));
    // Notices wait in the event queue until the loop runs.
    EXPECT_TRUE(target_.notices.empty());
    ScriptedWaveOut::deliverNotices();
    EXPECT_EQ((std::vector<WAVEHDR*>{&a.header, &b.header}), noticedHeaders());
    for (const auto& notice : target_.notices) {
        EXPECT_EQ(device_, notice.device);
        EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, notice.flags);
    }
    EXPECT_EQ(WHDR_PREPARED | WHDR_INQUEUE, c.header.dwFlags);

    // The two finished blocks count 100 + 200 = 300 bytes; the queued c adds nothing until it
    // plays.
    std::uint32_t position = 0;
    ASSERT_EQ(kWaveOutOk, waveOutGetPosition(device_, &position));
    EXPECT_EQ(300u, position);

    EXPECT_EQ(1u, script_.finishBlocks(5));  // only one was left
    ScriptedWaveOut::deliverNotices();
    EXPECT_EQ((std::vector<WAVEHDR*>{&a.header, &b.header, &c.header}), noticedHeaders());
    std::vector<std::uint8_t> all = a.bytes;
    all.insert(all.end(), b.bytes.begin(), b.bytes.end());
    all.insert(all.end(), c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(all, script_.playedBytes());
}

TEST_F(ScriptedDeviceTest, WriteTakesACopySoTheCallerMayRefillAtOnce) {
    Block a(64, 10);
    const std::vector<std::uint8_t> original = a.bytes;
    prepareAndWrite({&a});
    // The overwrite comes while the block is still queued, so a device that read the caller's
    // buffer at play time would put out 0x80 and fail the comparison.
    std::fill(a.bytes.begin(), a.bytes.end(), 0x80);
    script_.finishBlocks(1);
    EXPECT_EQ(original, script_.playedBytes());
}

TEST_F(ScriptedDeviceTest, PlayBytesMovesThePositionInsideABlock) {
    Block a(100, 1), b(100, 2);
    prepareAndWrite({&a, &b});
    EXPECT_EQ(60u, script_.playBytes(60));
    EXPECT_EQ(60u, script_.positionBytes());
    EXPECT_EQ(2u, script_.queuedBlockCount());
    // The 100 bytes cross a block boundary: 40 are left of a after the first 60, and the other 60
    // come from b. Only a is complete, so only a is noticed.
    EXPECT_EQ(100u, script_.playBytes(100));  // finishes a, plays 60 bytes of b
    ScriptedWaveOut::deliverNotices();
    EXPECT_EQ((std::vector<WAVEHDR*>{&a.header}), noticedHeaders());
    // The position stands at 160 of 200 bytes, so 40 are played however many are asked for; the
    // return value is the count really played.
    EXPECT_EQ(40u, script_.playBytes(500));  // the rest of b, then the queue is empty
    EXPECT_EQ(200u, script_.positionBytes());
}

TEST_F(ScriptedDeviceTest, APausedDeviceFinishesNothingUntilRestarted) {
    Block a(10, 1), b(10, 2);
    ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
    // Preparing and writing are accepted while paused; the blocks queue up and wait for the
    // restart.
    prepareAndWrite({&a, &b});
    EXPECT_TRUE(script_.isPaused());
    EXPECT_EQ(0u, script_.finishBlocks(2));
    EXPECT_EQ(0u, script_.positionBytes());
    ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
    EXPECT_EQ(2u, script_.finishBlocks(2));

    using Op = ScriptedWaveOut::Op;
    // The log holds API calls in order, beginning with the open in SetUp. Script controls such as
    // finishBlocks leave no entry, and neither does the refused attempt to finish blocks while
    // paused.
    std::vector<Op> ops;
    for (const auto& call : script_.calls()) ops.push_back(call.op);
    EXPECT_EQ((std::vector<Op>{Op::Open, Op::Pause, Op::Prepare, Op::Write, Op::Prepare, Op::Write,
                               Op::Restart}),
              ops);
    ScriptedWaveOut::deliverNotices();
    EXPECT_EQ((std::vector<WAVEHDR*>{&a.header, &b.header}), noticedHeaders());
}

TEST_F(ScriptedDeviceTest, ResetReturnsEveryWrittenBlockDoneAndRestartsTheCounter) {
    Block a(100, 1), b(100, 2), c(100, 3);
    prepareAndWrite({&a, &b, &c});
    // Plays all of a and 50 bytes of b, so the reset meets one finished block whose notice is
    // still undelivered, one partly played and one untouched.
    script_.playBytes(150);
    ASSERT_EQ(kWaveOutOk, waveOutReset(device_));
    // Done at once, noticed in order through the event loop.
    EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, b.header.dwFlags);
    EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, c.header.dwFlags);
    EXPECT_EQ(0u, script_.queuedBlockCount());
    // Starts at a nonzero value so that the zero below must have been written by the call.
    std::uint32_t position = 99;
    ASSERT_EQ(kWaveOutOk, waveOutGetPosition(device_, &position));
    EXPECT_EQ(0u, position);
    ScriptedWaveOut::deliverNotices();
    EXPECT_EQ((std::vector<WAVEHDR*>{&a.header, &b.header, &c.header}), noticedHeaders());

    // A block that came back may be written again at once.
    ASSERT_EQ(kWaveOutOk, waveOutWrite(device_, &b.header));
    script_.finishBlocks(1);
    // Counting began again at the reset, so this is the 100 bytes of b alone, not 150 + 100.
    ASSERT_EQ(kWaveOutOk, waveOutGetPosition(device_, &position));
    EXPECT_EQ(100u, position);
}

TEST_F(ScriptedDeviceTest, HeaderRulesAreKept) {
    Block a(10, 1);
    EXPECT_EQ(kWaveOutUnprepared, waveOutWrite(device_, &a.header));
    prepareAndWrite({&a});
    EXPECT_EQ(kWaveOutStillPlaying, waveOutWrite(device_, &a.header));
    EXPECT_EQ(kWaveOutStillPlaying, waveOutUnprepareHeader(device_, &a.header));
    script_.finishBlocks(1);
    EXPECT_EQ(kWaveOutOk, waveOutUnprepareHeader(device_, &a.header));
    // Unpreparing clears only the prepared flag; the done flag from the last play stays.
    EXPECT_EQ(WHDR_DONE, a.header.dwFlags);

    Block empty(std::vector<std::uint8_t>{});
    EXPECT_EQ(kWaveOutInvalidParam, waveOutPrepareHeader(device_, &empty.header));
    EXPECT_EQ(kWaveOutInvalidParam, waveOutWrite(device_, nullptr));
    // The address of a local gives a handle that is not null yet matches no device. Block a is
    // unprepared by now, so the result also shows that the handle is checked before the header.
    int notADevice = 0;
    EXPECT_EQ(kWaveOutInvalidHandle,
              waveOutWrite(reinterpret_cast<HWAVEOUT>(&notADevice), &a.header));
}

TEST_F(ScriptedDeviceTest, CloseHandsBlocksBackWithoutNotices) {
    Block a(10, 1), b(10, 2);
    prepareAndWrite({&a, &b});
    script_.finishBlocks(1);  // its notice is posted but not yet delivered
    ASSERT_EQ(kWaveOutOk, waveOutClose(device_));
    EXPECT_FALSE(script_.isOpen());
    EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, b.header.dwFlags);
    // Closing withdraws the notice already posted for a and posts none for b, so running the event
    // loop delivers nothing.
    ScriptedWaveOut::deliverNotices();
    EXPECT_TRUE(target_.notices.empty());
    EXPECT_EQ(kWaveOutInvalidHandle, waveOutReset(device_));
}

TEST_F(ScriptedDeviceTest, AnInjectedFailureFailsOneCallAndChangesNothing) {
    using Op = ScriptedWaveOut::Op;
    Block a(10, 1);
    ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &a.header));
    // Each call runs twice, first with the injected failure and then for real. The cases share one
    // device and one block, so their order matters: write comes first because its check expects
    // exactly WHDR_PREPARED, and a block that has played also carries WHDR_DONE.
    struct Case {
        const char* name;
        Op op;
        std::function<WaveOutResult()> call;
        std::function<void()> checkUnchanged;
    };
    std::uint32_t position = 0;
    const std::vector<Case> cases = {
        {"write", Op::Write, [&] { return waveOutWrite(device_, &a.header); },
         [&] {
             EXPECT_EQ(0u, script_.queuedBlockCount());
             EXPECT_EQ(WHDR_PREPARED, a.header.dwFlags);
         }},
        {"pause", Op::Pause, [&] { return waveOutPause(device_); },
         [&] { EXPECT_FALSE(script_.isPaused()); }},
        {"reset", Op::Reset, [&] { return waveOutReset(device_); }, [] {}},
        {"position", Op::GetPosition, [&] { return waveOutGetPosition(device_, &position); },
         [] {}},
        {"prepare", Op::Prepare, [&] { return waveOutPrepareHeader(device_, &a.header); }, [] {}},
        {"unprepare", Op::Unprepare, [&] { return waveOutUnprepareHeader(device_, &a.header); },
         [&] { EXPECT_TRUE(a.header.dwFlags & WHDR_PREPARED); }},
        {"close", Op::Close, [&] { return waveOutClose(device_); },
         [&] { EXPECT_TRUE(script_.isOpen()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script_.failNext(c.op, 77);
        EXPECT_EQ(77u, c.call());
        c.checkUnchanged();
        EXPECT_EQ(kWaveOutOk, c.call()) << "only the next call fails";
        // The second, successful call did change the state, so these lines undo it: the next case
        // needs an open, running device and a prepared block that is not queued.
        if (c.op == Op::Write) script_.finishBlocks(1);
        if (c.op == Op::Pause) waveOutRestart(device_);
        if (c.op == Op::Unprepare) waveOutPrepareHeader(device_, &a.header);
        if (c.op == Op::Close) {
            const PCMWAVEFORMAT format = pcm8(1, 11025);
            // Stores the new handle in device_, leaving TearDown an open device to close.
            ASSERT_EQ(kWaveOutOk, waveOutOpen(&device_, 0, &format, &target_, CALLBACK_WINDOW));
        }
    }
}

TEST(ScriptedWaveOut, DescribesItsDevicesAndTheMapper) {
    ScriptedWaveOut script({{"First Card", 1, 0}, {"Blocking Card", 2, WAVECAPS_SYNC}});
    script.setMapper({"Any Card", 2, 0});
    EXPECT_EQ(2u, waveOutGetNumDevs());

    struct Case {
        const char* name;
        int deviceId;
        WaveOutResult result;
        const char* productName;
        std::uint16_t channels;
        std::uint32_t support;
    };
    const Case cases[] = {
        {"first device", 0, kWaveOutOk, "First Card", 1, 0},
        {"second device", 1, kWaveOutOk, "Blocking Card", 2, WAVECAPS_SYNC},
        {"mapper", WAVE_MAPPER, kWaveOutOk, "Any Card", 2, 0},
        {"past the last", 2, kWaveOutBadDeviceId, "", 0, 0},
        {"negative", -2, kWaveOutBadDeviceId, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WAVEOUTCAPS caps{};
        ASSERT_EQ(c.result, waveOutGetDevCaps(c.deviceId, &caps));
        if (c.result != kWaveOutOk) continue;
        EXPECT_STREQ(c.productName, caps.szPname);
        EXPECT_EQ(c.channels, caps.wChannels);
        EXPECT_EQ(c.support, caps.dwSupport);
    }
    // Refused ids are logged too, so the five rows make five entries. Entry 0 of the whole log is
    // the device count, which puts the mapper, the third row, at index 3.
    ASSERT_EQ(5u, script.countCalls(ScriptedWaveOut::Op::GetDevCaps));
    EXPECT_EQ(WAVE_MAPPER, script.calls()[3].deviceId);

    // This call returns a count and has no room for an error code, so its failure shows as zero
    // devices.
    script.failNext(ScriptedWaveOut::Op::GetNumDevs);
    EXPECT_EQ(0u, waveOutGetNumDevs());
}

TEST(ScriptedWaveOut, ProductNamesAreCutTo31BytesOnACharacterBoundary) {
    // 30 ASCII bytes, then a three-byte character that would end at byte 33.
    const std::string name = std::string(30, 'x') + "\xE3\x82\xA2" + "tail";
    ScriptedWaveOut script({{name, 2, 0}});
    WAVEOUTCAPS caps{};
    ASSERT_EQ(kWaveOutOk, waveOutGetDevCaps(0, &caps));
    // A cut at 31 bytes would keep one byte of the three-byte character, so the whole character
    // goes and 30 bytes remain.
    EXPECT_EQ(std::string(30, 'x'), caps.szPname);

    // The newer script takes over while the first is still alive, so device 0 now has the 40-byte
    // name; with single-byte characters the full 31 fit.
    ScriptedWaveOut longer({{std::string(40, 'y'), 2, 0}});
    ASSERT_EQ(kWaveOutOk, waveOutGetDevCaps(0, &caps));
    EXPECT_EQ(std::string(31, 'y'), caps.szPname);
}

TEST(ScriptedWaveOut, FormatsAreQueriedWithoutOpening) {
    ScriptedWaveOut script;
    struct Case {
        const char* name;
        PCMWAVEFORMAT format;
        WaveOutResult result;
    };
    PCMWAVEFORMAT sixteenBit = pcm8(1, 11025);
    sixteenBit.wBitsPerSample = 16;
    PCMWAVEFORMAT badAverage = pcm8(2, 22050);
    // Two channels of one byte at 22050 samples a second need 44100 bytes a second, so half of
    // that contradicts the other fields.
    badAverage.nAvgBytesPerSec = 22050;
    PCMWAVEFORMAT notPcm = pcm8(1, 11025);
    notPcm.wFormatTag = 3;
    const Case cases[] = {
        {"mono 11025", pcm8(1, 11025), kWaveOutOk},
        {"stereo 44100", pcm8(2, 44100), kWaveOutOk},
        {"16-bit", sixteenBit, kWaveOutBadFormat},
        {"three channels", pcm8(3, 11025), kWaveOutBadFormat},
        {"inconsistent byte rate", badAverage, kWaveOutBadFormat},
        {"not PCM", notPcm, kWaveOutBadFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A query needs neither a place for the handle nor a target for notices, hence the two
        // nulls; it is not logged as an open.
        EXPECT_EQ(c.result, waveOutOpen(nullptr, 0, &c.format, nullptr, WAVE_FORMAT_QUERY));
    }
    EXPECT_FALSE(script.isOpen());
    EXPECT_EQ(0u, script.countCalls(ScriptedWaveOut::Op::Open));
}

TEST(ScriptedWaveOut, ItsClockIsTheMillisecondClockWhileItLives) {
    ScriptedWaveOut script;
    script.setClockMs(1000);
    EXPECT_EQ(1000u, timeGetTime());
    script.advanceClockMs(250);
    EXPECT_EQ(1250u, timeGetTime());
}

TEST(ScriptedWaveOut, DestroyingItPutsThePreviousDriverBack) {
    // Selects a known driver first, so that there is a recognisable one to return to when the
    // inner scope ends.
    ASSERT_TRUE(selectWaveOutDriver("null"));
    {
        ScriptedWaveOut script(std::vector<ScriptedWaveOut::Device>{});
        EXPECT_EQ(0u, waveOutGetNumDevs());
    }
    WAVEOUTCAPS caps{};
    ASSERT_EQ(kWaveOutOk, waveOutGetDevCaps(0, &caps));
    EXPECT_STREQ("Null Output", caps.szPname);
}

TEST(ScriptedWaveOut, OpensOneDeviceAtATime) {
    ScriptedWaveOut script;
    NoticeRecorder target;
    const PCMWAVEFORMAT format = pcm8(2, 22050);
    HWAVEOUT first = nullptr, second = nullptr;
    ASSERT_EQ(kWaveOutOk, waveOutOpen(&first, WAVE_MAPPER, &format, &target, CALLBACK_WINDOW));
    // The id is kept as it was asked for; the mapper is not turned into a device number.
    EXPECT_EQ(WAVE_MAPPER, script.openDeviceId());
    EXPECT_EQ(22050u, script.openFormat().nSamplesPerSec);
    // The limit holds across ids: a device opened through the mapper also blocks device 0 until it
    // is closed.
    EXPECT_EQ(kWaveOutAllocated, waveOutOpen(&second, 0, &format, &target, CALLBACK_WINDOW));
    EXPECT_EQ(kWaveOutOk, waveOutClose(first));
    EXPECT_EQ(kWaveOutOk, waveOutOpen(&second, 0, &format, &target, CALLBACK_WINDOW));
    EXPECT_EQ(kWaveOutOk, waveOutClose(second));
}

TEST(WaveOutDrivers, UnknownDescriptionsAreRefused) {
    // Names must match exactly, including case and trailing spaces, and a prefix ending in a colon
    // needs something after it.
    const char* refused[] = {"bogus", "alsa:", "capture:", "NULL", "null "};
    for (const char* description : refused) {
        SCOPED_TRACE(description);
        EXPECT_FALSE(selectWaveOutDriver(description));
    }
    const char* accepted[] = {"null", "alsa", "alsa:null", "capture:/tmp/x.wav"};
    for (const char* description : accepted) {
        SCOPED_TRACE(description);
        EXPECT_TRUE(selectWaveOutDriver(description));
    }
}

}  // namespace
