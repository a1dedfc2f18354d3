#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "make_pictures_scenes.h"

namespace pictures {
namespace {

const QRectF kFrame(0, 0, kWidth, kHeight);

// Every portrait is a front-facing bust: head centred at (150, 190), shoulders to the bottom edge.
constexpr double kCx = 150;
constexpr double kCy = 190;

struct Face {
    QColor skin;
    QColor iris;
    QColor brows;
    bool male = false;
    double eyeOpen = 1.0;  // 1 wide open, 0.5 heavy lids
    bool smile = false;
};

QPainterPath headShape(bool male) {
    const double jaw = male ? 42 : 36;
    QPainterPath h;
    h.moveTo(kCx, kCy - 68);
    h.cubicTo(kCx + 34, kCy - 68, kCx + 49, kCy - 38, kCx + 48, kCy - 4);
    h.cubicTo(kCx + 47, kCy + 24, kCx + jaw, kCy + 46, kCx, kCy + 60);
    h.cubicTo(kCx - jaw, kCy + 46, kCx - 47, kCy + 24, kCx - 48, kCy - 4);
    h.cubicTo(kCx - 49, kCy - 38, kCx - 34, kCy - 68, kCx, kCy - 68);
    return h;
}

// Shoulders and chest, clothed; `collar` draws on top of them.
void shoulders(QPainter& p, QColor cloth, double breadth = 1.0) {
    QPainterPath s;
    s.moveTo(kCx - 150 * breadth, kHeight + 5);
    s.lineTo(kCx - 140 * breadth, 360);
    s.cubicTo(kCx - 120 * breadth, 300, kCx - 60, 290, kCx - 26, 272);
    s.lineTo(kCx + 26, 272);
    s.cubicTo(kCx + 60, 290, kCx + 120 * breadth, 300, kCx + 140 * breadth, 360);
    s.lineTo(kCx + 150 * breadth, kHeight + 5);
    s.closeSubpath();
    QLinearGradient g(kCx - 120, 280, kCx + 140, 460);
    g.setColorAt(0, cloth.lighter(135));
    g.setColorAt(0.5, cloth);
    g.setColorAt(1, cloth.darker(260));
    fillPath(p, s, g);
}

void neck(QPainter& p, const Face& f) {
    QLinearGradient g(kCx - 20, 0, kCx + 20, 0);
    g.setColorAt(0, f.skin.darker(140));
    g.setColorAt(0.5, f.skin.darker(108));
    g.setColorAt(1, f.skin.darker(150));
    const double half = f.male ? 21 : 16;
    fillPath(
        p,
        [&] {
            QPainterPath n;
            n.addRect(QRectF(kCx - half, kCy + 30, half * 2, 60));
            return n;
        }(),
        g);
    QLinearGradient shadow(0, kCy + 40, 0, kCy + 70);
    shadow.setColorAt(0, rgba(0, 0, 0, 110));
    shadow.setColorAt(1, rgba(0, 0, 0, 0));
    p.fillRect(QRectF(kCx - half, kCy + 40, half * 2, 30), shadow);
}

void head(QPainter& p, const Face& f) {
    QRadialGradient g(QPointF(kCx - 14, kCy - 20), 90);
    g.setColorAt(0, f.skin.lighter(112));
    g.setColorAt(0.6, f.skin);
    g.setColorAt(1, f.skin.darker(150));
    QPainterPath shape = headShape(f.male);
    fillPath(p, shape, g);
    if (!f.male) {  // a little colour in the cheeks
        glow(p, QPointF(kCx - 28, kCy + 22), 13, rgba(255, 110, 110), 0.18);
        glow(p, QPointF(kCx + 28, kCy + 22), 13, rgba(255, 110, 110), 0.18);
    }
}

void eye(QPainter& p, const Face& f, double x, double direction) {
    const double y = kCy + 6;
    const double w = f.male ? 24 : 26;
    const double h = (f.male ? 10 : 14) * (0.6 + 0.4 * f.eyeOpen);
    // The outer corner sits a little higher than the inner one.
    const QPointF inner(x - direction * w / 2, y + 1);
    const QPointF outer(x + direction * w / 2, y - h * 0.15);
    QPainterPath almond;
    almond.moveTo(inner);
    almond.cubicTo(x - direction * w / 3, y - h, x + direction * w / 3, y - h, outer.x(),
                   outer.y());
    almond.cubicTo(x + direction * w / 3, y + h * 0.7, x - direction * w / 3, y + h * 0.7,
                   inner.x(), inner.y());
    p.save();
    fillPath(p, almond, rgba(238, 236, 240));
    p.setClipPath(almond);
    const double r = f.male ? 6.5 : 8;
    QLinearGradient iris(x, y - r, x, y + r);
    iris.setColorAt(0, f.iris.darker(260));
    iris.setColorAt(0.55, f.iris);
    iris.setColorAt(1, f.iris.lighter(150));
    p.setPen(QPen(f.iris.darker(300), 1));
    p.setBrush(iris);
    p.drawEllipse(QPointF(x, y - 1), r * 0.85, r);
    p.setPen(Qt::NoPen);
    p.setBrush(f.iris.darker(400));
    p.drawEllipse(QPointF(x, y - 1), r * 0.35, r * 0.45);
    p.setBrush(rgba(255, 255, 255, 230));
    p.drawEllipse(QPointF(x - r * 0.35, y - r * 0.45), r * 0.28, r * 0.28);
    if (f.eyeOpen < 0.9) {  // heavy lids cover the top of the eye
        QLinearGradient lid(0, y - h, 0, y);
        lid.setColorAt(0, f.skin.darker(130));
        lid.setColorAt(1, f.skin.darker(112));
        p.fillRect(QRectF(x - w, y - h * 1.2, 2 * w, h * (1.2 - 0.1 - 0.6 * f.eyeOpen + 0.4)), lid);
    }
    p.restore();
    // Lashes on the upper lid, flicked outwards.
    QPainterPath lash;
    lash.moveTo(inner);
    lash.cubicTo(x - direction * w / 3, y - h, x + direction * w / 3, y - h, outer.x(), outer.y());
    p.setPen(QPen(rgba(30, 18, 22), f.male ? 2.2 : 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lash);
    if (!f.male) p.drawLine(outer, outer + QPointF(direction * 5, -h * 0.4));
    p.setPen(QPen(rgba(60, 30, 30, 120), 1));
    p.drawArc(QRectF(x - w / 2, y - h * 0.6, w, h * 1.3), 200 * 16, 140 * 16);
    // The brow.
    p.setPen(QPen(f.brows, f.male ? 3.2 : 2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brow;
    const double by = kCy - (f.male ? 11 : 14);
    brow.moveTo(x - direction * w * 0.55, by + (f.male ? 2 : 3));
    brow.quadTo(x, by - 3, x + direction * w * 0.55, by + 1);
    p.drawPath(brow);
}

void face(QPainter& p, const Face& f) {
    eye(p, f, kCx - 22, -1);
    eye(p, f, kCx + 22, 1);
    // Nose: a light stroke and a shadow under it.
    p.setPen(QPen(f.skin.darker(150), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx + 2, kCy + 18), QPointF(kCx - 1, kCy + 30));
    p.setPen(QPen(f.skin.darker(135), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx - 4, kCy + 31), QPointF(kCx + 2, kCy + 31));
    // Mouth.
    QPainterPath mouth;
    const double my = kCy + 43;
    mouth.moveTo(kCx - 9, my);
    if (f.smile)
        mouth.quadTo(kCx, my + 5, kCx + 9, my);
    else
        mouth.quadTo(kCx, my + 1.5, kCx + 9, my);
    p.setPen(
        QPen(f.male ? f.skin.darker(190) : rgba(170, 70, 80), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

void drawBust(QPainter& p, const Face& f) {
    neck(p, f);
    head(p, f);
    face(p, f);
}

// Hair that falls behind the head and shoulders: a rounded crown and a curtain down to `length`.
void hairBack(QPainter& p, QColor colour, double length, double width, double sway = 0) {
    QPainterPath back;
    back.moveTo(kCx, kCy - 84);
    back.cubicTo(kCx + 60, kCy - 84, kCx + width * 0.5, kCy - 10, kCx + width * 0.55 + sway,
                 length);
    back.lineTo(kCx - width * 0.55 + sway, length);
    back.cubicTo(kCx - width * 0.5, kCy - 10, kCx - 60, kCy - 84, kCx, kCy - 84);
    QLinearGradient g(0, kCy - 90, 0, length);
    g.setColorAt(0, colour.lighter(115));
    g.setColorAt(1, colour.darker(200));
    fillPath(p, back, g);
}

// The crown of the head with a fringe of pointed locks over the forehead.
void hairFront(QPainter& p, QColor colour, int locks, double fringeY, double sideLength) {
    QPainterPath front;
    front.moveTo(kCx - 52, kCy + sideLength);
    front.cubicTo(kCx - 58, kCy - 40, kCx - 40, kCy - 82, kCx, kCy - 82);
    front.cubicTo(kCx + 40, kCy - 82, kCx + 58, kCy - 40, kCx + 52, kCy + sideLength);
    front.lineTo(kCx + 44, kCy + sideLength * 0.2);
    // The fringe, right to left, in pointed locks.
    const double left = kCx - 46, right = kCx + 46;
    for (int i = locks; i >= 0; --i) {
        double x = left + (right - left) * i / locks;
        double tipY = fringeY + ((i % 2) ? 8 : 0) + 6 * std::sin(i * 1.7);
        if (i < locks)
            front.quadTo(x + (right - left) / locks * 0.55, tipY + 8, x,
                         kCy - 40 + std::abs(i - locks / 2.0) * 3);
        front.lineTo(x - (right - left) / locks * 0.15, tipY);
    }
    front.lineTo(kCx - 44, kCy + sideLength * 0.2);
    front.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 40);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(170));
    fillPath(p, front, g);
    // A sheen across the crown.
    p.save();
    p.setPen(QPen(withAlpha(colour.lighter(190), 110), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCx - 40, kCy - 74, 80, 50), 40 * 16, 100 * 16);
    p.restore();
}

void halo(QPainter& p, QPointF centre, double rx, double ry, QColor colour) {
    glow(p, centre, rx * 1.6, colour, 0.35);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(colour.lighter(150), 230), 3.5));
    p.drawEllipse(centre, rx, ry);
    p.setPen(QPen(withAlpha(colour, 120), 8));
    p.drawEllipse(centre, rx, ry);
    p.restore();
}

void wing(QPainter& p, double side, QColor colour) {
    for (int k = 0; k < 6; ++k) {
        QPainterPath feather;
        const double base = 300 + k * 14;
        feather.moveTo(kCx + side * 70, base);
        feather.cubicTo(kCx + side * (110 + k * 6), base - 150 + k * 20, kCx + side * 160,
                        base - 190 + k * 30, kCx + side * 160, base - 120 + k * 40);
        feather.cubicTo(kCx + side * 130, base - 60 + k * 10, kCx + side * 100, base,
                        kCx + side * 70, base + 12);
        QLinearGradient g(kCx, base - 150, kCx + side * 160, base);
        g.setColorAt(0, withAlpha(colour, 230));
        g.setColorAt(1, withAlpha(colour.darker(150), 200));
        fillPath(p, feather, g);
    }
}

void backdrop(QPainter& p, Rng& rng, QColor top, QColor bottom, QColor lightA, QColor lightB) {
    fillVertical(p, kFrame, {{0, top}, {1, bottom}});
    bokeh(p, rng, 40, kFrame, lightA, lightB);
    glow(p, QPointF(kCx, kCy - 10), 150, lightA, 0.3);
}

}  // namespace

// The anaesthetist ミカエル: silver hair, a surgeon's mask, and an empty, glowing hollow where
// his heart was taken.
void drawAnaesthetist(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(8, 30, 36), rgba(2, 8, 12), rgba(80, 200, 200), rgba(40, 90, 140));
    for (int i = 0; i < 9; ++i) {  // the cold ceiling lamps of a theatre
        glow(p, QPointF(30 + i * 30, 30 + 6 * std::sin(i)), 14, rgba(200, 255, 255), 0.6);
    }
    const Face f{rgba(220, 214, 208), rgba(140, 150, 160), rgba(150, 150, 160), true, 0.5, false};
    hairBack(p, rgba(176, 180, 190), kCy + 60, 112);
    shoulders(p, rgba(30, 40, 50), 1.05);
    // A long white coat open over dark clothes.
    fillBothSides(p, kCx, {{24, 272}, {130, 340}, {150, kHeight + 5}, {40, kHeight + 5}, {52, 360}},
                  [](double side) {
                      QLinearGradient coat(kCx, 280, kCx + side * 150, 480);
                      coat.setColorAt(0, rgba(230, 236, 240));
                      coat.setColorAt(1, rgba(120, 136, 150));
                      return QBrush(coat);
                  });
    // The hollow in his chest.
    const QPointF heart(kCx + 32, 400);
    glow(p, heart, 60, rgba(90, 220, 255), 0.5);
    QPainterPath hole;
    hole.moveTo(heart + QPointF(0, 18));
    hole.cubicTo(heart + QPointF(-30, -2), heart + QPointF(-16, -26), heart + QPointF(0, -10));
    hole.cubicTo(heart + QPointF(16, -26), heart + QPointF(30, -2), heart + QPointF(0, 18));
    fillPath(p, hole, rgba(4, 10, 16));
    p.setPen(QPen(rgba(140, 240, 255), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hole);
    for (int i = 0; i < 7; ++i) {  // cracks spreading from it
        double a = rng.range(0, 2 * M_PI);
        QPointF at = heart + QPointF(22 * std::cos(a), 18 * std::sin(a));
        QPainterPath crack;
        crack.moveTo(at);
        for (int k = 0; k < 3; ++k)
            crack.lineTo(at += QPointF(std::cos(a) * 9 + rng.range(-4, 4),
                                       std::sin(a) * 9 + rng.range(-4, 4)));
        p.setPen(QPen(rgba(120, 230, 255, 160), 1));
        p.drawPath(crack);
    }
    drawBust(p, f);
    // The surgeon's mask over mouth and nose.
    QPainterPath mask;
    mask.moveTo(kCx - 46, kCy + 16);
    mask.quadTo(kCx, kCy + 6, kCx + 46, kCy + 16);
    mask.lineTo(kCx + 38, kCy + 44);
    mask.quadTo(kCx, kCy + 70, kCx - 38, kCy + 44);
    mask.closeSubpath();
    QLinearGradient cloth(kCx - 40, 0, kCx + 40, 0);
    cloth.setColorAt(0, rgba(120, 170, 170));
    cloth.setColorAt(0.4, rgba(190, 230, 226));
    cloth.setColorAt(1, rgba(90, 130, 134));
    fillPath(p, mask, cloth);
    p.setPen(QPen(rgba(80, 120, 120, 180), 1));
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(kCx - 36, kCy + 26 + k * 8), QPointF(kCx + 36, kCy + 26 + k * 8));
    p.setPen(QPen(rgba(220, 230, 230), 1.5));
    p.drawLine(QPointF(kCx - 46, kCy + 18), QPointF(kCx - 50, kCy + 2));
    p.drawLine(QPointF(kCx + 46, kCy + 18), QPointF(kCx + 50, kCy + 2));
    hairFront(p, rgba(176, 180, 190), 7, kCy - 18, 8);
    vignette(p, 0.6);
}

// ヴィラン: the young pupil who will become a holy angel; golden hair, blue eyes, a faint halo.
void drawVillan(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(60, 44, 30), rgba(14, 10, 8), rgba(255, 200, 120), rgba(255, 240, 200));
    // Pillars of the mausoleum behind her.
    for (double x : {30.0, 270.0}) {
        QLinearGradient stone(x - 22, 0, x + 22, 0);
        stone.setColorAt(0, rgba(40, 30, 22));
        stone.setColorAt(0.5, rgba(130, 104, 80));
        stone.setColorAt(1, rgba(30, 22, 16));
        p.fillRect(QRectF(x - 22, 0, 44, kHeight), stone);
    }
    beam(p, QPointF(220, -20), QPointF(120, 500), 40, 160, rgba(255, 230, 170, 45));
    halo(p, QPointF(kCx, kCy - 96), 46, 11, rgba(255, 230, 150));
    const QColor hair = rgba(236, 196, 110);
    hairBack(p, hair, 470, 190, 4);
    shoulders(p, rgba(220, 226, 240), 0.95);
    // A blue stole over the white robe.
    fillBothSides(p, kCx, {{22, 274}, {48, 282}, {40, kHeight + 5}, {16, kHeight + 5}},
                  [](double) { return QBrush(rgba(50, 80, 170)); });
    p.setPen(QPen(rgba(240, 210, 120), 1.5));
    p.drawLine(QPointF(kCx - 40, 440), QPointF(kCx - 20, 440));
    p.drawLine(QPointF(kCx + 20, 440), QPointF(kCx + 40, 440));
    drawBust(p,
             Face{rgba(250, 222, 200), rgba(70, 130, 230), rgba(170, 120, 60), false, 1.0, false});
    hairFront(p, hair, 9, kCy - 14, 120);
    // Two braids framing the face.
    for (double side : {-1.0, 1.0}) {
        for (int k = 0; k < 7; ++k) {
            QPointF at(kCx + side * (48 + k * 1.5), kCy + 60 + k * 16);
            QRadialGradient g(at - QPointF(2, 3), 10);
            g.setColorAt(0, hair.lighter(130));
            g.setColorAt(1, hair.darker(160));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(at, 9, 10);
        }
    }
    vignette(p, 0.55);
}

// 閃光姫: the shrine maiden of the mountain of light, black hair in a straight cut, red and white
// robes, a golden crown, and flashes behind her.
void drawFlashPrincess(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(40, 20, 60), rgba(10, 4, 14), rgba(255, 230, 160), rgba(220, 160, 255));
    for (int i = 0; i < 14; ++i) {
        double a = -M_PI / 2 + (i - 6.5) * 0.22;
        beam(p, QPointF(kCx, kCy - 20),
             QPointF(kCx, kCy - 20) + QPointF(std::cos(a), std::sin(a)) * 320, 2, 36,
             rgba(255, 240, 200, i % 2 ? 60 : 35));
    }
    const QColor hair = rgba(20, 16, 28);
    hairBack(p, hair, 480, 170);
    shoulders(p, rgba(240, 236, 232), 0.95);
    // The red hakama rising to the chest and the crossed white collar.
    QPainterPath hakama;
    hakama.moveTo(-5, 430);
    hakama.quadTo(kCx, 415, kWidth + 5, 430);
    hakama.lineTo(kWidth + 5, kHeight + 5);
    hakama.lineTo(-5, kHeight + 5);
    hakama.closeSubpath();
    fillPath(p, hakama, rgba(190, 30, 40));
    p.setPen(QPen(rgba(180, 170, 170), 2));
    p.drawLine(QPointF(kCx - 26, 272), QPointF(kCx + 30, 400));
    p.drawLine(QPointF(kCx + 26, 272), QPointF(kCx - 4, 340));
    drawBust(p,
             Face{rgba(246, 226, 214), rgba(150, 90, 200), rgba(30, 20, 30), false, 0.85, false});
    // A straight fringe, cut square, with long side locks.
    QPainterPath front;
    front.moveTo(kCx - 54, kCy + 110);
    front.cubicTo(kCx - 60, kCy - 40, kCx - 40, kCy - 84, kCx, kCy - 84);
    front.cubicTo(kCx + 40, kCy - 84, kCx + 60, kCy - 40, kCx + 54, kCy + 110);
    front.lineTo(kCx + 40, kCy + 110);
    front.lineTo(kCx + 42, kCy - 12);
    front.lineTo(kCx - 42, kCy - 12);
    front.lineTo(kCx - 40, kCy + 110);
    front.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 100);
    g.setColorAt(0, rgba(70, 60, 90));
    g.setColorAt(0.4, hair);
    g.setColorAt(1, rgba(4, 2, 6));
    fillPath(p, front, g);
    // The crown of gold with three points.
    QPainterPath crown;
    crown.moveTo(kCx - 40, kCy - 62);
    crown.lineTo(kCx - 26, kCy - 96);
    crown.lineTo(kCx - 12, kCy - 72);
    crown.lineTo(kCx, kCy - 110);
    crown.lineTo(kCx + 12, kCy - 72);
    crown.lineTo(kCx + 26, kCy - 96);
    crown.lineTo(kCx + 40, kCy - 62);
    crown.quadTo(kCx, kCy - 74, kCx - 40, kCy - 62);
    QLinearGradient gold(kCx - 40, 0, kCx + 40, 0);
    gold.setColorAt(0, rgba(150, 100, 30));
    gold.setColorAt(0.5, rgba(255, 230, 140));
    gold.setColorAt(1, rgba(140, 90, 20));
    fillPath(p, crown, gold);
    glow(p, QPointF(kCx, kCy - 104), 22, rgba(255, 255, 220), 0.9);
    vignette(p, 0.5);
}

