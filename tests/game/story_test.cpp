/*
 * Checks the story runner against a stage that writes down the calls it gets, and checks the
 * functions that report faults in chapter and journey tables. Two of the runner tests pass their
 * own lookup functions for a miniature story, press route buttons and compare the log in exact
 * order; the opening chapter test passes none. The table tests feed hand-built tables to the fault
 * functions and compare the first fault, then run the same functions over the program's tables.
 */
#include "game/story.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/story_tables.h"

namespace {

using story::ChapterId;
using story::JourneyEvent;
using story::Step;

// Records every call the story makes, one string each.
class RecordingStage : public story::Stage {
  public:
    // Entries stand in call order, and the tests compare that order. They clear the log between
    // presses so that a comparison covers one press alone.
    std::vector<std::string> log;

    void ShowLine(std::string_view text) override { log.push_back("line " + std::string(text)); }
    // Returns at once, so a whole chapter plays inside one call of runChapter or press and the log
    // can be read straight after it.
    void WaitForClick() override { log.push_back("wait"); }
    void ShowPicture(std::string_view name) override {
        log.push_back("picture " + std::string(name));
    }
    void showStoryBox(std::string_view text) override { log.push_back("box " + std::string(text)); }
    void setRouteVisible(int route, bool visible) override {
        log.push_back((visible ? "show b" : "hide b") + std::to_string(route));
    }
    void setRouteCaption(int route, std::string_view caption) override {
        log.push_back("caption b" + std::to_string(route) + " " + std::string(caption));
    }
    void closeMainWindow() override { log.push_back("close"); }
};

// A two-segment miniature of the story for the journey mechanics.
constexpr Step kSmallChapter[] = {story::Picture("p.jpg"), story::Line("z"), story::Reveal(2)};
// Rows that share a walk step run together, in table order: step 2 gives the box and then the
// caption. Step 1 has no row, so the first press must stay silent.
constexpr JourneyEvent kWalkOne[] = {
    {2, story::Box("first")},
    {2, story::Caption("たたかう")},
    {3, story::Picture("q.jpg")},
    {4, story::Box("last")},
    {4, story::HandOver(ChapterId::Chapter2)},
};
// Its hand-over leads to kEndChapter, which closes the window instead of revealing another button.
constexpr JourneyEvent kWalkTwo[] = {{2, story::Box("second walk")},
                                     {3, story::HandOver(ChapterId::Chapter3)}};
constexpr Step kEndChapter[] = {story::Line("end"), story::Box("bye"), story::Close()};

// Chapters outside the miniature throw, so a hand-over to the wrong one fails the test instead of
// playing something else. The spans stay valid because the tables have static storage.
std::span<const Step> smallChapters(ChapterId id) {
    if (id == ChapterId::Chapter2) return kSmallChapter;
    if (id == ChapterId::Chapter3) return kEndChapter;
    throw std::logic_error("not in the miniature");
}
std::span<const JourneyEvent> smallJourneys(int route) {
    if (route == 1) return kWalkOne;
    if (route == 2) return kWalkTwo;
    return {};
}

TEST(StoryRunner, OpeningChapterShowsSevenLinesEachWithItsWaitThenRevealsB1) {
    RecordingStage stage;
    story::StoryRunner runner(stage);
    runner.runChapter(ChapterId::Chapter1Opening);

    // Seven lines with a wait after each make 14 entries, and the reveal is the fifteenth. ASSERT
    // stops the test here on another size, since the indexes below would run past the end.
    ASSERT_EQ(stage.log.size(), 15u);
    EXPECT_EQ(stage.log[0], "line －第一章　ロマンシアは生きていた－");
    // Lines sit at even indexes and their waits at the odd ones: i = 12 is the seventh line, with
    // its wait at 13.
    for (std::size_t i = 0; i < 14; i += 2) {
        SCOPED_TRACE("line " + std::to_string(i / 2 + 1));
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(stage.log[i].rfind("line ", 0), 0u);
        EXPECT_EQ(stage.log[i + 1], "wait");
    }
    EXPECT_EQ(stage.log[14], "show b1");
}

TEST(StoryRunner, PressRunsOnlyTheEventOfTheStepItMade) {
    RecordingStage stage;
    story::StoryRunner runner(stage, {smallChapters, smallJourneys});

    runner.press(1);
    EXPECT_TRUE(stage.log.empty());
    EXPECT_EQ(runner.walk_step(), 1);

    runner.press(1);
    // The second press brings the counter to 2 and runs both rows of that step.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"box first", "caption b1 たたかう"}));
    stage.log.clear();

    runner.press(1);
    EXPECT_EQ(stage.log, std::vector<std::string>{"picture q.jpg"});
    EXPECT_EQ(runner.walk_step(), 3);
}

TEST(StoryRunner, HandOverResetsTheCounterHidesTheButtonThenPlaysTheChapter) {
    RecordingStage stage;
    story::StoryRunner runner(stage, {smallChapters, smallJourneys});
    // Three presses bring the counter to 3, one short of the step with the hand-over.
    for (int i = 0; i < 3; ++i) runner.press(1);
    stage.log.clear();

    runner.press(1);
    // The box of step 4 comes before the hand-over because its row stands first. The button must
    // be hidden before Chapter2 plays, as that chapter ends by revealing the next one.
    EXPECT_EQ(stage.log, (std::vector<std::string>{"box last", "hide b1", "picture p.jpg", "line z",
                                                   "wait", "show b2"}));
    EXPECT_EQ(runner.walk_step(), 0);

    // The counter is shared: the next segment counts from zero again.
    stage.log.clear();
    runner.press(2);
    EXPECT_TRUE(stage.log.empty());
    runner.press(2);
    EXPECT_EQ(stage.log, std::vector<std::string>{"box second walk"});
    // The log still holds the box of the press before, so only the last entry is compared: the
    // third press hands over to Chapter3, which ends in a close.
    runner.press(2);
    EXPECT_EQ(stage.log.back(), "close");
}

TEST(StoryTables, ChapterFaultsNameEachBrokenRule) {
    using namespace story;
    // Step numbers in the chapter faults count from 1, so a misplaced picture in the first
    // position is reported as step 1.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::string fault;  // empty: well formed
    } cases[] = {
        {"well formed", {Picture("a.jpg"), Line("x"), Box("b"), Line("y"), Reveal(3)}, ""},
        {"no steps", {}, "the chapter has no steps"},
        {"picture before a box",
         {Picture("a.jpg"), Box("b"), Line("x"), Reveal(1)},
         "step 1: a picture must stand directly before a line"},
        {"picture at the end",
         {Line("x"), Picture("a.jpg")},
         "step 2: a picture must stand directly before a line"},
        {"reveal in the middle",
         {Line("x"), Reveal(1), Line("y"), Close()},
         "step 2: only the last step reveals or closes"},
        {"unknown route", {Line("x"), Reveal(9)}, "step 2: no route button 9"},
        {"caption in a chapter",
         {Line("x"), Caption("c"), Reveal(1)},
         "step 2: captions and hand-overs belong to journeys"},
        {"empty line", {Line(""), Reveal(1)}, "step 1 has no text"},
        {"no ending",
         {Line("x")},
         "the chapter must end by revealing a route button or closing the window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto faults = chapterFaults(c.steps);
        if (c.fault.empty()) {
            // The message is built only when the check fails, which means there is at least one
            // fault for front() to read.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_FALSE(faults.empty());
            // Only the first fault counts, since a table can break several rules. The row "picture
            // at the end" also lacks a reveal or close, yet the picture must be named first.
            EXPECT_EQ(faults.front(), c.fault);
        }
    }
}

TEST(StoryTables, JourneyFaultsNameEachBrokenRule) {
    using namespace story;
    // The number in a journey fault is the row's position, not its walk step: with walk steps 20,
    // 10, 40 the fault names step 2, the second row. Equal walk steps are allowed, as the two rows
    // at 20 in the well-formed case show.
    const struct {
        const char* name;
        std::vector<JourneyEvent> rows;
        std::string fault;
    } cases[] = {
        {"well formed",
         {{10, Box("a")},
          {20, Picture("p.jpg")},
          {20, Caption("c")},
          {40, HandOver(ChapterId::Chapter2)}},
         ""},
        {"no events", {}, "the journey has no events"},
        {"steps out of order",
         {{20, Box("a")}, {10, Box("b")}, {40, HandOver(ChapterId::Chapter2)}},
         "step 2: walk steps must be 1 or more and in rising order"},
        {"step zero",
         {{0, Box("a")}, {40, HandOver(ChapterId::Chapter2)}},
         "step 1: walk steps must be 1 or more and in rising order"},
        {"hand-over not last",
         {{10, HandOver(ChapterId::Chapter2)}, {10, Box("a")}},
         "step 1: the hand-over must be the last row"},
        {"line in a journey",
         {{10, Line("x")}, {40, HandOver(ChapterId::Chapter2)}},
         "step 1: lines, reveals and closes belong to chapters"},
        {"no hand-over", {{10, Box("a")}}, "the journey must end with a hand-over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto faults = journeyFaults(c.rows);
        if (c.fault.empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_FALSE(faults.empty());
            EXPECT_EQ(faults.front(), c.fault);
        }
    }
}

TEST(StoryTables, EveryTableOfTheProgramIsWellFormed) {
    using story::ChapterId;
    // The name is kept beside the id because the trace needs printable text.
    const struct {
        const char* name;
        ChapterId id;
    } chapters[] = {
        {"Chapter1Opening", ChapterId::Chapter1Opening},
        {"Chapter1Continued", ChapterId::Chapter1Continued},
        {"Chapter2", ChapterId::Chapter2},
        {"Chapter3", ChapterId::Chapter3},
        {"Chapter4", ChapterId::Chapter4},
        {"Chapter5", ChapterId::Chapter5},
        {"Chapter6", ChapterId::Chapter6},
        {"FinalChapter", ChapterId::FinalChapter},
        {"Epilogue", ChapterId::Epilogue},
    };
    for (const auto& c : chapters) {
        SCOPED_TRACE(c.name);
        const auto faults = story::chapterFaults(story::chapterTable(c.id));
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    for (int route = 1; route <= story::kRouteCount; ++route) {
        SCOPED_TRACE("b" + std::to_string(route));
        const auto faults = story::journeyFaults(story::journeyTable(route));
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    // Routes count from 1, so 0 lies just below the range and 9 must lie above it. Adding a ninth
    // route means changing this check.
    EXPECT_THROW(story::journeyTable(0), std::out_of_range);
    EXPECT_THROW(story::journeyTable(9), std::out_of_range);
}

}  // namespace
