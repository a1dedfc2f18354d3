// Frames: the status text and its clamps, the frame pacing, and the picture layer's composition
// and overlay effects, checked pixel by pixel on the composed bitmap.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "game/frame_pacer.h"
#include "game/picture_image.h"
#include "game/picture_layer.h"
#include "game/status.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

using namespace std::chrono_literals;

std::filesystem::path fsPath(const QString& path) {
    return path.toStdString();
}

// The callback given to ResetForNewGame answers 0 to every call, so nothing in the record depends
// on chance. The tests rely on this when they build a second record and compare the two with ==.
tmy newGameRecord() {
    tmy my;
    ResetForNewGame(my, [](std::int32_t) { return 0; });
    return my;
}

// The separator stands between lines only: there is none after the last. The empty name leaves
// just the space between its label and the age.
TEST(StatusText, AfterNewGameIsTheSixLinesJoinedByCarriageReturns) {
    const QByteArray expected =
        "名前 0歳(0/99)\r種族0\rHP:1/1 MP:0/0\r攻:0 防:0 運:0\r知:0 精:0 悟:0\rお腹:0/99 体重:0kg";
    EXPECT_EQ(StatusText(newGameRecord()).toUtf8(), expected);
}

// The values differ from field to field, so two swapped fields would show. Nothing is clamped when
// the text is built: MP −1 and stomach 120 appear as they are.
TEST(StatusText, ShowsEveryFieldInPlaceAndTheNameDecodedFromShiftJis) {
    tmy my;
    // The second byte of the first character is 0x5C, a backslash in ASCII, so decoding byte by
    // byte would spoil the name.
    my.name = "\x83\x5c\x83\x8b";  // ソル
    my.age = 17;
    my.age_sub = 3;
    my.race = 2;
    my.hp = 5;
    my.max_hp = 9;
    my.mp = -1;
    my.max_mp = 4;
    my.attack = 11;
    my.defence = 12;
    my.luck = 13;
    my.intelligence = 14;
    my.spirit = 15;
    my.insight = 16;
    my.stomach = 120;
    my.weight = 61;
    EXPECT_EQ(StatusText(my).toUtf8(),
              QByteArray("名前ソル 17歳(3/99)\r種族2\rHP:5/9 MP:-1/4\r攻:11 防:12 運:13\r"
                         "知:14 精:15 悟:16\rお腹:120/99 体重:61kg"));
}

// Building the text and clamping are separate steps, and the text comes first. Attack 150 is shown
// as 150, then ClampRecord makes it 99 and the next text shows 99. Age has an upper bound only, so
// −5 stays, while hp, stomach and weight are not bounded at all.
TEST(StatusText, OutOfRangeValuesShowOnceThenClamped) {
    const struct {
        const char* name;
        std::int32_t tmy::*field;
        std::int32_t value;
        std::int32_t clamped;
    } cases[] = {
        {"age above 99", &tmy::age, 150, 99},
        {"negative age stays", &tmy::age, -5, -5},
        {"attack below 0", &tmy::attack, -5, 0},
        {"attack above 99", &tmy::attack, 150, 99},
        {"defence above 99", &tmy::defence, 100, 99},
        {"luck below 0", &tmy::luck, -1, 0},
        {"intelligence above 99", &tmy::intelligence, 2147483647, 99},
        {"spirit below 0", &tmy::spirit, -2147483647 - 1, 0},
        {"insight above 99", &tmy::insight, 120, 99},
        {"hp above max_hp is never clamped", &tmy::hp, 500, 500},
        {"stomach above 99 is never clamped", &tmy::stomach, 150, 150},
        {"weight is never clamped", &tmy::weight, -70, -70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tmy my = newGameRecord();
        my.*c.field = c.value;
        const QString first = StatusText(my);
        EXPECT_TRUE(first.contains(QString::number(c.value)));
        ClampRecord(my);
        EXPECT_EQ(my.*c.field, c.clamped);
        // A fresh record with just this field set to its clamped value; comparing whole records
        // shows that ClampRecord touched nothing else.
        tmy expected = newGameRecord();
        expected.*c.field = c.clamped;
        EXPECT_EQ(my, expected) << "no other field changes";
        EXPECT_EQ(StatusText(my), StatusText(expected));
    }
}

// A clock the test moves by hand.
struct FakeClock {
    FramePacer::Clock::time_point now{1h};
    // The returned function holds a pointer to this clock, so the clock must outlive the pacer
    // that reads it and must not be moved meanwhile.
    std::function<FramePacer::Clock::time_point()> reader() {
        return [this] { return now; };
    }
};

// A refresh makes the next one due 80 ms later and ticks come every 50 ms. From a refresh at 0 ms,
// the tick at 50 ms is too early and the one at 100 ms refreshes, which puts the next at 200 ms.
// Every second tick refreshes, so 40 ticks give 20 frames.
TEST(FramePacer, TwoTicksFiftyMillisecondsApartNeverBothRefresh) {
    for (const auto start : {0ms, 1ms, 30ms, 79ms, 80ms}) {
        SCOPED_TRACE(std::to_string(start.count()) + " ms into the first frame");
        FakeClock clock;
        clock.now += start;
        FramePacer pacer(clock.reader());
        std::vector<bool> frames;
        for (int tick = 0; tick < 40; ++tick) {
            frames.push_back(pacer.startFrame());
            clock.now += 50ms;
        }
        EXPECT_TRUE(frames.front()) << "the first tick refreshes";
        for (std::size_t i = 1; i < frames.size(); ++i) {
            EXPECT_FALSE(frames[i] && frames[i - 1]) << "ticks " << i - 1 << " and " << i;
        }
        EXPECT_EQ(std::count(frames.begin(), frames.end(), true), 20);
    }
}

// The pacer reads its clock twice in a frame that refreshes: once to decide, once to set the next
// time. The fake clock adds 5 ms per read, so the first read gives `now`, the second `now` + 5 ms,
// and the next frame is due at `now` + 85 ms. Counting from the first read would give 80 ms.
TEST(FramePacer, NextFrameIsDueEightyMillisecondsAfterTheClockIsReadAgain) {
    FramePacer::Clock::time_point now{1h};
    int reads = 0;
    FramePacer pacer([&] {
        ++reads;
        return now + std::chrono::milliseconds(5 * (reads - 1));  // each read 5 ms later
    });
    EXPECT_TRUE(pacer.startFrame());
    EXPECT_EQ(pacer.next_frame_time(), now + 5ms + 80ms);
    // Setting the count back to 0 makes the next read return `now` itself, without an added delay,
    // so the two checks below hit the limit exactly: 85 ms does not refresh, 86 ms does.
    reads = 0;
    now += 85ms;  // exactly the next frame time: not yet later
    EXPECT_FALSE(pacer.startFrame());
    reads = 0;
    now += 1ms;
    EXPECT_TRUE(pacer.startFrame());
}

// Black serves as "nothing drawn here": the tests below mask off the alpha byte and take any pixel
// other than 0 as part of an effect.
QImage blackPicture(QSize size = QSize(300, 500)) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    return picture;
}

