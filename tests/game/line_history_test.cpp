// Looking back at the chapter's lines, as the wheel and Page Up / Page Down walk them.
#include "game/line_history.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using game::LineHistory;

// Begins a chapter and adds the lines in order, so the last one given is the newest and the one
// shown.
LineHistory withLines(std::initializer_list<const char*> lines) {
    LineHistory history;
    history.beginChapter();
    for (const char* line : lines) history.addLine(line);
    return history;
}

TEST(LineHistory, StepsBackOneLineAtATimeToTheChaptersFirstLine) {
    LineHistory history = withLines({"一", "二", "三"});
    EXPECT_FALSE(history.lookingBack());
    EXPECT_EQ("三", history.shownLine());
    // Numbers count from 1: of three lines the newest is 3 and the first is 1.
    EXPECT_EQ(3u, history.shownNumber());

    EXPECT_TRUE(history.stepBack());
    EXPECT_TRUE(history.lookingBack());
    EXPECT_EQ("二", history.shownLine());
    EXPECT_TRUE(history.stepBack());
    EXPECT_EQ("一", history.shownLine());
    EXPECT_EQ(1u, history.shownNumber());
    // Looking back moves only the place being shown; the chapter still holds its three lines.
    EXPECT_EQ(3u, history.lineCount());
    // The first line is as far as it goes.
    EXPECT_FALSE(history.stepBack());
    EXPECT_EQ("一", history.shownLine());
}

TEST(LineHistory, StepsForwardToTheNewestLineAndNoFurther) {
    LineHistory history = withLines({"一", "二", "三"});
    history.stepBack();
    history.stepBack();
    EXPECT_TRUE(history.stepForward());
    EXPECT_EQ("二", history.shownLine());
    EXPECT_TRUE(history.stepForward());
    EXPECT_EQ("三", history.shownLine());
    // Arriving at the newest line by steps ends looking back, with no call to returnToNewest.
    EXPECT_FALSE(history.lookingBack());
    EXPECT_FALSE(history.stepForward());
    EXPECT_EQ("三", history.shownLine());
}

TEST(LineHistory, ReturnsToTheNewestLineAtOnce) {
    LineHistory history = withLines({"一", "二", "三"});
    // The result tells whether anything moved, so it is false when the newest line is already
    // shown.
    EXPECT_FALSE(history.returnToNewest());
    history.stepBack();
    history.stepBack();
    EXPECT_TRUE(history.returnToNewest());
    EXPECT_FALSE(history.lookingBack());
    EXPECT_EQ("三", history.shownLine());
}

TEST(LineHistory, ANewLineEndsLookingBackAndJoinsTheChapter) {
    LineHistory history = withLines({"一", "二"});
    history.stepBack();
    history.addLine("三");
    EXPECT_FALSE(history.lookingBack());
    EXPECT_EQ("三", history.shownLine());
    // One step back from the new line gives the second, not the first that was shown before it:
    // the old place is forgotten.
    history.stepBack();
    EXPECT_EQ("二", history.shownLine());
}

TEST(LineHistory, ANewChapterForgetsTheLinesBeforeIt) {
    LineHistory history = withLines({"一", "二"});
    // Looking back first makes the new chapter clear the place as well as the lines.
    history.stepBack();
    history.beginChapter();
    EXPECT_FALSE(history.lookingBack());
    EXPECT_EQ("", history.shownLine());
    EXPECT_EQ(0u, history.shownNumber());
    EXPECT_FALSE(history.stepBack());
    history.addLine("次の章");
    // With one line in the chapter there is nowhere to go, and the earlier chapter's lines stay
    // out of reach.
    EXPECT_FALSE(history.stepBack());
    EXPECT_EQ("次の章", history.shownLine());
}

TEST(LineHistory, NothingToWalkBeforeTheFirstLine) {
    // No chapter has been begun here, so each call must cope with a history as it is constructed.
    LineHistory history;
    EXPECT_FALSE(history.stepBack());
    EXPECT_FALSE(history.stepForward());
    EXPECT_FALSE(history.returnToNewest());
    EXPECT_FALSE(history.lookingBack());
    EXPECT_EQ("", history.shownLine());
}

}  // namespace
