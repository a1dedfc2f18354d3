// The portraits, one per speaking character, built from the figure kit
// (make_pictures_people_kit.h) on backdrops of the places where each is met. Every face is chosen
// to hold for all the lines shown over it (see the comment above each function).
#include <QLinearGradient>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

#include "make_pictures_people_kit.h"
#include "make_pictures_scenes.h"

namespace pictures {
namespace {

const QRectF kFrame(0, 0, kWidth, kHeight);

// Turns everything drawn inside `draw` by `degrees` about `pivot`: a head tilted on its neck, a
// body turned a little from the viewer.
template <typename Draw>
void turned(QPainter& p, QPointF pivot, double degrees, Draw draw) {
    p.save();
    p.translate(pivot);
    p.rotate(degrees);
    p.translate(-pivot);
    draw();
    p.restore();
}

// The outline an arm is cut to at the shoulder: the body's, and anything below the armpits.
QPainterPath shoulderClip(const Build& b) {
    QPainterPath below;
    below.addRect(QRectF(-50, b.shoulderY + 40, kWidth + 100, kHeight));
    return bodyShape(b).united(below);
}

// One arm hanging at the side in its sleeve (`side` −1 the picture's left), bent a little at the
// elbow as if the hands met below the frame; `elbowOut` moves the elbow out from the body.
Arm hangingArm(const Build& b, double side, double elbowOut = 0) {
    Arm a;
    a.shoulderR = b.armWidth * 0.72, a.elbowR = b.armWidth * 0.52, a.wristR = b.armWidth * 0.44;
    a.shoulder = QPointF(kCx + side * (b.shoulders + 4 - a.shoulderR), b.shoulderY + 8);
    a.elbow = QPointF(kCx + side * (b.shoulders - 6 + elbowOut), b.shoulderY + 128);
    a.wrist = QPointF(kCx + side * (b.shoulders - 40), kHeight + 40);
    a.cuff = false;
    a.clip = shoulderClip(b);
    return a;
}

// Both arms hanging at the sides in their sleeves, bent a little at the elbows as if the hands
// met below the frame. `elbowOut` moves the elbows out from the body's side.
void hangingArms(QPainter& p, const Build& b, QColor cloth, double elbowOut = 0) {
    for (double side : {-1.0, 1.0}) arm(p, hangingArm(b, side, elbowOut), cloth);
}

// The old mausoleum where ロマンシア teaches: stone pillars in the dark, a shaft of light from a
// high opening. Behind ヴィラン and her teacher alike.
void mausoleum(QPainter& p) {
    fillVertical(p, kFrame, {{0, rgba(70, 52, 38)}, {1, rgba(20, 14, 10)}});
    for (double x : {34.0, 266.0}) {
        QLinearGradient stone(x - 26, 0, x + 26, 0);
        stone.setColorAt(0, rgba(46, 34, 26));
        stone.setColorAt(0.45, rgba(140, 112, 86));
        stone.setColorAt(1, rgba(36, 26, 20));
        p.fillRect(QRectF(x - 26, 0, 52, kHeight), stone);
        p.fillRect(QRectF(x - 32, 60, 64, 10), rgba(60, 46, 34));
        p.fillRect(QRectF(x - 30, 70, 60, 4), rgba(30, 22, 16));
    }
    beam(p, QPointF(230, -20), QPointF(130, 500), 50, 170, rgba(255, 226, 170, 40));
}

// The mountain of light at dusk, among the warriors' graves: the place of chapters 2 and 6, behind
// アマンディーヌ, ローズ and ステファニア alike.
void gravesAtDusk(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0, rgba(34, 36, 84)},
                  {0.4, rgba(104, 82, 136)},
                  {0.68, rgba(232, 160, 126)},
                  {0.8, rgba(248, 204, 150)},
                  {1, rgba(60, 40, 50)}});
    stars(p, rng, 40, QRectF(0, 0, kWidth, 110), 0.5);
    // The mountain behind, its summit's light streaming up on the left.
    QPainterPath mountain;
    mountain.moveTo(-10, 420);
    mountain.lineTo(-10, 250);
    mountain.lineTo(38, 150);
    mountain.lineTo(60, 176);
    mountain.lineTo(104, 260);
    mountain.lineTo(160, 330);
    mountain.lineTo(240, 372);
    mountain.lineTo(310, 390);
    mountain.lineTo(310, 420);
    mountain.closeSubpath();
    QLinearGradient rock(0, 150, 0, 420);
    rock.setColorAt(0, rgba(120, 92, 130));
    rock.setColorAt(1, rgba(62, 44, 74));
    fillPath(p, mountain, rock);
    for (int i = 0; i < 7; ++i) {
        const double a = -M_PI / 2 + (i - 3) * 0.14;
        beam(p, QPointF(40, 148), QPointF(40, 148) + QPointF(std::cos(a), std::sin(a)) * 200, 2, 18,
             rgba(255, 240, 200, 40));
    }
    glow(p, QPointF(40, 150), 40, rgba(255, 230, 170), 0.5);
    // The slope of graves: swords and stones against the glow of the horizon.
    QLinearGradient ground(0, 400, 0, kHeight);
    ground.setColorAt(0, rgba(50, 34, 50));
    ground.setColorAt(1, rgba(18, 12, 20));
    fillPath(p, ridge(rng, 410, 5, 1.0), ground);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        const double x = 8 + i * 26 + rng.range(-5, 5);
        const double y = 410 + rng.range(-2, 10);
        p.save();
        p.translate(x, y);
        p.rotate(rng.range(-8, 8));
        p.setBrush(rgba(30, 20, 32));
        if (i % 3 == 1) {
            p.drawRoundedRect(QRectF(-7, -20, 14, 22), 6, 6);
        } else {
            p.drawRect(QRectF(-1.5, -30, 3, 30));
            p.drawRect(QRectF(-7, -23, 14, 3));
        }
        p.restore();
    }
}

// ヴィラン's book: the scripture of 七ノ地教 with its sign, three eyes at the corners of a
// triangle inside a circle, stamped in gold on the cover.
void scripture(QPainter& p, QPointF centre, QColor skin) {
    p.save();
    p.translate(centre);
    p.rotate(-3);
    QPainterPath book;
    book.addRoundedRect(QRectF(-54, -58, 108, 116), 4, 4);
    QLinearGradient cover(-54, -58, 54, 58);
    cover.setColorAt(0, rgba(150, 54, 40));
    cover.setColorAt(1, rgba(70, 20, 18));
    fillOutlined(p, book, cover, rgba(90, 30, 24));
    p.setPen(QPen(rgba(240, 230, 210), 3));  // the pages' edge at the top
    p.drawLine(QPointF(-50, -60), QPointF(50, -60));
    const QColor gold = rgba(232, 196, 112);
    p.setPen(QPen(gold, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-46, -50, 92, 100), 3, 3);
    p.drawEllipse(QPointF(0, 2), 32, 32);
    const QPointF top(0, -22), right(21, 15), left(-21, 15);
    p.drawPolygon(QPolygonF({top, right, left}));
    for (const QPointF& at : {top, right, left}) {
        QPainterPath almond;
        almond.moveTo(at + QPointF(-8, 0));
        almond.quadTo(at + QPointF(0, -6), at + QPointF(8, 0));
        almond.quadTo(at + QPointF(0, 6), at + QPointF(-8, 0));
        p.setBrush(rgba(70, 20, 18));
        p.drawPath(almond);
        p.setBrush(gold);
        p.drawEllipse(at, 2.4, 2.4);
    }
    p.restore();
    // Her hands hold the book's sides from below, each thumb over the cover's edge, the fingers
    // curled round behind it.
    for (double side : {-1.0, 1.0}) {
        const QPointF wrist(centre.x() + side * 70, centre.y() + 30);
        hand(p, wrist, side < 0 ? -28 : 208, 48, skin, side < 0 ? -1 : 1, 0.85, true);
    }
}

}  // namespace

