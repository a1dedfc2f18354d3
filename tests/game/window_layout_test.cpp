// The window as built: the layout of every control, fonts and colours, painting order, and what
// the arranged window looks like on screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>

#include "game/picture_image.h"
#include "platform/picture.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

// Builds the game window through GameDriver and compares it with fixed design values: places,
// captions, stacking order, fonts, colours and single pixels. The kLayout table feeds two tests
// and its row order matters: one reads each row as a place and a visibility, the other reads the
// Form1 rows from first to last as the order from back to front. The tests share no other state,
// since each makes its own GameFolder and GameDriver. A folder has to be prepared before the
// driver is made on it, as the lifecycle test does when it takes the start picture away.
struct ControlRow {
    const char* name;
    const char* parent;
    QRect geometry;  // an empty size: the label sizes itself to its caption
    bool shownAtStart;
};

// The window design, control by control, in painting order.
const ControlRow kLayout[] = {
    {"Shape1", "Form1", QRect(304, 3, 301, 414), true},
    {"Shape3", "Form1", QRect(304, 3, 301, 162), true},
    {"cg", "Form1", QRect(0, 0, 300, 500), true},
    {"Shape2", "Form1", QRect(304, 412, 301, 89), true},
    {"moji_l", "Form1", QRect(312, 421, 285, 72), true},
    {"click_l", "Form1", QRect(548, 484, 0, 0), false},
    {"bak", "Form1", QRect(700, 180, 25, 25), true},
    {"state_l", "Form1", QRect(312, 169, 285, 240), false},
    {"Button3", "Form1", QRect(284, 540, 61, 37), true},
    {"start_box", "Form1", QRect(0, 0, 609, 505), true},
    {"Label1", "start_box", QRect(12, 8, 0, 0), true},
    {"Button1", "start_box", QRect(12, 460, 113, 29), true},
    {"b1", "Form1", QRect(312, 168, 97, 33), false},
    {"b2", "Form1", QRect(352, 208, 101, 37), false},
    {"b3", "Form1", QRect(380, 252, 101, 37), false},
    {"b4", "Form1", QRect(308, 292, 97, 33), false},
    {"b5", "Form1", QRect(340, 336, 97, 29), false},
    {"b6", "Form1", QRect(352, 372, 97, 29), false},
    {"b7", "Form1", QRect(488, 192, 97, 29), false},
    {"b8", "Form1", QRect(460, 296, 97, 29), false},
};

// One driver serves all rows, so every control is checked in the same fresh window, before any
// game input. Positions are relative to the parent, which is why the parent is checked too:
// Button1 at (12, 460) is measured from start_box, not from the window.
TEST(WindowLayout, EveryControlHasItsDesignPlaceSizeAndVisibility) {
    GameFolder folder;
    GameDriver driver(folder.path());
    for (const ControlRow& row : kLayout) {
        SCOPED_TRACE(row.name);
        QWidget* control = driver.control(row.name);
        EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(row.parent));
        // click_l and Label1 have a zero size in the table, so only their corner is fixed; their
        // size must equal the size hint, which follows caption and font.
        if (row.geometry.size().isEmpty()) {
            EXPECT_EQ(control->pos(), row.geometry.topLeft());
            EXPECT_EQ(control->size(), control->sizeHint());
        } else {
            EXPECT_EQ(control->geometry(), row.geometry);
        }
        // isHidden reads the control's own hidden state, whereas isVisible also depends on its
        // parents being on screen.
        EXPECT_EQ(!control->isHidden(), row.shownAtStart);
    }
}

// The static_cast checks nothing at run time, so each name in this table must belong to a
// QAbstractButton.
TEST(WindowLayout, ButtonsCarryTheirDesignCaptions) {
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {
        {"Button1", "NEW GAME"}, {"Button3", "Button3"}, {"b1", "あるく"}, {"b2", "あるく"},
        {"b3", "もどる"},        {"b4", "すすむ"},       {"b5", "あるく"}, {"b6", "もどる"},
        {"b7", "あるく"},        {"b8", "めざめる"},
    };
    GameFolder folder;
    GameDriver driver(folder.path());
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.name);
        EXPECT_EQ(static_cast<QAbstractButton*>(driver.control(button.name))->text(),
                  QString::fromUtf8(button.caption));
    }
    EXPECT_EQ(static_cast<QLabel*>(driver.control("moji_l"))->text(), QStringLiteral("moji_l"));
    EXPECT_EQ(static_cast<QLabel*>(driver.control("click_l"))->text(), QStringLiteral("-CLICK-"));
}

