// A sound server of the test's own, for the tests of the "pulse" driver, run as desktops run it:
// PulseAudio at its defaults, or PipeWire with pipewire-pulse and WirePlumber (on a session bus of
// its own) at its default graph, in a private runtime folder, with one sink "sink" without a card
// in the server's default format (PulseAudio: signed 16-bit, 44.1 kHz, stereo; PipeWire: float,
// 48 kHz, stereo; the server converts the mixer's streams to it), a recorder of what that sink
// plays, and a player of another program's sound on the same sink (pacat).
//
// What the sink plays. PipeWire's null sink (`pactl load-module module-null-sink`) renders in
// step with its clock, and its monitor (parec, in float at the sink's own rate and channels)
// holds what it played. PulseAudio's sinks render ahead and take back what they had rendered
// when a stream starts on them; its null sink's monitor keeps what it had passed on, so the
// front of a stream that starts on an idle sink, or after running dry, is missing from the
// monitor (tens of milliseconds, pacat's own streams alike, whatever the recording's latency)
// though not from the sink. PulseAudio's pipe sink (module-pipe-sink, paced by the system clock)
// writes what it plays to a FIFO, which shows those fronts whole, so the PulseAudio sink is that
// one and the recording reads its FIFO.
// Needs no sound card, no display and no session bus; every wait is bounded. The process's
// XDG_RUNTIME_DIR and XDG_CONFIG_HOME point at the folder while the server lives, so libpulse in
// the test reaches it.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace sound_server {

