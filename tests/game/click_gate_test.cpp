// The opening chapter played headless through the click gate: one click per line, "-CLICK-"
// while a line waits, which presses release a wait and which never do.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "game/story_tables.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

// Collects the text of the Line steps in table order and passes over steps of other kinds. The
// tests compare the lines shown on the window with this list, so they follow the story table when
// its wording changes; the count of seven and the first line's text are written out in the first
// test instead.
QStringList openingLines() {
    QStringList lines;
    for (const story::Step& step : story::Chapter1Opening()) {
        // The length is passed with the pointer, so the text need not end in a null byte.
        if (step.kind == story::StepKind::Line)
            lines.push_back(QString::fromUtf8(step.text.data(), qsizetype(step.text.size())));
    }
    return lines;
}

TEST(OpeningChapter, SevenClicksPlayItsSevenLinesThenOnlyB1IsShown) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();

    const std::vector<Shown> lines = driver.entries(Shown::Kind::Line);
    // An assertion that stops the test, because `lines.front()` below needs at least one entry.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(driver.texts(Shown::Kind::Line), openingLines());
    EXPECT_EQ(lines.front().text, QStringLiteral("－第一章　ロマンシアは生きていた－"));
    for (const Shown& line : lines) {
        SCOPED_TRACE(line.text.toStdString());
        EXPECT_TRUE(line.clickMarkVisible);
        EXPECT_EQ(line.picture, QStringLiteral("bak.bmp")) << "the start-up picture stays";
        EXPECT_TRUE(line.visibleRoutes.isEmpty());
    }
    // One wait per line. Click state 1 is what the tests read as "no wait pending", and 0 as "a
    // line still waits".
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 7u);
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);
    EXPECT_FALSE(driver.control("click_l")->isVisible());
    EXPECT_TRUE(driver.control("start_box")->isHidden());
    // The last transcript entry is the appearance of b1, so nothing was shown after it.
    EXPECT_EQ(driver.transcript().back().kind, Shown::Kind::RouteShown);
    EXPECT_EQ(driver.transcript().back().route, 1);
    EXPECT_EQ(driver.transcript().back().text, QStringLiteral("あるく"));
    for (int route = 2; route <= story::kRouteCount; ++route) {
        EXPECT_TRUE(driver.routeButton(route)->isHidden()) << "b" << route;
    }
    EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty());
}

TEST(ClickGate, AnyButtonOnAnyBoundControlReleasesTheWait) {
    // One row for each of the seven waits of the opening. A row added or removed also changes the
    // list of wait numbers expected below.
    const struct {
        const char* name;
        const char* control;  // nullptr: the window itself
        Qt::MouseButton button;
        bool secondPressOfDoubleClick;
    } presses[] = {
        {"left on the text", "moji_l", Qt::LeftButton, false},
        {"right on -CLICK-", "click_l", Qt::RightButton, false},
        {"middle on the middle box", "Shape1", Qt::MiddleButton, false},
        {"left on the text box frame", "Shape2", Qt::LeftButton, false},
        {"double click's second press on the upper box", "Shape3", Qt::LeftButton, true},
        {"right double click's second press on the picture", "cg", Qt::RightButton, true},
        {"left on the window itself", nullptr, Qt::LeftButton, false},
    };
    GameFolder folder;
    GameDriver driver(folder.path());
    std::vector<std::uint64_t> released_waits;
    for (const auto& press : presses) {
        // The reactions run later, inside `clickNewGame()`. The row is therefore captured by
        // value, while the result vector, which outlives that call, is captured by reference.
        driver.queueReaction([&released_waits, press](GameDriver& d) {
            QWidget* target = press.control ? d.control(press.control) : &d.form();
            // Read before the press, so the number names the wait the press met even if the press
            // lets the play move on.
            const std::uint64_t wait = TForm1Probe::waitsBegun(d.form());
            if (press.secondPressOfDoubleClick) {
                d.secondPressOfDoubleClick(target, press.button);
            } else {
                d.click(target, press.button);
            }
            // Only a press that leaves the state at 1 is recorded; one that failed to release
            // would leave a gap in the sequence 1 to 7.
            if (TForm1Probe::clickState(d.form()) == 1) released_waits.push_back(wait);
        });
    }
    driver.clickNewGame();

    // Each press released the wait it met, so no default click was needed.
    EXPECT_EQ(released_waits, (std::vector<std::uint64_t>{1, 2, 3, 4, 5, 6, 7}));
    // Still seven: no press released more than its own wait or started an extra one.
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 7u);
    EXPECT_EQ(driver.texts(Shown::Kind::Line), openingLines());
}

