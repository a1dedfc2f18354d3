// The "pulse" driver against a real sound server started by the test (sound_server.h), heard
// through the server's own monitor: every byte written is heard once and in order, blocks come
// back once and in order, a reset goes on from the byte playing, the output comes back by itself
// when the server does, and nothing waits on a server that has stopped.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/sound_server.h"
#include "tests/platform/wave_out_test_support.h"
#include "wavemix/wavemix.h"

using namespace wave_out_test;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr std::uint32_t kRate = 11025;
constexpr std::size_t kBlockBytes = 2048;

// Bytes that tell where they sit: any 32 in a row occur once in the stream, and none is silence
// (0x80), so the first sound in a recording is the first byte played.
Bytes coded(std::size_t count, std::uint32_t seed) {
    Bytes out(count);
    std::uint32_t state = seed * 2654435761u + 1;
    for (std::uint8_t& b : out) {
        state = state * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(0x90 + (state >> 24) % 0x60);
    }
    return out;
}

// Silence as a monitor records it: 0x80, or 0x00 from PipeWire's monitor of an idle sink.
bool isSilence(std::uint8_t b) {
    return b == 0x80 || b == 0x00;
}

// Where `part` (its first 32 bytes) first occurs in `in` from `from` on; npos when nowhere.
std::size_t find(const Bytes& in, const Bytes& part, std::size_t from = 0,
                 std::size_t partFrom = 0) {
    const std::size_t probe = std::min<std::size_t>(32, part.size() - partFrom);
    auto at = std::search(in.begin() + static_cast<std::ptrdiff_t>(std::min(from, in.size())),
                          in.end(), part.begin() + static_cast<std::ptrdiff_t>(partFrom),
                          part.begin() + static_cast<std::ptrdiff_t>(partFrom + probe));
    return at == in.end() ? std::string::npos : static_cast<std::size_t>(at - in.begin());
}

std::string compare(const Bytes& heard, std::size_t at, const Bytes& expected, std::size_t from,
                    std::size_t count) {
    if (at + count > heard.size()) {
        return "recording ends " + std::to_string(at + count - heard.size()) + " bytes early";
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (heard[at + i] != expected[from + i]) {
            return "differs at byte " + std::to_string(from + i) + " of " + std::to_string(count);
        }
    }
    return "same";
}

// A server's monitor misses the first few milliseconds of a stream that starts on an idle sink
// (its sink renders ahead and the monitor does not take back what it passed on; pacat's sound
// loses the same), so a stream is found by its bytes from kStartSkip on. Before that, each byte
// heard is either the stream's own or silence, and at most kStartSkip of them are silence.
constexpr std::size_t kStartSkip = 441;  // 40 ms
// How far the seam of a reset may wander from the position reported (see the reset's test).
constexpr std::size_t kSeamBytes = 441;  // 40 ms
// A block comes back once the server has read it, which the sink's latency puts before it is
// heard: with three blocks in flight, at most the two behind it are still to be heard.
constexpr std::size_t kNoticeLeadBytes = 2 * kBlockBytes;

// Where the stream's first byte sits in the recording, or npos when it was not heard.
std::size_t locate(const Bytes& heard, const Bytes& stream, std::size_t from = 0) {
    const std::size_t at = find(heard, stream, from, kStartSkip);
    if (at == std::string::npos || at < kStartSkip) return std::string::npos;
    return at - kStartSkip;
}

std::string compareStart(const Bytes& heard, std::size_t at, const Bytes& stream) {
    for (std::size_t i = 0; i < kStartSkip; ++i) {
        if (heard[at + i] != stream[i] && heard[at + i] != 0x80) {
            return "byte " + std::to_string(i) + " is neither its own nor silence";
        }
    }
    return "same";
}