// Draws frames until the effects have the given age.
QImage frameAtAge(PictureLayer& layer, std::int32_t age, const QImage& background) {
    QImage bitmap = background;
    for (std::int32_t a = 2; a <= age; ++a) layer.RedrawScene(bitmap, background, {300, 500});
    return bitmap;
}

TEST(PictureLayer, BurstDrawsNineWhiteCirclesWithSilverRimsInTheirBoxes) {
    application();
    for (const std::int32_t age : {2, 6, 9}) {
        SCOPED_TRACE("age " + std::to_string(age));
        PictureLayer layer;
        layer.SpawnEffect(kCircleBurstEffect, 100, 100, {});
        const QImage frame = frameAtAge(layer, age, blackPicture());

        const std::int32_t a = age;
        // The circles shrink as they age: s is 5 at age 2, 3 at age 6 and 2 at age 9. The
        // divisions are whole-number ones, so at age 9 a / 2 is 4 and a / 3 is 3.
        const std::int32_t s = std::max(6 - a / 2, 0);
        const std::int32_t offsets[9][2] = {{a, a},         {-a, 2 * a},       {-2 * a, -(a / 2)},
                                            {a, -2 * a},    {a / 2, -(a / 3)}, {a / 2, a},
                                            {-a, -(a / 2)}, {-(a / 3), 2 * a}, {-2 * a, 3 * a}};
        // QRect built from two points includes both of them, so a box is s + 2 pixels wide. At age
        // 2 the first circle, offset 2,2, has its box from 101,101 to 107,107.
        std::vector<QRect> boxes;  // right and bottom edges excluded, as the canvas draws
        for (const auto& o : offsets) {
            boxes.push_back(QRect(QPoint(100 + o[0] - 1, 100 + o[1] - 1),
                                  QPoint(100 + o[0] + s + 1 - 1, 100 + o[1] + s + 1 - 1)));
        }
        std::set<QRgb> colours;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb pixel = frame.pixel(x, y) & 0xFFFFFF;
                if (pixel == 0) continue;
                colours.insert(pixel);
                const bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) {
                    return box.contains(x, y);
                });
                EXPECT_TRUE(inside)
                    << "pixel drawn outside every circle's box at " << x << "," << y;
            }
        }
        // Exactly two colours: a blended shade at a rim would mean that the circles were drawn
        // with antialiasing.
        EXPECT_EQ(colours, (std::set<QRgb>{0xFFFFFF, 0xC0C0C0}));
        // The last circle lies apart from the others: its rim is silver, its middle white.
        const QRect last = boxes.back();
        // The ninth circle is drawn after the others, so none of them can cover the two pixels
        // read here: the middle of its left edge and its centre.
        EXPECT_EQ(frame.pixel(last.left(), last.center().y()) & 0xFFFFFF, 0xC0C0C0u);
        EXPECT_EQ(frame.pixel(last.center()) & 0xFFFFFF, 0xFFFFFFu);
        for (const QRect& box : boxes) {
            SCOPED_TRACE("box at " + std::to_string(box.x()) + "," + std::to_string(box.y()));
            // Circles overlap and later ones cover parts of earlier rims, so one silver pixel
            // anywhere on the box's top or bottom row is enough.
            bool rim = false;
            for (int x = box.left(); x <= box.right(); ++x) {
                rim = rim || (frame.pixel(x, box.top()) & 0xFFFFFF) == 0xC0C0C0 ||
                      (frame.pixel(x, box.bottom()) & 0xFFFFFF) == 0xC0C0C0;
            }
            EXPECT_TRUE(rim) << "the circle reaches its box's edge";
        }
    }
}

