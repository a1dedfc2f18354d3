// The drivers that really play, over the same cases: "null", "capture:PATH" and ALSA's "null"
// PCM (which needs no sound card). They run on the real clock, so the tests wait for notices in
// the event loop with generous bounds and never assert how long anything took.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <fstream>
#include <numeric>
#include <string>

#include "platform/alsa/pcm_calls.h"
#include "platform/wave_out.h"
#include "platform/wave_out_stream.h"
#include "tests/platform/wave_out_test_support.h"

using namespace platform;
using namespace wave_out_test;

namespace {

// A device of one driver, opened for one case and closed with it.
struct OpenDevice {
    // The members are initialised before this body runs, so the open can store into `device` and
    // take the address of `target`. If the driver is refused, `&&` skips the open and `ok` stays
    // false.
    OpenDevice(const std::string& driver, const PCMWAVEFORMAT& format) {
        ok = selectWaveOutDriver(driver) &&
             waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW) == kWaveOutOk;
    }
    // The close runs before the members are destroyed, so the recorder given to the device at the
    // open is still alive. When the open failed there is nothing to close.
    ~OpenDevice() {
        if (ok) {
            EXPECT_EQ(kWaveOutOk, waveOutClose(device));
        }
    }
    NoticeRecorder target;
    HWAVEOUT device = nullptr;
    bool ok = false;
};

// Each test gets a fresh fixture and with it a fresh temporary folder, so a capture file from one
// test cannot reach another.
class PlayingDrivers : public ::testing::Test {
  protected:
    std::vector<std::string> drivers() const {
        return {"null", "alsa:null", "capture:" + capturePath()};
    }
    std::string capturePath() const { return dir_.filePath("capture.wav").toStdString(); }

    // Runs `body` on a device of each driver in turn, opened with `format`.
    void onEachDriver(const PCMWAVEFORMAT& format,
                      const std::function<void(NoticeRecorder&, HWAVEOUT)>& body) {
        // `opened` ends with each turn, so one driver's device is closed before the next driver is
        // selected. A failed open leaves this loop and skips the remaining drivers, while an
        // ASSERT that fails inside `body` leaves only `body`, and the next driver still runs.
        for (const std::string& driver : drivers()) {
            SCOPED_TRACE(driver);
            OpenDevice opened(driver, format);
            ASSERT_TRUE(opened.ok);
            body(opened.target, opened.device);
        }
    }

    QTemporaryDir dir_;
};

// Blocks are held by pointer so that their headers keep their addresses when the vector grows or
// is moved. The device is given those addresses, and the notices are matched against them.
std::vector<std::unique_ptr<Block>> makeBlocks(std::vector<std::size_t> sizes) {
    std::vector<std::unique_ptr<Block>> blocks;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The second argument differs from block to block: 0, 31, 62 and so on. The cast wraps it
        // at 256, so i = 9 gives 279 - 256 = 23, and no value repeats within the first 256 blocks.
        blocks.push_back(std::make_unique<Block>(sizes[i], static_cast<std::uint8_t>(i * 31)));
    }
    return blocks;
}

// A failed ASSERT returns only from this helper. The calling test goes on, with the later blocks
// neither prepared nor written.
void prepareAndWrite(HWAVEOUT device, const std::vector<std::unique_ptr<Block>>& blocks,
                     std::size_t from = 0) {
    for (std::size_t i = from; i < blocks.size(); ++i) {
        ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device, &blocks[i]->header));
        ASSERT_EQ(kWaveOutOk, waveOutWrite(device, &blocks[i]->header));
    }
}

// Only EXPECT can be used here, because ASSERT needs a function that returns void.
std::uint32_t positionOf(HWAVEOUT device) {
    std::uint32_t position = 0;
    EXPECT_EQ(kWaveOutOk, waveOutGetPosition(device, &position));
    return position;
}

void expectNoticedInOrder(const NoticeRecorder& target,
                          const std::vector<std::unique_ptr<Block>>& blocks) {
    // The sizes must match before the loop indexes the notices. This also catches a block that was
    // noticed twice.
    ASSERT_EQ(blocks.size(), target.notices.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        EXPECT_EQ(&blocks[i]->header, target.notices[i].header);
        // The flags are compared as a whole, so a further flag still set at the notice fails too.
        EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, target.notices[i].flags);
    }
}