// Blocks written as the mixer writes them: a ring of headers, each refilled with the stream's
// next bytes when it comes back, until the stream is used up.
class BlockFeeder {
  public:
    BlockFeeder(platform::HWAVEOUT device, const Bytes& stream, std::size_t ringBlocks)
        : device_(device), stream_(stream) {
        for (std::size_t i = 0; i < ringBlocks; ++i) {
            blocks_.push_back(std::make_unique<Block>(kBlockBytes, 0));
            EXPECT_EQ(platform::kWaveOutOk,
                      platform::waveOutPrepareHeader(device_, &blocks_.back()->header));
        }
    }
    // Blocks still written come back first: the device must not keep headers that go.
    ~BlockFeeder() {
        platform::waveOutReset(device_);
        for (auto& block : blocks_) platform::waveOutUnprepareHeader(device_, &block->header);
    }

    // Writes every free block (between a pause and a restart when `together`).
    void fill(bool together) {
        if (together) platform::waveOutPause(device_);
        for (auto& block : blocks_) {
            if (block->header.dwFlags & platform::WHDR_INQUEUE) continue;
            if (next_ >= stream_.size()) break;
            const std::size_t bytes = std::min(kBlockBytes, stream_.size() - next_);
            std::copy_n(stream_.begin() + static_cast<std::ptrdiff_t>(next_), bytes,
                        block->bytes.begin());
            block->header.dwBufferLength = static_cast<std::uint32_t>(bytes);
            const platform::WaveOutResult result = platform::waveOutWrite(device_, &block->header);
            results.push_back(result);
            if (result != platform::kWaveOutOk) continue;
            next_ += bytes;
            inFlight.push_back({&block->header, next_});
        }
        if (together) platform::waveOutRestart(device_);
    }

    // A notice: it must carry the oldest block in flight.
    void noticed(platform::WAVEHDR* header, std::uint32_t position) {
        ASSERT_FALSE(inFlight.empty()) << "a notice with no block in flight";
        EXPECT_EQ(inFlight.front().header, header) << "notice out of order";
        EXPECT_GE(position + positionBase + kNoticeLeadBytes, inFlight.front().end)
            << "notice long before its end was heard";
        inFlight.pop_front();
        ++returned;
    }

    bool used() const { return next_ >= stream_.size() && inFlight.empty(); }
    std::size_t writtenBytes() const { return next_; }

    struct InFlight {
        platform::WAVEHDR* header;
        std::size_t end;  // stream bytes written up to the block's end
    };
    std::deque<InFlight> inFlight;
    std::vector<platform::WaveOutResult> results;
    std::size_t returned = 0;
    std::size_t positionBase = 0;

  private:
    platform::HWAVEOUT device_;
    const Bytes& stream_;
    std::size_t next_ = 0;
    std::vector<std::unique_ptr<Block>> blocks_;
};

class PulseOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<sound_server::Server>();
        ASSERT_TRUE(server_->start()) << "the sound server did not start";
        ASSERT_TRUE(platform::selectWaveOutDriver("pulse"));
    }
    void TearDown() override {
        if (device_ != nullptr) {
            EXPECT_EQ(platform::kWaveOutOk, platform::waveOutClose(device_));
        }
        device_ = nullptr;
        server_.reset();
    }

    void open(NoticeRecorder* recorder) {
        const platform::PCMWAVEFORMAT format = pcm8(1, kRate);
        ASSERT_EQ(platform::kWaveOutOk,
                  platform::waveOutOpen(&device_, 0, &format, recorder, platform::CALLBACK_WINDOW));
    }

    std::unique_ptr<sound_server::Server> server_;
    platform::HWAVEOUT device_ = nullptr;
};

