// The whole story played through the story runner on a recording stage: every chapter and every
// journey segment of the program's own tables, checked against a transcript of the chain as it
// must play (titles, speakers, pictures, functional messages, captions, hand-overs).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/story.h"
#include "game/story_tables.h"
#include "tests/game/story_transcript.h"

namespace {

using story::ChapterId;

// ---------------------------------------------------------------------------------------------
// The stage: records what the player would see, keeps the route buttons' state, and refuses a
// second visible route button on the spot.

constexpr std::array<const char*, story::kRouteCount> kDesignCaptions = {
    "あるく", "あるく", "もどる", "すすむ", "あるく", "もどる", "あるく", "めざめる"};

// Each callback appends one entry to `log`, a kind word followed by its detail, such as "line ..."
// or "show b3". expectedLog() builds the same strings and its checks cut the prefix off by length,
// so the wording here and there must change together.
class RecordingStage : public story::Stage {
  public:
    std::vector<std::string> log;
    std::string picture = "bak.bmp";  // the start-up picture
    // Indexed by the route number itself, which starts at 1. Slot 0 is spare, which leaves 0 free
    // to mean "no route" in visibleRoute().
    std::array<bool, story::kRouteCount + 1> visible{};
    std::array<std::string, story::kRouteCount + 1> caption{};
    int mostVisibleAtOnce = 0;
    // The picture on screen whenever a line is shown, in order.
    std::vector<std::string> pictureAtLine;

    // Seeds the captions, since a press made before the first caption change would otherwise be
    // recorded with an empty one. kDesignCaptions counts from 0, hence `route - 1`.
    RecordingStage() {
        for (int route = 1; route <= story::kRouteCount; ++route)
            caption[route] = kDesignCaptions[route - 1];
    }

    // Returns the lowest visible route, or 0 when none is shown; that 0 is what ends the loop in
    // Playthrough.
    int visibleRoute() const {
        for (int route = 1; route <= story::kRouteCount; ++route)
            if (visible[route]) return route;
        return 0;
    }

    void ShowLine(std::string_view text) override {
        log.push_back("line " + std::string(text));
        // Stores the picture as it stands at this moment, so later ShowPicture() calls leave the
        // entry unchanged.
        pictureAtLine.push_back(picture);
    }
    // Returns at once, so a chapter runs through to its end without anyone clicking.
    void WaitForClick() override { log.push_back("wait"); }
    void ShowPicture(std::string_view name) override {
        picture = name;
        log.push_back("picture " + picture);
    }
    void showStoryBox(std::string_view text) override { log.push_back("box " + std::string(text)); }
    void setRouteVisible(int route, bool shown) override {
        // `at()` throws on a route outside the array instead of writing past its end.
        visible.at(route) = shown;
        // Counted after every change, so two buttons that overlap only briefly, one shown before
        // the other is hidden, still raise the maximum to 2.
        mostVisibleAtOnce =
            std::max<int>(mostVisibleAtOnce, std::count(visible.begin(), visible.end(), true));
        log.push_back((shown ? "show b" : "hide b") + std::to_string(route));
    }
    void setRouteCaption(int route, std::string_view text) override {
        caption.at(route) = text;
        log.push_back("caption b" + std::to_string(route) + " " + caption[route]);
    }
    void closeMainWindow() override { log.push_back("close"); }
};

using namespace story_transcript;

// Plays the whole game: the opening chapter, then every visible route button pressed until it is
// hidden, with a "press bN" marker in the log before each press.
struct Playthrough {
    RecordingStage stage;
    std::vector<int> pressesPerSegment;
    // The caption of the segment's button after each press, per segment.
    std::vector<std::vector<std::string>> captionsAfterPress;

