#include "platform/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

// The pipe's write end for the handler; -1 while no TerminationSignals lives.
std::atomic<int> signalPipe{-1};

extern "C" void writeSignalToPipe(int signal) {
    const int saved = errno;
    const int fd = signalPipe.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signal);
        // A full pipe holds thousands of signals not yet handled; one more changes nothing.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

[[noreturn]] void throwSystemError(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

sigset_t terminationSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : TerminationSignals::kSignals) sigaddset(&set, signal);
    return set;
}

// The hook exit() runs, registered once per process; atexit cannot take one back.
std::function<void()>* exitHook = nullptr;

extern "C" void runExitHook() {
    if (std::function<void()>* hook = exitHook) {
        exitHook = nullptr;
        (*hook)();
    }
}

}  // namespace

struct TerminationSignals::PreviousHandlers {
    struct sigaction actions[std::size(kSignals)];
};

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal)
    : onSignal_(std::move(onSignal)), previous_(std::make_unique<PreviousHandlers>()) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) throwSystemError("pipe2");
    readEnd_.reset(ends[0]);
    writeEnd_.reset(ends[1]);
    int expected = -1;
    if (!signalPipe.compare_exchange_strong(expected, writeEnd_.get())) {
        throw std::system_error(EBUSY, std::generic_category(), "termination signals");
    }
    notifier_ = std::make_unique<QSocketNotifier>(readEnd_.get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { readSignals(); });

    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls go on as if nothing had happened; the pipe says it later.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (::sigaction(kSignals[i], &action, &previous_->actions[i]) != 0) {
            const int error = errno;
            for (std::size_t k = 0; k < i; ++k) {
                ::sigaction(kSignals[k], &previous_->actions[k], nullptr);
            }
            signalPipe.store(-1);
            errno = error;
            throwSystemError("sigaction");
        }
    }
    // A signal held since the start reaches the handler now, and so the event loop.
    const sigset_t held = terminationSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
}

TerminationSignals::~TerminationSignals() {
    // The handlers go first, so that none writes to a pipe being closed.
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], &previous_->actions[i], nullptr);
    }
    signalPipe.store(-1);
}

void TerminationSignals::readSignals() {
    unsigned char received[64];
    const ssize_t count = ::read(readEnd_.get(), received, sizeof received);
    if (count <= 0) return;
    // A call already running (its save, its boxes, their nested event loops) is the one that
    // ends the program; a later signal does not start another.
    if (calling_) return;
    calling_ = true;
    for (ssize_t i = 0; i < count; ++i) onSignal_(received[i]);
    calling_ = false;
}

void holdTerminationSignals() {
    const sigset_t held = terminationSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

ExitHook::ExitHook(std::function<void()> atExit) {
    static const bool registered = std::atexit(runExitHook) == 0;
    if (!registered || exitHook != nullptr) {
        throw std::system_error(EBUSY, std::generic_category(), "exit hook");
    }
    exitHook = new std::function<void()>(std::move(atExit));
}

ExitHook::~ExitHook() {
    delete exitHook;
    exitHook = nullptr;
}

}  // namespace platform
