// What a player hears and what the machine spends, against SDL2_mixer, through a real sound
// server (PulseAudio or PipeWire; bench/measure_latency.py starts each with a null sink and runs
// this program once per setting):
//
//   sorvane_latency latency MIXER SCENARIO CLICKS SEED
//     Records the sink's monitor with libpulse-simple in a thread of its own (PipeWire's: its
//     null sink renders in step with its clock, so the monitor shows what it plays as it plays
//     it; PulseAudio's renders ahead and its monitor delivers sound before it is due, so there
//     the figures would date sounds before they are heard), makes CLICKS plays
//     of a short click at random moments (SEED), finds each click's onset in the recording and
//     prints the call-to-sound latencies as JSON. Calls and recording share one clock
//     (CLOCK_MONOTONIC): the recording's sample n is taken to have sounded at the earliest moment
//     any read could have delivered it, T0 + n / rate, T0 being the smallest (return of a read −
//     samples read so far / rate) over the reads of the second after n. (The sink's clock runs a
//     few hundred parts per million off the system's, so one T0 for a whole minute would not do.)
//   sorvane_latency cpu MIXER SECONDS
//     Plays an endless loop for SECONDS and prints the process's CPU time (all threads, from
//     getrusage) per second of sound and its context switches per second (voluntary and not,
//     over all threads): the wake-ups it costs.
//
// MIXER is "ours" (this mixer over SORVANE_AUDIO, settings from the WAVEMIX.INI text in the
// environment variable LATENCY_WAVEMIX_INI) or "sdl:CHUNK" (SDL2_mixer's Mix_OpenAudio with
// CHUNK samples per callback, its own default driver). Both play 8-bit mono at 11025 Hz.
// SCENARIO: "quiet" — nothing else sounds, the click is played as the game plays it (flags 0,
// channel 1); "over-sound-now" — a quiet endless loop sounds on channel 0 and the click is played
// to start now (MIX_CLEAR_QUEUE | MIX_START_NOW); "over-sound" — the same loop, the click with
// flags 0. SDL2_mixer plays its click with Mix_PlayChannel on channel 1 in every scenario.
// With LATENCY_DEBUG set, the calls and onsets (seconds into the recording) go to stderr.
#include <SDL.h>
#include <SDL_mixer.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/onset/onset.h"
#include "wavemix/remix_internal.h"
#include "wavemix/session_internal.h"
#include "wavemix/wavemix.h"

namespace {

using wavemix::RemixDelay;

constexpr int kMixRate = 11025;
constexpr int kRecordRate = 44100;
constexpr double kClickSeconds = 0.03;
constexpr double kLeadSeconds = 1.0;  // before the first click, and after the last
// How early an onset may seem against its call: the recording's timeline is known to within a
// few reads of the monitor (5 ms each) on a busy machine, and the server's resampler rings a
// little ahead of a sound.
constexpr std::int64_t kResolutionNs = 20000000;

std::int64_t monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "sorvane_latency: %s\n", message.c_str());
    std::exit(1);
}

// 8-bit mono samples at 11025 Hz.
std::vector<std::uint8_t> tone(double seconds, double frequencyHz, double amplitude) {
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(seconds * kMixRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double value =
            amplitude * std::sin(2 * std::numbers::pi * frequencyHz * i / kMixRate);
        samples[i] = static_cast<std::uint8_t>(std::lround(128 + value));
    }
    return samples;
}

// The click: 30 ms of 1 kHz at nearly full scale. The loop under it: one second of a quiet tone
// that holds whole periods, so that it loops without a step.
std::vector<std::uint8_t> clickSamples() {
    return tone(kClickSeconds, 1000, 100);
}
std::vector<std::uint8_t> loopSamples() {
    return tone(1.0, 175, 3);
}

