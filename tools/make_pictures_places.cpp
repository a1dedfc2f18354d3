#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <vector>

#include "make_pictures_people_kit.h"
#include "make_pictures_scenes.h"

namespace pictures {
namespace {

const QRectF kFrame(0, 0, kWidth, kHeight);

// A full moon or planet body lit from the upper left.
void sphere(QPainter& p, QPointF centre, double radius, QColor light, QColor mid, QColor dark) {
    QRadialGradient g(centre - QPointF(radius * 0.4, radius * 0.4), radius * 1.5);
    g.setColorAt(0, light);
    g.setColorAt(0.45, mid);
    g.setColorAt(1, dark);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
    p.restore();
}

// Jupiter: banded clouds clipped to its disc, with the great storm.
void jupiter(QPainter& p, Rng& rng, QPointF centre, double radius) {
    glow(p, centre, radius * 1.35, rgba(255, 200, 150), 0.25);
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    p.save();
    p.setClipPath(disc);
    p.setPen(Qt::NoPen);
    const QColor bands[] = {rgba(222, 196, 160), rgba(180, 120, 80),  rgba(236, 220, 190),
                            rgba(196, 140, 96),  rgba(228, 206, 170), rgba(160, 100, 70),
                            rgba(232, 214, 182)};
    double y = centre.y() - radius;
    int i = 0;
    while (y < centre.y() + radius) {
        double h = rng.range(radius * 0.08, radius * 0.22);
        p.setBrush(bands[i++ % 7]);
        QPainterPath band;
        band.moveTo(centre.x() - radius, y);
        for (double x = centre.x() - radius; x <= centre.x() + radius; x += 4)
            band.lineTo(x, y + 2.5 * std::sin(x * 0.09 + i));
        band.lineTo(centre.x() + radius, y + h + 2);
        band.lineTo(centre.x() - radius, y + h + 2);
        p.drawPath(band);
        y += h;
    }
    p.setBrush(rgba(190, 90, 60));
    p.drawEllipse(centre + QPointF(radius * 0.25, radius * 0.35), radius * 0.2, radius * 0.11);
    // The night side.
    QRadialGradient shade(centre - QPointF(radius * 0.5, radius * 0.5), radius * 2.1);
    shade.setColorAt(0.3, rgba(0, 0, 0, 0));
    shade.setColorAt(0.62, rgba(0, 0, 0, 235));
    p.setBrush(shade);
    p.drawEllipse(centre, radius + 1, radius + 1);
    p.restore();
}

// One eye of the faith's symbol: an almond with a glowing iris.
void symbolEye(QPainter& p, QPointF at, double width, QColor iris, QColor gold) {
    glow(p, at, width * 1.3, iris, 0.35);
    QPainterPath almond;
    almond.moveTo(at.x() - width / 2, at.y());
    almond.quadTo(at.x(), at.y() - width * 0.55, at.x() + width / 2, at.y());
    almond.quadTo(at.x(), at.y() + width * 0.55, at.x() - width / 2, at.y());
    p.save();
    p.setPen(QPen(gold, 3));
    p.setBrush(rgba(20, 12, 8));
    p.drawPath(almond);
    p.setClipPath(almond);
    QRadialGradient g(at, width * 0.22);
    g.setColorAt(0, rgba(255, 255, 255));
    g.setColorAt(0.45, iris);
    g.setColorAt(1, iris.darker(250));
    p.setPen(QPen(gold, 1.5));
    p.setBrush(g);
    p.drawEllipse(at, width * 0.2, width * 0.2);
    p.setBrush(rgba(10, 5, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(at, width * 0.05, width * 0.12);
    p.restore();
    glow(p, at, width * 0.3, iris.lighter(150), 0.5);
}

void dunes(QPainter& p, Rng& rng, QColor far, QColor nearLit, QColor nearShade) {
    const double bases[] = {330, 360, 395, 440};
    for (int layer = 0; layer < 4; ++layer) {
        double t = layer / 3.0;
        QPainterPath dune = ridge(rng, bases[layer], 14 + 6 * layer, 1.2 - 0.2 * layer);
        QLinearGradient g(0, bases[layer] - 30, kWidth, bases[layer] + 60);
        g.setColorAt(0, mix(far, nearLit, t));
        g.setColorAt(1, mix(far.darker(130), nearShade, t));
        fillPath(p, dune, g);
    }
}

// The desert the travellers cross, in the low light of morning: a pale sky warming to gold at the
// horizon, the sun low on the left, the dunes lit on their left flanks.
void morningDesert(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0, rgba(96, 150, 206)},
                  {0.42, rgba(180, 206, 224)},
                  {0.6, rgba(250, 222, 176)},
                  {1, rgba(200, 140, 90)}});
    glow(p, QPointF(40, 250), 160, rgba(255, 236, 190), 0.55);
    sphere(p, QPointF(40, 250), 22, rgba(255, 255, 240), rgba(255, 246, 214), rgba(255, 226, 170));
    for (int i = 0; i < 5; ++i) {  // thin high clouds
        QPainterPath cloud;
        const double y = rng.range(60, 200), x = rng.range(-40, 200);
        cloud.addEllipse(QPointF(x + 60, y), rng.range(50, 90), rng.range(3, 6));
        fillPath(p, cloud, rgba(255, 255, 255, 70));
    }
    dunes(p, rng, rgba(220, 180, 150), rgba(236, 178, 110), rgba(150, 90, 60));
}

// One of the captives in the cell, seen through the bars: sitting on the floor with the knees
// drawn up, the arms round the shins and the head laid on the knees, eyes closed. `scale` 1 is
// a grown man; `horns` marks the demon スクブス, otherwise the dog's ears and tail of 犬丸.
void captive(QPainter& p, QPointF seat, double scale, QColor hair, QColor cloth, bool horns) {
    p.save();
    p.translate(seat);
    p.scale(scale, scale);
    const QColor skin = rgba(220, 184, 158);
    const auto fill = [&p](const QPainterPath& path, QColor colour) {
        p.setPen(QPen(colour.darker(230), 1.2));
        p.setBrush(colour);
        p.drawPath(path);
    };
    if (!horns) {  // her tail, curled on the straw behind her
        QPainterPath tail;
        tail.moveTo(-30, -6);
        tail.quadTo(-58, -4, -56, -24);
        tail.quadTo(-50, -12, -30, -14);
        tail.closeSubpath();
        fill(tail, hair);
    }
    QPainterPath back;  // the back, bent forward over the knees
    back.moveTo(-34, 0);
    back.cubicTo(-40, -30, -30, -62, -6, -66);
    back.lineTo(8, -52);
    back.lineTo(0, 0);
    back.closeSubpath();
    fill(back, cloth.darker(115));
    QPainterPath legs;  // thigh up to the knee, shin down to the foot
    legs.moveTo(-24, -2);
    legs.lineTo(16, -56);
    legs.quadTo(30, -60, 32, -46);
    legs.lineTo(36, -4);
    legs.lineTo(44, -2);
    legs.lineTo(44, 2);
    legs.lineTo(-24, 2);
    legs.closeSubpath();
    fill(legs, cloth);
    // The face in the portraits' manner, small: the kit's head mapped onto this one, its eyes
    // cast down, the brows drawn up.
    const QPointF head(10, -68);
    Look f{skin, horns ? rgba(170, 120, 60) : rgba(110, 80, 50), hair.darker(150), horns};
    if (horns) {
        f.age = 1, f.cheek = 44, f.jaw = 34, f.jawY = 40, f.chin = 8, f.chinY = 62, f.crown = 66;
        f.eyes = EyeStyle::Narrow, f.eyeW = 24, f.eyeH = 9, f.nose = NoseStyle::Straight;
        f.worry = 4, f.frown = 2, f.browThick = 3.4, f.mouthDown = 2.5;
    } else {
        f.age = 0, f.cheek = 46, f.jaw = 36, f.jawY = 30, f.chin = 8, f.chinY = 52, f.crown = 68;
        f.eyes = EyeStyle::Round, f.eyeW = 25, f.eyeH = 14, f.eyeY = 10, f.nose = NoseStyle::Button;
        f.worry = 6, f.browThick = 2.6, f.mouthW = 6, f.mouthDown = 2, f.mouthY = 38;
    }
    f.lid = 0.85, f.browY = 13;
    p.save();
    p.translate(head + QPointF(0, 1));
    p.scale(0.27, 0.27);
    p.translate(-kCx, -kCy);
    pictures::head(p, f);
    features(p, f);
    p.restore();
    QPainterPath crown;  // hair over the top and back of the head
    crown.moveTo(head + QPointF(-14.5, 2));
    crown.cubicTo(head + QPointF(-17, -27), head + QPointF(17, -27), head + QPointF(14.5, -2));
    crown.quadTo(head + QPointF(4, -9), head + QPointF(-14.5, 2));
    fill(crown, hair);
    for (double side : {-1.0, 1.0}) {
        QPainterPath mark;
        if (horns) {  // short thick horns, as in the desert: from the temples up and back
            mark.moveTo(head + QPointF(side * 3, -11));
            mark.cubicTo(head + QPointF(side * 10, -20), head + QPointF(side * 18, -22),
                         head + QPointF(side * 19, -32));
            mark.cubicTo(head + QPointF(side * 22, -22), head + QPointF(side * 16, -12),
                         head + QPointF(side * 11, -7));
            mark.closeSubpath();
            QLinearGradient bone(head + QPointF(side * 4, -10), head + QPointF(side * 19, -32));
            bone.setColorAt(0, rgba(110, 90, 88));
            bone.setColorAt(1, rgba(236, 226, 206));
            p.setPen(QPen(rgba(30, 22, 26), 1.2));
            p.setBrush(bone);
            p.drawPath(mark);
        } else {  // dog's ears, drooping
            mark.moveTo(head + QPointF(side * 7, -10));
            mark.quadTo(head + QPointF(side * 22, -10), head + QPointF(side * 18, 6));
            mark.quadTo(head + QPointF(side * 12, 0), head + QPointF(side * 11, -6));
            mark.closeSubpath();
            fill(mark, hair.darker(115));
        }
    }
    QPainterPath arm;  // the arm round the shins, the hand clasping the other wrist
    arm.moveTo(-4, -58);
    arm.quadTo(8, -40, 36, -34);
    arm.lineTo(36, -26);
    arm.quadTo(4, -30, -12, -50);
    arm.closeSubpath();
    fill(arm, cloth.lighter(115));
    QPainterPath hand;
    hand.addEllipse(QPointF(38, -30), 5, 4.5);
    fill(hand, skin);
    p.restore();
}

}  // namespace

