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
void scripture(QPainter& p, QPointF centre, QColor skin, QColor sleeve) {
    // The forearms rise from below the frame to the book's sides.
    for (double side : {-1.0, 1.0}) {
        QPainterPath arm;
        arm.moveTo(kCx + side * 30, kHeight + 6);
        arm.cubicTo(kCx + side * 50, 470, kCx + side * 56, 450, kCx + side * 58, 420);
        arm.lineTo(kCx + side * 80, 424);
        arm.cubicTo(kCx + side * 82, 456, kCx + side * 86, 480, kCx + side * 88, kHeight + 6);
        arm.closeSubpath();
        QLinearGradient g(kCx + side * 30, 0, kCx + side * 90, 0);
        g.setColorAt(0, sleeve.darker(140));
        g.setColorAt(1, sleeve.darker(side < 0 ? 105 : 160));
        fillOutlined(p, arm, g, sleeve);
    }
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
    // Her hands hold the book's sides: the edge of each hand shows past the cover and the thumb
    // lies on it.
    for (double side : {-1.0, 1.0}) {
        const QPointF edge(centre.x() + side * 55, centre.y() + 10 - side * 3);
        QPainterPath hand;
        hand.moveTo(edge + QPointF(0, -24));
        hand.cubicTo(edge + QPointF(side * 14, -22), edge + QPointF(side * 15, 14),
                     edge + QPointF(side * 4, 22));
        hand.lineTo(edge + QPointF(0, 22));
        hand.closeSubpath();
        fillOutlined(p, hand, skin.darker(108), skin);
        QPainterPath thumb;
        thumb.moveTo(edge + QPointF(side * 2, -8));
        thumb.cubicTo(edge + QPointF(-side * 10, -16), edge + QPointF(-side * 22, -14),
                      edge + QPointF(-side * 24, -7));
        thumb.cubicTo(edge + QPointF(-side * 22, -1), edge + QPointF(-side * 10, 2),
                      edge + QPointF(side * 2, 6));
        thumb.closeSubpath();
        fillOutlined(p, thumb, skin, skin);
        p.setPen(Qt::NoPen);
        p.setBrush(skin.lighter(125));
        p.drawEllipse(edge + QPointF(-side * 19, -7.5), 3.2, 2.4);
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
    p.setPen(Qt::NoPen);
    p.setBrush(rgba(220, 250, 250));
    p.drawEllipse(QPointF(40, 34), 26, 12);
    Look f{rgba(222, 210, 200), rgba(120, 140, 150), rgba(150, 150, 160), true};
    f.age = 2, f.cheek = 42, f.jaw = 32, f.jawY = 42, f.chin = 7, f.chinY = 64, f.crown = 72;
    f.eyes = EyeStyle::Hooded, f.eyeW = 24, f.eyeH = 9, f.irisR = 6, f.lid = 0.5, f.look = -2;
    f.browY = 13, f.browThick = 2.2, f.eyeGap = 21;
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
            p.drawLine(QPointF(kCx + side * (b.shoulders - b.armWidth + 4), 330),
                       QPointF(kCx + side * (b.shoulders - b.armWidth + 6), kHeight));
        }
        // The hollow in his chest, on the heart's side: a dark wound with a faint cold rim.
        const QPointF heart(kCx + 20, 404);
        QPainterPath hole;
        hole.moveTo(heart + QPointF(0, 16));
        hole.cubicTo(heart + QPointF(-26, -2), heart + QPointF(-14, -24), heart + QPointF(0, -9));
        hole.cubicTo(heart + QPointF(14, -24), heart + QPointF(26, -2), heart + QPointF(0, 16));
        glow(p, heart, 34, rgba(90, 200, 230), 0.25);
        fillPath(p, hole, rgba(6, 10, 14));
        p.setPen(QPen(rgba(140, 220, 240, 200), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hole);
    });
    turned(p, QPointF(kCx, kCy + 60), -3, [&] {
        head(p, f);
        features(p, f);
        // The mask over nose and mouth, its ties to the ears.
        QPainterPath mask;
        mask.moveTo(kCx - 42, kCy + 16);
        mask.quadTo(kCx, kCy + 6, kCx + 42, kCy + 16);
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
        p.setPen(QPen(rgba(220, 232, 232), 1.5));
        p.drawLine(QPointF(kCx - 42, kCy + 18), QPointF(kCx - 44, kCy + 2));
        p.drawLine(QPointF(kCx + 42, kCy + 18), QPointF(kCx + 44, kCy + 2));
        shortHair(p, f, rgba(186, 190, 198), 48, 4);
    });
    vignette(p, 0.5);
}