// ミカエル, the anaesthetist (chapter 3: he explains, without feeling, why he cannot feel): a
// lean man past youth, silver hair, a surgeon's mask, heavy-lidded eyes that look past the viewer;
// in his chest the dark hollow where ガニュメート took his heart. A cold prison infirmary.
void drawAnaesthetist(QPainter& p, Rng&) {
    fillVertical(p, kFrame, {{0, rgba(40, 70, 76)}, {0.7, rgba(18, 36, 42)}, {1, rgba(8, 16, 20)}});
    p.setPen(QPen(rgba(10, 24, 28, 140), 1.2));  // the tiles of the wall
    for (int y = 0; y < kHeight; y += 34) p.drawLine(QPointF(0, y), QPointF(kWidth, y));
    for (int row = 0; row < 15; ++row)
        for (int x = (row % 2) * 17; x < kWidth; x += 34)
            p.drawLine(QPointF(x, row * 34), QPointF(x, row * 34 + 34));
    backdropLight(p, QPointF(40, 40), 140, rgba(200, 250, 250), 0.35);  // the theatre lamp
    p.setPen(QPen(rgba(30, 44, 48), 4));  // the lamp on its arm from the ceiling
    p.drawLine(QPointF(40, -4), QPointF(40, 20));
    QPainterPath housing;
    housing.moveTo(12, 34);
    housing.cubicTo(14, 16, 66, 16, 68, 34);
    housing.closeSubpath();
    fillOutlined(p, housing, rgba(150, 170, 176), rgba(110, 130, 136));
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(220, 250, 250));
    p.drawEllipse(QPointF(40, 34), 26, 6);
    Look f{rgba(222, 210, 200), rgba(120, 140, 150), rgba(150, 150, 160), true};
    f.age = 2, f.cheek = 42, f.jaw = 32, f.jawY = 42, f.chin = 7, f.chinY = 64, f.crown = 62;
    f.eyes = EyeStyle::Hooded, f.eyeW = 24, f.eyeH = 9, f.irisR = 6, f.lid = 0.5, f.look = -2;
    f.browY = 13, f.browThick = 2.2, f.eyeGap = 21, f.eyeY = 0;
    Build b;
    b.shoulders = 104, b.shoulderY = 300, b.neckHalf = 21, b.armWidth = 34;
    turned(p, QPointF(kCx, kHeight), -2, [&] {
        neck(p, f, b);
        body(p, b, rgba(54, 104, 112));  // the theatre's scrubs
        // The white coat open over the dark shirt: two fronts with lapels, the sleeves its own.
        for (double side : {-1.0, 1.0}) {
            QPainterPath front;
            front.moveTo(kCx + side * 22, b.shoulderY - b.slope + 2);
            front.lineTo(kCx + side * 52, 330);
            front.lineTo(kCx + side * 40, 360);
            front.lineTo(kCx + side * 48, kHeight + 6);
            front.lineTo(kCx + side * (b.shoulders + 8), kHeight + 6);
            front.cubicTo(kCx + side * (b.shoulders + 8), 380, kCx + side * (b.shoulders + 10),
                          b.shoulderY + 16, kCx + side * (b.shoulders - 4), b.shoulderY + 2);
            front.cubicTo(kCx + side * (b.shoulders - 26), b.shoulderY - 14, kCx + side * 46,
                          b.shoulderY - b.slope + 3, kCx + side * 22, b.shoulderY - b.slope + 2);
            front.closeSubpath();
            QLinearGradient coat(kCx - 100, 280, kCx + 110, 480);
            coat.setColorAt(0, rgba(236, 242, 244));
            coat.setColorAt(1, rgba(130, 146, 156));
            fillOutlined(p, front, coat, rgba(200, 210, 216));
            p.setPen(QPen(rgba(120, 134, 144), 1.4));
            p.drawLine(QPointF(kCx + side * 52, 330), QPointF(kCx + side * 40, 360));
        }
        hangingArms(p, b, rgba(214, 224, 228), 4);
        // The hollow in his chest, on the heart's side: a torn, uneven wound, dark inside, with a
        // faint cold light along its rim.
        const QPointF heart(kCx + 14, 396);
        QPainterPath hole;
        const double rim[] = {15, 12, 16, 12, 14, 17, 13, 15};
        QPointF last;
        for (int k = 0; k <= 8; ++k) {
            const double a = k * 2 * M_PI / 8;
            const QPointF at =
                heart + QPointF(std::cos(a) * rim[k % 8], std::sin(a) * rim[k % 8] * 1.2);
            if (k == 0)
                hole.moveTo(at);
            else
                hole.quadTo(last + (at - heart) * 0.08 + (last - heart) * 0.12, at);
            last = at;
        }
        glow(p, heart, 36, rgba(90, 200, 230), 0.28);
        QRadialGradient depth(heart + QPointF(3, 3), 20);
        depth.setColorAt(0, rgba(0, 0, 0));
        depth.setColorAt(0.7, rgba(8, 14, 18));
        depth.setColorAt(1, rgba(30, 60, 70));
        fillPath(p, hole, depth);
        p.setPen(QPen(rgba(150, 226, 244, 170), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hole);
    });
    turned(p, QPointF(kCx, kCy + 60), -3, [&] {
        head(p, f);
        features(p, f);
        // The mask over nose and mouth, its ties to the ears.
        QPainterPath mask;
        mask.moveTo(kCx - 42, kCy + 14);
        mask.quadTo(kCx, kCy + 4, kCx + 42, kCy + 14);
        mask.lineTo(kCx + 34, kCy + 48);
        mask.quadTo(kCx, kCy + 72, kCx - 34, kCy + 48);
        mask.closeSubpath();
        QLinearGradient cloth(kCx - 40, 0, kCx + 40, 0);
        cloth.setColorAt(0, rgba(150, 196, 196));
        cloth.setColorAt(0.4, rgba(206, 236, 232));
        cloth.setColorAt(1, rgba(110, 150, 152));
        fillOutlined(p, mask, cloth, rgba(150, 190, 190));
        p.setPen(QPen(rgba(100, 140, 140, 150), 1));
        for (int k = 0; k < 3; ++k)
            p.drawLine(QPointF(kCx - 32, kCy + 26 + k * 9), QPointF(kCx + 32, kCy + 26 + k * 9));
        shortHair(p, f, rgba(186, 190, 198), 42, 4);
        // The mask's loops from its corners round the backs of the ears.
        p.setPen(QPen(rgba(220, 232, 232), 1.6));
        p.setBrush(Qt::NoBrush);
        for (double side : {-1.0, 1.0}) {
            QPainterPath loop;
            loop.moveTo(kCx + side * 41, kCy + 17);
            loop.cubicTo(kCx + side * 50, kCy + 8, kCx + side * 52, kCy - 4, kCx + side * 46,
                         kCy - 2);
            loop.moveTo(kCx + side * 36, kCy + 44);
            loop.cubicTo(kCx + side * 50, kCy + 40, kCx + side * 54, kCy + 26, kCx + side * 50,
                         kCy + 18);
            p.drawPath(loop);
        }
    });
    vignette(p, 0.5);
}

// ヴィラン (the lesson, her plea 「お願い、やめて！」, the slap, her kind look at 犬丸): a girl
// of about fourteen, narrow face, large blue eyes wide open, brows raised, lips parted: earnest in
// the lesson, anxious in the plea. No halo: she is yet to become an angel. She holds the
// scripture to her chest; the mausoleum's pillars behind.
void drawVillan(QPainter& p, Rng&) {
    mausoleum(p);
    const QColor hair = rgba(232, 192, 108);
    hairBack(p, hair, 330, 140);
    Look f{rgba(250, 226, 208), rgba(60, 120, 220), rgba(170, 122, 64)};
    f.age = 0, f.cheek = 42, f.jaw = 27, f.jawY = 32, f.chin = 3, f.chinY = 56, f.crown = 68;
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 14, f.irisR = 8.2, f.eyeGap = 22;
    f.nose = NoseStyle::Soft, f.noseY = 28, f.eyeY = 8;
    f.browY = 15, f.browThick = 2.4, f.worry = 4, f.frown = 3.5, f.browArch = 0.5;
    f.mouthW = 7, f.mouthDown = 1.4, f.blush = 0.35;
    Build b;
    b.shoulders = 88, b.shoulderY = 298, b.neckHalf = 16, b.armWidth = 30, b.slope = 22;
    neck(p, f, b);
    const QColor robe = rgba(226, 230, 240);
    body(p, b, robe);
    for (double side : {-1.0, 1.0}) {  // the blue stole, edged in gold
        QPainterPath stole;
        stole.moveTo(kCx + side * 16, b.shoulderY - b.slope + 2);
        stole.lineTo(kCx + side * 34, b.shoulderY - b.slope + 4);
        stole.lineTo(kCx + side * 36, kHeight + 6);
        stole.lineTo(kCx + side * 20, kHeight + 6);
        stole.closeSubpath();
        fillOutlined(p, stole, rgba(46, 70, 150), rgba(200, 170, 90).lighter(160));
    }
    head(p, f);
    features(p, f);
    fringe(p, hair, 9, kCy - 32, 50, 50, -6);
    for (double side : {-1.0, 1.0}) {  // two plaits over the shoulders, tapering to a tie
        for (int k = 0; k < 9; ++k) {
            const double t = k / 8.0;
            const QPointF at(kCx + side * (47 + k * 2.2), kCy + 44 + k * 13);
            const double half = 9 - 3.5 * t;
            for (double lean : {-1.0, 1.0}) {  // each twist: two strands crossing
                QPainterPath strand;
                strand.addEllipse(QPointF(0, 0), half * 0.62, 8.5);
                QTransform place;
                place.translate(at.x() + lean * half * 0.38, at.y());
                place.rotate(lean * 32);
                QLinearGradient g(-half, -8, half, 8);
                g.setColorAt(0, hair.lighter(lean < 0 ? 130 : 112));
                g.setColorAt(1, hair.darker(150));
                p.save();
                p.setTransform(place, true);
                fillOutlined(p, strand, g, hair);
                p.restore();
            }
        }
        const QPointF tie(kCx + side * (47 + 9 * 2.2), kCy + 44 + 9 * 13 - 4);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(50, 76, 160));
        p.drawEllipse(tie, 5, 3);
    }
    // Her arms bent at the waist, the forearms rising to hold the book to her chest.
    for (double side : {-1.0, 1.0}) {
        Arm a;
        a.shoulderR = 22, a.elbowR = 16, a.wristR = 11;
        a.shoulder = QPointF(kCx + side * (b.shoulders + 4 - a.shoulderR), b.shoulderY + 8);
        a.elbow = QPointF(kCx + side * (b.shoulders - 2), 432);
        a.wrist = QPointF(kCx + side * 68, 410);
        a.clip = shoulderClip(b);
        arm(p, a, robe.darker(104));
    }
    scripture(p, QPointF(kCx, 374), f.skin);
    vignette(p, 0.5);
}