// Qt keeps the child list in stacking order, with the last child painted on top, and raising or
// lowering a widget moves it within that list. Comparing the names in children() therefore checks
// what covers what: start_box lies above the shapes and the picture, and b1 to b8 lie above
// start_box.
TEST(WindowLayout, ControlsPaintInDesignOrderWithButtonsAndPanelAboveThePassiveOnes) {
    GameFolder folder;
    GameDriver driver(folder.path());
    QStringList order;
    for (QObject* child : driver.form().children()) {
        // The screen reader's announcer paints nothing and takes no input.
        if (child->isWidgetType() && child->objectName() != QLatin1String("announcer"))
            order.push_back(child->objectName());
    }
    QStringList expected;
    for (const ControlRow& row : kLayout) {
        // Label1 and Button1 are children of start_box and cannot appear among the form's own
        // children, so 18 of the 20 rows remain.
        if (QLatin1String(row.parent) == QLatin1String("Form1"))
            expected.push_back(QString::fromLatin1(row.name));
    }
    EXPECT_EQ(order, expected);
}

// Equal minimum and maximum sizes are what keep the user from resizing the window. The title is
// matched only at its start, so text after the name is accepted.
TEST(WindowLayout, WindowIsFixedBlackAndClosableOnly) {
    GameFolder folder;
    GameDriver driver(folder.path());
    TForm1& form = driver.form();
    EXPECT_EQ(form.size(), QSize(608, 505));
    EXPECT_EQ(form.minimumSize(), QSize(608, 505));
    EXPECT_EQ(form.maximumSize(), QSize(608, 505));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::black));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("ソルヴァネ")));
    EXPECT_EQ(static_cast<QLabel*>(driver.control("Label1"))->text(), QStringLiteral("ソルヴァネ"));
}

TEST(WindowLayout, TextControlsUseTheJapaneseGothicFacesAtTheirPixelSizes) {
    const struct {
        const char* name;
        const char* family;
        int pixels;
        bool bold;
        QColor colour;  // invalid: the style's button text
    } rows[] = {
        {"moji_l", "IPAGothic", 12, true, Qt::white},
        {"state_l", "IPAGothic", 12, true, Qt::white},
        {"click_l", "IPAPGothic", 11, true, QColor(0xA6, 0x9F, 0xE1)},
        {"Label1", "IPAPGothic", 16, false, QColor(0xC0, 0xC0, 0xC0)},
        {"Button1", "IPAPGothic", 12, true, QColor()},
        {"b1", "IPAPGothic", 12, false, QColor()},
        {"Form1", "IPAPGothic", 12, false, QColor()},
    };
    GameFolder folder;
    GameDriver driver(folder.path());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* control = QLatin1String(row.name) == QLatin1String("Form1")
                               ? &driver.form()
                               : driver.control(row.name);
        // QFontInfo describes the font the system really picked, while QFont holds only the
        // request, so a missing IPA font fails here instead of passing under a substitute.
        const QFontInfo font(control->font());
        // Under a Japanese locale the font system names the faces in Japanese.
        const QString japanese = QLatin1String(row.family) == u"IPAGothic"
                                     ? QStringLiteral("IPAゴシック")
                                     : QStringLiteral("IPA Pゴシック");
        EXPECT_TRUE(font.family() == QString::fromLatin1(row.family) || font.family() == japanese)
            << font.family().toStdString();
        EXPECT_EQ(font.pixelSize(), row.pixels);
        EXPECT_EQ(font.bold(), row.bold);
        // Button1, b1 and Form1 have an invalid colour in the table and skip this check.
        if (row.colour.isValid()) {
            EXPECT_EQ(control->palette().color(QPalette::WindowText), row.colour);
        }
    }
}