// 魔美: a woman of the capital, violet bob, cyan eyes, a dark high-collared coat and a glowing
// cube at her throat; city lights behind.
void drawMami(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(14, 10, 40), rgba(4, 2, 12), rgba(90, 200, 255), rgba(255, 80, 200));
    for (int i = 0; i < 24; ++i) {  // towers of the city, out of focus
        double x = rng.range(-10, kWidth);
        double h = rng.range(120, 360);
        p.fillRect(QRectF(x, kHeight - h, rng.range(14, 30), h), rgba(20, 18, 50, 160));
        for (int k = 0; k < 10; ++k)
            glow(p, QPointF(x + rng.range(2, 20), kHeight - rng.range(0, h)), 2,
                 rng.unit() < 0.5 ? rgba(90, 220, 255) : rgba(255, 90, 200), 0.7);
    }
    const QColor hair = rgba(110, 60, 150);
    hairBack(p, hair, kCy + 70, 130);
    shoulders(p, rgba(34, 30, 50), 1.0);
    QPainterPath collar;
    collar.moveTo(kCx - 30, 300);
    collar.lineTo(kCx - 60, 250);
    collar.lineTo(kCx - 20, 262);
    collar.lineTo(kCx, 300);
    collar.lineTo(kCx + 20, 262);
    collar.lineTo(kCx + 60, 250);
    collar.lineTo(kCx + 30, 300);
    collar.closeSubpath();
    fillPath(p, collar, rgba(50, 44, 80));
    drawBust(p, Face{rgba(244, 218, 206), rgba(60, 210, 230), rgba(80, 40, 110), false, 0.8, true});
    // Bob cut: the sides end sharply at the jaw.
    QPainterPath bob;
    bob.moveTo(kCx - 60, kCy + 54);
    bob.cubicTo(kCx - 64, kCy - 40, kCx - 44, kCy - 84, kCx, kCy - 84);
    bob.cubicTo(kCx + 44, kCy - 84, kCx + 64, kCy - 40, kCx + 60, kCy + 54);
    bob.lineTo(kCx + 40, kCy + 40);
    bob.cubicTo(kCx + 44, kCy - 10, kCx + 30, kCy - 30, kCx - 10, kCy - 22);
    bob.lineTo(kCx - 30, kCy - 8);
    bob.lineTo(kCx - 42, kCy + 40);
    bob.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 60);
    g.setColorAt(0, hair.lighter(170));
    g.setColorAt(0.5, hair);
    g.setColorAt(1, hair.darker(200));
    fillPath(p, bob, g);
    // The cube pendant.
    const QPointF cube(kCx, 318);
    glow(p, cube, 30, rgba(90, 230, 255), 0.8);
    QPolygonF topFace({cube + QPointF(0, -10), cube + QPointF(10, -5), cube + QPointF(0, 0),
                       cube + QPointF(-10, -5)});
    QPolygonF leftFace({cube + QPointF(-10, -5), cube + QPointF(0, 0), cube + QPointF(0, 12),
                        cube + QPointF(-10, 7)});
    QPolygonF rightFace({cube + QPointF(10, -5), cube + QPointF(0, 0), cube + QPointF(0, 12),
                         cube + QPointF(10, 7)});
    p.setPen(QPen(rgba(220, 255, 255), 0.8));
    p.setBrush(rgba(200, 250, 255));
    p.drawPolygon(topFace);
    p.setBrush(rgba(60, 180, 220));
    p.drawPolygon(leftFace);
    p.setBrush(rgba(30, 110, 170));
    p.drawPolygon(rightFace);
    p.setPen(QPen(rgba(180, 180, 200), 1));
    p.drawLine(cube + QPointF(0, -10), QPointF(kCx - 22, 272));
    p.drawLine(cube + QPointF(0, -10), QPointF(kCx + 22, 272));
    vignette(p, 0.5);
}

