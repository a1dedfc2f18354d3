// What the window gives screen readers, seen through Qt's accessibility interfaces and the
// window's announcer (Qt sends accessibility events only to a listening screen reader, which
// this headless test has none of: tests/a11y checks the events on a real accessibility bus and
// with the real screen reader): the window's and the buttons' names, one announcement per line with
// the picture's description before it when the picture changed, the route button told as it
// comes into view and when its caption changes, the picture panel named after its picture, the
// waiting state on the text box instead of a spoken "-CLICK-", the hidden effect button named for
// what it does, and Page Up at the chapter's first line told as such.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTranslator>
#include <functional>
#include <map>

#include "game/announcer.h"
#include "game/picture_descriptions.h"
#include "game/story_tables.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString accessibleText(QObject* object, QAccessible::Text kind) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(kind) : QString();
}

// Writes down, in order, the text of every announcement the window makes.
class AnnouncementRecorder {
  public:
    explicit AnnouncementRecorder(QWidget& window) {
        auto* announcer = window.findChild<Announcer*>();
        EXPECT_NE(announcer, nullptr);
        if (announcer) {
            QObject::connect(announcer, &Announcer::announced,
                             [this](const QString& text) { announcements.push_back(text); });
        }
    }
    QStringList announcements;
};

// What a listener should hear from "NEW GAME" to the end of the journeys b1 … b<journeys> and the
// chapter after the last, from the story's tables: each line, the picture's description first
// whenever the picture changed (a description that comes before a box is told with the box
// instead), and each route button as it comes into view, by the caption it shows then, and
// whenever a journey gives it another caption.
QStringList expectedAnnouncements(int journeys, const std::function<QString(int)>& design_caption) {
    QStringList expected;
    QString caption;
    std::string_view shown = "bak.bmp";
    QString pending = fromUtf8(story::pictureDescription(shown));
    const auto picture = [&](std::string_view name) {
        if (name == shown) return;
        shown = name;
        pending = fromUtf8(story::pictureDescription(name));
    };
    const auto chapter = [&](story::ChapterId id) {
        for (const story::Step& step : story::chapterTable(id)) {
            if (step.kind == story::StepKind::Picture) picture(step.text);
            if (step.kind == story::StepKind::Line) {
                expected.push_back(pending.isEmpty() ? fromUtf8(step.text)
                                                     : pending + ' ' + fromUtf8(step.text));
                pending.clear();
            }
            if (step.kind == story::StepKind::Reveal) {
                caption = design_caption(step.route);
                expected.push_back(QStringLiteral("「%1」ボタン").arg(caption));
            }
        }
    };
    chapter(story::ChapterId::Chapter1Opening);
    for (int route = 1; route <= journeys; ++route) {
        for (const story::JourneyEvent& row : story::journeyTable(route)) {
            if (row.action.kind == story::StepKind::Picture) picture(row.action.text);
            if (row.action.kind == story::StepKind::Box) pending.clear();  // told with the box
            if (row.action.kind == story::StepKind::Caption &&
                fromUtf8(row.action.text) != caption) {
                caption = fromUtf8(row.action.text);
                expected.push_back(QStringLiteral("ボタンが「%1」に変わりました").arg(caption));
            }
        }
        chapter(story::journeyTable(route).back().action.next);
    }
    return expected;
}

QString captionOf(QWidget* button) {
    return static_cast<QAbstractButton*>(button)->text();
}

// Plays from "NEW GAME" by keys alone, with no control focused: Space on "NEW GAME", Enter for
// each line and for each press of the route button on screen, until b<last> is hidden.
void playByKeysThrough(GameDriver& driver, int last) {
    driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
    driver.pressKey(Qt::Key_Space);
    for (int route = 1; route <= last; ++route) {
        SCOPED_TRACE(route);
        QWidget* button = driver.routeButton(route);
        ASSERT_TRUE(button->isVisibleTo(&driver.form()));
        for (int presses = 0; button->isVisibleTo(&driver.form()); ++presses) {
            ASSERT_LT(presses, 100) << "the journey does not end";
            ASSERT_EQ(QApplication::focusWidget(), &driver.form()) << "no control has the focus";
            driver.pressKey(Qt::Key_Return);
        }
    }
}