TEST(ClickGate, DoubleClickReleasesTwoLinesWhenTheSecondPressMeetsTheNextWait) {
    GameFolder folder;
    GameDriver driver(folder.path());
    // Gets two entries from the second reaction: the text on the label before the second press,
    // then the click state after it.
    QStringList shown_after_each_press;
    // Releases the first wait with an ordinary click, so that the next reaction meets the line at
    // index 1 of the opening.
    driver.queueReaction([&](GameDriver& d) { d.click(d.control("moji_l")); });
    driver.queueReaction([&](GameDriver& d) {
        // The press of a double click released line 2; its second press meets line 3.
        shown_after_each_press.push_back(static_cast<QLabel*>(d.control("moji_l"))->text());
        d.secondPressOfDoubleClick(d.control("moji_l"));
        shown_after_each_press.push_back(QString::number(TForm1Probe::clickState(d.form())));
    });
    driver.clickNewGame();
    // Guards the two index reads below, in case the second reaction never ran.
    ASSERT_EQ(shown_after_each_press.size(), 2);
    EXPECT_EQ(shown_after_each_press[0], openingLines()[1]);
    EXPECT_EQ(shown_after_each_press[1], QStringLiteral("1"));
    // The second press used up one wait like any other click, so the total stays at seven.
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 7u);
}

TEST(ClickGate, PressesWithNoWaitPendingChangeNothing) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    // The transcript size and the label text are taken once the opening has ended, as the state
    // that the later presses must leave as it is.
    const std::size_t shown = driver.transcript().size();
    const QString last_line = static_cast<QLabel*>(driver.control("moji_l"))->text();

    for (const char* name : {"moji_l", "Shape1", "Shape2", "cg"}) {
        SCOPED_TRACE(name);
        // Each control gets both an ordinary left press and the second press of a right double
        // click, since the two reach the window as different events.
        driver.click(driver.control(name), Qt::LeftButton);
        driver.secondPressOfDoubleClick(driver.control(name), Qt::RightButton);
        EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);
    }
    driver.click(&driver.form());
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 7u);
    EXPECT_EQ(static_cast<QLabel*>(driver.control("moji_l"))->text(), last_line);
    EXPECT_FALSE(driver.control("click_l")->isVisible());
    EXPECT_EQ(driver.transcript().size(), shown);
    EXPECT_TRUE(driver.routeButton(1)->isVisible());
}

TEST(ClickGate, PressesOnTheStartPanelOrARouteButtonNeverReleaseAWait) {
    GameFolder folder;
    GameDriver driver(folder.path());
    // Names of the presses after which the click state was still 0, in the order they were made.
    std::vector<std::string> still_waiting_after;
    const struct {
        const char* name;
        const char* control;
        Qt::MouseButton button;
    } presses[] = {
        {"left on the start panel", "start_box", Qt::LeftButton},
        {"right on the title", "Label1", Qt::RightButton},
        {"right on NEW GAME", "Button1", Qt::RightButton},
        {"middle on NEW GAME", "Button1", Qt::MiddleButton},
        {"right on b1", "b1", Qt::RightButton},
        {"left on b1 (a step of the walk)", "b1", Qt::LeftButton},
        {"right on Button3", "Button3", Qt::RightButton},
    };
    for (const auto& press : presses) {
        driver.queueReaction([&still_waiting_after, press](GameDriver& d) {
            d.click(d.control(press.control), press.button);
            if (TForm1Probe::clickState(d.form()) == 0) still_waiting_after.push_back(press.name);
        });
    }
    // A wait begun directly, with the start panel up and b1 shown: only the final default
    // click on the text releases it.
    driver.form().setRouteVisible(1, true);
    // Returns only when the wait is released. The queued presses are made during this one call,
    // all against the same wait, so the list is complete on the next line.
    driver.form().WaitForClick();

    // Every row is expected, in order; a missing name means that press released the wait or was
    // never made.
    std::vector<std::string> expected;
    for (const auto& press : presses) expected.push_back(press.name);
    EXPECT_EQ(still_waiting_after, expected);
    // The left click on b1 does have an effect, but on the walk: its step count goes to 1 while
    // the wait goes on.
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 1)
        << "the left click on b1 was a step, not a click";
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);
}

TEST(ClickGate, TimerKeepsDrawingFramesWhileALineWaits) {
    GameFolder folder;
    GameDriver driver(folder.path());
    // Stays false if the reaction never runs or if the frames do not advance within five seconds.
    bool advanced = false;
    driver.queueReaction([&](GameDriver& d) {
        d.form().SpawnEffect(kCircleBurstEffect, 100, 100, {});
        // Held by reference, so the condition below sees the age change as frames are drawn; a
        // copy would keep its first value until the time ran out.
        const auto& burst = TForm1Probe::pictureLayer(d.form()).effect_slots()[1];
        // Only the timer draws frames here: no input reaches the window while this runs.
        advanced = QTest::qWaitFor([&] { return burst.age >= 3; }, 5000);
        // The frames advanced with the wait still pending, so drawing neither needed a click nor
        // counted as one.
        EXPECT_EQ(TForm1Probe::clickState(d.form()), 0) << "the line still waits";
    });
    driver.clickNewGame();
    EXPECT_TRUE(advanced);
    EXPECT_EQ(TForm1Probe::waitsBegun(driver.form()), 7u);
}

}  // namespace
}  // namespace game::testing
