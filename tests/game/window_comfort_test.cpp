// What a reader of story games expects beside the design: looking back at the chapter's earlier
// lines with the wheel and Page Up / Page Down, and the volume keys, kept for the next run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWheelEvent>
#include <filesystem>

#include "game/announcer.h"
#include "game/story_tables.h"
#include "platform/output_gain.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

QStringList chapterLines(story::ChapterId chapter) {
    QStringList lines;
    for (const story::Step& step : story::chapterTable(chapter)) {
        if (step.kind == story::StepKind::Line)
            lines.push_back(QString::fromUtf8(step.text.data(), qsizetype(step.text.size())));
    }
    return lines;
}

// Notches of the wheel over a control; up is away from the player. A desktop's wheel events
// pass from the passive controls to the window; a synthesised one goes to the window at once.
void turnWheel(QWidget* over, int notches) {
    QWidget* window = over->window();
    const QPointF at = over->mapTo(window, QPointF(over->width() / 2.0, over->height() / 2.0));
    QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window, &wheel);
}

QString shownText(GameDriver& driver) {
    return static_cast<QLabel*>(driver.control("moji_l"))->text();
}

// The history marker, made the first time the player looks back.
QLabel* historyMark(GameDriver& driver) {
    return driver.form().findChild<QLabel*>(QStringLiteral("history_l"));
}

// Everything looking back must leave alone.
struct Untouched {
    explicit Untouched(TForm1& form)
        : form_(form),
          gate(TForm1Probe::clickState(form)),
          waits(TForm1Probe::waitsBegun(form)),
          cues(TForm1Probe::cuePlayer(form).played()),
          record(form.record()) {}
    void check() const {
        EXPECT_EQ(gate, TForm1Probe::clickState(form_)) << "a wait was released";
        EXPECT_EQ(waits, TForm1Probe::waitsBegun(form_));
        EXPECT_EQ(cues, TForm1Probe::cuePlayer(form_).played()) << "a cue played";
        EXPECT_EQ(record, form_.record()) << "the record changed";
    }
    TForm1& form_;
    std::int32_t gate;
    std::uint64_t waits;
    std::uint64_t cues;
    tmy record;
};

TEST(LookingBack, WheelAndPageKeysWalkTheChaptersLinesWithoutReleasingTheWait) {
    GameFolder folder;
    GameDriver driver(folder.path());
    const QStringList lines = chapterLines(story::ChapterId::Chapter1Opening);
    ASSERT_GE(lines.size(), 4);
    bool looked = false;
    // The first two lines are clicked through; the third is where the player looks back.
    driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
    driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
    driver.queueReaction([&](GameDriver& d) {
        looked = true;
        QWidget* text = d.control("moji_l");
        QWidget* click_mark = d.control("click_l");
        const Untouched untouched(d.form());
        ASSERT_EQ(lines[2], shownText(d));
        ASSERT_EQ(nullptr, historyMark(d)) << "nothing new before the player looks back";

        turnWheel(text, 1);
        EXPECT_EQ(lines[1], shownText(d));
        ASSERT_NE(nullptr, historyMark(d));
        EXPECT_TRUE(historyMark(d)->isVisible());
        EXPECT_EQ(QStringLiteral("-BACK 2/3-"), historyMark(d)->text());
        // The screen reader hears the earlier line with its place.
        auto* announcer = d.form().findChild<Announcer*>();
        ASSERT_NE(nullptr, announcer);
        EXPECT_TRUE(announcer->text().startsWith(QStringLiteral("-BACK 2/3- ")));
        EXPECT_TRUE(announcer->text().endsWith(shownText(d)));
        EXPECT_FALSE(click_mark->isVisible());
        d.pressKey(Qt::Key_PageUp);
        EXPECT_EQ(lines[0], shownText(d));
        EXPECT_EQ(QStringLiteral("-BACK 1/3-"), historyMark(d)->text());
        // The chapter's first line is as far as it goes.
        turnWheel(d.control("Shape1"), 2);
        d.pressKey(Qt::Key_PageUp);
        EXPECT_EQ(lines[0], shownText(d));
        untouched.check();

        d.pressKey(Qt::Key_PageDown);
        EXPECT_EQ(lines[1], shownText(d));
        turnWheel(text, -1);
        EXPECT_EQ(lines[2], shownText(d));
        EXPECT_FALSE(historyMark(d)->isVisible());
        EXPECT_TRUE(click_mark->isVisible());
        // Further down the wheel stays on the waiting line and releases nothing.
        turnWheel(text, -3);
        EXPECT_EQ(lines[2], shownText(d));
        untouched.check();

        // Looking back, the next click or a line key only returns to the waiting line.
        turnWheel(text, 2);
        EXPECT_EQ(lines[0], shownText(d));
        d.click(d.control("Shape2"), Qt::RightButton);
        EXPECT_EQ(lines[2], shownText(d));
        EXPECT_TRUE(click_mark->isVisible());
        d.pressKey(Qt::Key_PageUp);
        d.pressKey(Qt::Key_Return);
        EXPECT_EQ(lines[2], shownText(d));
        EXPECT_FALSE(historyMark(d)->isVisible());
        untouched.check();
    });
    driver.clickNewGame();
    ASSERT_TRUE(looked);
    // The rest of the chapter played on with one click per line, as before.
    EXPECT_EQ(lines, driver.texts(Shown::Kind::Line));
}

