// Ends of the program that do not come through its window: the termination signals a desktop
// sends when a session ends without asking (SIGTERM, and SIGHUP when the terminal or session
// goes), and an exit from inside the event loop (Qt's X11 and Wayland layers call exit(1) when the
// display connection breaks, and nothing can be shown after that).
//
// TerminationSignals turns SIGTERM and SIGHUP into a call on the user-interface thread. The
// handler only writes the signal's number to a pipe (a self-pipe: write() is safe in a handler,
// nothing else the program does is); a QSocketNotifier on the pipe's other end calls `onSignal`
// from the event loop, once per signal, never inside itself: a signal that comes while the call
// runs (during a save, say) waits in the pipe until it returns. The handlers stay installed for
// the object's life, so no second signal ends the process half way; the previous handlers come
// back when it goes. One object at a time per process; user-interface thread only; the
// constructor throws std::system_error when the pipe or a handler cannot be set up.
//
// holdTerminationSignals keeps SIGTERM and SIGHUP pending from the program's start until a
// TerminationSignals is set up, which lets them through again: a signal sent while the toolkit
// starts is then handled like any later one instead of ending the process by its default action.
// Call it on the main thread before any other thread starts; threads started meanwhile inherit
// the hold and keep it, so the signals reach the main thread.
//
// ExitHook runs `atExit` when the process ends through exit() while the hook lives (a normal
// return from main destroys it first, so only an exit from inside the program runs it). It runs
// on the thread that called exit(), with the event loop gone: it must show nothing and must catch
// everything. One hook at a time per process.
#pragma once

#include <csignal>
#include <functional>
#include <memory>

#include "platform/unique_fd.h"

class QSocketNotifier;

namespace platform {

class TerminationSignals {
  public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    static constexpr int kSignals[] = {SIGTERM, SIGHUP};

  private:
    void readSignals();

    std::function<void(int)> onSignal_;
    UniqueFd readEnd_;
    UniqueFd writeEnd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool calling_ = false;
    struct PreviousHandlers;
    std::unique_ptr<PreviousHandlers> previous_;
};

void holdTerminationSignals();

class ExitHook {
  public:
    explicit ExitHook(std::function<void()> atExit);
    ~ExitHook();
    ExitHook(const ExitHook&) = delete;
    ExitHook& operator=(const ExitHook&) = delete;
};

}  // namespace platform
