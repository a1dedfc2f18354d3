// The window on a screen too small to hold it at its design size with its frame: 640 × 480, as on
// several handheld Linux machines (screen_640x480.json), and 1366 × 768 at QT_SCALE_FACTOR=1.5,
// which the program sees as about 911 × 512 (screen_1366x768.json). The window starts scaled down
// to fit with its frame, its aspect kept, so that every control can be reached; full screen shows
// the whole game, scaled down too.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QScreen>
#include <QTest>

#include "game/scaled_layout.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

constexpr QSize kDesign(608, 505);

bool settlesAt(TForm1& form, QRect geometry) {
    QDeadlineTimer deadline(5000);
    while ((!TForm1Probe::fullScreen(form).answered() || form.geometry() != geometry) &&
           !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return form.geometry() == geometry;
}

// The control lies wholly inside the window's client area.
bool inReach(TForm1& form, const QWidget* control) {
    return form.rect().contains(QRect(control->mapTo(&form, QPoint()), control->size()));
}

// The colour drawn at a point of the window, in its own coordinates.
QColor colourAt(const QImage& shot, QPoint point) {
    const double ratio = shot.devicePixelRatio();
    return shot.pixelColor(int(point.x() * ratio), int(point.y() * ratio));
}

void expectWholeGameShown(GameDriver& driver, double scale, QPoint offset) {
    TForm1& form = driver.form();
    const struct {
        const char* name;
        QRect design;
    } controls[] = {
        {"cg", {0, 0, 300, 500}},        {"Shape1", {304, 3, 301, 414}},
        {"Shape2", {304, 412, 301, 89}}, {"moji_l", {312, 421, 285, 72}},
        {"click_l", {548, 484, 50, 11}},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.name);
        QWidget* widget = driver.control(control.name);
        EXPECT_EQ(scaledRect(control.design, scale, offset).topLeft(), widget->pos());
        EXPECT_TRUE(inReach(form, widget));
    }
    EXPECT_TRUE(driver.control("click_l")->isVisible());
    EXPECT_EQ(scaledPixelSize(12, scale), driver.control("moji_l")->font().pixelSize());
    // The text box's lower outline is drawn: the box is seen to its end.
    const QImage shot = form.grab().toImage();
    const QRect box = driver.control("Shape2")->geometry();
    EXPECT_EQ(QColor(Qt::white), colourAt(shot, QPoint(box.center().x(), box.bottom() - 1)));
}

TEST(SmallScreen, TheWindowStartsScaledToFitWithItsFrameAndFullScreenShowsTheWholeGame) {
    const QScreen* screen = application().primaryScreen();
    ASSERT_NE(nullptr, screen);
    const QRect area = screen->availableGeometry();
    ASSERT_LT(area.height(), kDesign.height() + 25) << "the design window and frame do not fit";

    GameFolder folder;
    GameDriver driver(folder.path());
    TForm1& form = driver.form();
    // Smaller than the design, its aspect kept, leaving room for the design's frame (a 3-pixel
    // border and a 19-pixel caption bar) on the screen's free area, with its own frame on it.
    const double scale = std::min(double(area.width() - 6) / kDesign.width(),
                                  double(area.height() - 25) / kDesign.height());
    EXPECT_EQ(scaledRect(QRect(QPoint(), kDesign), scale).size(), form.size());
    EXPECT_LE(form.width() + 6, area.width());
    EXPECT_LE(form.height() + 25, area.height());
    EXPECT_TRUE(area.contains(form.frameGeometry()))
        << form.x() << "," << form.y() << " " << form.width() << "x" << form.height();
    EXPECT_TRUE(inReach(form, driver.control("Button1"))) << "NEW GAME";
    EXPECT_TRUE(inReach(form, driver.control("Label1")));
    const QRect windowed = form.geometry();

    bool checked = false;
    driver.queueReaction([&](GameDriver& d) {
        checked = true;
        {
            SCOPED_TRACE("windowed");
            expectWholeGameShown(d, scale, QPoint());
        }
        d.pressKey(Qt::Key_F11);
        ASSERT_TRUE(settlesAt(form, screen->geometry()));
        const double full_scale = std::min(double(form.width()) / kDesign.width(),
                                           double(form.height()) / kDesign.height());
        if (screen->geometry().height() < kDesign.height()) {
            EXPECT_LT(full_scale, 1.0) << "full screen scales down as well as up";
        }
        const QSize game = scaledRect(QRect(QPoint(), kDesign), full_scale).size();
        {
            SCOPED_TRACE("full screen");
            expectWholeGameShown(
                d, full_scale,
                QPoint((form.width() - game.width()) / 2, (form.height() - game.height()) / 2));
        }
        d.pressKey(Qt::Key_Escape);
        EXPECT_TRUE(settlesAt(form, windowed))
            << form.x() << "," << form.y() << " " << form.width() << "x" << form.height();
        EXPECT_EQ(form.size(), form.minimumSize());
        EXPECT_EQ(form.size(), form.maximumSize());
        d.click(d.control("moji_l"));
    });
    driver.clickNewGame();
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace game::testing