TEST(LookingBack, ANewChapterStartsAfreshAndTheJourneyCanLookBackAtTheLastOne) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    const QStringList opening = chapterLines(story::ChapterId::Chapter1Opening);
    // Between chapters the text box still shows the chapter's last line, and its history.
    driver.pressKey(Qt::Key_PageUp);
    EXPECT_EQ(opening[opening.size() - 2], shownText(driver));
    driver.pressKey(Qt::Key_PageDown);
    EXPECT_EQ(opening.back(), shownText(driver));

    bool looked = false;
    driver.queueReaction([&](GameDriver& d) {
        looked = true;
        const QString first = shownText(d);
        d.pressKey(Qt::Key_PageUp);
        EXPECT_EQ(first, shownText(d))
            << "the first line of the next chapter has nothing before it";
        const auto* place = d.form().findChild<const QWidget*>(QStringLiteral("history_l"));
        EXPECT_TRUE(place == nullptr || place->isHidden()) << "no earlier line is shown";
    });
    driver.walk(1);
    EXPECT_TRUE(looked);
}

class PlayerVolume : public ::testing::Test {
  protected:
    void TearDown() override { platform::setOutputVolume(platform::OutputVolume{}); }
};

TEST_F(PlayerVolume, MAndTheMinusAndPlusKeysSetTheVolumeAndTheNextRunKeepsIt) {
    GameFolder folder;
    const std::filesystem::path setting =
        folder.filePath(QStringLiteral("player.ini")).toStdString();
    {
        GameDriver driver(folder.path());
        EXPECT_EQ(platform::OutputVolume{}, platform::outputVolume());
        const Untouched untouched(driver.form());
        // On the title, with "NEW GAME" focused.
        driver.pressKey(Qt::Key_M);
        EXPECT_EQ((platform::OutputVolume{0, true}), platform::outputVolume());
        auto* shown = driver.form().findChild<QLabel*>(QStringLiteral("volume_l"));
        ASSERT_NE(nullptr, shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_TRUE(shown->text().contains(QStringLiteral("消音")));
        EXPECT_TRUE(std::filesystem::exists(setting));

        const struct {
            const char* name;
            int key;
            Qt::KeyboardModifiers modifiers;
            platform::OutputVolume after;
        } presses[] = {
            {"minus, muted", Qt::Key_Minus, Qt::NoModifier, {1, true}},
            {"M again", Qt::Key_M, Qt::NoModifier, {1, false}},
            {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, {2, false}},
            {"minus", Qt::Key_Minus, Qt::NoModifier, {3, false}},
            {"plus (shifted)", Qt::Key_Plus, Qt::ShiftModifier, {2, false}},
            {"keypad plus", Qt::Key_Plus, Qt::KeypadModifier, {1, false}},
            {"equals, where plus is", Qt::Key_Equal, Qt::NoModifier, {0, false}},
            {"plus at full volume", Qt::Key_Plus, Qt::NoModifier, {0, false}},
            {"control minus is not the volume", Qt::Key_Minus, Qt::ControlModifier, {0, false}},
            {"minus", Qt::Key_Minus, Qt::NoModifier, {1, false}},
            {"minus", Qt::Key_Minus, Qt::NoModifier, {2, false}},
        };
        for (const auto& press : presses) {
            SCOPED_TRACE(press.name);
            driver.pressKey(press.key, press.modifiers);
            EXPECT_EQ(press.after, platform::outputVolume());
        }
        EXPECT_TRUE(shown->text().startsWith(QStringLiteral("音量 ■■■■■■■■□□")));
        // A held key steps once.
        driver.holdKey(Qt::Key_Minus, 5);
        EXPECT_EQ((platform::OutputVolume{3, false}), platform::outputVolume());
        untouched.check();
        driver.closeWindow();
    }
    finishApplicationRun();
    platform::setOutputVolume(platform::OutputVolume{});
    {
        GameDriver driver(folder.path());
        EXPECT_EQ((platform::OutputVolume{3, false}), platform::outputVolume());
        driver.closeWindow();
    }
    finishApplicationRun();
    testing_support::writeFileBytes(setting, "[sound]\nVolumeSteps=99\nMuted=1\n");
    {
        GameDriver driver(folder.path());
        EXPECT_EQ(platform::OutputVolume{}, platform::outputVolume()) << "damaged: full volume";
        driver.closeWindow();
    }
    finishApplicationRun();
}

TEST_F(PlayerVolume, TheVolumeKeysWorkWhileALineWaitsAndReleaseNothing) {
    GameFolder folder;
    GameDriver driver(folder.path());
    bool pressed = false;
    driver.queueReaction([&](GameDriver& d) {
        pressed = true;
        const Untouched untouched(d.form());
        d.pressKey(Qt::Key_M);
        d.pressKey(Qt::Key_Minus);
        EXPECT_EQ((platform::OutputVolume{1, true}), platform::outputVolume());
        untouched.check();
    });
    driver.clickNewGame();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(chapterLines(story::ChapterId::Chapter1Opening), driver.texts(Shown::Kind::Line));
}

}  // namespace
}  // namespace game::testing
