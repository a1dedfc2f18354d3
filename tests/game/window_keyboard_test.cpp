// The keyboard: "NEW GAME" by Space or Enter, the Tab order, and no focus after a focused
// button disappears.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

// The control that has the keyboard focus, by name; "" when no control has it.
QString focusedControl(GameDriver& driver) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == &driver.form()) return {};
    return focused->objectName();
}

TEST(WindowKeyboard, NewGameStartsBySpaceOrEnterFromTheFirstFocus) {
    const struct {
        const char* name;
        int key;
    } keys[] = {
        {"Space", Qt::Key_Space},
        {"Return", Qt::Key_Return},
        {"keypad Enter", Qt::Key_Enter},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        GameFolder folder;
        GameDriver driver(folder.path());
        ASSERT_EQ(focusedControl(driver), QStringLiteral("Button1"));
        driver.pressKey(key.key);
        EXPECT_TRUE(driver.control("start_box")->isHidden());
        EXPECT_EQ(driver.entries(Shown::Kind::Line).size(), 7u);
        EXPECT_TRUE(driver.routeButton(1)->isVisible());
        EXPECT_EQ(focusedControl(driver), QString()) << "the hidden button took the focus along";
    }
}

TEST(WindowKeyboard, TabFollowsNewGameButton3ThenTheVisibleRouteButtons) {
    GameFolder folder;
    GameDriver driver(folder.path());
    QStringList order{focusedControl(driver)};
    for (int i = 0; i < 2; ++i) {
        driver.pressKey(Qt::Key_Tab);
        order.push_back(focusedControl(driver));
    }
    EXPECT_EQ(order, (QStringList{"Button1", "Button3", "Button1"}));

    driver.pressKey(Qt::Key_Tab);  // to Button3
    driver.pressKey(Qt::Key_Tab);  // back to NEW GAME
    driver.pressKey(Qt::Key_Space);
    ASSERT_TRUE(driver.routeButton(1)->isVisible());
    order = QStringList{focusedControl(driver)};
    for (int i = 0; i < 3; ++i) {
        driver.pressKey(Qt::Key_Tab);
        order.push_back(focusedControl(driver));
    }
    EXPECT_EQ(order, (QStringList{"", "Button3", "b1", "Button3"}));
}

TEST(WindowKeyboard, RouteButtonHiddenAtItsLastStepLeavesNoFocusUntilTab) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.pressKey(Qt::Key_Space);
    driver.pressKey(Qt::Key_Tab);
    driver.pressKey(Qt::Key_Tab);
    ASSERT_EQ(focusedControl(driver), QStringLiteral("b1"));

    int presses = 0;
    while (driver.routeButton(1)->isVisible() && presses < 100) {
        driver.pressKey(Qt::Key_Space);
        ++presses;
    }
    EXPECT_EQ(presses, 40);
    EXPECT_EQ(driver.form().walkStep(), 0);
    EXPECT_TRUE(driver.routeButton(1)->isHidden());
    EXPECT_TRUE(driver.routeButton(2)->isVisible()) << "the next chapter has run";
    EXPECT_EQ(focusedControl(driver), QString());
    driver.pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(driver), QStringLiteral("Button3"));
}

}  // namespace
}  // namespace game::testing
