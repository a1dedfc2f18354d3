#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "make_pictures_scenes.h"

namespace pictures {
namespace {

const QRectF kFrame(0, 0, kWidth, kHeight);

// Every portrait is a front-facing bust: head centred at (150, 190), shoulders below it, the
// upper arms down the sides of the frame and, where the pose brings them up, forearms and hands.
constexpr double kCx = 150;
constexpr double kCy = 190;

enum class EyeStyle {
    Almond,  // a woman's eye: long, the outer corner lifted, lashes
    Hooded,  // a heavy upper lid over a man's calm eye
    Narrow,  // a man's eye, straight and sharp under a low brow
    Round,   // a child's large round eye
    Cat,     // a woman's eye drawn long and sharply lifted at the outer corner
    Gentle,  // a woman's soft eye, its outer corner a little lowered
};

enum class NoseStyle {
    Soft,      // a shadow down one side and at the tip
    Button,    // a short, round tip with two small nostrils
    Straight,  // a long straight bridge and a defined tip
    Pointed,   // a thin nose ending in a sharp tip
};

// One face: head shape, eyes, brows, nose, mouth and the marks of age and sex. Lengths are in
// pixels, heights below the head's centre positive.
struct Look {
    QColor skin;
    QColor iris;
    QColor brows;
    bool male = false;
    // Head: half-widths at the cheekbones, at the jaw's corner and at the chin's flat.
    double cheek = 45;
    double jaw = 30;
    double jawY = 34;
    double chin = 3;
    double chinY = 58;
    double crown = 68;
    // Eyes: style, half the distance between them, height of their centre line, size.
    EyeStyle eyes = EyeStyle::Almond;
    double eyeGap = 22;
    double eyeY = 6;
    double eyeW = 26;
    double eyeH = 13;
    double irisR = 7.5;
    double lid = 0;  // 0 open … 1 half covered by the upper lid
    // Brows: height above the head's centre, thickness, and how far the inner ends are drawn
    // down (a serious look) or up (worry).
    double browY = 14;
    double browThick = 2;
    double frown = 0;
    // Nose: style, how far below the head's centre its tip is, half the width of its base.
    NoseStyle nose = NoseStyle::Soft;
    double noseY = 29;
    double noseW = 4;
    // Mouth: half-width, height, and how far its corners turn down; `smile` lifts both corners
    // (0 none, 1 a full smile), `smirk` only the right one, `open` parts the lips in a laugh
    // (0 closed … 1 wide), `lips` is the fullness of the lower lip.
    double mouthW = 9;
    double mouthY = 43;
    double mouthDown = 0.5;
    double smile = 0;
    double smirk = 0;
    double open = 0;
    double lips = 1;
    // A man's face: the shade of a shaved beard, a full beard.
    bool stubble = false;
};

QPainterPath headShape(const Look& f) {
    QPainterPath h;
    h.moveTo(kCx, kCy - f.crown);
    for (double side : {1.0, -1.0}) {
        const auto x = [side](double dx) { return kCx + side * dx; };
        if (side < 0) h.moveTo(kCx, kCy - f.crown);
        h.cubicTo(x(f.cheek * 0.75), kCy - f.crown, x(f.cheek + 2), kCy - f.crown * 0.55,
                  x(f.cheek), kCy - 4);
        h.cubicTo(x(f.cheek - 1), kCy + f.jawY * 0.55, x(f.jaw + 5), kCy + f.jawY - 8, x(f.jaw),
                  kCy + f.jawY);
        h.cubicTo(x(f.jaw - 5), kCy + f.jawY + (f.chinY - f.jawY) * 0.55, x(f.chin + 9),
                  kCy + f.chinY, x(f.chin), kCy + f.chinY);
        h.lineTo(kCx, kCy + f.chinY);
    }
    h.setFillRule(Qt::WindingFill);
    return h;
}

void neck(QPainter& p, const Look& f, double half) {
    QLinearGradient g(kCx - half, 0, kCx + half, 0);
    g.setColorAt(0, f.skin.darker(145));
    g.setColorAt(0.5, f.skin.darker(108));
    g.setColorAt(1, f.skin.darker(155));
    QPainterPath n;
    n.moveTo(kCx - half + 2, kCy + f.jawY);
    n.lineTo(kCx - half - (f.male ? 6 : 2), kCy + 100);
    n.lineTo(kCx + half + (f.male ? 6 : 2), kCy + 100);
    n.lineTo(kCx + half - 2, kCy + f.jawY);
    n.closeSubpath();
    fillPath(p, n, g);
    QLinearGradient shadow(0, kCy + f.chinY - 12, 0, kCy + f.chinY + 22);
    shadow.setColorAt(0, rgba(0, 0, 0, 120));
    shadow.setColorAt(1, rgba(0, 0, 0, 0));
    p.save();
    p.setClipPath(n);  // the chin's shadow stays on the neck
    p.fillRect(QRectF(kCx - half - 6, kCy + f.chinY - 12, 2 * half + 12, 34), shadow);
    p.restore();
    if (f.male) {  // the Adam's apple and the cords of the neck
        p.save();
        p.setPen(QPen(withAlpha(f.skin.darker(160), 150), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(kCx - 5, kCy + f.chinY + 12, 10, 10), 200 * 16, 140 * 16);
        p.drawLine(QPointF(kCx - half + 6, kCy + f.chinY + 4), QPointF(kCx - 8, kCy + 98));
        p.drawLine(QPointF(kCx + half - 6, kCy + f.chinY + 4), QPointF(kCx + 8, kCy + 98));
        p.restore();
    }
}

void head(QPainter& p, const Look& f) {
    const QPainterPath shape = headShape(f);
    QRadialGradient g(QPointF(kCx - 14, kCy - 18), f.cheek * 2);
    g.setColorAt(0, f.skin.lighter(112));
    g.setColorAt(0.55, f.skin);
    g.setColorAt(1, f.skin.darker(160));
    fillPath(p, shape, g);
    p.save();
    p.setClipPath(shape);
    if (f.male) {
        // A square jaw in shadow below the cheekbones, and hollows under them.
        // A round shade centred under the chin, so it fades out in every direction.
        QRadialGradient jaw(QPointF(kCx, kCy + f.chinY + 10), f.chinY);
        jaw.setColorAt(0, rgba(40, 20, 10, 80));
        jaw.setColorAt(0.5, rgba(40, 20, 10, 40));
        jaw.setColorAt(1, rgba(40, 20, 10, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(jaw);
        p.drawEllipse(QPointF(kCx, kCy + f.chinY + 10), f.chinY, f.chinY);
        for (double side : {-1.0, 1.0}) {
            QRadialGradient hollow(QPointF(kCx + side * (f.cheek - 8), kCy + 26), 18);
            hollow.setColorAt(0, rgba(60, 30, 20, 70));
            hollow.setColorAt(1, rgba(60, 30, 20, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(hollow);
            p.drawEllipse(QPointF(kCx + side * (f.cheek - 8), kCy + 26), 18, 18);
        }
        // The ridge of the brow throws a shadow on the eyes.
        QLinearGradient ridge(0, kCy - f.browY - 2, 0, kCy + f.eyeY + 2);
        ridge.setColorAt(0, rgba(50, 25, 15, 0));
        ridge.setColorAt(0.5, rgba(50, 25, 15, 70));
        ridge.setColorAt(1, rgba(50, 25, 15, 0));
        p.fillRect(QRectF(kCx - f.cheek, kCy - f.browY - 2, 2 * f.cheek, f.browY + f.eyeY + 4),
                   ridge);
    } else {
        for (double side : {-1.0, 1.0})
            glow(p, QPointF(kCx + side * 27, kCy + 24), 12, rgba(255, 120, 120), 0.12);
    }
    // Light on one side, shade on the other: the face turned a little towards the light.
    QLinearGradient side(kCx - f.cheek, 0, kCx + f.cheek, 0);
    side.setColorAt(0, rgba(255, 255, 255, 18));
    side.setColorAt(0.6, rgba(0, 0, 0, 0));
    side.setColorAt(1, rgba(0, 0, 0, 60));
    p.fillRect(QRectF(kCx - f.cheek - 2, kCy - f.crown, 2 * f.cheek + 4, f.crown + f.chinY), side);
    p.restore();
    if (f.stubble) {
        // The shade of a shaved beard: strongest round the chin and fading out towards the
        // cheekbones in every direction, so no edge crosses the face.
        const QPointF chin(kCx, kCy + f.chinY - 4);
        const double reach = f.chinY - 6;
        QRadialGradient shadow(chin, reach);
        shadow.setColorAt(0, withAlpha(f.brows.darker(150), 80));
        shadow.setColorAt(0.55, withAlpha(f.brows.darker(150), 55));
        shadow.setColorAt(1, withAlpha(f.brows.darker(150), 0));
        p.save();
        p.setClipPath(shape);
        p.setPen(Qt::NoPen);
        p.setBrush(shadow);
        p.drawEllipse(chin, reach, reach);
        p.restore();
    }
}

void eye(QPainter& p, const Look& f, double x, double direction) {
    const double y = kCy + f.eyeY;
    const double w = f.eyeW, h = f.eyeH;
    const double tilt = f.eyes == EyeStyle::Almond   ? 0.25
                        : f.eyes == EyeStyle::Cat    ? 0.6
                        : f.eyes == EyeStyle::Gentle ? -0.2
                        : f.eyes == EyeStyle::Round  ? 0.05
                                                     : 0.0;
    const QPointF inner(x - direction * w / 2, y + 1);
    const QPointF outer(x + direction * w / 2, y - h * tilt);
    const double top = f.eyes == EyeStyle::Round ? 1.1 : 0.9;
    const double bottom = f.eyes == EyeStyle::Round    ? 0.85
                          : f.eyes == EyeStyle::Narrow ? 0.35
                                                       : 0.55;
    QPainterPath almond;
    almond.moveTo(inner);
    almond.cubicTo(x - direction * w / 3, y - h * top, x + direction * w / 3, y - h * top,
                   outer.x(), outer.y());
    almond.cubicTo(x + direction * w / 3, y + h * bottom, x - direction * w / 3, y + h * bottom,
                   inner.x(), inner.y());
    p.save();
    fillPath(p, almond, rgba(236, 234, 238));
    p.setClipPath(almond);
    const double r = f.irisR;
    QLinearGradient iris(x, y - r, x, y + r);
    iris.setColorAt(0, f.iris.darker(260));
    iris.setColorAt(0.55, f.iris);
    iris.setColorAt(1, f.iris.lighter(150));
    p.setPen(QPen(f.iris.darker(300), 1));
    p.setBrush(iris);
    p.drawEllipse(QPointF(x, y - 1), r * 0.9, r);
    p.setPen(Qt::NoPen);
    p.setBrush(f.iris.darker(420));
    p.drawEllipse(QPointF(x, y - 1), r * 0.38, r * 0.45);
    p.setBrush(rgba(255, 255, 255, 220));
    p.drawEllipse(QPointF(x - r * 0.35, y - r * 0.45), r * 0.24, r * 0.24);
    if (f.lid > 0) {  // the upper lid lowered over the iris
        QLinearGradient lid(0, y - h, 0, y - h + 2 * h * f.lid);
        lid.setColorAt(0, f.skin.darker(135));
        lid.setColorAt(1, f.skin.darker(115));
        p.fillRect(QRectF(x - w, y - h * 1.2, 2 * w, h * (0.2 + 1.0 * f.lid) + 1), lid);
    }
    p.restore();
    // The upper lid line: heavy for women and children, a thin crease for men.
    QPainterPath lash;
    const double lidY = y - h * top + 2 * h * f.lid * 0.8;
    lash.moveTo(inner);
    lash.cubicTo(x - direction * w / 3, lidY, x + direction * w / 3, lidY, outer.x(), outer.y());
    p.setPen(QPen(rgba(28, 16, 20), f.male ? 1.8 : 2.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lash);
    if (!f.male) p.drawLine(outer, outer + QPointF(direction * 4, -h * (0.35 + tilt * 0.5)));
    if (f.male) {  // the fold above the lid
        p.setPen(QPen(withAlpha(f.skin.darker(170), 160), 1.1));
        QPainterPath fold;
        fold.moveTo(inner + QPointF(direction * 3, -h * 0.9));
        fold.quadTo(QPointF(x, y - h * 1.35), outer + QPointF(-direction * 2, -h * 0.6));
        p.drawPath(fold);
    }
    p.setPen(QPen(rgba(60, 30, 30, 110), 1));
    p.drawArc(QRectF(x - w * 0.42, y - h * 0.3, w * 0.84, h * (0.3 + bottom * 1.2)), 200 * 16,
              140 * 16);  // the lower lid
    // The brow: its inner end drawn down by `frown`.
    p.setPen(QPen(f.brows, f.browThick, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brow;
    const double by = kCy - f.browY;
    brow.moveTo(x - direction * w * 0.55, by + 2 + f.frown);
    brow.quadTo(x, by - (f.male ? 1 : 3), x + direction * w * 0.6, by + (f.male ? 1 : 2));
    p.drawPath(brow);
}

void features(QPainter& p, const Look& f) {
    eye(p, f, kCx - f.eyeGap, -1);
    eye(p, f, kCx + f.eyeGap, 1);
    p.save();
    p.setBrush(Qt::NoBrush);
    // Nose: a man's has a bridge from the brow and wings at its base; a woman's or a child's
    // takes the shape its style names.
    const double tipY = kCy + (f.male ? 32 : f.noseY);
    const QColor line = withAlpha(f.skin.darker(150), 170);
    if (f.male) {
        p.setPen(QPen(withAlpha(f.skin.darker(160), 190), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 5, kCy + 2), QPointF(kCx + 6, tipY - 4));
        p.drawArc(QRectF(kCx - 10, tipY - 6, 8, 7), 120 * 16, 150 * 16);
        p.drawArc(QRectF(kCx + 2, tipY - 6, 8, 7), 270 * 16, 150 * 16);
        p.setPen(QPen(withAlpha(f.skin.darker(180), 200), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 4, tipY + 1), QPointF(kCx + 4, tipY + 1));
    } else if (f.nose == NoseStyle::Button) {
        glow(p, QPointF(kCx - 1, tipY - 3), f.noseW * 1.6, rgba(255, 240, 230), 0.25);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(f.skin.darker(170), 150));
        p.drawEllipse(QPointF(kCx - f.noseW * 0.55, tipY), 1.3, 0.9);
        p.drawEllipse(QPointF(kCx + f.noseW * 0.55, tipY), 1.3, 0.9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(line, 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(kCx - f.noseW, tipY - 4, 2 * f.noseW, 5), 200 * 16, 140 * 16);
    } else if (f.nose == NoseStyle::Straight) {
        p.setPen(QPen(withAlpha(f.skin.darker(140), 120), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 4, kCy + 2), QPointF(kCx + 4, tipY - 5));
        p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 4, tipY - 5), QPointF(kCx + 1, tipY));
        p.drawArc(QRectF(kCx - f.noseW - 1, tipY - 3, 4, 4), 180 * 16, 120 * 16);
        p.drawArc(QRectF(kCx + f.noseW - 3, tipY - 3, 4, 4), 240 * 16, 120 * 16);
        p.drawLine(QPointF(kCx - 2, tipY + 1), QPointF(kCx + 2, tipY + 1));
    } else if (f.nose == NoseStyle::Pointed) {
        p.setPen(QPen(line, 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath ridge;
        ridge.moveTo(kCx + 3, kCy + 4);
        ridge.quadTo(kCx + 3, tipY - 6, kCx + f.noseW + 1, tipY - 1);
        ridge.lineTo(kCx + 1, tipY + 1);
        p.drawPath(ridge);
        p.drawLine(QPointF(kCx - f.noseW * 0.6, tipY), QPointF(kCx - 1, tipY + 1));
    } else {
        p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 2, tipY - 10), QPointF(kCx, tipY - 1));
        p.setPen(QPen(withAlpha(f.skin.darker(140), 180), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 3, tipY + 1), QPointF(kCx + 2, tipY + 1));
    }
    // Mouth: the line where the lips meet, its corners turned down by `mouthDown` or lifted by
    // `smile` and `smirk`; a laugh parts the lips over the teeth. A woman's lower lip catches
    // the light.
    const double my = kCy + f.mouthY;
    const double w = f.mouthW;
    const double leftY = my + f.mouthDown - 4 * f.smile;
    const double rightY = my + f.mouthDown - 4 * f.smile - 4 * f.smirk;
    const double middleY = my - 1.2 + 3 * f.smile + 1.5 * f.smirk;
    const QColor lipColour = f.male ? f.skin.darker(200) : rgba(150, 60, 70);
    if (f.open > 0) {
        const double depth = 4 + 7 * f.open;
        QPainterPath laugh;
        laugh.moveTo(kCx - w, leftY);
        laugh.cubicTo(kCx - w * 0.4, middleY - 1, kCx + w * 0.4, middleY - 1, kCx + w, rightY);
        laugh.cubicTo(kCx + w * 0.6, middleY + depth, kCx - w * 0.6, middleY + depth, kCx - w,
                      leftY);
        fillPath(p, laugh, rgba(110, 30, 40));
        p.save();
        p.setClipPath(laugh);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(250, 246, 240));  // the upper teeth
        p.drawRect(QRectF(kCx - w, middleY - 4, 2 * w, 5.5));
        p.setBrush(rgba(230, 110, 120));  // the tongue
        p.drawEllipse(QPointF(kCx, middleY + depth), w * 0.55, depth * 0.45);
        p.restore();
        p.setPen(QPen(lipColour, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(laugh);
    } else {
        QPainterPath mouth;
        mouth.moveTo(kCx - w, leftY);
        mouth.cubicTo(kCx - w * 0.4, middleY, kCx + w * 0.4, middleY, kCx + w, rightY);
        p.setPen(QPen(lipColour, f.male ? 2.0 : 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(mouth);
        if (f.smile > 0.3 || f.smirk > 0.3) {  // the dimple of a smile at the lifted corner
            p.setPen(QPen(withAlpha(f.skin.darker(160), 120), 1.1, Qt::SolidLine, Qt::RoundCap));
            if (f.smile > 0.3) p.drawArc(QRectF(kCx - w - 4, leftY - 3, 4, 6), 90 * 16, 180 * 16);
            p.drawArc(QRectF(kCx + w, rightY - 3, 4, 6), 270 * 16, 180 * 16);
        }
    }
    if (f.male) {
        p.setPen(QPen(withAlpha(f.skin.darker(170), 140), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 5, my + 7), QPointF(kCx + 5, my + 7));  // the lip's shadow
    } else {
        const double lipY = middleY + 4 + 1.2 * f.lips + (f.open > 0 ? 4 + 7 * f.open : 0);
        p.setPen(QPen(rgba(200, 100, 110, 110), 1.4 + 0.9 * f.lips, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - w * 0.45, lipY), QPointF(kCx + w * 0.45, lipY));
    }
    p.restore();
}

void drawHead(QPainter& p, const Look& f, double neckHalf) {
    neck(p, f, neckHalf);
    head(p, f);
    features(p, f);
}

// The body below the neck: shoulders of a given half-breadth, falling to the upper arms down the
// frame's sides, with the seam where each arm meets the chest.
struct Build {
    double shoulders = 112;  // half the breadth across the shoulders
    double shoulderY = 300;  // height of the shoulder's top at its outer end
    double neckHalf = 16;
    double arm = 40;  // width of an upper arm
    // Height of the elbows, where the upper arms end and the forearms begin; every portrait
    // bends its arms inside the frame, so arms and hands stay joined to the body.
    double elbowY = 470;
};

// Where the elbow of one side lies: the middle of the upper arm at the elbow's height.
QPointF elbowOf(const Build& b, double side) {
    return QPointF(kCx + side * (b.shoulders + 12 - b.arm / 2), b.elbowY);
}

QLinearGradient clothShade(QColor cloth) {
    QLinearGradient g(kCx - 140, 270, kCx + 150, 480);
    g.setColorAt(0, cloth.lighter(135));
    g.setColorAt(0.5, cloth);
    g.setColorAt(1, cloth.darker(250));
    return g;
}

void torso(QPainter& p, QColor cloth, const Build& b) {
    const double top = kCy + 76;
    QPainterPath body;
    body.moveTo(kCx - b.shoulders - 14, kHeight + 5);
    body.lineTo(kCx - b.shoulders - 10, b.shoulderY + 30);
    body.cubicTo(kCx - b.shoulders - 6, b.shoulderY - 10, kCx - b.shoulders * 0.6, top + 6,
                 kCx - b.neckHalf - 6, top);
    body.lineTo(kCx + b.neckHalf + 6, top);
    body.cubicTo(kCx + b.shoulders * 0.6, top + 6, kCx + b.shoulders + 6, b.shoulderY - 10,
                 kCx + b.shoulders + 10, b.shoulderY + 30);
    body.lineTo(kCx + b.shoulders + 14, kHeight + 5);
    body.closeSubpath();
    fillPath(p, body, clothShade(cloth));
    // Each upper arm: a rounded shoulder cap and the sleeve falling down the side, parted from
    // the chest by a fold of shadow.
    for (double side : {-1.0, 1.0}) {
        const double outer = kCx + side * (b.shoulders + 12);
        const double inner = kCx + side * (b.shoulders + 12 - b.arm);
        const double elbow = b.elbowY;
        QPainterPath arm;
        arm.moveTo(outer - side * 1, elbow);
        arm.lineTo(outer - side * 2, b.shoulderY + 30);
        arm.quadTo(outer - side * 6, b.shoulderY - 6, inner - side * 4, b.shoulderY + 8);
        arm.quadTo(inner + side * 2, b.shoulderY + 60, inner + side * 3, elbow);
        arm.cubicTo(inner + side * 3, elbow + b.arm * 0.55, outer - side * 1, elbow + b.arm * 0.55,
                    outer - side * 1, elbow);  // the point of the elbow
        arm.closeSubpath();
        QLinearGradient g(inner, 0, outer, 0);
        g.setColorAt(0, cloth.darker(160));
        g.setColorAt(0.4, side < 0 ? cloth.lighter(108) : cloth.darker(108));
        g.setColorAt(1, cloth.darker(side < 0 ? 135 : 210));
        fillPath(p, arm, g);
        p.save();
        p.setPen(QPen(withAlpha(cloth.darker(300), 200), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath fold;
        fold.moveTo(inner - side * 4, b.shoulderY + 14);
        fold.quadTo(inner + side * 2, b.shoulderY + 60, inner + side * 3, b.elbowY);
        p.drawPath(fold);
        p.restore();
    }
}

// A forearm from the elbow to the wrist, in its sleeve, with the cuff at the wrist.
void forearm(QPainter& p, QPointF elbow, QPointF wrist, double width, QColor cloth) {
    const QPointF along = wrist - elbow;
    const double length = std::hypot(along.x(), along.y());
    const QPointF across(-along.y() / length, along.x() / length);
    QPainterPath sleeve;
    sleeve.moveTo(elbow + across * width * 0.55);
    sleeve.lineTo(wrist + across * width * 0.4);
    sleeve.lineTo(wrist - across * width * 0.4);
    sleeve.lineTo(elbow - across * width * 0.55);
    sleeve.closeSubpath();
    QLinearGradient g(elbow + across * width, elbow - across * width);
    g.setColorAt(0, cloth.lighter(112));
    g.setColorAt(0.45, cloth);
    g.setColorAt(1, cloth.darker(190));
    fillPath(p, sleeve, g);
    p.save();
    p.setPen(QPen(withAlpha(cloth.darker(260), 170), 1.3));  // its outline, parting it from what
    p.drawLine(elbow + across * width * 0.55, wrist + across * width * 0.4);  // lies beneath
    p.drawLine(elbow - across * width * 0.55, wrist - across * width * 0.4);
    p.setPen(QPen(withAlpha(cloth.darker(300), 220), 2));
    p.drawLine(wrist + across * width * 0.42, wrist - across * width * 0.42);
    p.setPen(QPen(withAlpha(cloth.darker(250), 150), 1.4));
    p.drawLine(elbow + along * 0.35 + across * width * 0.2,
               elbow + along * 0.6 - across * width * 0.1);
    p.restore();
}

// The forearm of one side, from its elbow to the wrist, with the round of the elbow drawn over the
// joint so that the sleeve runs on from the upper arm without a seam.
void bentArm(QPainter& p, const Build& b, double side, QPointF wrist, double width, QColor cloth) {
    const QPointF elbow = elbowOf(b, side);
    QRadialGradient round(elbow - QPointF(side * 4, 4), width * 0.7);
    round.setColorAt(0, cloth);
    round.setColorAt(1, cloth.darker(150));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(round);
    p.drawEllipse(elbow, width * 0.55, width * 0.55);
    p.restore();
    forearm(p, elbow, wrist, width, cloth);
}

// The shadow that a forearm laid over another casts on it.
void armShadow(QPainter& p, QPointF from, QPointF to, double width) {
    p.save();
    p.setPen(QPen(rgba(0, 0, 0, 70), width * 1.15, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from + QPointF(0, 5), to + QPointF(0, 5));
    p.restore();
}

// A hand leaving the wrist towards `angle` degrees (0: to the right, 90: down). An open hand
// shows four fingers side by side; a fist curls them over.
void hand(QPainter& p, QPointF wrist, double angle, QColor skin, double size, bool fist) {
    p.save();
    p.translate(wrist);
    p.rotate(angle);
    p.scale(size / 30, size / 30);
    QLinearGradient g(0, -14, 0, 14);
    g.setColorAt(0, skin.lighter(108));
    g.setColorAt(1, skin.darker(150));
    p.setPen(QPen(skin.darker(190), 1.1));
    p.setBrush(g);
    if (fist) {
        p.drawRoundedRect(QRectF(-2, -13, 28, 26), 9, 9);
        for (int k = 1; k < 4; ++k)
            p.drawLine(QPointF(16, -13 + k * 6.5), QPointF(26, -13 + k * 6.5));
        p.drawRoundedRect(QRectF(4, 6, 16, 8), 4, 4);  // the thumb across the fingers
    } else {
        p.drawRoundedRect(QRectF(-2, -12, 20, 24), 7, 7);  // the palm
        for (int k = 0; k < 4; ++k) {
            const double y = -10 + k * 6.4;
            p.drawRoundedRect(QRectF(14, y, 16 - std::abs(k - 1.5) * 2.5, 6), 3, 3);
        }
        p.drawRoundedRect(QRectF(4, -18, 14, 7), 3.5, 3.5);  // the thumb
    }
    p.restore();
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
void hairFront(QPainter& p, QColor colour, int locks, double fringeY, double sideLength,
               double width = 52) {
    QPainterPath front;
    front.moveTo(kCx - width, kCy + sideLength);
    front.cubicTo(kCx - width - 6, kCy - 40, kCx - 40, kCy - 82, kCx, kCy - 82);
    front.cubicTo(kCx + 40, kCy - 82, kCx + width + 6, kCy - 40, kCx + width, kCy + sideLength);
    front.lineTo(kCx + width - 8, kCy + sideLength * 0.2);
    const double left = kCx - width + 6, right = kCx + width - 6;
    for (int i = locks; i >= 0; --i) {
        double x = left + (right - left) * i / locks;
        double tipY = fringeY + ((i % 2) ? 8 : 0) + 6 * std::sin(i * 1.7);
        if (i < locks)
            front.quadTo(x + (right - left) / locks * 0.55, tipY + 8, x,
                         kCy - 40 + std::abs(i - locks / 2.0) * 3);
        front.lineTo(x - (right - left) / locks * 0.15, tipY);
    }
    front.lineTo(kCx - width + 8, kCy + sideLength * 0.2);
    front.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 40);
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(170));
    fillPath(p, front, g);
    p.save();
    p.setPen(QPen(withAlpha(colour.lighter(190), 110), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCx - 40, kCy - 74, 80, 50), 40 * 16, 100 * 16);
    p.restore();
}

// A man's short hair: close at the sides, swept back from a hairline that stands off the brow.
void shortHair(QPainter& p, const Look& f, QColor colour, double hairline) {
    QPainterPath cap;
    cap.moveTo(kCx - f.cheek - 3, kCy - 2);
    cap.cubicTo(kCx - f.cheek - 10, kCy - f.crown * 1.3 - 12, kCx + f.cheek + 10,
                kCy - f.crown * 1.3 - 12, kCx + f.cheek + 3, kCy - 2);
    cap.lineTo(kCx + f.cheek - 4, kCy - 4);
    cap.cubicTo(kCx + f.cheek - 6, kCy - hairline + 8, kCx + 24, kCy - hairline, kCx,
                kCy - hairline + 2);
    cap.cubicTo(kCx - 24, kCy - hairline, kCx - f.cheek + 6, kCy - hairline + 8, kCx - f.cheek + 4,
                kCy - 4);
    cap.closeSubpath();
    QLinearGradient g(kCx - 50, kCy - 90, kCx + 50, kCy);
    g.setColorAt(0, colour.lighter(150));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(190));
    fillPath(p, cap, g);
    p.save();
    p.setClipPath(cap);
    p.setPen(QPen(withAlpha(colour.lighter(170), 120), 1.2));
    for (int k = -3; k <= 3; ++k) {  // the comb's strokes, swept back
        QPainterPath stroke;
        stroke.moveTo(kCx + k * 10, kCy - hairline + 4);
        stroke.quadTo(kCx + k * 13, kCy - f.crown + 4, kCx + k * 16, kCy - f.crown - 4);
        p.drawPath(stroke);
    }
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

// The anaesthetist ミカエル: a lean man with silver hair, a surgeon's mask, a long white coat,
// and an empty, glowing hollow where his heart was taken. His empty hands are folded before him.
void drawAnaesthetist(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(8, 30, 36), rgba(2, 8, 12), rgba(80, 200, 200), rgba(40, 90, 140));
    for (int i = 0; i < 9; ++i) {  // the cold ceiling lamps of a theatre
        glow(p, QPointF(30 + i * 30, 30 + 6 * std::sin(i)), 14, rgba(200, 255, 255), 0.6);
    }
    Look f{rgba(220, 212, 204), rgba(130, 150, 160), rgba(150, 150, 160), true};
    f.cheek = 44, f.jaw = 34, f.jawY = 42, f.chin = 7, f.chinY = 64, f.crown = 72;
    f.eyes = EyeStyle::Hooded, f.eyeW = 24, f.eyeH = 9, f.irisR = 6, f.lid = 0.45;
    f.browY = 12, f.browThick = 2.6, f.frown = 1;
    hairBack(p, rgba(176, 180, 190), kCy + 40, 104);
    Build b;
    b.shoulders = 108, b.shoulderY = 296, b.neckHalf = 28, b.arm = 38, b.elbowY = 448;
    torso(p, rgba(30, 40, 50), b);
    // The long white coat, open over the dark clothes, its sleeves down the arms.
    fillBothSides(p, kCx, {{24, 272}, {118, 292}, {124, kHeight + 5}, {40, kHeight + 5}, {52, 360}},
                  [](double side) {
                      QLinearGradient coat(kCx, 280, kCx + side * 150, 480);
                      coat.setColorAt(0, rgba(230, 236, 240));
                      coat.setColorAt(1, rgba(120, 136, 150));
                      return QBrush(coat);
                  });
    p.setPen(QPen(rgba(90, 100, 110), 2));
    p.drawLine(QPointF(kCx - 84, 330), QPointF(kCx - 80, kHeight));
    p.drawLine(QPointF(kCx + 84, 330), QPointF(kCx + 80, kHeight));
    p.setPen(Qt::NoPen);
    // The hollow in his chest.
    const QPointF heart(kCx + 30, 400);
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
    // The coat's sleeves bent at the elbows, the hands laid one over the other below the hollow.
    const QColor coatSleeve = rgba(200, 210, 218);
    bentArm(p, b, -1, QPointF(kCx - 18, 474), 34, coatSleeve);
    bentArm(p, b, 1, QPointF(kCx + 20, 468), 34, coatSleeve);
    hand(p, QPointF(kCx - 20, 474), -8, f.skin, 28, false);
    hand(p, QPointF(kCx + 22, 468), 188, f.skin, 28, false);
    drawHead(p, f, b.neckHalf);
    // The surgeon's mask over mouth and nose, its ties running to the ears.
    QPainterPath mask;
    mask.moveTo(kCx - 44, kCy + 18);
    mask.quadTo(kCx, kCy + 8, kCx + 44, kCy + 18);
    mask.lineTo(kCx + 36, kCy + 48);
    mask.quadTo(kCx, kCy + 74, kCx - 36, kCy + 48);
    mask.closeSubpath();
    QLinearGradient cloth(kCx - 40, 0, kCx + 40, 0);
    cloth.setColorAt(0, rgba(120, 170, 170));
    cloth.setColorAt(0.4, rgba(190, 230, 226));
    cloth.setColorAt(1, rgba(90, 130, 134));
    fillPath(p, mask, cloth);
    p.setPen(QPen(rgba(80, 120, 120, 180), 1));
    for (int k = 0; k < 3; ++k)
        p.drawLine(QPointF(kCx - 34, kCy + 28 + k * 8), QPointF(kCx + 34, kCy + 28 + k * 8));
    p.setPen(QPen(rgba(220, 230, 230), 1.5));
    p.drawLine(QPointF(kCx - 44, kCy + 20), QPointF(kCx - 46, kCy + 2));
    p.drawLine(QPointF(kCx + 44, kCy + 20), QPointF(kCx + 46, kCy + 2));
    shortHair(p, f, rgba(176, 180, 190), 50);
    vignette(p, 0.6);
}

// ヴィラン: the young pupil who will become a holy angel; golden hair in braids, blue eyes, a
// faint halo, and the scripture held in both hands.
void drawVillan(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(60, 44, 30), rgba(14, 10, 8), rgba(255, 200, 120), rgba(255, 240, 200));
    for (double x : {30.0, 270.0}) {  // pillars of the mausoleum behind her
        QLinearGradient stone(x - 22, 0, x + 22, 0);
        stone.setColorAt(0, rgba(40, 30, 22));
        stone.setColorAt(0.5, rgba(130, 104, 80));
        stone.setColorAt(1, rgba(30, 22, 16));
        p.fillRect(QRectF(x - 22, 0, 44, kHeight), stone);
    }
    beam(p, QPointF(220, -20), QPointF(120, 500), 40, 160, rgba(255, 230, 170, 45));
    halo(p, QPointF(kCx, kCy - 94), 44, 10, rgba(255, 230, 150));
    const QColor hair = rgba(236, 196, 110);
    hairBack(p, hair, 360, 150, 2);
    Look f{rgba(250, 224, 204), rgba(70, 130, 230), rgba(170, 120, 60)};
    f.cheek = 44, f.jaw = 31, f.jawY = 32, f.chin = 4, f.chinY = 55, f.crown = 68;
    f.cheek = 44, f.jaw = 29, f.jawY = 30, f.chin = 3, f.chinY = 54;  // a narrow, pointed chin
    f.eyes = EyeStyle::Round, f.eyeW = 26, f.eyeH = 14, f.irisR = 8, f.eyeGap = 22;
    f.nose = NoseStyle::Button, f.noseY = 27, f.noseW = 3.5;
    f.browY = 17, f.frown = -1, f.mouthW = 8, f.mouthDown = 0, f.smile = 0.6;  // a warm smile
    Build b;
    b.shoulders = 92, b.shoulderY = 318, b.neckHalf = 23, b.arm = 34, b.elbowY = 470;
    const QColor robe = rgba(220, 226, 240);
    torso(p, robe, b);
    // A blue stole over the white robe.
    fillBothSides(p, kCx, {{20, 274}, {44, 282}, {40, kHeight + 5}, {16, kHeight + 5}},
                  [](double) { return QBrush(rgba(50, 80, 170)); });
    drawHead(p, f, b.neckHalf);
    hairFront(p, hair, 9, kCy - 14, 60, 50);
    for (double side : {-1.0, 1.0}) {  // two braids over the shoulders
        for (int k = 0; k < 9; ++k) {
            QPointF at(kCx + side * (46 + k * 2.5), kCy + 50 + k * 15);
            QRadialGradient g(at - QPointF(2, 3), 10);
            g.setColorAt(0, hair.lighter(130));
            g.setColorAt(1, hair.darker(160));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(at, 8.5, 9.5);
        }
    }
    // The scripture, held against her with both hands.
    const QColor skin = f.skin;
    bentArm(p, b, -1, QPointF(kCx - 46, 446), 30, robe);
    bentArm(p, b, 1, QPointF(kCx + 46, 446), 30, robe);
    p.save();
    p.translate(kCx, 420);
    p.rotate(-4);
    QLinearGradient cover(-48, 0, 48, 0);
    cover.setColorAt(0, rgba(90, 30, 24));
    cover.setColorAt(0.5, rgba(150, 60, 40));
    cover.setColorAt(1, rgba(70, 20, 16));
    p.setPen(QPen(rgba(40, 10, 8), 1.5));
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(-46, -44, 92, 78), 4, 4);
    p.setPen(QPen(rgba(230, 200, 110), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, -8), 12, 12);  // the three eyes stamped on the cover
    for (double a : {-90.0, 150.0, 30.0}) {
        const double r = a * M_PI / 180;
        p.drawEllipse(QPointF(17 * std::cos(r), -8 + 17 * std::sin(r)), 3.2, 2.2);
    }
    p.restore();
    hand(p, QPointF(kCx - 50, 448), -100, skin, 36, false);
    hand(p, QPointF(kCx + 50, 448), -80, skin, 36, false);
    vignette(p, 0.55);
}

// 閃光姫: the shrine maiden of the mountain of light, black hair in a straight cut, red and white
// robes, a golden crown, flashes behind her, and her hands joined in prayer.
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
    Look f{rgba(246, 228, 216), rgba(150, 90, 200), rgba(30, 20, 30)};
    f.cheek = 42, f.jaw = 28, f.jawY = 36, f.chin = 3, f.chinY = 62, f.crown = 70;  // long, oval
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 10, f.irisR = 7, f.lid = 0.35, f.eyeGap = 20;
    f.nose = NoseStyle::Straight, f.noseY = 32, f.noseW = 3.5;
    f.browY = 17, f.browThick = 1.6, f.mouthW = 6, f.mouthDown = 0.3, f.mouthY = 46, f.lips = 1.4;
    Build b;
    b.shoulders = 96, b.shoulderY = 312, b.neckHalf = 22, b.arm = 40, b.elbowY = 472;
    const QColor white = rgba(240, 236, 232);
    torso(p, white, b);
    // The red hakama rising to the chest and the crossed white collar.
    QPainterPath hakama;
    hakama.moveTo(-5, 440);
    hakama.quadTo(kCx, 425, kWidth + 5, 440);
    hakama.lineTo(kWidth + 5, kHeight + 5);
    hakama.lineTo(-5, kHeight + 5);
    hakama.closeSubpath();
    fillPath(p, hakama, rgba(190, 30, 40));
    p.setPen(QPen(rgba(180, 170, 170), 2));
    p.drawLine(QPointF(kCx - 26, 272), QPointF(kCx + 30, 400));
    p.drawLine(QPointF(kCx + 26, 272), QPointF(kCx - 4, 340));
    // Wide sleeves meeting at the joined hands.
    bentArm(p, b, -1, QPointF(kCx - 20, 426), 44, white);
    bentArm(p, b, 1, QPointF(kCx + 20, 426), 44, white);
    QPainterPath palms;
    palms.moveTo(kCx, 344);
    palms.cubicTo(kCx + 16, 356, kCx + 22, 392, kCx + 21, 430);
    palms.lineTo(kCx - 21, 430);
    palms.cubicTo(kCx - 22, 392, kCx - 16, 356, kCx, 344);
    QLinearGradient skin(kCx - 21, 0, kCx + 21, 0);
    skin.setColorAt(0, f.skin.lighter(105));
    skin.setColorAt(1, f.skin.darker(150));
    fillPath(p, palms, skin);
    p.setPen(QPen(f.skin.darker(190), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(palms);
    p.drawLine(QPointF(kCx, 348), QPointF(kCx, 428));
    for (int k = 0; k < 3; ++k)  // the knuckles of the fingers laid together
        p.drawLine(QPointF(kCx - 17 + k * 0.5, 372 + k * 10), QPointF(kCx - 4, 369 + k * 10));
    p.drawArc(QRectF(kCx - 20, 396, 18, 26), 90 * 16, 120 * 16);  // a thumb
    drawHead(p, f, b.neckHalf);
    // A straight fringe, cut square, with long side locks.
    QPainterPath front;
    front.moveTo(kCx - 52, kCy + 110);
    front.cubicTo(kCx - 58, kCy - 40, kCx - 40, kCy - 86, kCx, kCy - 86);
    front.cubicTo(kCx + 40, kCy - 86, kCx + 58, kCy - 40, kCx + 52, kCy + 110);
    front.lineTo(kCx + 38, kCy + 110);
    front.lineTo(kCx + 40, kCy - 14);
    front.lineTo(kCx - 40, kCy - 14);
    front.lineTo(kCx - 38, kCy + 110);
    front.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 100);
    g.setColorAt(0, rgba(70, 60, 90));
    g.setColorAt(0.4, hair);
    g.setColorAt(1, rgba(4, 2, 6));
    fillPath(p, front, g);
    // The crown of gold with three points.
    QPainterPath crown;
    crown.moveTo(kCx - 40, kCy - 64);
    crown.lineTo(kCx - 26, kCy - 98);
    crown.lineTo(kCx - 12, kCy - 74);
    crown.lineTo(kCx, kCy - 112);
    crown.lineTo(kCx + 12, kCy - 74);
    crown.lineTo(kCx + 26, kCy - 98);
    crown.lineTo(kCx + 40, kCy - 64);
    crown.quadTo(kCx, kCy - 76, kCx - 40, kCy - 64);
    QLinearGradient gold(kCx - 40, 0, kCx + 40, 0);
    gold.setColorAt(0, rgba(150, 100, 30));
    gold.setColorAt(0.5, rgba(255, 230, 140));
    gold.setColorAt(1, rgba(140, 90, 20));
    fillPath(p, crown, gold);
    glow(p, QPointF(kCx, kCy - 106), 22, rgba(255, 255, 220), 0.9);
    vignette(p, 0.5);
}

// 魔美: a woman of the capital, violet bob, cyan eyes under level brows, a dark high-collared
// coat, and a glowing cube held up in her right hand; city lights behind.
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
    hairBack(p, hair, kCy + 60, 126);
    Look f{rgba(244, 220, 208), rgba(60, 210, 230), rgba(80, 40, 110)};
    f.cheek = 48, f.jaw = 27, f.jawY = 34, f.chin = 2, f.chinY = 57, f.crown = 66;  // heart-shaped
    f.eyes = EyeStyle::Cat, f.eyeW = 28, f.eyeH = 10, f.irisR = 6.5, f.eyeGap = 25;
    f.nose = NoseStyle::Pointed, f.noseY = 28, f.noseW = 3;
    f.browY = 15, f.browThick = 2.2, f.frown = 1.5, f.mouthW = 11, f.mouthDown = 0.2, f.lips = 1.2;
    Build b;
    b.shoulders = 100, b.shoulderY = 306, b.neckHalf = 23, b.arm = 38, b.elbowY = 462;
    const QColor coat = rgba(34, 30, 50);
    torso(p, coat, b);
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
    p.setPen(QPen(rgba(90, 220, 255, 140), 1.5));
    p.drawLine(QPointF(kCx, 300), QPointF(kCx, kHeight));
    // Her left forearm lies across her waist; her right rises from the elbow to hold the cube
    // at her shoulder.
    bentArm(p, b, -1, QPointF(kCx - 26, 482), 34, coat.lighter(190));
    hand(p, QPointF(kCx - 28, 482), 12, f.skin, 28, false);
    const QPointF wrist(kCx + 66, 404);
    bentArm(p, b, 1, wrist, 34, coat.lighter(220));  // lit by the cube
    const QPointF cube(kCx + 78, 374);
    glow(p, cube, 46, rgba(90, 230, 255), 0.8);
    QPolygonF topFace({cube + QPointF(0, -14), cube + QPointF(14, -7), cube + QPointF(0, 0),
                       cube + QPointF(-14, -7)});
    QPolygonF leftFace({cube + QPointF(-14, -7), cube + QPointF(0, 0), cube + QPointF(0, 16),
                        cube + QPointF(-14, 9)});
    QPolygonF rightFace({cube + QPointF(14, -7), cube + QPointF(0, 0), cube + QPointF(0, 16),
                         cube + QPointF(14, 9)});
    p.setPen(QPen(rgba(220, 255, 255), 0.8));
    p.setBrush(rgba(200, 250, 255));
    p.drawPolygon(topFace);
    p.setBrush(rgba(60, 180, 220));
    p.drawPolygon(leftFace);
    p.setBrush(rgba(30, 110, 170));
    p.drawPolygon(rightFace);
    hand(p, wrist, -70, f.skin, 30, false);
    drawHead(p, f, b.neckHalf);
    // Bob cut: the sides end sharply at the jaw.
    QPainterPath bob;
    bob.moveTo(kCx - 60, kCy + 50);
    bob.cubicTo(kCx - 64, kCy - 40, kCx - 44, kCy - 84, kCx, kCy - 84);
    bob.cubicTo(kCx + 44, kCy - 84, kCx + 64, kCy - 40, kCx + 60, kCy + 50);
    bob.lineTo(kCx + 42, kCy + 38);
    bob.cubicTo(kCx + 46, kCy - 10, kCx + 30, kCy - 30, kCx - 10, kCy - 22);
    bob.lineTo(kCx - 30, kCy - 8);
    bob.lineTo(kCx - 44, kCy + 38);
    bob.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 60);
    g.setColorAt(0, hair.lighter(170));
    g.setColorAt(0.5, hair);
    g.setColorAt(1, hair.darker(200));
    fillPath(p, bob, g);
    vignette(p, 0.5);
}

// エリニュス: the spirit of murder in the city of spirits; a narrow pale face, white hair that
// floats, red eyes that glow, a dark red veil over the arms, wisps of ghost-light.
void drawErinys(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(20, 10, 30), rgba(4, 2, 8), rgba(140, 120, 255), rgba(255, 60, 80));
    for (int i = 0; i < 30; ++i)  // spirit lights drifting
        glow(p, QPointF(rng.range(0, kWidth), rng.range(0, kHeight)), rng.range(4, 12),
             rgba(170, 150, 255), rng.range(0.2, 0.6));
    const QColor hair = rgba(226, 226, 240);
    for (int k = 0; k < 26; ++k) {  // floating hair: strands that rise and spread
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
    Look f{rgba(214, 218, 236), rgba(230, 20, 40), rgba(200, 200, 220)};
    f.cheek = 39, f.jaw = 23, f.jawY = 40, f.chin = 2, f.chinY = 65, f.crown = 72;  // long, gaunt
    f.eyes = EyeStyle::Gentle, f.eyeW = 24, f.eyeH = 9, f.irisR = 6.5, f.eyeGap = 19, f.lid = 0.3;
    f.nose = NoseStyle::Pointed, f.noseY = 33, f.noseW = 2.5;
    f.browY = 14, f.browThick = 1.6, f.frown = -1.5, f.mouthW = 6, f.mouthDown = 1.6, f.lips = 0.7;
    Build b;
    b.shoulders = 88, b.shoulderY = 316, b.neckHalf = 21, b.arm = 34, b.elbowY = 464;
    torso(p, rgba(110, 14, 30), b);
    // The veil drawn over the shoulders and arms.
    QPainterPath veil;
    veil.moveTo(kCx - 66, kCy - 70);
    veil.cubicTo(kCx - 116, kCy, kCx - 150, 380, kCx - 160, kHeight + 5);
    veil.lineTo(kCx - 72, kHeight + 5);
    veil.cubicTo(kCx - 66, 380, kCx - 56, 300, kCx - 50, kCy - 20);
    veil.closeSubpath();
    QLinearGradient red(0, kCy - 70, 0, kHeight);
    red.setColorAt(0, rgba(150, 20, 40, 220));
    red.setColorAt(1, rgba(40, 0, 10, 240));
    fillPath(p, veil, red);
    QTransform mirror;
    mirror.translate(2 * kCx, 0);
    mirror.scale(-1, 1);
    fillPath(p, mirror.map(veil), red);
    // Her forearms come out of the veil and her hands lie one over the other at her heart.
    const QColor sleeve = rgba(120, 16, 34);
    bentArm(p, b, 1, QPointF(kCx - 12, 428), 30, sleeve);
    bentArm(p, b, -1, QPointF(kCx + 12, 418), 30, sleeve);
    hand(p, QPointF(kCx - 14, 428), 195, f.skin, 26, false);
    hand(p, QPointF(kCx + 14, 418), -15, f.skin, 26, false);
    drawHead(p, f, b.neckHalf);
    glow(p, QPointF(kCx - f.eyeGap, kCy + f.eyeY - 1), 11, rgba(255, 30, 50), 0.45);
    glow(p, QPointF(kCx + f.eyeGap, kCy + f.eyeY - 1), 11, rgba(255, 30, 50), 0.45);
    hairFront(p, hair, 8, kCy - 12, 70, 46);
    QPolygonF mark({QPointF(kCx, kCy - 36), QPointF(kCx + 4, kCy - 28), QPointF(kCx, kCy - 20),
                    QPointF(kCx - 4, kCy - 28)});
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(200, 10, 30));
    p.drawPolygon(mark);
    vignette(p, 0.65);
}

// アマンディーヌ: a holy angel, a grown woman with auburn waves, a patch over one eye, halo and
// white wings; her arms folded, waiting for the others.
void drawAmandine(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(120, 150, 200), rgba(30, 30, 60), rgba(255, 240, 210),
             rgba(200, 220, 255));
    wing(p, -1, rgba(250, 248, 240));
    wing(p, 1, rgba(250, 248, 240));
    halo(p, QPointF(kCx, kCy - 98), 50, 12, rgba(255, 236, 170));
    const QColor hair = rgba(160, 70, 40);
    hairBack(p, hair, 430, 196, -6);
    Look f{rgba(248, 222, 204), rgba(60, 170, 110), rgba(120, 50, 30)};
    f.cheek = 47, f.jaw = 34, f.jawY = 36, f.chin = 5, f.chinY = 60, f.crown = 68;  // full oval
    f.cheek = 47, f.jaw = 36, f.jawY = 38, f.chin = 7, f.chinY = 60;  // a full, mature oval
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 11, f.irisR = 7, f.lid = 0.4, f.eyeGap = 23;
    f.nose = NoseStyle::Straight, f.noseY = 30, f.noseW = 4.5;
    f.browY = 17, f.browThick = 2, f.frown = -0.5, f.mouthW = 10, f.mouthDown = 0, f.lips = 1.7;
    f.smile = 0.25, f.smirk = 1.1;  // the teasing half-smile
    Build b;
    b.shoulders = 98, b.shoulderY = 306, b.neckHalf = 23, b.arm = 38, b.elbowY = 482;
    const QColor robe = rgba(236, 232, 246);
    torso(p, robe, b);
    p.setPen(QPen(rgba(220, 180, 90), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCx - 60, 250, 120, 80), 200 * 16, 140 * 16);
    // Arms folded under the chest: two forearms crossing, the left beneath, the right laid over
    // it, each hand resting on the other arm.
    bentArm(p, b, -1, QPointF(kCx + 70, 404), 34, robe.darker(122));
    hand(p, QPointF(kCx + 72, 402), -75, f.skin, 28, false);
    armShadow(p, elbowOf(b, 1), QPointF(kCx - 70, 410), 34);
    bentArm(p, b, 1, QPointF(kCx - 70, 410), 34, robe);
    hand(p, QPointF(kCx - 72, 408), 255, f.skin, 28, false);
    drawHead(p, f, b.neckHalf);
    // The patch over her right eye; its band runs to her ear and up across the brow, clear of
    // the other eye.
    p.setPen(QPen(rgba(30, 24, 30), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kCx - 36, kCy + 6), QPointF(kCx - 47, kCy + 2));
    QPainterPath band;
    band.moveTo(kCx - 12, kCy - 4);
    band.quadTo(kCx + 10, kCy - 32, kCx + 46, kCy - 36);
    p.drawPath(band);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(36, 28, 36));
    p.drawEllipse(QPointF(kCx - 22, kCy + 5), 16, 13);
    p.setPen(QPen(rgba(200, 170, 90), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(kCx - 22, kCy + 5), 12, 9);
    hairFront(p, hair, 7, kCy - 18, 120, 54);
    vignette(p, 0.45);
}

// エボリ: a prisoner serving eighteen billion years; a gaunt man with a shaved head, a long jaw,
// hollow cheeks, grey garb and an iron collar, his fists closed round the bars between him and us.
void drawEbori(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(30, 26, 24), rgba(6, 5, 5), rgba(255, 170, 90), rgba(120, 80, 60));
    Build b;
    b.shoulders = 122, b.shoulderY = 292, b.neckHalf = 27, b.arm = 44, b.elbowY = 468;
    torso(p, rgba(96, 94, 86), b);
    p.setPen(QPen(rgba(60, 58, 52), 2));
    for (int k = 0; k < 6; ++k)
        p.drawLine(QPointF(30, 330 + k * 30), QPointF(kWidth - 30, 340 + k * 30));
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(200, 120, 40));
    p.drawRect(QRectF(kCx + 30, 400, 50, 26));
    p.setPen(QPen(rgba(30, 20, 10), 1.4));
    for (int k = 0; k < 12; ++k)
        p.drawLine(QPointF(kCx + 36 + k * 3.4, 404),
                   QPointF(kCx + 36 + k * 3.4, 422 - (k % 3) * 3));
    Look f{rgba(196, 170, 150), rgba(120, 90, 60), rgba(60, 50, 40), true};
    f.cheek = 45, f.jaw = 36, f.jawY = 48, f.chin = 9, f.chinY = 70, f.crown = 70;  // long jaw
    f.eyes = EyeStyle::Narrow, f.eyeW = 22, f.eyeH = 8, f.irisR = 5.5, f.eyeGap = 21, f.lid = 0.2;
    f.browY = 12, f.browThick = 3.4, f.frown = 3, f.mouthW = 10, f.mouthDown = 2, f.mouthY = 47;
    drawHead(p, f, b.neckHalf);
    // Stubble of a shaved head.
    QPainterPath scalp;
    scalp.moveTo(kCx - f.cheek, kCy - 10);
    scalp.cubicTo(kCx - f.cheek - 2, kCy - 50, kCx - 30, kCy - f.crown - 2, kCx, kCy - f.crown - 2);
    scalp.cubicTo(kCx + 30, kCy - f.crown - 2, kCx + f.cheek + 2, kCy - 50, kCx + f.cheek,
                  kCy - 10);
    scalp.quadTo(kCx, kCy - 46, kCx - f.cheek, kCy - 10);
    fillPath(p, scalp, rgba(50, 44, 40, 150));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 220; ++i) {  // the beard's stubble
        QPointF at(kCx + rng.range(-38, 38), kCy + rng.range(30, 68));
        if (!headShape(f).contains(at)) continue;
        p.setBrush(rgba(50, 40, 34, 80));
        p.drawEllipse(at, 0.7, 0.7);
    }
    // An iron collar with a chain.
    QLinearGradient iron(0, kCy + 74, 0, kCy + 94);
    iron.setColorAt(0, rgba(140, 140, 150));
    iron.setColorAt(1, rgba(40, 40, 44));
    p.setBrush(iron);
    p.drawRoundedRect(QRectF(kCx - 30, kCy + 76, 60, 18), 6, 6);
    p.setPen(QPen(rgba(110, 110, 116), 3));
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 8; ++k) p.drawEllipse(QPointF(kCx - 4 - k * 4, kCy + 104 + k * 12), 4, 6);
    // Bars in front, and his forearms rising to grip the two nearest.
    bars(p, 5, 30, 60, 8, rgba(120, 110, 100));
    const QColor sleeve = rgba(96, 94, 86);
    bentArm(p, b, -1, QPointF(kCx - 62, 372), 34, sleeve);
    bentArm(p, b, 1, QPointF(kCx + 62, 372), 34, sleeve);
    hand(p, QPointF(kCx - 60, 372), -90, f.skin, 30, true);  // round the bars at 90 and 210
    hand(p, QPointF(kCx + 60, 372), -90, f.skin, 30, true);
    vignette(p, 0.75);
}

// ローズ: a knight and father; a broad man with a square jaw and a short red beard, cropped hair,
// dark armour with a rose on the breastplate, arms folded in gauntlets, and petals in the air.
void drawRose(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(50, 10, 20), rgba(10, 2, 6), rgba(255, 90, 110), rgba(255, 200, 160));
    const QColor hair = rgba(150, 26, 36);
    Build b;
    b.shoulders = 128, b.shoulderY = 288, b.neckHalf = 30, b.arm = 46, b.elbowY = 482;
    const QColor steel = rgba(60, 64, 80);
    torso(p, steel, b);
    for (double side : {-1.0, 1.0}) {  // pauldrons
        QRadialGradient g(QPointF(kCx + side * 100, 300), 70);
        g.setColorAt(0, rgba(190, 196, 210));
        g.setColorAt(0.5, rgba(80, 84, 100));
        g.setColorAt(1, rgba(20, 20, 30));
        p.setPen(QPen(rgba(200, 170, 90), 2));
        p.setBrush(g);
        p.drawChord(QRectF(kCx + side * 100 - 62, 278, 124, 96), 0, 180 * 16);
    }
    const QPointF rose(kCx, 372);  // the rose on his breast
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
    // Arms folded across the breastplate, gauntlets over the vambraces: the left forearm
    // beneath, the right laid over it, each fist closed on the other arm.
    const QColor gauntlet = rgba(110, 114, 130);
    bentArm(p, b, -1, QPointF(kCx + 86, 410), 42, steel.lighter(115));
    hand(p, QPointF(kCx + 88, 408), -70, gauntlet, 34, true);
    armShadow(p, elbowOf(b, 1), QPointF(kCx - 86, 416), 42);
    bentArm(p, b, 1, QPointF(kCx - 86, 416), 42, steel.lighter(150));
    hand(p, QPointF(kCx - 88, 414), 250, gauntlet, 34, true);
    Look f{rgba(232, 200, 176), rgba(190, 120, 40), rgba(120, 20, 30), true};
    f.cheek = 50, f.jaw = 44, f.jawY = 44, f.chin = 14, f.chinY = 64, f.crown = 70;  // square
    f.eyes = EyeStyle::Narrow, f.eyeW = 23, f.eyeH = 8, f.irisR = 5.5, f.eyeGap = 23;
    f.browY = 11, f.browThick = 4, f.frown = 2.5, f.mouthW = 11, f.mouthDown = 1, f.mouthY = 45;
    f.stubble = true;
    drawHead(p, f, b.neckHalf);
    // A short, full beard along the jaw and a moustache.
    QPainterPath beard;
    beard.moveTo(kCx - f.cheek + 1, kCy + 8);
    beard.cubicTo(kCx - f.cheek, kCy + f.jawY + 6, kCx - f.jaw + 4, kCy + f.chinY + 10, kCx,
                  kCy + f.chinY + 12);
    beard.cubicTo(kCx + f.jaw - 4, kCy + f.chinY + 10, kCx + f.cheek, kCy + f.jawY + 6,
                  kCx + f.cheek - 1, kCy + 8);
    beard.lineTo(kCx + f.cheek - 8, kCy + 12);
    beard.cubicTo(kCx + 40, kCy + 40, kCx + 24, kCy + 52, kCx + 14, kCy + 52);
    beard.quadTo(kCx, kCy + 56, kCx - 14, kCy + 52);
    beard.cubicTo(kCx - 24, kCy + 52, kCx - 40, kCy + 40, kCx - f.cheek + 8, kCy + 12);
    beard.closeSubpath();
    QLinearGradient red(0, kCy, 0, kCy + f.chinY + 12);
    red.setColorAt(0, hair.lighter(120));
    red.setColorAt(1, hair.darker(170));
    fillPath(p, beard, red);
    QPainterPath moustache;
    moustache.moveTo(kCx - 15, kCy + 44);
    moustache.quadTo(kCx, kCy + 34, kCx + 15, kCy + 44);
    moustache.quadTo(kCx, kCy + 39, kCx - 15, kCy + 44);
    fillPath(p, moustache, hair.darker(130));
    p.setPen(QPen(rgba(60, 20, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx - 9, kCy + 46), QPointF(kCx + 9, kCy + 46));
    shortHair(p, f, hair, 54);
    for (int i = 0; i < 26; ++i) {  // petals drifting across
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

// ロマンシア: the monk; a deep hood over a hard, lined face, a grey beard and two burning eyes,
// prayer beads between his joined hands, a sky the colour of fire. No sword: he leaves it with
// ローズ before every scene this portrait is shown in but the lesson, and kills without it.
void drawRomancia(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(40, 6, 6)}, {0.5, rgba(150, 40, 16)}, {1, rgba(20, 4, 4)}});
    for (int i = 0; i < 80; ++i)  // embers
        glow(p, QPointF(rng.range(0, kWidth), rng.range(0, kHeight)), rng.range(1.5, 4),
             rgba(255, 150, 60), rng.range(0.3, 0.9));
    glow(p, QPointF(kCx, kCy), 180, rgba(255, 120, 40), 0.35);
    Build b;
    b.shoulders = 124, b.shoulderY = 292, b.neckHalf = 27, b.arm = 46, b.elbowY = 470;
    const QColor robe = rgba(46, 34, 30);
    torso(p, robe, b);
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
    QPainterPath opening;  // inside the hood: shadow, out of which the face comes
    opening.moveTo(kCx, kCy - 78);
    opening.cubicTo(kCx + 56, kCy - 74, kCx + 60, kCy + 40, kCx + 40, kCy + 84);
    opening.quadTo(kCx, kCy + 100, kCx - 40, kCy + 84);
    opening.cubicTo(kCx - 60, kCy + 40, kCx - 56, kCy - 74, kCx, kCy - 78);
    QRadialGradient dark(QPointF(kCx, kCy), 80);
    dark.setColorAt(0, rgba(40, 24, 20));
    dark.setColorAt(1, rgba(4, 2, 2));
    fillPath(p, opening, dark);
    Look f{rgba(170, 120, 96), rgba(255, 150, 40), rgba(120, 110, 100), true};
    f.cheek = 46, f.jaw = 40, f.jawY = 44, f.chin = 12, f.chinY = 66, f.crown = 66;
    f.eyes = EyeStyle::Hooded, f.eyeW = 22, f.eyeH = 8, f.irisR = 5, f.eyeGap = 21, f.lid = 0.4;
    f.browY = 11, f.browThick = 4, f.frown = 1.5, f.mouthW = 10, f.mouthDown = 2;
    p.save();
    p.setClipPath(opening);
    head(p, f);
    // The hood's shadow over the brow and down one side of the face.
    // It fades out to nothing above the mouth, so that no edge crosses the face.
    QLinearGradient shade(0, kCy - 70, 0, kCy + 40);
    shade.setColorAt(0, rgba(0, 0, 0, 235));
    shade.setColorAt(0.55, rgba(0, 0, 0, 70));
    shade.setColorAt(1, rgba(0, 0, 0, 0));
    p.fillRect(QRectF(kCx - 60, kCy - 80, 120, 120), shade);
    features(p, f);
    for (int k = 0; k < 3; ++k) {  // lines of age across the brow and beside the eyes
        p.setPen(QPen(withAlpha(f.skin.darker(190), 150), 1));
        p.drawArc(QRectF(kCx - 26 + k * 2, kCy - 40 + k * 6, 52 - k * 4, 12), 30 * 16, 120 * 16);
    }
    p.restore();
    for (double side : {-1.0, 1.0}) {
        const QPointF at(kCx + side * f.eyeGap, kCy + f.eyeY);
        glow(p, at, 18, rgba(255, 120, 30), 0.6);
    }
    QPainterPath beard;
    beard.moveTo(kCx - 40, kCy + 26);
    beard.quadTo(kCx, kCy + 38, kCx + 40, kCy + 26);
    beard.quadTo(kCx + 34, kCy + 96, kCx, kCy + 124);
    beard.quadTo(kCx - 34, kCy + 96, kCx - 40, kCy + 26);
    QLinearGradient grey(0, kCy + 26, 0, kCy + 124);
    grey.setColorAt(0, rgba(160, 150, 140));
    grey.setColorAt(1, rgba(70, 64, 60));
    fillPath(p, beard, grey);
    p.setPen(QPen(rgba(60, 54, 50), 1));
    for (int k = 0; k < 16; ++k) {
        double x = kCx - 30 + k * 4;
        p.drawLine(QPointF(x, kCy + 38),
                   QPointF(kCx + (x - kCx) * 0.4, kCy + 104 + rng.range(0, 14)));
    }
    p.setPen(QPen(rgba(40, 20, 16), 2.2, Qt::SolidLine, Qt::RoundCap));  // the mouth in the beard,
    p.setBrush(Qt::NoBrush);                                             // its corners turned down
    QPainterPath grief;
    grief.moveTo(kCx - 11, kCy + 48);
    grief.quadTo(kCx, kCy + 41, kCx + 11, kCy + 48);
    p.drawPath(grief);
    // Both forearms raised to his chest, the right hand closed over the left fist, the prayer
    // beads wound round them and hanging below.
    bentArm(p, b, -1, QPointF(kCx - 30, 404), 40, robe.lighter(125));
    bentArm(p, b, 1, QPointF(kCx + 28, 410), 40, robe.lighter(140));
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 17; ++k) {
        double t = k / 16.0;
        QPointF at(kCx - 34 + 64 * t, 404 + 46 * std::sin(t * M_PI));
        QRadialGradient bead(at - QPointF(1.5, 1.5), 6);
        bead.setColorAt(0, rgba(200, 170, 120));
        bead.setColorAt(1, rgba(80, 50, 20));
        p.setBrush(bead);
        p.drawEllipse(at, 5, 5);
    }
    hand(p, QPointF(kCx - 32, 402), -20, f.skin, 32, true);
    hand(p, QPointF(kCx + 30, 408), 195, f.skin, 32, false);
    vignette(p, 0.6);
}

