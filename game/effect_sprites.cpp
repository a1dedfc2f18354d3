#include "game/effect_sprites.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr QRgb kBurstFillColour = 0xFFFFFFFF;
constexpr QRgb kBurstRimColour = 0xFFC0C0C0;

// Every live text fits with room to spare, so the whole set is dropped at most once while the game
// keeps starting new texts, never on every frame.
constexpr qsizetype kKeptTexts = 100;

// Each of the four bytes of `x` times `alpha` / 255, rounded as the raster engine rounds.
inline QRgb byteMul(QRgb x, std::uint32_t alpha) {
    std::uint32_t low = (x & 0xFF00FFu) * alpha;
    low = (low + ((low >> 8) & 0xFF00FFu) + 0x800080u) >> 8;
    low &= 0xFF00FFu;
    std::uint32_t high = ((x >> 8) & 0xFF00FFu) * alpha;
    high = high + ((high >> 8) & 0xFF00FFu) + 0x800080u;
    high &= 0xFF00FF00u;
    return high | low;
}

// A glyph pixel of `coverage` over `destination`, as the raster engine blends an 8-bit glyph
// mask in an opaque pen colour: the colour scaled by the coverage, over the destination.
inline QRgb blendGlyphPixel(QRgb destination, QRgb colour, std::uint32_t coverage) {
    const QRgb source = byteMul(colour, coverage);
    return source + byteMul(destination, 255u - qAlpha(source));
}

// The part [first, last) of a run of `length` pixels starting at `start` that lies in [0, limit).
struct Clip {
    int first = 0;
    int last = 0;
};
inline Clip clipRun(std::int64_t start, int length, int limit) {
    const std::int64_t first = std::max<std::int64_t>(0, -start);
    const std::int64_t last = std::min<std::int64_t>(length, std::int64_t{limit} - start);
    return {static_cast<int>(first), static_cast<int>(std::max(first, last))};
}

// `logical` in bitmap pixels at `pixel_ratio`. Anchors come from the record file, so the product is
// taken in 64 bits; it is exact below 2^53.
inline std::int64_t toPixels(std::int64_t logical, qreal pixel_ratio) {
    return pixel_ratio == 1 ? logical : std::llround(static_cast<double>(logical) * pixel_ratio);
}

// A point of a picture drawn at `pixel_ratio`, in that picture's pixels.
inline QPoint toPixels(QPoint logical, qreal pixel_ratio) {
    return {qRound(logical.x() * pixel_ratio), qRound(logical.y() * pixel_ratio)};
}

// Calls write(pixel, value_index) for every pixel of `runs`, placed at (x, y), that lies on the
// surface, run after run.
template <typename Runs, typename Write>
inline void forEachPixelOnSurface(const PixelSurface& surface, std::int64_t x, std::int64_t y,
                                  const Runs& runs, Write write) {
    for (const auto& run : runs) {
        const std::int64_t row = y + run.dy;
        if (row < 0 || row >= surface.height) continue;
        const std::int64_t column = x + run.dx;
        const Clip clip = clipRun(column, run.length, surface.width);
        QRgb* line = surface.pixels + row * surface.pixels_per_line;
        for (int i = clip.first; i < clip.last; ++i) write(line[column + i], run.first + i);
    }
}

// Groups the non-zero values of a `width`-wide picture, row by row, into runs placed relative to
// `anchor`; take(first, last) keeps a run's values and returns where the first of them went.
template <typename Value, typename Run, typename Take>
void collectRuns(const std::vector<Value>& values, int width, QPoint anchor, std::vector<Run>& runs,
                 Take take) {
    const auto count = static_cast<std::ptrdiff_t>(values.size());
    const auto at = [&](std::ptrdiff_t i) { return values[static_cast<std::size_t>(i)]; };
    for (std::ptrdiff_t start = 0; start < count;) {
        if (at(start) == 0) {
            ++start;
            continue;
        }
        std::ptrdiff_t end = start + 1;
        while (end < count && end % width != 0 && at(end) != 0) ++end;
        Run run;
        run.dx = static_cast<int>(start % width) - anchor.x();
        run.dy = static_cast<int>(start / width) - anchor.y();
        run.length = static_cast<int>(end - start);
        run.first = take(values.data() + start, values.data() + end);
        runs.push_back(run);
        start = end;
    }
}