    // The playing happens in the constructor. The runner is local and works on `stage`, so once
    // construction ends the members hold the finished record for a test to read.
    Playthrough() {
        story::StoryRunner runner(stage);
        runner.runChapter(ChapterId::Chapter1Opening);
        while (int route = stage.visibleRoute()) {
            int presses = 0;
            captionsAfterPress.emplace_back();
            // The cap of 1000 presses ends the loop even if a button is never hidden.
            while (stage.visible[route] && presses < 1000) {
                stage.log.push_back("press b" + std::to_string(route));
                runner.press(route);
                ++presses;
                captionsAfterPress.back().push_back(stage.caption[route]);
                // `continue` goes back to the loop condition, so the check below runs only after a
                // press that hid the button.
                if (stage.visible[route]) continue;
                // The button was hidden at the segment's last step; its chapter has run and
                // revealed the next one.
                EXPECT_EQ(runner.walk_step(), 0) << "after the last press of b" << route;
            }
            pressesPerSegment.push_back(presses);
            // Stops after kRouteCount + 1 segments, so a chain that leads back to an earlier
            // button still ends, and the surplus entry shows up in the comparisons.
            if (pressesPerSegment.size() > story::kRouteCount) break;
        }
    }
};

// The expected log, element by element; a matcher is an exact string or a check.
struct Expected {
    // The exact entry wanted when `check` is empty; otherwise just a description for the failure
    // message.
    std::string text;
    std::function<std::string(const std::string&)> check;  // returns a fault, empty if fine
};

// Pairs chapter c with the segment at the same index: the chapter's lines, its closing steps, then
// the presses leading to the next chapter.
std::vector<Expected> expectedLog() {
    const auto chapters = chapterPlans();
    const auto segments = segmentPlans();
    const std::set<std::string> functional = functionalBoxes();
    std::vector<Expected> out;
    auto exact = [&](std::string text) { out.push_back({std::move(text), nullptr}); };
    auto narration = [&]() {
        // The matcher holds its own copy of `functional`, because it is called after this function
        // has returned and the local set is gone.
        out.push_back({"a narration box", [functional](const std::string& got) -> std::string {
                           if (!startsWith(got, "box ")) return "not a box";
                           const std::string text = got.substr(4);
                           if (text.empty()) return "an empty box";
                           if (functional.count(text))
                               return "a functional message where narration belongs";
                           return "";
                       }});
    };
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const ChapterPlan& chapter = chapters[c];
        for (std::size_t i = 0; i < chapter.lines.size(); ++i) {
            const LineRow row = chapter.lines[i];
            // An empty picture name means the line keeps the current picture, so no picture entry
            // is expected.
            if (*row.picture) exact(std::string("picture ") + row.picture);
            out.push_back({std::string(chapter.name) + " line " + std::to_string(i + 1),
                           [row](const std::string& got) -> std::string {
                               if (!startsWith(got, "line ")) return "not a line";
                               return lineFault(got.substr(5), row);
                           }});
            exact("wait");
            // boxAfterLine counts from 1: a value of 3 puts the box after the third line's wait
            // and before anything of the fourth. A value of 0 matches no line.
            if (chapter.boxAfterLine == int(i + 1)) exact(std::string("box ") + chapter.boxText);
        }
        // These steps are literal log entries, except "credit", which stands for any non-empty box
        // that isn't a functional message.
        for (const std::string& step : chapter.after) {
            if (step == "credit") {
                out.push_back(
                    {"the credit box", [functional](const std::string& got) -> std::string {
                         if (!startsWith(got, "box ") || got.size() <= 4) return "not a box";
                         return functional.count(got.substr(4)) ? "not a credit line" : "";
                     }});
            } else {
                exact(step);
            }
        }
        // The last chapter has no segment after it: with nine chapters and eight segments, c = 8
        // stops here, after its closing steps have been added.
        if (c >= segments.size()) break;
        const SegmentPlan& segment = segments[c];
        const std::string button = "b" + std::to_string(segment.route);
        for (int step = 1; step <= segment.steps; ++step) {
            exact("press " + button);
            auto event = segment.events.find(step);
            // A step without an event still needs its press; it just adds nothing after the
            // marker.
            if (event == segment.events.end()) continue;
            for (const std::string& action : event->second) {
                if (action == kNarration)
                    narration();
                else
                    exact(action);
            }
        }
        // The hide comes after the last step's own actions and before the next chapter's entries,
        // since that same press goes on to run the chapter.
        exact("hide " + button);
    }
    return out;
}

TEST(StoryChain, PlaysEveryChapterAndSegmentInOrderWithTheirTitlesMessagesPicturesAndCaptions) {
    const Playthrough play;
    const std::vector<Expected> expected = expectedLog();
    const std::vector<std::string>& log = play.stage.log;
    // Only the shared length is compared here. The ASSERTs stop at the first mismatch, because one
    // missing or extra entry would shift all those after it.
    const std::size_t common = std::min(log.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        SCOPED_TRACE("log entry " + std::to_string(i) + ": " + log[i]);
        const Expected& want = expected[i];
        if (want.check) {
            const std::string fault = want.check(log[i]);
            ASSERT_TRUE(fault.empty()) << "expected " << want.text << ": " << fault;
        } else {
            ASSERT_EQ(log[i], want.text);
        }
    }
    // Catches a log that matches as far as it goes but ends early or runs on.
    EXPECT_EQ(log.size(), expected.size());
}