// Takes two grabs of the window, one under the start panel and one while the first line waits. The
// picture file is also loaded separately, to give the drawn pixels something to be compared with.
TEST(WindowLayout, ArrangedWindowShowsTheFramesThePictureAndTheWaitingLine) {
    GameFolder folder;
    const QImage startPicture = platform::loadPicture(folder.filePath("cg/bak.bmp")).image;
    ASSERT_FALSE(startPicture.isNull());
    GameDriver driver(folder.path());

    const QImage title = driver.form().grab().toImage();
    EXPECT_EQ(title.pixelColor(300, 250), QColor(Qt::black)) << "the start panel covers all";
    EXPECT_EQ(title.pixelColor(450, 10), QColor(Qt::black));

    QImage playing;
    // This reaction runs inside clickNewGame while the first line waits, which is when the line
    // and -CLICK- are both on screen. The grab must come before the click, because the click
    // releases the line.
    driver.queueReaction([&](GameDriver& d) {
        playing = d.form().grab().toImage();
        d.click(d.control("moji_l"));
    });
    driver.clickNewGame();
    // The image is still null if the reaction never ran, and reading pixels from it would then
    // mean nothing.
    ASSERT_FALSE(playing.isNull());

    // The points follow from kLayout and an outline three pixels wide. Shape1 starts at x 304, so
    // columns 304 to 306 are white and 307 is inside; its width of 301 puts the last white column
    // at 604. Shape2 starts at y 412 and is 89 high, so it ends at row 500, its bottom outline
    // begins at 498 and 497 is still inside.
    const struct {
        const char* name;
        QPoint at;
        QColor colour;
    } pixels[] = {
        {"outline of the middle box, left edge", QPoint(304, 300), Qt::white},
        {"outline of the middle box, third pixel", QPoint(306, 300), Qt::white},
        {"inside the middle box", QPoint(307, 300), Qt::black},
        {"outline of the middle box, right edge", QPoint(604, 300), Qt::white},
        {"between the upper and middle box", QPoint(450, 163), Qt::white},
        {"top outline of the text box", QPoint(450, 414), Qt::white},
        {"inside the text box", QPoint(450, 497), Qt::black},
        {"bottom outline of the text box", QPoint(450, 498), Qt::white},
        {"right of the boxes", QPoint(606, 300), Qt::black},
        {"gap between picture and boxes", QPoint(302, 300), Qt::black},
        {"below the picture", QPoint(150, 502), Qt::black},
    };
    for (const auto& row : pixels) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(playing.pixelColor(row.at), row.colour);
    }
    // cg sits at (0, 0) and is 300 by 500, so window and picture coordinates agree and (299, 499)
    // is its last pixel.
    for (const QPoint at : {QPoint(0, 0), QPoint(150, 250), QPoint(299, 499)}) {
        EXPECT_EQ(playing.pixelColor(at), startPicture.pixelColor(at));
    }
    // One pixel of the exact colour is enough, so blended glyph edges do no harm. QRect's right
    // and bottom are the last column and row inside the area, hence the <= in both loops.
    auto hasColour = [&](QRect area, QColor colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (playing.pixelColor(x, y) == colour) return true;
        return false;
    };
    // The area is the top 16 of moji_l's 72 rows, so text lower down does not count.
    EXPECT_TRUE(hasColour(QRect(312, 421, 285, 16), Qt::white)) << "the first line is drawn";
    EXPECT_TRUE(hasColour(driver.control("click_l")->geometry(), QColor(0xA6, 0x9F, 0xE1)))
        << "-CLICK- is drawn in its colour";
}

// A missing picture does not stop the start: the window still gets its arranged size and click
// state 1, whereas an unreadable data file leaves it at 761 by 537 with state 0. The picture
// controls just stay empty.
TEST(WindowLifecycle, MissingStartPictureIsReportedOnceAndTheGameStillPlays) {
    GameFolder folder;
    folder.remove("cg/bak.bmp");
    GameDriver driver(folder.path());

    ASSERT_EQ(driver.transcript().size(), 1u);
    const Shown& error = driver.transcript().front();
    EXPECT_EQ(error.kind, Shown::Kind::ErrorBox);
    EXPECT_EQ(error.text,
              QStringLiteral("ﾌｧｲﾙ %1 は開けません.").arg(folder.filePath("cg/bak.bmp")));
    EXPECT_EQ(driver.form().size(), QSize(608, 505));
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);
    EXPECT_TRUE(static_cast<PictureImage*>(driver.control("bak"))->picture().isNull());
    EXPECT_TRUE(showsNoPicture(driver.control("cg")));

    driver.clickNewGame();
    EXPECT_EQ(driver.texts(Shown::Kind::Line).size(), 7);
}

}  // namespace
}  // namespace game::testing
