// The figure kit of the portraits: one face system, one body, hair, hands and the angels' halo,
// all drawn in the same light (from the upper left) and the same thin contour. Every portrait is
// a bust: the head centred at (kCx, kCy), the shoulders and hanging arms one shape that runs out
// at the frame's bottom edge.
#pragma once

#include "make_pictures_kit.h"

namespace pictures {

constexpr double kCx = 150;
constexpr double kCy = 186;

enum class EyeStyle {
    Almond,  // long, the outer corner lifted
    Hooded,  // a heavy upper lid over a calm eye
    Narrow,  // straight and sharp under a low brow
    Round,   // a child's large round eye
    Cat,     // drawn long and sharply lifted at the outer corner
    Gentle,  // soft, its outer corner a little lowered
};

// Soft: a short shaded line; Button: a child's, two dots under a curve; Straight: a bridge and a
// flat tip; Pointed: a ridge to a sharp tip; Broad and Hooked: men's; Upturned: a small tip that
// lifts; Long: a fine bridge from between the eyes to a narrow tip.
enum class NoseStyle { Soft, Button, Straight, Pointed, Broad, Hooked, Upturned, Long };

// One face. Lengths in pixels from the head's centre, heights below it positive. Together the
// head's outline (cheek, jaw, chin), the eyes' set and shape, brows, nose, mouth and age give each
// character a face of their own; worry, frown, lid, open and smile set the expression.
struct Look {
    QColor skin;
    QColor iris;
    QColor brows;
    bool male = false;
    int age = 1;  // 0 a child, 1 young, 2 grown, 3 old: folds of the lids, lines of the face
    double cheek = 45, jaw = 30, jawY = 34, chin = 3, chinY = 58, crown = 68;
    EyeStyle eyes = EyeStyle::Almond;
    double eyeGap = 22, eyeY = 6, eyeW = 26, eyeH = 13, irisR = 7.5;
    double lid = 0;     // 0 open … 1 half covered by the upper lid
    double look = 0;    // the irises turned towards the picture's right (negative: left)
    double lookUp = 0;  // the irises raised
    double browY = 14, browThick = 2, frown = 0, worry = 0;
    double browArch = 1;  // how high the brow's middle rises (0 straight)
    double lash = 1;      // the weight of the upper lid's line
    NoseStyle nose = NoseStyle::Soft;
    double noseY = 29, noseW = 4;
    double mouthW = 9, mouthY = 43, mouthDown = 0.5, smile = 0, smirk = 0, open = 0, lips = 1;
    QColor lipColour = QColor(168, 76, 80);
    double blush = 0, hollows = 0;
    bool stubble = false;
};

// The body below the neck: shoulders, the slope from neck to shoulder, and the arms hanging
// inside one outline down to the frame's edge.
struct Build {
    double shoulders = 100;  // half the breadth at the shoulders' points
    double shoulderY = 300;  // height of the shoulders' points
    double slope = 26;       // how far the shoulder line falls from the neck's base to its point
    double neckHalf = 16;    // half the neck's width where it meets the shoulders
    double collarDepth = 14;
    double armWidth = 34;
    double armsIn = 8;  // how far the arms close in towards the waist at the frame's edge
};

void fillOutlined(QPainter& p, const QPainterPath& path, const QBrush& brush, QColor line);
QPainterPath headShape(const Look& f);
void neck(QPainter& p, const Look& f, const Build& b);
void head(QPainter& p, const Look& f);
void features(QPainter& p, const Look& f);
QPainterPath bodyShape(const Build& b);
void body(QPainter& p, const Build& b, QColor cloth);
// Hair falling behind the head to `bottom`, `width` across, straight or in waves.
void hairBack(QPainter& p, QColor colour, double bottom, double width, double wave = 0);
// The crown with a fringe of `locks` over the forehead, parted `part` pixels right of centre.
void fringe(QPainter& p, QColor colour, int locks, double fringeY, double sideLength,
            double width = 52, double part = 0);
// One lock of hair as a volume: a ribbon from `root` to `tip`, `width` across at the root and
// tapering to a point, swaying `sway` pixels either side of its line in an S; lit along one
// edge, shaded along the other. `turns` S-curves along its length (more: a wavier lock).
void lock(QPainter& p, QPointF root, QPointF tip, double width, double sway, QColor colour,
          double turns = 1);
// A man's short hair swept back from a hairline `hairline` pixels above the head's centre.
void shortHair(QPainter& p, const Look& f, QColor colour, double hairline, double volume = 0);
// One arm in its sleeve: the round of the shoulder, the upper arm tapering to a round elbow, the
// forearm tapering to the wrist, as one outline with its own contour, so it stands apart from the
// chest it lies against. Radii are half the sleeve's width at each joint; `cuff` edges the sleeve
// at the wrist (off where the forearm runs out of the frame).
struct Arm {
    QPointF shoulder, elbow, wrist;
    double shoulderR = 26, elbowR = 18, wristR = 12;
    bool cuff = true;
    QPainterPath clip;  // when set, the arm is cut to it (the body's outline over the shoulder)
};
QPainterPath armShape(const Arm& a);
void arm(QPainter& p, const Arm& a, QColor cloth);
// A hand from the `wrist` pointing along `degrees` (0 = towards the picture's right, 90 = down):
// palm, four fingers of their own lengths bent by `curl` (0 straight … 1 closed), and the thumb on
// the `thumbSide` of the hand (−1 or 1, seen from the back of the hand), drawn over the fingers
// when `thumbOver`.
void hand(QPainter& p, QPointF wrist, double degrees, double size, QColor skin, double thumbSide,
          double curl = 0.2, bool thumbOver = true);
// The sign of a holy angel: a ring of light above the head.
void halo(QPainter& p, const Look& f, double lift = 22);
// A hand closed round something upright at `at` (a bar, stems), its thumb on the `thumbSide`
// (−1 left, 1 right), its forearm in `sleeve` running to `elbowward` (beyond the frame's edge).
void fist(QPainter& p, QPointF at, double size, QColor skin, double thumbSide, QColor sleeve,
          QPointF elbowward);
// A soft light painted over (not added to) the backdrop.
void backdropLight(QPainter& p, QPointF at, double radius, QColor colour, double strength);

}  // namespace pictures