// Appends [first, last) to `kept` and returns the index of the first.
template <typename Value>
std::size_t keep(std::vector<Value>& kept, const Value* first, const Value* last) {
    kept.insert(kept.end(), first, last);
    return kept.size() - static_cast<std::size_t>(last - first);
}

// The pixels of a picture, row after row.
std::vector<QRgb> pixelsOf(const QImage& picture) {
    std::vector<QRgb> pixels;
    pixels.reserve(static_cast<std::size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        pixels.insert(pixels.end(), line, line + picture.width());
    }
    return pixels;
}

// The red channel of a white-on-black picture: the coverage of what was drawn.
std::vector<std::uint8_t> coverageOf(const QImage& picture) {
    const std::vector<QRgb> pixels = pixelsOf(picture);
    std::vector<std::uint8_t> red(pixels.size());
    std::transform(pixels.begin(), pixels.end(), red.begin(),
                   [](QRgb pixel) { return static_cast<std::uint8_t>(qRed(pixel)); });
    return red;
}

// The coverage of `text`, written in `font` with its cell's top-left corner at `cell` on a picture
// like `whole`, glyph by glyph: each glyph goes to the lowest layer above every earlier glyph it
// overlaps, so that blending the layers in order blends every pixel glyph after glyph, as the
// painter does. Each glyph is drawn alone on `glyph_picture` (of the same pixel ratio) at its
// position less a whole number of pixels, which leaves its shape as it is. Empty when a glyph
// falls outside the picture.
std::vector<std::vector<std::uint8_t>> glyphLayers(const QString& text, const QFont& font,
                                                   QImage& whole, QImage& glyph_picture,
                                                   QPoint cell) {
    const qreal pixel_ratio = whole.devicePixelRatio();
    QTextLayout layout(text, font, &whole);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) line.setLineWidth(1000);
    layout.endLayout();

    const auto pixel_count = static_cast<std::size_t>(whole.width()) * whole.height();
    const auto glyph_width = static_cast<std::size_t>(glyph_picture.width());
    std::vector<std::vector<std::uint8_t>> planes;
    std::vector<int> top_layer(pixel_count, -1);
    struct Covered {
        std::size_t at;  // in the whole picture
        std::uint8_t coverage;
    };
    std::vector<Covered> covered;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype g = 0; g < indexes.size(); ++g) {
            const int shift = static_cast<int>(std::floor(positions[g].x() * pixel_ratio));
            QGlyphRun glyph = run;
            glyph.setGlyphIndexes({indexes[g]});
            glyph.setPositions({QPointF(positions[g].x() - shift / pixel_ratio, positions[g].y())});
            glyph_picture.fill(Qt::black);
            {
                QPainter painter(&glyph_picture);
                painter.setPen(Qt::white);
                painter.drawGlyphRun(cell, glyph);
            }
            const std::vector<std::uint8_t> glyph_coverage = coverageOf(glyph_picture);
            covered.clear();
            int layer = 0;
            for (std::size_t i = 0; i < glyph_coverage.size(); ++i) {
                if (glyph_coverage[i] == 0) continue;
                const int x = static_cast<int>(i % glyph_width) + shift;
                const auto y = static_cast<int>(i / glyph_width);
                if (x < 0 || x >= whole.width()) return {};
                const auto at = static_cast<std::size_t>(y) * whole.width() + x;
                covered.push_back({at, glyph_coverage[i]});
                layer = std::max(layer, top_layer[at] + 1);
            }
            if (covered.empty()) continue;
            if (layer == static_cast<int>(planes.size())) planes.emplace_back(pixel_count);
            for (const Covered& pixel : covered) {
                planes[static_cast<std::size_t>(layer)][pixel.at] = pixel.coverage;
                top_layer[pixel.at] = layer;
            }
        }
    }
    return planes;
}

// Whether white blended through `planes` in order over black gives `coverage` everywhere.
bool blendsTo(const std::vector<std::vector<std::uint8_t>>& planes,
              const std::vector<std::uint8_t>& coverage) {
    for (std::size_t at = 0; at < coverage.size(); ++at) {
        QRgb pixel = 0xFF000000u;
        for (const auto& plane : planes) {
            if (plane[at] != 0) pixel = blendGlyphPixel(pixel, 0xFFFFFFFFu, plane[at]);
        }
        if (qRed(pixel) != coverage[at]) return false;
    }
    return true;
}

}  // namespace