// ヴィラン (the lesson, her plea 「お願い、やめて！」, the slap, her kind look at 犬丸): a girl
// of about fourteen, narrow face, large blue eyes wide open, brows raised, lips parted: earnest in
// the lesson, anxious in the plea. No halo: she is yet to become an angel. She holds the
// scripture to her chest; the mausoleum's pillars behind.
void drawVillan(QPainter& p, Rng&) {
    fillVertical(p, kFrame, {{0, rgba(70, 52, 38)}, {1, rgba(20, 14, 10)}});
    for (double x : {34.0, 266.0}) {
        QLinearGradient stone(x - 26, 0, x + 26, 0);
        stone.setColorAt(0, rgba(46, 34, 26));
        stone.setColorAt(0.45, rgba(140, 112, 86));
        stone.setColorAt(1, rgba(36, 26, 20));
        p.fillRect(QRectF(x - 26, 0, 52, kHeight), stone);
        p.fillRect(QRectF(x - 32, 60, 64, 10), rgba(60, 46, 34));
    }
    beam(p, QPointF(230, -20), QPointF(130, 500), 50, 170, rgba(255, 226, 170, 40));
    const QColor hair = rgba(232, 192, 108);
    hairBack(p, hair, 330, 140);
    Look f{rgba(250, 226, 208), rgba(60, 120, 220), rgba(170, 122, 64)};
    f.age = 0, f.cheek = 42, f.jaw = 27, f.jawY = 32, f.chin = 3, f.chinY = 56, f.crown = 68;
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 14, f.irisR = 8.2, f.eyeGap = 22;
    f.nose = NoseStyle::Soft, f.noseY = 28;
    f.browY = 18, f.worry = 2.5, f.mouthW = 7, f.mouthDown = 0.3, f.open = 0.3, f.blush = 0.5;
    Build b;
    b.shoulders = 88, b.shoulderY = 308, b.neckHalf = 16, b.armWidth = 30, b.slope = 24;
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
    fringe(p, hair, 9, kCy - 20, 50, 50, -6);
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
    scripture(p, QPointF(kCx, 430), f.skin, robe);
    vignette(p, 0.5);
}