// 閃光姫, the shrine maiden of the mountain (chapter 4: she asks what he is, warns him, then tells
// him): a grown woman with a long oval face, eyes half lowered, the mouth still: solemn, with
// sorrow for what she must say. Black hair cut straight, a crown of gold, a shrine maiden's white
// robe with its red under-collar; the light of the mountain streams up behind her.
void drawFlashPrincess(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0, rgba(46, 26, 70)}, {0.6, rgba(120, 70, 120)}, {1, rgba(30, 14, 30)}});
    // The summit at night: the shrine's light streaming up behind the gate she stands in.
    for (int i = 0; i < 13; ++i) {
        const double a = -M_PI / 2 + (i - 6) * 0.2 + rng.range(-0.03, 0.03);
        beam(p, QPointF(kCx, 250), QPointF(kCx, 250) + QPointF(std::cos(a), std::sin(a)) * 330, 2,
             30, rgba(255, 238, 200, i % 2 ? 44 : 24));
    }
    backdropLight(p, QPointF(kCx, 230), 150, rgba(255, 230, 190), 0.3);
    // Far below the summit, a sea of cloud with the tips of lower peaks standing out of it.
    for (double side : {-1.0, 1.0}) {
        QPainterPath peak;
        peak.moveTo(kCx + side * 116, 340);
        peak.lineTo(kCx + side * 138, 298);
        peak.lineTo(kCx + side * 146, 306);
        peak.lineTo(kCx + side * 166, 340);
        peak.closeSubpath();
        QLinearGradient pg(0, 298, 0, 340);
        pg.setColorAt(0, rgba(236, 220, 240));  // snow on the tip, the light on it
        pg.setColorAt(0.3, rgba(120, 90, 130));
        pg.setColorAt(1, rgba(70, 46, 80));
        fillPath(p, peak, pg);
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        const double x = -10 + i * 24 + rng.range(-6, 6);
        p.setBrush(rgba(220, 196, 226, 150));
        p.drawEllipse(QPointF(x, 326 + rng.range(-3, 3)), 22, 8);
    }
    QPainterPath summit;  // the rock of the summit, the shrine's roof on it
    summit.moveTo(-10, kHeight);
    summit.lineTo(-10, 330);
    summit.quadTo(kCx, 250, 310, 330);
    summit.lineTo(310, kHeight);
    summit.closeSubpath();
    fillPath(p, summit, rgba(52, 34, 62));
    QPainterPath roof;
    roof.moveTo(kCx - 110, 300);
    roof.quadTo(kCx, 262, kCx + 110, 300);
    roof.lineTo(kCx + 90, 286);
    roof.quadTo(kCx, 258, kCx - 90, 286);
    roof.closeSubpath();
    fillPath(p, roof, rgba(36, 22, 44));
    // The red gate of the shrine, its pillars either side of her, its beams above her head.
    const QColor vermilion = rgba(190, 52, 40);
    for (double side : {-1.0, 1.0}) {
        QLinearGradient g(kCx + side * 122 - 9, 0, kCx + side * 122 + 9, 0);
        g.setColorAt(0, vermilion.lighter(120));
        g.setColorAt(1, vermilion.darker(170));
        QPainterPath pillar;
        pillar.addRect(QRectF(kCx + side * 122 - 9, 40, 18, kHeight));
        fillOutlined(p, pillar, g, vermilion);
    }
    QPainterPath kasagi;  // the upper beam, its ends lifted
    kasagi.moveTo(-10, 30);
    kasagi.quadTo(kCx, 44, 310, 30);
    kasagi.lineTo(310, 48);
    kasagi.quadTo(kCx, 60, -10, 48);
    kasagi.closeSubpath();
    QLinearGradient kg(0, 30, 0, 60);
    kg.setColorAt(0, rgba(40, 26, 30));
    kg.setColorAt(1, rgba(20, 12, 16));
    fillOutlined(p, kasagi, kg, rgba(30, 20, 24));
    QPainterPath nuki;
    nuki.addRect(QRectF(kCx - 140, 82, 280, 12));
    fillOutlined(p, nuki, vermilion, vermilion);
    QPainterPath beamBelow;
    beamBelow.addRect(QRectF(kCx - 150, 52, 300, 12));
    fillOutlined(p, beamBelow, vermilion.darker(110), vermilion);
    const QColor hair = rgba(22, 18, 30);
    hairBack(p, hair, 430, 150);
    Look f{rgba(246, 230, 220), rgba(130, 90, 170), rgba(30, 22, 32)};
    f.age = 2, f.cheek = 41, f.jaw = 28, f.jawY = 36, f.chin = 4, f.chinY = 59, f.crown = 70;
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 10, f.irisR = 6.8, f.lid = 0.4, f.eyeGap = 20;
    f.nose = NoseStyle::Long, f.noseY = 30, f.noseW = 3;
    f.browY = 19, f.browThick = 1.4, f.browArch = 1.8, f.worry = 1, f.lash = 0.8, f.mouthW = 6,
    f.mouthDown = 0.6, f.mouthY = 43;
    f.lips = 1.4, f.lipColour = rgba(180, 50, 60);
    Build b;
    b.shoulders = 94, b.shoulderY = 312, b.neckHalf = 17, b.collarDepth = 4;
    neck(p, f, b);
    const QColor white = rgba(240, 238, 234);
    body(p, b, white);
    // The crossed collars of the robe, right over left as the living wear it: the panel from the
    // wearer's right goes under, the one from the wearer's left (the picture's right) lies on
    // top and crosses down to the picture's left. Each white band shows the red under-collar on
    // its inner edge.
    for (double side : {-1.0, 1.0}) {
        const QPointF neckSide(kCx + side * 20, b.shoulderY - b.slope - 4);
        const QPointF meet(kCx - side * (side > 0 ? 14 : 4), side > 0 ? 384 : 352);
        const QPointF across = QPointF(side * 12, 0);
        QPainterPath red, white;
        red.moveTo(neckSide - across * 0.45);
        red.lineTo(neckSide);
        red.lineTo(meet);
        red.lineTo(meet - across * 0.45);
        red.closeSubpath();
        white.moveTo(neckSide);
        white.lineTo(neckSide + across);
        white.lineTo(meet + across);
        white.lineTo(meet);
        white.closeSubpath();
        fillOutlined(p, red, rgba(190, 30, 42), rgba(190, 30, 42));
        fillOutlined(p, white, rgba(250, 248, 244), rgba(200, 196, 190));
    }
    // The red hakama tied high, seen below the hands.
    QPainterPath hakama;
    hakama.moveTo(kCx - 84, 456);
    hakama.lineTo(kCx + 84, 456);
    hakama.lineTo(kCx + 96, kHeight + 6);
    hakama.lineTo(kCx - 96, kHeight + 6);
    hakama.closeSubpath();
    QLinearGradient hg(kCx - 90, 0, kCx + 90, 0);
    hg.setColorAt(0, rgba(200, 50, 50));
    hg.setColorAt(1, rgba(120, 20, 30));
    fillOutlined(p, hakama, hg, rgba(170, 30, 40));
    // Her arms bent, the hands folded out of sight in the wide sleeves, which hang below them.
    for (double side : {-1.0, 1.0}) {
        QPainterPath sleeve;  // the sleeve's hanging bag, its rounded lower corner in view
        sleeve.moveTo(kCx + side * 104, 400);
        sleeve.cubicTo(kCx + side * 112, 440, kCx + side * 110, 470, kCx + side * 96, 484);
        sleeve.quadTo(kCx + side * 84, 492, kCx + side * 60, 490);
        sleeve.lineTo(kCx + side * 26, 488);
        sleeve.cubicTo(kCx + side * 20, 476, kCx + side * 14, 462, kCx + side * 8, 452);
        sleeve.closeSubpath();
        QLinearGradient sg(0, 420, 0, 492);
        sg.setColorAt(0, rgba(236, 234, 228));
        sg.setColorAt(1, rgba(196, 192, 186));
        fillOutlined(p, sleeve, sg, rgba(170, 166, 160));
        p.setPen(QPen(rgba(160, 156, 150, 170), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(kCx + side * 84, 448), QPointF(kCx + side * 76, 486));
    }
    for (double side : {1.0, -1.0}) {
        Arm a;
        a.shoulderR = 24, a.elbowR = 20, a.wristR = 19;
        a.shoulder = QPointF(kCx + side * (b.shoulders + 4 - a.shoulderR), b.shoulderY + 8);
        a.elbow = QPointF(kCx + side * (b.shoulders - 2), 420);
        a.wrist = QPointF(kCx - side * (side > 0 ? 8 : 14), 448);
        a.clip = shoulderClip(b);
        arm(p, a, white);
    }
    {  // the mouth of the front sleeve, the hands inside it
        QPainterPath mouth;
        mouth.addEllipse(QPointF(kCx + 24, 449), 5, 14);
        fillPath(p, mouth, rgba(150, 146, 140));
    }
    head(p, f);
    features(p, f);
    QPainterPath front;  // a straight fringe cut square, long side locks tapering to points
    front.moveTo(kCx - 50, kCy + 150);
    front.cubicTo(kCx - 62, kCy + 60, kCx - 60, kCy - 40, kCx - 40, kCy - 72);
    front.cubicTo(kCx - 26, kCy - 90, kCx + 26, kCy - 90, kCx + 40, kCy - 72);
    front.cubicTo(kCx + 60, kCy - 40, kCx + 62, kCy + 60, kCx + 50, kCy + 150);
    front.cubicTo(kCx + 44, kCy + 110, kCx + 38, kCy + 60, kCx + 40, kCy - 16);
    front.lineTo(kCx - 40, kCy - 16);
    front.cubicTo(kCx - 38, kCy + 60, kCx - 44, kCy + 110, kCx - 50, kCy + 150);
    front.closeSubpath();
    {  // below the cheekbones the side locks fall behind the face, so the jaw keeps its line
        QPainterPath lowerFace;
        lowerFace.addRect(QRectF(kCx - 80, kCy + 14, 160, 120));
        front = front.subtracted(headShape(f).intersected(lowerFace));
    }
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 100);
    g.setColorAt(0, rgba(76, 64, 96));
    g.setColorAt(0.4, hair);
    g.setColorAt(1, rgba(6, 4, 8));
    fillOutlined(p, front, g, rgba(60, 50, 70));
    p.save();  // the shine of black hair across the crown, and the strands of the side locks
    p.setClipPath(front);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(130, 120, 160, 120), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(kCx - 44, kCy - 80, 88, 50), 40 * 16, 100 * 16);
    p.setPen(QPen(rgba(90, 80, 120, 110), 1.2));
    for (double side : {-1.0, 1.0})
        for (int k = 0; k < 3; ++k) {
            QPainterPath strand;
            strand.moveTo(kCx + side * (44 + k * 4), kCy - 40);
            strand.cubicTo(kCx + side * (54 + k * 2), kCy + 20, kCx + side * (48 + k * 2), kCy + 90,
                           kCx + side * (49 - k), kCy + 146);
            p.drawPath(strand);
        }
    p.restore();
    // The gold ornament of the mountain's maiden: a band over the crown, a sun disc at its
    // middle, short chains hanging at the temples.
    QLinearGradient gold(kCx - 40, 0, kCx + 40, 0);
    gold.setColorAt(0, rgba(150, 100, 30));
    gold.setColorAt(0.5, rgba(255, 230, 140));
    gold.setColorAt(1, rgba(140, 90, 20));
    QPainterPath band;
    band.moveTo(kCx - 44, kCy - 58);
    band.quadTo(kCx, kCy - 92, kCx + 44, kCy - 58);
    band.lineTo(kCx + 42, kCy - 52);
    band.quadTo(kCx, kCy - 84, kCx - 42, kCy - 52);
    band.closeSubpath();
    fillOutlined(p, band, gold, rgba(200, 150, 60));
    QPainterPath disc;
    disc.addEllipse(QPointF(kCx, kCy - 80), 11, 11);
    fillOutlined(p, disc, gold, rgba(200, 150, 60));
    for (int k = 0; k < 8; ++k) {
        const double a = k * M_PI / 4;
        p.setPen(QPen(rgba(240, 200, 100), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(kCx, kCy - 80) + QPointF(std::cos(a), std::sin(a)) * 12,
                   QPointF(kCx, kCy - 80) + QPointF(std::cos(a), std::sin(a)) * 17);
    }
    for (double side : {-1.0, 1.0})
        for (int k = 0; k < 5; ++k) {
            p.setPen(Qt::NoPen);
            p.setBrush(rgba(240, 206, 110));
            p.drawEllipse(QPointF(kCx + side * 44, kCy - 50 + k * 6), 1.8, 1.8);
        }
    vignette(p, 0.45);
}