PixelSurface PixelSurface::of(QImage& bitmap) {
    Q_ASSERT(bitmap.format() == QImage::Format_RGB32 ||
             bitmap.format() == QImage::Format_ARGB32_Premultiplied);
    PixelSurface surface;
    surface.pixels = reinterpret_cast<QRgb*>(bitmap.bits());
    surface.pixels_per_line = bitmap.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    surface.width = bitmap.width();
    surface.height = bitmap.height();
    surface.dots_per_meter_x = bitmap.dotsPerMeterX();
    surface.dots_per_meter_y = bitmap.dotsPerMeterY();
    surface.pixel_ratio = bitmap.devicePixelRatio();
    return surface;
}

const EffectSprites::OpaqueSprite& EffectSprites::burstSprite(std::int32_t age, qreal pixel_ratio) {
    Q_ASSERT(age >= 0 && age < 1000);
    if (pixel_ratio != burst_pixel_ratio_) {
        bursts_.clear();
        burst_pixel_ratio_ = pixel_ratio;
    }
    const auto kept = bursts_.find(age);
    if (kept != bursts_.end()) return kept->second;

    const std::int32_t a = age;
    const std::int32_t size = std::max(6 - a / 2, 0);
    const QPoint offsets[9] = {
        {a, a},     {-a, 2 * a},    {-2 * a, -(a / 2)}, {a, -2 * a},     {a / 2, -(a / 3)},
        {a / 2, a}, {-a, -(a / 2)}, {-(a / 3), 2 * a},  {-2 * a, 3 * a},
    };
    // Drawn on a transparent picture with room around every box for the pen's overhang; without
    // antialiasing every painted pixel is opaque, fill or rim, and every other one stays clear.
    constexpr int kMargin = 2;
    const QPoint anchor(2 * a + 1 + kMargin, 2 * a + 1 + kMargin);
    // At a pixel ratio above 1 the painter scales the same shapes to the picture's pixels.
    QImage picture(qCeil((3 * a + size + 4 + 2 * kMargin) * pixel_ratio),
                   qCeil((5 * a + size + 4 + 2 * kMargin) * pixel_ratio),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(pixel_ratio);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setBrush(QColor::fromRgb(kBurstFillColour));
        painter.setPen(QPen(QColor::fromRgb(kBurstRimColour), 1));
        for (const QPoint& offset : offsets) {
            // The circle fills the box from (x + dx − 1, y + dy − 1) to (x + dx + size + 1,
            // y + dy + size + 1), right and bottom edges excluded; Qt's outline covers one pixel
            // more than the rectangle's width, hence the box's size less one.
            const QPoint corner = anchor + offset - QPoint(1, 1);
            painter.drawEllipse(QRect(corner.x(), corner.y(), size + 1, size + 1));
        }
    }
    OpaqueSprite sprite;
    collectRuns(
        pixelsOf(picture), picture.width(), toPixels(anchor, pixel_ratio), sprite.runs,
        [&](const QRgb* first, const QRgb* last) { return keep(sprite.colours, first, last); });
    return bursts_.emplace(age, std::move(sprite)).first->second;
}

void EffectSprites::drawCircleBurst(const PixelSurface& surface, std::int64_t x, std::int64_t y,
                                    std::int32_t age) {
    const OpaqueSprite& sprite = burstSprite(age, surface.pixel_ratio);
    forEachPixelOnSurface(surface, toPixels(x, surface.pixel_ratio),
                          toPixels(y, surface.pixel_ratio), sprite.runs,
                          [&](QRgb& pixel, std::size_t at) { pixel = sprite.colours[at]; });
}

void EffectSprites::setTextFont(const QFont& font) {
    if (font == text_font_) return;
    text_sprites_.clear();
    text_font_ = font;
}

