// A game ended from outside its window. SIGTERM and SIGHUP (a session that ends without asking,
// a terminal that goes) run the window's close path as its close button does, from the event
// loop, with every box it opens ending at once, as nobody is there to answer: the record of a
// game in play is saved ("SAVE....complete" is not waited for) and the program ends with status
// 0, or 1 when the save failed (its error box ended at once; standard error names the file). A
// signal that comes during the save waits until the save has renamed its file into place, then
// the program ends as the first signal made it.
//
// An exit from inside the event loop, as Qt's display layers make when the display connection
// breaks (exit(1), with nothing shown any more), saves the record of a game in play without any
// box, unless the close path already ran; the exit status stays what the exit gave.
//
// The signals are taken over before the window exists, so that none kills the program while a
// start-up box is open (a data file that cannot be read): a signal that comes before `watch` ends
// every box at once and the program ends as a close on the start panel does, with nothing saved;
// the caller then shows no window (applicationTerminating() tells it) and ends with status 0.
//
// One per process, created once the application object exists and living as long as the main
// window; user-interface thread only. The constructor throws std::system_error when the signals
// cannot be taken over, and so does `watch` when the exit hook cannot be set.
#pragma once

#include <optional>

#include "platform/termination_signals.h"

namespace game {

class TForm1;

class GameTermination {
  public:
    GameTermination();
    // Takes over the signals and watches `window` at once.
    explicit GameTermination(TForm1& window);

    // From now on a signal closes `window`, and an exit from inside the event loop saves its game.
    void watch(TForm1& window);

  private:
    TForm1* window_ = nullptr;
    platform::TerminationSignals signals_;
    std::optional<platform::ExitHook> exit_save_;
};

}  // namespace game