// 魔美 (chapter 5: she asks each traveller's wish and admires イクブス): a woman of the capital,
// heart-shaped face, cat's eyes of cyan, a knowing half-smile. Violet bob, a dark coat with wide
// lapels over a pale blouse; the cube she once had a wish from floats before her shoulder. The city
// at the tower's foot behind, the tower a column of light.
void drawMami(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(10, 10, 36)}, {0.7, rgba(40, 24, 70)}, {1, rgba(12, 8, 24)}});
    // The tower of light, clear of her: a silver spire ringed with light, as the city sees it.
    const double towerX = 258;
    beam(p, QPointF(towerX, -10), QPointF(towerX, 520), 24, 40, rgba(150, 230, 255, 60));
    QPainterPath spire;
    spire.moveTo(towerX - 2, -4);
    spire.lineTo(towerX + 2, -4);
    spire.lineTo(towerX + 9, kHeight);
    spire.lineTo(towerX - 9, kHeight);
    spire.closeSubpath();
    QLinearGradient silver(towerX - 9, 0, towerX + 9, 0);
    silver.setColorAt(0, rgba(150, 170, 190));
    silver.setColorAt(0.45, rgba(246, 250, 255));
    silver.setColorAt(1, rgba(120, 130, 150));
    fillPath(p, spire, silver);
    for (int k = 0; k < 9; ++k) {
        const double y = 30 + k * 52;
        p.setPen(QPen(rgba(190, 245, 255, 170), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(towerX, y), 4 + y * 0.012, 2);
    }
    for (int i = 0; i < 16; ++i) {
        const double x = i * 20 + rng.range(-4, 4);
        const double h = rng.range(120, 300);
        p.fillRect(QRectF(x, kHeight - h, 17, h), rgba(16, 14, 40));
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(255, 210, 140, 170));
        for (int k = 0; k < 12; ++k)
            p.drawRect(QRectF(x + 2 + 4 * int(rng.range(0, 4)),
                              kHeight - h + 6 + 10 * int(rng.range(0, h / 10 - 1)), 2, 3));
    }
    const QColor hair = rgba(112, 62, 150);
    Look f{rgba(242, 218, 206), rgba(50, 200, 224), rgba(80, 40, 110)};
    f.age = 2, f.cheek = 47, f.jaw = 26, f.jawY = 34, f.chin = 2, f.chinY = 57, f.crown = 66;
    f.eyes = EyeStyle::Cat, f.eyeW = 28, f.eyeH = 10, f.irisR = 6.5, f.eyeGap = 25, f.look = 1.5;
    f.nose = NoseStyle::Pointed, f.noseY = 28, f.noseW = 3;
    f.browY = 15, f.browThick = 2.2, f.browArch = 0.4, f.lash = 1.2, f.frown = 0.5, f.mouthW = 10,
    f.mouthDown = 0.2, f.lips = 1.2;
    f.smirk = 1.2, f.smile = 0.2, f.lid = 0.2, f.lipColour = rgba(150, 60, 110);
    Build b;
    b.shoulders = 94, b.shoulderY = 294, b.slope = 24, b.neckHalf = 14, b.collarDepth = 2;
    const QColor coat = rgba(44, 40, 70);
    backdropLight(p, QPointF(kCx, 380), 190, rgba(120, 200, 240), 0.28);  // the cube's light on her
    turned(p, QPointF(kCx, kHeight), 3, [&] {
        neck(p, f, b);
        body(p, b, coat);

        arm(p, hangingArm(b, 1), coat.lighter(108));
        // A long dark coat open at the front, its wide lapels turned back over a pale blouse.
        QPainterPath blouse;
        blouse.moveTo(kCx - 26, b.shoulderY - b.slope);
        blouse.lineTo(kCx + 26, b.shoulderY - b.slope);
        blouse.lineTo(kCx, 410);
        blouse.closeSubpath();
        QLinearGradient bg(kCx - 26, 0, kCx + 26, 0);
        bg.setColorAt(0, rgba(226, 222, 240));
        bg.setColorAt(1, rgba(150, 144, 176));
        fillOutlined(p, blouse, bg, rgba(190, 186, 210));
        for (double side : {-1.0, 1.0}) {
            QPainterPath lapel;
            lapel.moveTo(kCx + side * 24, b.shoulderY - b.slope - 2);
            lapel.lineTo(kCx + side * 58, b.shoulderY - b.slope + 6);
            lapel.lineTo(kCx + side * 50, 338);
            lapel.lineTo(kCx + side * 62, 348);
            lapel.lineTo(kCx + side * 2, 412);
            lapel.closeSubpath();
            QLinearGradient lg(kCx + side * 60, 0, kCx, 0);
            lg.setColorAt(0, coat.lighter(side < 0 ? 170 : 120));
            lg.setColorAt(1, coat.lighter(130));
            fillOutlined(p, lapel, lg, coat.lighter(140));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(90, 220, 255, 200));
        for (int k = 0; k < 2; ++k) p.drawEllipse(QPointF(kCx + 12, 430 + k * 30), 3, 3);
    });
    turned(p, QPointF(kCx, kCy + 58), 9, [&] {
        hairBack(p, hair, kCy + 56, 128);
        head(p, f);
        features(p, f);
        QPainterPath bob;  // the sides end sharply at the jaw
        bob.moveTo(kCx - 58, kCy + 54);
        bob.cubicTo(kCx - 64, kCy - 40, kCx - 44, kCy - 86, kCx, kCy - 86);
        bob.cubicTo(kCx + 44, kCy - 86, kCx + 64, kCy - 40, kCx + 58, kCy + 54);
        bob.lineTo(kCx + 50, kCy + 54);
        bob.lineTo(kCx + 47, kCy + 8);
        bob.cubicTo(kCx + 44, kCy - 14, kCx + 30, kCy - 30, kCx - 10, kCy - 24);
        bob.lineTo(kCx - 30, kCy - 10);
        bob.quadTo(kCx - 42, kCy - 2, kCx - 47, kCy + 8);
        bob.lineTo(kCx - 50, kCy + 54);
        bob.closeSubpath();
        // Below the cheekbones the bob falls behind the face, so the jaw keeps its own line.
        QPainterPath lowerFace;
        lowerFace.addRect(QRectF(kCx - 80, kCy + 8, 160, 80));
        bob = bob.subtracted(headShape(f).intersected(lowerFace));
        QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 60);
        g.setColorAt(0, hair.lighter(165));
        g.setColorAt(0.5, hair);
        g.setColorAt(1, hair.darker(190));
        fillOutlined(p, bob, g, hair);
    });
    // Her right hand raised, palm up, under the small cube she once had a wish from: the upper
    // arm down her side to the elbow at the waist, the forearm rising across her front to a cuff,
    // the hand open at its end.
    Arm raised;
    raised.shoulderR = 24, raised.elbowR = 17, raised.wristR = 11;
    raised.shoulder = QPointF(kCx - (b.shoulders + 4 - 24), b.shoulderY + 10);
    raised.elbow = QPointF(kCx - b.shoulders + 4, 420);
    raised.wrist = QPointF(104, 366);
    raised.clip = shoulderClip(b);
    arm(p, raised, coat.lighter(122));
    hand(p, raised.wrist + QPointF(3, -2), -28, 54, f.skin, -1, 0.3, false);
    const QPointF cube(128, 318);  // the small cube, turning in its own light
    glow(p, cube, 44, rgba(90, 230, 255), 0.7);
    QPolygonF topFace({cube + QPointF(0, -15), cube + QPointF(15, -7), cube + QPointF(0, 0),
                       cube + QPointF(-15, -7)});
    QPolygonF leftFace({cube + QPointF(-15, -7), cube + QPointF(0, 0), cube + QPointF(0, 17),
                        cube + QPointF(-15, 9)});
    QPolygonF rightFace({cube + QPointF(15, -7), cube + QPointF(0, 0), cube + QPointF(0, 17),
                         cube + QPointF(15, 9)});
    p.setPen(QPen(rgba(220, 255, 255), 0.8));
    p.setBrush(rgba(200, 250, 255));
    p.drawPolygon(topFace);
    p.setBrush(rgba(60, 180, 220));
    p.drawPolygon(leftFace);
    p.setBrush(rgba(30, 110, 170));
    p.drawPolygon(rightFace);
    vignette(p, 0.5);
}

