// The keyboard: "NEW GAME" by Space or Enter, the Tab order, no focus after a focused button
// disappears, the keys that release a line or press the route button, held keys that act once,
// and a whole stretch of the game played with synthesised keys only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "game/story_tables.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The texts of one kind of step in a chapter's table, in order.
QStringList chapterTexts(story::ChapterId chapter, story::StepKind kind) {
    QStringList texts;
    for (const story::Step& step : story::chapterTable(chapter)) {
        if (step.kind == kind) texts.push_back(fromUtf8(step.text));
    }
    return texts;
}

// The texts of one kind of action in a journey's table, in order.
QStringList journeyTexts(int route, story::StepKind kind) {
    QStringList texts;
    for (const story::JourneyEvent& row : story::journeyTable(route)) {
        if (row.action.kind == kind) texts.push_back(fromUtf8(row.action.text));
    }
    return texts;
}

// The walk step of a journey's first box and of its hand-over.
std::int32_t firstBoxStep(int route) {
    for (const story::JourneyEvent& row : story::journeyTable(route)) {
        if (row.action.kind == story::StepKind::Box) return row.walk_step;
    }
    return 0;
}

std::int32_t lastStep(int route) {
    return story::journeyTable(route).back().walk_step;
}

story::ChapterId chapterAfter(int route) {
    return story::journeyTable(route).back().action.next;
}

// Counts the mouse presses and releases the application delivers while it exists.
class MouseEventCounter : public QObject {
  public:
    MouseEventCounter() { application().installEventFilter(this); }
    ~MouseEventCounter() override { QApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                ++events;
                break;
            default:
                break;
        }
        return false;
    }
    int events = 0;
};

// Answers the real modal boxes as a keyboard player does, each once it is on screen: optionally
// first the auto-repeats of a key held since before it opened, then a fresh press and release.
// Writes down each box's text and whether it was still open after the repeats. A box left open
// for too long is closed so that a fault fails the test instead of stalling it.
class KeyboardBoxAnswerer {
  public:
    explicit KeyboardBoxAnswerer(int held_repeats = 0) : held_repeats_(held_repeats) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    struct Answered {
        QString text;
        bool openAfterRepeats;
    };
    std::vector<Answered> boxes;
    int answerKey = Qt::Key_Return;

  private:
    void poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (box != current_) {
            current_ = box;
            opened_ = QDeadlineTimer(10000);
            for (int i = 0; i < held_repeats_; ++i) {
                GameDriver::sendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true);
                GameDriver::sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, true);
            }
            boxes.push_back({box->text(), box->isVisible()});
            // The answer comes at a later tick, after the repeats had every chance to act.
            return;
        }
        if (opened_.hasExpired()) {
            ADD_FAILURE() << "a box stayed open: " << box->text().toStdString();
            box->reject();
            return;
        }
        GameDriver::sendKey(QEvent::KeyPress, answerKey, Qt::NoModifier, false);
        GameDriver::sendKey(QEvent::KeyRelease, answerKey, Qt::NoModifier, false);
        answerKey = answerKey == Qt::Key_Return ? Qt::Key_Space : Qt::Key_Return;
    }

    int held_repeats_;
    QTimer timer_;
    QPointer<QMessageBox> current_;
    QDeadlineTimer opened_;
};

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
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 0);
    EXPECT_TRUE(driver.routeButton(1)->isHidden());
    EXPECT_TRUE(driver.routeButton(2)->isVisible()) << "the next chapter has run";
    EXPECT_EQ(focusedControl(driver), QString());
    driver.pressKey(Qt::Key_Tab);
    EXPECT_EQ(focusedControl(driver), QStringLiteral("Button3"));
}

// A key that releases a waiting line goes the mouse-down's way; the others leave it waiting.
TEST(WindowKeyboard, TheLineKeysReleaseAWaitingLineAndOtherKeysDoNot) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool releases;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Right", Qt::Key_Right, Qt::NoModifier, true},
        {"Down", Qt::Key_Down, Qt::NoModifier, true},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, true},
        {"keypad Page Down", Qt::Key_PageDown, Qt::KeypadModifier, true},
        {"Left", Qt::Key_Left, Qt::NoModifier, false},
        {"Up", Qt::Key_Up, Qt::NoModifier, false},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, false},
        {"a letter", Qt::Key_A, Qt::NoModifier, false},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier, false},
        {"Control+Space", Qt::Key_Space, Qt::ControlModifier, false},
        {"Alt+Down", Qt::Key_Down, Qt::AltModifier, false},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        GameFolder folder;
        GameDriver driver(folder.path());
        bool released = false;
        std::uint64_t wait = 0;
        driver.queueReaction([&](GameDriver& d) {
            wait = TForm1Probe::waitsBegun(d.form());
            d.pressKey(key.key, key.modifiers);
            released = TForm1Probe::clickState(d.form()) == 1;
        });
        driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
        driver.pressKey(Qt::Key_Space);
        EXPECT_EQ(wait, 1u);
        EXPECT_EQ(released, key.releases);
        EXPECT_EQ(driver.texts(Shown::Kind::Line),
                  chapterTexts(story::ChapterId::Chapter1Opening, story::StepKind::Line))
            << "every line once, whatever the first key did";
    }
}

