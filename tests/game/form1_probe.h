// Test support: what the tests observe inside the game window that the window itself never
// presents. TForm1 befriends this class only; it is header-only and lives with the tests, so the
// program does not contain it.
#pragma once

#include <cstdint>

#include "game/cue_player.h"
#include "game/form1.h"
#include "game/picture_layer.h"

namespace game::testing {

class TForm1Probe {
  public:
    // The click gate `click_state`: 1 while running, 0 while a line waits, −1 once closed.
    static std::int32_t clickState(const TForm1& form) { return form.click_state; }
    // How many times the status text has been built (it is rebuilt only when a value changed).
    static std::uint64_t statusTextBuilds(const TForm1& form) { return form.status_text_.builds(); }
    static const PictureLayer& pictureLayer(const TForm1& form) { return form.picture_layer_; }
    static std::int32_t walkStep(const TForm1& form) { return form.story_.walk_step(); }
    // How many waits for a click have begun; tells one wait from the next.
    static std::uint64_t waitsBegun(const TForm1& form) { return form.waits_begun_; }
    static const CuePlayer& cuePlayer(const TForm1& form) { return *form.cue_player_; }
    // The full-screen switch: the mode wanted and whether the platform has answered.
    static const FullScreenSwitch& fullScreen(const TForm1& form) { return form.full_screen_; }
};

}  // namespace game::testing
