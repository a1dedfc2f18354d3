// Closing the window at any moment: on the start panel, while a line waits, and the boxes that
// open while the application terminates.
#include <gtest/gtest.h>

#include <QLabel>

#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

// With no chapter begun there is nothing to save, so the close goes straight through, unlike the
// later tests, where the close handler first opens its save box.
TEST(WindowClose, OnTheStartPanelEndsAtOnceWithoutABox) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.closeWindow();

    EXPECT_FALSE(driver.form().isVisible());
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), -1);
    EXPECT_TRUE(platform::applicationTerminating());
    // Exactly one entry proves that neither a box nor a line came with the close; stopping here on
    // a mismatch also keeps front() off an empty transcript.
    ASSERT_EQ(driver.transcript().size(), 1u);
    EXPECT_EQ(driver.transcript().front().kind, Shown::Kind::Close);
}

TEST(WindowClose, WhileALineWaitsTheChapterRunsOutWithoutShowingMoreLines) {
    GameFolder folder;
    GameDriver driver(folder.path());
    // Each queued reaction answers one waiting line, in order: two clicks release lines one and
    // two, and the close arrives while line three still waits inside clickNewGame.
    driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
    driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
    driver.queueReaction([](GameDriver& d) { d.closeWindow(); });
    driver.clickNewGame();  // returns: the handler ran to its end without the player

    const QStringList lines = driver.texts(Shown::Kind::Line);
    ASSERT_EQ(lines.size(), 3);
    // The label keeps the third line because the steps run after the close no longer change its
    // text.
    EXPECT_EQ(static_cast<QLabel*>(driver.control("moji_l"))->text(), lines.back());
    EXPECT_FALSE(driver.control("click_l")->isVisible());
    EXPECT_FALSE(driver.form().isVisible());
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), -1);
    // Two clicked waits plus the one cut short by the close make 3; waits the chapter reaches
    // afterwards are not counted.
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 3u);
    EXPECT_TRUE(platform::applicationTerminating());

    // The close saved and said so before the wait returned; then the chapter's remaining
    // steps ran without the player: its reveal still happened.
    const std::vector<Shown>& shown = driver.transcript();
    auto close = std::find_if(shown.begin(), shown.end(),
                              [](const Shown& s) { return s.kind == Shown::Kind::Close; });
    ASSERT_NE(close, shown.end());
    // Close, Box and RouteShown are the whole tail, so no Line entry can follow the close; the
    // check also keeps close[1] and close[2] within the transcript.
    ASSERT_EQ(shown.end() - close, 3);
    EXPECT_EQ(close[1].kind, Shown::Kind::Box);
    EXPECT_EQ(close[1].text, QStringLiteral("SAVE....complete"));
    EXPECT_FALSE(close[1].endedAtOnce) << "the player reads it before the program ends";
    EXPECT_EQ(close[2].kind, Shown::Kind::RouteShown);
    EXPECT_EQ(close[2].route, 1);
}

TEST(WindowClose, BoxesOpenedAfterTheCloseEndAtOnceAndLinesAndWaitsDoNothing) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    driver.closeWindow();
    ASSERT_TRUE(platform::applicationTerminating());

    // These calls stand in for story steps that are reached once the application is already
    // terminating.
    driver.form().ShowLine("まだ見せない");
    driver.form().WaitForClick();
    driver.form().showStoryBox("クリア！！！！");

    EXPECT_NE(static_cast<QLabel*>(driver.control("moji_l"))->text(),
              QStringLiteral("まだ見せない"));
    // The opening chapter played through accounts for all seven waits, so the WaitForClick above
    // returned without beginning an eighth.
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 7u);
    const std::vector<Shown> boxes = driver.entries(Shown::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("SAVE....complete"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("クリア！！！！"));
    EXPECT_TRUE(boxes[1].endedAtOnce);
}

TEST(WindowClose, ClosingAgainRunsTheCloseHandlerAgainAndItsBoxEndsAtOnce) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    driver.closeWindow();
    driver.form().closeMainWindow();  // as the story's own last step does
    EXPECT_EQ(driver.entries(Shown::Kind::Close).size(), 2u);
    const std::vector<Shown> boxes = driver.entries(Shown::Kind::Box);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, QStringLiteral("SAVE....complete"));
    // The first box opens before termination has taken hold and stays for the player; the second
    // opens when the application is already terminating, so it is still recorded but does not hold
    // up the exit.
    EXPECT_FALSE(boxes[0].endedAtOnce);
    EXPECT_TRUE(boxes[1].endedAtOnce);
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), -1);
}

}  // namespace
}  // namespace game::testing