// エリニュス, 殺意の精霊 (the epilogue: glad he woke, her warning, the darkness in his eyes, her
// counsel): a long gaunt face, red eyes under brows drawn together in grave concern, a mouth that
// does not smile. White hair drifting as if under water, a red mark on the brow, a red robe
// with a pale mantle draped across it; the lit
// spires of the city of spirits inside the tower behind.
void drawErinys(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(26, 14, 40)}, {0.7, rgba(54, 30, 70)}, {1, rgba(10, 4, 14)}});
    for (int i = 0; i < 7; ++i) {  // spires of the city of spirits, lit from within
        const double x = 14 + i * 46 + rng.range(-6, 6);
        const double top = rng.range(110, 260);
        const double half = rng.range(10, 15);
        QPainterPath spire;
        spire.moveTo(x - half, kHeight);
        spire.lineTo(x - half * 0.7, top + 40);
        spire.lineTo(x, top);
        spire.lineTo(x + half * 0.7, top + 40);
        spire.lineTo(x + half, kHeight);
        spire.closeSubpath();
        QLinearGradient g(x - half, 0, x + half, 0);
        g.setColorAt(0, rgba(150, 130, 210, 230));
        g.setColorAt(0.4, rgba(96, 76, 150, 230));
        g.setColorAt(1, rgba(40, 26, 70, 230));
        fillPath(p, spire, g);
        glow(p, QPointF(x, top + 6), 14, rgba(220, 200, 255), 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(230, 210, 255, 200));
        for (int k = 0; k < 5; ++k)
            p.drawRect(QRectF(x - 1.5, top + 50 + k * 34 + rng.range(0, 10), 3, 6));
    }
    const QColor hair = rgba(228, 228, 240);
    // The hair lifts and drifts behind her as if under water: long locks fanning out from the
    // crown, each its own volume.
    for (int k = 0; k < 16; ++k) {
        for (double side : {-1.0, 1.0}) {
            const double a = (-0.3 + (k % 8) * 0.1) * M_PI;  // from lifted to falling
            const double reach = k < 8 ? 110 : 80;
            const QPointF root(kCx + side * (20 + (k % 4) * 6), kCy - 56 + (k % 8) * 10);
            const QPointF tip =
                root + QPointF(side * std::cos(a) * reach, std::sin(a) * reach + 90 + (k % 3) * 20);
            lock(p, root, tip, k < 8 ? 34 : 26, side * (k % 2 ? 9 : -7),
                 mix(hair, rgba(170, 160, 230), k < 8 ? 0.45 : 0.15 + 0.03 * (k % 8)));
        }
    }
    Look f{rgba(216, 220, 236), rgba(220, 24, 44), rgba(196, 196, 216)};
    f.age = 2, f.cheek = 38, f.jaw = 23, f.jawY = 42, f.chin = 2, f.chinY = 66, f.crown = 72;
    f.eyes = EyeStyle::Gentle, f.eyeW = 24, f.eyeH = 9, f.irisR = 6.3, f.eyeGap = 19, f.lid = 0.3;
    f.nose = NoseStyle::Straight, f.noseY = 35, f.noseW = 2.5, f.hollows = 0.5, f.eyeY = 2;
    f.browY = 15, f.browThick = 1.6, f.worry = 1.5, f.frown = 1.5, f.mouthW = 6, f.mouthDown = 1.6;
    f.lips = 0.7, f.lipColour = rgba(140, 60, 80), f.mouthY = 47;
    Build b;
    b.shoulders = 86, b.shoulderY = 302, b.neckHalf = 15, b.collarDepth = 0, b.armsIn = 10;
    neck(p, f, b);
    body(p, b, rgba(124, 18, 36));
    hangingArms(p, b, rgba(132, 22, 40), 4);
    // A red robe wrapped loosely at the breast, and a pale mantle draped across it from her left
    // shoulder to her right hip, falling in folds.
    QPainterPath wrap;
    wrap.moveTo(kCx - 22, b.shoulderY - b.slope);
    wrap.quadTo(kCx - 6, 350, kCx + 14, 396);
    p.setPen(QPen(rgba(70, 8, 20), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wrap);
    const QColor veil = rgba(206, 200, 230);
    QPainterPath mantle;
    mantle.moveTo(kCx + 36, b.shoulderY - b.slope - 2);
    mantle.cubicTo(kCx + 70, b.shoulderY - b.slope - 4, kCx + b.shoulders + 6, b.shoulderY - 2,
                   kCx + b.shoulders + 8, b.shoulderY + 30);
    mantle.cubicTo(kCx + 40, 400, kCx - 30, 450, kCx - 70, kHeight + 6);
    mantle.lineTo(kCx - 150, kHeight + 6);
    mantle.cubicTo(kCx - 60, 420, kCx + 10, 360, kCx + 36, b.shoulderY - b.slope - 2);
    mantle.closeSubpath();
    QLinearGradient mg(kCx + 60, 300, kCx - 60, 480);
    mg.setColorAt(0, veil.lighter(108));
    mg.setColorAt(1, veil.darker(135));
    fillOutlined(p, mantle, mg, veil);
    p.save();
    p.setClipPath(mantle);
    p.setPen(QPen(withAlpha(veil.darker(165), 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 4; ++k) {  // its folds, running with the drape
        QPainterPath fold;
        fold.moveTo(kCx + 70 - k * 8, b.shoulderY + 4 + k * 6);
        fold.cubicTo(kCx + 20 - k * 12, 390 + k * 6, kCx - 40 - k * 12, 440 + k * 4,
                     kCx - 80 - k * 16, kHeight);
        p.drawPath(fold);
    }
    p.restore();
    turned(p, QPointF(kCx, kCy + 60), 3, [&] {
        head(p, f);
        features(p, f);
        glow(p, QPointF(kCx - f.eyeGap, kCy + f.eyeY - 1), 9, rgba(255, 30, 50), 0.35);
        glow(p, QPointF(kCx + f.eyeGap, kCy + f.eyeY - 1), 9, rgba(255, 30, 50), 0.35);
        fringe(p, hair, 8, kCy - 14, 70, 46, 4);
        QPolygonF mark({QPointF(kCx, kCy - 38), QPointF(kCx + 4, kCy - 30), QPointF(kCx, kCy - 22),
                        QPointF(kCx - 4, kCy - 30)});
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(200, 10, 30));
        p.drawPolygon(mark);
    });
    vignette(p, 0.55);
}

// アマンディーヌ (chapter 2: the reunion, her lie about the eye, teasing ローズ, her protest):
// a holy angel, a grown woman with a full oval face, green eyes and a teasing half-smile, her head
// tilted; auburn hair in waves, a patch over one eye, the angels' halo. Before the graves at dusk.
void drawAmandine(QPainter& p, Rng& rng) {
    gravesAtDusk(p, rng);
    const QColor hair = rgba(150, 62, 36);
    Look f{rgba(246, 220, 200), rgba(60, 160, 100), rgba(120, 50, 30)};
    f.age = 2, f.cheek = 46, f.jaw = 35, f.jawY = 38, f.chin = 7, f.chinY = 60, f.crown = 68;
    f.eyes = EyeStyle::Hooded, f.eyeW = 26, f.eyeH = 11, f.irisR = 7, f.lid = 0.3, f.eyeGap = 24;
    f.nose = NoseStyle::Upturned, f.noseY = 29, f.noseW = 4.5, f.look = 2, f.eyeY = 5;
    f.browY = 17, f.browThick = 2.4, f.browArch = 1.6, f.lash = 1.3, f.mouthW = 10, f.mouthDown = 0,
    f.lips = 1.7;
    f.smile = 0.25, f.smirk = 1.1, f.lipColour = rgba(180, 64, 70);
    Build b;
    b.shoulders = 96, b.shoulderY = 306, b.neckHalf = 17, b.collarDepth = 20;
    const double tilt = -12;
    // Her hair: a dark mass behind, and big waves falling to her breast, each its own lock.
    const auto waves = [&](bool front) {
        for (double side : {-1.0, 1.0})
            for (int k = 0; k < (front ? 1 : 3); ++k) {
                const double x = kCx + side * (front ? 46 : 34 + k * 8);
                lock(p, QPointF(x, front ? kCy - 20 : kCy - 56 + k * 12),
                     QPointF(x + side * (front ? 14 : 20 + k * 8), front ? 400 : 424 - k * 26),
                     front ? 34 : 44 - k * 4, side * (front ? 9 : 12) * (k % 2 ? -1 : 1),
                     k % 2 ? hair.darker(115) : hair, 1.75);
            }
    };
    turned(p, QPointF(kCx, kCy + 60), tilt, [&] {
        halo(p, f);
        hairBack(p, hair.darker(130), 380, 170);
        waves(false);
    });
    const QColor gown = rgba(38, 96, 84);
    const QColor gold = rgba(216, 176, 90);
    turned(p, QPointF(kCx, kHeight), -2, [&] {
        neck(p, f, b);
        body(p, b, gown);
        // A deep green gown, its neckline edged in gold, the bodice seamed down the middle.
        p.setPen(QPen(gold, 3));
        p.setBrush(Qt::NoBrush);
        QPainterPath hem;
        hem.moveTo(kCx - b.neckHalf - 14, b.shoulderY - b.slope + 2);
        hem.quadTo(kCx, b.shoulderY - b.slope + b.collarDepth * 2.6, kCx + b.neckHalf + 14,
                   b.shoulderY - b.slope + 2);
        p.drawPath(hem);
        // Arms folded: her right forearm over, its hand tucked under her left upper arm; her
        // left forearm under it, the hand coming up round her right upper arm, fingers on it.
        Arm right, left;  // hers: right is the picture's left
        right.shoulderR = left.shoulderR = 24, right.elbowR = left.elbowR = 18;
        right.wristR = left.wristR = 13;
        right.shoulder = QPointF(kCx - (b.shoulders + 4 - 24), b.shoulderY + 8);
        right.elbow = QPointF(kCx - b.shoulders + 6, 414);
        right.wrist = QPointF(kCx + 80, 384);
        right.cuff = false;
        left.shoulder = QPointF(kCx + (b.shoulders + 4 - 24), b.shoulderY + 8);
        left.elbow = QPointF(kCx + b.shoulders - 4, 428);
        left.wrist = QPointF(kCx - 56, 414);
        left.clip = shoulderClip(b);
        Arm leftUpper = left;  // her left upper arm alone, which the right forearm passes under
        leftUpper.wrist = left.elbow + QPointF(-2, -6);
        right.clip = shoulderClip(b).subtracted(armShape(leftUpper));
        arm(p, left, gown.lighter(118));
        arm(p, right, gown.lighter(134));
        // Her left hand over the right upper arm: the back of the hand and the fingers curled
        // round the sleeve, a gold cuff at the wrist.
        const QPointF wrist(kCx - 56, 404);
        p.setPen(QPen(gold, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(wrist + QPointF(-10, 6), wrist + QPointF(10, 0));
        hand(p, wrist + QPointF(-1, -3), -150, 50, f.skin, 1, 0.75);
    });
    turned(p, QPointF(kCx, kCy + 60), tilt, [&] { waves(true); });
    turned(p, QPointF(kCx, kCy + 60), tilt, [&] {
        head(p, f);
        features(p, f);
        // The patch over her right eye, its band running up across the brow.
        p.setPen(QPen(rgba(30, 24, 30), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(kCx - 36, kCy + 6), QPointF(kCx - 46, kCy + 2));
        QPainterPath band;
        band.moveTo(kCx - 12, kCy - 4);
        band.quadTo(kCx + 10, kCy - 32, kCx + 46, kCy - 36);
        p.drawPath(band);
        QPainterPath patch;
        patch.addEllipse(QPointF(kCx - 23, kCy + 5), 15, 12);
        fillOutlined(p, patch, rgba(38, 30, 38), rgba(38, 30, 38));
        p.setPen(QPen(rgba(200, 170, 90), 1.4));
        p.drawEllipse(QPointF(kCx - 23, kCy + 5), 11, 8);
        fringe(p, hair, 7, kCy - 27, 110, 54, 14);
    });
    vignette(p, 0.4);
}

// エボリ (chapter 3: he cannot bear eighteen billion years, then asks who the 麻酔医 is): a gaunt
// man with a shaved head and a long jaw, hollow cheeks, brows drawn up in anguish, the mouth
// pulled down; grey prison garb and an iron collar. His fists close round the bars on either side
// of his face.
void drawEbori(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(50, 44, 40)}, {1, rgba(10, 9, 8)}});
    p.setPen(QPen(rgba(16, 14, 12), 1.4));
    for (int row = 0; row < 21; ++row) {
        const double offset = (row % 2) * 24;
        for (double x = -offset; x < kWidth; x += 48) {
            const int shade = int(rng.range(0, 18));
            p.setBrush(rgba(56 + shade, 50 + shade, 46 + shade));
            p.drawRoundedRect(QRectF(x + 1, row * 24 + 1, 46, 22), 3, 3);
        }
    }
    backdropLight(p, QPointF(200, 120), 200, rgba(255, 190, 120), 0.18);
    Look f{rgba(198, 172, 150), rgba(110, 90, 64), rgba(60, 50, 40), true};
    f.age = 3, f.cheek = 43, f.jaw = 30, f.jawY = 42, f.chin = 8, f.chinY = 64, f.crown = 62;
    f.eyes = EyeStyle::Narrow, f.eyeW = 22, f.eyeH = 8, f.irisR = 5.5, f.eyeGap = 21;
    f.nose = NoseStyle::Long, f.noseY = 31, f.noseW = 4, f.hollows = 1.3, f.eyeY = 4;
    f.browY = 13, f.browThick = 3.2, f.worry = 7, f.mouthW = 10, f.mouthDown = 3, f.mouthY = 46;
    f.open = 0.15, f.stubble = true;
    Build b;
    // His shoulders hunched up by the raised arms.
    b.shoulders = 90, b.shoulderY = 292, b.slope = 22, b.neckHalf = 21;
    const QColor garb = rgba(100, 98, 90);
    neck(p, f, b);
    body(p, b, garb.darker(112));
    // The iron collar: a band round the neck, its far side hidden, a ring hung at the front.
    {
        const double top = kCy + 76, half = 27;
        QPainterPath band;
        band.moveTo(kCx - half, top);
        band.quadTo(kCx, top + 10, kCx + half, top);
        band.lineTo(kCx + half, top + 13);
        band.quadTo(kCx, top + 24, kCx - half, top + 13);
        band.closeSubpath();
        QLinearGradient iron(kCx - half, 0, kCx + half, 0);
        iron.setColorAt(0, rgba(150, 150, 158));
        iron.setColorAt(0.4, rgba(104, 104, 112));
        iron.setColorAt(1, rgba(40, 40, 44));
        fillOutlined(p, band, iron, rgba(30, 30, 34));
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(190, 190, 196));
        for (double x : {-18.0, 18.0}) p.drawEllipse(QPointF(kCx + x, top + 9.5), 1.8, 1.8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(rgba(30, 30, 34), 4.2));
        p.drawEllipse(QPointF(kCx, top + 26), 6, 7);
        p.setPen(QPen(rgba(140, 140, 150), 2));
        p.drawEllipse(QPointF(kCx, top + 26), 6, 7);
    }
    head(p, f);
    features(p, f);
    p.save();  // the shadow of a shaved head, fading out above the brow
    p.setClipPath(headShape(f));
    QLinearGradient scalp(0, kCy - f.crown, 0, kCy - 22);
    scalp.setColorAt(0, rgba(54, 46, 42, 150));
    scalp.setColorAt(0.6, rgba(54, 46, 42, 70));
    scalp.setColorAt(1, rgba(54, 46, 42, 0));
    p.fillRect(QRectF(kCx - f.cheek - 2, kCy - f.crown - 2, 2 * f.cheek + 4, f.crown - 20), scalp);
    p.restore();
    // His arms raised to the bars either side of his face: the upper arms out from the round of
    // the shoulders, foreshortened as the elbows come forward, bent at chest height, the
    // forearms rising almost straight to the fists. The cell's other bars beyond them.
    bars(p, 2, 22, 256, 6, rgba(124, 114, 104));
    for (double side : {-1.0, 1.0}) {
        Arm a;
        a.shoulderR = 25, a.elbowR = 17, a.wristR = 11;
        a.shoulder = QPointF(kCx + side * (b.shoulders - 12), b.shoulderY + 6);
        a.elbow = QPointF(kCx + side * 118, 350);
        a.wrist = QPointF(kCx + side * 66, 265);
        arm(p, a, garb.lighter(side < 0 ? 112 : 100));
    }
    bars(p, 2, 88, 124, 7, rgba(124, 114, 104));
    // Each fist's short cuff runs back along its forearm towards the elbow.
    fist(p, QPointF(88, 240), 32, f.skin, 1, garb.lighter(125), QPointF(84, 266));
    fist(p, QPointF(212, 240), 32, f.skin, -1, garb.lighter(112), QPointF(216, 266));
    vignette(p, 0.65);
}