std::vector<std::uint8_t> waveImage(const std::vector<std::uint8_t>& samples) {
    std::vector<std::uint8_t> image;
    const auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i) image.push_back(static_cast<std::uint8_t>(four[i]));
    };
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) image.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        image.push_back(static_cast<std::uint8_t>(v));
        image.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size());
    text("RIFF");
    u32(36 + dataBytes + (dataBytes & 1));
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(kMixRate);
    u32(kMixRate);
    u16(1);
    u16(8);
    text("data");
    u32(dataBytes);
    for (const std::uint8_t sample : samples) image.push_back(sample);
    if (dataBytes & 1) image.push_back(0);
    return image;
}

// The two mixers behind one face.
class Player {
  public:
    virtual ~Player() = default;
    virtual void startLoop(bool quiet) = 0;
    virtual void click() = 0;
    virtual std::string describe() const = 0;
};

class OurPlayer final : public Player {
  public:
    OurPlayer(std::uint32_t clickFlags) : clickFlags_(clickFlags) {
        const char* ini = std::getenv("LATENCY_WAVEMIX_INI");
        iniPath_ = "/tmp/sorvane-latency-" + std::to_string(getpid()) + ".ini";
        std::ofstream(iniPath_) << "[default]\n" << (ini ? ini : "") << "\n";
        WaveMixSetConfigFile(iniPath_);
        session_ = WaveMixInit();
        WaveMixActivate(session_, true);
        WaveMixChannelOpen(session_, 5, MIX_FIRST_N);
        click_ = load(clickSamples());
    }
    ~OurPlayer() override {
        WaveMixActivate(session_, false);
        if (click_) WaveMixReleaseWave(session_, click_);
        if (loop_) WaveMixReleaseWave(session_, loop_);
        WaveMixEndSession(session_);
        std::remove(iniPath_.c_str());
    }

    void startLoop(bool quiet) override {
        loop_ = load(quiet ? loopSamples() : tone(1.0, 175, 60));
        play(loop_, 0, 0, 0xFFFF);
    }
    void click() override { play(click_, 1, clickFlags_, 0); }
    std::string describe() const override {
        const TSessionRec* s = session_;
        return "blocks " + std::to_string(s->nBlocks) + " x " + std::to_string(s->nBlockLen) +
               " bytes, Remix " + (s->pRemix == RemixDelay ? "2" : "1") + ", GoodWavePos " +
               std::to_string(s->bGoodWavePos);
    }

  private:
    TLoadedWave* load(const std::vector<std::uint8_t>& samples) {
        const std::vector<std::uint8_t> image = waveImage(samples);
        TMemoryWaveImage memory{image.data(), image.size()};
        return WaveMixLoadWave(session_, &memory, nullptr, MIX_LOAD_MEMORY);
    }
    void play(TLoadedWave* wave, int channel, std::uint32_t flags, std::uint16_t loops) {
        TPlayParams params{};
        params.wSize = 24;
        params.hMixSession = session_;
        params.nChannel = channel;
        params.pWave = wave;
        params.dwFlags = flags;
        params.wLoops = loops;
        WaveMixPlay(&params);
    }

    std::uint32_t clickFlags_;
    std::string iniPath_;
    hMixSession session_ = nullptr;
    TLoadedWave* click_ = nullptr;
    TLoadedWave* loop_ = nullptr;
};

class SdlPlayer final : public Player {
  public:
    explicit SdlPlayer(int chunkSamples) : chunkSamples_(chunkSamples) {
        if (SDL_Init(SDL_INIT_AUDIO) != 0) fail(std::string("SDL_Init: ") + SDL_GetError());
        if (Mix_OpenAudio(kMixRate, AUDIO_U8, 1, chunkSamples) != 0) {
            fail(std::string("Mix_OpenAudio: ") + Mix_GetError());
        }
        Mix_AllocateChannels(8);
        click_ = load(clickSamples());
    }
    ~SdlPlayer() override {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(click_);
        if (loop_) Mix_FreeChunk(loop_);
        Mix_CloseAudio();
        SDL_Quit();
    }

