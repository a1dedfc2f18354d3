// Prints, from the story's tables, what a screen-reader user is told and which keys they press
// from the start of the game through the opening chapter, the first journey and the first line
// of the chapter after it, then the close and its box. The accessibility tests play the real
// window by this script and check each item against what the accessibility bus or the screen
// reader carried, so no line of the story is written into a test.
//
// One item a line, its kind and text separated by a tab:
//   focus   NAME    the control that takes the focus when the window opens
//   key     KEY     a fresh press of KEY (an xdotool key name)
//   picture TEXT    the description of the picture that came into view, told before a line
//   scene   TEXT    the same, told as the name of the box that follows
//   line    TEXT    a story line
//   box     TEXT    a box's message
#include <cstdio>
#include <string>
#include <string_view>

#include "game/picture_descriptions.h"
#include "game/story.h"
#include "game/story_tables.h"

namespace {

class Script {
  public:
    void item(std::string_view kind, std::string_view text) {
        std::printf("%.*s\t%.*s\n", static_cast<int>(kind.size()), kind.data(),
                    static_cast<int>(text.size()), text.data());
    }
    void press(std::string_view key) { item("key", key); }

    void picture(std::string_view name) {
        if (name == shown_) return;
        shown_ = name;
        pending_ = true;
    }
    // A picture that came into view is told before the next line, or with the next box.
    void told(std::string_view kind, std::string_view text) {
        if (pending_) item(kind == "box" ? "scene" : "picture", story::pictureDescription(shown_));
        pending_ = false;
        item(kind, text);
    }
    void revealPicture() { pending_ = true; }

  private:
    std::string_view shown_ = "bak.bmp";
    bool pending_ = false;
};

}  // namespace

int main() {
    Script script;
    script.item("focus", "NEW GAME");
    script.press("Return");
    // The start-up picture comes into view with the start panel gone.
    script.revealPicture();
    for (const story::Step& step : story::chapterTable(story::ChapterId::Chapter1Opening)) {
        if (step.kind == story::StepKind::Picture) script.picture(step.text);
        if (step.kind == story::StepKind::Line) {
            script.told("line", step.text);
            script.press("Return");
        }
    }
    const auto journey = story::journeyTable(1);
    const std::int32_t last_step = journey.back().walk_step;
    for (std::int32_t walk_step = 1; walk_step <= last_step; ++walk_step) {
        script.press("Return");
        for (const story::JourneyEvent& row : journey) {
            if (row.walk_step != walk_step) continue;
            if (row.action.kind == story::StepKind::Picture) script.picture(row.action.text);
            if (row.action.kind == story::StepKind::Box) {
                script.told("box", row.action.text);
                script.press("Return");
            }
        }
    }
    for (const story::Step& step : story::chapterTable(journey.back().action.next)) {
        if (step.kind == story::StepKind::Picture) script.picture(step.text);
        if (step.kind == story::StepKind::Line) {
            script.told("line", step.text);
            break;
        }
    }
    // The window's close by the keyboard (the window manager's Alt+F4) saves and says so.
    script.press("alt+F4");
    script.item("box", "SAVE....complete");
    script.press("Return");
    return 0;
}
