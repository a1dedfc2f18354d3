// make_pictures: draws every picture the game shows and writes them into a cg/ folder.
//
//   make_pictures [OUTPUT_DIR]      (default: ./cg)
//
// Each picture is 300 × 500 pixels, drawn with Qt's painter from shapes, gradients and a
// pseudo-random generator seeded per picture, so a run on the same Qt gives the same files. The
// start-up picture is written as a 24-bit BMP, the story's pictures as JPEG.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 500;
constexpr int kJpegQuality = 90;

// A small xorshift generator: Qt's and the C library's generators may change between versions,
// this one never does.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double unit() { return (next() >> 8) / double(1u << 24); }
  double range(double low, double high) { return low + (high - low) * unit(); }

 private:
  uint32_t state_;
};

QColor rgba(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

QColor withAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

void fillVertical(QPainter& p, const QRectF& area, std::initializer_list<std::pair<double, QColor>> stops) {
  QLinearGradient g(area.topLeft(), area.bottomLeft());
  for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
  p.fillRect(area, g);
}

// A soft round light, added to what lies beneath it.
void glow(QPainter& p, QPointF centre, double radius, QColor colour, double strength = 1.0) {
  QRadialGradient g(centre, radius);
  g.setColorAt(0.0, withAlpha(colour, int(255 * strength)));
  g.setColorAt(0.35, withAlpha(colour, int(110 * strength)));
  g.setColorAt(1.0, withAlpha(colour, 0));
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

void stars(QPainter& p, Rng& rng, int count, const QRectF& area, double brightest = 1.0) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    QPointF at(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
    double power = std::pow(rng.unit(), 3.0) * brightest;
    int tint = int(rng.range(0, 3));
    QColor c = tint == 0 ? rgba(255, 230, 200) : tint == 1 ? rgba(200, 220, 255) : rgba(255, 255, 255);
    c.setAlpha(int(80 + 175 * power));
    p.setBrush(c);
    double r = 0.4 + 1.1 * power;
    p.drawEllipse(at, r, r);
    if (power > 0.7) glow(p, at, 6 * power, c, 0.5);
  }
  p.restore();
}

// Clouds of coloured gas: many faint blobs along a curve.
void nebula(QPainter& p, Rng& rng, QPointF from, QPointF to, double spread, QColor a, QColor b, int blobs) {
  for (int i = 0; i < blobs; ++i) {
    double t = rng.unit();
    QPointF at = from + (to - from) * t + QPointF(rng.range(-spread, spread), rng.range(-spread, spread) * 0.6);
    QColor c = t < 0.5 ? a : b;
    glow(p, at, rng.range(spread * 0.3, spread * 1.1), c, rng.range(0.05, 0.16));
  }
}

// Darkens the corners so the eye rests on the middle of the picture.
void vignette(QPainter& p, double strength) {
  QRadialGradient g(QPointF(kWidth / 2.0, kHeight / 2.0), kHeight * 0.62);
  g.setColorAt(0.55, rgba(0, 0, 0, 0));
  g.setColorAt(1.0, rgba(0, 0, 0, int(255 * strength)));
  p.fillRect(QRectF(0, 0, kWidth, kHeight), g);
}

// Fine noise over the whole picture, which hides the banding of smooth gradients in JPEG.
void grain(QImage& image, Rng& rng, int amount) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      int d = int(rng.range(-amount, amount + 1));
      QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                     std::clamp(qBlue(c) + d, 0, 255));
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The start-up picture: the seven universes around the light of the first life.