// ローズ (chapters 2 and 6: stern with his wife, gentle to his daughter, grave over the news of
// the new angel): a broad man with a square jaw and heavy brows, his mouth set; dark red hair
// cropped short, a short beard along the jaw that leaves the cheeks clear. Armour with a rose on
// the breastplate, the angels' halo, both hands on the pommel of his sword planted point down.
// Before the graves at dusk.
void drawRose(QPainter& p, Rng& rng) {
    gravesAtDusk(p, rng);
    const QColor hair = rgba(120, 34, 28);
    Look f{rgba(230, 196, 170), rgba(170, 110, 40), rgba(100, 28, 24), true};
    f.age = 2, f.cheek = 48, f.jaw = 42, f.jawY = 46, f.chin = 17, f.chinY = 64, f.crown = 64;
    f.eyes = EyeStyle::Narrow, f.eyeW = 23, f.eyeH = 8, f.irisR = 5.5, f.eyeGap = 24;
    f.nose = NoseStyle::Broad, f.noseY = 32, f.noseW = 5;
    f.browY = 11, f.browThick = 4.4, f.frown = 8, f.browArch = 0.2, f.mouthW = 11,
    f.mouthDown = 1.2, f.mouthY = 45;
    halo(p, f, 26);
    Build b;
    b.shoulders = 124, b.shoulderY = 296, b.neckHalf = 25, b.slope = 22, b.armWidth = 44;
    neck(p, f, b);
    const QColor steel = rgba(66, 70, 86);
    body(p, b, steel);
    QPainterPath plate;  // the breastplate's ridge and edges
    plate.moveTo(kCx - 70, b.shoulderY - 4);
    plate.quadTo(kCx, b.shoulderY - 20, kCx + 70, b.shoulderY - 4);
    plate.lineTo(kCx + 66, kHeight + 6);
    plate.lineTo(kCx - 66, kHeight + 6);
    plate.closeSubpath();
    QLinearGradient pg(kCx - 70, 0, kCx + 70, 0);
    pg.setColorAt(0, rgba(150, 156, 172));
    pg.setColorAt(0.45, rgba(96, 100, 118));
    pg.setColorAt(1, rgba(40, 42, 54));
    fillOutlined(p, plate, pg, rgba(110, 114, 130));
    p.setPen(QPen(rgba(200, 170, 90), 2));
    p.drawLine(QPointF(kCx, b.shoulderY - 12), QPointF(kCx, 360));
    // His sword planted point down before him, both hands resting on its pommel: he has come
    // to the graves armed, and will not have ロマンシア come armed.
    const QLinearGradient gilt = [] {
        QLinearGradient g(0, 0, 0, 1);
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, rgba(240, 210, 130));
        g.setColorAt(1, rgba(140, 100, 40));
        return g;
    }();
    QLinearGradient blade(kCx - 8, 0, kCx + 8, 0);
    blade.setColorAt(0, rgba(120, 126, 140));
    blade.setColorAt(0.5, rgba(236, 240, 246));
    blade.setColorAt(1, rgba(90, 96, 110));
    QPainterPath edge;
    edge.moveTo(kCx - 9, 432);
    edge.lineTo(kCx + 9, 432);
    edge.lineTo(kCx + 7, kHeight + 6);
    edge.lineTo(kCx - 7, kHeight + 6);
    edge.closeSubpath();
    fillOutlined(p, edge, blade, rgba(160, 166, 180));
    p.setPen(QPen(rgba(150, 156, 170), 1));
    p.drawLine(QPointF(kCx, 436), QPointF(kCx, kHeight));  // the fuller
    QPainterPath guard;
    guard.moveTo(kCx - 44, 420);
    guard.quadTo(kCx, 432, kCx + 44, 420);
    guard.lineTo(kCx + 44, 428);
    guard.quadTo(kCx, 440, kCx - 44, 428);
    guard.closeSubpath();
    fillOutlined(p, guard, gilt, rgba(200, 160, 80));
    QPainterPath grip;
    grip.addRoundedRect(QRectF(kCx - 6, 376, 12, 48), 3, 3);
    fillOutlined(p, grip, rgba(84, 44, 32), rgba(84, 44, 32));
    QPainterPath pommel;
    pommel.addEllipse(QPointF(kCx, 372), 10, 9);
    fillOutlined(p, pommel, gilt, rgba(200, 160, 80));
    const QColor glove = rgba(130, 84, 56);
    for (double side : {1.0, -1.0}) {  // the arms come from under the pauldrons to the pommel
        Arm a;
        a.shoulderR = 30, a.elbowR = 22, a.wristR = 15;
        a.shoulder = QPointF(kCx + side * (b.shoulders - 30), b.shoulderY + 14);
        a.elbow = QPointF(kCx + side * (b.shoulders - 14), 430);
        a.wrist = QPointF(kCx + side * 34, side > 0 ? 394 : 384);
        a.clip = shoulderClip(b);
        arm(p, a, steel.lighter(112));
        // Gauntleted hands one over the other on the pommel, the thumbs on top.
        hand(p, a.wrist, side > 0 ? 188 : -8, 40, glove, side > 0 ? 1 : -1, 0.7);
    }
    for (double side : {-1.0, 1.0}) {  // domed pauldrons over the shoulders, a lame beneath
        const QPointF dome(kCx + side * (b.shoulders - 30), b.shoulderY + 2);
        for (int k = 1; k >= 0; --k) {
            QPainterPath plate;
            const QPointF at = dome + QPointF(side * 4 * k, 22.0 * k);
            plate.moveTo(at + QPointF(-44, 16));
            plate.cubicTo(at + QPointF(-44, -28), at + QPointF(44, -28), at + QPointF(44, 16));
            plate.quadTo(at + QPointF(0, 6), at + QPointF(-44, 16));
            QRadialGradient g(at + QPointF(-side * 10 - 8, -18), 70);
            g.setColorAt(0, rgba(206, 210, 222));
            g.setColorAt(0.5, rgba(110, 114, 130));
            g.setColorAt(1, rgba(36, 38, 50));
            fillOutlined(p, plate, g, rgba(200, 170, 90));
            p.setPen(QPen(rgba(200, 170, 90), 2));  // the gilt rim
            p.setBrush(Qt::NoBrush);
            QPainterPath rim;
            rim.moveTo(at + QPointF(-42, 14));
            rim.quadTo(at + QPointF(0, 4), at + QPointF(42, 14));
            p.drawPath(rim);
        }
    }
    // The rose on the breastplate: an enamelled boss in a gold rim, a bud of curled petals
    // between two leaves.
    const QPointF rose(kCx, 326);
    QPainterPath boss;
    boss.addEllipse(rose, 19, 19);
    QRadialGradient enamel(rose - QPointF(5, 6), 24);
    enamel.setColorAt(0, rgba(70, 76, 96));
    enamel.setColorAt(1, rgba(26, 28, 40));
    fillOutlined(p, boss, enamel, rgba(30, 30, 40));
    p.setPen(QPen(rgba(216, 180, 96), 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(rose, 18, 18);
    for (double side : {-1.0, 1.0}) {
        QPainterPath leaf;
        leaf.moveTo(rose + QPointF(side * 3, 6));
        leaf.quadTo(rose + QPointF(side * 10, 2), rose + QPointF(side * 14, 10));
        leaf.quadTo(rose + QPointF(side * 8, 13), rose + QPointF(side * 3, 6));
        fillOutlined(p, leaf, rgba(60, 120, 50), rgba(40, 90, 40));
    }
    for (int ring = 2; ring >= 0; --ring) {
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5 + ring * 0.7;
            const QPointF at =
                rose + QPointF(std::cos(a) * ring * 2.6, -3 + std::sin(a) * ring * 2);
            QPainterPath petal;
            petal.addEllipse(at, 3.6 + ring * 1.3, 3 + ring * 1.1);
            fillOutlined(p, petal, mix(rgba(220, 40, 60), rgba(130, 10, 30), ring / 2.0),
                         rgba(200, 30, 50));
        }
    }
    head(p, f);
    features(p, f);
    // The beard: along the jaw and round the chin, under a clear cheek.
    QPainterPath beard;
    beard.moveTo(kCx - f.cheek + 2, kCy + 22);  // below the ear, so hair and beard stay apart
    beard.cubicTo(kCx - f.cheek, kCy + f.jawY + 8, kCx - f.jaw + 4, kCy + f.chinY + 12, kCx,
                  kCy + f.chinY + 12);
    beard.cubicTo(kCx + f.jaw - 4, kCy + f.chinY + 12, kCx + f.cheek, kCy + f.jawY + 8,
                  kCx + f.cheek - 2, kCy + 22);
    beard.lineTo(kCx + f.cheek - 7, kCy + 24);
    beard.cubicTo(kCx + f.cheek - 9, kCy + 34, kCx + 26, kCy + 58, kCx + 12, kCy + 56);
    beard.quadTo(kCx, kCy + 52, kCx - 12, kCy + 56);
    beard.cubicTo(kCx - 26, kCy + 58, kCx - f.cheek + 9, kCy + 34, kCx - f.cheek + 7, kCy + 24);
    beard.closeSubpath();
    const QColor beardColour = rgba(150, 58, 38);
    QLinearGradient bg(0, kCy, 0, kCy + f.chinY + 12);
    bg.setColorAt(0, beardColour.lighter(115));
    bg.setColorAt(1, beardColour.darker(150));
    fillOutlined(p, beard, bg, beardColour);
    QPainterPath moustache;
    moustache.moveTo(kCx - 16, kCy + 46);
    moustache.quadTo(kCx - 8, kCy + 37, kCx, kCy + 40);
    moustache.quadTo(kCx + 8, kCy + 37, kCx + 16, kCy + 46);
    moustache.quadTo(kCx, kCy + 42, kCx - 16, kCy + 46);
    fillOutlined(p, moustache, beardColour, beardColour);
    p.setPen(QPen(rgba(70, 24, 20), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx - 9, kCy + 48), QPointF(kCx + 9, kCy + 48));
    shortHair(p, f, hair, 56, 2);
    vignette(p, 0.45);
}