    void startLoop(bool quiet) override {
        loop_ = load(quiet ? loopSamples() : tone(1.0, 175, 60));
        Mix_PlayChannel(0, loop_, -1);
    }
    void click() override { Mix_PlayChannel(1, click_, 0); }
    std::string describe() const override {
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        return std::string("driver ") + SDL_GetCurrentAudioDriver() + ", " + std::to_string(rate) +
               " Hz, " + std::to_string(channels) + " channel(s), format 0x" +
               std::to_string(format) + ", " + std::to_string(chunkSamples_) + " samples a chunk";
    }

  private:
    Mix_Chunk* load(const std::vector<std::uint8_t>& samples) {
        const std::vector<std::uint8_t> image = waveImage(samples);
        Mix_Chunk* chunk =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
        if (chunk == nullptr) fail(std::string("Mix_LoadWAV_RW: ") + Mix_GetError());
        return chunk;
    }

    int chunkSamples_;
    Mix_Chunk* click_ = nullptr;
    Mix_Chunk* loop_ = nullptr;
};

// Records the sink's monitor, mono 16-bit at 44100 Hz, until stopped.
class Recorder {
  public:
    explicit Recorder(double seconds) {
        samples_.resize(static_cast<std::size_t>(seconds * kRecordRate));
        reads_.reserve(static_cast<std::size_t>(seconds * 200) + 1);
        const pa_sample_spec recordFormat{PA_SAMPLE_S16LE, kRecordRate, 1};
        // Small fragments: the server then renders the sink in short steps, so that a sound
        // reaches the monitor close to the moment the sink plays it.
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = kRecordRate * 2 / 200;  // 5 ms
        int error = 0;
        pa_ = pa_simple_new(nullptr, "sorvane_latency", PA_STREAM_RECORD, "sink.monitor", "monitor",
                            &recordFormat, nullptr, &attr, &error);
        if (pa_ == nullptr) fail(std::string("recording the monitor: ") + pa_strerror(error));
        thread_ = std::thread([this] { run(); });
    }
    ~Recorder() {
        stop();
        pa_simple_free(pa_);
    }
    void stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    void waitForSamples(std::size_t count) const {
        while (count_.load() < count) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    std::vector<std::int16_t> samples() const {
        return {samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(count_.load())};
    }
    // CLOCK_MONOTONIC of sample `index`, from the reads of the second after it.
    std::int64_t sampleNs(std::size_t index) const {
        std::int64_t start = INT64_MAX;
        for (const Read& read : reads_) {
            if (read.count < index || read.count > index + kRecordRate) continue;
            start = std::min(start, read.returnedNs - samplesNs(read.count));
        }
        return start + samplesNs(index);
    }

  private:
    struct Read {
        std::int64_t returnedNs;
        std::size_t count;  // samples read by then
    };
    static std::int64_t samplesNs(std::size_t count) {
        return static_cast<std::int64_t>(count * 1000000000.0 / kRecordRate);
    }

    void run() {
        constexpr std::size_t kReadSamples = kRecordRate / 200;
        while (!stop_ && count_ + kReadSamples <= samples_.size()) {
            int error = 0;
            if (pa_simple_read(pa_, samples_.data() + count_, kReadSamples * 2, &error) < 0) {
                fail(std::string("reading the monitor: ") + pa_strerror(error));
            }
            const std::int64_t now = monotonicNs();
            count_ += kReadSamples;
            if (reads_.size() < reads_.capacity()) reads_.push_back({now, count_});
        }
    }

    pa_simple* pa_ = nullptr;
    std::vector<std::int16_t> samples_;
    std::atomic<std::size_t> count_{0};
    std::vector<Read> reads_;

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

std::unique_ptr<Player> makePlayer(const std::string& mixer, std::uint32_t clickFlags) {
    if (mixer == "ours") return std::make_unique<OurPlayer>(clickFlags);
    if (mixer.rfind("sdl:", 0) == 0) return std::make_unique<SdlPlayer>(std::stoi(mixer.substr(4)));
    fail("unknown mixer " + mixer);
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const double at = share * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(at));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (at - static_cast<double>(below));
}

int measureLatency(const std::string& mixer, const std::string& scenario, int clicks,
                   unsigned seed) {
    std::uint32_t flags = 0;
    bool loop = false;
    if (scenario == "over-sound-now") {
        flags = MIX_CLEAR_QUEUE | MIX_START_NOW;
        loop = true;
    } else if (scenario == "over-sound") {
        loop = true;
    } else if (scenario != "quiet") {
        fail("unknown scenario " + scenario);
    }
    std::unique_ptr<Player> player = makePlayer(mixer, flags);

    // Random gaps between clicks, each longer than any mixer's look-ahead here, so that one
    // click's sound is over before the next one's can start and the n-th onset is the n-th click's.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> gapSeconds(0.6, 1.2);
    std::vector<double> gaps;
    double total = 2 * kLeadSeconds;
    for (int i = 0; i < clicks; ++i) {
        gaps.push_back(i == 0 ? kLeadSeconds : gapSeconds(random));
        total += gaps.back();
    }

    Recorder recorder(total + 10);
    // The monitor delivers its first samples a while after the stream is made.
    recorder.waitForSamples(kRecordRate / 2);
    if (loop) player->startLoop(true);
    std::vector<std::int64_t> calls;
    int next = 0;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next == clicks) {
            QCoreApplication::quit();
            return;
        }
        calls.push_back(monotonicNs());
        player->click();
        ++next;
        timer.start(static_cast<int>(1000 * (next < clicks ? gaps[next] : kLeadSeconds + 0.5)));
    });
    timer.start(static_cast<int>(1000 * gaps[0]));
    QCoreApplication::exec();
    recorder.stop();

    const std::vector<std::int16_t> samples = recorder.samples();
    const std::vector<std::size_t> onsets = onset::findOnsets(samples, kRecordRate);
    const auto onsetNs = [&](std::size_t index) { return recorder.sampleNs(index); };
    if (std::getenv("LATENCY_DEBUG")) {
        for (const std::int64_t call : calls) {
            std::fprintf(stderr, "call %.3f\n",
                         static_cast<double>(call - recorder.sampleNs(0)) / 1e9);
        }
        for (const std::size_t at : onsets) {
            std::fprintf(stderr, "onset %.3f\n", static_cast<double>(at) / kRecordRate);
        }
    }
    // Each click sounds long before the next call, in call order: the n-th onset after the
    // first call (less the timeline's resolution) is the n-th click's.
    std::vector<std::size_t> clickOnsets;
    for (const std::size_t at : onsets) {
        if (onsetNs(at) >= calls.front() - kResolutionNs) clickOnsets.push_back(at);
    }
    if (clickOnsets.size() != calls.size()) {
        fail("found " + std::to_string(clickOnsets.size()) + " onsets for " +
             std::to_string(calls.size()) + " clicks; background level " +
             std::to_string(onset::measureBackground(samples).level));
    }
    std::vector<double> latenciesMs;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        latenciesMs.push_back(static_cast<double>(onsetNs(clickOnsets[i]) - calls[i]) / 1e6);
    }
    std::printf(
        "{\"mixer\": \"%s\", \"scenario\": \"%s\", \"setting\": \"%s\", \"clicks\": %zu, "
        "\"median_ms\": %.2f, \"p95_ms\": %.2f, \"min_ms\": %.2f, \"max_ms\": %.2f, "
        "\"latencies_ms\": [",
        mixer.c_str(), scenario.c_str(), player->describe().c_str(), calls.size(),
        percentile(latenciesMs, 0.5), percentile(latenciesMs, 0.95),
        *std::min_element(latenciesMs.begin(), latenciesMs.end()),
        *std::max_element(latenciesMs.begin(), latenciesMs.end()));
    for (std::size_t i = 0; i < latenciesMs.size(); ++i) {
        std::printf("%s%.2f", i ? ", " : "", latenciesMs[i]);
    }
    std::printf("]}\n");
    return 0;
}