// The first effect of a new layer goes to slot 1, not 0, and an age of 0 marks a free slot. The
// first frame draws age 2, so ten frames take a burst up to age 11 and thirty take a score text up
// to age 31. The limit of 100 keeps the loop from running for ever if a slot were never freed.
TEST(PictureLayer, EffectsLiveTheirFramesThenTheirSlotsAreFree) {
    application();
    const struct {
        const char* name;
        std::int32_t kind;
        int frames_drawn;
    } cases[] = {{"burst", kCircleBurstEffect, 10}, {"score text", kScoreTextEffect, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureLayer layer;
        layer.SpawnEffect(c.kind, 100, 100, QStringLiteral("10p."));
        QImage bitmap;
        int drawn = 0;
        while (layer.effect_slots()[1].age != 0 && drawn < 100) {
            layer.RedrawScene(bitmap, blackPicture(), {300, 500});
            ++drawn;
        }
        EXPECT_EQ(drawn, c.frames_drawn);
    }
}

// The colour pulses with the age: it is lightest of these at age 10, with the same shade one frame
// before and one after. The expected values are checked on the colour function itself and then on
// the drawn text.
TEST(PictureLayer, ScoreTextRisesAndPulsesThroughItsColours) {
    application();
    const struct {
        std::int32_t age;
        QRgb colour;
    } cases[] = {{2, 0x91ABBB},  {5, 0x466171},  {9, 0xB3C5D0},
                 {10, 0xE6ECF0}, {11, 0xB3C5D0}, {14, 0x587B8F}};
    for (const auto& c : cases) {
        SCOPED_TRACE("age " + std::to_string(c.age));
        EXPECT_EQ(scoreTextColour(c.age).rgb() & 0xFFFFFF, c.colour);
        PictureLayer layer;
        layer.SpawnEffect(kScoreTextEffect, 50, 200, QStringLiteral("10p."));
        const QImage frame = frameAtAge(layer, c.age, blackPicture());
        std::map<QRgb, int> counts;
        int top = frame.height();
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QRgb pixel = frame.pixel(x, y) & 0xFFFFFF;
                if (pixel == 0) continue;
                ++counts[pixel];
                top = std::min(top, y);
                EXPECT_GE(x, 50) << "the text starts at its anchor's x";
            }
        }
        ASSERT_FALSE(counts.empty());
        // The glyphs' edges blend the text colour with the black background, so many shades occur;
        // the plain text colour is the one that covers the most pixels.
        const auto most = std::max_element(counts.begin(), counts.end(),
                                           [](auto& l, auto& r) { return l.second < r.second; });
        EXPECT_EQ(most->first, c.colour);
        // At age 9 the cell begins at 200 − 9 − 10 = 181. The topmost drawn pixel may lie up to 5
        // rows lower, which leaves room for the empty space a font keeps above its digits.
        EXPECT_GE(top, 200 - c.age - 10) << "the text's cell begins age + 10 above the anchor";
        EXPECT_LT(top, 200 - c.age - 10 + 6);
    }
}

// The slots form a ring of 50 that starts at 1: effect 49 goes to slot 49, effect 50 to slot 0 and
// effect 51 to slot 1 again. positions[i] belongs to effect i + 1. No frame is drawn here, so each
// effect is still at age 1 when the ring comes round, and a live effect does not protect its slot.
TEST(PictureLayer, SlotZeroFollowsSlotFortyNineAndTheFiftyFirstEffectTakesTheFirstsSlot) {
    PictureLayer layer;
    std::vector<std::int32_t> positions;
    for (int i = 1; i <= 51; ++i) {
        layer.SpawnEffect(kScoreTextEffect, i, 0, QString::number(i));
        positions.push_back(layer.effect_pos());
    }
    EXPECT_EQ(positions.front(), 1) << "the first effect after start goes to slot 1";
    EXPECT_EQ(positions[48], 49);
    EXPECT_EQ(positions[49], 0);
    EXPECT_EQ(positions[50], 1);
    EXPECT_EQ(layer.effect_slots()[1].text, QStringLiteral("51"));
    EXPECT_EQ(layer.effect_slots()[1].age, 1) << "the live first effect was overwritten";
}

TEST(PictureLayer, SmallerBackgroundLeavesEarlierPixelsOutsideIt) {
    application();
    QImage bitmap(300, 500, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    QImage background(100, 100, QImage::Format_RGB32);
    background.fill(Qt::blue);
    PictureLayer layer;
    // The background is drawn at the top left in its own size, and the bitmap is not cleared
    // first. So 50,50 turns blue while 200,200, outside the 100 × 100 picture, stays red.
    layer.RedrawScene(bitmap, background, {300, 500});
    EXPECT_EQ(bitmap.pixelColor(50, 50), QColor(Qt::blue));
    EXPECT_EQ(bitmap.pixelColor(200, 200), QColor(Qt::red));

    // With no background at all, the effects draw over what the bitmap last held: trails.
    PictureLayer burst;
    burst.SpawnEffect(kCircleBurstEffect, 150, 250, {});
    QImage trails = blackPicture();
    burst.RedrawScene(trails, QImage(), {300, 500});
    const QImage first = trails;
    burst.RedrawScene(trails, QImage(), {300, 500});
    // A circle of the second frame may cover one of the first and turn silver into white or the
    // reverse, so the test asks only that no pixel drawn before is black again.
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != qRgb(0, 0, 0)) {
                ASSERT_NE(trails.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            }

    // A null bitmap is made in the blank size passed with the call and filled with white.
    QImage none;
    PictureLayer blank;
    blank.RedrawScene(none, QImage(), {300, 500});
    EXPECT_EQ(none.size(), QSize(300, 500));
    EXPECT_EQ(none.pixelColor(150, 250), QColor(Qt::white));
}

// The effects as QPainter draws them on a canvas, kept here as the yardstick for the layer, which
// writes the same pixels straight into the bitmap.
void paintScoreText(QPainter& painter, const EffectSlot& slot) {
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(scoreTextColour(slot.age));
    const QRect cell(slot.x, slot.y - slot.age - 10, 1000, 1000);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                     slot.text);
}

// The painter has antialiasing off by default, so the shapes have hard edges. The one-pixel pen
// adds a row and a column to the rectangle of size + 1, so each circle covers size + 2 pixels each
// way, as the boxes in the burst test do.
void paintCircleBurst(QPainter& painter, const EffectSlot& slot) {
    const std::int32_t a = slot.age;
    const std::int32_t size = std::max(6 - a / 2, 0);
    const std::int32_t offsets[9][2] = {
        {a, a},     {-a, 2 * a},    {-2 * a, -(a / 2)}, {a, -2 * a},     {a / 2, -(a / 3)},
        {a / 2, a}, {-a, -(a / 2)}, {-(a / 3), 2 * a},  {-2 * a, 3 * a},
    };
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor::fromRgb(0xC0C0C0), 1));
    for (const auto& offset : offsets) {
        painter.drawEllipse(
            QRect(slot.x + offset[0] - 1, slot.y + offset[1] - 1, size + 1, size + 1));
    }
}

