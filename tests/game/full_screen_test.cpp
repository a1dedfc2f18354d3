// Full screen on a 3840 × 2160 screen (the offscreen platform's screen set by
// screen_3840x2160.json): the game at the largest scale that fits, centred, its text drawn at that
// size, clicks on it reaching the gate, and Escape or F11 back to the window's design geometry;
// bursts of requests from the player and the window manager settling in the last one asked for;
// a control first made in full screen (the look-back mark) at the scale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/scaled_layout.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

constexpr QSize kScreen(3840, 2160);
constexpr QSize kDesign(608, 505);
// min(3840 / 608, 2160 / 505): the height decides.
const double kScale = 2160.0 / 505.0;

// How many pixels an edge of the text takes, on average, from dark to bright along a row: about
// one where glyphs are drawn at their size, about the scale where a small rendering is enlarged.
double meanEdgeWidth(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    long edges = 0;
    long ramp_pixels = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        int x = 0;
        while (x < grey.width()) {
            if (line[x] > 40 && line[x] < 215) {
                const int start = x;
                while (x < grey.width() && line[x] > 40 && line[x] < 215) ++x;
                // Only ramps between a dark and a bright pixel count as edges.
                if (start > 0 && x < grey.width() &&
                    ((line[start - 1] <= 40 && line[x] >= 215) ||
                     (line[start - 1] >= 215 && line[x] <= 40))) {
                    ++edges;
                    ramp_pixels += x - start;
                }
            } else {
                if (x > 0 && ((line[x - 1] <= 40 && line[x] >= 215) ||
                              (line[x - 1] >= 215 && line[x] <= 40))) {
                    ++edges;  // a step with no ramp at all
                }
                ++x;
            }
        }
    }
    return edges == 0 ? 0.0 : double(ramp_pixels + edges) / double(edges);
}

