// The figure kit of the portraits: faces, necks, bodies, hands, hair and the angels' halo. The art
// direction these pieces carry is written at the top of make_pictures.cpp.
#include "make_pictures_people_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

// The contour every figure is drawn with: a thin line a little darker than the fill beneath it.
void contour(QPainter& p, const QPainterPath& path, QColor fill, double width = 1.3) {
    // The brush is cleared because drawPath() also fills, which would paint over the shading
    // beneath the line. The pen is centred on the path, so half its width lies outside the shape:
    // call this after lifting any clip to that shape, or the outer half is cut off. save() and
    // restore() keep the caller's pen and brush unchanged.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(
        QPen(withAlpha(fill.darker(230), 210), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.restore();
}

}  // namespace

// The line colour is passed apart from the brush because a gradient has no single colour to
// darken. The fill goes first, since it would otherwise cover the inner half of the contour.
void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush, QColor line) {
    fillPath(p, path, brush);
    contour(p, path, line);
}

// Builds the face outline from offsets to kCx, kCy, with y growing downwards, so crown is
// subtracted while jawY and chinY are added. head() uses the same path for the fill, the clip and
// the contour.
QPainterPath headShape(const Look& f) {
    // Crown, the widest point at the cheekbones just below the eyes, a full cheek curving to the
    // jaw's corner, then the chin.
    QPainterPath h;
    h.moveTo(kCx, kCy - f.crown);
    // Both halves run from the crown down to the chin, the second being the first with its x
    // offsets negated. A change to one control point therefore keeps the face symmetrical.
    for (double side : {1.0, -1.0}) {
        const auto x = [side](double dx) { return kCx + side * dx; };
        // The first half ended at the chin, so the mirrored half has to start again at the crown.
        if (side < 0) h.moveTo(kCx, kCy - f.crown);
        // The first control point has the crown's own height, so the curve leaves the centre line
        // horizontally and the two halves meet without a peak. The last curve below does the same
        // at the chin.
        h.cubicTo(x(f.cheek * 0.8), kCy - f.crown, x(f.cheek + 2), kCy - f.crown * 0.5, x(f.cheek),
                  kCy + 8);
        // The upper control point lies 60% of the way from the cheekbone to the jaw: with jawY 48
        // it sits at 8 + 40 * 0.6 = 32 below kCy. Raising that share keeps the cheek full for
        // longer before it turns in.
        h.cubicTo(x(f.cheek - 1), kCy + 8 + (f.jawY - 8) * 0.6, x(f.jaw + (f.cheek - f.jaw) * 0.45),
                  kCy + f.jawY - 3, x(f.jaw), kCy + f.jawY);
        h.cubicTo(x(f.jaw - 4), kCy + f.jawY + (f.chinY - f.jawY) * 0.55, x(f.chin + 9),
                  kCy + f.chinY, x(f.chin), kCy + f.chinY);
        h.lineTo(kCx, kCy + f.chinY);
    }
    h.setFillRule(Qt::WindingFill);
    // simplified() merges the two halves, which meet along the centre line, into one outline that
    // can be filled, clipped to and stroked as a whole.
    return h.simplified();
}

