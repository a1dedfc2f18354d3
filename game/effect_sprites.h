// The picture layer's overlay shapes, written straight into a 32-bit drawing bitmap. Each shape is
// rendered once with QPainter, as a canvas draws it at the bitmap's pixel ratio, and kept: the
// burst of each age as runs of painted pixels (its circles are aliased, so each pixel ends filled,
// rim or untouched), every score text as the coverage of its glyphs. Drawing then writes those
// pixels into the bitmap's scan lines, clipped to the bitmap, blending glyph edges with the raster
// engine's own arithmetic, so a frame comes out as the painter would have drawn it on that bitmap,
// bit for bit, at a fraction of the cost. Texts need a QGuiApplication for their fonts.
// User-interface thread only; throws only std::bad_alloc.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace game {

// A view of the pixels of a bitmap in Format_RGB32 or Format_ARGB32_Premultiplied, taken once per
// frame so that no drawing call pays for QImage's detach checks. Positions given to the drawing
// calls are in the bitmap's device-independent units: its pixels divided by its pixel ratio.
struct PixelSurface {
    QRgb* pixels = nullptr;
    std::ptrdiff_t pixels_per_line = 0;
    int width = 0;
    int height = 0;
    // The bitmap's resolution, which turns a font's points into pixels.
    int dots_per_meter_x = 0;
    int dots_per_meter_y = 0;
    // Bitmap pixels per unit of the coordinates drawing is given in: 2 on a screen of twice the
    // usual density, where every shape is drawn with twice the detail rather than enlarged.
    qreal pixel_ratio = 1;

    // `bitmap` must have one of the two formats above; it is detached here.
    static PixelSurface of(QImage& bitmap);
};

class EffectSprites {
  public:
    // The circle burst at `age` (from 0 to a few dozen frames) around the anchor (x, y): nine white
    // circles with silver rims that fly out from the anchor at their own speeds and shrink.
    void drawCircleBurst(const PixelSurface& surface, std::int64_t x, std::int64_t y,
                         std::int32_t age);

    // Texts are drawn in `font` from now on; the coverage kept for another font is dropped.
    // Called once per frame, so that a change of the application's font is followed.
    void setTextFont(const QFont& font);

    // Writes `text` in the opaque `colour` with the top-left corner of its cell at (left, top).
    void drawText(const PixelSurface& surface, std::int64_t left, std::int64_t top,
                  const QString& text, QRgb colour);

  private:
    // Touched pixels next to each other on one row, placed relative to the sprite's anchor;
    // `first` indexes the value of the run's first pixel.
    struct Run {
        int dx = 0;
        int dy = 0;
        int length = 0;
        std::size_t first = 0;
    };
    // Opaque pixels, written over what is there.
    struct OpaqueSprite {
        std::vector<Run> runs;
        std::vector<QRgb> colours;
    };
    // A glyph pixel in one colour, ready to blend: the colour scaled by the coverage, and what
    // remains of the pixel below.
    struct TintedPixel {
        QRgb source = 0;
        std::uint32_t remaining = 0;
    };
    struct Tint {
        QRgb colour = 0;
        std::vector<TintedPixel> pixels;  // one for each coverage value
    };
    // Glyph coverage from 1 to 255, blended in the text's colour over what is there. The few
    // colours a text pulses through are kept tinted, which halves the work of each pixel.
    struct CoverageSprite {
        std::vector<Run> runs;
        std::vector<std::uint8_t> coverage;
        std::vector<Tint> tints;
    };
    // A text's glyphs as layers blended one after the other. The painter blends glyph by glyph,
    // so where glyphs overlap (a voiced-sound mark over its kana, a tight pair) a pixel is
    // blended twice; glyphs that overlap an earlier one go to a later layer. Most texts have one.
    struct TextSprite {
        std::vector<CoverageSprite> layers;
    };

    const OpaqueSprite& burstSprite(std::int32_t age, qreal pixel_ratio);
    TextSprite& textSprite(const QString& text, const PixelSurface& surface);
    static const std::vector<TintedPixel>& tinted(CoverageSprite& layer, QRgb colour);
    TextSprite renderText(const QString& text) const;

    std::map<std::int32_t, OpaqueSprite> bursts_;  // by age; built when first drawn
    qreal burst_pixel_ratio_ = 1;                  // what the kept bursts were rendered at
    QHash<QString, TextSprite> text_sprites_;
    // What the kept texts were rendered in.
    QFont text_font_;
    int text_dots_per_meter_x_ = 0;
    int text_dots_per_meter_y_ = 0;
    qreal text_pixel_ratio_ = 1;
};

}  // namespace game