// A child process, ended (SIGKILL) and reaped by the destructor unless it ended before.
class Child {
  public:
    Child() = default;
    Child(const std::vector<std::string>& argv, const std::string& outputPath = "") {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string out = outputPath.empty() ? "/dev/null" : outputPath;
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    Child& operator=(Child&& other) noexcept {
        std::swap(pid_, other.pid_);
        return *this;
    }
    ~Child() { end(SIGKILL); }

    bool running() const { return pid_ > 0; }
    void signal(int number) const {
        if (pid_ > 0) ::kill(pid_, number);
    }
    // Sends `number`, then waits (up to 5 s, then SIGKILL) for the process to end.
    void end(int number) {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGCONT);
        ::kill(pid_, number);
        for (int i = 0; i < 500; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

// Runs a short command to its end (killed after `timeoutMs`); true when it ended with status 0,
// its standard output in `output` (kept in the file `scratch`).
inline bool runCommand(const std::vector<std::string>& argv, std::string* output,
                       const std::string& scratch, int timeoutMs = 5000) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < timeoutMs && !ended; waited += 10) {
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return false;
    }
    std::ifstream file(scratch);
    output->assign((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Server {
  public:
    enum class Kind { kPulseAudio, kPipeWire };

    explicit Server(Kind kind = Kind::kPulseAudio) : kind_(kind) {
        char pattern[] = "/tmp/sorvane-sound-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        ::chmod(folder_.c_str(), 0700);
        std::filesystem::create_directories(folder_ + "/config");
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
        ::unsetenv("PULSE_SERVER");
    }
    ~Server() {
        stopAll();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& folder() const { return folder_; }
    Kind kind() const { return kind_; }
    // Where PulseAudio's pipe sink writes what it plays.
    std::string fifo() const { return folder_ + "/sink.fifo"; }

    // Starts the server and waits (up to 20 s) until its sink is there.
    bool start() {
        if (kind_ == Kind::kPulseAudio) {
            processes_.emplace_back(std::vector<std::string>{
                "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                "--log-target=stderr",
                "--load=module-pipe-sink sink_name=sink use_system_clock_for_timing=yes file=" +
                    fifo(),
                "--load=module-native-protocol-unix"});
        } else {
            // WirePlumber, which links the streams, wants a session bus, made here for the
            // server alone.
            const std::string bus = "unix:path=" + folder_ + "/bus";
            processes_.emplace_back(std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                                             "--address=" + bus});
            ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
            for (int i = 0; i < 100 && !std::filesystem::exists(folder_ + "/bus"); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            processes_.emplace_back(std::vector<std::string>{"pipewire"});
            processes_.emplace_back(std::vector<std::string>{"wireplumber"});
            processes_.emplace_back(std::vector<std::string>{"pipewire-pulse"});
        }
        for (int i = 0; i < 100; ++i) {
            if (kind_ == Kind::kPipeWire && !sinkLoaded_ && socketThere()) {
                std::string said;
                sinkLoaded_ =
                    runCommand({"pactl", "load-module", "module-null-sink", "sink_name=sink"},
                               &said, folder_ + "/load.txt", 3000);
            }
            if (sinkThere()) return readSinkFormat();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // Ends the server at once, as a crash would.
    void crash() {
        for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) it->end(SIGKILL);
        processes_.clear();
        sinkLoaded_ = false;
    }
    void stopAll() {
        for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) it->end(SIGTERM);
        processes_.clear();
        sinkLoaded_ = false;
    }
    // Freezes and thaws the server (SIGSTOP, SIGCONT): it keeps its socket and answers nothing.
    void freeze() {
        for (Child& c : processes_) c.signal(SIGSTOP);
    }
    void thaw() {
        for (Child& c : processes_) c.signal(SIGCONT);
    }

    // The sink's own format, as the server reports it ("s16le 2ch 44100Hz").
    const std::string& sinkSampleFormat() const { return sinkSampleFormat_; }
    int sinkChannels() const { return sinkChannels_; }
    std::uint32_t sinkRate() const { return sinkRate_; }

    bool socketThere() const { return std::filesystem::exists(folder_ + "/pulse/native"); }

    bool sinkThere() {
        if (!socketThere()) return false;
        std::string said;
        if (!runCommand({"pactl", "list", "short", "sinks"}, &said, folder_ + "/sinks.txt", 2000)) {
            return false;
        }
        return said.find("sink") != std::string::npos;
    }

  private:
    // Reads the sink's line of `pactl list short sinks`: index, name, driver, format, channels,
    // rate, state.
    bool readSinkFormat() {
        std::string said;
        if (!runCommand({"pactl", "list", "short", "sinks"}, &said, folder_ + "/sinks.txt", 2000)) {
            return false;
        }
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string index, name, driver, format, channels, rate;
            if (!(fields >> index >> name >> driver >> format >> channels >> rate)) continue;
            if (name != "sink") continue;
            // PipeWire names the driver "PipeWire"; PulseAudio "module-null-sink.c".
            sinkSampleFormat_ = format;
            sinkChannels_ = std::atoi(channels.c_str());
            sinkRate_ = static_cast<std::uint32_t>(std::atoll(rate.c_str()));
            return sinkChannels_ > 0 && sinkRate_ > 0;
        }
        return false;
    }

    Kind kind_;
    std::string folder_;
    std::vector<Child> processes_;
    bool sinkLoaded_ = false;
    std::string sinkSampleFormat_;
    int sinkChannels_ = 0;
    std::uint32_t sinkRate_ = 0;
};

// Records what the sink plays, in float (PulseAudio's signed 16-bit converts to it exactly), from
// when start() returns until stop(): PipeWire's null sink through its monitor (parec at the
// sink's own rate and channels), PulseAudio's pipe sink from its FIFO.
class MonitorRecording {
  public:
    explicit MonitorRecording(const Server& server)
        : path_(server.folder() + "/monitor.raw"),
          channels_(server.sinkChannels()),
          fromFifo_(server.kind() == Server::Kind::kPulseAudio) {
        if (fromFifo_) {
            args_ = {"cat", server.fifo()};
        } else {
            args_ = {"parec",
                     "-d",
                     "sink.monitor",
                     "--format=float32le",
                     "--rate=" + std::to_string(server.sinkRate()),
                     "--channels=" + std::to_string(server.sinkChannels()),
                     "--raw",
                     "--latency-msec=20"};
        }
    }

    // Starts the recorder and waits until it records (bytes reach the file).
    bool start() {
        parec_ = Child(args_, path_);
        for (int i = 0; i < 250; ++i) {
            std::error_code error;
            if (std::filesystem::file_size(path_, error) > 0 && !error) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Ends the recording, after `wait(ms)` has let what the sink played so far reach it, and
    // returns the first channel of every frame recorded (the others are checked to be alike: the
    // mixer's mono is played on every channel).
    std::vector<float> stop(const std::function<void(int)>& wait) {
        wait(200);
        parec_.end(SIGINT);
        std::ifstream in(path_, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::size_t sampleBytes = fromFifo_ ? 2 : 4;
        const std::size_t frames =
            bytes.size() / (sampleBytes * static_cast<std::size_t>(channels_));
        std::vector<float> first(frames);
        unlikeChannels_ = 0;
        for (std::size_t f = 0; f < frames; ++f) {
            for (int c = 0; c < channels_; ++c) {
                const char* at = bytes.data() + sampleBytes * (f * channels_ + c);
                float sample = 0;
                if (fromFifo_) {
                    std::int16_t value = 0;
                    std::memcpy(&value, at, 2);
                    sample = static_cast<float>(value) / 32768.0f;
                } else {
                    std::memcpy(&sample, at, 4);
                }
                if (c == 0) first[f] = sample;
                if (c > 0 && sample != first[f]) ++unlikeChannels_;
            }
        }
        return first;
    }
    // Frames whose channels differed, in the last recording stopped.
    std::size_t unlikeChannels() const { return unlikeChannels_; }

  private:
    std::string path_;
    int channels_;
    bool fromFifo_;
    std::vector<std::string> args_;
    Child parec_;
    std::size_t unlikeChannels_ = 0;
};

// Another program's sound on the same sink: a tone in float at the sink's own rate and channels
// (so the server converts nothing), `periodFrames` to a cycle, played by pacat from a file.
class OtherProgram {
  public:
    static constexpr float kLevel = 0.4f;

    OtherProgram(const Server& server, std::size_t periodFrames, double seconds)
        : path_(server.folder() + "/tone.raw") {
        const int channels = server.sinkChannels();
        const auto frames = static_cast<std::size_t>(seconds * server.sinkRate());
        cycle_.resize(periodFrames);
        for (std::size_t i = 0; i < periodFrames; ++i) {
            // Starts at its peak, so that its first frame is not silence.
            cycle_[i] = kLevel * static_cast<float>(std::cos(2 * M_PI * static_cast<double>(i) /
                                                             static_cast<double>(periodFrames)));
        }
        std::ofstream out(path_, std::ios::binary);
        for (std::size_t f = 0; f < frames; ++f) {
            for (int c = 0; c < channels; ++c) {
                out.write(reinterpret_cast<const char*>(&cycle_[f % periodFrames]), 4);
            }
        }
        args_ = {"pacat",
                 "-d",
                 "sink",
                 "--format=float32le",
                 "--rate=" + std::to_string(server.sinkRate()),
                 "--channels=" + std::to_string(channels),
                 "--raw",
                 "--latency-msec=100",
                 path_};
    }
    void start() { pacat_ = Child(args_); }
    void stop() { pacat_.end(SIGINT); }
    // One cycle of the tone, as sent.
    const std::vector<float>& cycle() const { return cycle_; }

  private:
    std::string path_;
    std::vector<float> cycle_;
    std::vector<std::string> args_;
    Child pacat_;
};

}  // namespace sound_server