// The next frame of `layer` painted onto `bitmap`: the background, then every live slot one
// frame older, in slot order.
void paintNextFrame(QImage& bitmap, const QImage& background, const PictureLayer& layer) {
    QPainter painter(&bitmap);
    if (!background.isNull()) painter.drawImage(0, 0, background);
    for (EffectSlot slot : layer.effect_slots()) {
        if (slot.age < 1) continue;
        slot.age += 1;
        if (slot.kind == kScoreTextEffect) paintScoreText(painter, slot);
        if (slot.kind == kCircleBurstEffect) paintCircleBurst(painter, slot);
    }
}

// Empty when the two bitmaps are the same pixel for pixel; otherwise where and how they differ.
std::string pixelDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size() || actual.format() != expected.format()) {
        return "sizes or formats differ";
    }
    int count = 0;
    std::string first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) == expected.pixel(x, y)) continue;
            if (count++ == 0) {
                first = QStringLiteral("first at %1,%2: %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                            .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'))
                            .toStdString();
            }
        }
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
}

// Noise makes a pixel that was shifted, left out or blended wrongly stand out where a flat colour
// would hide it. The fixed seed gives the same picture on every run. The format must have 32 bits
// to the pixel, because each line is written as QRgb values.
QImage noisePicture(QSize size, QImage::Format format, std::uint32_t seed) {
    QImage picture(size, format);
    QRandomGenerator random(seed);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb colour = 0xFF000000u | random.generate();
            // Translucent, premultiplied pixels where the format has an alpha channel.
            line[x] = picture.hasAlphaChannel()
                          ? qPremultiply(qRgba(qRed(colour), qGreen(colour), qBlue(colour),
                                               static_cast<int>(random.bounded(256))))
                          : colour;
        }
    }
    return picture;
}

// `picture` as the bitmap of a screen with `pixel_ratio` pixels to the unit.
QImage atRatio(QImage picture, qreal pixel_ratio) {
    picture.setDevicePixelRatio(pixel_ratio);
    return picture;
}

// The bitmaps the layer draws on: the game's opaque picture redrawn whole on every frame, a
// translucent one, and no background at all, where every frame stays as a trail; and the first
// and last again with twice the pixels, as on a screen of twice the usual density, where the
// painter draws every shape with twice the detail.
struct Canvas {
    const char* name;
    QImage bitmap;
    QImage background;
    // Taken from the bitmap because the background may be null.
    qreal pixel_ratio() const { return bitmap.devicePixelRatio(); }
};

std::vector<Canvas> canvases() {
    // The size in units, the same for every canvas; the dense ones have 160 × 120 pixels. Each
    // image has a seed of its own, so a part of the background that was not drawn cannot go
    // unnoticed by matching the bitmap.
    const QSize size(80, 60);
    return {
        {"opaque background", noisePicture(size, QImage::Format_RGB32, 1),
         noisePicture(size, QImage::Format_RGB32, 2)},
        {"translucent background", noisePicture(size, QImage::Format_ARGB32_Premultiplied, 3),
         noisePicture(size, QImage::Format_ARGB32_Premultiplied, 4)},
        {"no background", noisePicture(size, QImage::Format_RGB32, 5), QImage()},
        {"opaque background, twice the density",
         atRatio(noisePicture(size * 2, QImage::Format_RGB32, 12), 2),
         atRatio(noisePicture(size * 2, QImage::Format_RGB32, 13), 2)},
        {"no background, twice the density",
         atRatio(noisePicture(size * 2, QImage::Format_RGB32, 14), 2), QImage()},
    };
}

// Layer and painter start from the same bitmap and draw the same effect side by side through its
// whole life. The anchors push the shapes over each edge and corner and fully outside, where a
// layer that writes pixels itself has to clip them itself.
TEST(PictureLayer, EveryEffectAtEveryAgeIsThePaintersToThePixelAlsoClippedAtTheEdges) {
    application();
    const struct {
        const char* name;
        QPoint anchor;  // on an 80 × 60 bitmap
    } places[] = {
        {"inside", {40, 30}},
        {"across the left edge", {-12, 35}},
        {"across the right edge", {72, 35}},
        {"across the top edge", {40, 14}},
        {"across the bottom edge", {40, 66}},
        {"top-left corner", {-6, 10}},
        {"top-right corner", {76, 4}},
        {"bottom-left corner", {-3, 64}},
        {"bottom-right corner", {79, 59}},
        {"outside above and left", {-40, -30}},
        {"outside below and right", {120, 130}},
    };
    const struct {
        const char* name;
        std::int32_t kind;
        QString text;
    } effects[] = {
        {"burst", kCircleBurstEffect, {}},
        {"score text 10p.", kScoreTextEffect, QStringLiteral("10p.")},
        {"long score text", kScoreTextEffect, QStringLiteral("-2147483648p.")},
        {"Japanese score text", kScoreTextEffect, QStringLiteral("経験値ｸﾞﾙ 100p.")},
        {"empty score text", kScoreTextEffect, QString()},
    };
    for (const Canvas& canvas : canvases()) {
        for (const auto& place : places) {
            for (const auto& effect : effects) {
                SCOPED_TRACE(std::string(canvas.name) + ", " + effect.name + ", " + place.name);
                PictureLayer layer;
                layer.SpawnEffect(effect.kind, place.anchor.x(), place.anchor.y(), effect.text);
                QImage bitmap = canvas.bitmap;
                QImage expected = canvas.bitmap;
                // Slot 1 holds the only effect of this new layer, so the loop ends when that
                // effect does: after age 11 for a burst and age 31 for a text, including the empty
                // one, which draws nothing but still ages.
                for (std::int32_t age = 2; layer.effect_slots()[1].age != 0; ++age) {
                    SCOPED_TRACE("age " + std::to_string(age));
                    // The painter goes first, as RedrawScene advances the ages that it reads.
                    paintNextFrame(expected, canvas.background, layer);
                    layer.RedrawScene(bitmap, canvas.background, {80, 60}, canvas.pixel_ratio());
                    // The first difference ends the test: without a background it would stay in
                    // the bitmap and be reported again on every later frame.
                    ASSERT_EQ(pixelDifference(bitmap, expected), "");
                }
            }
        }
    }
}