// ステファニア: the young daughter; a round face and large eyes, pink hair in two tails, a crown
// of flowers, and a flower held in both hands.
void drawStefania(QPainter& p, Rng& rng) {
    backdrop(p, rng, rgba(200, 230, 240), rgba(120, 170, 130), rgba(255, 255, 230),
             rgba(255, 200, 220));
    QLinearGradient grass(0, 380, 0, kHeight);
    grass.setColorAt(0, rgba(120, 180, 110));
    grass.setColorAt(1, rgba(40, 90, 50));
    fillPath(p, ridge(rng, 400, 6, 1.0), grass);
    const QColor hair = rgba(240, 150, 180);
    for (double side : {-1.0, 1.0}) {  // the two tails
        QPainterPath tail;
        tail.moveTo(kCx + side * 44, kCy - 52);
        tail.cubicTo(kCx + side * 116, kCy - 46, kCx + side * 106, kCy + 110, kCx + side * 84,
                     kCy + 180);
        tail.cubicTo(kCx + side * 78, kCy + 110, kCx + side * 68, kCy - 6, kCx + side * 40,
                     kCy - 26);
        QLinearGradient g(0, kCy - 60, 0, kCy + 180);
        g.setColorAt(0, hair.lighter(110));
        g.setColorAt(1, hair.darker(150));
        fillPath(p, tail, g);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(255, 250, 250));
        p.drawEllipse(QPointF(kCx + side * 50, kCy - 48), 9, 7);
    }
    Look f{rgba(255, 232, 216), rgba(90, 180, 90), rgba(200, 110, 140)};
    f.cheek = 48, f.jaw = 40, f.jawY = 28, f.chin = 8, f.chinY = 50, f.crown = 72;  // a child's
    f.eyes = EyeStyle::Round, f.eyeW = 26, f.eyeH = 15, f.irisR = 9.5, f.eyeGap = 21, f.eyeY = 10;
    f.nose = NoseStyle::Button, f.noseY = 25, f.noseW = 2.8;
    f.browY = 10, f.browThick = 1.6, f.frown = -1, f.mouthW = 7, f.mouthDown = 0, f.mouthY = 36;
    f.smile = 0.8, f.open = 0.7;  // a cheerful, open smile
    Build b;
    b.shoulders = 76, b.shoulderY = 322, b.neckHalf = 21, b.arm = 30, b.elbowY = 472;
    const QColor dress = rgba(120, 180, 230);
    torso(p, dress, b);
    QPainterPath collar;
    collar.moveTo(kCx - 40, 272);
    collar.quadTo(kCx - 20, 316, kCx, 292);
    collar.quadTo(kCx + 20, 316, kCx + 40, 272);
    collar.closeSubpath();
    fillPath(p, collar, rgba(255, 255, 255));
    // A flower held up in both hands.
    bentArm(p, b, -1, QPointF(kCx - 20, 442), 26, dress);
    bentArm(p, b, 1, QPointF(kCx + 20, 442), 26, dress);
    p.setPen(QPen(rgba(60, 130, 60), 3));
    p.drawLine(QPointF(kCx, 450), QPointF(kCx + 2, 392));
    const QPointF bloom(kCx + 2, 386);
    p.setPen(Qt::NoPen);
    for (int petal = 0; petal < 6; ++petal) {
        const double a = petal * M_PI / 3;
        p.setBrush(rgba(255, 210, 90));
        p.drawEllipse(bloom + QPointF(std::cos(a), std::sin(a)) * 8, 6, 6);
    }
    p.setBrush(rgba(240, 140, 40));
    p.drawEllipse(bloom, 5, 5);
    hand(p, QPointF(kCx - 24, 446), -60, f.skin, 24, true);
    hand(p, QPointF(kCx + 24, 446), -120, f.skin, 24, true);
    drawHead(p, f, b.neckHalf);
    hairFront(p, hair, 8, kCy - 18, 20, 54);
    for (int k = 0; k < 9; ++k) {  // a crown of small flowers
        double a = M_PI * (1.08 + 0.84 * k / 8);
        QPointF at(kCx + 54 * std::cos(a), kCy - 48 + 30 * std::sin(a));
        QColor c = k % 3 == 0   ? rgba(255, 255, 255)
                   : k % 3 == 1 ? rgba(255, 220, 90)
                                : rgba(180, 160, 255);
        p.setPen(Qt::NoPen);
        for (int petal = 0; petal < 5; ++petal) {
            double d = petal * 2 * M_PI / 5;
            p.setBrush(c);
            p.drawEllipse(at + QPointF(std::cos(d), std::sin(d)) * 4, 3.2, 3.2);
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