// エリニュス: the spirit of murder in the city of spirits; white hair that floats, red eyes, a
// dark red veil and wisps of ghost-light.
void drawErinys(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(20, 10, 30), rgba(4, 2, 8), rgba(140, 120, 255), rgba(255, 60, 80));
    for (int i = 0; i < 30; ++i)  // spirit lights drifting
        glow(p, QPointF(rng.range(0, kWidth), rng.range(0, kHeight)), rng.range(4, 12),
             rgba(170, 150, 255), rng.range(0.2, 0.6));
    const QColor hair = rgba(226, 226, 240);
    // Floating hair: strands that rise and spread.
    for (int k = 0; k < 26; ++k) {
        double side = k % 2 ? 1 : -1;
        double spread = 40 + rng.range(0, 110);
        QPainterPath strand;
        strand.moveTo(kCx + side * 20, kCy - 60);
        strand.cubicTo(kCx + side * spread, kCy - 110 - rng.range(0, 60),
                       kCx + side * (spread + 40), kCy + rng.range(-40, 80),
                       kCx + side * (spread + rng.range(0, 30)), kCy + rng.range(60, 260));
        p.setPen(QPen(withAlpha(mix(hair, rgba(150, 140, 220), rng.unit()), 200), rng.range(6, 14),
                      Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
    shoulders(p, rgba(110, 14, 30), 0.9);
    // The veil drawn over the shoulders.
    QPainterPath veil;
    veil.moveTo(kCx - 70, kCy - 70);
    veil.cubicTo(kCx - 120, kCy, kCx - 150, 380, kCx - 160, kHeight + 5);
    veil.lineTo(kCx - 80, kHeight + 5);
    veil.cubicTo(kCx - 70, 380, kCx - 60, 300, kCx - 54, kCy - 20);
    veil.closeSubpath();
    QLinearGradient red(0, kCy - 70, 0, kHeight);
    red.setColorAt(0, rgba(150, 20, 40, 220));
    red.setColorAt(1, rgba(40, 0, 10, 240));
    fillPath(p, veil, red);
    QTransform mirror;
    mirror.translate(2 * kCx, 0);
    mirror.scale(-1, 1);
    fillPath(p, mirror.map(veil), red);
    drawBust(p,
             Face{rgba(214, 218, 236), rgba(230, 20, 40), rgba(200, 200, 220), false, 0.7, false});
    glow(p, QPointF(kCx - 22, kCy + 5), 14, rgba(255, 30, 50), 0.5);
    glow(p, QPointF(kCx + 22, kCy + 5), 14, rgba(255, 30, 50), 0.5);
    hairFront(p, hair, 8, kCy - 10, 70);
    // A red mark on the brow.
    QPolygonF mark({QPointF(kCx, kCy - 34), QPointF(kCx + 4, kCy - 26), QPointF(kCx, kCy - 18),
                    QPointF(kCx - 4, kCy - 26)});
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(200, 10, 30));
    p.drawPolygon(mark);
    vignette(p, 0.65);
}

// アマンディーヌ: a holy angel with auburn waves, a patch over one eye, halo and white wings.
void drawAmandine(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(120, 150, 200), rgba(30, 30, 60), rgba(255, 240, 210),
             rgba(200, 220, 255));
    wing(p, -1, rgba(250, 248, 240));
    wing(p, 1, rgba(250, 248, 240));
    halo(p, QPointF(kCx, kCy - 98), 50, 12, rgba(255, 236, 170));
    const QColor hair = rgba(160, 70, 40);
    hairBack(p, hair, 440, 200, -6);
    shoulders(p, rgba(236, 232, 246), 0.9);
    p.setPen(QPen(rgba(220, 180, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCx - 60, 250, 120, 80), 200 * 16, 140 * 16);
    drawBust(p, Face{rgba(250, 224, 206), rgba(60, 170, 110), rgba(120, 50, 30), false, 0.9, true});
    // The patch over her right eye and its band.
    // The band runs from the patch to her ear and up across the brow, clear of the other eye.
    p.setPen(QPen(rgba(30, 24, 30), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kCx - 36, kCy + 6), QPointF(kCx - 49, kCy + 2));
    QPainterPath band;
    band.moveTo(kCx - 12, kCy - 4);
    band.quadTo(kCx + 10, kCy - 30, kCx + 48, kCy - 34);
    p.drawPath(band);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(36, 28, 36));
    p.drawEllipse(QPointF(kCx - 22, kCy + 5), 16, 13);
    p.setPen(QPen(rgba(200, 170, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kCx - 22, kCy + 5), 12, 9);
    hairFront(p, hair, 7, kCy - 18, 130);
    vignette(p, 0.45);
}

// エボリ: a prisoner serving eighteen billion years; shaved head, hollow cheeks, grey garb, an iron
// collar and the bars between him and us.
void drawEbori(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(30, 26, 24), rgba(6, 5, 5), rgba(255, 170, 90), rgba(120, 80, 60));
    shoulders(p, rgba(96, 94, 86), 1.1);
    p.setPen(QPen(rgba(60, 58, 52), 2));
    for (int k = 0; k < 6; ++k)
        p.drawLine(QPointF(0, 330 + k * 30), QPointF(kWidth, 340 + k * 30));  // prisoner's stripes
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(200, 120, 40));
    p.drawRect(QRectF(kCx + 40, 360, 50, 26));
    p.setPen(QPen(rgba(30, 20, 10), 1.4));
    for (int k = 0; k < 12; ++k)
        p.drawLine(QPointF(kCx + 46 + k * 3.4, 364),
                   QPointF(kCx + 46 + k * 3.4, 382 - (k % 3) * 3));
    Face f{rgba(196, 170, 150), rgba(120, 90, 60), rgba(60, 50, 40), true, 0.55, false};
    drawBust(p, f);
    // Stubble of a shaved head, and the shadows of hunger under the cheekbones.
    QPainterPath scalp;
    scalp.moveTo(kCx - 48, kCy - 10);
    scalp.cubicTo(kCx - 50, kCy - 50, kCx - 30, kCy - 70, kCx, kCy - 70);
    scalp.cubicTo(kCx + 30, kCy - 70, kCx + 50, kCy - 50, kCx + 48, kCy - 10);
    scalp.quadTo(kCx, kCy - 44, kCx - 48, kCy - 10);
    fillPath(p, scalp, rgba(50, 44, 40, 150));
    for (double side : {-1.0, 1.0}) {
        QRadialGradient hollow(QPointF(kCx + side * 32, kCy + 28), 16);
        hollow.setColorAt(0, rgba(60, 30, 20, 110));
        hollow.setColorAt(1, rgba(60, 30, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(hollow);
        p.drawEllipse(QPointF(kCx + side * 32, kCy + 28), 16, 16);
    }
    for (int i = 0; i < 260; ++i) {  // beard stubble
        QPointF at(kCx + rng.range(-34, 34), kCy + rng.range(30, 58));
        if (!headShape(true).contains(at)) continue;
        p.setBrush(rgba(50, 40, 34, 120));
        p.drawEllipse(at, 0.7, 0.7);
    }
    // An iron collar with a chain.
    QLinearGradient iron(0, kCy + 62, 0, kCy + 82);
    iron.setColorAt(0, rgba(140, 140, 150));
    iron.setColorAt(1, rgba(40, 40, 44));
    p.setBrush(iron);
    p.drawRoundedRect(QRectF(kCx - 30, kCy + 62, 60, 20), 6, 6);
    p.setPen(QPen(rgba(110, 110, 116), 3));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 9; ++k) p.drawEllipse(QPointF(kCx + 6 + k * 4, kCy + 92 + k * 12), 4, 6);
    // Bars in front.
    bars(p, 5, 30, 60, 8, rgba(120, 110, 100));
    vignette(p, 0.75);
}

