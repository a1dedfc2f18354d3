// The window on a screen of twice the usual density: the test runs with QT_SCALE_FACTOR=2 (set in
// its environment, before the application starts). Qt draws the window's text for the denser
// screen; the pictures, which exist only at 300 × 500, are scaled up smoothly. A text rendered for
// the denser screen is told from an upscale of the usual one by its 2 × 2 blocks and its edges: a
// nearest upscale repeats each pixel in a uniform block, a bilinear one halves every edge step.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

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

}  // namespace
}  // namespace game::testing