// Button3 keeps Space and Enter while a line waits; the other line keys still release it.
TEST(WindowKeyboard, AFocusedButtonKeepsSpaceAndEnterWhileALineWaits) {
    GameFolder folder;
    GameDriver driver(folder.path());
    std::vector<std::pair<std::string, bool>> released;
    const auto press = [&released](const char* name, int key) {
        return [&released, name, key](GameDriver& d) {
            d.pressKey(key);
            released.emplace_back(name, TForm1Probe::clickState(d.form()) == 1);
        };
    };
    driver.queueReaction([](GameDriver& d) { d.pressKey(Qt::Key_Tab); });
    driver.queueReaction(press("Space", Qt::Key_Space));
    driver.queueReaction(press("Return", Qt::Key_Return));
    driver.queueReaction(press("Down", Qt::Key_Down));
    driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_PageDown); });
    const std::int32_t score_before = driver.form().record().score_total;
    driver.pressKey(Qt::Key_Space);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"Space", false}, {"Return", false}, {"Down", true}};
    EXPECT_EQ(released, expected);
    EXPECT_EQ(driver.form().record().score_total - score_before, 20)
        << "Space and Enter pressed Button3, each a burst and 10 points";
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Button3"))
        << "Down released the line without moving the focus";
}

// While no line waits and no control has the focus, Enter or Space is a press of the one route
// button on screen; other keys, and the keys while a control has the focus, are not.
TEST(WindowKeyboard, EnterOrSpaceWithNoFocusPressesTheOneVisibleRouteButton) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
    driver.pressKey(Qt::Key_Space);
    ASSERT_TRUE(driver.routeButton(1)->isVisible());
    ASSERT_EQ(TForm1Probe::walkStep(driver.form()), 0);
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int steps;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, 1},
        {"Space", Qt::Key_Space, Qt::NoModifier, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Right", Qt::Key_Right, Qt::NoModifier, 0},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 0},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, 0},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        const std::int32_t before = TForm1Probe::walkStep(driver.form());
        driver.pressKey(key.key, key.modifiers);
        EXPECT_EQ(TForm1Probe::walkStep(driver.form()) - before, key.steps);
        EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);
    }
    // Button3 focused takes Enter itself: no step.
    driver.pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Button3"));
    const std::int32_t before = TForm1Probe::walkStep(driver.form());
    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), before);
}

// A held key acts once: auto-repeats of Enter press no route button and no auto-repeat of any
// key releases a line or answers a box that opened while the key was held.
TEST(WindowKeyboard, HeldEnterOnARouteButtonPressesOnceAndLeavesTheBoxItOpensOpen) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
    driver.pressKey(Qt::Key_Space);
    driver.pressKey(Qt::Key_Tab);
    driver.pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("b1"));
    const std::int32_t box_step = firstBoxStep(1);
    ASSERT_GT(box_step, 2) << "the journey's first box must leave steps to hold a key over";

    driver.holdKey(Qt::Key_Return, 25);
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 1) << "one press for one held key";
    driver.holdKey(Qt::Key_Space, 25);
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 2);
    while (TForm1Probe::walkStep(driver.form()) < box_step - 1) driver.pressKey(Qt::Key_Return);
    ASSERT_TRUE(driver.entries(Shown::Kind::Box).empty());

    // The press that opens the box is held on: the box sees only its repeats.
    QStringList expected_boxes;
    for (const story::JourneyEvent& row : story::journeyTable(1)) {
        if (row.walk_step == box_step && row.action.kind == story::StepKind::Box)
            expected_boxes.push_back(fromUtf8(row.action.text));
    }
    {
        platform::ScopedBoxPresenter real_boxes(platform::standardBoxPresenter());
        KeyboardBoxAnswerer answerer(/*held_repeats=*/25);
        driver.sendKey(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false);
        EXPECT_EQ(TForm1Probe::walkStep(driver.form()), box_step);
        QStringList shown;
        for (const auto& box : answerer.boxes) {
            SCOPED_TRACE(box.text.toStdString());
            EXPECT_TRUE(box.openAfterRepeats);
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, expected_boxes);
        driver.sendKey(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, false);
    }
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), box_step)
        << "no repeat pressed the button again";
}