// 閃光姫, the shrine maiden of the mountain (chapter 4: she asks what he is, warns him, then tells
// him): a grown woman with a long oval face, eyes half lowered, the mouth still: solemn, with
// sorrow for what she must say. Black hair cut straight, a crown of gold, a shrine maiden's white
// robe with its red under-collar; the light of the mountain streams up behind her.
void drawFlashPrincess(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0, rgba(46, 26, 70)}, {0.6, rgba(120, 70, 120)}, {1, rgba(30, 14, 30)}});
    for (int i = 0; i < 15; ++i) {
        const double a = -M_PI / 2 + (i - 7) * 0.2 + rng.range(-0.03, 0.03);
        beam(p, QPointF(kCx, kCy - 10),
             QPointF(kCx, kCy - 10) + QPointF(std::cos(a), std::sin(a)) * 330, 2, 30,
             rgba(255, 238, 200, i % 2 ? 50 : 28));
    }
    backdropLight(p, QPointF(kCx, kCy - 30), 150, rgba(255, 230, 190), 0.3);
    const QColor hair = rgba(22, 18, 30);
    hairBack(p, hair, 480, 160);
    Look f{rgba(246, 230, 220), rgba(130, 90, 170), rgba(30, 22, 32)};
    f.age = 2, f.cheek = 41, f.jaw = 27, f.jawY = 38, f.chin = 3, f.chinY = 64, f.crown = 70;
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 10, f.irisR = 6.8, f.lid = 0.4, f.eyeGap = 20;
    f.nose = NoseStyle::Straight, f.noseY = 33, f.noseW = 3.5;
    f.browY = 17, f.browThick = 1.6, f.worry = 1, f.mouthW = 6, f.mouthDown = 0.6, f.mouthY = 47;
    f.lips = 1.4, f.lipColour = rgba(180, 50, 60);
    Build b;
    b.shoulders = 94, b.shoulderY = 312, b.neckHalf = 17, b.collarDepth = 4;
    neck(p, f, b);
    body(p, b, rgba(240, 238, 234));
    // The crossed collars of the robe, the left over the right, each white band edged on its
    // inner side by the red of the robe beneath.
    for (double side : {1.0, -1.0}) {
        const QPointF neckSide(kCx + side * 20, b.shoulderY - b.slope - 4);
        const QPointF meet(kCx - side * (side > 0 ? 4 : 14), side > 0 ? 352 : 384);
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
    head(p, f);
    features(p, f);
    QPainterPath front;  // a straight fringe cut square, with long side locks (hime cut)
    front.moveTo(kCx - 52, kCy + 120);
    front.cubicTo(kCx - 58, kCy - 40, kCx - 40, kCy - 88, kCx, kCy - 88);
    front.cubicTo(kCx + 40, kCy - 88, kCx + 58, kCy - 40, kCx + 52, kCy + 120);
    front.lineTo(kCx + 38, kCy + 120);
    front.lineTo(kCx + 40, kCy - 16);
    front.lineTo(kCx - 40, kCy - 16);
    front.lineTo(kCx - 38, kCy + 120);
    front.closeSubpath();
    QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 100);
    g.setColorAt(0, rgba(76, 64, 96));
    g.setColorAt(0.4, hair);
    g.setColorAt(1, rgba(6, 4, 8));
    fillOutlined(p, front, g, rgba(60, 50, 70));
    QPainterPath crown;
    crown.moveTo(kCx - 40, kCy - 66);
    crown.lineTo(kCx - 26, kCy - 98);
    crown.lineTo(kCx - 12, kCy - 76);
    crown.lineTo(kCx, kCy - 112);
    crown.lineTo(kCx + 12, kCy - 76);
    crown.lineTo(kCx + 26, kCy - 98);
    crown.lineTo(kCx + 40, kCy - 66);
    crown.quadTo(kCx, kCy - 78, kCx - 40, kCy - 66);
    QLinearGradient gold(kCx - 40, 0, kCx + 40, 0);
    gold.setColorAt(0, rgba(150, 100, 30));
    gold.setColorAt(0.5, rgba(255, 230, 140));
    gold.setColorAt(1, rgba(140, 90, 20));
    fillOutlined(p, crown, gold, rgba(200, 150, 60));
    vignette(p, 0.45);
}