void drawCosmos(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0.0, rgba(4, 3, 18)},
                  {0.45, rgba(18, 10, 44)},
                  {0.75, rgba(10, 14, 40)},
                  {1.0, rgba(2, 2, 8)}});
    nebula(p, rng, QPointF(-40, 60), QPointF(340, 430), 90, rgba(120, 40, 160), rgba(30, 90, 170),
           90);
    nebula(p, rng, QPointF(260, 40), QPointF(40, 300), 60, rgba(170, 60, 90), rgba(60, 40, 150),
           40);
    stars(p, rng, 520, kFrame);

    const QPointF centre(150, 230);
    // The first light at the centre, with faint rays.
    for (int i = 0; i < 24; ++i) {
        double angle = i * M_PI / 12 + rng.range(-0.05, 0.05);
        double length = rng.range(70, 170);
        beam(p, centre, centre + QPointF(std::cos(angle), std::sin(angle)) * length, 1,
             rng.range(2, 5), rgba(255, 240, 200, 70));
    }
    glow(p, centre, 110, rgba(255, 200, 120), 0.45);
    glow(p, centre, 45, rgba(255, 245, 220), 0.9);
    glow(p, centre, 14, rgba(255, 255, 255), 1.0);

    // Seven universes on a tilted ring, each a small world of its own colour.
    const QColor hues[7] = {rgba(255, 110, 90), rgba(255, 190, 80),  rgba(140, 230, 120),
                            rgba(90, 200, 255), rgba(120, 130, 255), rgba(200, 110, 255),
                            rgba(255, 120, 200)};
    p.setPen(QPen(rgba(200, 190, 255, 70), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, 128, 58);
    p.setPen(QPen(rgba(200, 190, 255, 35), 0.8));
    p.drawEllipse(centre, 140, 66);
    for (int i = 0; i < 7; ++i) {
        double angle = -M_PI / 2 + i * 2 * M_PI / 7 + 0.3;
        QPointF at = centre + QPointF(128 * std::cos(angle), 58 * std::sin(angle));
        double depth = 0.75 + 0.25 * std::sin(angle);  // nearer worlds are lower and larger
        double r = 11 * depth;
        glow(p, at, r * 3.2, hues[i], 0.55);
        sphere(p, at, r, hues[i].lighter(160), hues[i], hues[i].darker(300));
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

    // The land below, where the teacher speaks: far hills, and the near hill whose crest the two
    // stand on, its edge caught by the sky's light.
    QLinearGradient land(0, 390, 0, kHeight);
    land.setColorAt(0, rgba(24, 18, 40));
    land.setColorAt(1, rgba(3, 2, 6));
    fillPath(p, ridge(rng, 440, 8, 1.4), land);
    QPainterPath hill;
    hill.moveTo(-10, 470);
    hill.cubicTo(40, 446, 90, 428, 132, 428);
    hill.cubicTo(180, 428, 240, 446, 310, 478);
    hill.lineTo(310, kHeight + 10);
    hill.lineTo(-10, kHeight + 10);
    hill.closeSubpath();
    // Two figures on the crest look up: the hooded teacher, his hand on his staff, and his pupil
    // with her two plaits, her head tipped back, one arm raised towards the light.
    QPainterPath people;
    people.setFillRule(Qt::WindingFill);
    people.moveTo(106, 357);  // the hood, tipped back, over the head
    people.cubicTo(103, 340, 112, 330, 121, 334);
    people.cubicTo(128, 338, 128, 350, 124, 358);
    people.closeSubpath();
    people.moveTo(112, 354);  // shoulders sloping into the robe, widening to the hem
    people.cubicTo(100, 356, 96, 364, 96, 374);
    people.cubicTo(94, 396, 90, 418, 88, 432);
    people.lineTo(142, 432);
    people.cubicTo(138, 414, 134, 392, 134, 372);
    people.cubicTo(134, 362, 128, 355, 120, 354);
    people.closeSubpath();
    QPainterPathStroker thick;
    thick.setCapStyle(Qt::RoundCap);
    thick.setJoinStyle(Qt::RoundJoin);
    thick.setWidth(8);
    QPainterPath sleeve;  // his arm forward and down to the staff
    sleeve.moveTo(101, 366);
    sleeve.quadTo(92, 374, 85, 384);
    people.addPath(thick.createStroke(sleeve));
    people.addEllipse(QPointF(83.5, 385), 4.2, 4.6);  // the hand closed on the staff
    people.addRect(QRectF(81.6, 340, 2.6, 104));      // the staff
    people.addEllipse(QPointF(82.9, 339), 2.6, 2.6);
    people.addEllipse(QPointF(157, 386), 6.2, 6.8);  // her head, tipped back
    people.moveTo(161, 382);                         // the face turned up
    people.lineTo(165.5, 381);
    people.lineTo(162, 388);
    people.closeSubpath();
    people.moveTo(155, 393);  // her shoulders and dress
    people.cubicTo(149, 394, 147, 400, 147, 406);
    people.lineTo(144, 424);
    people.lineTo(168, 424);
    people.lineTo(165, 406);
    people.cubicTo(165, 399, 163, 394, 158, 393);
    people.closeSubpath();
    people.addRect(QRectF(150, 423, 3.2, 7));  // her legs
    people.addRect(QRectF(159, 423, 3.2, 7));
    thick.setWidth(4);
    QPainterPath raised;  // her arm raised towards the light
    raised.moveTo(162, 398);
    raised.quadTo(168, 388, 172, 374);
    people.addPath(thick.createStroke(raised));
    people.addEllipse(QPointF(172.5, 372), 2.4, 2.6);
    thick.setWidth(2.4);
    for (double dx : {-6.0, -2.5}) {  // her plaits falling down her back
        QPainterPath plait;
        plait.moveTo(153 + dx, 386);
        plait.quadTo(150 + dx, 393, 151 + dx, 402);
        people.addPath(thick.createStroke(plait));
    }
    const QPainterPath shapes = people.simplified().united(hill);
    fillPath(p, shapes, rgba(150, 120, 200));  // the light of the seven worlds along their tops
    QLinearGradient dark(0, 330, 0, kHeight);
    dark.setColorAt(0, rgba(6, 4, 14));
    dark.setColorAt(1, rgba(2, 1, 5));
    fillPath(p, shapes.translated(-0.7, 1.6), dark);
    vignette(p, 0.6);
}

void drawSymbol(QPainter& p, Rng& rng) {
    // The sign hangs in the night of the universe it describes: a violet nebula and its stars.
    fillVertical(p, kFrame, {{0, rgba(8, 6, 22)}, {0.5, rgba(20, 12, 40)}, {1, rgba(6, 4, 14)}});
    nebula(p, rng, QPointF(-20, 80), QPointF(320, 440), 80, rgba(110, 40, 150), rgba(30, 80, 160),
           70);
    stars(p, rng, 260, kFrame, 0.8);
    const QColor gold = rgba(214, 170, 90);
    const QPointF centre(150, 250);
    glow(p, centre, 170, rgba(140, 90, 200), 0.25);
    // Rings and runes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 3));
    p.drawEllipse(centre, 132, 132);
    p.setPen(QPen(withAlpha(gold, 160), 1.2));
    p.drawEllipse(centre, 120, 120);
    p.drawEllipse(centre, 142, 142);
    for (int i = 0; i < 56; ++i) {
        double a = i * 2 * M_PI / 56;
        QPointF dir(std::cos(a), std::sin(a));
        double len = (i % 7 == 0) ? 9 : rng.range(3, 6);
        p.setPen(QPen(withAlpha(gold, 190), i % 7 == 0 ? 2.4 : 1.3));
        p.drawLine(centre + dir * 123, centre + dir * (123 + len));
        if (i % 7 == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(gold);
            p.drawEllipse(centre + dir * 137, 2.5, 2.5);
            p.setBrush(Qt::NoBrush);
        }
    }
    // The triangle that joins the three eyes.
    const QPointF top = centre + QPointF(0, -78), left = centre + QPointF(-68, 40),
                  right = centre + QPointF(68, 40);
    p.setPen(QPen(withAlpha(gold, 200), 2.2));
    QPolygonF triangle({top, right, left});
    p.drawPolygon(triangle);
    p.setPen(QPen(withAlpha(gold, 110), 1));
    p.drawLine(top, centre);
    p.drawLine(left, centre);
    p.drawLine(right, centre);
    glow(p, centre, 18, rgba(255, 230, 170), 0.7);
    // The eye of the first life above, the eye of the cube on the right, the eye of the goddess on
    // the left.
    symbolEye(p, top, 62, rgba(255, 220, 140), gold);
    symbolEye(p, right, 54, rgba(90, 220, 255), gold);
    symbolEye(p, left, 54, rgba(255, 110, 150), gold);
    // Drawn with the eyes, as the lesson tells: キューブ, a cube of light, by the right eye, and
    // スターダンス, a man with the light of peace about him, by the left: both inside the ring,
    // clear of it.
    const QPointF cube = right + QPointF(-22, 42);
    glow(p, cube, 40, rgba(90, 220, 255), 0.55);
    QPolygonF topFace({cube + QPointF(0, -18), cube + QPointF(18, -9), cube + QPointF(0, 0),
                       cube + QPointF(-18, -9)});
    QPolygonF leftFace({cube + QPointF(-18, -9), cube + QPointF(0, 0), cube + QPointF(0, 20),
                        cube + QPointF(-18, 11)});
    QPolygonF rightFace({cube + QPointF(18, -9), cube + QPointF(0, 0), cube + QPointF(0, 20),
                         cube + QPointF(18, 11)});
    p.setPen(QPen(gold, 1.2));
    p.setBrush(rgba(200, 250, 255));
    p.drawPolygon(topFace);
    p.setBrush(rgba(60, 170, 220));
    p.drawPolygon(leftFace);
    p.setBrush(rgba(30, 100, 160));
    p.drawPolygon(rightFace);
    const QPointF man = left + QPointF(22, 26);
    glow(p, man + QPointF(0, 16), 36, rgba(255, 150, 190), 0.45);
    QPainterPath figure;  // standing, his arms spread open and raised
    figure.addEllipse(man, 5, 5.5);
    figure.moveTo(man + QPointF(-7, 8));
    figure.lineTo(man + QPointF(7, 8));
    figure.lineTo(man + QPointF(22, -4));
    figure.lineTo(man + QPointF(24, 0));
    figure.lineTo(man + QPointF(7, 15));
    figure.lineTo(man + QPointF(8, 42));
    figure.lineTo(man + QPointF(-8, 42));
    figure.lineTo(man + QPointF(-7, 15));
    figure.lineTo(man + QPointF(-24, 0));
    figure.lineTo(man + QPointF(-22, -4));
    figure.closeSubpath();
    figure.setFillRule(Qt::WindingFill);
    p.setPen(QPen(gold, 1.2));
    p.setBrush(rgba(40, 20, 34));
    p.drawPath(figure);
    vignette(p, 0.75);
}

void drawDesert(QPainter& p, Rng& rng) {
    // The desert at first light, the hour between night and morning that holds for all this
    // picture's lines (the night march, the night of the strangling, 「翌朝」): the last stars
    // above, the sun not yet risen behind the far dunes, the travellers dark against the glow.
    fillVertical(p, kFrame,
                 {{0, rgba(18, 22, 58)},
                  {0.38, rgba(64, 62, 116)},
                  {0.58, rgba(214, 140, 120)},
                  {0.66, rgba(252, 196, 130)},
                  {1, rgba(120, 70, 60)}});
    stars(p, rng, 70, QRectF(0, 0, kWidth, 170), 0.7);
    glow(p, QPointF(60, 330), 170, rgba(255, 210, 150), 0.55);
    for (int i = 0; i < 3; ++i) {  // thin clouds lit from below
        QPainterPath cloud;
        const double y = 230 + i * 26, x = rng.range(-20, 160);
        cloud.addEllipse(QPointF(x + 60, y), rng.range(60, 100), rng.range(2.5, 4.5));
        fillPath(p, cloud, rgba(255, 200, 170, 90));
    }
    // The watch robot far off in the sky over the dunes, its red eye awake.
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(40, 34, 50));
    p.drawEllipse(QPointF(238, 206), 7, 6);
    p.drawRect(QRectF(229, 205, 18, 2));
    glow(p, QPointF(238, 207), 7, rgba(255, 40, 30), 1.0);
    dunes(p, rng, rgba(150, 96, 104), rgba(150, 96, 76), rgba(50, 30, 40));
    // The near crest they walk along, in shadow.
    QPainterPath crest;
    crest.moveTo(-10, kHeight + 10);
    crest.lineTo(-10, 420);
    crest.cubicTo(80, 396, 200, 392, 310, 410);
    crest.lineTo(310, kHeight + 10);
    crest.closeSubpath();
    QLinearGradient cg(0, 392, 0, kHeight);
    cg.setColorAt(0, rgba(120, 74, 66));
    cg.setColorAt(0.1, rgba(84, 52, 52));
    cg.setColorAt(1, rgba(40, 26, 32));
    fillPath(p, crest, cg);
    const auto crestY = [](double x) {  // the crest line, near enough
        const double t = (x + 10) / 320;
        return 420 * (1 - t) * (1 - t) * (1 - t) + 3 * 396 * t * (1 - t) * (1 - t) +
               3 * 392 * t * t * (1 - t) + 410 * t * t * t;
    };
    // The three, walking to the right in profile: イクブス tall, cloaked, with a demon's thick
    // horns curling back and a tail; 僕 with his pack and staff; 犬丸 small, in a short dress,
    // her dog's ears hanging soft beside her face and her tail up. Each casts a long shadow
    // away from the light, across the crest towards us.
    enum class Kind { Demon, Boy, DogGirl };
    struct Walker {
        double x, height;
        Kind kind;
    };
    const Walker walkers[] = {
        {92, 156, Kind::Demon}, {168, 118, Kind::Boy}, {228, 84, Kind::DogGirl}};
    const QColor dark = rgba(30, 18, 26), rim = rgba(255, 190, 140);
    for (const Walker& w : walkers) {
        const double h = w.height, x = w.x, ground = crestY(x) + 4;
        QPainterPath shadow;
        shadow.moveTo(x - h * 0.12, ground);
        shadow.lineTo(x + h * 0.16, ground);
        shadow.lineTo(x + h * 0.9, kHeight + 10);
        shadow.lineTo(x + h * 0.3, kHeight + 10);
        shadow.closeSubpath();
        fillPath(p, shadow, rgba(20, 10, 20, 90));
    }
    for (const Walker& w : walkers) {
        const double h = w.height, x = w.x, ground = crestY(x) + 4;
        const double headR = h * (w.kind == Kind::DogGirl ? 0.1
                                  : w.kind == Kind::Boy   ? 0.085
                                                          : 0.07);
        const QPointF head(x + h * 0.04, ground - h + headR);
        const QPointF shoulder(x, ground - h * 0.8), hip(x - h * 0.02, ground - h * 0.47);
        // Every part is united into one outline (parts drawn in opposite senses would otherwise
        // cancel where they overlap).
        QPainterPath figure;
        const auto add = [&figure](const QPainterPath& part) { figure = figure.united(part); };
        const auto limb = [&add](std::initializer_list<QPointF> points, double width) {
            QPainterPath line;
            auto it = points.begin();
            line.moveTo(*it);
            for (++it; it != points.end(); ++it) line.lineTo(*it);
            QPainterPathStroker stroker;
            stroker.setWidth(width);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            add(stroker.createStroke(line));
        };
        {
            QPainterPath skull;
            skull.addEllipse(head, headR, headR * 1.05);
            add(skull);
        }
        limb({head + QPointF(-headR * 0.2, headR), shoulder}, h * 0.06);  // the neck
        limb({shoulder, hip}, h * (w.kind == Kind::Demon ? 0.2 : 0.17));
        limb({hip, QPointF(x + h * 0.1, ground - h * 0.24),
              QPointF(x + h * 0.17, ground - h * 0.02)},
             h * 0.09);
        limb({hip, QPointF(x - h * 0.04, ground - h * 0.23),
              QPointF(x - h * 0.16, ground - h * 0.04)},
             h * 0.085);
        {
            QPainterPath feet;
            feet.addEllipse(QPointF(x + h * 0.2, ground - h * 0.015), h * 0.05, h * 0.024);
            feet.addEllipse(QPointF(x - h * 0.14, ground - h * 0.03), h * 0.045, h * 0.024);
            add(feet.simplified());
        }
        if (w.kind == Kind::Boy) {  // his front hand closed on the staff
            limb({shoulder + QPointF(h * 0.02, h * 0.02), QPointF(x + h * 0.09, ground - h * 0.62),
                  QPointF(x + h * 0.222, ground - h * 0.57)},
                 h * 0.058);
            QPainterPath fist;
            fist.addEllipse(QPointF(x + h * 0.228, ground - h * 0.565), h * 0.034, h * 0.04);
            add(fist);
        } else {
            limb({shoulder + QPointF(h * 0.02, h * 0.02), QPointF(x + h * 0.08, ground - h * 0.62),
                  QPointF(x + h * 0.15, ground - h * 0.5)},
                 h * 0.062);
        }
        limb({shoulder + QPointF(-h * 0.02, h * 0.02), QPointF(x - h * 0.07, ground - h * 0.62),
              QPointF(x - h * 0.11, ground - h * 0.5)},
             h * 0.058);
        if (w.kind == Kind::Demon) {
            QPainterPath cloak;  // billowing back from his shoulders
            cloak.moveTo(shoulder + QPointF(h * 0.04, -h * 0.03));
            cloak.cubicTo(shoulder + QPointF(-h * 0.1, -h * 0.02),
                          QPointF(x - h * 0.2, ground - h * 0.5),
                          QPointF(x - h * 0.26, ground - h * 0.22));
            cloak.lineTo(QPointF(x - h * 0.04, ground - h * 0.3));
            cloak.lineTo(hip + QPointF(h * 0.06, 0));
            cloak.closeSubpath();
            add(cloak);
            for (double far : {1.0, 0.0}) {  // two thick horns sweeping up and back to points
                QPainterPath horn;
                const QPointF root = head + QPointF(headR * (0.45 - far * 0.9), -headR * 0.75);
                const QPointF tip = root + QPointF(-headR * (0.9 + far * 0.2), -headR * 1.9);
                horn.moveTo(root + QPointF(headR * 0.22, 0));
                horn.cubicTo(root + QPointF(headR * 0.9, -headR * 0.9),
                             tip + QPointF(headR * 0.9, -headR * 0.1), tip);
                horn.cubicTo(tip + QPointF(headR * 0.6, headR * 0.2),
                             root + QPointF(headR * 0.4, -headR * 0.7),
                             root + QPointF(-headR * 0.22, 0));
                horn.closeSubpath();
                add(horn);
            }
            QPainterPath tail;  // a demon's tail with its barbed tip
            tail.moveTo(hip);
            tail.cubicTo(hip + QPointF(-h * 0.22, h * 0.05), hip + QPointF(-h * 0.18, h * 0.3),
                         hip + QPointF(-h * 0.32, h * 0.3));
            QPainterPathStroker tailStroke;
            tailStroke.setWidth(h * 0.02);
            add(tailStroke.createStroke(tail));
            QPainterPath barb;
            const QPointF tip = hip + QPointF(-h * 0.32, h * 0.3);
            barb.moveTo(tip + QPointF(h * 0.02, -h * 0.02));
            barb.lineTo(tip + QPointF(-h * 0.05, -h * 0.01));
            barb.lineTo(tip + QPointF(h * 0.01, h * 0.04));
            barb.closeSubpath();
            add(barb);
        } else if (w.kind == Kind::Boy) {
            QPainterPath pack;
            pack.addRoundedRect(QRectF(x - h * 0.21, ground - h * 0.82, h * 0.16, h * 0.28), 4, 4);
            add(pack);
            QPainterPath roll;
            roll.addEllipse(QPointF(x - h * 0.13, ground - h * 0.84), h * 0.08, h * 0.035);
            add(roll);
            limb({QPointF(x + h * 0.2, ground - h * 0.78), QPointF(x + h * 0.3, ground)},
                 h * 0.025);
            QPainterPath hair;  // a shock of hair
            hair.moveTo(head + QPointF(-headR * 1.1, 0));
            hair.quadTo(head + QPointF(-headR * 1.2, -headR * 1.5),
                        head + QPointF(headR * 0.9, -headR * 0.8));
            hair.lineTo(head + QPointF(headR * 0.2, -headR * 0.3));
            hair.closeSubpath();
            add(hair);
        } else {
            QPainterPath skirt;
            skirt.moveTo(hip + QPointF(-h * 0.08, -h * 0.08));
            skirt.lineTo(hip + QPointF(h * 0.1, -h * 0.08));
            skirt.lineTo(hip + QPointF(h * 0.16, h * 0.13));
            skirt.lineTo(hip + QPointF(-h * 0.16, h * 0.13));
            skirt.closeSubpath();
            add(skirt);
            for (double far : {0.0, 1.0}) {  // soft ears hanging down beside her face
                QPainterPath ear;
                const QPointF root = head + QPointF(-headR * (0.2 + far * 0.5), -headR * 0.8);
                ear.moveTo(root);
                ear.cubicTo(root + QPointF(-headR * 1.3, -headR * 0.3),
                            root + QPointF(-headR * 1.5, headR * 1.6),
                            root + QPointF(-headR * 0.8, headR * 2.0));
                ear.cubicTo(root + QPointF(-headR * 0.2, headR * 1.2),
                            root + QPointF(-headR * 0.1, headR * 0.4), root);
                add(ear);
            }
            QPainterPath tail;  // her tail, up and curled
            tail.moveTo(hip + QPointF(-h * 0.08, 0));
            tail.cubicTo(hip + QPointF(-h * 0.3, -h * 0.02), hip + QPointF(-h * 0.34, -h * 0.2),
                         hip + QPointF(-h * 0.24, -h * 0.26));
            tail.cubicTo(hip + QPointF(-h * 0.24, -h * 0.14), hip + QPointF(-h * 0.16, -h * 0.06),
                         hip + QPointF(-h * 0.06, -h * 0.08));
            tail.closeSubpath();
            add(tail);
        }
        const QPainterPath solid = figure.simplified();
        fillPath(p, solid, rim);  // the first light catching their left edges
        fillPath(p, solid.translated(1.6, 0.4), dark);
    }
    // Their footprints, coming along the crest from the left.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 10; ++i) {
        const double x = -4 + i * 7;
        p.setBrush(rgba(40, 24, 30, 150));
        p.drawEllipse(QPointF(x, crestY(x) + 8 + (i % 2) * 3), 3.2, 1.4);
    }
    vignette(p, 0.35);
}