// A player with no mouse: "NEW GAME", every line of the opening chapter, the first journey with
// each of its boxes, and the chapter after it, by synthesised keys alone.
TEST(KeyboardOnlyPlay, FromNewGameThroughTheFirstJourneyIntoTheNextChapter) {
    GameFolder folder;
    const MouseEventCounter mouse;
    GameDriver driver(folder.path());
    const int line_keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space,
                             Qt::Key_Right,  Qt::Key_Down,  Qt::Key_PageDown};
    int lines = 0;
    driver.setDefaultReaction([&](GameDriver& d) {
        const int key = line_keys[lines++ % std::size(line_keys)];
        d.pressKey(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    });
    platform::ScopedBoxPresenter real_boxes(platform::standardBoxPresenter());
    KeyboardBoxAnswerer answerer;

    driver.pressKey(Qt::Key_Space);
    const QStringList opening =
        chapterTexts(story::ChapterId::Chapter1Opening, story::StepKind::Line);
    EXPECT_EQ(driver.texts(Shown::Kind::Line), opening);
    ASSERT_TRUE(driver.routeButton(1)->isVisible());

    int presses = 0;
    while (driver.routeButton(1)->isVisibleTo(&driver.form()) && presses < 1000) {
        driver.pressKey(presses % 2 ? Qt::Key_Space : Qt::Key_Return);
        ++presses;
    }
    EXPECT_EQ(presses, lastStep(1));
    QStringList boxes;
    for (const auto& box : answerer.boxes) boxes.push_back(box.text);
    EXPECT_EQ(boxes, journeyTexts(1, story::StepKind::Box));
    const QStringList next = chapterTexts(chapterAfter(1), story::StepKind::Line);
    ASSERT_FALSE(next.isEmpty());
    EXPECT_EQ(driver.texts(Shown::Kind::Line), opening + next);
    EXPECT_EQ(mouse.events, 0) << "the test sent a mouse event";
}

// The lines and boxes of the whole chain in order, from the tables: each chapter, then the
// journey of the button it reveals, then the chapter that journey hands over to; the close at the
// end says "SAVE....complete".
struct WholeGame {
    QStringList lines, boxes;
};
WholeGame wholeGameTexts() {
    WholeGame game;
    story::ChapterId chapter = story::ChapterId::Chapter1Opening;
    for (int chapters = 0; chapters < 20; ++chapters) {
        const auto steps = story::chapterTable(chapter);
        for (const story::Step& step : steps) {
            if (step.kind == story::StepKind::Line) game.lines.push_back(fromUtf8(step.text));
            if (step.kind == story::StepKind::Box) game.boxes.push_back(fromUtf8(step.text));
        }
        if (steps.back().kind == story::StepKind::Close) {
            game.boxes.push_back(QStringLiteral("SAVE....complete"));
            break;
        }
        const int route = steps.back().route;
        game.boxes += journeyTexts(route, story::StepKind::Box);
        chapter = chapterAfter(route);
    }
    return game;
}

// A player with no mouse finishes the game: every line, every journey and every box (the real
// boxes, answered by keys) to the close at the end.
TEST(KeyboardOnlyPlay, TheWholeGameToItsCloseWithKeysAlone) {
    GameFolder folder;
    const MouseEventCounter mouse;
    QStringList boxes;
    {
        GameDriver driver(folder.path());
        driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
        platform::ScopedBoxPresenter real_boxes(platform::standardBoxPresenter());
        KeyboardBoxAnswerer answerer;
        driver.pressKey(Qt::Key_Space);
        int presses = 0;
        while (driver.transcript().back().kind != Shown::Kind::Close && presses < 2000) {
            driver.pressKey(Qt::Key_Return);
            ++presses;
        }
        for (const auto& box : answerer.boxes) boxes.push_back(box.text);
        const WholeGame expected = wholeGameTexts();
        EXPECT_EQ(driver.texts(Shown::Kind::Line), expected.lines);
        // A box shows a carriage return as a line break.
        QStringList expected_boxes = expected.boxes;
        for (QString& box : expected_boxes) box.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        EXPECT_EQ(boxes, expected_boxes);
        EXPECT_EQ(driver.entries(Shown::Kind::Close).size(), 1u);
    }
    EXPECT_EQ(mouse.events, 0) << "the test sent a mouse event";
}

}  // namespace
}  // namespace game::testing