// Plays a stream block by block as the mixer does and checks what the monitor heard. Of the last
// `unsureTailBytes` it asks only that each byte heard is the stream's own or silence. With
// `serverGapsAllowed`, silence the server itself inserted (a cycle it missed) may come between
// the stream's bytes, which must still all be heard, once and in order.
void playsEveryByteOnceInOrder(const sound_server::Server& server, platform::HWAVEOUT* device,
                               std::size_t unsureTailBytes, bool serverGapsAllowed) {
    sound_server::MonitorRecording recording(server);
    ASSERT_TRUE(recording.start());
    NoticeRecorder recorder;
    const platform::PCMWAVEFORMAT format = pcm8(1, kRate);
    ASSERT_EQ(platform::kWaveOutOk,
              platform::waveOutOpen(device, 0, &format, &recorder, platform::CALLBACK_WINDOW));
    const Bytes stream = coded(14 * kBlockBytes + 700, 1);
    BlockFeeder feeder(*device, stream, 3);
    recorder.onNotice = [&] {
        feeder.noticed(recorder.notices.back().header, recorder.positions.back());
        feeder.fill(false);
    };
    feeder.fill(true);
    ASSERT_TRUE(runUntil([&] { return feeder.used(); }, 15000));
    runFor(1000);
    const Bytes heard = recording.stop();

    EXPECT_EQ(15u, feeder.returned);
    const std::size_t start = locate(heard, stream);
    ASSERT_NE(std::string::npos, start) << "the stream was not heard";
    EXPECT_EQ("same", compareStart(heard, start, stream));
    const std::size_t sure = stream.size() - unsureTailBytes;
    if (serverGapsAllowed) {
        Bytes sounding;
        for (std::size_t i = start + kStartSkip; i < heard.size(); ++i) {
            if (!isSilence(heard[i])) sounding.push_back(heard[i]);
        }
        EXPECT_EQ("same", compare(sounding, 0, stream, kStartSkip, sure - kStartSkip));
        return;
    }
    EXPECT_EQ("same", compare(heard, start + kStartSkip, stream, kStartSkip, sure - kStartSkip));
    for (std::size_t i = sure; i < stream.size() && start + i < heard.size(); ++i) {
        EXPECT_TRUE(heard[start + i] == stream[i] || isSilence(heard[start + i])) << i;
    }
    EXPECT_TRUE(std::all_of(
        heard.begin() + static_cast<std::ptrdiff_t>(std::min(heard.size(), start + stream.size())),
        heard.end(), isSilence))
        << "only silence follows the last byte";
}

TEST_F(PulseOutput, PlaysEveryByteOnceInOrderAndReturnsEachBlockOnceInOrder) {
    playsEveryByteOnceInOrder(*server_, &device_, 0, false);
}

// The same through PipeWire's pipewire-pulse, the other server a desktop runs. PipeWire keeps
// back the part of its last cycle that a stream running dry has not filled (here the last 60
// bytes), and without real-time priority (none here) it may miss a cycle on a loaded machine and
// play silence there; all it plays is byte for byte the stream.
TEST(PulseOutputOnPipeWire, PlaysEveryByteOnceInOrderAndReturnsEachBlockOnceInOrder) {
    sound_server::Server server(sound_server::Server::Kind::kPipeWire);
    ASSERT_TRUE(server.start()) << "PipeWire did not start";
    ASSERT_TRUE(platform::selectWaveOutDriver("pulse"));
    platform::HWAVEOUT device = nullptr;
    playsEveryByteOnceInOrder(server, &device, 256, true);
    if (device != nullptr) {
        EXPECT_EQ(platform::kWaveOutOk, platform::waveOutClose(device));
    }
}

