#include "game/picture_layer.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace game {

namespace {

constexpr std::int32_t kScoreTextFrames = 30;
constexpr std::int32_t kCircleBurstFrames = 10;

// The canvas's default face at 10 points, bold.
QFont scoreTextFont() {
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    return font;
}

void drawScoreText(EffectSprites& sprites, const PixelSurface& surface, const EffectSlot& slot) {
    // The text's cell has its top-left corner at the point, as a canvas writes text. Anchors come
    // from the record file, so the sums are taken in 64 bits.
    sprites.drawText(surface, slot.x, std::int64_t{slot.y} - slot.age - 10, slot.text,
                     scoreTextColour(slot.age).rgb());
}

// Draws `background` at 0, 0 at its own size. An opaque 32-bit picture is copied as it stands;
// any other goes through the painter, which converts it and blends what is translucent.
void drawBackground(QImage& bitmap, const QImage& background) {
    if (background.isNull()) return;
    if (background.format() != QImage::Format_RGB32) {
        QPainter painter(&bitmap);
        painter.drawImage(0, 0, background);
        return;
    }
    const int rows = std::min(bitmap.height(), background.height());
    const auto row_bytes =
        static_cast<std::size_t>(std::min(bitmap.width(), background.width())) * sizeof(QRgb);
    uchar* target = bitmap.bits();
    const uchar* source = background.constBits();
    if (target == source) return;  // the bitmap is its own background
    if (bitmap.width() == background.width() &&
        bitmap.bytesPerLine() == background.bytesPerLine()) {
        // Lines of the same layout: one copy, far cheaper than one per line.
        std::memcpy(target, source, static_cast<std::size_t>(rows) * bitmap.bytesPerLine());
        return;
    }
    for (int y = 0; y < rows; ++y) {
        std::memcpy(target + y * bitmap.bytesPerLine(), source + y * background.bytesPerLine(),
                    row_bytes);
    }
}

}  // namespace

QColor scoreTextColour(std::int32_t age) {
    static constexpr QRgb kPulse[10] = {0xE6ECF0, 0xB3C5D0, 0x91ABBB, 0x6F92A6, 0x587B8F,
                                        0x466171, 0x587B8F, 0x6F92A6, 0x91ABBB, 0xB3C5D0};
    return QColor::fromRgb(kPulse[((age % 10) + 10) % 10]);
}

void PictureLayer::SpawnEffect(std::int32_t kind, std::int32_t x, std::int32_t y,
                               const QString& text) {
    effect_pos_ += 1;
    if (effect_pos_ > kSlotCount - 1) effect_pos_ = 0;
    effect_slots_[static_cast<std::size_t>(effect_pos_)] = {1, x, y, kind, text};
}

const QImage& PictureLayer::backgroundFor(const QImage& bitmap, const QImage& background) {
    const qreal ratio = bitmap.devicePixelRatio();
    if (background.isNull() || background.devicePixelRatio() == ratio) return background;
    if (scaled_background_.isNull() || scaled_from_key_ != background.cacheKey() ||
        scaled_background_.devicePixelRatio() != ratio) {
        // The picture has no more detail than its own pixels: a smooth enlargement shows it
        // without blocks. Done once per picture, not per frame.
        const QSizeF size = background.deviceIndependentSize() * ratio;
        scaled_background_ = background.scaled(qRound(size.width()), qRound(size.height()),
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_background_.setDevicePixelRatio(ratio);
        scaled_from_key_ = background.cacheKey();
    }
    return scaled_background_;
}

bool PictureLayer::RedrawScene(QImage& bitmap, const QImage& background, QSize blank_size,
                               qreal pixel_ratio) {
    // A translucent background blends into what lies under it, so drawing it again would change
    // the pixels: only an opaque one (or none) lets a frame be skipped.
    const bool unchanged =
        drawn_ && !drew_effects_ && !bitmap.isNull() && bitmap.devicePixelRatio() == pixel_ratio &&
        bitmap.cacheKey() == bitmap_key_ && background.cacheKey() == background_key_ &&
        (background.isNull() || !background.hasAlphaChannel()) &&
        std::none_of(effect_slots_.begin(), effect_slots_.end(),
                     [](const EffectSlot& slot) { return slot.age >= 1; });
    if (unchanged) return false;
    if (bitmap.isNull() || bitmap.devicePixelRatio() != pixel_ratio) {
        // A bitmap made for a screen of another density (the window moved, or the start-up
        // picture was loaded at its own pixels) starts afresh at that density, keeping its size
        // in the panel's units: the size of the picture it was made from.
        const QSizeF size = bitmap.isNull() ? QSizeF(blank_size) : bitmap.deviceIndependentSize();
        bitmap = QImage(qRound(size.width() * pixel_ratio), qRound(size.height() * pixel_ratio),
                        QImage::Format_RGB32);
        bitmap.setDevicePixelRatio(pixel_ratio);
        bitmap.fill(Qt::white);
    } else if (bitmap.format() != QImage::Format_RGB32 &&
               bitmap.format() != QImage::Format_ARGB32_Premultiplied) {
        bitmap.convertTo(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                  : QImage::Format_RGB32);
    }
    drawBackground(bitmap, backgroundFor(bitmap, background));
    const PixelSurface surface = PixelSurface::of(bitmap);
    bool font_set = false;
    drew_effects_ = false;
    for (EffectSlot& slot : effect_slots_) {
        if (slot.age < 1) continue;
        drew_effects_ = true;
        slot.age += 1;
        std::int32_t frames = 0;
        if (slot.kind == kScoreTextEffect) {
            if (!font_set) sprites_.setTextFont(scoreTextFont());
            font_set = true;
            drawScoreText(sprites_, surface, slot);
            frames = kScoreTextFrames;
        } else if (slot.kind == kCircleBurstEffect) {
            sprites_.drawCircleBurst(surface, slot.x, slot.y, slot.age);
            frames = kCircleBurstFrames;
        }
        if (slot.age > frames) slot.age = 0;
    }
    drawn_ = true;
    bitmap_key_ = bitmap.cacheKey();
    background_key_ = background.cacheKey();
    return true;
}

}  // namespace game