// ロマンシア (the lesson's end, the grave visit, the final chapter: hatred, resolve, and the
// apology to his pupil): an old monk, a deep hood, hard hooded eyes under knitted brows, a long
// grey beard that falls in locks; the angels' halo above the hood, prayer beads round his neck.
// His right hand closes on the beads. The mausoleum behind him, where he teaches and where
// most of his lines are heard.
void drawRomancia(QPainter& p, Rng& rng) {
    mausoleum(p);
    backdropLight(p, QPointF(kCx + 30, kCy - 40), 180, rgba(170, 170, 200), 0.18);
    Look f{rgba(184, 140, 116), rgba(150, 110, 60), rgba(150, 140, 130), true};
    f.age = 3, f.cheek = 44, f.jaw = 38, f.jawY = 44, f.chin = 11, f.chinY = 66, f.crown = 66;
    f.eyes = EyeStyle::Narrow, f.eyeW = 22, f.eyeH = 8, f.irisR = 5, f.eyeGap = 21, f.lid = 0.1;
    f.nose = NoseStyle::Hooked, f.noseY = 34, f.noseW = 4.5, f.hollows = 0.6;
    f.browY = 10, f.browThick = 4.6, f.frown = 11, f.worry = 0, f.browArch = 0, f.mouthW = 10,
    f.mouthDown = 2;
    Build b;
    b.shoulders = 116, b.shoulderY = 300, b.neckHalf = 22, b.armWidth = 42, b.armsIn = 6;
    const QColor robe = rgba(70, 54, 44);
    halo(p, f, 48);
    body(p, b, robe);
    arm(p, hangingArm(b, 1, 4), robe.lighter(110));
    QPainterPath hood;  // the hood, its opening a shadow round the face
    hood.moveTo(kCx - 118, b.shoulderY + 34);
    hood.cubicTo(kCx - 96, b.shoulderY - 20, kCx - 94, kCy - 96, kCx, kCy - 98);
    hood.cubicTo(kCx + 94, kCy - 96, kCx + 96, b.shoulderY - 20, kCx + 118, b.shoulderY + 34);
    hood.quadTo(kCx, b.shoulderY + 8, kCx - 118, b.shoulderY + 34);
    QLinearGradient cloth(kCx - 104, 0, kCx + 104, 0);
    cloth.setColorAt(0, rgba(60, 46, 38));
    cloth.setColorAt(0.3, rgba(110, 86, 70));
    cloth.setColorAt(1, rgba(30, 22, 18));
    fillOutlined(p, hood, cloth, robe);
    p.save();  // the folds where the hood settles on his shoulders
    p.setClipPath(hood);
    p.setPen(QPen(withAlpha(robe.darker(200), 150), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (double side : {-1.0, 1.0})
        for (int k = 0; k < 2; ++k) {
            QPainterPath fold;
            fold.moveTo(kCx + side * (70 + k * 14), kCy - 40 + k * 30);
            fold.quadTo(kCx + side * (86 + k * 12), b.shoulderY - 30, kCx + side * (96 + k * 8),
                        b.shoulderY + 20);
            p.drawPath(fold);
        }
    p.restore();
    QPainterPath opening;
    opening.moveTo(kCx, kCy - 84);
    opening.cubicTo(kCx + 58, kCy - 80, kCx + 62, kCy + 40, kCx + 44, kCy + 96);
    opening.quadTo(kCx, kCy + 112, kCx - 44, kCy + 96);
    opening.cubicTo(kCx - 62, kCy + 40, kCx - 58, kCy - 80, kCx, kCy - 84);
    fillPath(p, opening, rgba(22, 14, 12));
    p.save();
    p.setClipPath(opening);
    head(p, f);
    QLinearGradient shade(0, kCy - 80, 0, kCy - 4);  // the hood's shadow over the brow
    shade.setColorAt(0, rgba(0, 0, 0, 200));
    shade.setColorAt(1, rgba(0, 0, 0, 0));
    p.fillRect(QRectF(kCx - 60, kCy - 84, 120, 96), shade);
    features(p, f);
    p.setPen(QPen(withAlpha(f.skin.darker(180), 140), 1));
    for (int k = 0; k < 3; ++k)  // lines across the brow
        p.drawArc(QRectF(kCx - 24 + k * 2, kCy - 38 + k * 6, 48 - k * 4, 10), 30 * 16, 120 * 16);
    p.restore();
    // The beard in long locks, each its own curve, from under the cheeks to the chest.
    const QColor grey = rgba(176, 168, 160);
    QPainterPath beard;
    beard.moveTo(kCx - 40, kCy + 22);
    beard.quadTo(kCx - 20, kCy + 40, kCx, kCy + 38);
    beard.quadTo(kCx + 20, kCy + 40, kCx + 40, kCy + 22);
    beard.cubicTo(kCx + 44, kCy + 80, kCx + 26, kCy + 120, kCx + 4, kCy + 142);
    beard.quadTo(kCx - 2, kCy + 130, kCx - 8, kCy + 138);
    beard.cubicTo(kCx - 28, kCy + 116, kCx - 44, kCy + 80, kCx - 40, kCy + 22);
    QLinearGradient bg(0, kCy + 22, 0, kCy + 142);
    bg.setColorAt(0, grey);
    bg.setColorAt(1, grey.darker(160));
    fillOutlined(p, beard, bg, grey);
    p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 7; ++k) {
        const double x = kCx - 30 + k * 10;
        QPainterPath lock;
        lock.moveTo(x, kCy + 44 + std::abs(k - 3) * 2);
        lock.cubicTo(x + 6, kCy + 70, x - 6, kCy + 96, kCx + (x - kCx) * 0.35,
                     kCy + 118 + rng.range(0, 14));
        p.setPen(QPen(withAlpha(k % 2 ? grey.darker(150) : grey.lighter(130), 170), 1.6,
                      Qt::SolidLine, Qt::RoundCap));
        p.drawPath(lock);
    }
    QPainterPath moustache;
    moustache.moveTo(kCx - 20, kCy + 52);
    moustache.quadTo(kCx - 10, kCy + 38, kCx, kCy + 42);
    moustache.quadTo(kCx + 10, kCy + 38, kCx + 20, kCy + 52);
    moustache.quadTo(kCx, kCy + 46, kCx - 20, kCy + 52);
    fillOutlined(p, moustache, grey.lighter(110), grey);
    p.setPen(QPen(rgba(50, 30, 26), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(kCx - 8, kCy + 51), QPointF(kCx + 8, kCy + 51));
    p.setPen(Qt::NoPen);  // the beads, hanging in a loop below the beard
    for (int k = 0; k < 23; ++k) {
        const double t = k / 22.0;
        const QPointF at(kCx - 62 + 124 * t, 330 + 110 * std::sin(t * M_PI));
        QRadialGradient bead(at - QPointF(1.5, 1.5), 5);
        bead.setColorAt(0, rgba(210, 180, 130));
        bead.setColorAt(1, rgba(80, 50, 24));
        p.setBrush(bead);
        p.drawEllipse(at, 4.5, 4.5);
    }
    // His right hand raised to the beads, closed round them.
    Arm raised;
    raised.shoulderR = 30, raised.elbowR = 24, raised.wristR = 17;
    raised.shoulder = QPointF(kCx - (b.shoulders + 4 - 30), b.shoulderY + 8);
    raised.elbow = QPointF(kCx - b.shoulders + 10, 452);
    raised.wrist = QPointF(kCx - 40, 432);
    raised.clip = shoulderClip(b);
    arm(p, raised, robe.lighter(116));
    // The fist at the scale of his face, closed round the string of beads, which runs on out of
    // it above and below.
    fist(p, QPointF(kCx - 35, 400), 36, f.skin, 1, robe.lighter(124), QPointF(kCx - 44, 434));
    vignette(p, 0.5);
}

// ステファニア (chapter 2: she asks her mother about her eye, then answers her father): a child
// with a round face, large green eyes, brows a little raised over a small open smile: curious as
// she asks, bright as she answers. Pink hair in two tails, a crown of small flowers, the angels'
// halo, and white flowers held in both hands for the grave they are about to visit. Before the
// graves at dusk.
void drawStefania(QPainter& p, Rng& rng) {
    gravesAtDusk(p, rng);
    const QColor hair = rgba(236, 146, 178);
    Look f{rgba(255, 232, 218), rgba(80, 170, 90), rgba(200, 110, 140)};
    f.age = 0, f.cheek = 48, f.jaw = 38, f.jawY = 28, f.chin = 9, f.chinY = 50, f.crown = 70;
    f.eyes = EyeStyle::Round, f.eyeW = 25, f.eyeH = 15, f.irisR = 9.5, f.eyeGap = 21, f.eyeY = 10;
    f.nose = NoseStyle::Button, f.noseY = 26, f.noseW = 2.8, f.look = 5.5, f.lookUp = 3.5,
    f.blush = 0.8;
    f.browY = 9, f.browThick = 1.6, f.worry = 2, f.mouthW = 6, f.mouthDown = 0, f.mouthY = 37;
    f.smile = 0.6, f.open = 0.25;
    f.lipColour = rgba(200, 90, 100);
    halo(p, f, 26);
    turned(p, QPointF(kCx, kCy + 54), 4, [&] {
        for (double side : {-1.0, 1.0}) {  // the two tails, tied high, falling in a soft S
            lock(p, QPointF(kCx + side * 56, kCy - 50), QPointF(kCx + side * 92, kCy + 176), 52,
                 side * 12, hair);
            lock(p, QPointF(kCx + side * 60, kCy - 40), QPointF(kCx + side * 80, kCy + 150), 30,
                 -side * 8, hair.darker(108));
        }
    });
    Build b;
    b.shoulders = 76, b.shoulderY = 282, b.neckHalf = 16, b.armWidth = 28, b.slope = 18;
    neck(p, f, b);
    const QColor dress = rgba(120, 176, 226);
    body(p, b, dress);
    QPainterPath collar;
    collar.moveTo(kCx - 40, b.shoulderY - 18);
    collar.quadTo(kCx - 22, b.shoulderY + 26, kCx, b.shoulderY + 4);
    collar.quadTo(kCx + 22, b.shoulderY + 26, kCx + 40, b.shoulderY - 18);
    collar.quadTo(kCx, b.shoulderY - 4, kCx - 40, b.shoulderY - 18);
    fillOutlined(p, collar, rgba(255, 255, 255), rgba(200, 210, 220));
    // Her head turned up a little towards her mother beside her.
    turned(p, QPointF(kCx, kCy + 54), 4, [&] {
        head(p, f);
        features(p, f);
        fringe(p, hair, 8, kCy - 20, 18, 54, -4);
        for (int k = 0; k < 9; ++k) {  // the crown of small flowers
            const double a = M_PI * (1.08 + 0.84 * k / 8);
            const QPointF at(kCx + 54 * std::cos(a), kCy - 46 + 30 * std::sin(a));
            const QColor c = k % 3 == 0   ? rgba(255, 255, 255)
                             : k % 3 == 1 ? rgba(255, 220, 90)
                                          : rgba(190, 170, 255);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            for (int petal = 0; petal < 5; ++petal) {
                const double d = petal * 2 * M_PI / 5;
                p.drawEllipse(at + QPointF(std::cos(d), std::sin(d)) * 3.6, 2.8, 2.8);
            }
            p.setBrush(rgba(240, 170, 40));
            p.drawEllipse(at, 1.8, 1.8);
        }
    });
    // White flowers for the grave, their stems held in both hands, one above the other.
    const QPointF grip(kCx, 440);
    p.setPen(QPen(rgba(70, 130, 60), 2.2));
    for (int k = -2; k <= 2; ++k)
        p.drawLine(grip + QPointF(k * 1.5, 40), grip + QPointF(k * 10, -58 + std::abs(k) * 8));
    for (int k = -2; k <= 2; ++k) {
        const QPointF bloom = grip + QPointF(k * 10, -62 + std::abs(k) * 8);
        p.setPen(QPen(rgba(200, 200, 210), 0.8));
        p.setBrush(rgba(252, 252, 248));
        for (int petal = 0; petal < 6; ++petal) {
            const double a = petal * M_PI / 3 + k;
            p.drawEllipse(bloom + QPointF(std::cos(a), std::sin(a)) * 5, 4.2, 4.2);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(250, 210, 80));
        p.drawEllipse(bloom, 2.6, 2.6);
    }
    for (double side : {1.0, -1.0}) {  // her left hand above, her right below it
        const QPointF at(kCx + side * 1, side > 0 ? 430 : 460);
        Arm a;
        a.shoulderR = 20, a.elbowR = 14, a.wristR = 9;
        a.shoulder = QPointF(kCx + side * (b.shoulders + 4 - a.shoulderR), b.shoulderY + 8);
        a.elbow = QPointF(kCx + side * (b.shoulders - 4), 414);
        a.wrist = at + QPointF(side * 16, 18);
        a.clip = shoulderClip(b);
        arm(p, a, dress);
        fist(p, at, 30, f.skin, side, dress.lighter(112), at + QPointF(side * 10, 18));
    }
    vignette(p, 0.35);
}

}  // namespace pictures