void drawCosmos(QPainter& p, Rng& rng) {
  fillVertical(p, QRectF(0, 0, kWidth, kHeight),
               {{0.0, rgba(4, 3, 18)}, {0.45, rgba(18, 10, 44)}, {0.75, rgba(10, 14, 40)}, {1.0, rgba(2, 2, 8)}});
  nebula(p, rng, QPointF(-40, 60), QPointF(340, 430), 90, rgba(120, 40, 160), rgba(30, 90, 170), 90);
  nebula(p, rng, QPointF(260, 40), QPointF(40, 300), 60, rgba(170, 60, 90), rgba(60, 40, 150), 40);
  stars(p, rng, 520, QRectF(0, 0, kWidth, kHeight));

  const QPointF centre(150, 230);
  // The first light at the centre, with faint rays.
  p.save();
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  for (int i = 0; i < 24; ++i) {
    double angle = i * M_PI / 12 + rng.range(-0.05, 0.05);
    double length = rng.range(70, 170);
    QLinearGradient ray(centre, centre + QPointF(std::cos(angle), std::sin(angle)) * length);
    ray.setColorAt(0, rgba(255, 240, 200, 60));
    ray.setColorAt(1, rgba(255, 240, 200, 0));
    p.setPen(QPen(QBrush(ray), rng.range(1.0, 2.5)));
    p.drawLine(centre, centre + QPointF(std::cos(angle), std::sin(angle)) * length);
  }
  p.restore();
  glow(p, centre, 110, rgba(255, 200, 120), 0.45);
  glow(p, centre, 45, rgba(255, 245, 220), 0.9);
  glow(p, centre, 14, rgba(255, 255, 255), 1.0);

  // Seven universes on a tilted ring, each a small world of its own colour.
  const QColor hues[7] = {rgba(255, 110, 90),  rgba(255, 190, 80), rgba(140, 230, 120), rgba(90, 200, 255),
                          rgba(120, 130, 255), rgba(200, 110, 255), rgba(255, 120, 200)};
  p.save();
  p.setPen(QPen(rgba(200, 190, 255, 70), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(centre, 128, 58);
  p.setPen(QPen(rgba(200, 190, 255, 35), 0.8));
  p.drawEllipse(centre, 140, 66);
  p.restore();
  for (int i = 0; i < 7; ++i) {
    double angle = -M_PI / 2 + i * 2 * M_PI / 7 + 0.3;
    QPointF at = centre + QPointF(128 * std::cos(angle), 58 * std::sin(angle));
    double depth = 0.75 + 0.25 * std::sin(angle);  // nearer worlds are lower and larger
    double r = 11 * depth;
    glow(p, at, r * 3.2, hues[i], 0.55);
    QRadialGradient body(at - QPointF(r * 0.35, r * 0.35), r * 1.4);
    body.setColorAt(0, hues[i].lighter(160));
    body.setColorAt(0.6, hues[i]);
    body.setColorAt(1, hues[i].darker(300));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(at, r, r);
    // A little spiral in each world: a universe of its own.
    p.setPen(QPen(withAlpha(hues[i].lighter(180), 150), 0.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath spiral;
    for (int k = 0; k <= 40; ++k) {
      double a = k * 0.35 + i;
      double rr = r * 0.08 * k / 4.5;
      QPointF q = at + QPointF(rr * std::cos(a), rr * std::sin(a));
      k == 0 ? spiral.moveTo(q) : spiral.lineTo(q);
    }
    p.drawPath(spiral);
  }

  // The land below, where the teacher speaks: dark hills under the sky.
  QPainterPath hills;
  hills.moveTo(0, kHeight);
  hills.lineTo(0, 410);
  for (int x = 0; x <= kWidth; x += 10) hills.lineTo(x, 405 + 18 * std::sin(x * 0.021) + 9 * std::sin(x * 0.07 + 1));
  hills.lineTo(kWidth, kHeight);
  hills.closeSubpath();
  QLinearGradient land(0, 390, 0, kHeight);
  land.setColorAt(0, rgba(24, 18, 40));
  land.setColorAt(1, rgba(3, 2, 6));
  p.setPen(Qt::NoPen);
  p.setBrush(land);
  p.drawPath(hills);
  // Two small figures on the hill look up: the teacher and his pupil.
  p.setBrush(rgba(2, 1, 5));
  QPainterPath teacher;
  teacher.addEllipse(QPointF(118, 392), 4.2, 4.6);
  teacher.moveTo(111, 425);
  teacher.quadTo(112, 398, 118, 397);
  teacher.quadTo(125, 398, 126, 425);
  teacher.closeSubpath();
  p.drawPath(teacher);
  p.setPen(QPen(rgba(2, 1, 5), 1.4));
  p.drawLine(QPointF(109, 426), QPointF(108, 392));  // a staff
  p.setPen(Qt::NoPen);
  QPainterPath pupil;
  pupil.addEllipse(QPointF(136, 404), 3.4, 3.6);
  pupil.moveTo(131, 428);
  pupil.quadTo(132, 408, 136, 408);
  pupil.quadTo(141, 408, 142, 428);
  pupil.closeSubpath();
  p.drawPath(pupil);
  vignette(p, 0.6);
}

struct Picture {
  const char* file;
  uint32_t seed;
  std::function<void(QPainter&, Rng&)> draw;
};

QImage render(const Picture& picture) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  Rng rng(picture.seed);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    picture.draw(p, rng);
  }
  grain(image, rng, 3);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString outputDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cg");
  if (!QDir().mkpath(outputDir)) {
    std::fprintf(stderr, "make_pictures: cannot create %s\n", qPrintable(outputDir));
    return 1;
  }

  const std::vector<Picture> pictures = {
      {"bak.bmp", 1, drawCosmos},
  };

  for (const Picture& picture : pictures) {
    const QString path = QDir(outputDir).filePath(QString::fromLatin1(picture.file));
    QImage image = render(picture);
    const bool bitmap = path.endsWith(QLatin1String(".bmp"));
    const bool written = bitmap ? image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")
                                : image.save(path, "JPG", kJpegQuality);
    if (!written) {
      std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