TEST(WindowAccessibility, TheWindowIsNamedByTheGameAndTheButtonsByTheirCaptions) {
    GameFolder folder;
    GameDriver driver(folder.path());
    EXPECT_EQ(accessibleText(&driver.form(), QAccessible::Name), QStringLiteral("ソルヴァネ"));
    EXPECT_EQ(accessibleText(driver.control("Button1"), QAccessible::Name),
              QStringLiteral("NEW GAME"));
    for (int route = 1; route <= story::kRouteCount; ++route) {
        SCOPED_TRACE(route);
        QWidget* button = driver.routeButton(route);
        EXPECT_EQ(accessibleText(button, QAccessible::Name),
                  static_cast<QAbstractButton*>(button)->text());
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(driver.control("cg"))->role(),
              QAccessible::Graphic);
}

TEST(WindowAccessibility, EachLineIsAnnouncedOnceWithThePicturesDescriptionWhenItChanged) {
    GameFolder folder;
    GameDriver driver(folder.path());
    AnnouncementRecorder recorder(driver.form());
    struct AtLine {
        QString name, description, picture, pictureName;
    };
    std::vector<AtLine> at_lines;
    driver.setDefaultReaction([&at_lines](GameDriver& d) {
        at_lines.push_back({accessibleText(d.control("moji_l"), QAccessible::Name),
                            accessibleText(d.control("moji_l"), QAccessible::Description),
                            d.currentPicture(),
                            accessibleText(d.control("cg"), QAccessible::Name)});
        d.pressKey(Qt::Key_Return);
    });
    driver.pressKey(Qt::Key_Space);
    while (driver.routeButton(1)->isVisibleTo(&driver.form())) driver.pressKey(Qt::Key_Return);

    EXPECT_EQ(recorder.announcements,
              expectedAnnouncements(1, [](int) { return QStringLiteral("あるく"); }));
    // Each box of the journey is told with the picture that came into view just before it.
    QString shown = QStringLiteral("bak.bmp"), pending;
    std::vector<std::pair<QString, QString>> expected_boxes, boxes;
    for (const story::JourneyEvent& row : story::journeyTable(1)) {
        const QString text = fromUtf8(row.action.text);
        if (row.action.kind == story::StepKind::Picture && text != shown) {
            shown = text;
            pending = fromUtf8(story::pictureDescription(row.action.text));
        } else if (row.action.kind == story::StepKind::Box) {
            expected_boxes.emplace_back(text, std::exchange(pending, QString()));
        }
    }
    for (const Shown& box : driver.entries(Shown::Kind::Box))
        boxes.emplace_back(box.text, box.spokenContext);
    EXPECT_EQ(boxes, expected_boxes);
    const QStringList lines = driver.texts(Shown::Kind::Line);
    ASSERT_EQ(at_lines.size(), static_cast<std::size_t>(lines.size()));
    for (std::size_t i = 0; i < at_lines.size(); ++i) {
        SCOPED_TRACE(lines[static_cast<qsizetype>(i)].toStdString());
        EXPECT_EQ(at_lines[i].name, lines[static_cast<qsizetype>(i)]);
        EXPECT_EQ(at_lines[i].description, QStringLiteral("-CLICK-")) << "told that the line waits";
        EXPECT_EQ(at_lines[i].pictureName,
                  fromUtf8(story::pictureDescription(at_lines[i].picture.toStdString())));
        EXPECT_FALSE(at_lines[i].pictureName.isEmpty());
    }
    EXPECT_EQ(accessibleText(driver.control("moji_l"), QAccessible::Description), QString())
        << "no line waits";
    for (const QString& announcement : recorder.announcements) {
        EXPECT_FALSE(announcement.contains(QStringLiteral("-CLICK-")));
    }
}

// Orca speaks a name change only for the focused control: a route button that appears or is
// relabelled while the focus is elsewhere is announced, once, with the caption it reads. A
// caption set again to what the button already reads (b3's second "たたかう") is no change.
TEST(WindowAccessibility, TheRouteButtonIsToldWhenItAppearsAndWhenItsCaptionChanges) {
    GameFolder folder;
    GameDriver driver(folder.path());
    std::map<int, QString> design_captions;
    for (int route = 1; route <= story::kRouteCount; ++route)
        design_captions[route] = captionOf(driver.routeButton(route));
    AnnouncementRecorder recorder(driver.form());
    // Through b7, which goes "あるく", "たたかう", "回避"; b8 is then on screen.
    playByKeysThrough(driver, 7);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(recorder.announcements,
              expectedAnnouncements(7, [&](int route) { return design_captions[route]; }));
    EXPECT_TRUE(recorder.announcements.contains(QStringLiteral("ボタンが「回避」に変わりました")));
    EXPECT_EQ(recorder.announcements.back(), QStringLiteral("「めざめる」ボタン"));
}

