// A sound server of the test's own, for the tests of the "pulse" driver: PulseAudio, or PipeWire
// with pipewire-pulse and WirePlumber (on a session bus of its own), in a private runtime folder,
// with one null sink "sink" in the mixer's own format (8-bit mono 11025 Hz, so the server converts
// nothing and its monitor holds the bytes played), and a recorder of that sink's monitor (parec).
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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

    // Starts the server and waits (up to 20 s) until its sink is there.
    bool start() {
        if (kind_ == Kind::kPulseAudio) {
            processes_.emplace_back(std::vector<std::string>{
                "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
                "--log-target=stderr",
                "--load=module-null-sink sink_name=sink format=u8 rate=11025 channels=1",
                "--load=module-native-protocol-unix"});
        } else {
            // The graph runs at the sink's rate, so nothing is resampled; WirePlumber, which
            // links the streams, wants a session bus, made here for the server alone.
            std::filesystem::create_directories(folder_ + "/config/pipewire/pipewire.conf.d");
            std::ofstream(folder_ + "/config/pipewire/pipewire.conf.d/rate.conf")
                << "context.properties = {\n  default.clock.rate = 11025\n"
                   "  default.clock.allowed-rates = [ 11025 ]\n}\n";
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
                    runCommand({"pactl", "load-module", "module-null-sink", "sink_name=sink",
                                "format=u8", "rate=11025", "channels=1", "channel_map=mono"},
                               &said, folder_ + "/load.txt", 3000);
            }
            if (sinkThere()) return true;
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
    Kind kind_;
    std::string folder_;
    std::vector<Child> processes_;
    bool sinkLoaded_ = false;
};

// Records the sink's monitor, 8-bit mono 11025 Hz, from when start() returns until stop().
class MonitorRecording {
  public:
    explicit MonitorRecording(const Server& server) : path_(server.folder() + "/monitor.raw") {}

    // Starts parec and waits until its stream records (bytes reach the file).
    bool start() {
        parec_ = Child({"parec", "-d", "sink.monitor", "--format=u8", "--rate=11025",
                        "--channels=1", "--raw", "--latency-msec=20"},
                       path_);
        for (int i = 0; i < 250; ++i) {
            std::error_code error;
            if (std::filesystem::file_size(path_, error) > 0 && !error) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Ends the recording and returns every byte recorded.
    std::vector<std::uint8_t> stop() {
        parec_.end(SIGINT);
        std::ifstream in(path_, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    }

  private:
    std::string path_;
    Child parec_;
};

}  // namespace sound_server