TEST_F(PulseOutput, AResetGoesOnFromTheBytePlayingWithinAFewMilliseconds) {
    sound_server::MonitorRecording recording(*server_);
    ASSERT_TRUE(recording.start());
    NoticeRecorder recorder;
    open(&recorder);
    const Bytes before = coded(3 * kBlockBytes, 2);
    const Bytes after = coded(3 * kBlockBytes, 3);
    BlockFeeder first(device_, before, 3);
    BlockFeeder second(device_, after, 3);
    // Every block written before the reset comes back before any written after it, in order:
    // those played, then those the reset hands back.
    recorder.onNotice = [&] {
        if (!first.inFlight.empty()) {
            first.noticed(recorder.notices.back().header, 0xFFFFFF);
            return;
        }
        second.noticed(recorder.notices.back().header, recorder.positions.back());
    };
    first.fill(true);
    runFor(250);
    std::uint32_t heardAtReset = 0;
    ASSERT_EQ(platform::kWaveOutOk, platform::waveOutGetPosition(device_, &heardAtReset));
    ASSERT_EQ(platform::kWaveOutOk, platform::waveOutReset(device_));
    second.fill(true);
    ASSERT_TRUE(runUntil([&] { return second.used(); }, 10000));
    runFor(300);
    const Bytes heard = recording.stop();

    // On the timeline of the bytes written, position p sounds the first bytes before the cut
    // and the second bytes, written from the position the reset reported, after it. The cut is
    // where the server stood when it dropped its buffer, a little after the position reported.
    // A sink that had rendered ahead takes part of that back on the flush, at a moment of its
    // own, so the seam may hold a short silence or lose or repeat a few milliseconds of the
    // second bytes; past it they are heard whole and in order, each once.
    const std::size_t start = locate(heard, before);
    ASSERT_NE(std::string::npos, start) << "the first bytes were not heard";
    EXPECT_EQ("same", compareStart(heard, start, before));
    std::size_t cut = kStartSkip;
    while (cut < before.size() && start + cut < heard.size() && heard[start + cut] == before[cut]) {
        ++cut;
    }
    EXPECT_GE(cut + kSeamBytes, heardAtReset) << "bytes before the position reported were lost";
    EXPECT_LE(cut, heardAtReset + kSeamBytes) << "the cut lies far past the position reported";
    std::size_t resumed = cut;
    while (start + resumed < heard.size() && isSilence(heard[start + resumed])) ++resumed;
    EXPECT_LE(resumed - cut, kSeamBytes) << "a long silence at the seam";
    ASSERT_LT(start + resumed + 32, heard.size()) << "the second bytes were not heard";
    const Bytes probe(heard.begin() + static_cast<std::ptrdiff_t>(start + resumed),
                      heard.begin() + static_cast<std::ptrdiff_t>(start + resumed + 32));
    const std::size_t from = find(after, probe);
    ASSERT_NE(std::string::npos, from) << "what follows the cut is not the second bytes";
    // Where the second bytes resume lies within the seam of where the timeline puts them.
    EXPECT_LE(static_cast<double>(from + heardAtReset), static_cast<double>(resumed + kSeamBytes));
    EXPECT_GE(static_cast<double>(from + heardAtReset + kSeamBytes), static_cast<double>(resumed));
    EXPECT_EQ("same", compare(heard, start + resumed, after, from, after.size() - from))
        << "after the seam";
    EXPECT_TRUE(
        std::all_of(heard.begin() + static_cast<std::ptrdiff_t>(std::min(
                                        heard.size(), start + resumed + after.size() - from)),
                    heard.end(), isSilence))
        << "only silence follows";
}

}  // namespace

