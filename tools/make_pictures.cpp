// make_pictures: draws every picture the game shows and writes them into a cg/ folder.
//
//   make_pictures [OUTPUT_DIR]      (default: ./cg)
//
// Each picture is 300 × 500 pixels, painted with Qt's painter from shapes, gradients and a
// generator seeded per picture, so a run with the same Qt writes the same files. The start-up
// picture is a 24-bit BMP, the story's pictures are JPEG.
//
// Art direction. Every picture is drawn by this program (no illustration kit: one toolchain, exact
// regeneration, and one line and palette for people and places alike), in a flat, softly shaded
// storybook manner: shapes filled with gentle gradients, one light from the upper left, and a thin
// contour a little darker than each fill round every figure.
// - Portraits are busts. The head sits high in the frame; the neck is short, narrower than the
//   jaw, and flares into the slope of the shoulders. Each arm is its own jointed shape (arm():
//   shoulder, elbow, wrist) joined to the body's outline at the shoulder, with its own contour and
//   a shadow on the chest: hanging, folded into kimono sleeves (閃光姫), holding a book (ヴィラン),
//   flowers (ステファニア), a sword's pommel (ローズ) or raised to the bars (エボリ).
//   Hands (hand(): palm, four fingers, thumb) appear only where a line needs them.
// - One face system (make_pictures_people_kit.h) with its own measures for every character: head
//   outline (cheek, jaw, chin), eye shape and set, brows, nose, mouth, age. No two share a face.
// - Each portrait's expression is chosen for all the lines shown over it (the picture plan is
//   fixed): ヴィラン earnest and anxious for the lesson, the plea and the slap; ステファニア
//   bright and curious, for her question and her cheerful answer; ロマンシア hard and grieving.
// - Poses differ: held objects, bars, hands hidden in sleeves, a turned body or a tilted head.
// - Iconography follows the story: the holy angels (アマンディーヌ, ローズ, ステファニア,
//   ロマンシア) wear the ring of light; ヴィラン, who is yet to become one, does not. The faith's
//   sign is three eyes at the corners of a triangle in a circle, on her book and in bak.jpg, where
//   キューブ and スターダンス are drawn with their eyes.
// - Backgrounds are the places where the lines are spoken (the mausoleum, the graves on the
//   mountain at dusk, the cell, the city at the tower's foot, the city of spirits), not filler
//   lights. The desert and its robot are drawn in morning light, which holds for every line they
//   carry, most of them after 「翌朝」.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "make_pictures_scenes.h"

namespace {

constexpr int kJpegQuality = 90;

struct Picture {
    const char* file;
    uint32_t seed;
    void (*draw)(QPainter&, pictures::Rng&);
};

const Picture kPictures[] = {
    {"bak.bmp", 1, pictures::drawCosmos},        {"bak.jpg", 2, pictures::drawSymbol},
    {"sabaku.jpg", 3, pictures::drawDesert},     {"robo.jpg", 4, pictures::drawRobot},
    {"yama.jpg", 5, pictures::drawMountain},     {"rouya.jpg", 6, pictures::drawPrison},
    {"rouya2.jpg", 7, pictures::drawCell},       {"tou.jpg", 8, pictures::drawTower},
    {"00.jpg", 10, pictures::drawAnaesthetist},  {"01.jpg", 11, pictures::drawVillan},
    {"02.jpg", 12, pictures::drawFlashPrincess}, {"03.jpg", 13, pictures::drawMami},
    {"04.jpg", 14, pictures::drawErinys},        {"05.jpg", 15, pictures::drawAmandine},
    {"06.jpg", 16, pictures::drawEbori},         {"07.jpg", 17, pictures::drawRose},
    {"08.jpg", 18, pictures::drawRomancia},      {"09.jpg", 19, pictures::drawStefania},
};

QImage render(const Picture& picture) {
    QImage image(pictures::kWidth, pictures::kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    pictures::Rng rng(picture.seed);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        picture.draw(p, rng);
    }
    pictures::grain(image, rng, 3);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Painting text needs a font database, hence a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString outputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cg");
    if (!QDir().mkpath(outputDir)) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(outputDir));
        return 1;
    }
    for (const Picture& picture : kPictures) {
        const QString path = QDir(outputDir).filePath(QString::fromLatin1(picture.file));
        const QImage image = render(picture);
        const bool written = path.endsWith(QLatin1String(".bmp"))
                                 ? image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")
                                 : image.save(path, "JPG", kJpegQuality);
        if (!written) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