EffectSprites::TextSprite& EffectSprites::textSprite(const QString& text,
                                                     const PixelSurface& surface) {
    if (surface.dots_per_meter_x != text_dots_per_meter_x_ ||
        surface.dots_per_meter_y != text_dots_per_meter_y_ ||
        surface.pixel_ratio != text_pixel_ratio_) {
        text_sprites_.clear();
        text_dots_per_meter_x_ = surface.dots_per_meter_x;
        text_dots_per_meter_y_ = surface.dots_per_meter_y;
        text_pixel_ratio_ = surface.pixel_ratio;
    }
    const auto kept = text_sprites_.find(text);
    if (kept != text_sprites_.end()) return *kept;
    if (text_sprites_.size() >= kKeptTexts) text_sprites_.clear();
    return *text_sprites_.insert(text, renderText(text));
}

EffectSprites::TextSprite EffectSprites::renderText(const QString& text) const {
    // Pictures with the bitmap's resolution and pixel ratio, so that points become the same
    // pixels; sizes and positions on them are in units of the ratio. The margin takes glyphs that
    // reach past the cell, such as those of a fallback font.
    const auto blank = [this](int width, int height) {
        QImage picture(qCeil(width * text_pixel_ratio_), qCeil(height * text_pixel_ratio_),
                       QImage::Format_RGB32);
        picture.setDotsPerMeterX(text_dots_per_meter_x_);
        picture.setDotsPerMeterY(text_dots_per_meter_y_);
        picture.setDevicePixelRatio(text_pixel_ratio_);
        picture.fill(Qt::black);
        return picture;
    };
    QImage probe = blank(1, 1);
    const QFontMetrics metrics(text_font_, &probe);
    const int margin = 2 * metrics.height();
    const int height = metrics.height() + 2 * margin;
    QImage whole = blank(metrics.horizontalAdvance(text) + 2 * margin, height);
    {
        QPainter painter(&whole);
        painter.setFont(text_font_);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(Qt::white);
        painter.drawText(QRect(margin, margin, 1000, 1000),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                         text);
    }
    const std::vector<std::uint8_t> whole_coverage = coverageOf(whole);

    QImage glyph_picture = blank(4 * margin, height);
    std::vector<std::vector<std::uint8_t>> planes =
        glyphLayers(text, text_font_, whole, glyph_picture, QPoint(margin, margin));
    // The layers are used only where, blended one after the other, they give the painter's
    // picture of the whole text; otherwise the whole text is one layer, exact wherever its
    // glyphs do not overlap.
    if (!blendsTo(planes, whole_coverage)) planes.assign(1, whole_coverage);
    TextSprite sprite;
    for (const auto& plane : planes) {
        CoverageSprite layer;
        collectRuns(plane, whole.width(), toPixels(QPoint(margin, margin), text_pixel_ratio_),
                    layer.runs, [&](const std::uint8_t* first, const std::uint8_t* last) {
                        return keep(layer.coverage, first, last);
                    });
        sprite.layers.push_back(std::move(layer));
    }
    return sprite;
}

const std::vector<EffectSprites::TintedPixel>& EffectSprites::tinted(CoverageSprite& layer,
                                                                     QRgb colour) {
    for (const Tint& tint : layer.tints) {
        if (tint.colour == colour) return tint.pixels;
    }
    // A score text's pulse has six colours; more come only from a caller that picks colours at
    // will, and then the kept tints are dropped and made again as needed.
    constexpr std::size_t kKeptTints = 16;
    if (layer.tints.size() >= kKeptTints) layer.tints.clear();
    Tint tint;
    tint.colour = colour;
    tint.pixels.reserve(layer.coverage.size());
    for (const std::uint8_t coverage : layer.coverage) {
        const QRgb source = byteMul(colour, coverage);
        tint.pixels.push_back({source, 255u - qAlpha(source)});
    }
    layer.tints.push_back(std::move(tint));
    return layer.tints.back().pixels;
}

void EffectSprites::drawText(const PixelSurface& surface, std::int64_t left, std::int64_t top,
                             const QString& text, QRgb colour) {
    const std::int64_t x = toPixels(left, surface.pixel_ratio);
    const std::int64_t y = toPixels(top, surface.pixel_ratio);
    for (CoverageSprite& layer : textSprite(text, surface).layers) {
        const std::vector<TintedPixel>& pixels = tinted(layer, colour);
        forEachPixelOnSurface(surface, x, y, layer.runs, [&](QRgb& pixel, std::size_t at) {
            // The raster engine's blend of a glyph pixel (blendGlyphPixel), its colour half done.
            pixel = pixels[at].source + byteMul(pixel, pixels[at].remaining);
        });
    }
}

}  // namespace game