void drawRobot(QPainter& p, Rng& rng) {
    // The same morning as the desert around it.
    morningDesert(p, rng);

    const QPointF body(160, 215);
    {  // its shadow on the sand far below, and the sand the thrusters' blast lifts there
        QRadialGradient shade(QPointF(150, 440), 90);
        shade.setColorAt(0, rgba(70, 36, 24, 100));
        shade.setColorAt(0.6, rgba(70, 36, 24, 45));
        shade.setColorAt(1, rgba(60, 30, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawEllipse(QPointF(150, 440), 90, 18);
        for (int i = 0; i < 18; ++i)
            glow(p, QPointF(150 + rng.range(-90, 90), 432 + rng.range(-16, 6)), rng.range(8, 20),
                 rgba(240, 200, 160), rng.range(0.12, 0.3));
    }
    // Its light sweeps the ground below.
    beam(p, body + QPointF(0, 20), QPointF(130, 470), 16, 170, rgba(255, 200, 190, 45));
    // Thrusters beneath.
    for (double dx : {-42.0, 42.0}) {
        glow(p, body + QPointF(dx, 95), 30, rgba(90, 160, 255), 0.7);
        p.setPen(Qt::NoPen);
        QLinearGradient g(body.x() + dx - 14, 0, body.x() + dx + 14, 0);
        g.setColorAt(0, rgba(40, 44, 52));
        g.setColorAt(0.4, rgba(150, 156, 166));
        g.setColorAt(1, rgba(30, 32, 40));
        p.setBrush(g);
        p.drawRoundedRect(QRectF(body.x() + dx - 14, body.y() + 40, 28, 50), 6, 6);
    }
    // Arms of jointed tube, a ball joint at the shoulder and the elbow: the left ends in a
    // three-fingered claw, the right holds the net gun.
    const auto tube = [&p](QPointF a, QPointF b, double width) {
        p.setPen(QPen(rgba(34, 36, 44), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(rgba(120, 124, 136), width * 0.55, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a + QPointF(-width * 0.12, -width * 0.12),
                   b + QPointF(-width * 0.12, -width * 0.12));
        p.setPen(QPen(rgba(190, 194, 204), width * 0.18, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a + QPointF(-width * 0.22, -width * 0.22),
                   b + QPointF(-width * 0.22, -width * 0.22));
    };
    const auto joint = [&p](QPointF at, double r) {
        QRadialGradient g(at - QPointF(r * 0.4, r * 0.4), r * 1.4);
        g.setColorAt(0, rgba(200, 204, 214));
        g.setColorAt(1, rgba(36, 38, 46));
        p.setPen(QPen(rgba(20, 20, 26), 1.2));
        p.setBrush(g);
        p.drawEllipse(at, r, r);
    };
    const QPointF leftShoulder = body + QPointF(-62, 10), leftElbow = body + QPointF(-98, 60),
                  leftWrist = body + QPointF(-110, 106);
    const QPointF rightShoulder = body + QPointF(62, 10), rightElbow = body + QPointF(84, 44),
                  rightWrist = body + QPointF(98, 66);
    tube(leftShoulder, leftElbow, 12);
    tube(leftElbow, leftWrist, 10);
    tube(rightShoulder, rightElbow, 12);
    tube(rightElbow, rightWrist, 10);
    for (const QPointF& at : {leftShoulder, rightShoulder}) joint(at, 9);
    for (const QPointF& at : {leftElbow, rightElbow}) joint(at, 7.5);
    p.setBrush(Qt::NoBrush);
    for (int k = -1; k <= 1; ++k) {  // the claw's three fingers
        QPainterPath finger;
        finger.moveTo(leftWrist);
        finger.quadTo(leftWrist + QPointF(k * 10 - 4, 10), leftWrist + QPointF(k * 8 + 2, 20));
        p.setPen(QPen(rgba(34, 36, 44), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(finger);
    }
    joint(leftWrist, 6);
    // The net gun in its right claw, short enough to stay inside the picture, aimed down at us.
    p.setPen(QPen(rgba(20, 20, 26), 1.5));
    QLinearGradient gun(body.x() + 82, 0, body.x() + 118, 0);
    gun.setColorAt(0, rgba(150, 154, 166));
    gun.setColorAt(1, rgba(40, 42, 50));
    p.setBrush(gun);
    p.drawRoundedRect(QRectF(body.x() + 82, body.y() + 62, 34, 44), 6, 6);
    p.setBrush(rgba(20, 20, 24));
    p.drawEllipse(body + QPointF(99, 104), 11, 6);
    p.setPen(Qt::NoPen);
    // Body: a steel sphere lit by the moon from the left.
    QRadialGradient steel(body - QPointF(30, 30), 110);
    steel.setColorAt(0, rgba(214, 218, 236));
    steel.setColorAt(0.35, rgba(140, 136, 140));
    steel.setColorAt(0.8, rgba(50, 48, 58));
    steel.setColorAt(1, rgba(24, 22, 30));
    p.setBrush(steel);
    p.drawEllipse(body, 68, 64);
    p.setPen(QPen(rgba(20, 18, 26, 180), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(body.x() - 68, body.y() - 30, 136, 60), 200 * 16, 140 * 16);
    p.drawArc(QRectF(body.x() - 40, body.y() - 64, 80, 128), 60 * 16, 60 * 16);
    for (int i = 0; i < 10; ++i) {  // rivets
        double a = M_PI * (1.1 + 0.8 * i / 9);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(200, 190, 190, 140));
        p.drawEllipse(body + QPointF(58 * std::cos(a), -54 * std::sin(a) * -1 - 6), 1.6, 1.6);
    }
    // Antennae.
    p.setPen(QPen(rgba(30, 28, 36), 2.5));
    p.drawLine(body + QPointF(-20, -60), body + QPointF(-36, -112));
    p.drawLine(body + QPointF(18, -62), body + QPointF(26, -96));
    glow(p, body + QPointF(-36, -112), 10, rgba(255, 60, 40), 0.9);
    // The lens: one red eye that watches.
    p.setPen(QPen(rgba(16, 14, 20), 5));
    p.setBrush(rgba(30, 6, 8));
    p.drawEllipse(body + QPointF(0, 6), 25, 25);
    QRadialGradient lens(body + QPointF(-4, 2), 22);
    lens.setColorAt(0, rgba(255, 240, 200));
    lens.setColorAt(0.25, rgba(255, 70, 40));
    lens.setColorAt(1, rgba(90, 0, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(lens);
    p.drawEllipse(body + QPointF(0, 6), 19, 19);
    glow(p, body + QPointF(0, 6), 60, rgba(255, 50, 30), 0.6);
    p.setBrush(rgba(255, 255, 255, 200));
    p.drawEllipse(body + QPointF(-8, -3), 4, 3);
    // Blown sand.
    for (int i = 0; i < 120; ++i)
        glow(p, QPointF(rng.range(0, kWidth), rng.range(300, kHeight)), rng.range(1, 2.5),
             rgba(255, 200, 150), rng.range(0.1, 0.4));
    vignette(p, 0.55);
}

void drawMountain(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0, rgba(20, 14, 50)},
                  {0.35, rgba(90, 50, 120)},
                  {0.6, rgba(240, 170, 120)},
                  {1, rgba(40, 24, 40)}});
    stars(p, rng, 120, QRectF(0, 0, kWidth, 150), 0.7);
    const QPointF peak(150, 128);
    // The light that gives the mountain its name streams up from its summit.
    for (int i = 0; i < 17; ++i) {
        double a = -M_PI / 2 + (i - 8) * 0.12 + rng.range(-0.03, 0.03);
        beam(p, peak, peak + QPointF(std::cos(a), std::sin(a)) * rng.range(180, 300), 3,
             rng.range(18, 40), rgba(255, 245, 200, int(rng.range(40, 90))));
    }
    glow(p, peak, 130, rgba(255, 220, 150), 0.55);
    // Far ranges, then the mountain itself.
    fillPath(p, ridge(rng, 330, 18, 1.6), rgba(70, 46, 90));
    QPainterPath mountain;
    mountain.moveTo(-10, 420);
    mountain.lineTo(40, 340);
    mountain.lineTo(80, 300);
    mountain.lineTo(105, 230);
    mountain.lineTo(128, 170);
    mountain.lineTo(peak);
    mountain.lineTo(164, 160);
    mountain.lineTo(190, 215);
    mountain.lineTo(215, 250);
    mountain.lineTo(250, 320);
    mountain.lineTo(310, 380);
    mountain.lineTo(310, kHeight);
    mountain.lineTo(-10, kHeight);
    mountain.closeSubpath();
    // Lit from the glow of the west on the left; the shade deepens gradually across the slopes,
    // with ridges running down from the summit instead of one line splitting the mountain.
    QLinearGradient rock(40, 0, 280, 0);
    rock.setColorAt(0, rgba(80, 56, 86));
    rock.setColorAt(0.35, rgba(146, 108, 120));
    rock.setColorAt(0.6, rgba(96, 66, 92));
    rock.setColorAt(1, rgba(36, 24, 44));
    fillPath(p, mountain, rock);
    p.save();
    p.setClipPath(mountain);
    for (int i = 0; i < 9; ++i) {
        const double endX = -10 + i * 40 + rng.range(-10, 10);
        QPainterPath spur;
        spur.moveTo(peak + QPointF((i - 4) * 2.5, 10));
        spur.quadTo(QPointF((peak.x() + endX) / 2 + rng.range(-14, 14), 300),
                    QPointF(endX, kHeight));
        // A ridge: its crest catching the light, its far flank in shade beside it.
        p.setBrush(Qt::NoBrush);
        p.setPen(
            QPen(rgba(30, 14, 36, i < 4 ? 60 : 90), rng.range(5, 8), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(spur.translated(4, 0));
        p.setPen(QPen(rgba(220, 180, 170, i < 4 ? 90 : 40), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(spur);
    }
    p.restore();
    // Snow and light on the upper slopes.
    QPainterPath cap;
    cap.moveTo(peak);
    cap.lineTo(164, 160);
    cap.lineTo(172, 182);
    cap.lineTo(158, 172);
    cap.lineTo(146, 190);
    cap.lineTo(134, 172);
    cap.lineTo(122, 186);
    cap.lineTo(128, 170);
    cap.closeSubpath();
    fillPath(p, cap, rgba(255, 236, 210));
    // The shrine of the angel at the top.
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(40, 20, 30));
    p.drawRect(QRectF(142, 116, 16, 12));
    QPolygonF roof({QPointF(136, 117), QPointF(150, 106), QPointF(164, 117)});
    p.drawPolygon(roof);
    glow(p, QPointF(150, 122), 10, rgba(255, 255, 220), 0.9);
    // The graves of great warriors: swords and stones on the slope in front.
    fillPath(p, ridge(rng, 440, 8, 1.0), rgba(30, 18, 30));
    for (int i = 0; i < 11; ++i) {
        double x = 18 + i * 26 + rng.range(-6, 6);
        double y = 440 + rng.range(-4, 12);
        p.save();
        p.translate(x, y);
        p.rotate(rng.range(-10, 10));
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(14, 8, 14));
        if (i % 3 == 1) {
            p.drawRoundedRect(QRectF(-7, -22, 14, 24), 6, 6);  // a stone
        } else {
            p.drawRect(QRectF(-1.5, -34, 3, 34));  // a sword in the ground
            p.drawRect(QRectF(-8, -26, 16, 3));
            p.drawEllipse(QPointF(0, -36), 2.5, 2.5);
            p.setPen(QPen(rgba(255, 220, 170, 120), 0.8));
            p.drawLine(QPointF(1.5, -24), QPointF(1.5, -2));
        }
        p.restore();
    }
    // 僕, arrived at the foot of the mountain, stands on the path among the graves with his back
    // to us and looks up at it, the summit's light on the rim of his head and shoulders.
    QPainterPath walker;
    const double wx = 214;
    walker.addEllipse(QPointF(wx, 432), 6, 6.5);
    walker.moveTo(wx - 5, 438);
    walker.lineTo(wx + 5, 438);
    walker.quadTo(wx + 12, 440, wx + 13, 448);  // shoulders under a travelling cloak
    walker.lineTo(wx + 15, 480);
    walker.lineTo(wx + 6, 480);
    walker.lineTo(wx + 5, 497);
    walker.lineTo(wx + 1, 497);
    walker.lineTo(wx, 482);
    walker.lineTo(wx - 1, 497);
    walker.lineTo(wx - 5, 497);
    walker.lineTo(wx - 6, 480);
    walker.lineTo(wx - 15, 480);
    walker.lineTo(wx - 13, 448);
    walker.quadTo(wx - 12, 440, wx - 5, 438);
    walker.closeSubpath();
    walker.addRoundedRect(QRectF(wx - 7, 446, 14, 18), 3, 3);  // his pack
    walker.setFillRule(Qt::WindingFill);
    // Drawn twice his first size, near us on the path, so that he reads against the ground.
    QTransform near;
    near.translate(wx, 497);
    near.scale(1.9, 1.9);
    near.translate(-wx, -497);
    walker = near.map(walker.simplified());
    glow(p, QPointF(wx, 420), 90, rgba(255, 214, 170), 0.3);  // the light of the path he stands on
    fillPath(p, walker, rgba(14, 8, 16));
    p.save();
    p.setClipPath(walker);
    p.setPen(QPen(rgba(255, 220, 170, 190), 2.4));  // the summit's light on his head and shoulders
    p.setBrush(Qt::NoBrush);
    p.drawPath(walker.translated(0, 2.5));
    p.restore();
    vignette(p, 0.5);
}

void drawPrison(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(2, 2, 8)}, {0.6, rgba(10, 12, 24)}, {1, rgba(30, 34, 44)}});
    stars(p, rng, 300, QRectF(0, 0, kWidth, 330));
    jupiter(p, rng, QPointF(80, 120), 105);
    // The icy ground of the moon, cracked.
    QLinearGradient ice(0, 330, 0, kHeight);
    ice.setColorAt(0, rgba(120, 134, 150));
    ice.setColorAt(1, rgba(30, 36, 46));
    fillPath(p, ridge(rng, 360, 6, 0.8), ice);
    // Fissures in the ice, each tapering from its open end, dark within and lit on one lip.
    for (int i = 0; i < 9; ++i) {
        QPointF at(rng.range(0, kWidth), rng.range(390, kHeight));
        const double width = rng.range(2, 5) * (at.y() - 340) / 160;
        QPointF dir(rng.range(-1, 1), rng.range(0.15, 0.5));
        dir /= std::hypot(dir.x(), dir.y());
        const QPointF n(-dir.y(), dir.x());
        QPainterPath crack;
        crack.moveTo(at + n * width);
        QPointF along = at;
        std::vector<QPointF> spine;
        for (int k = 1; k <= 4; ++k) {
            along += dir * rng.range(14, 26) + n * rng.range(-6, 6);
            spine.push_back(along);
            crack.lineTo(along + n * width * (1 - k / 4.0));
        }
        for (int k = 3; k >= 1; --k) crack.lineTo(spine[k - 1] - n * width * (1 - k / 4.0) * 0.6);
        crack.lineTo(at - n * width * 0.6);
        crack.closeSubpath();
        fillPath(p, crack, rgba(12, 16, 26, 220));
        p.setPen(QPen(rgba(200, 215, 235, 120), 1));
        p.setBrush(Qt::NoBrush);
        p.drawLine(at + n * (width + 1), spine[0] + n * (width * 0.75 + 1));
    }
    // The prison: a windowless slab of a main block behind a long wall, a watchtower at each end
    // with its lookout, a gate in the middle, light slits in rows.
    QPainterPath keep;
    keep.addRect(QRectF(120, 150, 110, 170));  // the main block
    keep.addRect(QRectF(176, 96, 14, 56));     // its mast with the warning light
    keep.addRect(QRectF(20, 296, 260, 76));    // the wall
    for (double x : {30.0, 262.0}) {           // the watchtowers and their lookouts
        keep.addRect(QRectF(x - 10, 200, 20, 172));
        keep.addRect(QRectF(x - 18, 186, 36, 18));
        QPolygonF roof({QPointF(x - 20, 186), QPointF(x, 170), QPointF(x + 20, 186)});
        keep.addPolygon(roof);
    }
    for (double x = 20; x < 280; x += 10) keep.addRect(QRectF(x, 290, 2, 8));  // the wall's spikes
    QLinearGradient wall(20, 0, 280, 0);
    wall.setColorAt(0, rgba(76, 80, 96));
    wall.setColorAt(0.45, rgba(36, 36, 48));
    wall.setColorAt(1, rgba(26, 26, 36));
    keep.setFillRule(Qt::WindingFill);
    const QPainterPath outline = keep.simplified();
    fillPath(p, outline, wall);
    p.setPen(QPen(rgba(110, 116, 134, 200), 1.2));  // its edge against the stars
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.setPen(QPen(rgba(90, 96, 112), 1));  // the top edges catching the planet's light
    p.drawLine(QPointF(120, 150), QPointF(230, 150));
    p.drawLine(QPointF(20, 298), QPointF(280, 298));
    QPainterPath gate;  // the gate: a dark arch, a line of light under its door
    gate.moveTo(132, 372);
    gate.lineTo(132, 330);
    gate.quadTo(150, 312, 168, 330);
    gate.lineTo(168, 372);
    gate.closeSubpath();
    fillPath(p, gate, rgba(4, 4, 8));
    p.fillRect(QRectF(134, 368, 32, 2), rgba(255, 190, 110, 200));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 7; ++col) {
            if (rng.unit() < 0.3) continue;
            p.setBrush(rgba(255, 190, 110, 220));
            p.drawRect(QRectF(128 + col * 15, 166 + row * 24, 2, 10));
        }
    }
    for (double x : {30.0, 262.0}) {
        p.setBrush(rgba(255, 210, 150, 230));
        p.drawRect(QRectF(x - 12, 192, 24, 5));  // the lookouts' windows
    }
    glow(p, QPointF(185, 96), 12, rgba(255, 60, 40), 0.9);
    // Searchlights from the walls: one sweeps the ice below, clear of the planet; the other
    // climbs into the empty sky on the right.
    beam(p, QPointF(30, 194), QPointF(110, 430), 4, 60, rgba(220, 230, 255, 55));
    glow(p, QPointF(110, 424), 34, rgba(200, 215, 255), 0.22);
    beam(p, QPointF(262, 194), QPointF(300, 40), 4, 40, rgba(220, 230, 255, 45));
    vignette(p, 0.55);
}

void drawCell(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(24, 22, 26)}, {1, rgba(10, 9, 12)}});
    // Stone blocks of the wall.
    p.setPen(QPen(rgba(8, 6, 8), 1.5));
    for (int row = 0; row < 18; ++row) {
        double y = row * 24;
        double offset = (row % 2) * 22;
        for (double x = -offset; x < kWidth; x += 44) {
            int shade = int(rng.range(0, 22));
            p.setBrush(rgba(52 + shade, 48 + shade, 50 + shade));
            p.drawRoundedRect(QRectF(x + 1, y + 1, 42, 22), 3, 3);
        }
    }
    // The floor.
    QLinearGradient floor(0, 400, 0, kHeight);
    floor.setColorAt(0, rgba(40, 34, 30));
    floor.setColorAt(1, rgba(14, 12, 10));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, 400, kWidth, 100), floor);
    // A high window lets in a shaft of cold light.
    const QRectF window(180, 60, 50, 60);
    p.fillRect(window, rgba(170, 200, 230));
    glow(p, window.center(), 60, rgba(160, 200, 255), 0.5);
    QPolygonF shaft({window.topLeft(), window.topRight(), QPointF(150, 460), QPointF(40, 440)});
    QLinearGradient shaftLight(window.center(), QPointF(100, 450));
    shaftLight.setColorAt(0, rgba(170, 200, 240, 90));
    shaftLight.setColorAt(1, rgba(170, 200, 240, 15));
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    p.setBrush(shaftLight);
    p.drawPolygon(shaft);
    p.restore();
    p.setBrush(rgba(10, 10, 12));
    for (int i = 1; i < 4; ++i)
        p.drawRect(QRectF(window.left() + i * 12.5 - 2, window.top(), 4, window.height()));
    // Chains on the wall and straw on the floor.
    p.setBrush(Qt::NoBrush);
    for (double x : {50.0, 110.0}) {
        p.setPen(QPen(rgba(90, 84, 80), 2.5));
        for (int k = 0; k < 12; ++k)
            p.drawEllipse(QPointF(x + 10 * std::sin(k * 0.28), 180 + k * 9), 3, 5);
    }
    for (int i = 0; i < 160; ++i) {
        QPointF a(rng.range(20, 200), rng.range(430, 480));
        double angle = rng.range(-0.6, 0.6);
        p.setPen(QPen(rgba(150 + int(rng.range(0, 60)), 120, 60, 160), 1));
        p.drawLine(a, a + QPointF(14 * std::cos(angle), 14 * std::sin(angle)));
    }
    // 犬丸 and スクブス, held in the cell: she hugs her knees in the shaft of light, her dog's ears
    // flat; he sits against the wall beside her, his horned head bowed.
    captive(p, QPointF(76, 474), 1.95, rgba(150, 110, 80), rgba(110, 84, 66), false);
    captive(p, QPointF(184, 474), 2.15, rgba(90, 70, 110), rgba(72, 62, 84), true);
    for (int i = 0; i < 120; ++i) {  // straw strewn round their feet, in front of them
        QPointF a(rng.range(0, kWidth), rng.range(462, 480));
        double angle = rng.range(-0.5, 0.5);
        p.setPen(QPen(rgba(150 + int(rng.range(0, 70)), 118, 58, 200), 1.1));
        p.drawLine(a, a + QPointF(12 * std::cos(angle), 12 * std::sin(angle)));
    }
    // Bars in front of everything: the viewer is outside the cell. The right part is the door:
    // a frame of heavy iron hung on two hinges, its hasp shut with a padlock.
    // One barred plane: the bars and the door's frame stand in the same row.
    bars(p, 2, 12, 56, 7, rgba(110, 110, 118));
    bars(p, 2, 180, 56, 7, rgba(110, 110, 118));
    const QColor iron = rgba(96, 94, 102);
    const auto plate = [&p, iron](const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, iron.lighter(140));
        g.setColorAt(0.5, iron);
        g.setColorAt(1, iron.darker(220));
        p.setPen(QPen(rgba(20, 20, 24), 1.2));
        p.setBrush(g);
        p.drawRect(r);
    };
    plate(QRectF(-4, 84, kWidth + 8, 14));  // the head and foot rails of the whole front
    plate(QRectF(-4, 482, kWidth + 8, 14));
    plate(QRectF(117, 96, 14, 388));                                // the door's hinge stile
    plate(QRectF(281, 96, 14, 388));                                // its lock stile
    plate(QRectF(131, 286, 150, 10));                               // the door's middle rail
    for (double y : {130.0, 420.0}) plate(QRectF(108, y, 24, 18));  // the hinges
    // The hasp across the stile and the padlock hanging from it, in front of the bars.
    plate(QRectF(262, 290, 40, 12));
    p.setPen(QPen(rgba(150, 140, 120), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(270, 292, 20, 26), 0, 180 * 16);  // the shackle
    QLinearGradient brass(266, 0, 294, 0);
    brass.setColorAt(0, rgba(200, 170, 100));
    brass.setColorAt(0.5, rgba(140, 110, 60));
    brass.setColorAt(1, rgba(60, 44, 24));
    p.setPen(QPen(rgba(40, 30, 16), 1.2));
    p.setBrush(brass);
    p.drawRoundedRect(QRectF(264, 304, 32, 34), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(20, 14, 8));
    p.drawEllipse(QPointF(280, 316), 3.5, 3.5);
    p.drawRect(QRectF(278.5, 316, 3, 10));
    vignette(p, 0.7);
}