TEST_F(PlayingDrivers, BlocksPlayInOrderAndTheCounterPassesEachBlockBeforeItsNotice) {
    onEachDriver(pcm8(1, 44100), [&](NoticeRecorder& target, HWAVEOUT device) {
        // The blocks add up to 3969 bytes, which is 90 ms at 44100 bytes a second. The sizes
        // differ so that a counter moving by a fixed step per block would not match the ends
        // checked below.
        auto blocks = makeBlocks({441, 882, 441, 1323, 441, 441});
        prepareAndWrite(device, blocks);

        std::uint32_t lastPosition = 0;
        bool monotonic = true;
        // The condition is also the sampler: every time it is evaluated it reads the counter and
        // compares it with the reading before. One step backwards leaves `monotonic` false for
        // good.
        ASSERT_TRUE(runUntil([&] {
            const std::uint32_t now = positionOf(device);
            monotonic = monotonic && now >= lastPosition;
            lastPosition = now;
            return target.notices.size() == blocks.size();
        }));
        EXPECT_TRUE(monotonic);
        expectNoticedInOrder(target, blocks);
        // A notice never comes before the counter has passed the end of its block.
        std::uint32_t end = 0;
        // `end` runs through 441, 1323, 1764, 3087, 3528 and 3969. The check is "at least" because
        // the counter may already be inside a later block when a notice is handled.
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            end += blocks[i]->header.dwBufferLength;
            EXPECT_GE(target.positions[i], end) << "block " << i;
        }
        // Once all blocks are back the counter must stand at exactly 3969, so nothing beyond the
        // written bytes is counted.
        EXPECT_EQ(end, positionOf(device));
    });
}

TEST_F(PlayingDrivers, PauseHoldsTheBlocksAndRestartPlaysThemOnWithoutLosingAByte) {
    onEachDriver(pcm8(1, 44100), [&](NoticeRecorder& target, HWAVEOUT device) {
        // Paused before the first write, as the mixer does to start its blocks together.
        ASSERT_EQ(kWaveOutOk, waveOutPause(device));
        auto first = makeBlocks({441, 441, 441});
        prepareAndWrite(device, first);
        // The three blocks last 30 ms (1323 bytes at 44100 a second), so a pause that failed to
        // hold them would show within this wait.
        runFor(60);
        EXPECT_TRUE(target.notices.empty());
        EXPECT_EQ(0u, positionOf(device));
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device));
        ASSERT_TRUE(runUntil([&] { return target.notices.size() == 3; }));
        EXPECT_EQ(1323u, positionOf(device));

        // Paused while playing: the counter stands still until the restart.
        auto second = makeBlocks(std::vector<std::size_t>(50, 441));
        // Fifty blocks are half a second of sound, which leaves plenty still to play when the
        // pause comes after the first of them.
        prepareAndWrite(device, second);
        // The three notices of the first part are still in the list, so the fourth is the first
        // one from this batch. Several may arrive between two looks, hence "at least".
        ASSERT_TRUE(runUntil([&] { return target.notices.size() >= 4; }));
        ASSERT_EQ(kWaveOutOk, waveOutPause(device));
        const std::uint32_t pausedAt = positionOf(device);
        const std::size_t noticesAtPause = target.notices.size();
        runFor(60);
        EXPECT_EQ(pausedAt, positionOf(device));
        // Fewer than 53 notices, 3 + 50, shows that the pause fell in the middle of the sound.
        // With everything already played, a counter standing still would prove nothing.
        EXPECT_LT(noticesAtPause, 53u);
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device));
        ASSERT_TRUE(runUntil([&] { return target.notices.size() == 53; }));
        // The counter runs on across both pauses: 1323 + 22050 = 23373 bytes.
        EXPECT_EQ(1323u + 50 * 441, positionOf(device));
    });
}

