// The composition of the picture panel, frame by frame: the background picture is copied onto
// the drawing bitmap at its own size, then every live overlay effect is advanced by one step and
// drawn over it, in slot order. Two kinds of effect exist: a floating score text (kind 5, lives
// 30 frames) and a burst of nine small circles (kind 6, lives 10 frames). Effects start in a
// ring of 50 slots; the 51st takes the slot of the first, live or not. Effects advance only when
// a frame is drawn. The drawing bitmap is 32-bit (RGB32 or premultiplied ARGB32); the effects are
// written straight into its pixels (effect_sprites.h). On a screen denser than the pictures (a
// pixel ratio of 2), the bitmap has the screen's pixels: the background is scaled up smoothly,
// once per picture, and the effects are drawn at full resolution. Positions stay in the panel's
// own units. Plain class over QImage; user-interface thread only.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

#include "game/effect_sprites.h"

namespace game {

inline constexpr std::int32_t kScoreTextEffect = 5;
inline constexpr std::int32_t kCircleBurstEffect = 6;

struct EffectSlot {
    std::int32_t age = 0;  // 0: free; 1 when started; one more on each frame
    std::int32_t x = 0;    // anchor, in bitmap pixels
    std::int32_t y = 0;
    std::int32_t kind = 0;
    QString text;  // the score text; empty for a burst
};

// The colour of a score text at `age`: it pulses from light to dark and back every 10 frames.
QColor scoreTextColour(std::int32_t age);

class PictureLayer {
  public:
    static constexpr int kSlotCount = 50;

    // Starts an effect in the slot after the one filled last (slot 0 follows slot 49).
    void SpawnEffect(std::int32_t kind, std::int32_t x, std::int32_t y, const QString& text);

    // One frame onto `bitmap`: a null bitmap first becomes a blank white one of `blank_size` (in
    // the panel's units) at `pixel_ratio`, one of another pixel ratio a blank white one of its own
    // size in the panel's units at that ratio, and a bitmap of another
    // format than the two above is converted to one of them; `background` (nothing when null) is
    // drawn at 0, 0 at its own size (scaled to the bitmap's ratio when its own differs), so parts
    // it does not cover keep what was there; then the effects. Returns whether the bitmap may
    // have changed: a frame with no live effect, after a frame that drew none, over the same
    // opaque background and onto the bitmap it left untouched since, would draw the very same
    // pixels again, and is skipped.
    bool RedrawScene(QImage& bitmap, const QImage& background, QSize blank_size,
                     qreal pixel_ratio = 1);

    const std::array<EffectSlot, kSlotCount>& effect_slots() const { return effect_slots_; }
    std::int32_t effect_pos() const { return effect_pos_; }

  private:
    // `background` as it is drawn on `bitmap`: itself, or its copy scaled to the bitmap's ratio.
    const QImage& backgroundFor(const QImage& bitmap, const QImage& background);

    std::array<EffectSlot, kSlotCount> effect_slots_{};
    std::int32_t effect_pos_ = 0;
    EffectSprites sprites_;
    // What the last frame drew: the contents keys of the bitmap it left and of its background
    // (QImage::cacheKey changes with every write), and whether any effect was on it.
    bool drawn_ = false;
    bool drew_effects_ = false;
    qint64 bitmap_key_ = 0;
    qint64 background_key_ = 0;
    // The last background scaled to another ratio, and the contents key of its original.
    QImage scaled_background_;
    qint64 scaled_from_key_ = 0;
};

}  // namespace game
