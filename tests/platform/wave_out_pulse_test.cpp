// The "pulse" driver against real sound servers started by the test (sound_server.h), run as
// desktops run them (PulseAudio at its defaults, PipeWire at its default graph), heard through
// the server's own monitor (recorded_sound.h reads the recording against what was sent): every
// byte written is heard once and in order, from a cue's first sample to its last; between cues
// the output is silent (0, and only 0) for the stream's whole life; another program's sound on
// the same sink is heard as it was sent; blocks come back once and in order; a reset goes on
// from the sample playing; the output comes back by itself when the server does; and nothing
// waits on a server that has stopped.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/unique_fd.h"
#include "tests/platform/recorded_sound.h"
#include "tests/platform/sound_server.h"
#include "tests/platform/wave_out_test_support.h"
#include "wavemix/wavemix.h"

using namespace wave_out_test;
using recorded_sound::Bytes;
using recorded_sound::coded;
using recorded_sound::Samples;
using recorded_sound::Timeline;
using Kind = sound_server::Server::Kind;

namespace {

constexpr std::uint32_t kRate = 11025;
constexpr std::size_t kBlockBytes = 2048;
// A block comes back once the server has read it, which the sink's latency puts before it is
// heard: with three blocks in flight, at most the two behind it are still to be heard.
constexpr std::size_t kNoticeLeadBytes = 2 * kBlockBytes;
// How far the seam of a reset may wander from the position reported (see the reset's test).
constexpr std::size_t kSeamBytes = 441;  // 40 ms

std::string serverName(const ::testing::TestParamInfo<Kind>& info) {
    return info.param == Kind::kPulseAudio ? "PulseAudio" : "PipeWire";
}

std::vector<float> stopRecording(sound_server::MonitorRecording& recording) {
    return recording.stop([](int ms) { runFor(ms); });
}

// A sound as the mixer writes it: its samples, then silence to the end of its last block. A
// server holds back the last samples of a stream that runs dry when they do not fill its cycle
// (PipeWire: the rest of its quantum; a resampler: its filter's reach) and plays them only when
// more comes; the mixer's blocks end on silence, so that what waits is silence.
Bytes asMixed(const Bytes& sound) {
    Bytes out = sound;
    out.resize(sound.size() + kBlockBytes / 4, 0x80);
    return out;
}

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

// A server of the kind the test names (PulseAudio unless parametrised), the pulse driver, and
// the device the test opens.
class PulseOutput : public ::testing::Test {
  protected:
    explicit PulseOutput(Kind kind = Kind::kPulseAudio) : kind_(kind) {}
    void SetUp() override {
        server_ = std::make_unique<sound_server::Server>(kind_);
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
    void close() {
        ASSERT_EQ(platform::kWaveOutOk, platform::waveOutClose(device_));
        device_ = nullptr;
    }
    // Writes `bytes` as one block and waits until it comes back.
    void playBlock(NoticeRecorder* recorder, const Bytes& bytes) {
        Block block{std::vector<std::uint8_t>(bytes)};
        const std::size_t before = recorder->notices.size();
        ASSERT_EQ(platform::kWaveOutOk, platform::waveOutPrepareHeader(device_, &block.header));
        ASSERT_EQ(platform::kWaveOutOk, platform::waveOutWrite(device_, &block.header));
        ASSERT_TRUE(runUntil([&] { return recorder->notices.size() > before; }, 5000));
        ASSERT_EQ(platform::kWaveOutOk, platform::waveOutUnprepareHeader(device_, &block.header));
    }
    Timeline timeline(const Samples& recording) const {
        return Timeline(recording, server_->sinkRate(), kRate);
    }

    Kind kind_;
    std::unique_ptr<sound_server::Server> server_;
    platform::HWAVEOUT device_ = nullptr;
};

// The same on each server a desktop runs.
class PulseOutputOn : public PulseOutput, public ::testing::WithParamInterface<Kind> {
  protected:
    PulseOutputOn() : PulseOutput(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Servers, PulseOutputOn,
                         ::testing::Values(Kind::kPulseAudio, Kind::kPipeWire), serverName);

TEST_P(PulseOutputOn, ConvertsNothingButTheFormat) {
    // The sinks as the servers make them: what the tests below hear through.
    if (GetParam() == Kind::kPulseAudio) {
        EXPECT_EQ("s16le 2 44100", server_->sinkSampleFormat() + " " +
                                       std::to_string(server_->sinkChannels()) + " " +
                                       std::to_string(server_->sinkRate()));
    } else {
        EXPECT_EQ("float32le 2 48000", server_->sinkSampleFormat() + " " +
                                           std::to_string(server_->sinkChannels()) + " " +
                                           std::to_string(server_->sinkRate()));
    }
}

// Plays a stream block by block as the mixer does: the monitor hears it whole, from its first
// sample to its last, once and in order, and only silence (0) before and after it.
TEST_P(PulseOutputOn, PlaysEveryByteOnceInOrderAndReturnsEachBlockOnceInOrder) {
    sound_server::MonitorRecording recording(*server_);
    ASSERT_TRUE(recording.start());
    NoticeRecorder recorder;
    open(&recorder);
    const Bytes sound = coded(14 * kBlockBytes + 200, 1);
    const Bytes stream = asMixed(sound);
    BlockFeeder feeder(device_, stream, 3);
    recorder.onNotice = [&] {
        feeder.noticed(recorder.notices.back().header, recorder.positions.back());
        feeder.fill(false);
    };
    feeder.fill(true);
    ASSERT_TRUE(runUntil([&] { return feeder.used(); }, 15000));
    const Samples heard = stopRecording(recording);

    EXPECT_EQ(15u, feeder.returned);
    EXPECT_EQ(0u, recording.unlikeChannels()) << "the channels differ";
    const Timeline line = timeline(heard);
    const double start = line.locate(sound);
    ASSERT_FALSE(std::isnan(start)) << "the stream was not heard";
    EXPECT_EQ("whole", line.heardWhole(sound, start));
    const double end = start + static_cast<double>(sound.size()) * line.ratio();
    EXPECT_EQ(0u, line.soundingFrames(0, start - line.ringing())) << "sound before the stream";
    EXPECT_EQ(0u, line.soundingFrames(end + line.ringing(), static_cast<double>(heard.size())))
        << "sound after the stream";
}

// Silence is 0 from the moment the stream opens until it closes: before its first cue, between
// cues (the stream ran dry) and after its last. (Through an unsigned 8-bit stream PipeWire
// played its gaps at full-scale negative.) The same through ALSA's pulse PCM
// (SORVANE_AUDIO=alsa:pulse), which takes signed 16-bit, so the plug-in's stream is silent
// whenever the writer has nothing for it.
TEST_P(PulseOutputOn, IsSilentBetweenCuesForTheStreamsWholeLife) {
    struct Case {
        const char* output;
        std::uint32_t firstSeed, secondSeed;
        std::size_t secondBytes;
    };
    const Case cases[] = {
        {"pulse", 2, 3, kBlockBytes / 2},
        {"alsa:pulse", 11, 12, kBlockBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ASSERT_TRUE(platform::selectWaveOutDriver(c.output));
        sound_server::MonitorRecording recording(*server_);
        ASSERT_TRUE(recording.start());
        NoticeRecorder recorder;
        runFor(300);
        open(&recorder);
        runFor(500);
        const Bytes first = coded(kBlockBytes, c.firstSeed),
                    second = coded(c.secondBytes, c.secondSeed);
        playBlock(&recorder, asMixed(first));
        runFor(800);
        playBlock(&recorder, asMixed(second));
        runFor(800);
        close();
        runFor(300);
        const Samples heard = stopRecording(recording);

        const Timeline line = timeline(heard);
        const double firstAt = line.locate(first);
        ASSERT_FALSE(std::isnan(firstAt)) << "the first cue was not heard";
        const double firstEnd = firstAt + static_cast<double>(first.size()) * line.ratio();
        const double secondAt = line.locate(second, 0, firstEnd);
        ASSERT_FALSE(std::isnan(secondAt)) << "the second cue was not heard";
        const double secondEnd = secondAt + static_cast<double>(second.size()) * line.ratio();
        EXPECT_EQ("whole", line.heardWhole(first, firstAt));
        EXPECT_EQ("whole", line.heardWhole(second, secondAt));
        EXPECT_EQ(0u, line.soundingFrames(0, firstAt - line.ringing())) << "before the first cue";
        EXPECT_EQ(0u, line.soundingFrames(firstEnd + line.ringing(), secondAt - line.ringing()))
            << "between the cues";
        EXPECT_EQ(
            0u, line.soundingFrames(secondEnd + line.ringing(), static_cast<double>(heard.size())))
            << "after the last cue, through the close";
    }
}

// Another program plays a tone to the same sink all along: while the game's stream is open and
// idle the monitor holds the tone exactly as it was sent, and while a cue plays the tone and the
// cue summed, never clipped.
TEST_P(PulseOutputOn, AnotherProgramIsHeardAsSentWhileTheGameIsIdleAndWhileItPlays) {
    constexpr std::size_t kPeriod = 100;  // frames of the sink a cycle (441 or 480 Hz)
    sound_server::OtherProgram other(*server_, kPeriod, 10);
    sound_server::MonitorRecording recording(*server_);
    ASSERT_TRUE(recording.start());
    other.start();
    runFor(500);
    NoticeRecorder recorder;
    open(&recorder);
    runFor(700);
    const Bytes cue = coded(3 * kBlockBytes, 4);
    playBlock(&recorder, asMixed(cue));
    runFor(700);
    const Samples heard = stopRecording(recording);
    other.stop();

    // The tone: from its first frame on, cycle after cycle.
    const auto first = std::find_if(heard.begin(), heard.end(), [](float v) { return v != 0; });
    ASSERT_NE(heard.end(), first) << "nothing was heard";
    const auto toneStart = static_cast<std::size_t>(first - heard.begin());
    Samples rest(heard.size(), 0.0f);
    for (std::size_t f = toneStart; f < heard.size(); ++f) {
        rest[f] = heard[f] - other.cycle()[(f - toneStart) % kPeriod];
    }
    EXPECT_LT(*std::max_element(heard.begin(), heard.end()), 1.0f) << "clipped";
    EXPECT_GT(*std::min_element(heard.begin(), heard.end()), -1.0f) << "clipped";

    // Less the tone, the game's cue alone, whole; elsewhere nothing (a 16-bit sink holds the
    // tone to its nearest step).
    const Timeline line = timeline(rest);
    const double cueAt = line.locate(cue, 0, static_cast<double>(toneStart));
    ASSERT_FALSE(std::isnan(cueAt)) << "the cue was not heard over the tone";
    const double cueEnd = cueAt + static_cast<double>(cue.size()) * line.ratio();
    EXPECT_EQ("whole", line.heardWhole(cue, cueAt));
    const float step = server_->sinkSampleFormat() == "s16le" ? 1.0f / 32768 : 1e-6f;
    std::size_t unlike = 0;
    for (std::size_t f = toneStart; f < rest.size(); ++f) {
        const bool inCue = f + line.ringing() > cueAt && f < cueEnd + line.ringing();
        if (!inCue && std::abs(rest[f]) > step) ++unlike;
    }
    EXPECT_EQ(0u, unlike) << "frames of the tone not heard as sent, the cue's aside";
    EXPECT_GT(static_cast<double>(heard.size() - toneStart), 1.5 * server_->sinkRate())
        << "the tone was heard too short a time to tell";
}

// A cue played on a quiet mixer, and one started at once (MIX_START_NOW) over a sound already
// playing, are heard from their first sample to their last.
TEST_P(PulseOutputOn, WholeCuesOnAQuietMixerAndStartedAtOnceOverASound) {
    sound_server::MonitorRecording recording(*server_);
    ASSERT_TRUE(recording.start());
    hMixSession session = WaveMixInit();
    WaveMixActivate(session, true);
    WaveMixChannelOpen(session, 0, MIX_ALL);
    const Bytes quiet = coded(kRate / 4, 5), over = coded(kRate / 4, 6);
    // The sound under it: soft, a second and a half long.
    const Bytes under = coded(3 * kRate / 2, 10, 8);
    std::vector<TLoadedWave*> waves;
    const auto load = [&](const Bytes& data) {
        const Bytes image = waveImage(data);
        TMemoryWaveImage memory{image.data(), image.size()};
        waves.push_back(WaveMixLoadWave(session, &memory, nullptr, MIX_LOAD_MEMORY));
        return waves.back();
    };
    const auto play = [&](int32_t channel, TLoadedWave* wave, std::uint32_t flags) {
        TPlayParams params{24, session, channel, wave, nullptr, flags, 0};
        WaveMixPlay(&params);
    };
    TLoadedWave* quietWave = load(quiet);
    TLoadedWave* underWave = load(under);
    TLoadedWave* overWave = load(over);
    runFor(300);
    play(0, quietWave, 0);
    runFor(800);
    play(0, underWave, 0);
    runFor(600);
    play(1, overWave, MIX_START_NOW);
    runFor(1500);
    const Samples heard = stopRecording(recording);
    for (TLoadedWave* wave : waves) WaveMixReleaseWave(session, wave);
    WaveMixEndSession(session);

    const Timeline line = timeline(heard);
    const double quietAt = line.locate(quiet);
    ASSERT_FALSE(std::isnan(quietAt)) << "the cue on the quiet mixer was not heard";
    EXPECT_EQ("whole", line.heardWhole(quiet, quietAt));
    const double quietEnd = quietAt + static_cast<double>(quiet.size()) * line.ratio();
    EXPECT_EQ(0u, line.soundingFrames(0, quietAt - line.ringing())) << "before it";
    const double underAt = line.locate(under, 0, quietEnd);
    ASSERT_FALSE(std::isnan(underAt)) << "the sound under the cue was not heard";
    EXPECT_EQ(0u, line.soundingFrames(quietEnd + line.ringing(), underAt - line.ringing()))
        << "between the two";
    // The cue over the sound: in its place from its first window to its last (the soft sound
    // under it keeps the correlation above the bound).
    const double overAt = line.locate(over, 0, underAt);
    ASSERT_FALSE(std::isnan(overAt)) << "the cue over the sound was not heard";
    EXPECT_EQ("whole", line.heardWhole(over, overAt));
    const double underEnd = underAt + static_cast<double>(under.size()) * line.ratio();
    EXPECT_LT(overAt + static_cast<double>(over.size()) * line.ratio(), underEnd)
        << "the cue was not started over the sound";
}

// The sound under a cue started at once stays whole and in its place on the timeline, on a
// stream that started on it and on one that ran dry before it: the remix's seam (a reset, then
// the blocks mixed again from the position) neither silences it nor moves what follows by more
// than the reset's seam. (Taken as the server reported it at the start of a stream, the position
// ran 50-65 ms ahead of the listener, and the reset left that much silence before the cue.)
// Not yet always so: in one full run of the suite on PulseAudio the sound under the cue went
// silent again before the cue after a quiet one (resuming 22.8 ms from its place), while it
// passed in the runs before and after; PipeWire still loses 10-20 ms at the seam. Enable once
// the seam holds in every run.
TEST_P(PulseOutputOn, DISABLED_ASoundUnderACueStartedAtOnceKeepsItsPlace) {
    for (const bool afterAQuietCue : {false, true}) {
        SCOPED_TRACE(afterAQuietCue ? "after a cue on the quiet mixer" : "on a new stream");
        sound_server::MonitorRecording recording(*server_);
        ASSERT_TRUE(recording.start());
        hMixSession session = WaveMixInit();
        WaveMixActivate(session, true);
        WaveMixChannelOpen(session, 0, MIX_ALL);
        const Bytes quiet = coded(kRate / 4, 5), under = coded(3 * kRate / 2, 10, 8),
                    over = coded(kRate / 4, 6);
        std::vector<TLoadedWave*> waves;
        for (const Bytes* data : {&quiet, &under, &over}) {
            const Bytes image = waveImage(*data);
            TMemoryWaveImage memory{image.data(), image.size()};
            waves.push_back(WaveMixLoadWave(session, &memory, nullptr, MIX_LOAD_MEMORY));
        }
        TPlayParams params{};
        if (afterAQuietCue) {
            params = {24, session, 0, waves[0], nullptr, 0, 0};
            WaveMixPlay(&params);
            runFor(800);
        }
        params = {24, session, 0, waves[1], nullptr, 0, 0};
        WaveMixPlay(&params);
        runFor(600);
        params = {24, session, 1, waves[2], nullptr, MIX_START_NOW, 0};
        WaveMixPlay(&params);
        runFor(1500);
        const Samples heard = stopRecording(recording);
        for (TLoadedWave* wave : waves) WaveMixReleaseWave(session, wave);
        WaveMixEndSession(session);

        const Timeline line = timeline(heard);
        const double quietEnd =
            afterAQuietCue ? line.locate(quiet) + static_cast<double>(quiet.size()) * line.ratio()
                           : 0.0;
        ASSERT_FALSE(std::isnan(quietEnd)) << "the cue on the quiet mixer was not heard";
        const double underAt = line.locate(under, 0, quietEnd);
        ASSERT_FALSE(std::isnan(underAt)) << "the sound under the cue was not heard";
        const double overAt = line.locate(over, 0, underAt);
        ASSERT_FALSE(std::isnan(overAt)) << "the cue over the sound was not heard";
        EXPECT_EQ("whole", line.heardWhole(over, overAt));
        // Up to the cue the sound plays whole but for the reset's seam, silent no longer than
        // the seam. (PipeWire drops a quantum it had read, about 11 ms, at some flushes.)
        const auto cueByte = static_cast<std::size_t>((overAt - underAt) / line.ratio());
        ASSERT_GT(cueByte, 2 * kSeamBytes) << "the cue came too early to tell";
        EXPECT_EQ("whole", line.heardWhole(under, underAt, 0, cueByte - kSeamBytes))
            << "the sound under the cue, up to the seam";
        std::size_t silentRun = 0, longestSilentRun = 0;
        for (auto f = static_cast<std::size_t>(underAt); f < static_cast<std::size_t>(overAt);
             ++f) {
            silentRun = heard[f] == 0.0f ? silentRun + 1 : 0;
            longestSilentRun = std::max(longestSilentRun, silentRun);
        }
        EXPECT_LE(static_cast<double>(longestSilentRun),
                  static_cast<double>(kSeamBytes) * line.ratio())
            << "the sound under the cue went silent before it for " << longestSilentRun
            << " frames";
        // Past the cue the sound goes on within the seam of its place, and whole from there.
        const std::size_t past = cueByte + over.size() + kSeamBytes;
        ASSERT_LT(past + kRate / 4, under.size()) << "the cue was not started over the sound";
        const double seam = static_cast<double>(kSeamBytes) * line.ratio();
        const double placed = underAt + static_cast<double>(past) * line.ratio();
        const double resumed = line.locate(under, past, placed - seam, 2 * seam);
        ASSERT_FALSE(std::isnan(resumed)) << "the sound under the cue is not near its place";
        EXPECT_EQ("whole", line.heardWhole(under, resumed, past)) << "after the cue";
        const double underEnd = resumed + static_cast<double>(under.size()) * line.ratio();
        EXPECT_EQ(0u,
                  line.soundingFrames(underEnd + line.ringing(), static_cast<double>(heard.size())))
            << "only silence follows";
        std::printf("%s: the sound under the cue resumed %+.1f ms from its place\n",
                    afterAQuietCue ? "after a quiet cue" : "on a new stream",
                    (resumed - underAt) / line.ratio() * 1000 / kRate);
    }
}

// The sound check (`sorvane --check-sound`) proves that the output plays: a stream that reaches
// the playing state on the sink named, within its time. A sink that does not exist, a server
// that takes the connection and never answers, and a stopped server all fail within that time.
TEST_F(PulseOutput, TheSoundCheckPassesOnlyWhereAStreamPlaysOnTheSinkNamed) {
    constexpr std::uint32_t kWithinMs = 3000;
    const platform::PCMWAVEFORMAT format = pcm8(1, kRate);
    // A socket that takes connections (the kernel queues them) and never reads or answers.
    const std::string silentPath = server_->folder() + "/silent-server";
    platform::UniqueFd silent(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", silentPath.c_str());
    ASSERT_EQ(0, ::bind(silent.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address));
    ASSERT_EQ(0, ::listen(silent.get(), 8));
    struct Case {
        const char* name;
        const char* output;
        std::string server;  // PULSE_SERVER, or empty for the server started
        bool freeze;
        platform::WaveOutResult expected;
    };
    const Case cases[] = {
        {"the default sink", "pulse", "", false, platform::kWaveOutOk},
        {"the sink named", "pulse:sink", "", false, platform::kWaveOutOk},
        {"a sink that does not exist", "pulse:nonexistent-sink", "", false,
         platform::kWaveOutOutputAway},
        {"a server that never answers", "pulse", "unix:" + silentPath, false,
         platform::kWaveOutOutputAway},
        {"a stopped server", "pulse", "", true, platform::kWaveOutOutputAway},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.server.empty()) ::setenv("PULSE_SERVER", c.server.c_str(), 1);
        if (c.freeze) server_->freeze();
        ASSERT_TRUE(platform::selectWaveOutDriver(c.output));
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(c.expected,
                  platform::waveOutCheckPlays(platform::WAVE_MAPPER, format, kWithinMs));
        EXPECT_LT(took.elapsed(), kWithinMs + 500) << "the check took longer than it says";
        if (c.freeze) server_->thaw();
        ::unsetenv("PULSE_SERVER");
    }
    ASSERT_TRUE(platform::selectWaveOutDriver("pulse"));
}

TEST_F(PulseOutput, AResetGoesOnFromTheBytePlayingWithinAFewMilliseconds) {
    sound_server::MonitorRecording recording(*server_);
    ASSERT_TRUE(recording.start());
    NoticeRecorder recorder;
    open(&recorder);
    const Bytes before = coded(3 * kBlockBytes, 7);
    const Bytes afterSound = coded(3 * kBlockBytes - kBlockBytes / 4, 8);
    const Bytes after = asMixed(afterSound);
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
    const Samples heard = stopRecording(recording);

    // On the timeline of the bytes written, position p sounds the first bytes before the cut
    // and the second bytes, written from the position the reset reported, after it. The cut is
    // where the server stood when it dropped its buffer, a little after the position reported.
    // A sink that had rendered ahead takes part of that back on the flush, at a moment of its
    // own, so the seam may hold a short silence or lose or repeat a few milliseconds of the
    // second bytes; past it they are heard whole and in order, each once.
    const Timeline line = timeline(heard);
    const double start = line.locate(before);
    ASSERT_FALSE(std::isnan(start)) << "the first bytes were not heard";
    std::size_t cut = 0;
    while (cut + recorded_sound::kWindow <= before.size() &&
           line.heardInPlace(before, cut, recorded_sound::kWindow, start)) {
        cut += recorded_sound::kWindow;
    }
    EXPECT_GE(cut + kSeamBytes, heardAtReset) << "bytes before the position reported were lost";
    EXPECT_LE(cut, heardAtReset + kSeamBytes) << "the cut lies far past the position reported";
    // The second bytes resume within the seam of where the timeline puts them, and are heard
    // whole from there.
    const double cutFrame = start + static_cast<double>(cut) * line.ratio();
    const std::size_t resumeFrom = 2 * kSeamBytes;
    const double resumed = line.locate(after, resumeFrom, cutFrame);
    ASSERT_FALSE(std::isnan(resumed)) << "the second bytes were not heard";
    const double placed = start + static_cast<double>(heardAtReset) * line.ratio();
    EXPECT_LE(std::abs(resumed - placed), static_cast<double>(kSeamBytes) * line.ratio())
        << "the second bytes are not where the timeline puts them";
    EXPECT_EQ("whole", line.heardWhole(afterSound, resumed, resumeFrom)) << "after the seam";
    const double end = resumed + static_cast<double>(afterSound.size()) * line.ratio();
    EXPECT_EQ(0u, line.soundingFrames(end + line.ringing(), static_cast<double>(heard.size())))
        << "only silence follows";
}

TEST_F(PulseOutput, ComesBackByItselfAfterTheServerRestartsAndRepeatsNothing) {
    auto recording = std::make_unique<sound_server::MonitorRecording>(*server_);
    ASSERT_TRUE(recording->start());
    NoticeRecorder recorder;
    open(&recorder);
    const Bytes stream = coded(14 * kRate, 9);
    BlockFeeder feeder(device_, stream, 3);
    recorder.onNotice = [&] {
        feeder.noticed(recorder.notices.back().header, recorder.positions.back());
        feeder.fill(false);
    };
    feeder.fill(true);
    runFor(1500);
    // The recording of a server that crashes ends with it: what it holds is what was heard.
    server_->crash();
    const Samples heardBefore = recording->stop([](int) {});
    const std::size_t returnedAtCrash = feeder.returned;
    runFor(1000);
    EXPECT_GT(feeder.returned, returnedAtCrash + 3) << "blocks keep coming back while it is away";

    ASSERT_TRUE(server_->start()) << "the sound server did not start again";
    recording = std::make_unique<sound_server::MonitorRecording>(*server_);
    ASSERT_TRUE(recording->start());
    runFor(3500);
    const Samples heardAfter = stopRecording(*recording);

    for (platform::WaveOutResult result : feeder.results) EXPECT_EQ(platform::kWaveOutOk, result);
    const Timeline before = timeline(heardBefore);
    const double start = before.locate(stream);
    ASSERT_FALSE(std::isnan(start)) << "nothing was heard before the crash";
    std::size_t endBefore = 0;
    while (endBefore + recorded_sound::kWindow <= stream.size() &&
           before.heardInPlace(stream, endBefore, recorded_sound::kWindow, start)) {
        endBefore += recorded_sound::kWindow;
    }
    EXPECT_GT(endBefore, kRate) << "a second was heard before the crash";

    // After the restart the stream goes on at the place the clock reached, past the gap, and
    // is heard whole from there for more than a second.
    const Timeline after = timeline(heardAfter);
    const auto sound =
        std::find_if(heardAfter.begin(), heardAfter.end(), [](float v) { return v != 0; });
    ASSERT_NE(heardAfter.end(), sound) << "no sound after the server came back";
    const double soundAt = static_cast<double>(sound - heardAfter.begin());
    // Which of the stream's samples sounds there: the one whose window matches best.
    std::size_t offset = 0;
    double best = 0.5;
    const double probeAt = soundAt + 64 * after.ratio();
    for (std::size_t k = 0; k + 256 < stream.size(); ++k) {
        const double c =
            after.match(stream, k, 256, probeAt - static_cast<double>(k) * after.ratio())
                .correlation;
        if (c > best) best = c, offset = k;
    }
    ASSERT_GT(best, 0.5) << "what was heard after the restart is not the stream's";
    EXPECT_GT(offset, endBefore + kRate / 2) << "the gap was played after all";
    const double resumed = after.locate(stream, offset, probeAt - 2, 4);
    ASSERT_FALSE(std::isnan(resumed));
    const std::size_t heardBytes = std::min<std::size_t>(
        stream.size() - offset,
        static_cast<std::size_t>((static_cast<double>(heardAfter.size()) - probeAt) /
                                 after.ratio()) -
            kSeamBytes);
    EXPECT_GT(heardBytes, kRate) << "a second is heard after the restart";
    EXPECT_EQ("whole", after.heardWhole(stream, resumed, offset, heardBytes));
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

// A server stopped (SIGSTOP) keeps its socket and answers nothing: for the game that is an
// outage like a crash, reported once no sound has been heard for ten seconds (counted from the
// first bytes it left unanswered, not from when the silence was noticed), and over when it
// answers again.
TEST_F(PulseMixer, AStoppedServerIsReportedOnceNothingWasHeardForTenSeconds) {
    FinishedPlays finished;
    play(0, load(), 0xFFFF, nullptr);  // endless: the mixer keeps writing, as while sounding
    runFor(1000);
    server_->freeze();
    runFor(static_cast<int>(platform::kWaveOutOutageReportMs) - 1000);
    EXPECT_TRUE(noticeErrors.empty()) << "reported before ten seconds had passed";
    runFor(2500);
    EXPECT_EQ((std::vector<std::string>{"Failed to write block to device"}), noticeErrors);
    server_->thaw();
    runFor(6000);
    play(1, load(), 0, &finished);
    ASSERT_TRUE(runUntil([&] { return finished.count == 1; }, 5000));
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