// ローズ: a knight with crimson hair tied back, dark armour with a rose on the breastplate, and
// petals in the air.
void drawRose(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(50, 10, 20), rgba(10, 2, 6), rgba(255, 90, 110), rgba(255, 200, 160));
    const QColor hair = rgba(170, 24, 40);
    // His hair is tied back: only the tail shows, falling behind his left shoulder.
    QPainterPath tail;
    tail.moveTo(kCx + 30, kCy - 50);
    tail.cubicTo(kCx + 90, kCy - 30, kCx + 86, kCy + 60, kCx + 70, kCy + 120);
    tail.cubicTo(kCx + 66, kCy + 60, kCx + 60, kCy - 10, kCx + 24, kCy - 30);
    QLinearGradient tailShade(0, kCy - 50, 0, kCy + 120);
    tailShade.setColorAt(0, hair);
    tailShade.setColorAt(1, hair.darker(220));
    fillPath(p, tail, tailShade);
    // Armour: pauldrons over a breastplate.
    shoulders(p, rgba(60, 64, 80), 1.1);
    for (double side : {-1.0, 1.0}) {
        QRadialGradient g(QPointF(kCx + side * 96, 300), 70);
        g.setColorAt(0, rgba(190, 196, 210));
        g.setColorAt(0.5, rgba(80, 84, 100));
        g.setColorAt(1, rgba(20, 20, 30));
        p.setPen(QPen(rgba(200, 170, 90), 2));
        p.setBrush(g);
        p.drawChord(QRectF(kCx + side * 96 - 66, 282, 132, 100), 0, 180 * 16);
    }
    // The rose on his breast.
    const QPointF rose(kCx, 400);
    glow(p, rose, 40, rgba(255, 40, 60), 0.4);
    for (int ring = 3; ring >= 0; --ring) {
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * M_PI / 5 + ring * 0.6;
            QPointF at = rose + QPointF(std::cos(a), std::sin(a)) * (ring * 4.5);
            QRadialGradient petal(at, 9 + ring * 2);
            petal.setColorAt(0, rgba(240, 60, 80));
            petal.setColorAt(1, rgba(110, 0, 20));
            p.setPen(QPen(rgba(80, 0, 10), 0.6));
            p.setBrush(petal);
            p.drawEllipse(at, 7 + ring * 2.2, 6 + ring * 2);
        }
    }
    drawBust(p, Face{rgba(236, 206, 184), rgba(200, 120, 40), rgba(130, 20, 30), true, 0.8, false});
    hairFront(p, hair, 6, kCy - 22, 10);
    // Petals drifting across.
    for (int i = 0; i < 26; ++i) {
        QPointF at(rng.range(0, kWidth), rng.range(0, kHeight));
        p.save();
        p.translate(at);
        p.rotate(rng.range(0, 360));
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(220, 30, 60, int(rng.range(120, 220))));
        p.drawEllipse(QPointF(0, 0), rng.range(3, 6), rng.range(1.5, 3));
        p.restore();
    }
    vignette(p, 0.55);
}

