#include "game/termination.h"

#include <QCoreApplication>
#include <cstdio>

#include "game/form1.h"
#include "game/record.h"
#include "platform/io_error.h"
#include "platform/message_box.h"
#include "platform/save_file.h"

namespace game {
namespace {

// Whether closing would save: the start panel is gone once "NEW GAME" was pressed.
bool gameInPlay(const TForm1& window) {
    const auto* start = window.findChild<const QWidget*>(QStringLiteral("start_box"));
    return start != nullptr && start->isHidden();
}

// `window` is null while the window is being built (its start-up box may be open).
void closeOnSignal(TForm1* window) {
    // A close path that has run is ending the program already.
    if (platform::applicationTerminating()) return;
    // From here on every box ends at once and the main loop ends when control returns to it.
    platform::terminateApplication();
    // A close already running (its failed save's box was open) returns true here at once, and
    // ends the program itself with the status its save earned.
    if (window != nullptr && !window->close()) QCoreApplication::exit(1);
}

void saveAtExit(const TForm1& window) noexcept {
    if (platform::applicationTerminating() || !gameInPlay(window)) return;
    const std::string& folder = window.locations().recordFolder;
    // The calls of its own: exit() may already have destroyed the shared ones.
    const platform::FileCalls calls;
    try {
        SaveGame(folder, window.record(), calls);
    } catch (const platform::IoError& error) {
        platform::reportIoErrorDetail(error);
    } catch (...) {
        std::fprintf(stderr, "sorvane: %s/%s: not saved at exit\n", folder.c_str(),
                     kRecordFileName);
    }
}

}  // namespace

GameTermination::GameTermination() : signals_([this](int) { closeOnSignal(window_); }) {}

GameTermination::GameTermination(TForm1& window) : GameTermination() {
    watch(window);
}

void GameTermination::watch(TForm1& window) {
    window_ = &window;
    exit_save_.emplace([&window] { saveAtExit(window); });
}

}  // namespace game