namespace {

TEST_F(PulseOutput, ComesBackByItselfAfterTheServerRestartsAndRepeatsNothing) {
    auto recording = std::make_unique<sound_server::MonitorRecording>(*server_);
    ASSERT_TRUE(recording->start());
    NoticeRecorder recorder;
    open(&recorder);
    const Bytes stream = coded(14 * kRate, 4);
    BlockFeeder feeder(device_, stream, 3);
    recorder.onNotice = [&] {
        feeder.noticed(recorder.notices.back().header, recorder.positions.back());
        feeder.fill(false);
    };
    feeder.fill(true);
    runFor(1500);
    server_->crash();
    const Bytes heardBefore = recording->stop();
    const std::size_t returnedAtCrash = feeder.returned;
    runFor(1000);
    EXPECT_GT(feeder.returned, returnedAtCrash + 3) << "blocks keep coming back while it is away";

    ASSERT_TRUE(server_->start()) << "the sound server did not start again";
    recording = std::make_unique<sound_server::MonitorRecording>(*server_);
    ASSERT_TRUE(recording->start());
    runFor(4500);
    const Bytes heardAfter = recording->stop();

    for (platform::WaveOutResult result : feeder.results) EXPECT_EQ(platform::kWaveOutOk, result);
    const std::size_t start = locate(heardBefore, stream);
    ASSERT_NE(std::string::npos, start) << "nothing was heard before the crash";
    std::size_t endBefore = kStartSkip;
    while (start + endBefore < heardBefore.size() &&
           heardBefore[start + endBefore] == stream[endBefore]) {
        ++endBefore;
    }
    EXPECT_GT(endBefore, kRate) << "a second was heard before the crash";

    // After the restart the stream goes on at the place the clock reached, past the gap.
    const auto sound = std::find_if(heardAfter.begin(), heardAfter.end(),
                                    [](std::uint8_t b) { return b != 0x80; });
    ASSERT_NE(heardAfter.end(), sound) << "no sound after the server came back";
    const std::size_t resumedAt = static_cast<std::size_t>(sound - heardAfter.begin()) + kStartSkip;
    ASSERT_LT(resumedAt + 32, heardAfter.size());
    const Bytes probe(heardAfter.begin() + static_cast<std::ptrdiff_t>(resumedAt),
                      heardAfter.begin() + static_cast<std::ptrdiff_t>(resumedAt + 32));
    const std::size_t offset = find(stream, probe);
    ASSERT_NE(std::string::npos, offset) << "what was heard after the restart is not the stream's";
    EXPECT_GT(offset, endBefore + kRate / 2) << "the gap was played after all";
    const std::size_t heardBytes = std::min(heardAfter.size() - resumedAt, stream.size() - offset);
    EXPECT_GT(heardBytes, kRate) << "a second is heard after the restart";
    EXPECT_EQ("same", compare(heardAfter, resumedAt, stream, offset, heardBytes - 441));
}

}  // namespace

namespace {

std::vector<std::string> noticeErrors;
void recordNoticeError(const EWaveMixError& error) {
    noticeErrors.push_back(error.what());
}

class FinishedPlays final : public TNotifyTarget {
  public:
    void post(uint32_t, int32_t, TLoadedWave*) noexcept override { ++count; }
    int count = 0;
};

void putLe32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// An 8-bit mono 11025 Hz WAVE image of `data`.
Bytes waveImage(const Bytes& data) {
    Bytes image = {'R', 'I', 'F', 'F'};
    putLe32(image, 36 + static_cast<std::uint32_t>(data.size()));
    for (char c : std::string("WAVEfmt ")) image.push_back(static_cast<std::uint8_t>(c));
    putLe32(image, 16);
    for (std::uint8_t b : {1, 0, 1, 0}) image.push_back(b);
    putLe32(image, kRate);
    putLe32(image, kRate);
    for (std::uint8_t b : {1, 0, 8, 0}) image.push_back(b);
    for (char c : std::string("data")) image.push_back(static_cast<std::uint8_t>(c));
    putLe32(image, static_cast<std::uint32_t>(data.size()));
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

// The mixer over the pulse driver, as the game uses it: an outage reaches the game's error
// handler only when it lasts, and a stopped server never holds up the user-interface thread.
class PulseMixer : public PulseOutput {
  protected:
    void SetUp() override {
        PulseOutput::SetUp();
        noticeErrors.clear();
        WaveMixSetNoticeErrorHandler(recordNoticeError);
        session_ = WaveMixInit();
        WaveMixActivate(session_, true);
        WaveMixChannelOpen(session_, 0, MIX_ALL);
        image_ = waveImage(coded(kRate / 2, 5));
    }
    void TearDown() override {
        for (TLoadedWave* wave : waves_) WaveMixReleaseWave(session_, wave);
        WaveMixEndSession(session_);
        WaveMixSetNoticeErrorHandler(nullptr);
        PulseOutput::TearDown();
    }

    TLoadedWave* load() {
        TMemoryWaveImage memory{image_.data(), image_.size()};
        waves_.push_back(WaveMixLoadWave(session_, &memory, nullptr, MIX_LOAD_MEMORY));
        return waves_.back();
    }
    void play(int32_t channel, TLoadedWave* wave, uint16_t loops, TNotifyTarget* target) {
        TPlayParams params{24, session_, channel, wave, target, 0, loops};
        WaveMixPlay(&params);
    }

    hMixSession session_ = nullptr;
    Bytes image_;
    std::vector<TLoadedWave*> waves_;
};

TEST_F(PulseMixer, AnOutageReachesTheGameOnceAndOnlyWhenItOutlastsTenSeconds) {
    FinishedPlays finished;
    play(0, load(), 0xFFFF, nullptr);  // endless: the mixer keeps writing, as while sounding
    runFor(1000);

    // Away for three seconds: nothing to report, and sound comes back by itself.
    server_->crash();
    runFor(3000);
    EXPECT_TRUE(noticeErrors.empty());
    ASSERT_TRUE(server_->start());
    runFor(3000);
    EXPECT_TRUE(noticeErrors.empty());
    play(1, load(), 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 1; }, 5000));