// 魔美 (chapter 5: she asks each traveller's wish and admires イクブス): a woman of the capital,
// heart-shaped face, cat's eyes of cyan, a knowing half-smile. Violet bob, a dark high-collared
// coat; the cube she once had a wish from floats before her shoulder. The city at the tower's foot
// behind, the tower a column of light.
void drawMami(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(10, 10, 36)}, {0.7, rgba(40, 24, 70)}, {1, rgba(12, 8, 24)}});
    beam(p, QPointF(206, -10), QPointF(206, 520), 20, 34, rgba(150, 230, 255, 70));
    p.fillRect(QRectF(200, 0, 12, kHeight), rgba(200, 240, 255, 120));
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
    f.browY = 15, f.browThick = 2.2, f.frown = 0.5, f.mouthW = 10, f.mouthDown = 0.2, f.lips = 1.2;
    f.smirk = 0.7, f.lid = 0.2, f.lipColour = rgba(150, 60, 110);
    Build b;
    b.shoulders = 96, b.shoulderY = 306, b.neckHalf = 17, b.collarDepth = 2;
    const QColor coat = rgba(36, 32, 54);
    turned(p, QPointF(kCx, kHeight), 3, [&] {
        neck(p, f, b);
        body(p, b, coat);
        QPainterPath collar;  // the high collar standing round the neck
        collar.moveTo(kCx - 36, b.shoulderY - 4);
        collar.lineTo(kCx - 30, kCy + 66);
        collar.quadTo(kCx, kCy + 78, kCx + 30, kCy + 66);
        collar.lineTo(kCx + 36, b.shoulderY - 4);
        collar.quadTo(kCx, b.shoulderY + 10, kCx - 36, b.shoulderY - 4);
        fillOutlined(p, collar, rgba(54, 48, 82), rgba(54, 48, 82));
        p.setPen(QPen(rgba(90, 220, 255, 130), 1.5));
        p.drawLine(QPointF(kCx, b.shoulderY + 4), QPointF(kCx, kHeight));
    });
    turned(p, QPointF(kCx, kCy + 60), 4, [&] {
        hairBack(p, hair, kCy + 56, 128);
        head(p, f);
        features(p, f);
        QPainterPath bob;  // the sides end sharply at the jaw
        bob.moveTo(kCx - 58, kCy + 54);
        bob.cubicTo(kCx - 64, kCy - 40, kCx - 44, kCy - 86, kCx, kCy - 86);
        bob.cubicTo(kCx + 44, kCy - 86, kCx + 64, kCy - 40, kCx + 58, kCy + 54);
        bob.lineTo(kCx + 42, kCy + 40);
        bob.cubicTo(kCx + 46, kCy - 10, kCx + 30, kCy - 30, kCx - 10, kCy - 24);
        bob.lineTo(kCx - 30, kCy - 10);
        bob.lineTo(kCx - 44, kCy + 40);
        bob.closeSubpath();
        QLinearGradient g(kCx - 60, kCy - 90, kCx + 60, kCy + 60);
        g.setColorAt(0, hair.lighter(165));
        g.setColorAt(0.5, hair);
        g.setColorAt(1, hair.darker(190));
        fillOutlined(p, bob, g, hair);
    });
    const QPointF cube(50, 322);  // the small cube, turning in its own light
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
// does not smile. White hair that floats, a red mark on the brow, a high-collared robe; the pale
// spires of the city of spirits inside the tower behind.
void drawErinys(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame, {{0, rgba(26, 14, 40)}, {0.7, rgba(54, 30, 70)}, {1, rgba(10, 4, 14)}});
    for (int i = 0; i < 9; ++i) {  // spires of the city of spirits, lit from within
        const double x = 10 + i * 35 + rng.range(-6, 6);
        const double top = rng.range(120, 300);
        QPainterPath spire;
        spire.moveTo(x - 9, kHeight);
        spire.lineTo(x - 6, top + 20);
        spire.lineTo(x, top);
        spire.lineTo(x + 6, top + 20);
        spire.lineTo(x + 9, kHeight);
        spire.closeSubpath();
        QLinearGradient g(0, top, 0, kHeight);
        g.setColorAt(0, rgba(190, 170, 240, 150));
        g.setColorAt(1, rgba(60, 40, 90, 60));
        fillPath(p, spire, g);
    }
    const QColor hair = rgba(228, 228, 240);
    QPainterPath mass;  // the hair, lifting and spreading behind her as if under water
    mass.moveTo(kCx, kCy - 80);
    for (double side : {1.0, -1.0}) {
        const auto at = [side](double dx, double dy) { return QPointF(kCx + side * dx, kCy + dy); };
        if (side < 0) mass.moveTo(kCx, kCy - 80);
        mass.cubicTo(at(70, -120), at(130, -90), at(128, -20));
        mass.cubicTo(at(150, 40), at(120, 90), at(134, 170));
        mass.cubicTo(at(110, 150), at(96, 190), at(76, 230));
        mass.cubicTo(at(70, 160), at(40, 80), at(36, 40));
        mass.lineTo(kCx, kCy + 40);
    }
    mass.setFillRule(Qt::WindingFill);
    QRadialGradient hg(QPointF(kCx, kCy - 20), 170);
    hg.setColorAt(0, withAlpha(hair, 240));
    hg.setColorAt(0.7, withAlpha(mix(hair, rgba(150, 140, 220), 0.5), 220));
    hg.setColorAt(1, withAlpha(rgba(150, 140, 220), 120));
    fillOutlined(p, mass.simplified(), hg, rgba(170, 160, 220));
    for (int k = 0; k < 16; ++k) {  // locks within the mass and a few loose at its edge
        const double side = k % 2 ? 1 : -1;
        const double spread = 40 + rng.range(0, 80);
        QPainterPath strand;
        strand.moveTo(kCx + side * 24, kCy - 60);
        strand.cubicTo(kCx + side * spread, kCy - 110 - rng.range(0, 50),
                       kCx + side * (spread + 30), kCy + rng.range(-30, 60),
                       kCx + side * (spread + rng.range(0, 24)), kCy + rng.range(60, 230));
        p.setPen(QPen(withAlpha(mix(hair, rgba(160, 150, 220), rng.unit()), 150), rng.range(3, 7),
                      Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(strand);
    }
    Look f{rgba(216, 220, 236), rgba(220, 24, 44), rgba(196, 196, 216)};
    f.age = 2, f.cheek = 38, f.jaw = 23, f.jawY = 42, f.chin = 2, f.chinY = 66, f.crown = 72;
    f.eyes = EyeStyle::Gentle, f.eyeW = 24, f.eyeH = 9, f.irisR = 6.3, f.eyeGap = 19, f.lid = 0.3;
    f.nose = NoseStyle::Pointed, f.noseY = 34, f.noseW = 2.5, f.hollows = 0.5;
    f.browY = 15, f.browThick = 1.6, f.worry = 1.5, f.frown = 1.5, f.mouthW = 6, f.mouthDown = 1.6;
    f.lips = 0.7, f.lipColour = rgba(140, 60, 80), f.mouthY = 47;
    Build b;
    b.shoulders = 84, b.shoulderY = 318, b.neckHalf = 15, b.collarDepth = 0, b.armsIn = 10;
    neck(p, f, b);
    body(p, b, rgba(124, 18, 36));
    QPainterPath collar;
    collar.moveTo(kCx - 30, b.shoulderY - 6);
    collar.lineTo(kCx - 24, kCy + 70);
    collar.quadTo(kCx, kCy + 80, kCx + 24, kCy + 70);
    collar.lineTo(kCx + 30, b.shoulderY - 6);
    collar.quadTo(kCx, b.shoulderY + 6, kCx - 30, b.shoulderY - 6);
    fillOutlined(p, collar, rgba(150, 26, 46), rgba(150, 26, 46));
    p.setPen(QPen(rgba(230, 190, 120), 1.5));
    p.drawLine(QPointF(kCx, b.shoulderY + 2), QPointF(kCx, kHeight));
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
    f.eyes = EyeStyle::Almond, f.eyeW = 27, f.eyeH = 11, f.irisR = 7, f.lid = 0.35, f.eyeGap = 23;
    f.nose = NoseStyle::Straight, f.noseY = 30, f.noseW = 4.5, f.look = 2;
    f.browY = 17, f.browThick = 2, f.mouthW = 10, f.mouthDown = 0, f.lips = 1.7;
    f.smile = 0.25, f.smirk = 1.1, f.lipColour = rgba(180, 64, 70);
    Build b;
    b.shoulders = 96, b.shoulderY = 306, b.neckHalf = 17, b.collarDepth = 20;
    turned(p, QPointF(kCx, kCy + 60), -7, [&] {
        halo(p, f);
        hairBack(p, hair, 430, 190, 7);
    });
    turned(p, QPointF(kCx, kHeight), -2, [&] {
        neck(p, f, b);
        body(p, b, rgba(238, 234, 244));
        p.setPen(QPen(rgba(216, 176, 90), 3));  // the gold hem of the neckline
        p.setBrush(Qt::NoBrush);
        QPainterPath hem;
        hem.moveTo(kCx - b.neckHalf - 4, b.shoulderY - b.slope + 1);
        hem.quadTo(kCx, b.shoulderY - b.slope + b.collarDepth * 2, kCx + b.neckHalf + 4,
                   b.shoulderY - b.slope + 1);
        p.drawPath(hem);
    });
    turned(p, QPointF(kCx, kCy + 60), -7, [&] {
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
        fringe(p, hair, 7, kCy - 22, 110, 54, 14);
        for (double side : {-1.0, 1.0}) {  // wavy locks falling beside the face
            QPainterPath lock;
            const auto edge = [side](double offset, double phase, int i) {
                return QPointF(kCx + side * (offset + 6 * std::sin(i * 1.1 + phase)),
                               kCy - 20 + i * 22);
            };
            lock.moveTo(edge(50, 0, 0));
            for (int i = 1; i <= 7; ++i)
                lock.quadTo(edge(50, 0, i) + QPointF(side * 5, -11), edge(50, 0, i));
            lock.lineTo(edge(62, 0.5, 7));
            for (int i = 6; i >= 0; --i)
                lock.quadTo(edge(62, 0.5, i) + QPointF(side * 5, 11), edge(62, 0.5, i));
            lock.closeSubpath();
            QLinearGradient g(0, kCy - 20, 0, kCy + 140);
            g.setColorAt(0, hair.lighter(115));
            g.setColorAt(1, hair.darker(140));
            fillOutlined(p, lock, g, hair);
        }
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
    f.age = 3, f.cheek = 44, f.jaw = 34, f.jawY = 50, f.chin = 9, f.chinY = 72, f.crown = 70;
    f.eyes = EyeStyle::Narrow, f.eyeW = 22, f.eyeH = 8, f.irisR = 5.5, f.eyeGap = 21;
    f.nose = NoseStyle::Hooked, f.noseY = 34, f.noseW = 4, f.hollows = 1;
    f.browY = 13, f.browThick = 3.2, f.worry = 3.5, f.mouthW = 10, f.mouthDown = 3, f.mouthY = 50;
    f.open = 0.15, f.stubble = true;
    Build b;
    b.shoulders = 112, b.shoulderY = 304, b.neckHalf = 22;
    const QColor garb = rgba(100, 98, 90);
    neck(p, f, b);
    body(p, b, garb);
    QLinearGradient iron(0, kCy + 78, 0, kCy + 96);
    iron.setColorAt(0, rgba(150, 150, 160));
    iron.setColorAt(1, rgba(44, 44, 48));
    QPainterPath collar;
    collar.addRoundedRect(QRectF(kCx - 28, kCy + 80, 56, 16), 6, 6);
    fillOutlined(p, collar, iron, rgba(100, 100, 110));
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
    // The bars, clear of his face, and his hands round the two nearest.
    bars(p, 2, 40, 220, 7, rgba(124, 114, 104));
    fist(p, QPointF(40, 336), 34, f.skin, 1, garb.lighter(110), QPointF(78, kHeight + 30));
    fist(p, QPointF(260, 330), 34, f.skin, -1, garb, QPointF(222, kHeight + 30));
    vignette(p, 0.65);
}

// ローズ (chapters 2 and 6: stern with his wife, gentle to his daughter, grave over the news of
// the new angel): a broad man with a square jaw and heavy brows, his mouth set; dark red hair
// cropped short, a short beard along the jaw that leaves the cheeks clear. Armour with a rose on
// the breastplate, the angels' halo. Before the graves at dusk.
void drawRose(QPainter& p, Rng& rng) {
    gravesAtDusk(p, rng);
    const QColor hair = rgba(120, 34, 28);
    Look f{rgba(230, 196, 170), rgba(170, 110, 40), rgba(100, 28, 24), true};
    f.age = 2, f.cheek = 50, f.jaw = 44, f.jawY = 44, f.chin = 15, f.chinY = 64, f.crown = 70;
    f.eyes = EyeStyle::Narrow, f.eyeW = 23, f.eyeH = 8, f.irisR = 5.5, f.eyeGap = 24;
    f.nose = NoseStyle::Broad, f.noseY = 32, f.noseW = 5;
    f.browY = 11, f.browThick = 4, f.frown = 2.5, f.mouthW = 11, f.mouthDown = 1, f.mouthY = 45;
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
    p.drawLine(QPointF(kCx, b.shoulderY - 12), QPointF(kCx, 350));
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
    // The rose on the breast: a bud of curled petals on a short stem with two leaves.
    const QPointF rose(kCx - 44, 352);
    p.setPen(QPen(rgba(40, 90, 40), 2.4));
    p.drawLine(rose + QPointF(0, 10), rose + QPointF(0, 44));
    for (double side : {-1.0, 1.0}) {
        QPainterPath leaf;
        leaf.moveTo(rose + QPointF(0, 30));
        leaf.quadTo(rose + QPointF(side * 14, 20), rose + QPointF(side * 20, 30));
        leaf.quadTo(rose + QPointF(side * 10, 36), rose + QPointF(0, 30));
        fillOutlined(p, leaf, rgba(60, 120, 50), rgba(60, 120, 50));
    }
    for (int ring = 2; ring >= 0; --ring) {
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5 + ring * 0.7;
            const QPointF at = rose + QPointF(std::cos(a) * ring * 4.5, std::sin(a) * ring * 3.5);
            QPainterPath petal;
            petal.addEllipse(at, 6 + ring * 2.2, 5 + ring * 1.8);
            fillOutlined(p, petal, mix(rgba(220, 40, 60), rgba(130, 10, 30), ring / 2.0),
                         rgba(200, 30, 50));
        }
    }
    head(p, f);
    features(p, f);
    // The beard: along the jaw and round the chin, under a clear cheek.
    QPainterPath beard;
    beard.moveTo(kCx - f.cheek + 1, kCy + 6);
    beard.cubicTo(kCx - f.cheek, kCy + f.jawY + 8, kCx - f.jaw + 4, kCy + f.chinY + 12, kCx,
                  kCy + f.chinY + 12);
    beard.cubicTo(kCx + f.jaw - 4, kCy + f.chinY + 12, kCx + f.cheek, kCy + f.jawY + 8,
                  kCx + f.cheek - 1, kCy + 6);
    beard.lineTo(kCx + f.cheek - 7, kCy + 8);
    beard.cubicTo(kCx + f.cheek - 9, kCy + 34, kCx + 26, kCy + 58, kCx + 12, kCy + 56);
    beard.quadTo(kCx, kCy + 52, kCx - 12, kCy + 56);
    beard.cubicTo(kCx - 26, kCy + 58, kCx - f.cheek + 9, kCy + 34, kCx - f.cheek + 7, kCy + 8);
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
    // His sword held upright before him, the blade running down out of the picture: the sword
    // the chapter 6 lines turn on.
    const double swordX = kCx + 34;
    QLinearGradient blade(swordX - 7, 0, swordX + 7, 0);
    blade.setColorAt(0, rgba(120, 126, 140));
    blade.setColorAt(0.5, rgba(236, 240, 246));
    blade.setColorAt(1, rgba(90, 96, 110));
    QPainterPath edge;
    edge.moveTo(swordX - 7, 446);
    edge.lineTo(swordX + 7, 446);
    edge.lineTo(swordX + 6, kHeight + 6);
    edge.lineTo(swordX - 6, kHeight + 6);
    edge.closeSubpath();
    fillOutlined(p, edge, blade, rgba(160, 166, 180));
    QPainterPath guard;
    guard.addRoundedRect(QRectF(swordX - 36, 438, 72, 9), 4, 4);
    QLinearGradient gilt(0, 438, 0, 447);
    gilt.setColorAt(0, rgba(240, 210, 130));
    gilt.setColorAt(1, rgba(140, 100, 40));
    fillOutlined(p, guard, gilt, rgba(200, 160, 80));
    QPainterPath pommel;
    pommel.addEllipse(QPointF(swordX, 384), 8, 8);
    fillOutlined(p, pommel, gilt, rgba(200, 160, 80));
    p.fillRect(QRectF(swordX - 4, 388, 8, 52), rgba(80, 40, 30));  // the grip
    const QColor glove = rgba(130, 84, 56);
    fist(p, QPointF(swordX, 414), 38, glove, -1, steel.lighter(125),
         QPointF(kCx + 80, kHeight + 30));
    vignette(p, 0.45);
}

// ロマンシア (the lesson's end, the grave visit, the final chapter: hatred, resolve, and the
// apology to his pupil): an old monk, a deep hood, hard hooded eyes under knitted brows, a long
// grey beard that falls in locks; the angels' halo above the hood, prayer beads round his neck.
// A dark, neutral ground with a cold light behind him, for he is met in three places.
void drawRomancia(QPainter& p, Rng& rng) {
    fillVertical(p, kFrame,
                 {{0, rgba(30, 30, 40)}, {0.6, rgba(50, 42, 46)}, {1, rgba(14, 10, 12)}});
    backdropLight(p, QPointF(kCx + 30, kCy - 40), 200, rgba(170, 170, 200), 0.25);
    Look f{rgba(184, 140, 116), rgba(150, 110, 60), rgba(150, 140, 130), true};
    f.age = 3, f.cheek = 44, f.jaw = 38, f.jawY = 44, f.chin = 11, f.chinY = 66, f.crown = 66;
    f.eyes = EyeStyle::Hooded, f.eyeW = 22, f.eyeH = 8, f.irisR = 5, f.eyeGap = 21, f.lid = 0.45;
    f.nose = NoseStyle::Hooked, f.noseY = 34, f.noseW = 4.5, f.hollows = 0.6;
    f.browY = 12, f.browThick = 4, f.frown = 2.5, f.worry = 1, f.mouthW = 10, f.mouthDown = 2;
    Build b;
    b.shoulders = 116, b.shoulderY = 300, b.neckHalf = 22, b.armWidth = 42, b.armsIn = 6;
    const QColor robe = rgba(70, 54, 44);
    halo(p, f, 48);
    body(p, b, robe);
    QPainterPath hood;  // the hood, its opening a shadow round the face
    hood.moveTo(kCx - 104, b.shoulderY + 30);
    hood.cubicTo(kCx - 92, kCy - 60, kCx - 70, kCy - 104, kCx, kCy - 106);
    hood.cubicTo(kCx + 70, kCy - 104, kCx + 92, kCy - 60, kCx + 104, b.shoulderY + 30);
    hood.quadTo(kCx, b.shoulderY + 4, kCx - 104, b.shoulderY + 30);
    QLinearGradient cloth(kCx - 104, 0, kCx + 104, 0);
    cloth.setColorAt(0, rgba(60, 46, 38));
    cloth.setColorAt(0.3, rgba(110, 86, 70));
    cloth.setColorAt(1, rgba(30, 22, 18));
    fillOutlined(p, hood, cloth, robe);
    QPainterPath opening;
    opening.moveTo(kCx, kCy - 84);
    opening.cubicTo(kCx + 58, kCy - 80, kCx + 62, kCy + 40, kCx + 44, kCy + 96);
    opening.quadTo(kCx, kCy + 112, kCx - 44, kCy + 96);
    opening.cubicTo(kCx - 62, kCy + 40, kCx - 58, kCy - 80, kCx, kCy - 84);
    fillPath(p, opening, rgba(22, 14, 12));
    p.save();
    p.setClipPath(opening);
    head(p, f);
    QLinearGradient shade(0, kCy - 80, 0, kCy + 10);  // the hood's shadow over the brow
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
    vignette(p, 0.5);
}

// ステファニア (chapter 2: she asks her mother about her eye, then answers her father): a child
// with a round face, large green eyes and raised brows: concern, not laughter. Pink hair in two
// tails, a crown of small flowers, the angels' halo, and white flowers in her hand for the grave
// they are about to visit. Before the graves at dusk.
void drawStefania(QPainter& p, Rng& rng) {
    gravesAtDusk(p, rng);
    const QColor hair = rgba(236, 146, 178);
    Look f{rgba(255, 232, 218), rgba(80, 170, 90), rgba(200, 110, 140)};
    f.age = 0, f.cheek = 48, f.jaw = 38, f.jawY = 28, f.chin = 9, f.chinY = 50, f.crown = 70;
    f.eyes = EyeStyle::Round, f.eyeW = 25, f.eyeH = 15, f.irisR = 9.5, f.eyeGap = 21, f.eyeY = 10;
    f.nose = NoseStyle::Button, f.noseY = 26, f.noseW = 2.8, f.look = 2.5, f.blush = 0.9;
    f.browY = 9, f.browThick = 1.6, f.worry = 2.5, f.mouthW = 5, f.mouthDown = 0.8, f.mouthY = 37;
    f.lipColour = rgba(200, 90, 100);
    halo(p, f, 26);
    for (double side : {-1.0, 1.0}) {  // the two tails
        QPainterPath tail;
        tail.moveTo(kCx + side * 44, kCy - 52);
        tail.cubicTo(kCx + side * 112, kCy - 46, kCx + side * 104, kCy + 100, kCx + side * 84,
                     kCy + 170);
        tail.cubicTo(kCx + side * 78, kCy + 100, kCx + side * 68, kCy - 6, kCx + side * 40,
                     kCy - 26);
        QLinearGradient g(0, kCy - 60, 0, kCy + 170);
        g.setColorAt(0, hair.lighter(110));
        g.setColorAt(1, hair.darker(150));
        fillOutlined(p, tail, g, hair);
    }
    Build b;
    b.shoulders = 76, b.shoulderY = 292, b.neckHalf = 16, b.armWidth = 28, b.slope = 20;
    neck(p, f, b);
    const QColor dress = rgba(120, 176, 226);
    body(p, b, dress);
    QPainterPath collar;
    collar.moveTo(kCx - 40, b.shoulderY - 18);
    collar.quadTo(kCx - 22, b.shoulderY + 26, kCx, b.shoulderY + 4);
    collar.quadTo(kCx + 22, b.shoulderY + 26, kCx + 40, b.shoulderY - 18);
    collar.quadTo(kCx, b.shoulderY - 4, kCx - 40, b.shoulderY - 18);
    fillOutlined(p, collar, rgba(255, 255, 255), rgba(200, 210, 220));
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
    // White flowers for the grave, their stems in her right hand.
    const QPointF grip(kCx + 40, 440);
    p.setPen(QPen(rgba(70, 130, 60), 2.2));
    for (int k = -2; k <= 2; ++k)
        p.drawLine(grip + QPointF(k * 1.5, 30), grip + QPointF(k * 9, -62 + std::abs(k) * 8));
    for (int k = -2; k <= 2; ++k) {
        const QPointF bloom = grip + QPointF(k * 9, -66 + std::abs(k) * 8);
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
    fist(p, grip, 24, f.skin, -1, dress, QPointF(kCx + 64, kHeight + 20));
    vignette(p, 0.35);
}

}  // namespace pictures
