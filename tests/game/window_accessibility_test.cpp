// What the window gives screen readers, seen through Qt's accessibility interfaces and the
// window's announcer (Qt sends accessibility events only to a listening screen reader, which
// this headless test has none of: tests/a11y checks the events on a real accessibility bus and
// with the real screen reader): the window's and the buttons' names, one announcement per line with
// the picture's description before it when the picture changed, the picture panel named after
// its picture, and the waiting state on the text box instead of a spoken "-CLICK-".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>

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

// What a listener should hear from "NEW GAME" to the end of route 1's journey and the chapter
// after it, from the story's tables: each line, the picture's description first whenever the
// picture changed (a description that comes before a box is told with the box instead).
QStringList expectedAnnouncements() {
    QStringList expected;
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
        }
    };
    chapter(story::ChapterId::Chapter1Opening);
    for (const story::JourneyEvent& row : story::journeyTable(1)) {
        if (row.action.kind == story::StepKind::Picture) picture(row.action.text);
        if (row.action.kind == story::StepKind::Box) pending.clear();  // told with the box
    }
    chapter(story::journeyTable(1).back().action.next);
    return expected;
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

    EXPECT_EQ(recorder.announcements, expectedAnnouncements());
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

}  // namespace
}  // namespace game::testing