    // Away past the bound: one report, however long it lasts.
    server_->crash();
    runFor(static_cast<int>(platform::kWaveOutOutageReportMs) + 1500);
    EXPECT_EQ((std::vector<std::string>{"Failed to write block to device"}), noticeErrors);
    runFor(2000);
    EXPECT_EQ(1u, noticeErrors.size());

    // Back: the plays go on without another word.
    ASSERT_TRUE(server_->start());
    runFor(6000);
    play(1, load(), 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 2; }, 5000));
    EXPECT_EQ(1u, noticeErrors.size());
}

// How long the calling thread has slept, waiting on something, since it started: its wall time
// less the time it ran and the time it stood ready to run (/proc's schedstat). A loaded machine
// stretches the other two; only a wait on a file descriptor, a lock or a timer shows here.
class SleepClock {
  public:
    SleepClock() { wall_.start(), base_ = offCpuReadyNs(); }
    qint64 sleptMs() const { return (wall_.nsecsElapsed() - (offCpuReadyNs() - base_)) / 1000000; }
    void restart() { *this = SleepClock(); }

  private:
    static qint64 offCpuReadyNs() {
        std::ifstream in("/proc/thread-self/schedstat");
        qint64 ranNs = 0, readyNs = 0;
        in >> ranNs >> readyNs;
        return ranNs + readyNs;
    }
    QElapsedTimer wall_;
    qint64 base_ = 0;
};

TEST_F(PulseMixer, AStoppedServerNeverHoldsTheUserInterfaceThreadForAFrame) {
    ASSERT_TRUE(std::ifstream("/proc/thread-self/schedstat"))
        << "no schedstat to tell sleep from load";
    FinishedPlays finished;
    play(0, load(), 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 1; }, 5000));

    server_->freeze();
    // The event loop turns all along: between two ticks of a 5 ms timer the thread sleeps little
    // longer than that, and a cue's load and play sleep not at all.
    SleepClock sinceTick;
    qint64 longestSleepMs = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longestSleepMs = std::max(longestSleepMs, sinceTick.sleptMs());
        sinceTick.restart();
    });
    tick.start(5);
    qint64 longestCallSleepMs = 0;
    for (int press = 0; press < 8; ++press) {
        SleepClock call;
        play(0, load(), 0, nullptr);  // a cue: the wave is loaded (the format asked) and played
        longestCallSleepMs = std::max(longestCallSleepMs, call.sleptMs());
        runFor(500);
    }
    tick.stop();
    EXPECT_LT(longestCallSleepMs, 16) << "a cue waited on the stopped server";
    EXPECT_LT(longestSleepMs, 16) << "the event loop waited on the stopped server";

    // Thawed, the server is reached again and plays.
    server_->thaw();
    play(1, load(), 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 2; }, 15000));
}

}  // namespace