TEST_F(PlayingDrivers, ResetReturnsEveryWrittenBlockAndTheCounterStartsAgain) {
    onEachDriver(pcm8(1, 11025), [&](NoticeRecorder& target, HWAVEOUT device) {
        auto blocks = makeBlocks(std::vector<std::size_t>(6, 2048));  // about 1.1 s
        prepareAndWrite(device, blocks);
        // Waiting for one notice means the reset meets both kinds of block, those already returned
        // and those still queued. A block lasts about 186 ms, so most of the sound is still to
        // come.
        ASSERT_TRUE(runUntil([&] { return !target.notices.empty(); }));

        ASSERT_EQ(kWaveOutOk, waveOutReset(device));
        // The counter and the header flags are read before the event loop runs again, so the reset
        // must have finished with both by the time it returns. The notices are waited for
        // separately below.
        EXPECT_EQ(0u, positionOf(device));
        for (const auto& block : blocks)
            EXPECT_EQ(WHDR_PREPARED | WHDR_DONE, block->header.dwFlags);
        // The count includes blocks returned before the reset, so each block must be noticed once
        // over the whole run, in the order written.
        ASSERT_TRUE(runUntil([&] { return target.notices.size() == blocks.size(); }));
        expectNoticedInOrder(target, blocks);

        // Blocks that came back are written again and play from a counter of 0.
        prepareAndWrite(device, {});
        // The header still carries WHDR_PREPARED, as checked above, so it is written again without
        // another prepare.
        ASSERT_EQ(kWaveOutOk, waveOutWrite(device, &blocks[0]->header));
        ASSERT_TRUE(runUntil([&] { return target.notices.size() == blocks.size() + 1; }));
        EXPECT_EQ(2048u, positionOf(device));
    });
}

TEST_F(PlayingDrivers, MemoryStaysBoundedWhileBlocksAreWrittenAgainAsTheyComeBack) {
    onEachDriver(pcm8(2, 44100), [&](NoticeRecorder& target, HWAVEOUT device) {
        // As the mixer does: three blocks, each written again as soon as it is back.
        auto blocks = makeBlocks({4096, 4096, 4096});
        prepareAndWrite(device, blocks);
        constexpr std::size_t kWrites = 24;  // about 100 KB, 1.1 s
        std::size_t written = blocks.size();
        std::size_t largestBuffer = 0;
        ASSERT_TRUE(runUntil([&] {
            // The buffer is measured at each look, before any block is written again. The cast to
            // a reference throws if the device is not a StreamDevice, so every driver in the list
            // has to be one.
            largestBuffer =
                std::max(largestBuffer, dynamic_cast<StreamDevice&>(*device).bufferBytes());
            // `notices.size() + 3` is the number of writes that returned blocks allow so far. With
            // 3 written and no notice, 3 > 3 is false; after the first notice 4 > 3 holds and
            // notice 0 is written again. The same condition keeps the index `written - 3` inside
            // the list.
            while (written < kWrites && target.notices.size() + blocks.size() > written) {
                EXPECT_EQ(kWaveOutOk, waveOutWrite(device, target.notices[written - 3].header));
                ++written;
            }
            return target.notices.size() == kWrites;
        }));
        EXPECT_EQ(kWrites * 4096, positionOf(device));
        // The limit is four blocks of 4096 bytes, one more than are ever in flight. A buffer that
        // kept all it was given would grow to 98304 bytes.
        EXPECT_LE(largestBuffer, 16384u);
    });
}