void drawTower(QPainter& p, Rng& rng) {
    // Space above, the sky of the Earth in the middle, and the Earth cut open below.
    fillVertical(p, kFrame,
                 {{0, rgba(2, 2, 10)},
                  {0.3, rgba(8, 10, 40)},
                  {0.48, rgba(60, 110, 190)},
                  {0.56, rgba(150, 190, 230)},
                  {0.6, rgba(60, 40, 30)},
                  {0.75, rgba(120, 40, 20)},
                  {1, rgba(255, 160, 60)}});
    stars(p, rng, 160, QRectF(0, 0, kWidth, 160));
    jupiter(p, rng, QPointF(250, 40), 70);
    sphere(p, QPointF(150, 40), 16, rgba(220, 220, 210), rgba(150, 150, 150),
           rgba(70, 70, 80));  // the moon the tower hangs from
    // The Earth below the city, cut open: the crust under the streets, then the mantle, the
    // outer and the inner core as shells round the centre, curved as a planet's are.
    fillPath(p, ridge(rng, 300, 3, 2.0), rgba(90, 64, 44));
    const QPointF core(150, 436);
    const double shells[] = {134, 96, 62};
    const QColor shellColours[] = {rgba(150, 52, 24), rgba(214, 96, 30), rgba(250, 170, 70)};
    for (int i = 0; i < 3; ++i) {
        QRadialGradient g(core, shells[i]);
        g.setColorAt(0.6, shellColours[i].lighter(110));
        g.setColorAt(1, shellColours[i].darker(125));
        QPainterPath shell;
        shell.addEllipse(core, shells[i], shells[i]);
        fillPath(p, shell, g);
    }
    glow(p, core, 90, rgba(255, 210, 120), 0.8);
    sphere(p, core, 30, rgba(255, 255, 230), rgba(255, 236, 160), rgba(250, 180, 80));
    // The tower: a thread of light from the moon to the core, thickening as it nears the ground.
    QPainterPath tower;
    tower.moveTo(148, 54);
    tower.lineTo(152, 54);
    tower.cubicTo(154, 200, 166, 270, 176, 300);
    tower.lineTo(158, 420);
    tower.lineTo(142, 420);
    tower.lineTo(124, 300);
    tower.cubicTo(134, 270, 146, 200, 148, 54);
    QLinearGradient steel(120, 0, 180, 0);
    steel.setColorAt(0, rgba(60, 70, 90));
    steel.setColorAt(0.45, rgba(230, 240, 255));
    steel.setColorAt(1, rgba(40, 50, 70));
    fillPath(p, tower, steel);
    p.setPen(QPen(rgba(120, 220, 255, 160), 1));
    for (int y = 70; y < 420; y += 9) {
        double half =
            y < 300 ? 2 + 24.0 * std::pow((y - 54) / 246.0, 3) : 26 - 18.0 * (y - 300) / 120;
        p.drawLine(QPointF(150 - half, y), QPointF(150 + half, y));
    }
    glow(p, QPointF(150, 160), 30, rgba(120, 220, 255), 0.35);
    // The city around the foot of the tower: three hundred trillion lights.
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(0, kWidth);
        double h = rng.range(8, 40) * (1.3 - std::abs(x - 150) / 150);
        QRectF block(x, 300 - h, rng.range(6, 16), h);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(20, 24, 40));
        p.drawRect(block);
        p.setBrush(rgba(255, 220, 140, 200));
        for (int k = 0; k < int(h / 4); ++k)
            p.drawRect(QRectF(block.left() + rng.range(1, block.width() - 2),
                              block.top() + rng.range(1, h - 1), 1, 1));
    }
    glow(p, QPointF(150, 296), 120, rgba(255, 200, 140), 0.3);
    // Cars of light ride up and down the tower.
    for (int i = 0; i < 20; ++i)
        glow(p, QPointF(150 + rng.range(-2, 2), rng.range(60, 410)), 3, rgba(200, 240, 255), 0.9);
    vignette(p, 0.45);
}

}  // namespace pictures