// ロマンシア: the monk and swordsman; a deep hood that hides all but a grey beard and two burning
// eyes, a sword hilt over his shoulder, a sky the colour of fire.
void drawRomancia(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(40, 6, 6)}, {0.5, rgba(150, 40, 16)}, {1, rgba(20, 4, 4)}});
    for (int i = 0; i < 80; ++i)  // embers
        glow(p, QPointF(rng.range(0, kWidth), rng.range(0, kHeight)), rng.range(1.5, 4),
             rgba(255, 150, 60), rng.range(0.3, 0.9));
    glow(p, QPointF(kCx, kCy), 180, rgba(255, 120, 40), 0.35);
    // The sword on his back: the hilt rises over his right shoulder.
    p.save();
    p.translate(kCx + 70, 250);
    p.rotate(28);
    QLinearGradient blade(-6, 0, 6, 0);
    blade.setColorAt(0, rgba(90, 90, 100));
    blade.setColorAt(0.5, rgba(240, 240, 250));
    blade.setColorAt(1, rgba(60, 60, 70));
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(40, 20, 12));
    p.drawRect(QRectF(-5, -170, 10, 70));  // grip
    p.setBrush(rgba(190, 150, 70));
    p.drawRect(QRectF(-30, -102, 60, 9));  // guard
    p.drawEllipse(QPointF(0, -176), 8, 8);
    p.setBrush(blade);
    p.drawRect(QRectF(-6, -93, 12, 60));
    p.restore();
    // The robe and hood.
    shoulders(p, rgba(46, 34, 30), 1.1);
    QPainterPath hood;
    hood.moveTo(kCx - 110, 330);
    hood.cubicTo(kCx - 90, kCy - 60, kCx - 70, kCy - 100, kCx, kCy - 104);
    hood.cubicTo(kCx + 70, kCy - 100, kCx + 90, kCy - 60, kCx + 110, 330);
    hood.quadTo(kCx, 300, kCx - 110, 330);
    QLinearGradient cloth(kCx - 110, 0, kCx + 110, 0);
    cloth.setColorAt(0, rgba(30, 22, 20));
    cloth.setColorAt(0.3, rgba(90, 66, 54));
    cloth.setColorAt(1, rgba(14, 10, 10));
    fillPath(p, hood, cloth);
    // Inside the hood: darkness, a beard and the eyes.
    QPainterPath opening;
    opening.moveTo(kCx, kCy - 74);
    opening.cubicTo(kCx + 52, kCy - 70, kCx + 56, kCy + 40, kCx + 36, kCy + 80);
    opening.quadTo(kCx, kCy + 96, kCx - 36, kCy + 80);
    opening.cubicTo(kCx - 56, kCy + 40, kCx - 52, kCy - 70, kCx, kCy - 74);
    QRadialGradient dark(QPointF(kCx, kCy), 80);
    dark.setColorAt(0, rgba(40, 24, 20));
    dark.setColorAt(1, rgba(4, 2, 2));
    fillPath(p, opening, dark);
    QPainterPath beard;
    beard.moveTo(kCx - 34, kCy + 26);
    beard.quadTo(kCx, kCy + 40, kCx + 34, kCy + 26);
    beard.quadTo(kCx + 30, kCy + 90, kCx, kCy + 120);
    beard.quadTo(kCx - 30, kCy + 90, kCx - 34, kCy + 26);
    QLinearGradient grey(0, kCy + 26, 0, kCy + 120);
    grey.setColorAt(0, rgba(150, 140, 130));
    grey.setColorAt(1, rgba(70, 64, 60));
    fillPath(p, beard, grey);
    p.setPen(QPen(rgba(60, 54, 50), 1));
    for (int k = 0; k < 14; ++k) {
        double x = kCx - 26 + k * 4;
        p.drawLine(QPointF(x, kCy + 36),
                   QPointF(kCx + (x - kCx) * 0.4, kCy + 100 + rng.range(0, 14)));
    }
    for (double side : {-1.0, 1.0}) {
        QPointF at(kCx + side * 20, kCy + 2);
        glow(p, at, 22, rgba(255, 120, 30), 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(255, 230, 160));
        QPainterPath slit;
        slit.moveTo(at + QPointF(-9, side * 0 + 1));
        slit.quadTo(at + QPointF(0, -4), at + QPointF(9, 1));
        slit.quadTo(at + QPointF(0, 3), at + QPointF(-9, 1));
        p.drawPath(slit);
    }
    // Prayer beads across the chest.
    for (int k = 0; k < 15; ++k) {
        double t = k / 14.0;
        QPointF at(kCx - 80 + 160 * t, 330 + 70 * std::sin(t * M_PI));
        QRadialGradient bead(at - QPointF(1.5, 1.5), 6);
        bead.setColorAt(0, rgba(200, 170, 120));
        bead.setColorAt(1, rgba(80, 50, 20));
        p.setBrush(bead);
        p.drawEllipse(at, 5, 5);
    }
    vignette(p, 0.6);
}

