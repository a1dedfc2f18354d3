/*
 * Draws gradients, lights, stars, ground and bars straight onto the caller's QPainter, leaving its
 * pen, brush and composition mode as they were. Larger effects rest on smaller ones: nebula and
 * the brightest stars go through glow, and fillBothSides through fillPath. Random helpers share
 * the caller's Rng, so adding or removing one draw changes everything painted after it from that
 * generator. grain is the exception to painting: it edits the pixels of a QImage directly.
 */
#include "make_pictures_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace pictures {

uint32_t Rng::next() {
    // Zero would map to itself for ever, which is why the constructor replaces a zero seed.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

double Rng::unit() {
    // Keeps the top 24 bits, so the largest result is 16777215/16777216, just below 1.
    return (next() >> 8) / double(1u << 24);
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // Rounds to the nearest integer: 10 to 21 at t = 0.5 gives 16. t is not clamped, so callers
    // keep it within 0 to 1.
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

void fillVertical(QPainter& p, const QRectF& area,
                  std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    for (const auto& [at, colour] : stops) g.setColorAt(at, colour);
    p.fillRect(area, g);
}

void glow(QPainter& p, QPointF centre, double radius, QColor colour, double strength) {
    QRadialGradient g(centre, radius);
    // The light falls steeply, then gently: strength 0.5 gives alphas 127, 55 and 0. Ending at 0
    // leaves no visible rim.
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

void beam(QPainter& p, QPointF from, QPointF to, double startWidth, double endWidth,
          QColor colour) {
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // A beam without length has no direction, and the next step would divide by zero.
    if (length <= 0) return;
    // Unit vector at right angles to the beam. From (0,0) to (0,200) it is (-1,0), so widths 2 and
    // 18 put the corners at x = ±1 and ±9.
    const QPointF across(-along.y() / length, along.x() / length);
    QPainterPath shape;
    shape.moveTo(from + across * startWidth / 2);
    shape.lineTo(to + across * endWidth / 2);
    shape.lineTo(to - across * endWidth / 2);
    shape.lineTo(from - across * startWidth / 2);
    shape.closeSubpath();
    QLinearGradient g(from, to);
    g.setColorAt(0, colour);
    g.setColorAt(1, withAlpha(colour, 0));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    p.restore();
}

void stars(QPainter& p, Rng& rng, int count, const QRectF& area, double brightest) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QPointF at(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        // Cubing makes most stars faint: 0.5 becomes 0.125. With brightest at 0.5 the power never
        // passes 0.7, so no star gets a glow.
        double power = std::pow(rng.unit(), 3.0) * brightest;
        int tint = int(rng.range(0, 3));
        QColor c = tint == 0   ? rgba(255, 230, 200)
                   : tint == 1 ? rgba(200, 220, 255)
                               : rgba(255, 255, 255);
        c.setAlpha(int(80 + 175 * power));
        p.setBrush(c);
        double r = 0.4 + 1.1 * power;
        p.drawEllipse(at, r, r);
        if (power > 0.7) glow(p, at, 6 * power, c, 0.5);
    }
    p.restore();
}

void nebula(QPainter& p, Rng& rng, QPointF from, QPointF to, double spread, QColor a, QColor b,
            int blobs) {
    for (int i = 0; i < blobs; ++i) {
        double t = rng.unit();
        // The same t sets place and colour, so the gas shifts from a to b along the line. The 0.6
        // flattens the vertical scatter.
        QPointF at = from + (to - from) * t +
                     QPointF(rng.range(-spread, spread), rng.range(-spread, spread) * 0.6);
        glow(p, at, rng.range(spread * 0.3, spread * 1.1), mix(a, b, t), rng.range(0.05, 0.16));
    }
}

void bokeh(QPainter& p, Rng& rng, int count, const QRectF& area, QColor a, QColor b) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        QPointF at(rng.range(area.left(), area.right()), rng.range(area.top(), area.bottom()));
        double r = rng.range(4, 16);
        QColor c = mix(a, b, rng.unit());
        QRadialGradient g(at, r);
        // Centre and rim alphas are drawn separately, so some discs are brighter at the rim; all
        // fade out over the last fifth of the radius.
        g.setColorAt(0, withAlpha(c, int(rng.range(25, 70))));
        g.setColorAt(0.8, withAlpha(c, int(rng.range(30, 80))));
        g.setColorAt(1, withAlpha(c, 0));
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    }
    p.restore();
}

void vignette(QPainter& p, double strength) {
    // The radius is 310, so the picture stays clear to about 170 pixels from the centre. Corners,
    // about 292 away, get some 87% of the full darkening.
    QRadialGradient g(QPointF(kWidth / 2.0, kHeight / 2.0), kHeight * 0.62);
    g.setColorAt(0.55, rgba(0, 0, 0, 0));
    g.setColorAt(1.0, rgba(0, 0, 0, int(255 * strength)));
    p.fillRect(QRectF(0, 0, kWidth, kHeight), g);
}

QPainterPath ridge(Rng& rng, double baseY, double amplitude, double waviness) {
    const double phase1 = rng.range(0, 6.28), phase2 = rng.range(0, 6.28);
    QPainterPath path;
    // The outline runs 5 pixels past the frame, keeping its side and bottom edges out of sight.
    path.moveTo(-5, kHeight + 5);
    for (int x = -5; x <= kWidth + 5; x += 5) {
        // Two waves add up to at most 1.4 times the amplitude: baseY 410 with amplitude 5 stays
        // within 403 to 417.
        double y = baseY + amplitude * std::sin(x * 0.013 * waviness + phase1) +
                   amplitude * 0.4 * std::sin(x * 0.041 * waviness + phase2);
        path.lineTo(x, y);
    }
    path.lineTo(kWidth + 5, kHeight + 5);
    path.closeSubpath();
    return path;
}

void fillPath(QPainter& p, const QPainterPath& path, const QBrush& brush) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPath(path);
    p.restore();
}

void bars(QPainter& p, int count, double firstX, double spacing, double halfWidth, QColor light) {
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // firstX is the middle of the first bar: 88 with spacing 124 centres two bars on 88 and
        // 212.
        const double x = firstX + i * spacing;
        QLinearGradient iron(x - halfWidth, 0, x + halfWidth, 0);
        iron.setColorAt(0, rgba(10, 10, 12));
        iron.setColorAt(0.35, light);
        iron.setColorAt(1, rgba(6, 6, 8));
        p.setBrush(iron);
        p.drawRect(QRectF(x - halfWidth, 0, 2 * halfWidth, kHeight));
    }
    p.restore();
}

void fillBothSides(QPainter& p, double centreX, std::initializer_list<QPointF> rightSide,
                   const std::function<QBrush(double side)>& brush) {
    // The left side is painted first, so the right one covers it where they overlap. The brush is
    // asked for per side, letting the light differ.
    for (double side : {-1.0, 1.0}) {
        QPolygonF shape;
        for (const QPointF& point : rightSide)
            shape << QPointF(centreX + side * point.x(), point.y());
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        fillPath(p, path, brush(side));
    }
}

void grain(QImage& image, Rng& rng, int amount) {
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs an image with 32 bits per pixel.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int d = int(rng.range(-amount, amount + 1));
            QRgb c = line[x];
            // One offset for all three channels changes brightness rather than hue, until a
            // channel hits 0 or 255. qRgb also makes the pixel opaque.
            line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
}

}  // namespace pictures