// Where effects overlap, the higher slot must end up on top, even when the ring has wrapped and a
// higher slot holds an older effect.
TEST(PictureLayer, CrowdedSlotsOfManyTextsOverlapInSlotOrderAsThePainterDrawsThem) {
    application();
    for (const Canvas& canvas : canvases()) {
        SCOPED_TRACE(canvas.name);
        QRandomGenerator random(11);
        PictureLayer layer;
        QImage bitmap = canvas.bitmap;
        QImage expected = canvas.bitmap;
        // Three effects a frame keep the ring full with every age; the 200 distinct texts are
        // more than the layer keeps ready, so it has to render some of them again.
        for (int frame = 0; frame < 70; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            for (int i = 0; i < 3; ++i) {
                // Numbers run from 0 to 209, even ones being bursts and odd ones texts. Frame 1,
                // for example, spawns 3, 4 and 5: a text, a burst and a text.
                const int number = 3 * frame + i;
                // The upper bound is excluded, so x runs from −30 to 99 and y from −20 to 99,
                // which puts part of the effects across the edges of the 80 × 60 canvas or beyond
                // them.
                const int x = static_cast<int>(random.bounded(-30, 100));
                const int y = static_cast<int>(random.bounded(-20, 100));
                if (number % 2 == 0) {
                    layer.SpawnEffect(kCircleBurstEffect, x, y, {});
                } else {
                    layer.SpawnEffect(kScoreTextEffect, x, y, QString::number(number) + "p.");
                }
            }
            paintNextFrame(expected, canvas.background, layer);
            layer.RedrawScene(bitmap, canvas.background, {80, 60}, canvas.pixel_ratio());
            ASSERT_EQ(pixelDifference(bitmap, expected), "");
        }
    }
}

// Text that the layer has rendered once must not be reused after the font or the resolution has
// changed. The string is the same in each case, so a stale rendering would show as a difference.
TEST(PictureLayer, ScoreTextFollowsTheApplicationFontAndTheBitmapsResolution) {
    application();
    const QFont original = QGuiApplication::font();
    const struct {
        const char* name;
        const char* family;  // null: the application's own font
        int dots_per_inch;
    } cases[] = {
        {"the application's font", nullptr, 96},
        {"a serif font", "DejaVu Serif", 96},
        {"a bitmap of 72 dpi", "DejaVu Serif", 72},
        {"a monospaced font on a bitmap of 144 dpi", "DejaVu Sans Mono", 144},
        {"the application's font again", nullptr, 96},
    };
    const QImage background = noisePicture({80, 60}, QImage::Format_RGB32, 6);
    PictureLayer layer;  // one layer throughout, so that what it keeps must follow each change
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QGuiApplication::setFont(c.family ? QFont(QString::fromLatin1(c.family)) : original);
        QImage bitmap = noisePicture({80, 60}, QImage::Format_RGB32, 7);
        // QImage stores its resolution in dots per metre and an inch is 0.0254 m: 96 dpi becomes
        // 3780 and 72 dpi becomes 2835.
        const int dots_per_meter = qRound(c.dots_per_inch / 0.0254);
        bitmap.setDotsPerMeterX(dots_per_meter);
        bitmap.setDotsPerMeterY(dots_per_meter);
        QImage expected = bitmap;
        // The effects of the earlier cases are still alive and are drawn again as well, so they
        // too have to appear in the new font and size.
        layer.SpawnEffect(kScoreTextEffect, 10, 40, QStringLiteral("10p."));
        paintNextFrame(expected, background, layer);
        layer.RedrawScene(bitmap, background, {80, 60});
        // A difference does not end the test here, so the line after the loop still gives the
        // process its font back for the tests that follow.
        EXPECT_EQ(pixelDifference(bitmap, expected), "");
    }
    QGuiApplication::setFont(original);
}

