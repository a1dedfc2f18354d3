// Painting kit of the picture generator: a fixed-seed random source and the few painting moves
// (gradients, lights, stars, gas clouds, grain) that the scenes and portraits are built from.
// Every picture is kWidth × kHeight pixels; all functions paint in that frame.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

namespace pictures {

constexpr int kWidth = 300;
constexpr int kHeight = 500;

// A small xorshift generator: Qt's and the C library's generators may change between versions,
// this one never does.
class Rng {
  public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    double unit();  // in [0, 1)
    double range(double low, double high) { return low + (high - low) * unit(); }

  private:
    uint32_t state_;
};

inline QColor rgba(int r, int g, int b, int a = 255) {
    return QColor(r, g, b, a);
}
QColor withAlpha(QColor c, int alpha);
QColor mix(const QColor& a, const QColor& b, double t);

void fillVertical(QPainter& p, const QRectF& area,
                  std::initializer_list<std::pair<double, QColor>> stops);
// A soft round light added to what lies beneath it; strength 1 is full colour at the centre.
void glow(QPainter& p, QPointF centre, double radius, QColor colour, double strength = 1.0);
// A beam of light widening from `from` towards `to`.
void beam(QPainter& p, QPointF from, QPointF to, double startWidth, double endWidth, QColor colour);
void stars(QPainter& p, Rng& rng, int count, const QRectF& area, double brightest = 1.0);
// Clouds of coloured gas: many faint blobs scattered along the line from `from` to `to`.
void nebula(QPainter& p, Rng& rng, QPointF from, QPointF to, double spread, QColor a, QColor b,
            int blobs);
// Out-of-focus lights behind a portrait.
void bokeh(QPainter& p, Rng& rng, int count, const QRectF& area, QColor a, QColor b);
// Darkens the corners so the eye rests on the middle of the picture.
void vignette(QPainter& p, double strength);
// A horizon line of rolling ground, filled down to the bottom edge.
QPainterPath ridge(Rng& rng, double baseY, double amplitude, double waviness);
void fillPath(QPainter& p, const QPainterPath& path, const QBrush& brush);
// Upright iron bars over the whole height, lit from the left: `count` bars from `firstX`.
void bars(QPainter& p, int count, double firstX, double spacing, double halfWidth, QColor light);
// A polygon given by points on the right of the vertical line x = centreX (x as offsets from it),
// filled once as given and once mirrored onto the left side.
void fillBothSides(QPainter& p, double centreX, std::initializer_list<QPointF> rightSide,
                   const std::function<QBrush(double side)>& brush);
// Fine noise over the whole picture, which hides the banding of smooth gradients in JPEG.
void grain(QImage& image, Rng& rng, int amount);

}  // namespace pictures