std::uint32_t le32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    // Bytes are taken from the highest down, so 44 AC 00 00 gives 0xAC44 = 44100. The cast to
    // unsigned is needed because QByteArray holds `char`, and where that is signed a byte such as
    // AC would fill the upper bits with ones.
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t le16(const QByteArray& bytes, int at) {
    // The bytes 22 56 give 0x5622 = 22050. Both are widened to `int` for the shift, so the result
    // is cast back to 16 bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

TEST_F(PlayingDrivers, TheCaptureFileHoldsEveryPlayedByteInOrderAcrossReopening) {
    // The driver is selected once for both opens below, since the second open has to continue the
    // recording of the first.
    ASSERT_TRUE(selectWaveOutDriver("capture:" + capturePath()));
    NoticeRecorder target;
    HWAVEOUT device = nullptr;
    const PCMWAVEFORMAT format = pcm8(2, 22050);
    // Odd sizes split stereo frames between blocks; the stream stays whole.
    auto blocks = makeBlocks({1000, 1001, 999, 1500, 3});
    std::vector<std::uint8_t> expected;
    for (const auto& block : blocks) {
        expected.insert(expected.end(), block->bytes.begin(), block->bytes.end());
    }

    ASSERT_EQ(kWaveOutOk, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
    prepareAndWrite(device, blocks);
    ASSERT_TRUE(runUntil([&] { return target.notices.size() == 2; }));
    // The pause falls in the middle of the recording. Silence written for it, or bytes dropped by
    // it, would show in the comparison of the data at the end.
    ASSERT_EQ(kWaveOutOk, waveOutPause(device));
    runFor(20);
    ASSERT_EQ(kWaveOutOk, waveOutRestart(device));
    ASSERT_TRUE(runUntil([&] { return target.notices.size() == blocks.size(); }));
    ASSERT_EQ(kWaveOutOk, waveOutClose(device));

    // Taking the device again goes on with the same recording.
    Block more(300, 200);
    // The first part ends at 4503 bytes, in the middle of a stereo frame, and these 300 bytes must
    // follow directly. That makes 4803 bytes in all.
    expected.insert(expected.end(), more.bytes.begin(), more.bytes.end());
    ASSERT_EQ(kWaveOutOk, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
    ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device, &more.header));
    ASSERT_EQ(kWaveOutOk, waveOutWrite(device, &more.header));
    ASSERT_TRUE(runUntil([&] { return target.notices.size() == blocks.size() + 1; }));
    ASSERT_EQ(kWaveOutOk, waveOutClose(device));

    QFile file(QString::fromStdString(capturePath()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wave = file.readAll();
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(expected.size());
    // RIFF chunks are padded to an even length. An odd total is required so that the padding is
    // really exercised; the file is then 44 + 4803 + 1 = 4848 bytes.
    ASSERT_EQ(1u, dataBytes % 2) << "the case needs the filler byte";
    ASSERT_EQ(static_cast<qsizetype>(44 + dataBytes + 1), wave.size());
    EXPECT_EQ(QByteArray("RIFF"), wave.mid(0, 4));
    // The RIFF size leaves out its own first 8 bytes, hence 36 instead of 44, but it counts the
    // filler: 36 + 4803 + 1 = 4840.
    EXPECT_EQ(36 + dataBytes + 1, le32(wave, 4));
    EXPECT_EQ(QByteArray("WAVEfmt "), wave.mid(8, 8));
    EXPECT_EQ(16u, le32(wave, 16));
    EXPECT_EQ(WAVE_FORMAT_PCM, le16(wave, 20));
    EXPECT_EQ(2u, le16(wave, 22));
    EXPECT_EQ(22050u, le32(wave, 24));
    EXPECT_EQ(44100u, le32(wave, 28));
    EXPECT_EQ(2u, le16(wave, 32));
    EXPECT_EQ(8u, le16(wave, 34));
    EXPECT_EQ(QByteArray("data"), wave.mid(36, 4));
    // Unlike the RIFF size, the data size leaves out the filler byte, and the range compared below
    // stops before it too.
    EXPECT_EQ(dataBytes, le32(wave, 40));
    const std::vector<std::uint8_t> data(wave.begin() + 44, wave.begin() + 44 + dataBytes);
    EXPECT_EQ(expected, data);
}

TEST(SilentDrivers, DescribeOneAsynchronousStereoDevice) {
    const char* drivers[] = {"null", "capture:/tmp/sorvane-never-opened.wav"};
    for (const char* driver : drivers) {
        SCOPED_TRACE(driver);
        ASSERT_TRUE(selectWaveOutDriver(driver));
        EXPECT_EQ(1u, waveOutGetNumDevs());
        for (int id : {0, WAVE_MAPPER}) {
            WAVEOUTCAPS caps{};
            ASSERT_EQ(kWaveOutOk, waveOutGetDevCaps(id, &caps));
            EXPECT_EQ(2u, caps.wChannels);
            // Without WAVECAPS_SYNC the device is asynchronous: a write returns while the sound is
            // still to be played.
            EXPECT_EQ(0u, caps.dwSupport & WAVECAPS_SYNC);
        }
        WAVEOUTCAPS caps{};
        EXPECT_EQ(kWaveOutBadDeviceId, waveOutGetDevCaps(1, &caps));
    }
}

TEST(CaptureDriver, AFileThatCannotBeWrittenMakesTheOpenFail) {
    // The two paths fail at different steps. The first file cannot be created because its folder
    // is missing; /dev/full can be opened, but every write to it reports a full disk, so the open
    // has to notice failed writes as well.
    const char* drivers[] = {"capture:/sorvane-no-such-folder/capture.wav", "capture:/dev/full"};
    for (const char* driver : drivers) {
        SCOPED_TRACE(driver);
        ASSERT_TRUE(selectWaveOutDriver(driver));
        NoticeRecorder target;
        HWAVEOUT device = nullptr;
        const PCMWAVEFORMAT format = pcm8(1, 11025);
        EXPECT_EQ(kWaveOutNoDriver, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
    }
}

TEST(AlsaDriver, NullPcmIsOneDeviceNamedAsAlsaDescribesIt) {
    ASSERT_TRUE(selectWaveOutDriver("alsa:null"));
    EXPECT_EQ(1u, waveOutGetNumDevs());
    WAVEOUTCAPS caps{};
    ASSERT_EQ(kWaveOutOk, waveOutGetDevCaps(WAVE_MAPPER, &caps));
    EXPECT_STREQ("Discard all samples", caps.szPname);
    EXPECT_EQ(2u, caps.wChannels);
    EXPECT_EQ(0u, caps.dwSupport);

    const PCMWAVEFORMAT mono = pcm8(1, 11025);
    // A format query opens nothing, so it needs neither a place for a handle nor a target, and
    // there is nothing to close afterwards.
    EXPECT_EQ(kWaveOutOk, waveOutOpen(nullptr, 0, &mono, nullptr, WAVE_FORMAT_QUERY));
    PCMWAVEFORMAT sixteenBit = mono;
    sixteenBit.wBitsPerSample = 16;
    EXPECT_EQ(kWaveOutBadFormat, waveOutOpen(nullptr, 0, &sixteenBit, nullptr, WAVE_FORMAT_QUERY));
    EXPECT_EQ(kWaveOutBadDeviceId, waveOutOpen(nullptr, 1, &mono, nullptr, WAVE_FORMAT_QUERY));
}

// Sleeps of the device's writer thread so far (its voluntary context switches); -1 when no
// writer thread runs.
long writerWakeUps() {
    // Linux lists one folder here for each thread of the process, with the thread's name in `comm`
    // and its counters in `status`. A thread that ends during the scan makes the read fail and is
    // passed over.
    const QDir tasks("/proc/self/task");
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::ifstream comm(tasks.filePath(task + "/comm").toStdString());
        std::string name;
        if (!std::getline(comm, name) || name != "wave-out") continue;
        std::ifstream status(tasks.filePath(task + "/status").toStdString());
        for (std::string line; std::getline(status, line);) {
            // The prefix is 24 characters long, and `stol` skips the white space after it.
            // Matching at the start of the line keeps out "nonvoluntary_ctxt_switches:".
            if (line.starts_with("voluntary_ctxt_switches:")) return std::stol(line.substr(24));
        }
    }
    return -1;
}

TEST(AlsaDriver, EveryMixerFormatPlaysAHalfSecondWaveToItsEndWithoutTheWriterSpinning) {
    // As the mixer plays: its blocks (2048 bytes a block at 11025 Hz, twice that at 22050 Hz,
    // four times at 44100 Hz, whatever the channels) kept in flight, each written again as soon
    // as it is back, until half a second of sound has been written.
    struct Case {
        std::uint16_t channels;
        std::uint32_t rate;
    };
    const Case formats[] = {{1, 11025}, {1, 22050}, {1, 44100}, {2, 11025}, {2, 22050}, {2, 44100}};
    for (const Case& format : formats) {
        for (std::size_t blockCount = 3; blockCount <= 6; ++blockCount) {
            SCOPED_TRACE((format.channels == 1 ? "mono " : "stereo ") +
                         std::to_string(format.rate) + " Hz, " + std::to_string(blockCount) +
                         " blocks");
            OpenDevice opened("alsa:null", pcm8(format.channels, format.rate));
            ASSERT_TRUE(opened.ok);
            const std::size_t blockBytes = format.rate / 11025 * 2048;
            const std::size_t waveBytes = format.rate * format.channels / 2;
            // Rounded up to whole blocks. Mono at 11025 Hz needs 5512 bytes, which is 3 blocks of
            // 2048; stereo at 44100 Hz needs 44100 bytes, which is 6 blocks of 8192.
            const std::size_t writes = (waveBytes + blockBytes - 1) / blockBytes;
            auto blocks = makeBlocks(std::vector<std::size_t>(blockCount, blockBytes));
            // The writer names itself as it starts.
            ASSERT_TRUE(runUntil([] { return writerWakeUps() >= 0; }));
            // The baseline is taken before the first write, so sleeps while the thread was
            // starting are not counted.
            const long wakeUpsBefore = writerWakeUps();
            std::size_t written = 0;
            // The mono formats need only 3 writes, so with more blocks than that some are never
            // prepared or written.
            for (; written < std::min(writes, blockCount); ++written) {
                ASSERT_EQ(kWaveOutOk,
                          waveOutPrepareHeader(opened.device, &blocks[written]->header));
                ASSERT_EQ(kWaveOutOk, waveOutWrite(opened.device, &blocks[written]->header));
            }
            const bool playedToTheEnd = runUntil(
                [&] {
                    // Blocks are written again only if the first loop used all of them, so
                    // `written - blockCount` cannot fall below 0. The second condition keeps it
                    // below the number of notices.
                    while (written < writes &&
                           opened.target.notices.size() + blockCount > written) {
                        EXPECT_EQ(kWaveOutOk,
                                  waveOutWrite(opened.device,
                                               opened.target.notices[written - blockCount].header));
                        ++written;
                    }
                    return opened.target.notices.size() == writes;
                },
                5000);
            // Read while the device is still open, because the writer's count can be found only as
            // long as its thread runs.
            const long wakeUps = writerWakeUps() - wakeUpsBefore;
            ASSERT_TRUE(playedToTheEnd)
                << opened.target.notices.size() << " of " << writes
                << " blocks came back; position " << positionOf(opened.device);
            EXPECT_EQ(writes * blockBytes, positionOf(opened.device));
            // Looking every 20 ms while sound is in flight, and at each block's end, the writer
            // wakes about 35 times in half a second; one that polls a sink it cannot fill wakes
            // every millisecond.
            EXPECT_LT(wakeUps, 100);
        }
    }
}

// Counts the PCMs the driver opens.
std::atomic<int> pcmOpens{0};
// The count goes up before the real open is called, so an attempt that fails is counted as well.
int countedOpen(snd_pcm_t** pcm, const char* name) {
    ++pcmOpens;
    return alsa::systemPcmCalls().open(pcm, name);
}

TEST(AlsaDriver, FormatQueriesAnswerFromOneProbeWithoutOpeningThePcmAgain) {
    // The table is a copy of the system calls with only `open` replaced, so everything else
    // reaches ALSA as usual. It is put in place before the driver is selected, so that the first
    // probe is counted too.
    alsa::PcmCalls counted = alsa::systemPcmCalls();
    counted.open = countedOpen;
    const alsa::PcmCalls previous = alsa::exchangePcmCalls(counted);
    pcmOpens = 0;
    ASSERT_TRUE(selectWaveOutDriver("alsa:null"));
    PCMWAVEFORMAT sixteenBit = pcm8(1, 11025);
    sixteenBit.wBitsPerSample = 16;
    // The derived fields follow the sample size, two bytes a frame and twice the bytes a second,
    // so the format is consistent in itself and is refused for its 16 bits.
    sixteenBit.nAvgBytesPerSec *= 2;
    sixteenBit.nBlockAlign = 2;
    struct Case {
        const char* name;
        PCMWAVEFORMAT format;
        int deviceId;
        WaveOutResult expected;
    };
    const Case cases[] = {
        {"mono 11025 Hz", pcm8(1, 11025), 0, kWaveOutOk},
        {"mono 22050 Hz", pcm8(1, 22050), 0, kWaveOutOk},
        {"mono 44100 Hz", pcm8(1, 44100), WAVE_MAPPER, kWaveOutOk},
        {"stereo 11025 Hz", pcm8(2, 11025), 0, kWaveOutOk},
        {"stereo 22050 Hz", pcm8(2, 22050), 0, kWaveOutOk},
        {"stereo 44100 Hz", pcm8(2, 44100), WAVE_MAPPER, kWaveOutOk},
        {"mono 8000 Hz, in the PCM's range", pcm8(1, 8000), 0, kWaveOutOk},
        {"16-bit", sixteenBit, 0, kWaveOutBadFormat},
        {"no such device", pcm8(1, 11025), 1, kWaveOutBadDeviceId},
    };
    const auto askEveryCase = [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.expected,
                      waveOutOpen(nullptr, c.deviceId, &c.format, nullptr, WAVE_FORMAT_QUERY));
        }
        WAVEOUTCAPS caps{};
        EXPECT_EQ(kWaveOutOk, waveOutGetDevCaps(0, &caps));
        EXPECT_STREQ("Discard all samples", caps.szPname);
        EXPECT_EQ(1u, waveOutGetNumDevs());
    };
    {
        SCOPED_TRACE("before any device opens");
        askEveryCase();
        // The second round must get the same answers from what the first one learned: 18 format
        // queries, with the name and the device count asked twice, on a single open.
        askEveryCase();
        EXPECT_EQ(1, pcmOpens.load()) << "one probe, kept";
    }
    {
        SCOPED_TRACE("while a device plays");
        NoticeRecorder target;
        HWAVEOUT device = nullptr;
        const PCMWAVEFORMAT format = pcm8(2, 22050);
        ASSERT_EQ(kWaveOutOk, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
        askEveryCase();
        EXPECT_EQ(kWaveOutOk, waveOutClose(device));
        // The count has run on since the start: one for the probe and one for the device opened
        // here. The queries made while it was open add none.
        EXPECT_EQ(2, pcmOpens.load()) << "only the device's own PCM";
    }
    alsa::exchangePcmCalls(previous);
}

// The sound check plays a block and waits for the output to say it played it.
TEST(OutputCheck, OutputsThatPlayPassAndOneThatCannotOpenFails) {
    struct Case {
        const char* output;
        WaveOutResult expected;
    };
    const Case cases[] = {
        {"null", kWaveOutOk},
        {"alsa:null", kWaveOutOk},
        {"alsa:sorvane_no_such_output", kWaveOutNoDriver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // Selecting an output succeeds even when it does not exist; the failure shows only when
        // the check tries to use it.
        ASSERT_TRUE(selectWaveOutDriver(c.output));
        EXPECT_EQ(c.expected, waveOutCheckPlays(WAVE_MAPPER, pcm8(1, 11025), 3000));
    }
    // The selection outlives the test, so a working driver is left in place of the output that
    // cannot open.
    ASSERT_TRUE(selectWaveOutDriver("null"));
}

TEST(AlsaDriver, AnOutputThatCannotOpenIsNoDeviceAndAlsaStaysQuiet) {
    ASSERT_TRUE(selectWaveOutDriver("alsa:sorvane_no_such_output"));
    // ALSA's library prints its errors to stderr unless told otherwise. The results are kept in
    // variables and checked only after the capture has ended, so no failed check can leave the
    // test with stderr still captured.
    testing::internal::CaptureStderr();
    const std::uint32_t devices = waveOutGetNumDevs();
    WAVEOUTCAPS caps{};
    const WaveOutResult capsResult = waveOutGetDevCaps(0, &caps);
    NoticeRecorder target;
    HWAVEOUT device = nullptr;
    const PCMWAVEFORMAT mono = pcm8(1, 11025);
    const WaveOutResult openResult = waveOutOpen(&device, 0, &mono, &target, CALLBACK_WINDOW);
    const std::string noise = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, devices);
    // Although the count is 0, asking for device 0 reports a missing driver and not a bad device
    // id.
    EXPECT_EQ(kWaveOutNoDriver, capsResult);
    EXPECT_EQ(kWaveOutNoDriver, openResult);
    EXPECT_EQ("", noise);
}

}  // namespace