void neck(QPainter& p, const Look& f, const Build& b) {
    // Short and narrower than the jaw, flaring into the slope of the shoulders; the clothes drawn
    // after it cover everything below their neckline.
    const double top = kCy + f.jawY - 4;
    const double half = b.neckHalf;
    // The same height from which bodyShape() starts the neckline, so neck and clothes line up when
    // both are given the same Build.
    const double base = b.shoulderY - b.slope;
    QPainterPath n;
    n.moveTo(kCx - half * 0.9, top);
    n.cubicTo(kCx - half, top + 24, kCx - half - 1, base - 14, kCx - half - 22, base + 6);
    n.lineTo(kCx - half - 22, base + 90);
    n.lineTo(kCx + half + 22, base + 90);
    n.lineTo(kCx + half + 22, base + 6);
    n.cubicTo(kCx + half + 1, base - 14, kCx + half, top + 24, kCx + half * 0.9, top);
    n.closeSubpath();
    // Runs across the neck, lightest at about a third from the left and darkest at the right edge,
    // to agree with the light from the upper left. Each stop is darker than plain skin, which sets
    // the neck back behind the face.
    QLinearGradient g(kCx - half - 22, 0, kCx + half + 22, 0);
    g.setColorAt(0, f.skin.darker(112));
    g.setColorAt(0.35, f.skin.darker(103));
    g.setColorAt(0.8, f.skin.darker(115));
    g.setColorAt(1, f.skin.darker(128));
    fillPath(p, n, g);
    contour(p, n, f.skin, 1.1);
    // The chin's shadow falls on the top of the neck and fades out well above the shoulders.
    p.save();
    // The shadow ellipse is wider than a narrow neck, and the collarbones run close to its edges;
    // the clip keeps both off the backdrop. It stays in force until the restore() at the end.
    p.setClipPath(n);
    QRadialGradient shadow(QPointF(kCx + 4, kCy + f.chinY - 6), f.jaw + 8);
    shadow.setColorAt(0, rgba(60, 30, 20, 110));
    shadow.setColorAt(0.7, rgba(60, 30, 20, 60));
    shadow.setColorAt(1, rgba(60, 30, 20, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(kCx + 4, kCy + f.chinY - 6), f.jaw + 8, f.jaw * 0.7);
    // The hollow of the throat and the collarbones, faint.
    p.setPen(QPen(withAlpha(f.skin.darker(150), 110), 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (double side : {-1.0, 1.0}) {
        QPainterPath bone;
        bone.moveTo(kCx + side * 6, base + 10);
        bone.quadTo(kCx + side * 22, base + 4, kCx + side * (half + 20), base + 10);
        p.drawPath(bone);
    }
    // drawArc() takes angles in sixteenths of a degree, anticlockwise from three o'clock. 200 * 16
    // with a span of 140 * 16 therefore runs from 200 to 340 degrees, the lower curve of the
    // ellipse in that rectangle. The same pair draws the lower lids and the button nose further
    // down.
    if (f.male) p.drawArc(QRectF(kCx - 4, kCy + f.chinY + 10, 8, 7), 200 * 16, 140 * 16);
    p.restore();
}

// Paints from back to front: ears, the filled face, the shading clipped to it, then the contour.
// The opaque face fill would hide eyes and mouth, so features() has to be called after this.
void head(QPainter& p, const Look& f) {
    const QPainterPath shape = headShape(f);
    // Ears first, half hidden behind the cheeks.
    for (double side : {-1.0, 1.0}) {
        QPainterPath ear;
        // The ear is rooted 3 px inside the cheek's widest point, so the face fill covers the join
        // and no gap shows between them.
        const double x = kCx + side * (f.cheek - 3);
        ear.moveTo(x, kCy);
        ear.cubicTo(x + side * 10, kCy - 6, x + side * 10, kCy + 22, x + side * 1, kCy + 26);
        ear.closeSubpath();
        fillOutlined(p, ear, f.skin.darker(112), f.skin);
    }
    // The centre lies up and to the left of the face's middle, which puts the brightest skin there
    // and the darkest at the lower right edge.
    QRadialGradient g(QPointF(kCx - 14, kCy - 10), f.cheek * 2.1);
    g.setColorAt(0, f.skin.lighter(108));
    g.setColorAt(0.6, f.skin);
    g.setColorAt(1, f.skin.darker(135));
    fillPath(p, shape, g);
    p.save();
    // Shade, blush, hollows and stubble are all rectangles or ellipses that may reach past the
    // face; this clip trims them to its outline.
    p.setClipPath(shape);
    p.setPen(Qt::NoPen);
    // Light from the upper left: the right cheek and the jaw's side in a soft shade.
    QLinearGradient side(kCx - f.cheek, 0, kCx + f.cheek, 0);
    side.setColorAt(0, rgba(255, 255, 255, 14));
    side.setColorAt(0.62, rgba(0, 0, 0, 0));
    side.setColorAt(1, rgba(60, 20, 20, 55));
    p.fillRect(QRectF(kCx - f.cheek - 2, kCy - f.crown, 2 * f.cheek + 4, f.crown + f.chinY + 2),
               side);
    if (f.blush > 0) {
        for (double s : {-1.0, 1.0}) {
            // Round on the cheek, clear of the lower lid (close under it, it reads as tiredness).
            const QPointF at(kCx + s * (f.eyeGap + 6), kCy + std::max(24.0, f.eyeY + f.eyeH + 8));
            QRadialGradient cheek(at, 12);
            // The value scales the opacity of the centre: a blush of 1 gives alpha 70, 0.5 gives
            // 35. The hollows below work in the same way from 55.
            cheek.setColorAt(0, rgba(235, 110, 110, int(70 * f.blush)));
            cheek.setColorAt(1, rgba(235, 110, 110, 0));
            p.setBrush(cheek);
            p.drawEllipse(at, 12, 10);
        }
    }
    if (f.hollows > 0) {  // hollow cheeks of a lean or old face
        for (double s : {-1.0, 1.0}) {
            QRadialGradient hollow(QPointF(kCx + s * (f.cheek - 8), kCy + 34), 16);
            hollow.setColorAt(0, rgba(40, 30, 30, int(55 * f.hollows)));
            hollow.setColorAt(1, rgba(40, 30, 30, 0));
            p.setBrush(hollow);
            p.drawEllipse(QPointF(kCx + s * (f.cheek - 8), kCy + 34), 12, 18);
        }
    }
    if (f.stubble) {
        // The gradient's radius is chinY - 24, so the shadow grows with the length of the chin:
        // chinY 60 gives a radius of 36. It needs a chinY above 24. The colour comes from the
        // brows, so the stubble follows the hair of the face.
        QRadialGradient beard(QPointF(kCx, kCy + f.chinY - 2), f.chinY - 24);
        beard.setColorAt(0, withAlpha(f.brows.darker(140), 70));
        beard.setColorAt(0.6, withAlpha(f.brows.darker(140), 45));
        beard.setColorAt(1, withAlpha(f.brows.darker(140), 0));
        p.setBrush(beard);
        p.drawEllipse(QPointF(kCx, kCy + f.chinY - 2), f.chinY - 12, f.chinY - 24);
    }
    p.restore();
    // Drawn after restore() because the clip to the face would cut away the outer half of the
    // line.
    contour(p, shape, f.skin);
}

namespace {

// Draws one eye with its lashes, fold and brow around the centre x. direction is -1 for the eye on
// the picture's left and 1 for the one on the right; multiplying x offsets by it makes "outer"
// mean away from the nose on both sides.
void eye(QPainter& p, const Look& f, double x, double direction) {
    const double y = kCy + f.eyeY;
    const double w = f.eyeW, h = f.eyeH;
    // The share of the eye's height by which the outer corner is raised. With eyeH 10, Cat lifts
    // it by 6 px, while Gentle lowers it by 2 px. A style not named here keeps the corner level
    // with the centre.
    const double tilt = f.eyes == EyeStyle::Almond   ? 0.25
                        : f.eyes == EyeStyle::Cat    ? 0.6
                        : f.eyes == EyeStyle::Gentle ? -0.2
                        : f.eyes == EyeStyle::Round  ? 0.05
                                                     : 0.0;
    const QPointF inner(x - direction * w / 2, y + 1);
    const QPointF outer(x + direction * w / 2, y - h * tilt);
    // These set how far the control points lie above and below the centre. A cubic reaches about
    // three quarters of that distance: with eyeH 10 and 0.9 the control points are 9 px up, and
    // the upper lid peaks at roughly 7 px.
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
    fillPath(p, almond, rgba(238, 234, 236));
    // From here to restore() everything is cut to the eye's opening, so a large iris disappears
    // behind the lids instead of spilling onto the skin.
    p.setClipPath(almond);
    const double r = f.irisR;
    // `look` is multiplied by direction, so the two irises shift as mirror images: a positive
    // value moves each away from the nose. lookUp is subtracted because y grows downwards.
    const QPointF iris(x + direction * f.look, y - 1 - f.lookUp);
    QLinearGradient ig(iris.x(), iris.y() - r, iris.x(), iris.y() + r);
    ig.setColorAt(0, f.iris.darker(260));
    ig.setColorAt(0.55, f.iris);
    ig.setColorAt(1, f.iris.lighter(150));
    p.setPen(QPen(f.iris.darker(300), 1));
    p.setBrush(ig);
    p.drawEllipse(iris, r * 0.92, r);
    p.setPen(Qt::NoPen);
    p.setBrush(f.iris.darker(420));
    p.drawEllipse(iris, r * 0.38, r * 0.45);
    p.setBrush(rgba(255, 255, 255, 220));
    // The glint's offset is not multiplied by direction: both eyes are lit from the same side, so
    // it sits at the upper left in each.
    p.drawEllipse(iris + QPointF(-r * 0.35, -r * 0.45), r * 0.24, r * 0.24);
    // The upper lid's shadow on the white, and the lid lowered by `lid`.
    QLinearGradient lidShade(0, y - h, 0, y - h + 2 * h * (0.3 + f.lid));
    lidShade.setColorAt(0, f.skin.darker(125));
    lidShade.setColorAt(0.6, withAlpha(f.skin.darker(115), 160));
    lidShade.setColorAt(1, withAlpha(f.skin, 0));
    p.fillRect(QRectF(x - w, y - h * 1.2, 2 * w, h * (0.5 + 1.2 * f.lid) + 1), lidShade);
    // The solid lid is painted over iris and glint, so it must come after them. Its lower edge
    // ends at y - h + h * lid: with eyeH 10 and lid 0.4 that is 6 px above the centre, and with
    // lid 1 it is the centre itself.
    if (f.lid > 0)
        p.fillRect(QRectF(x - w, y - h * 1.2, 2 * w, h * (0.2 + 1.0 * f.lid)), f.skin.darker(112));
    p.restore();
    QPainterPath lash;
    // The lash line follows the lowered lid by dropping its control points, while the corners stay
    // fixed. With eyeH 10, top 0.9 and lid 0.5 they move from 9 px to 1 px above the centre. A
    // change to the lid's rectangle above needs a matching change here.
    const double lidY = y - h * top + 2 * h * f.lid * 0.8;
    lash.moveTo(inner);
    lash.cubicTo(x - direction * w / 3, lidY, x + direction * w / 3, lidY, outer.x(), outer.y());
    p.setPen(QPen(rgba(30, 16, 18), (f.male ? 1.9 : 2.7) * f.lash, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(lash);
    if (!f.male && f.age < 2)
        p.drawLine(outer, outer + QPointF(direction * 4, -h * (0.35 + tilt * 0.5)));
    // The fold above the lid: deep in a grown face, none in a child's.
    if (f.age >= 1) {
        p.setPen(QPen(withAlpha(f.skin.darker(165), 150), 1.1));
        QPainterPath fold;
        fold.moveTo(inner + QPointF(direction * 3, -h * 0.9));
        fold.quadTo(QPointF(x, y - h * 1.4), outer + QPointF(-direction * 2, -h * 0.6));
        p.drawPath(fold);
    }
    p.setPen(QPen(rgba(70, 36, 36, 100), 1));
    // The lower lid as a faint arc. Its rectangle grows with `bottom`, so the line follows the
    // opening of each eye style: with eyeH 10 and bottom 0.55 it ends 6.6 px below the centre.
    p.drawArc(QRectF(x - w * 0.42, y - h * 0.3, w * 0.84, h * (0.3 + bottom * 1.2)), 200 * 16,
              140 * 16);
    if (f.age >= 3) {  // crow's feet and the bag under the eye
        p.setPen(QPen(withAlpha(f.skin.darker(170), 130), 1));
        // Three lines fan out from the corner: they start 3 px apart and end 5 px apart, so the
        // upper one rises, the middle one rises slightly and the lower one falls.
        for (int k = 0; k < 3; ++k)
            p.drawLine(outer + QPointF(direction * 3, -2 + k * 3),
                       outer + QPointF(direction * 9, -5 + k * 5));
        p.drawArc(QRectF(x - w * 0.4, y + h * 0.3, w * 0.8, h * 0.9), 200 * 16, 140 * 16);
    }
    // The brow: inner end raised by `worry`, drawn down by `frown`.
    QPainterPath brow;
    const double by = kCy - f.browY;
    // Adding lowers and subtracting raises, as y grows downwards. A frown of 3 without worry puts
    // the inner end 5 px below the brow's base height. Worry lifts the inner end and lowers the
    // outer one by 0.4 of its value, which gives the slanted, anxious brow.
    const QPointF browInner(x - direction * w * 0.55, by + 2 + f.frown - f.worry);
    const QPointF browOuter(x + direction * w * 0.62, by + (f.male ? 1 : 2) + f.worry * 0.4);
    brow.moveTo(browInner);
    // The arch is the control point's height above the brow, scaled by browArch; at 0 the point
    // falls to the base height and the brow is almost straight.
    brow.quadTo(QPointF(x, by - ((f.male ? 1.5 : 3) + f.worry * 0.5) * f.browArch), browOuter);
    p.setPen(QPen(f.brows, f.browThick, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(brow);
}

}  // namespace

// Draws eyes, nose, creases and mouth as lines and small fills, without painting any skin of its
// own, so it relies on the face from head() being there already.
void features(QPainter& p, const Look& f) {
    eye(p, f, kCx - f.eyeGap, -1);
    eye(p, f, kCx + f.eyeGap, 1);
    p.save();
    // The nose is built from open paths, and drawPath() would fill them with whatever brush is
    // set. For that reason the blocks below that fill a shade or nostrils put NoBrush back when
    // they finish.
    p.setBrush(Qt::NoBrush);
    const double tipY = kCy + f.noseY;
    const QColor line = withAlpha(f.skin.darker(150), 170);
    // The nose's shadow side, then its tip and wings.
    {
        QRadialGradient shade(QPointF(kCx + f.noseW + 2, tipY - 8), 10);
        shade.setColorAt(0, rgba(80, 40, 30, 22));
        shade.setColorAt(1, rgba(80, 40, 30, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(QPointF(kCx + f.noseW + 2, tipY - 8), 6, 14);
        p.setBrush(Qt::NoBrush);
    }
    if (f.nose == NoseStyle::Button) {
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
        // The two wings are mirror images: the left arc runs from 180 to 300 degrees and the right
        // one from 240 to 360.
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
    } else if (f.nose == NoseStyle::Broad) {  // a man's: a bridge from the brow, wide wings
        p.setPen(QPen(withAlpha(f.skin.darker(160), 170), 1.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 5, kCy + 2), QPointF(kCx + 6, tipY - 4));
        // Here the arcs open towards the nose: the left runs from 120 to 270 degrees, the right
        // from 270 through 360 to 60. When one angle changes, the other has to be mirrored by
        // hand.
        p.drawArc(QRectF(kCx - f.noseW - 4, tipY - 6, 8, 7), 120 * 16, 150 * 16);
        p.drawArc(QRectF(kCx + f.noseW - 4, tipY - 6, 8, 7), 270 * 16, 150 * 16);
        p.setPen(QPen(withAlpha(f.skin.darker(180), 190), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 4, tipY + 1), QPointF(kCx + 4, tipY + 1));
    } else if (f.nose == NoseStyle::Hooked) {  // a long nose with a bump on its bridge
        p.setPen(QPen(withAlpha(f.skin.darker(160), 180), 1.5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath ridge;
        // The control point pushes the ridge outwards to make the bump, then the second curve
        // brings it back under the tip. The ridge marks the right side, and the arc after it adds
        // the wing on the left.
        ridge.moveTo(kCx + 4, kCy);
        ridge.quadTo(kCx + 9, tipY - 14, kCx + 6, tipY - 3);
        ridge.quadTo(kCx + 3, tipY + 3, kCx - 2, tipY + 1);
        p.drawPath(ridge);
        p.drawArc(QRectF(kCx - f.noseW - 4, tipY - 5, 7, 6), 120 * 16, 150 * 16);
    } else if (f.nose == NoseStyle::Upturned) {  // a small nose whose tip lifts
        p.setPen(QPen(line, 1.2, Qt::SolidLine, Qt::RoundCap));
        QPainterPath tip;
        tip.moveTo(kCx + 3, tipY - 9);
        tip.quadTo(kCx + 5, tipY - 3, kCx + f.noseW, tipY - 2);
        tip.quadTo(kCx + 2, tipY + 2, kCx - 2, tipY);
        p.drawPath(tip);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(f.skin.darker(175), 150));
        p.drawEllipse(QPointF(kCx - f.noseW * 0.5, tipY - 0.5), 1.5, 1);
        p.setBrush(Qt::NoBrush);
    } else if (f.nose == NoseStyle::Long) {  // a fine bridge from between the eyes
        p.setPen(QPen(withAlpha(f.skin.darker(150), 110), 1.1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 3, kCy - 2), QPointF(kCx + 4, tipY - 6));
        p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath tip;
        tip.moveTo(kCx + 4, tipY - 6);
        tip.quadTo(kCx + f.noseW + 1, tipY - 1, kCx + 1, tipY);
        p.drawPath(tip);
        p.drawArc(QRectF(kCx - f.noseW - 2, tipY - 3, 4, 3), 180 * 16, 110 * 16);
    } else {
        // Any style without a branch above ends here, so a new enumerator is drawn as this plain
        // nose until it gets its own case.
        p.setPen(QPen(line, 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx + 2, tipY - 10), QPointF(kCx, tipY - 1));
        p.setPen(QPen(withAlpha(f.skin.darker(140), 180), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 3, tipY + 1), QPointF(kCx + 2, tipY + 1));
    }
    if ((f.male && f.age >= 2) || f.age >= 3) {  // the lines from nose to mouth of a man's face
        p.setPen(QPen(withAlpha(f.skin.darker(160), f.age >= 3 ? 150 : 90), 1.1, Qt::SolidLine,
                      Qt::RoundCap));
        for (double s : {-1.0, 1.0}) {
            QPainterPath fold;
            fold.moveTo(kCx + s * (f.noseW + 5), tipY - 2);
            // The control point is halfway between nose and mouth and 3 px further out than the
            // line's lower end, so the fold bows around the mouth.
            fold.quadTo(kCx + s * (f.mouthW + 7), (tipY + kCy + f.mouthY) / 2,
                        kCx + s * (f.mouthW + 4), kCy + f.mouthY + 3);
            p.drawPath(fold);
        }
    }
    if (f.frown >= 3) {  // knitted brows fold the skin between them
        p.setPen(QPen(withAlpha(f.skin.darker(170), 150), 1.1, Qt::SolidLine, Qt::RoundCap));
        for (double s : {-1.0, 1.0})
            p.drawLine(QPointF(kCx + s * 3.5, kCy - f.browY + 1),
                       QPointF(kCx + s * 2.5, kCy - f.browY + 9));
    }
    // Mouth.
    const double my = kCy + f.mouthY;
    const double w = f.mouthW;
    // A smile raises both corners by 4 px and lowers the middle by 3 px per unit, so a negative
    // value turns the mouth down. With mouthDown 0 and smile 1 the corners are 4 px above my and
    // the middle control height 1.8 px below it. A smirk lifts the right corner alone: 0.5 adds 2
    // px there.
    const double leftY = my + f.mouthDown - 4 * f.smile;
    const double rightY = my + f.mouthDown - 4 * f.smile - 4 * f.smirk;
    const double middleY = my - 1.2 + 3 * f.smile + 1.5 * f.smirk;
    const QColor lipColour = f.male ? f.skin.darker(200) : f.lipColour;
    if (f.open > 0) {  // lips parted: speaking, pleading or gasping, the teeth just seen
        // Parted lips start at 2 px and gain 6 px per unit, so open 0.5 gives 5 px. The marks
        // under the mouth further down repeat the factor 6 to move with the lower lip; keep them
        // in step.
        const double depth = 2 + 6 * f.open;
        QPainterPath gap;
        gap.moveTo(kCx - w * 0.8, leftY);
        gap.cubicTo(kCx - w * 0.3, middleY - 1.5, kCx + w * 0.3, middleY - 1.5, kCx + w * 0.8,
                    rightY);
        gap.cubicTo(kCx + w * 0.5, middleY + depth, kCx - w * 0.5, middleY + depth, kCx - w * 0.8,
                    leftY);
        fillPath(p, gap, rgba(90, 26, 34));
        p.save();
        p.setClipPath(gap);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(246, 240, 234));
        // The teeth are a plain strip from 3.5 to 0.3 px above middleY. The clip to the opening
        // shapes its upper edge to the lip and leaves the dark of the mouth visible beneath.
        p.drawRect(QRectF(kCx - w, middleY - 3.5, 2 * w, 3.2));
        p.restore();
        p.setPen(QPen(lipColour, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(gap);
    } else {
        QPainterPath mouth;
        mouth.moveTo(kCx - w, leftY);
        mouth.cubicTo(kCx - w * 0.4, middleY, kCx + w * 0.4, middleY, kCx + w, rightY);
        p.setPen(QPen(lipColour, f.male ? 2.0 : 1.7, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(mouth);
        if (f.smirk > 0.3) {
            p.setPen(QPen(withAlpha(f.skin.darker(160), 120), 1.1, Qt::SolidLine, Qt::RoundCap));
            // From 270 degrees over a span of 180, the right half of a small ellipse: a crease
            // beside the raised corner.
            p.drawArc(QRectF(kCx + w, rightY - 3, 4, 6), 270 * 16, 180 * 16);
        }
    }
    if (f.male) {
        p.setPen(QPen(withAlpha(f.skin.darker(170), 120), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - 5, my + 7 + 6 * f.open), QPointF(kCx + 5, my + 7 + 6 * f.open));
    } else {
        // The lower lip's highlight. When the mouth is open it shifts by the same 2 + 6 * open as
        // the opening's depth, so it stays below the gap: with lips 1 it lies 5.2 px under middleY
        // when closed and 10.2 px at open 0.5.
        const double lipY = middleY + 4 + 1.2 * f.lips + (f.open > 0 ? 2 + 6 * f.open : 0);
        p.setPen(QPen(withAlpha(f.lipColour, 60), 1 + 0.6 * f.lips, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx - w * 0.35, lipY - 1), QPointF(kCx + w * 0.35, lipY - 1));
    }
    p.restore();
}

// Traces the clothes as one closed outline: up the left side to the neck, across the neckline,
// then down the right side. Both ends lie 6 px below kHeight, which keeps the contour of the
// bottom edge out of the picture.
QPainterPath bodyShape(const Build& b) {
    const double base = b.shoulderY - b.slope;
    QPainterPath s;
    s.moveTo(kCx - b.shoulders - 6 + b.armsIn, kHeight + 6);
    // The order -1, then 1 matters: the right side continues from the point where the left one
    // stopped at the neck. The left branch lists the right one's points in reverse, so a change to
    // either belongs in both.
    for (double side : {-1.0, 1.0}) {
        const auto x = [side](double dx) { return kCx + side * dx; };
        if (side > 0) {
            // A quadratic curve dips half as far as its control point, hence the factor 2: with
            // collarDepth 12 the control point is 24 px down and the neckline sinks by exactly 12.
            s.quadTo(kCx, base + b.collarDepth * 2, x(b.neckHalf + 4), base);
            s.cubicTo(x(b.neckHalf + 30), base + 3, x(b.shoulders - 26), b.shoulderY - 14,
                      x(b.shoulders - 4), b.shoulderY + 2);
            s.cubicTo(x(b.shoulders + 10), b.shoulderY + 16, x(b.shoulders + 6), b.shoulderY + 90,
                      x(b.shoulders + 6 - b.armsIn), kHeight + 6);
        } else {
            s.cubicTo(x(b.shoulders + 6), b.shoulderY + 90, x(b.shoulders + 10), b.shoulderY + 16,
                      x(b.shoulders - 4), b.shoulderY + 2);
            s.cubicTo(x(b.shoulders - 26), b.shoulderY - 14, x(b.neckHalf + 30), base + 3,
                      x(b.neckHalf + 4), base);
        }
    }
    s.closeSubpath();
    return s;
}

void body(QPainter& p, const Build& b, QColor cloth) {
    const QPainterPath shape = bodyShape(b);
    QLinearGradient g(kCx - b.shoulders, b.shoulderY - 20, kCx + b.shoulders, kHeight);
    g.setColorAt(0, cloth.lighter(125));
    g.setColorAt(0.45, cloth);
    g.setColorAt(1, cloth.darker(185));
    fillPath(p, shape, g);
    // The round of each shoulder catches the light; the arms are drawn over the sides with arm().
    p.save();
    p.setClipPath(shape);
    for (double side : {-1.0, 1.0}) {
        QRadialGradient round(QPointF(kCx + side * (b.shoulders - 18), b.shoulderY + 12), 34);
        // The left shoulder is lit more strongly than the right, in line with the light from the
        // upper left. The gradient ends in the cloth's colour at alpha 0, so it melts into the
        // fill.
        round.setColorAt(0, withAlpha(cloth.lighter(side < 0 ? 150 : 115), 120));
        round.setColorAt(1, withAlpha(cloth, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(round);
        p.drawEllipse(QPointF(kCx + side * (b.shoulders - 18), b.shoulderY + 12), 34, 30);
    }
    p.restore();
    contour(p, shape, cloth, 1.5);
}

// Draws the hair behind the figure as one solid shape that also covers the area of face and neck,
// so it has to be painted before them. bottom is a height in the picture, not an offset from kCy,
// and is expected below kCy + 40. width is nearly the full width, since each side reaches 0.55 to
// 0.59 of it.
void hairBack(QPainter& p, QColor colour, double bottom, double width, double wave) {
    QPainterPath back;
    back.moveTo(kCx, kCy - 86);
    back.cubicTo(kCx + 62, kCy - 86, kCx + width * 0.5, kCy - 20, kCx + width * 0.55, kCy + 40);
    // The hem: straight, or in waves of `wave` pixels.
    const int steps = 24;
    QPointF last(kCx + width * 0.55, kCy + 40);
    // Goes down the right edge. The factor 9.4 is close to three times pi, about one and a half
    // waves, so the sine is almost zero again at the end and the edge meets the hem near 0.59 *
    // width. With width 100 the edge drifts from 55 to 59 px off centre.
    for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double y = kCy + 40 + (bottom - kCy - 40) * t;
        const double x = kCx + width * (0.55 + 0.04 * t) + wave * std::sin(t * 9.4);
        back.quadTo(last.x() + wave * 0.8 * std::cos(t * 9.4), (last.y() + y) / 2, x, y);
        last = QPointF(x, y);
    }
    // The hem from right to left: the factor runs from 0.59 through 0 at the middle to -0.59. Wavy
    // hair has its hem lifted by up to 8 px in places; straight hair keeps it level.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        back.lineTo(kCx + width * (0.59 - 1.18 * t),
                    bottom - (wave > 0 ? 8 * std::abs(std::sin(t * 12)) : 0));
    }
    // The hem loop does not update `last`. Without this line the first curve of the left side
    // would take its midpoint from the right edge.
    last = QPointF(kCx - width * 0.59, bottom);
    // Climbs the left edge back to the height of the temples. The phase is moved by 1 so that the
    // two sides do not wave as exact mirror images.
    for (int i = steps - 1; i >= 0; --i) {
        const double t = double(i) / steps;
        const double y = kCy + 40 + (bottom - kCy - 40) * t;
        const double x = kCx - width * (0.55 + 0.04 * t) - wave * std::sin(t * 9.4 + 1);
        back.quadTo(last.x() - wave * 0.8 * std::cos(t * 9.4 + 1), (last.y() + y) / 2, x, y);
        last = QPointF(x, y);
    }
    back.cubicTo(kCx - width * 0.5, kCy - 20, kCx - 62, kCy - 86, kCx, kCy - 86);
    QLinearGradient g(0, kCy - 90, 0, bottom);
    g.setColorAt(0, colour.lighter(110));
    g.setColorAt(1, colour.darker(190));
    fillOutlined(p, back, g, colour);
    if (wave == 0) {  // strands: a few lighter and darker lines falling down the curtain
        p.save();
        p.setClipPath(back);
        p.setBrush(Qt::NoBrush);
        for (int k = 0; k < 12; ++k) {
            const double side = k % 2 ? 1.0 : -1.0;
            // Strands alternate between the sides and spread outwards from 0.2 to 0.53 of the
            // width, which keeps their ends within the edge at 0.59.
            const double x = kCx + side * width * (0.2 + 0.03 * k);
            QPainterPath strand;
            strand.moveTo(kCx + side * 30, kCy - 70);
            strand.cubicTo(x + side * 12, kCy - 50, x + side * 4, kCy + 40, x, bottom);
            // One strand in three is lighter than the hair, the other two darker.
            p.setPen(QPen(withAlpha(k % 3 ? colour.darker(150) : colour.lighter(150), 90), 1.2));
            p.drawPath(strand);
        }
        p.restore();
    }
    if (wave > 0) {  // the waves' light and shade running down the curtain
        p.save();
        p.setClipPath(back);
        for (double side : {-1.0, 1.0}) {
            for (int k = 0; k < 4; ++k) {
                QPainterPath strand;
                const double x0 = kCx + side * (width * 0.3 + k * 9);
                strand.moveTo(x0, kCy + 20);
                for (int i = 1; i <= 12; ++i) {
                    const double t = i / 12.0;
                    // Adding k to the phase shifts each strand's wave against its neighbour's, so
                    // the four on a side do not run in parallel.
                    strand.lineTo(x0 + side * wave * 1.2 * std::sin(t * 9.4 + k),
                                  kCy + 20 + (bottom - kCy - 20) * t);
                }
                p.setPen(QPen(withAlpha(k % 2 ? colour.darker(170) : colour.lighter(150), 120),
                              k % 2 ? 3 : 2, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                p.drawPath(strand);
            }
        }
        p.restore();
    }
}

// Draws the front hair as one outline: over the crown from left to right, then back along the
// forehead lock by lock. fringeY is a height in the picture, while sideLength counts from kCy and
// part from kCx. locks must be at least 1, since the width is divided by it.
void fringe(QPainter& p, QColor colour, int locks, double fringeY, double sideLength, double width,
            double part) {
    QPainterPath front;
    front.moveTo(kCx - width, kCy + sideLength);
    front.cubicTo(kCx - width - 6, kCy - 40, kCx - 40, kCy - 84, kCx + part, kCy - 84);
    front.cubicTo(kCx + 44, kCy - 84, kCx + width + 6, kCy - 40, kCx + width, kCy + sideLength);
    front.lineTo(kCx + width - 9, kCy + sideLength * 0.25);
    const double left = kCx - width + 7, right = kCx + width - 7;
    // Counts down because the outline has arrived at the right side and must return to the left.
    for (int i = locks; i >= 0; --i) {
        const double x = left + (right - left) * i / locks;
        // The locks sweep away from the parting, longer at the sides.
        const double tipY = fringeY + 10 * std::abs(x - kCx - part) / width + ((i % 2) ? 5 : 0);
        const double sweep = (x < kCx + part ? -1 : 1) * 5;
        // Each lock a soft tapering curl: up from the last tip into a shallow gap, then down
        // along a rounded edge to its own tip.
        const double gapY = tipY - 13 - std::abs(i - locks / 2.0);
        const double step = (right - left) / locks;
        // The first lock on the right has no tip before it to curl up from, so it is reached by a
        // straight line. The others rise into the gap at 0.3 of a step to their right and then
        // fall to their own tip.
        if (i < locks) {
            front.quadTo(x + step * 0.55, tipY + 2, x + step * 0.3 + sweep * 0.2, gapY);
            front.quadTo(x + sweep * 0.2, gapY + 2, x + sweep, tipY);
        } else {
            front.lineTo(x + sweep, tipY);
        }
    }
    front.lineTo(kCx - width + 9, kCy + sideLength * 0.25);
    front.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 40);
    g.setColorAt(0, colour.lighter(135));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(160));
    fillOutlined(p, front, g, colour);
    p.save();
    p.setClipPath(front);
    p.setPen(QPen(withAlpha(colour.lighter(180), 110), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(kCx - 42, kCy - 76, 84, 50), 50 * 16, 90 * 16);
    p.setPen(QPen(withAlpha(colour.darker(170), 110), 1.1));
    for (int k = 0; k < 9; ++k) {  // the locks' partings, sweeping down from the crown
        const double x = kCx - width + 10 + (2 * width - 20) * k / 8.0;
        QPainterPath line;
        // The partings start close together near the parting, at 0.3 of their final spread, and
        // fan out to just above the fringe's height.
        line.moveTo(kCx + part + (x - kCx) * 0.3, kCy - 80);
        line.quadTo(x, kCy - 60, x + (x < kCx + part ? -3 : 3), fringeY - 2);
        p.drawPath(line);
    }
    p.restore();
}

// Draws a loose lock as a ribbon around a sine-shaped centreline from root to tip. root and tip
// must be different points, as their direction sets the normal. turns counts full waves; the
// centreline ends exactly on tip when it is a multiple of one half, because the sine is then zero.
void lock(QPainter& p, QPointF root, QPointF tip, double width, double sway, QColor colour,
          double turns) {
    const QPointF along = tip - root;
    const double length = std::max(1e-6, std::hypot(along.x(), along.y()));
    const QPointF n(-along.y() / length, along.x() / length);
    const int steps = 16;
    std::vector<QPointF> left, right, centre;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const QPointF c = root + along * t + n * (sway * std::sin(t * 2 * M_PI * turns));
        // The half-width begins at 40%, is full from t = 0.12 and thins towards the tip; the 0.4
        // added at the end keeps the tip from vanishing. For width 20 this gives 4.4 px at the
        // root, about 9.4 at t = 0.125 and 0.4 at the tip.
        const double half = width * 0.5 * std::pow(1 - t, 0.8) * std::min(1.0, 0.4 + t * 5) + 0.4;
        // The ribbon's own normal, from the centreline's slope.
        const QPointF slope = along / length + n * (sway * 2 * M_PI * turns / length *
                                                    std::cos(t * 2 * M_PI * turns));
        const double sl = std::hypot(slope.x(), slope.y());
        const QPointF m(-slope.y() / sl, slope.x() / sl);
        centre.push_back(c);
        left.push_back(c + m * half);
        right.push_back(c - m * half);
    }
    QPainterPath s;
    s.moveTo(left[0]);
    for (int i = 1; i <= steps; ++i) s.lineTo(left[i]);
    for (int i = steps; i >= 0; --i) s.lineTo(right[i]);
    s.closeSubpath();
    QLinearGradient g(root, tip);
    g.setColorAt(0, colour.lighter(108));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(150));
    fillOutlined(p, s, g, colour);
    p.save();
    p.setClipPath(s);
    p.setBrush(Qt::NoBrush);
    QPainterPath shine, shade;
    for (int i = 0; i <= steps; ++i) {
        // For a lock that hangs down, `left` is the picture's left. The shine runs 45% of the way
        // to that edge and the shade 70% of the way to the other, which keeps the light on the
        // same side as on the figure.
        const QPointF a = centre[i] + (left[i] - centre[i]) * 0.45;
        const QPointF b = centre[i] + (right[i] - centre[i]) * 0.7;
        if (i == 0) {
            shine.moveTo(a);
            shade.moveTo(b);
        } else {
            shine.lineTo(a);
            shade.lineTo(b);
        }
    }
    p.setPen(QPen(withAlpha(colour.lighter(165), 150), std::max(1.5, width * 0.12), Qt::SolidLine,
                  Qt::RoundCap));
    p.drawPath(shine);
    p.setPen(QPen(withAlpha(colour.darker(190), 130), std::max(1.5, width * 0.16), Qt::SolidLine,
                  Qt::RoundCap));
    p.drawPath(shade);
    p.restore();
}

// A cap whose outer edge goes over the skull and whose inner edge comes back along the hairline.
// hairline is a height above kCy, so a larger value bares more forehead; volume pushes the outer
// edge up and outwards without moving the hairline.
void shortHair(QPainter& p, const Look& f, QColor colour, double hairline, double volume) {
    QPainterPath cap;
    cap.moveTo(kCx - f.cheek - 2, kCy - 2);
    // The control points lie well above the skull because a cubic reaches just three quarters of
    // the way to them. With crown 70 and volume 0 they are 101 px above kCy, and the hair peaks at
    // about 76, some 6 px over the head.
    cap.cubicTo(kCx - f.cheek - 8 - volume, kCy - f.crown * 1.3 - 10 - volume,
                kCx + f.cheek + 8 + volume, kCy - f.crown * 1.3 - 10 - volume, kCx + f.cheek + 2,
                kCy - 2);
    cap.lineTo(kCx + f.cheek - 4, kCy - 6);
    cap.cubicTo(kCx + f.cheek - 6, kCy - hairline + 8, kCx + 24, kCy - hairline, kCx,
                kCy - hairline + 2);
    cap.cubicTo(kCx - 24, kCy - hairline, kCx - f.cheek + 6, kCy - hairline + 8, kCx - f.cheek + 4,
                kCy - 6);
    cap.closeSubpath();
    QLinearGradient g(kCx - 50, kCy - 90, kCx + 50, kCy);
    g.setColorAt(0, colour.lighter(145));
    g.setColorAt(0.5, colour);
    g.setColorAt(1, colour.darker(180));
    fillOutlined(p, cap, g, colour);
    p.save();
    p.setClipPath(cap);
    p.setPen(QPen(withAlpha(colour.lighter(170), 110), 1.2));
    // Seven strokes fan out from the hairline: their spacing grows from 10 px at the forehead to
    // 16 px above the crown, and the clip trims what passes the cap.
    for (int k = -3; k <= 3; ++k) {
        QPainterPath stroke;
        stroke.moveTo(kCx + k * 10, kCy - hairline + 4);
        stroke.quadTo(kCx + k * 13, kCy - f.crown + 4, kCx + k * 16, kCy - f.crown - 6);
        p.drawPath(stroke);
    }
    p.restore();
}

namespace {

// A limb's segment from `a` to `b`, `ra` and `rb` half-widths, with round ends.
QPainterPath taper(QPointF a, QPointF b, double ra, double rb) {
    // d points along the limb and n across it. The floor on the length avoids a division by zero
    // when both ends coincide; the path then collapses to a point.
    const QPointF along = b - a;
    const double length = std::max(1e-6, std::hypot(along.x(), along.y()));
    const QPointF d = along / length;
    const QPointF n(-d.y(), d.x());
    QPainterPath s;
    s.moveTo(a + n * ra);
    s.lineTo(b + n * rb);
    // One cubic with control points at 4/3 of the radius beyond the end reaches the radius at its
    // middle, which is close to a half circle. The same 1.33 rounds the ends in jointed().
    s.cubicTo(b + n * rb + d * rb * 1.33, b - n * rb + d * rb * 1.33, b - n * rb);
    s.lineTo(a - n * ra);
    s.cubicTo(a - n * ra - d * ra * 1.33, a + n * ra - d * ra * 1.33, a + n * ra);
    s.closeSubpath();
    return s;
}

// A limb in two segments (`a` to the joint `b`, then to `c`) as one outline: round ends, the
// outer side of the joint rounded, the inner side folded.
QPainterPath jointed(QPointF a, QPointF b, QPointF c, double ra, double rb, double rc) {
    const auto unit = [](QPointF v) {
        const double l = std::max(1e-6, std::hypot(v.x(), v.y()));
        return v / l;
    };
    const QPointF d1 = unit(b - a), d2 = unit(c - b);
    const QPointF n1(-d1.y(), d1.x()), n2(-d2.y(), d2.x());
    // For a limb going right and then down, d1 is (1, 0) and d2 is (0, 1), so turn is 1. n1 is
    // then (0, 1), which points down, to the side of the bend.
    const double turn = d1.x() * d2.y() - d1.y() * d2.x();  // > 0: bends towards +n
    QPointF nm = unit(n1 + n2);
    // The corner lies rb / cosHalf from the joint: 1.41 * rb at a right angle. The floor of 0.5
    // limits it to twice rb, as the corner would otherwise shoot far out on a sharp bend.
    const double cosHalf = std::max(0.5, nm.x() * n1.x() + nm.y() * n1.y());
    const QPointF miter = nm * (rb / cosHalf);
    QPainterPath s;
    s.moveTo(a + n1 * ra);
    // The outline runs along the +n side to c, round the end and back along the -n side. On the
    // inner side the edges meet in the single mitre point; on the outer side that point is the
    // control point of a curve. The second test of turn swaps the two treatments for the way back.
    if (turn > 0) {  // +n is the inner side
        s.lineTo(b + miter);
        s.lineTo(c + n2 * rc);
    } else {
        s.lineTo(b + n1 * rb);
        s.quadTo(b + miter, b + n2 * rb);
        s.lineTo(c + n2 * rc);
    }
    s.cubicTo(c + n2 * rc + d2 * rc * 1.33, c - n2 * rc + d2 * rc * 1.33, c - n2 * rc);
    if (turn > 0) {
        s.lineTo(b - n2 * rb);
        s.quadTo(b - miter, b - n1 * rb);
    } else {
        s.lineTo(b - miter);
    }
    s.lineTo(a - n1 * ra);
    s.cubicTo(a - n1 * ra - d1 * ra * 1.33, a + n1 * ra - d1 * ra * 1.33, a + n1 * ra);
    s.closeSubpath();
    return s;
}

}  // namespace

// The sleeve's outline in picture coordinates. An empty clip means the arm is not cut at all,
// rather than cut to nothing.
QPainterPath armShape(const Arm& a) {
    QPainterPath s = jointed(a.shoulder, a.elbow, a.wrist, a.shoulderR, a.elbowR, a.wristR);
    if (!a.clip.isEmpty()) s = s.intersected(a.clip);
    return s;
}

void arm(QPainter& p, const Arm& a, QColor cloth) {
    const auto unit = [](QPointF v) { return v / std::max(1e-6, std::hypot(v.x(), v.y())); };
    const QPointF d1 = unit(a.elbow - a.shoulder), d2 = unit(a.wrist - a.elbow);
    // The dot product of two unit vectors is the cosine of the turn, so -0.3 is passed when the
    // forearm turns back by more than about 107 degrees. Both segments then overlap, and a single
    // outline could not show which one is in front.
    if (d1.x() * d2.x() + d1.y() * d2.y() < -0.3) {
        // Folded tight (a hand raised to the face): the forearm drawn over the upper arm.
        Arm upper = a, fore = a;
        // Each half gets its own midpoint as its elbow and is therefore straight. Its dot product
        // is 1, so the nested calls take the normal path and the recursion stops after one level.
        upper.elbow = (a.shoulder + a.elbow) / 2, upper.elbowR = (a.shoulderR + a.elbowR) / 2;
        // The upper part runs one pixel past the elbow so that the two parts overlap there. It has
        // no cuff because its end is the elbow, not the wrist.
        upper.wrist = a.elbow + d1, upper.wristR = a.elbowR, upper.cuff = false;
        fore.shoulder = a.elbow, fore.shoulderR = a.elbowR;
        fore.elbow = (a.elbow + a.wrist) / 2, fore.elbowR = (a.elbowR + a.wristR) / 2;
        arm(p, upper, cloth);
        // The lighter cloth sets the forearm off from the upper arm it covers.
        arm(p, fore, cloth.lighter(114));
        return;
    }
    const QPainterPath shape = armShape(a);
    fillPath(p, shape.translated(4, 3), rgba(0, 0, 0, 45));  // its shadow on the chest beside it
    // Lit from the upper left: across the upper arm, light on its left edge, shade on its right.
    const QPointF along = a.elbow - a.shoulder;
    const double length = std::max(1e-6, std::hypot(along.x(), along.y()));
    QPointF n(-along.y() / length, along.x() / length);
    // The normal may point either way, depending on how the arm hangs. Turning it to the left
    // keeps the light stop of the gradient on the lit side for both arms.
    if (n.x() > 0) n = -n;  // n points to the picture's left
    const QPointF mid = (a.shoulder + a.elbow) / 2;
    QLinearGradient g(mid + n * a.shoulderR * 1.2, mid - n * a.shoulderR * 1.2);
    g.setColorAt(0, cloth.lighter(128));
    g.setColorAt(0.45, cloth);
    g.setColorAt(1, cloth.darker(175));
    fillPath(p, shape, g);
    p.save();
    p.setClipPath(shape);
    // The forearm shaded across its own length: lit on its upper side, in shade below.
    const QPointF forearm = a.wrist - a.elbow;
    const double fl = std::max(1e-6, std::hypot(forearm.x(), forearm.y()));
    {
        QPointF m(-forearm.y() / fl, forearm.x() / fl);
        // An upright forearm has no upper side, so the left one is taken as the lit side.
        if (m.y() > 0 || (m.y() == 0 && m.x() > 0)) m = -m;  // m points up (or left)
        const QPointF centre = (a.elbow + a.wrist) / 2;
        QLinearGradient fg(centre + m * a.elbowR, centre - m * a.elbowR);
        fg.setColorAt(0, cloth.lighter(120));
        fg.setColorAt(0.5, cloth);
        fg.setColorAt(1, cloth.darker(165));
        // The patch starts 0.6 of the elbow's radius down the forearm, but its round end reaches
        // back by a full radius and so covers the joint. The clip to the sleeve hides whatever
        // passes the outline.
        p.fillPath(taper(a.elbow + forearm / fl * a.elbowR * 0.6, a.wrist, a.elbowR, a.wristR), fg);
    }
    // The crease inside the elbow, on the side the arm bends to (towards the body if straight).
    QPointF across(-along.y() / length, along.x() / length);
    const double bend = along.x() * forearm.y() - along.y() * forearm.x();
    // The cross product divided by both lengths is the sine of the bend, so below 0.05, about 3
    // degrees, the arm counts as straight and the crease is turned towards kCx. Otherwise the sign
    // tells on which side the arm folds.
    if (std::abs(bend) < 0.05 * length * fl ? (across.x() * (kCx - a.elbow.x()) < 0) : bend < 0)
        across = -across;
    QPainterPath crease;
    crease.moveTo(a.elbow + across * a.elbowR * 0.95 - along / length * 4);
    crease.quadTo(a.elbow + across * a.elbowR * 0.5,
                  a.elbow + across * a.elbowR * 0.15 + forearm / fl * a.elbowR * 0.5);
    p.setPen(QPen(withAlpha(cloth.darker(240), 140), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(crease);
    if (a.cuff) {
        const QPointF n2(-forearm.y() / fl, forearm.x() / fl);
        // The cuff sits 5 px above the wrist. It is drawn while the clip is still set, so its
        // round ends stop at the sleeve's edge.
        const QPointF at = a.wrist - forearm / fl * 5;
        p.setPen(QPen(withAlpha(cloth.darker(220), 200), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + n2 * a.wristR, at - n2 * a.wristR);
    }
    p.restore();
    contour(p, shape, cloth, 1.4);
}

// Draws an open or half-closed hand from the wrist outwards. At 0 degrees the fingers point right,
// at 90 down. size is about the hand's length: uncurled, the longest finger's last point lies at
// 0.48 + 0.275 + 0.25 = 1.005 of it. thumbSide is a sign, 1 or -1, that mirrors thumb and fingers.
void hand(QPainter& p, QPointF wrist, double degrees, double size, QColor skin, double thumbSide,
          double curl, bool thumbOver) {
    p.save();
    p.translate(wrist);
    p.rotate(degrees);
    // Local frame: x runs from the wrist to the fingertips, y across the hand (thumb at
    // thumbSide). Lit from one side: the far fingers a shade darker.
    const double s = size;
    // Kept as a lambda because its place in the order varies: before the fingers and palm it is
    // partly hidden by them, after them it lies across the hand.
    const auto drawThumb = [&] {
        const QPainterPath t = jointed(
            QPointF(s * 0.1, thumbSide * s * 0.2), QPointF(s * 0.42, thumbSide * s * 0.36),
            QPointF(s * (0.62 - 0.2 * curl), thumbSide * s * 0.3), s * 0.12, s * 0.085, s * 0.075);
        fillOutlined(p, t, skin.lighter(103), skin);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(skin.lighter(130), 200));
        p.drawEllipse(QPointF(s * (0.6 - 0.2 * curl), thumbSide * s * 0.31), s * 0.045, s * 0.035);
    };
    if (!thumbOver) drawThumb();
    const double lengths[4] = {0.44, 0.5, 0.47, 0.37};  // index … little finger
    // Goes from the little finger to the index, so each finger overlaps the one further from the
    // thumb.
    for (int k = 3; k >= 0; --k) {
        // Spreads the four roots evenly across the hand, at 0.15, 0.05, -0.05 and -0.15 of its
        // size, with the index on the thumb's side.
        const double y = thumbSide * s * (0.15 - k * 0.1);
        const double l = s * lengths[k];
        const QPointF root(s * 0.48 - (k == 3 ? s * 0.05 : 0), y);
        // Each finger in two joints; `curl` turns the second away from us, so it shows shorter.
        const double bend = curl * 0.35;
        const QPointF knuckle = root + QPointF(l * 0.55, 0);
        // The second joint takes half the finger's length and shrinks with the curl: at curl 1 it
        // keeps 0.4 of that, or 0.2 of the finger. The small turn towards the thumb's side keeps
        // the tip from looking cut off.
        const QPointF tip = knuckle + QPointF(std::cos(bend), thumbSide * std::sin(bend)) * l *
                                          0.5 * (1 - 0.6 * curl);
        const double r = s * (k == 3 ? 0.05 : 0.058);
        const QPainterPath finger = jointed(root, knuckle, tip, r, r * 0.95, r * 0.85);
        fillOutlined(p, finger, k % 2 ? skin.darker(106) : skin, skin);
    }
    // Painted after the fingers, so it covers their round root ends and they seem to grow out of
    // the hand.
    QPainterPath palm;  // narrow at the wrist, broad and rounded across the knuckles
    palm.moveTo(-s * 0.02, -s * 0.13);
    palm.cubicTo(s * 0.2, -s * 0.2, s * 0.42, -s * 0.24, s * 0.52, -s * 0.17);
    palm.cubicTo(s * 0.58, -s * 0.08, s * 0.58, s * 0.12, s * 0.5, s * 0.2);
    palm.cubicTo(s * 0.36, s * 0.26, s * 0.14, s * 0.2, -s * 0.02, s * 0.13);
    palm.closeSubpath();
    QLinearGradient pg(0, -s * 0.25, 0, s * 0.25);
    pg.setColorAt(0, skin.lighter(106));
    pg.setColorAt(1, skin.darker(122));
    fillOutlined(p, palm, pg, skin);
    p.setPen(QPen(withAlpha(skin.darker(160), 110), 1));  // the knuckles' line
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(s * 0.46, -s * 0.16), QPointF(s * 0.46, s * 0.17));
    if (thumbOver) drawThumb();
    p.restore();
}

// The ring floats `lift` px above the crown. It is a flat ellipse stroked twice, first wide and
// translucent and then thin and bright, so that the line appears to shine.
void halo(QPainter& p, const Look& f, double lift) {
    const QPointF centre(kCx, kCy - f.crown - lift);
    glow(p, centre, 70, rgba(255, 236, 170), 0.22);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(255, 226, 140, 110), 8));
    p.drawEllipse(centre, 46, 10);
    p.setPen(QPen(rgba(255, 250, 220, 240), 2.6));
    p.drawEllipse(centre, 46, 10);
    p.restore();
}

// Draws a closed hand with its sleeved forearm. The wrist is taken 0.55 of the size below `at`,
// and elbowward must be a different point from it, since the sleeve's direction is divided by the
// distance between them.
void fist(QPainter& p, QPointF at, double size, QColor skin, double thumbSide, QColor sleeve,
          QPointF elbowward) {
    // The forearm in its sleeve first, tapering from the frame's edge to the wrist.
    const QPointF wrist = at + QPointF(0, size * 0.55);
    const QPointF along = elbowward - wrist;
    const double length = std::hypot(along.x(), along.y());
    const QPointF across(-along.y() / length, along.x() / length);
    QPainterPath arm;
    arm.moveTo(wrist + across * size * 0.36);
    arm.lineTo(elbowward + across * size * 0.62);
    arm.lineTo(elbowward - across * size * 0.62);
    arm.lineTo(wrist - across * size * 0.36);
    arm.closeSubpath();
    QLinearGradient sg(wrist + across * size, wrist - across * size);
    sg.setColorAt(0, sleeve.lighter(115));
    sg.setColorAt(1, sleeve.darker(170));
    fillOutlined(p, arm, sg, sleeve);
    QPainterPath cuff;
    // The cuff lies 6 px from the wrist towards the elbow and reaches 0.42 of the size to each
    // side, slightly beyond the sleeve's 0.36, so it reads as a band around it.
    cuff.moveTo(wrist + across * size * 0.42 + along / length * 6);
    cuff.lineTo(wrist - across * size * 0.42 + along / length * 6);
    p.setPen(QPen(sleeve.darker(220), 2.2));
    p.drawPath(cuff);
    // The back of the hand and the four fingers curled towards us, one above the other, each
    // with its knuckle; the thumb wraps over the first finger from the inner side.
    QLinearGradient g(at.x() - size / 2, 0, at.x() + size / 2, 0);
    g.setColorAt(0, skin.lighter(106));
    g.setColorAt(1, skin.darker(140));
    QPainterPath palm;
    palm.addRoundedRect(QRectF(at.x() - size * 0.42, at.y() - size * 0.5, size * 0.84, size * 1.1),
                        size * 0.3, size * 0.3);
    fillOutlined(p, palm, g, skin);
    // The fingers are 0.23 of the size high and 0.24 apart, so a hair's breadth of palm separates
    // them. The four together reach from 0.46 above the centre to 0.49 below it and cover nearly
    // the whole palm.
    for (int k = 0; k < 4; ++k) {
        QPainterPath finger;
        const double y = at.y() - size * 0.46 + k * size * 0.24;
        finger.addRoundedRect(QRectF(at.x() - size * 0.5, y, size * 0.92, size * 0.23), size * 0.11,
                              size * 0.11);
        fillOutlined(p, finger, k % 2 ? skin.darker(104) : skin, skin);
        p.setPen(QPen(withAlpha(skin.darker(170), 150), 1));
        p.drawLine(QPointF(at.x() - thumbSide * size * 0.05, y + size * 0.04),
                   QPointF(at.x() - thumbSide * size * 0.05, y + size * 0.19));
    }
    QPainterPath thumb;
    // The thumb starts at the edge of the fist on the thumb's side. The offsets after it are
    // multiplied by -thumbSide, so it bends inwards over the fingers for either hand; it must be
    // drawn after them.
    const QPointF root(at.x() + thumbSide * size * 0.42, at.y() + size * 0.05);
    thumb.moveTo(root + QPointF(0, -size * 0.16));
    thumb.quadTo(root + QPointF(-thumbSide * size * 0.2, -size * 0.5),
                 root + QPointF(-thumbSide * size * 0.62, -size * 0.4));
    thumb.quadTo(root + QPointF(-thumbSide * size * 0.7, -size * 0.26),
                 root + QPointF(-thumbSide * size * 0.5, -size * 0.22));
    thumb.quadTo(root + QPointF(-thumbSide * size * 0.1, -size * 0.2),
                 root + QPointF(0, size * 0.14));
    thumb.closeSubpath();
    fillOutlined(p, thumb, skin.lighter(104), skin);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(skin.lighter(130), 200));  // the thumbnail
    p.drawEllipse(root + QPointF(-thumbSide * size * 0.56, -size * 0.33), size * 0.07, size * 0.05);
}

// A soft pool of light. strength runs from 0 to 1 and sets the alpha at the centre, 0.5 giving
// 127. The ellipse has the gradient's own radius, where the colour has faded to nothing, so no
// edge shows.
void backdropLight(QPainter& p, QPointF at, double radius, QColor colour, double strength) {
    QRadialGradient g(at, radius);
    g.setColorAt(0, withAlpha(colour, int(255 * strength)));
    g.setColorAt(1, withAlpha(colour, 0));
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(at, radius, radius);
    p.restore();
}

}  // namespace pictures
