// The window on a screen of twice the usual density: the test runs with QT_SCALE_FACTOR=2 (set in
// its environment, before the application starts). Qt draws the window's text for the denser
// screen, and the picture panel draws its effects for it; the pictures, which exist only at
// 300 × 500, are scaled up smoothly. A text rendered for
// the denser screen is told from an upscale of the usual one by its 2 × 2 blocks and its edges: a
// nearest upscale repeats each pixel in a uniform block, a bilinear one halves every edge step.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <set>

#include "game/picture_image.h"
#include "game/picture_layer.h"
#include "platform/picture.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

int grey(QRgb pixel) {
    return qGray(pixel);
}

// Of the aligned 2 × 2 blocks holding any ink, the share whose four pixels are not all alike.
double mixedBlockShare(const QImage& image) {
    int inked = 0;
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const int a = grey(image.pixel(x, y));
            const int b = grey(image.pixel(x + 1, y));
            const int c = grey(image.pixel(x, y + 1));
            const int d = grey(image.pixel(x + 1, y + 1));
            if (std::max({a, b, c, d}) < 64) continue;
            ++inked;
            if (std::max({a, b, c, d}) - std::min({a, b, c, d}) > 8) ++mixed;
        }
    }
    return inked == 0 ? 0.0 : double(mixed) / inked;
}

// Steps between neighbouring pixels of at least half the whole range, per inked pixel: glyph
// edges drawn for this density rise in one or two pixels, upscaled ones take twice as many.
double steepStepsPerInk(const QImage& image) {
    int ink = 0;
    int steep = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int here = grey(image.pixel(x, y));
            if (here >= 128) ++ink;
            if (x + 1 < image.width() && std::abs(here - grey(image.pixel(x + 1, y))) >= 128)
                ++steep;
            if (y + 1 < image.height() && std::abs(here - grey(image.pixel(x, y + 1))) >= 128)
                ++steep;
        }
    }
    return ink == 0 ? 0.0 : double(steep) / ink;
}