TEST(StoryChain, NeedsTheClicksAndPressesOfEveryChapterAndSegment) {
    const Playthrough play;
    // A chapter begins at the start and after each hidden route button.
    std::vector<int> linesPerChapter = {0};
    int waits = 0;
    for (const std::string& entry : play.stage.log) {
        // A hidden button ends a segment, so the lines that follow are counted for a new chapter.
        if (startsWith(entry, "hide b")) linesPerChapter.push_back(0);
        if (startsWith(entry, "line ")) ++linesPerChapter.back();
        if (entry == "wait") ++waits;
    }
    EXPECT_EQ(linesPerChapter, (std::vector<int>{7, 21, 10, 9, 12, 19, 9, 11, 34}));
    // One wait per line: 7 + 21 + 10 + 9 + 12 + 19 + 9 + 11 + 34 = 132.
    EXPECT_EQ(waits, 132);
    EXPECT_EQ(play.pressesPerSegment, (std::vector<int>{40, 50, 40, 40, 40, 40, 30, 30}));
    int presses = 0;
    for (int n : play.pressesPerSegment) presses += n;
    EXPECT_EQ(presses, 310);
}

TEST(StoryChain, EachChapterOpensOnThePictureLeftByWhatCameBefore) {
    const Playthrough play;
    const auto chapters = chapterPlans();
    // Index into pictureAtLine, which runs on across chapters. With 7 and 21 lines in the first
    // two, the second chapter starts at 7 and the third at 28.
    std::size_t firstLine = 0;
    for (const ChapterPlan& chapter : chapters) {
        SCOPED_TRACE(chapter.name);
        ASSERT_LT(firstLine, play.stage.pictureAtLine.size());
        EXPECT_EQ(play.stage.pictureAtLine[firstLine], chapter.pictureAtFirstLine);
        firstLine += chapter.lines.size();
    }
}

TEST(StoryChain, EachButtonShowsItsCaptionAtEveryStepAndNeverTwoButtonsAtOnce) {
    const Playthrough play;
    const auto segments = segmentPlans();
    // Must be an ASSERT, as the loop indexes captionsAfterPress by segment; the length check
    // inside guards `captions` likewise.
    ASSERT_EQ(play.captionsAfterPress.size(), segments.size());
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const SegmentPlan& segment = segments[s];
        SCOPED_TRACE("b" + std::to_string(segment.route));
        const auto& captions = play.captionsAfterPress[s];
        ASSERT_EQ(int(captions.size()), segment.steps);
        for (int step = 1; step <= segment.steps; ++step) {
            // Steps count from 1 and the recorded captions from 0, so the caption after press 1 is
            // captions[0].
            EXPECT_EQ(captions[step - 1], captionAfter(segment, step)) << "after press " << step;
        }
    }
    // Exactly 1 says both that a button was shown at some time and that two never were together.
    EXPECT_EQ(play.stage.mostVisibleAtOnce, 1);
    EXPECT_EQ(play.stage.visibleRoute(), 0) << "no route button is left at the end";
}

TEST(StoryChain, TheTowerBoxOfTheCapitalHoldsOneCarriageReturnAndNoOtherTextDoes) {
    int boxesWithReturn = 0;
    for (int route = 1; route <= story::kRouteCount; ++route) {
        // Reads the journey tables directly; no playthrough is needed.
        for (const story::JourneyEvent& row : story::journeyTable(route)) {
            const std::string text(row.action.text);
            const auto returns = std::count(text.begin(), text.end(), '\r');
            if (returns == 0) continue;
            SCOPED_TRACE("b" + std::to_string(route) + " step " + std::to_string(row.walk_step));
            EXPECT_EQ(route, 5);
            EXPECT_EQ(row.walk_step, 20);
            EXPECT_EQ(returns, 1);
            EXPECT_NE(text.find("塔"), std::string::npos) << "the box about the tower";
            ++boxesWithReturn;
        }
    }
    // Without this count the test would pass when no row held a carriage return, as the checks in
    // the loop would never run.
    EXPECT_EQ(boxesWithReturn, 1);
}

}  // namespace
