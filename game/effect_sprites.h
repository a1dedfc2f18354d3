// The picture layer's overlay shapes, written straight into a 32-bit drawing bitmap. Each shape is
// rendered once with QPainter, as a canvas draws it, and kept: every circle size as runs of painted
// pixels (the circles are aliased, so each pixel is either filled, rim or untouched), every score
// text as the coverage of its glyphs. Drawing then writes those pixels into the bitmap's scan
// lines, clipped to the bitmap, blending glyph edges with the raster engine's own arithmetic, so a
// frame comes out as the painter would have drawn it on that bitmap, bit for bit, at a fraction
// of the cost. Texts need a QGuiApplication for their fonts. User-interface thread only; throws
// only std::bad_alloc.
#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

// A view of the pixels of a bitmap in Format_RGB32 or Format_ARGB32_Premultiplied, taken once per
// frame so that no drawing call pays for QImage's detach checks.
struct PixelSurface {
    QRgb* pixels = nullptr;
    std::ptrdiff_t pixels_per_line = 0;
    int width = 0;
    int height = 0;
    // The bitmap's resolution, which turns a font's points into pixels.
    int dots_per_meter_x = 0;
    int dots_per_meter_y = 0;

    // `bitmap` must have one of the two formats above; it is detached here.
    static PixelSurface of(QImage& bitmap);
};

class EffectSprites {
  public:
    // The white circle with a silver rim that a burst draws in the box from (left, top) to
    // (left + size + 2, top + size + 2), right and bottom edges excluded.
    void drawCircle(const PixelSurface& surface, std::int64_t left, std::int64_t top,
                    std::int32_t size);

    // Texts are drawn in `font` from now on; the coverage kept for another font is dropped.
    // Called once per frame, so that a change of the application's font is followed.
    void setTextFont(const QFont& font);

    // Writes `text` in `colour` with the top-left corner of its cell at (left, top).
    void drawText(const PixelSurface& surface, std::int64_t left, std::int64_t top,
                  const QString& text, QRgb colour);

  private:
    // A run of pixels of one colour on one row, relative to the circle's box.
    struct Span {
        int dx = 0;
        int dy = 0;
        int length = 0;
        QRgb colour = 0;
    };
    // Glyph coverage (0 untouched, 255 fully covered), cropped to the pixels it touches; dx, dy
    // place it relative to the text cell's top-left corner.
    struct CoverageLayer {
        int dx = 0;
        int dy = 0;
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // width × height, row by row
    };
    // A text's glyphs as layers blended one after the other. The painter blends glyph by glyph,
    // so where glyphs overlap (a voiced-sound mark over its kana, a tight pair) a pixel is
    // blended twice; glyphs that overlap an earlier one go to a later layer. Most texts have one.
    struct TextSprite {
        std::vector<CoverageLayer> layers;
    };

    const std::vector<Span>& circle(std::int32_t size);
    const TextSprite& textSprite(const QString& text, const PixelSurface& surface);
    TextSprite renderText(const QString& text) const;
    static CoverageLayer croppedLayer(const std::vector<std::uint8_t>& plane, int width,
                                      int height);

    std::vector<std::vector<Span>> circles_;  // by size; built when first drawn
    std::vector<bool> circle_ready_;
    QHash<QString, TextSprite> text_sprites_;
    // What the kept texts were rendered in.
    QFont text_font_;
    int text_dots_per_meter_x_ = 0;
    int text_dots_per_meter_y_ = 0;
};

}  // namespace game