TEST(PictureLayer, ADenserBitmapShowsAPictureOfTheUsualDensityScaledSmoothly) {
    application();
    const QImage picture = noisePicture({80, 60}, QImage::Format_RGB32, 15);
    const QImage small = noisePicture({40, 30}, QImage::Format_RGB32, 16);
    PictureLayer layer;
    QImage bitmap;
    // The null bitmap is made with 80 × 60 units at ratio 2, that is 160 × 120 pixels, and the
    // picture, at ratio 1, is enlarged to fill it.
    layer.RedrawScene(bitmap, picture, {80, 60}, 2);
    EXPECT_EQ(bitmap.size(), QSize(160, 120));
    EXPECT_EQ(bitmap.devicePixelRatio(), 2.0);
    EXPECT_EQ(
        pixelDifference(
            bitmap,
            atRatio(picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 2)),
        "");
    EXPECT_FALSE(layer.RedrawScene(bitmap, picture, {80, 60}, 2)) << "a still frame is skipped";

    // A smaller picture covers its own part, twice as many pixels, and leaves the rest.
    layer.RedrawScene(bitmap, small, {80, 60}, 2);
    // The 40 × 30 picture covers 80 × 60 pixels, so 79,59 is the last pixel of its own; 120,90
    // lies outside and still shows the larger picture.
    EXPECT_EQ(bitmap.pixel(79, 59),
              small.scaled(80, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(79, 59));
    EXPECT_EQ(
        bitmap.pixel(120, 90),
        picture.scaled(160, 120, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixel(120, 90));

    // The window moved to a screen of the usual density: the bitmap starts afresh there.
    EXPECT_TRUE(layer.RedrawScene(bitmap, small, {80, 60}, 1));
    EXPECT_EQ(bitmap.size(), QSize(80, 60));
    EXPECT_EQ(bitmap.devicePixelRatio(), 1.0);
    EXPECT_EQ(bitmap.pixel(20, 20), small.pixel(20, 20));
    EXPECT_EQ(bitmap.pixelColor(60, 45), QColor(Qt::white));
}

// The new size comes from the old bitmap's size in units, not from the blank size in the call. A
// bitmap of 240 × 420 at ratio 1 becomes 480 × 840 pixels at ratio 2, where the blank size of 300
// × 500 would have given 600 × 1000 and a white border.
TEST(PictureLayer, ABitmapRemadeForAnotherRatioKeepsThePicturesSizeNotTheBlankSize) {
    application();
    struct Case {
        const char* name;
        QSize pictureSize;  // the start-up picture's own pixels, at ratio 1
        qreal ratio;
        QSize bitmapPixels;
    };
    const Case cases[] = {
        {"a start-up picture of another size, twice the density", {240, 420}, 2, {480, 840}},
        {"one of the panel's size, twice the density", {300, 500}, 2, {600, 1000}},
        {"a wider one, one and a half times the density", {320, 200}, 1.5, {480, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window makes the start-up picture both the bitmap and the background.
        const QImage picture = noisePicture(c.pictureSize, QImage::Format_RGB32, 21);
        QImage bitmap = picture;
        PictureLayer layer;
        layer.RedrawScene(bitmap, picture, {300, 500}, c.ratio);
        EXPECT_EQ(bitmap.size(), c.bitmapPixels);
        EXPECT_EQ(bitmap.devicePixelRatio(), c.ratio);
        EXPECT_EQ(bitmap.deviceIndependentSize(), QSizeF(c.pictureSize));
        // The picture covers the whole bitmap: nothing of the blank white is left.
        const QImage scaled =
            picture.scaled(c.bitmapPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(pixelDifference(bitmap, atRatio(scaled, c.ratio)), "");
    }
}

// The layer draws in two formats only: RGB32 for bitmaps without translucent colours and
// premultiplied ARGB32 for those with them. An indexed image can be of either sort, depending on
// its colour table, hence the two cases for it.
TEST(PictureLayer, BitmapOfAnotherFormatIsConvertedToThirtyTwoBitsThenDrawnOn) {
    application();
    const struct {
        const char* name;
        QImage::Format format;
        bool translucent;
        QImage::Format drawn_in;
    } cases[] = {
        {"24-bit", QImage::Format_RGB888, false, QImage::Format_RGB32},
        {"16-bit", QImage::Format_RGB16, false, QImage::Format_RGB32},
        {"grey", QImage::Format_Grayscale8, false, QImage::Format_RGB32},
        {"indexed", QImage::Format_Indexed8, false, QImage::Format_RGB32},
        {"indexed with translucent colours", QImage::Format_Indexed8, true,
         QImage::Format_ARGB32_Premultiplied},
        {"ARGB32 not premultiplied", QImage::Format_ARGB32, true,
         QImage::Format_ARGB32_Premultiplied},
    };
    // Smaller than the bitmap, so that the converted old pixels show beside it.
    const QImage background = noisePicture({50, 40}, QImage::Format_RGB32, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The noise is made with 32 bits to the pixel, as noisePicture requires, and only then
        // turned into the format of the case.
        const QImage start =
            noisePicture({80, 60},
                         c.translucent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32,
                         9)
                .convertToFormat(c.format);
        QImage bitmap = start;
        // Converted from `start` and not taken from the first noise, because formats such as
        // 16-bit lose detail that the layer cannot bring back.
        QImage expected = start.convertToFormat(c.drawn_in);
        PictureLayer layer;
        layer.SpawnEffect(kCircleBurstEffect, 45, 30, {});
        layer.SpawnEffect(kScoreTextEffect, 40, 50, QStringLiteral("10p."));
        paintNextFrame(expected, background, layer);
        layer.RedrawScene(bitmap, background, {80, 60});
        EXPECT_EQ(bitmap.format(), c.drawn_in);
        EXPECT_EQ(pixelDifference(bitmap, expected), "");
    }
}

// The right result is the bare background. The painter's functions above cannot serve as the
// yardstick here, since sums such as kMax + 3 × age do not fit in their ints. The last two anchors
// have one ordinary coordinate, so each axis must be able to rule out drawing by itself.
TEST(PictureLayer, AnchorsAtTheEndsOfTheirRangeDrawNothingOnTheBitmap) {
    application();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const QImage background = noisePicture({80, 60}, QImage::Format_RGB32, 7);
    for (const QPoint anchor : {QPoint(kMin, kMin), QPoint(kMax, kMax), QPoint(kMin, kMax),
                                QPoint(kMax, kMin), QPoint(40, kMax), QPoint(kMin, 30)}) {
        SCOPED_TRACE(std::to_string(anchor.x()) + "," + std::to_string(anchor.y()));
        PictureLayer layer;
        layer.SpawnEffect(kCircleBurstEffect, anchor.x(), anchor.y(), {});
        layer.SpawnEffect(kScoreTextEffect, anchor.x(), anchor.y(), QStringLiteral("10p."));
        QImage bitmap;
        // One frame more than the thirty a score text lives, so every age of both effects is
        // covered.
        for (int frame = 0; frame < 31; ++frame) {
            bitmap = QImage();
            layer.RedrawScene(bitmap, background, {80, 60});
            ASSERT_EQ(pixelDifference(bitmap, background), "") << "frame " << frame;
        }
    }
}

TEST(WindowFrames, Button3ByKeyboardStartsABurstAndAScorePopup) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.pressKey(Qt::Key_Space);  // NEW GAME
    driver.pressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Button3"));
    const std::int32_t total = driver.form().record().score_total;
    driver.pressKey(Qt::Key_Space);

    // A reference to the layer's own slots, so it shows later changes as well. The first press
    // fills slot 1 with the burst and slot 2 with the popup.
    const auto& effects = TForm1Probe::pictureLayer(driver.form()).effect_slots();
    EXPECT_EQ(effects[1].kind, kCircleBurstEffect);
    EXPECT_EQ(effects[1].x, 100);
    EXPECT_EQ(effects[1].y, 100);
    EXPECT_EQ(effects[2].kind, kScoreTextEffect);
    EXPECT_EQ(effects[2].text, QStringLiteral("10p."));
    EXPECT_GE(effects[2].x, -29);
    EXPECT_LE(effects[2].x, 0);
    EXPECT_GE(effects[2].y, -29);
    EXPECT_LE(effects[2].y, 0);
    EXPECT_EQ(driver.form().record().score_total, total + 10);

    // Return works the focused button as Space does: two more effects, in slots 3 and 4, and
    // another 10 points.
    driver.pressKey(Qt::Key_Return);
    EXPECT_EQ(TForm1Probe::pictureLayer(driver.form()).effect_pos(), 4);
    EXPECT_EQ(driver.form().record().score_total, total + 20);
}

// The steps build on each other: each starts with the picture the one before has left. After
// "robo.jpg" four files in a row are refused, and that picture has to survive them all.
TEST(WindowFrames, ShowPictureShowsBitmapsAndJpegsAndOtherwiseKeepsThePicture) {
    GameFolder folder;
    const auto cg = [&](const char* name) {
        return fsPath(folder.filePath(QStringLiteral("cg/") + name));
    };
    const std::string jpeg = testing_support::readFileBytes(cg("sabaku.jpg"));
    // The first half of a real JPEG still has a valid header, so the loading starts well and fails
    // only on the missing data. A half-decoded picture must not be shown.
    testing_support::writeFileBytes(cg("broken.jpg"), jpeg.substr(0, jpeg.size() / 2));
    testing_support::writeFileBytes(cg("empty.jpeg"), "");
    QImage png(300, 500, QImage::Format_RGB32);
    png.fill(Qt::green);
    // The PNG itself is sound, so its refusal below is due to its kind and not to a failed read.
    ASSERT_TRUE(png.save(folder.filePath("cg/green.png")));
    GameDriver driver(folder.path());
    ASSERT_EQ(driver.currentPicture(), QStringLiteral("bak.bmp"));

    const struct {
        const char* name;
        const char* file;
        const char* shown;  // the picture on screen afterwards
    } steps[] = {
        {"a JPEG", "sabaku.jpg", "sabaku.jpg"},
        {"a bitmap", "bak.bmp", "bak.bmp"},
        {"another JPEG", "robo.jpg", "robo.jpg"},
        {"a truncated JPEG", "broken.jpg", "robo.jpg"},
        {"an empty file", "empty.jpeg", "robo.jpg"},
        {"a missing file", "nothere.jpg", "robo.jpg"},
        {"a picture of another kind", "green.png", "robo.jpg"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        driver.form().ShowPicture(step.file);
        EXPECT_EQ(driver.currentPicture(), QString::fromLatin1(step.shown));
        // "bak" holds the loaded picture and "cg" the composed one on screen. Their middle pixels
        // agree only if ShowPicture has drawn a frame itself, without waiting for the next tick.
        const QImage& panel = static_cast<PictureImage*>(driver.control("cg"))->picture();
        const QImage& shown = static_cast<PictureImage*>(driver.control("bak"))->picture();
        EXPECT_EQ(panel.pixelColor(150, 250), shown.pixelColor(150, 250)) << "redrawn at once";
    }
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
}

// The label's text is brought up to date even though the label itself is hidden.
TEST(WindowFrames, MouseDownRefreshesTheStatusText) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    driver.click(driver.control("moji_l"));
    EXPECT_EQ(static_cast<QLabel*>(driver.control("state_l"))->text(), StatusText(newGameRecord()));
    EXPECT_TRUE(driver.control("state_l")->isHidden());
}

// A layer that never skips a frame: its bitmap is written to before every frame, so the frame
// always finds it changed.
class UnskippedLayer {
  public:
    explicit UnskippedLayer(QImage bitmap) : bitmap_(std::move(bitmap)) {}
    void frame(const QImage& background) {
        // The non-const bits() detaches the image and gives it a new cacheKey without changing a
        // pixel, which is enough to make the layer draw. On a null image it just returns a null
        // pointer.
        bitmap_.bits();
        layer_.RedrawScene(bitmap_, background, {300, 500});
    }
    PictureLayer& layer() { return layer_; }
    const QImage& bitmap() const { return bitmap_; }

  private:
    PictureLayer layer_;
    QImage bitmap_;
};

// Skipping must be invisible: after each frame the bitmap has to equal that of a layer which draws
// every time. The steps share one layer and one bitmap, so each begins in the state the one before
// has left, and their order matters.
TEST(PictureLayer, AFrameThatWouldDrawTheSamePixelsIsSkippedAndEveryOtherIsDrawn) {
    application();
    QImage picture(300, 500, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, 40));
    QImage other = blackPicture();
    QImage translucent(300, 500, QImage::Format_ARGB32_Premultiplied);
    translucent.fill(qRgba(0, 0, 60, 60));

    PictureLayer layer;
    QImage bitmap;
    // The braces are needed: with round brackets the line would declare a function instead of an
    // object.
    UnskippedLayer reference{QImage()};
    QImage background = picture;
    const struct Step {
        const char* name;
        std::function<void(PictureLayer&)> change;  // applied to both layers
        std::function<void()> outside;              // applied once, before the frames
        int frames;
        // A burst draws for 10 frames and needs one more to remove its last circles, 11 of 14; a
        // text needs 30 + 1 of 34. An equal copy of the background still draws once, as its
        // cacheKey is new. A translucent background blends with what is there, so each frame
        // changes the pixels and none may be skipped.
        int drawn;  // frames of them that draw
    } steps[] = {
        {"the first frame draws, then still frames are skipped", {}, {}, 5, 1},
        {"a burst draws every frame it lives and once more to clear it",
         [](PictureLayer& l) { l.SpawnEffect(kCircleBurstEffect, 120, 200, {}); },
         {},
         14,
         11},
        {"a score text likewise",
         [](PictureLayer& l) { l.SpawnEffect(kScoreTextEffect, 30, 60, QStringLiteral("10p.")); },
         {},
         34,
         31},
        {"a new background is drawn once", {}, [&] { background = other; }, 4, 1},
        {"the same picture loaded anew is drawn once",
         {},
         [&] { background = other.copy(); },
         3,
         1},
        {"a write to the bitmap from outside is drawn over once",
         {},
         [&] { bitmap.setPixel(5, 5, qRgb(255, 0, 0)); },
         3,
         1},
        {"a translucent background is drawn every frame",
         {},
         [&] { background = translucent; },
         3,
         3},
        {"no background leaves the bitmap as it is", {}, [&] { background = QImage(); }, 3, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.change) {
            step.change(layer);
            step.change(reference.layer());
        }
        // Run once because it changes the background both layers use, or the tested bitmap alone,
        // whose stray pixel the opaque background then covers.
        if (step.outside) step.outside();
        int drawn = 0;
        for (int frame = 0; frame < step.frames; ++frame) {
            const qint64 before = bitmap.cacheKey();
            const bool changed = layer.RedrawScene(bitmap, background, {300, 500});
            drawn += changed;
            // An unchanged cacheKey means that a skipped frame has neither written to the bitmap
            // nor replaced it.
            if (!changed) {
                EXPECT_EQ(bitmap.cacheKey(), before) << "frame " << frame;
            }
            reference.frame(background);
            ASSERT_EQ(pixelDifference(bitmap, reference.bitmap()), "") << "frame " << frame;
        }
        EXPECT_EQ(drawn, step.drawn);
    }
}

// Counts the paint events of one widget.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST(WindowFrames, StillFramesAskForNoRepaintAndTheScreenShowsEveryFrameToThePixel) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    TForm1& form = driver.form();
    auto* cg = static_cast<PictureImage*>(driver.control("cg"));
    // The frames are the test's own: the window's timer would add some between them.
    form.findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
    // Several rounds, because handling one event can post another, such as a repaint.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    // Whatever the chapter left live has ended.
    for (int frame = 0; frame < 40; ++frame) form.RefreshStatus();
    settle();
    // What the window's backing store holds for the picture panel: what is on the screen.
    const auto onScreen = [&] {
        const QPoint origin = cg->mapTo(&form, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(form.winId(), origin.x(), origin.y(), cg->width(), cg->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_EQ(pixelDifference(onScreen(), cg->picture().convertToFormat(QImage::Format_RGB32)), "");

    // A second layer draws the same frames on its own copy of the panel's picture and never skips
    // one, so it tells what the screen has to show.
    UnskippedLayer reference(cg->picture().copy());
    // Asked for anew on each frame, as ShowPicture replaces the picture.
    const auto background = [&] {
        return static_cast<PictureImage*>(driver.control("bak"))->picture();
    };
    PaintCounter paints(cg);
    const struct Step {
        const char* name;
        std::function<void()> change;
        // ShowPicture draws one frame at once, so the reference must draw one too before the
        // screen is compared. That frame accounts for the single repaint of its step; the five
        // refreshes after it add none.
        int ownFrames;  // frames the change draws itself
        int frames;     // refreshes afterwards
        int painted;
    } steps[] = {
        {"still frames", [] {}, 0, 6, 0},
        {"a burst",
         [&] {
             // Both layers get the same burst. Their slot numbers may differ, which does not
             // matter while it is the only live effect.
             form.SpawnEffect(kCircleBurstEffect, 150, 250, {});
             reference.layer().SpawnEffect(kCircleBurstEffect, 150, 250, {});
         },
         0, 14, 11},
        {"a new picture", [&] { form.ShowPicture("sabaku.jpg"); }, 1, 5, 1},
        {"still frames again", [] {}, 0, 6, 0},
    };
    // A failed ASSERT inside this lambda leaves only the lambda, so the remaining frames still run
    // and are reported too.
    const auto expectScreenShowsReference = [&](const char* when) {
        settle();
        ASSERT_EQ(
            pixelDifference(onScreen(), reference.bitmap().convertToFormat(QImage::Format_RGB32)),
            "")
            << when;
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Reset before the change, so that a repaint caused by the change itself counts for this
        // step.
        paints.count = 0;
        step.change();
        for (int frame = 0; frame < step.ownFrames; ++frame) reference.frame(background());
        expectScreenShowsReference("after the change");
        for (int frame = 0; frame < step.frames; ++frame) {
            // The window and the reference advance by one frame each before they are compared,
            // which keeps the ages of their effects equal.
            form.RefreshStatus();
            reference.frame(background());
            expectScreenShowsReference("after a refresh");
        }
        EXPECT_EQ(paints.count, step.painted);
    }
}

}  // namespace
}  // namespace game::testing