// The platform moves and sizes a window in its own time, as a desktop does.
bool settlesAt(QWidget& window, QRect geometry) {
    QDeadlineTimer deadline(5000);
    while (window.geometry() != geometry && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return window.geometry() == geometry;
}

QRect expectedGame() {
    const QRect game = scaledRect(QRect(QPoint(), kDesign), kScale);
    return game.translated((kScreen.width() - game.width()) / 2,
                           (kScreen.height() - game.height()) / 2);
}

TEST(FullScreen, TheScreenIsTheOneTheTestSets) {
    ASSERT_NE(nullptr, application().primaryScreen());
    EXPECT_EQ(QRect(QPoint(), kScreen), application().primaryScreen()->geometry());
}

TEST(FullScreen, F11ScalesTheGameToFitCentredWithSharpTextAndEscapeRestoresTheWindow) {
    GameFolder folder;
    GameDriver driver(folder.path());
    TForm1& form = driver.form();
    const QRect windowed = form.geometry();
    ASSERT_EQ(kDesign, windowed.size());
    bool checked = false;
    driver.queueReaction([&](GameDriver& d) {
        checked = true;
        auto* text = static_cast<QLabel*>(d.control("moji_l"));
        // The design, drawn at its size, as it would be enlarged.
        const QImage design_text = text->grab().toImage();
        d.pressKey(Qt::Key_F11);
        ASSERT_TRUE(form.isFullScreen());
        ASSERT_TRUE(settlesAt(form, QRect(QPoint(), kScreen)));

        // Centred at the largest scale that fits: 2601 × 2160 from x 619.
        const QRect game = expectedGame();
        EXPECT_EQ(QRect(619, 0, 2601, 2160), game);
        const struct {
            const char* name;
            QRect design;
        } controls[] = {
            {"cg", {0, 0, 300, 500}},
            {"Shape1", {304, 3, 301, 414}},
            {"Shape2", {304, 412, 301, 89}},
            {"moji_l", {312, 421, 285, 72}},
        };
        for (const auto& control : controls) {
            SCOPED_TRACE(control.name);
            EXPECT_EQ(scaledRect(control.design, kScale, game.topLeft()),
                      d.control(control.name)->geometry());
        }
        EXPECT_EQ(51, text->font().pixelSize()) << "12 pixels × 4.28, rounded down";
        // The picture panel's bitmap has the panel's pixels: scaled once, then copied.
        auto* panel = d.control("cg");
        const QImage bitmap = panel->grab().toImage();
        EXPECT_EQ(panel->size(), bitmap.size());

        // The surround is dark, the game black.
        const QImage shot = form.grab().toImage();
        EXPECT_EQ(QColor(0x18, 0x18, 0x18), shot.pixelColor(game.left() / 2, 1000));
        // Nothing beyond the design's client area shows on it: not the hidden image bak.
        const QRect bak = scaledRect(QRect(700, 180, 25, 25), kScale, game.topLeft());
        EXPECT_EQ(QColor(0x18, 0x18, 0x18), shot.pixelColor(bak.center()));
        // Between the picture and the boxes (x 300 to 304 at the design size) the game's black.
        EXPECT_EQ(QColor(Qt::black),
                  shot.pixelColor(game.left() + int(302 * kScale), int(250 * kScale)));

        // The text is drawn at 51 pixels, not enlarged from 12: its edges stay steep.
        const QImage scaled_text = shot.copy(text->geometry());
        const double sharp = meanEdgeWidth(scaled_text);
        const double enlarged = meanEdgeWidth(design_text.scaled(
            scaled_text.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        EXPECT_GT(sharp, 0.0);
        EXPECT_LT(sharp, 2.0) << "enlarged text measures " << enlarged;
        EXPECT_GT(enlarged, 2.5) << "the measure tells an enlarged text apart";

        // A press anywhere on the game, on whatever control lies there, releases the line.
        const QPoint on_text = game.topLeft() + QPoint(int(450 * kScale), int(450 * kScale));
        QWidget* under = form.childAt(on_text);
        ASSERT_EQ(text, under);
        const std::uint64_t waits = TForm1Probe::waitsBegun(form);
        QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(&form, on_text));
        EXPECT_EQ(1, TForm1Probe::clickState(form)) << "the click reached the gate";
        EXPECT_EQ(waits, TForm1Probe::waitsBegun(form));

        // A box the window opens stands centred on the game, as on the window before.
        QMessageBox box(QMessageBox::Information, QStringLiteral("sorvane"),
                        QStringLiteral("SAVE....complete"), QMessageBox::Ok, &form);
        box.show();
        QCoreApplication::processEvents();
        const QPoint off_centre = box.frameGeometry().center() - game.center();
        EXPECT_LE(off_centre.manhattanLength(), 4) << off_centre.x() << ", " << off_centre.y();
        box.close();
    });
    // The next line waits in full screen; Escape brings the window back exactly.
    driver.queueReaction([&](GameDriver& d) {
        EXPECT_TRUE(form.isFullScreen());
        d.pressKey(Qt::Key_Escape);
        EXPECT_FALSE(form.isFullScreen());
        EXPECT_TRUE(settlesAt(form, windowed));
        EXPECT_EQ(kDesign, form.minimumSize());
        EXPECT_EQ(kDesign, form.maximumSize());
        EXPECT_EQ(QRect(312, 421, 285, 72), d.control("moji_l")->geometry());
        EXPECT_EQ(12, d.control("moji_l")->font().pixelSize());
        EXPECT_EQ(QRect(0, 0, 300, 500), d.control("cg")->geometry());
        EXPECT_EQ(QColor(Qt::black), form.palette().color(QPalette::Window));
        d.click(d.control("moji_l"));
    });
    driver.clickNewGame();
    EXPECT_TRUE(checked);
}

TEST(FullScreen, TheWindowManagersFullScreenDoesTheSameAndItsReturnRestoresTheWindow) {
    GameFolder folder;
    GameDriver driver(folder.path());
    TForm1& form = driver.form();
    const QRect windowed = form.geometry();
    form.setWindowState(Qt::WindowFullScreen);
    ASSERT_TRUE(settlesAt(form, QRect(QPoint(), kScreen)));
    EXPECT_EQ(scaledRect(QRect(12, 460, 113, 29), kScale), driver.control("Button1")->geometry())
        << "inside the start panel, scaled with it";
    EXPECT_EQ(scaledRect(QRect(0, 0, 609, 505), kScale, expectedGame().topLeft()),
              driver.control("start_box")->geometry());
    // A control first made in full screen takes its place at the scale: the volume, M pressed.
    driver.pressKey(Qt::Key_M);
    auto* volume = driver.form().findChild<QWidget*>(QStringLiteral("volume_l"));
    ASSERT_NE(nullptr, volume);
    EXPECT_EQ(scaledRect(QRect(312, 12, 285, 18), kScale, expectedGame().topLeft()),
              volume->geometry());
    driver.pressKey(Qt::Key_M);
    form.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(settlesAt(form, windowed));
    EXPECT_EQ(QRect(312, 12, 285, 18), volume->geometry());
    EXPECT_EQ(QRect(12, 460, 113, 29), driver.control("Button1")->geometry());
    // F11 twice is there and back.
    // Maximise does the same; F11 comes back.
    form.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(form.isFullScreen());
    EXPECT_TRUE(settlesAt(form, QRect(QPoint(), kScreen)));
    driver.pressKey(Qt::Key_F11);
    EXPECT_FALSE(form.isFullScreen());
    EXPECT_TRUE(settlesAt(form, windowed));
}

// The window manager changes the window's state on its own: the platform window's state is set
// and reported, the widget told only by the report.
enum class Request { F11, Escape, ManagerFullScreen, ManagerMaximise, ManagerReturn };

void send(GameDriver& driver, Request request) {
    QWindow* window = driver.form().windowHandle();
    switch (request) {
        case Request::F11:
            driver.pressKey(Qt::Key_F11);
            break;
        case Request::Escape:
            driver.pressKey(Qt::Key_Escape);
            break;
        case Request::ManagerFullScreen:
            window->setWindowStates(Qt::WindowFullScreen);
            break;
        case Request::ManagerMaximise:
            window->setWindowStates(Qt::WindowMaximized);
            break;
        case Request::ManagerReturn:
            window->setWindowStates(Qt::WindowNoState);
            break;
    }
}

// Waits until no request is unanswered and the window stands at `geometry`.
bool settlesWithNoRequestOpen(TForm1& form, QRect geometry) {
    QDeadlineTimer deadline(5000);
    while ((!TForm1Probe::fullScreen(form).answered() || form.geometry() != geometry) &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return TForm1Probe::fullScreen(form).answered() && form.geometry() == geometry;
}

// The window in full screen with the scaled layout, or at its windowed place with the design's.
void expectSettledIn(GameDriver& driver, bool full_screen, QRect windowed) {
    TForm1& form = driver.form();
    const QRect expected = full_screen ? QRect(QPoint(), kScreen) : windowed;
    ASSERT_TRUE(settlesWithNoRequestOpen(form, expected))
        << form.geometry().x() << "," << form.geometry().y() << " " << form.width() << "x"
        << form.height();
    // Nothing still on its way moves it again.
    QTest::qWait(100);
    EXPECT_EQ(expected, form.geometry());
    EXPECT_EQ(full_screen, form.isFullScreen());
    EXPECT_EQ(full_screen, TForm1Probe::fullScreen(form).wanted());
    const QRect text(312, 421, 285, 72);
    const QRect panel(0, 460, 113, 29);
    if (full_screen) {
        EXPECT_EQ(scaledRect(QRect(0, 0, 609, 505), kScale, expectedGame().topLeft()),
                  driver.control("start_box")->geometry());
        EXPECT_EQ(scaledRect(text, kScale, expectedGame().topLeft()),
                  driver.control("moji_l")->geometry());
        auto* surround = form.findChild<QWidget*>(QStringLiteral("surround"));
        ASSERT_NE(nullptr, surround);
        EXPECT_TRUE(surround->isVisible());
        // The surround is dark at the side, the game black beside it.
        const QImage shot = form.grab().toImage();
        EXPECT_EQ(QColor(0x18, 0x18, 0x18), shot.pixelColor(expectedGame().left() / 2, 1000));
        EXPECT_EQ(QColor(Qt::black), shot.pixelColor(expectedGame().left() + 20, 1000));
    } else {
        EXPECT_EQ(QRect(0, 0, 609, 505), driver.control("start_box")->geometry());
        EXPECT_EQ(text, driver.control("moji_l")->geometry());
        EXPECT_EQ(kDesign, form.minimumSize());
        EXPECT_EQ(kDesign, form.maximumSize());
    }
}

TEST(FullScreen, BurstsOfRequestsSettleInTheModeLastAskedForWithTheWindowBackAtItsPlace) {
    using enum Request;
    const struct {
        const char* name;
        bool from_full_screen;
        std::vector<Request> requests;
        bool full_screen;
    } cases[] = {
        {"four presses from the window", false, {F11, F11, F11, F11}, false},
        {"four presses from full screen", true, {F11, F11, F11, F11}, true},
        {"five presses", false, {F11, F11, F11, F11, F11}, true},
        {"presses and Escape", false, {F11, Escape, F11, F11, Escape}, false},
        {"Escape twice from full screen", true, {Escape, Escape}, false},
        {"the manager's return between presses", true, {F11, F11, ManagerReturn, F11}, true},
        {"the manager's full screen after two presses", false, {F11, F11, ManagerFullScreen}, true},
        {"a press after the manager's full screen", false, {ManagerFullScreen, F11}, false},
        {"the manager's maximise after two presses", false, {F11, F11, ManagerMaximise}, true},
        {"a press after the manager's maximise", false, {ManagerMaximise, F11}, false},
        {"the manager's return after a press", false, {F11, ManagerReturn}, false},
        {"a press after the manager's return", true, {ManagerReturn, F11}, true},
    };
    GameFolder folder;
    GameDriver driver(folder.path());
    TForm1& form = driver.form();
    // Moved by the player before the first case: the place to come back to is its own.
    form.move(form.pos() + QPoint(-40, 30));
    ASSERT_TRUE(settlesWithNoRequestOpen(form, form.geometry()));
    const QRect windowed = form.geometry();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.from_full_screen) {
            send(driver, F11);
            expectSettledIn(driver, true, windowed);
        }
        for (const Request request : row.requests) {
            send(driver, request);
            QTest::qWait(7);
        }
        expectSettledIn(driver, row.full_screen, windowed);
        if (row.full_screen) send(driver, Escape);
        expectSettledIn(driver, false, windowed);
    }
}

TEST(FullScreen, TheLookBackMarkFirstMadeInFullScreenStandsAtTheScale) {
    GameFolder folder;
    GameDriver driver(folder.path());
    TForm1& form = driver.form();
    const QRect windowed = form.geometry();
    bool looked = false;
    driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
    driver.queueReaction([&](GameDriver& d) {
        looked = true;
        // The mark ends where "-CLICK-"'s box ends (x 548 + 50), in its line and font.
        const QRect click = d.control("click_l")->geometry();
        const QRect mark(598 - 150, click.y(), 150, click.height());
        d.pressKey(Qt::Key_F11);
        ASSERT_TRUE(settlesWithNoRequestOpen(form, QRect(QPoint(), kScreen)));
        ASSERT_EQ(nullptr, form.findChild<QLabel*>(QStringLiteral("history_l")));

        d.pressKey(Qt::Key_PageUp);
        auto* place = form.findChild<QLabel*>(QStringLiteral("history_l"));
        ASSERT_NE(nullptr, place);
        EXPECT_TRUE(place->isVisible());
        EXPECT_EQ(QStringLiteral("-BACK 1/2-"), place->text());
        EXPECT_EQ(scaledRect(mark, kScale, expectedGame().topLeft()), place->geometry());
        EXPECT_EQ(scaledPixelSize(11, kScale), place->font().pixelSize());
        // It is seen: its colour is drawn inside its rectangle.
        const QImage shot = form.grab().toImage().copy(place->geometry());
        int marked = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                if (std::abs(pixel.red() - 0xA6) + std::abs(pixel.green() - 0x9F) +
                        std::abs(pixel.blue() - 0xE1) <
                    24) {
                    ++marked;
                }
            }
        }
        EXPECT_GT(marked, 200) << "the mark's text in its colour";

        // Back in the window, the mark stands at its design.
        d.pressKey(Qt::Key_Escape);
        ASSERT_TRUE(settlesWithNoRequestOpen(form, windowed));
        EXPECT_EQ(mark, place->geometry());
        EXPECT_EQ(11, place->font().pixelSize());
        d.pressKey(Qt::Key_PageDown);
        EXPECT_TRUE(place->isHidden());
        d.click(d.control("moji_l"));
    });
    driver.clickNewGame();
    EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace game::testing