// A focused control's new name is the screen reader's own to read (Orca reads it as the focus
// comes back from the box): the focused route button's new caption is not told a second time.
TEST(WindowAccessibility, TheFocusedRouteButtonsNewCaptionIsLeftToTheScreenReader) {
    GameFolder folder;
    GameDriver driver(folder.path());
    playByKeysThrough(driver, 1);
    ASSERT_FALSE(HasFatalFailure());
    QWidget* button = driver.routeButton(2);
    driver.pressKey(Qt::Key_Tab);  // Button3
    driver.pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button);
    AnnouncementRecorder recorder(driver.form());
    int presses = 0;
    for (; presses < 100 && captionOf(button) != QStringLiteral("回避"); ++presses)
        driver.pressKey(Qt::Key_Space);
    ASSERT_LT(presses, 100);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(recorder.announcements, QStringList()) << "the captions were not announced";
}

// Button3 lies below the client area and stays in the focus order, as designed; a screen reader
// names it for what it does rather than by its design caption.
TEST(WindowAccessibility, TheHiddenButtonIsNamedForWhatItDoesAndAsNoPartOfTheStory) {
    GameFolder folder;
    GameDriver driver(folder.path());
    QWidget* button = driver.control("Button3");
    EXPECT_EQ(captionOf(button), QStringLiteral("Button3"));
    EXPECT_EQ(accessibleText(button, QAccessible::Name), QStringLiteral("絵に光の粒を散らす"));
    const QString description = accessibleText(button, QAccessible::Description);
    EXPECT_TRUE(description.contains(QStringLiteral("物語とは関係のない")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Page Down")))
        << "names the keys that release a line";
    driver.pressKey(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button) << "still next in the focus order";
}

// Page Up at the chapter's first line moves nothing and says why, at every press.
TEST(WindowAccessibility, PageUpAtTheChaptersFirstLineTellsThatItIsTheFirst) {
    GameFolder folder;
    GameDriver driver(folder.path());
    AnnouncementRecorder recorder(driver.form());
    QStringList heard;
    driver.queueReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
    driver.queueReaction([&](GameDriver& d) {
        recorder.announcements.clear();
        d.pressKey(Qt::Key_PageUp);  // to the first line
        d.pressKey(Qt::Key_PageUp);  // nothing further back
        d.pressKey(Qt::Key_PageUp);
        heard = recorder.announcements;
        d.pressKey(Qt::Key_Return);
    });
    driver.setDefaultReaction([](GameDriver& d) { d.pressKey(Qt::Key_Return); });
    driver.pressKey(Qt::Key_Space);
    ASSERT_EQ(heard.size(), 3) << heard.join(u'|').toStdString();
    EXPECT_TRUE(heard[0].startsWith(QStringLiteral("-BACK 1/2- ")));
    EXPECT_EQ(heard[1], QStringLiteral("章の最初の行です"));
    EXPECT_EQ(heard[2], QStringLiteral("章の最初の行です"));
}

// The English catalog gives the route button's announcements and the hidden button's name.
TEST(WindowAccessibility, TheRouteButtonAndTheHiddenButtonAreToldInEnglish) {
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(SORVANE_QM_DIR "/sorvane_en.qm")));
    application().installTranslator(&english);
    {
        GameFolder folder;
        GameDriver driver(folder.path());
        EXPECT_EQ(accessibleText(driver.control("Button3"), QAccessible::Name),
                  QStringLiteral("Scatter sparks over the picture"));
        EXPECT_TRUE(accessibleText(driver.control("Button3"), QAccessible::Description)
                        .contains(QStringLiteral("not part of the story")));
        AnnouncementRecorder recorder(driver.form());
        playByKeysThrough(driver, 1);
        ASSERT_FALSE(recorder.announcements.isEmpty());
        EXPECT_EQ(recorder.announcements.back(),
                  english.translate("story", "あるく") + QStringLiteral(" button"));
        // b2 comes to read "たたかう", then "回避", in English.
        const QString fight = english.translate("story", "たたかう");
        const QString dodge = english.translate("story", "回避");
        ASSERT_FALSE(fight.isEmpty() || dodge.isEmpty());
        int presses = 0;
        for (; presses < 100 && captionOf(driver.routeButton(2)) != dodge; ++presses)
            driver.pressKey(Qt::Key_Return);
        ASSERT_LT(presses, 100);
        const QStringList& heard = recorder.announcements;
        ASSERT_GE(heard.size(), 2);
        EXPECT_EQ(heard[heard.size() - 2], QStringLiteral("The button now reads ") + fight);
        EXPECT_EQ(heard.back(), QStringLiteral("The button now reads ") + dodge);
    }
    application().removeTranslator(&english);
}

}  // namespace
}  // namespace game::testing