QImage atOneToOne(QImage image) {
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(HighDensityScreen, TextIsDrawnForTheDenserScreenAndPicturesAreScaledSmoothly) {
    ASSERT_EQ(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
    GameFolder folder;
    GameDriver driver(folder.path());
    QImage shot;
    QImage usual;  // the text box as a screen of the usual density shows it
    driver.queueReaction([&](GameDriver& d) {
        shot = d.form().grab().toImage();
        QWidget* text = d.control("moji_l");
        usual = QImage(text->size(), QImage::Format_RGB32);
        usual.setDevicePixelRatio(1);
        usual.fill(Qt::black);
        text->render(&usual);
        d.click(text);
    });
    driver.clickNewGame();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.devicePixelRatio(), 2.0);
    EXPECT_EQ(atOneToOne(shot).size(), QSize(1216, 1010)) << "twice the window in pixels";

    const QRect textBox = driver.control("moji_l")->geometry();
    const QImage dense = atOneToOne(shot).copy(QRect(textBox.topLeft() * 2, textBox.size() * 2));
    const QImage nearest =
        usual.scaled(usual.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage bilinear =
        usual.scaled(usual.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_GT(steepStepsPerInk(usual), 0.0) << "the line is drawn at all";

    // The measures themselves tell an upscale apart.
    EXPECT_LT(mixedBlockShare(nearest), 0.01);
    EXPECT_LT(steepStepsPerInk(bilinear), 0.75 * steepStepsPerInk(nearest));
    // The text as drawn for the denser screen is neither.
    SCOPED_TRACE(::testing::Message() << "mixed blocks " << mixedBlockShare(dense)
                                      << ", steep steps " << steepStepsPerInk(dense) << " against "
                                      << steepStepsPerInk(bilinear) << " bilinear");
    EXPECT_GT(mixedBlockShare(dense), 0.25);
    EXPECT_GT(steepStepsPerInk(dense), 1.5 * steepStepsPerInk(bilinear));

    // The start picture fills the panel's 600 × 1000 pixels, scaled smoothly rather than in
    // blocks of four; its pixels keep their colours where the picture is flat.
    const QImage picture = atOneToOne(shot).copy(0, 0, 600, 1000);
    EXPECT_GT(mixedBlockShare(picture), 0.25);
    const QImage source = platform::loadPicture(folder.filePath("cg/bak.bmp")).image;
    ASSERT_FALSE(source.isNull());
    const QImage sourceScaled =
        source.scaled(600, 1000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long long difference = 0;
    for (int y = 0; y < 1000; y += 7)
        for (int x = 0; x < 600; x += 7)
            difference += std::abs(grey(picture.pixel(x, y)) - grey(sourceScaled.pixel(x, y)));
    EXPECT_LT(double(difference) / ((1000 / 7 + 1) * (600 / 7 + 1)), 12.0);
}

TEST(HighDensityScreen, ScoreTextsAndBurstsOnThePictureAreDrawnForTheDenserScreen) {
    GameFolder folder;
    QImage black(300, 500, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(folder.filePath("cg/black.bmp")));
    GameDriver driver(folder.path());
    driver.clickNewGame();
    TForm1& form = driver.form();
    // The frames are the test's own: the window's timer would add some between them.
    form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    for (int frame = 0; frame < 40; ++frame) form.RefreshStatus();  // what the chapter left ends
    form.ShowPicture("black.bmp");
    const QString text = QStringLiteral("経験値 100p.");
    form.SpawnEffect(kScoreTextEffect, 40, 200, text);
    form.RefreshStatus();
    const QImage dense = atOneToOne(driver.control("cg")->grab().toImage());
    ASSERT_EQ(dense.size(), QSize(600, 1000));

    // The same frame on a screen of the usual density, and its two upscales.
    PictureLayer layer;
    layer.SpawnEffect(kScoreTextEffect, 40, 200, text);
    QImage usual;
    layer.RedrawScene(usual, black, {300, 500});
    const QImage nearest =
        usual.scaled(usual.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage bilinear =
        usual.scaled(usual.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ASSERT_GT(steepStepsPerInk(usual), 0.0) << "the text is drawn at all";
    SCOPED_TRACE(::testing::Message() << "mixed blocks " << mixedBlockShare(dense)
                                      << ", steep steps " << steepStepsPerInk(dense) << " against "
                                      << steepStepsPerInk(bilinear) << " bilinear");
    EXPECT_GT(mixedBlockShare(dense), 0.25);
    EXPECT_GT(steepStepsPerInk(dense), 1.5 * steepStepsPerInk(bilinear));
    // Where the text is: the same place, twice the pixels.
    const auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (grey(image.pixel(x, y)) >= 64) box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect usualBox = inkBox(usual);
    const QRect denseBox = inkBox(dense);
    EXPECT_LE(std::abs(denseBox.left() - 2 * usualBox.left()), 2);
    EXPECT_LE(std::abs(denseBox.top() - 2 * usualBox.top()), 2);
    EXPECT_LE(std::abs(denseBox.width() - 2 * usualBox.width()), 4);

    // A burst is drawn aliased: on the denser screen it keeps its three colours (an enlargement
    // would blend them at every edge), and its curves follow the finer pixels (a blocky
    // enlargement would leave every aligned 2 × 2 block uniform).
    for (int frame = 0; frame < 40; ++frame) form.RefreshStatus();
    form.SpawnEffect(kCircleBurstEffect, 150, 250, QString());
    form.RefreshStatus();
    const QImage burst = atOneToOne(driver.control("cg")->grab().toImage());
    std::set<QRgb> colours;
    for (int y = 0; y < burst.height(); ++y)
        for (int x = 0; x < burst.width(); ++x) colours.insert(burst.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(colours, (std::set<QRgb>{0x000000, 0xFFFFFF, 0xC0C0C0}));
    EXPECT_GT(mixedBlockShare(burst), 0.1);
}

TEST(HighDensityScreen, TheDrawingBitmapTakesTheStartUpPicturesOwnSize) {
    GameFolder folder;
    // A start-up picture smaller than the panel: the bitmap is that picture, so the panel shows
    // nothing (the window's black) below and right of it, never a blank of the panel's size.
    QImage start(200, 400, QImage::Format_RGB32);
    start.fill(QColor(200, 40, 40));
    ASSERT_TRUE(start.save(folder.filePath("cg/bak.bmp")));
    GameDriver driver(folder.path());
    ASSERT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    driver.form().RefreshStatus();

    const auto* panel = static_cast<PictureImage*>(driver.control("cg"));
    EXPECT_EQ(panel->picture().size(), QSize(400, 800));
    EXPECT_EQ(panel->picture().devicePixelRatio(), 2.0);
    const QImage shown = atOneToOne(driver.control("cg")->grab().toImage());
    ASSERT_EQ(shown.size(), QSize(600, 1000));
    EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(200, 40, 40));
    EXPECT_EQ(QColor(shown.pixel(399, 799)), QColor(200, 40, 40));
    EXPECT_EQ(QColor(shown.pixel(500, 300)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(300, 900)), QColor(Qt::black));
}

}  // namespace
}  // namespace game::testing