struct Usage {
    double cpuSeconds;
    long switches;
    long voluntary;
};

Usage usageNow() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_nvcsw + usage.ru_nivcsw,
            usage.ru_nvcsw};
}

// What the measurement reads of each thread alive now.
struct ThreadSample {
    std::string name;
    long switches = 0;
    int nice = 0;  // a thread raised above the others is not pre-empted by a sound server
};

// Each thread alive now, by thread id.
std::map<std::string, ThreadSample> threadSamples() {
    std::map<std::string, ThreadSample> threads;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        ThreadSample sample;
        std::ifstream comm(task.path() / "comm");
        std::getline(comm, sample.name);
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                sample.switches += std::stol(line.substr(line.find(':') + 1));
            }
        }
        // stat's fields after the name in brackets: state is the 3rd, nice the 19th.
        std::ifstream stat(task.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 1));
        std::string field;
        for (int index = 3; index <= 19 && fields >> field; ++index) {
            if (index == 19) sample.nice = std::stoi(field);
        }
        threads[task.path().filename().string()] = sample;
    }
    return threads;
}

int measureCpu(const std::string& mixer, double seconds) {
    std::unique_ptr<Player> player = makePlayer(mixer, 0);
    player->startLoop(false);
    Usage before{};
    std::int64_t startNs = 0;
    std::map<std::string, ThreadSample> threadsBefore;
    // One second to settle, then the measured stretch.
    QTimer::singleShot(1000, Qt::PreciseTimer, [&] {
        threadsBefore = threadSamples();
        before = usageNow();
        startNs = monotonicNs();
        QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer,
                           [] { QCoreApplication::quit(); });
    });
    QCoreApplication::exec();
    const Usage after = usageNow();
    const double wall = static_cast<double>(monotonicNs() - startNs) / 1e9;
    std::string perThread;
    for (const auto& [id, thread] : threadSamples()) {
        const auto was = threadsBefore.find(id);
        if (was == threadsBefore.end()) continue;
        char item[160];
        std::snprintf(
            item, sizeof item, "%s{\"thread\": \"%s\", \"wakeups_per_s\": %.1f, \"nice\": %d}",
            perThread.empty() ? "" : ", ", thread.name.c_str(),
            static_cast<double>(thread.switches - was->second.switches) / wall, thread.nice);
        perThread += item;
    }
    std::printf(
        "{\"mixer\": \"%s\", \"setting\": \"%s\", \"seconds\": %.2f, "
        "\"cpu_ms_per_s\": %.3f, \"wakeups_per_s\": %.1f, \"voluntary_per_s\": %.1f, "
        "\"threads\": [%s]}\n",
        mixer.c_str(), player->describe().c_str(), wall,
        1000 * (after.cpuSeconds - before.cpuSeconds) / wall,
        static_cast<double>(after.switches - before.switches) / wall,
        static_cast<double>(after.voluntary - before.voluntary) / wall, perThread.c_str());
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 5 && args[0] == "latency") {
            return measureLatency(args[1], args[2], std::stoi(args[3]),
                                  static_cast<unsigned>(std::stoul(args[4])));
        }
        if (args.size() == 3 && args[0] == "cpu") return measureCpu(args[1], std::stod(args[2]));
    } catch (const EWaveMixError& error) {
        fail(std::string("mixer: ") + error.what());
    }
    std::fprintf(stderr,
                 "usage: sorvane_latency latency MIXER SCENARIO CLICKS SEED\n"
                 "       sorvane_latency cpu MIXER SECONDS\n");
    return 2;
}