// ステファニア: the young daughter; pink hair in two tails, round green eyes, a crown of flowers.
void drawStefania(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(200, 230, 240), rgba(120, 170, 130), rgba(255, 255, 230),
             rgba(255, 200, 220));
    // A meadow at the bottom.
    QLinearGradient grass(0, 380, 0, kHeight);
    grass.setColorAt(0, rgba(120, 180, 110));
    grass.setColorAt(1, rgba(40, 90, 50));
    fillPath(p, ridge(rng, 400, 6, 1.0), grass);
    const QColor hair = rgba(240, 150, 180);
    // The two tails.
    for (double side : {-1.0, 1.0}) {
        QPainterPath tail;
        tail.moveTo(kCx + side * 44, kCy - 56);
        tail.cubicTo(kCx + side * 120, kCy - 50, kCx + side * 110, kCy + 120, kCx + side * 86,
                     kCy + 200);
        tail.cubicTo(kCx + side * 80, kCy + 120, kCx + side * 70, kCy - 10, kCx + side * 40,
                     kCy - 30);
        QLinearGradient g(0, kCy - 60, 0, kCy + 200);
        g.setColorAt(0, hair.lighter(110));
        g.setColorAt(1, hair.darker(150));
        fillPath(p, tail, g);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(255, 250, 250));
        p.drawEllipse(QPointF(kCx + side * 50, kCy - 52), 9, 7);  // ribbons
    }
    shoulders(p, rgba(120, 180, 230), 0.8);
    QPainterPath collar;
    collar.moveTo(kCx - 40, 276);
    collar.quadTo(kCx - 20, 320, kCx, 296);
    collar.quadTo(kCx + 20, 320, kCx + 40, 276);
    collar.closeSubpath();
    fillPath(p, collar, rgba(255, 255, 255));
    drawBust(p,
             Face{rgba(255, 230, 214), rgba(90, 180, 90), rgba(200, 110, 140), false, 1.0, true});
    hairFront(p, hair, 8, kCy - 16, 20);
    // A crown of small flowers.
    for (int k = 0; k < 9; ++k) {
        double a = M_PI * (1.08 + 0.84 * k / 8);
        QPointF at(kCx + 52 * std::cos(a), kCy - 46 + 30 * std::sin(a));
        QColor c = k % 3 == 0   ? rgba(255, 255, 255)
                   : k % 3 == 1 ? rgba(255, 220, 90)
                                : rgba(180, 160, 255);
        p.setPen(Qt::NoPen);
        for (int petal = 0; petal < 5; ++petal) {
            double b = petal * 2 * M_PI / 5;
            p.setBrush(c);
            p.drawEllipse(at + QPointF(std::cos(b), std::sin(b)) * 4, 3.2, 3.2);
        }
        p.setBrush(rgba(250, 180, 40));
        p.drawEllipse(at, 2, 2);
    }
    for (int i = 0; i < 30; ++i)  // flowers in the grass
        glow(p, QPointF(rng.range(0, kWidth), rng.range(410, kHeight)), rng.range(2, 4),
             rng.unit() < 0.5 ? rgba(255, 255, 255) : rgba(255, 200, 80), 0.7);
    vignette(p, 0.35);
}

}  // namespace pictures
