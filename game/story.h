// The story as data. Chapters and journey segments are constant tables of steps; one small
// interpreter, StoryRunner, plays them on a Stage (the window's side of the story), so the whole
// story can be driven in tests without widgets.
//
// How a chapter table is written: an array of Step, played from first to last.
//   Picture("01.jpg")   loads cg/01.jpg into the picture panel and redraws; no wait. A Picture
//                       always stands directly before the Line it illustrates.
//   Line("…")           shows the text in the text box, then waits for one click.
//   Box("…")            a modal message box with one OK button.
//   Reveal(1)           makes route button b1 visible; every chapter but the last ends with one.
//   Close()             closes the main window; the last chapter ends with it.
//   constexpr Step kOpening[] = {Line("－第一章　…－"), Line("…"), Reveal(1)};
//
// How a journey table is written: the event table of one route button, an array of
// JourneyEvent rows {walk_step, action}. walk_step is the value of the shared step counter after
// the press has added one; the rows with the same walk_step form that step's event and run in
// table order; rows are sorted by walk_step. Actions are Box, Picture, Caption("たたかう")
// (relabels the segment's own button) and HandOver(ChapterId::Chapter2), which is the table's last
// row: its walk_step is the segment's last step, and it sets walk_step back to 0, hides the button
// and plays the next chapter, after the other actions of that step.
//   constexpr JourneyEvent kWalk[] = {
//       {10, Box("…")}, {20, Picture("sabaku.jpg")}, {20, Box("…")},
//       {40, HandOver(ChapterId::Chapter1Continued)}};
//
// Texts are UTF-8, exactly as the player sees them; picture names are bare file names. The prose
// is written against the story bible, docs/story-bible.md: timeline, places, the three eyes, what
// each character wants, the swords, what each title promises, and one spelling for every name.
// The Japanese text is also the source of the translation catalogs (i18n/, context "story"):
// lupdate reads Line, Box and Caption as markers, so a new or changed text is a new message; run
// the sorvane_lupdate target and translate it, or the catalog test fails (game/language.h).
// Everything runs on the user-interface thread. The runner throws nothing of its own and lets
// through whatever the Stage throws.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace story {

// The nine chapter routines, in the order of the chain.
enum class ChapterId {
    Chapter1Opening,
    Chapter1Continued,
    Chapter2,
    Chapter3,
    Chapter4,
    Chapter5,
    Chapter6,
    FinalChapter,
    Epilogue,
};

// Route buttons are numbered 1 to 8 for b1 … b8.
inline constexpr int kRouteCount = 8;

enum class StepKind {
    Picture,   // text: the picture's file name in cg/
    Line,      // text: the line
    Box,       // text: the box's message
    Reveal,    // route: the route button to show
    Close,     // closes the main window
    Caption,   // journeys only; text: the new caption of the segment's button
    HandOver,  // journeys only; next: the chapter that follows the segment
};

struct Step {
    StepKind kind;
    std::string_view text{};
    int route = 0;
    ChapterId next = ChapterId::Chapter1Opening;
};

constexpr Step Picture(std::string_view file_name) {
    return {StepKind::Picture, file_name};
}
constexpr Step Line(std::string_view text) {
    return {StepKind::Line, text};
}
constexpr Step Box(std::string_view text) {
    return {StepKind::Box, text};
}
constexpr Step Reveal(int route) {
    return {StepKind::Reveal, {}, route};
}
constexpr Step Close() {
    return {StepKind::Close};
}
constexpr Step Caption(std::string_view caption) {
    return {StepKind::Caption, caption};
}
constexpr Step HandOver(ChapterId next) {
    return {StepKind::HandOver, {}, 0, next};
}

struct JourneyEvent {
    std::int32_t walk_step;
    Step action;
};

// What the story needs of the window. The window implements it; tests may fake it.
class Stage {
  public:
    virtual ~Stage() = default;
    // Shows one line in the text box; does nothing while the window is closing.
    virtual void ShowLine(std::string_view text) = 0;
    // Waits for one click; returns at once while the window is closing.
    virtual void WaitForClick() = 0;
    // Loads cg/<file_name> as the background and redraws; a failed load keeps the old picture.
    virtual void ShowPicture(std::string_view file_name) = 0;
    // A modal box with one OK button; ends at once while the application terminates.
    virtual void showStoryBox(std::string_view text) = 0;
    virtual void setRouteVisible(int route, bool visible) = 0;
    virtual void setRouteCaption(int route, std::string_view caption) = 0;
    // The close operation of the main window (runs the close handler).
    virtual void closeMainWindow() = 0;
};

// Where a runner finds its tables: the program's own (programTables) or, in tests, others.
struct Tables {
    std::span<const Step> (*chapter)(ChapterId chapter);
    std::span<const JourneyEvent> (*journey)(int route);
};
Tables programTables();

// Plays chapters and route-button presses. Owns the shared step counter walk_step.
class StoryRunner {
  public:
    explicit StoryRunner(Stage& stage, Tables tables = programTables())
        : stage_(stage), tables_(tables) {}

    // Plays the chapter's table to its end.
    void runChapter(ChapterId chapter);
    // One press of route button b<route>: counts the step and runs its event, if any.
    // The walk cue is played by the caller before this.
    void press(int route);

    std::int32_t walk_step() const { return walk_step_; }

  private:
    void runStep(const Step& step, int own_route);

    Stage& stage_;
    Tables tables_;
    std::int32_t walk_step_ = 0;
};

// Rule checks for the tables, one message per broken rule (empty: the table is well formed).
std::vector<std::string> chapterFaults(std::span<const Step> chapter);
std::vector<std::string> journeyFaults(std::span<const JourneyEvent> journey);

}  // namespace story
