// make_icons: draws the game's menu icon, the three-eyed symbol of the story (a gold ring, the
// triangle that joins the three eyes, the eyes of the first life, the cube and the goddess) on
// dark stone, and writes it as a freedesktop hicolor icon theme tree.
//
//   make_icons [OUTPUT_DIR]      (default: ./icons)
//
// Writes OUTPUT_DIR/hicolor/<n>x<n>/apps/<id>.png for n = 16, 32, 48, 64, 128, 256 and 512 (for
// screens of twice the usual density). Each size is painted afresh with lines kept at least a
// pixel wide, so small sizes stay legible rather than being scaled down. A run with the same Qt
// writes the same files.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cstdio>

namespace {

const char* const kIconName = "org.sorvane.Sorvane";
const int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

// The symbol on a 1 × 1 square.
constexpr double kCorner = 0.18;
constexpr double kRingRadius = 0.40;
constexpr double kEyeRadius = 0.085;
const QPointF kCentre(0.5, 0.52);
const QPointF kTop(0.5, 0.27);
const QPointF kLeft(0.285, 0.645);
const QPointF kRight(0.715, 0.645);
const QColor kStoneTop(46, 32, 56);
const QColor kStoneBottom(10, 7, 14);
const QColor kGold(214, 170, 90);
const QColor kGlow(140, 90, 200);

struct Eye {
    QPointF at;
    QColor colour;
};
const Eye kEyes[] = {
    {kTop, QColor(255, 220, 140)},   // the first life
    {kRight, QColor(90, 220, 255)},  // the cube
    {kLeft, QColor(255, 110, 150)},  // the goddess
};

QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size, size);
    const double pixel = 1.0 / size;

    QPainterPath stone;
    stone.addRoundedRect(QRectF(0, 0, 1, 1), kCorner, kCorner);
    QLinearGradient shade(0, 0, 0, 1);
    shade.setColorAt(0, kStoneTop);
    shade.setColorAt(1, kStoneBottom);
    p.fillPath(stone, shade);
    p.setClipPath(stone);

    QRadialGradient glow(kCentre, 0.45);
    glow.setColorAt(0, QColor(kGlow.red(), kGlow.green(), kGlow.blue(), 110));
    glow.setColorAt(1, QColor(kGlow.red(), kGlow.green(), kGlow.blue(), 0));
    p.fillRect(QRectF(0, 0, 1, 1), glow);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kGold, std::max(0.035, 1.2 * pixel)));
    p.drawEllipse(kCentre, kRingRadius, kRingRadius);
    p.setPen(QPen(kGold, std::max(0.022, pixel), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF({kTop, kRight, kLeft}));

    for (const Eye& eye : kEyes) {
        QRadialGradient light(eye.at, kEyeRadius * 1.8);
        light.setColorAt(0, eye.colour);
        light.setColorAt(0.45, eye.colour);
        light.setColorAt(1, QColor(eye.colour.red(), eye.colour.green(), eye.colour.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawEllipse(eye.at, kEyeRadius * 1.8, kEyeRadius * 1.8);
        // The pupil, where there are pixels enough to show it.
        if (size >= 48) {
            p.setBrush(QColor(20, 12, 24));
            p.drawEllipse(eye.at, kEyeRadius * 0.28, kEyeRadius * 0.55);
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Painting needs a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icons");
    const QString name = QString::fromLatin1(kIconName);
    for (int size : kSizes) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(output).arg(size);
        if (!QDir().mkpath(folder) ||
            !drawIcon(size).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
