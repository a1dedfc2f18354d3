#include "game/picture_layer.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace game {

namespace {

constexpr std::int32_t kScoreTextFrames = 30;
constexpr std::int32_t kCircleBurstFrames = 10;
constexpr QRgb kBurstRimColour = 0xC0C0C0;

void drawScoreText(QPainter& painter, const EffectSlot& slot) {
    QFont font;
    font.setPointSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(scoreTextColour(slot.age));
    // The text's cell has its top-left corner at the point, as a canvas writes text.
    const QRect cell(slot.x, slot.y - slot.age - 10, 1000, 1000);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                     slot.text);
}

void drawCircleBurst(QPainter& painter, const EffectSlot& slot) {
    const std::int32_t a = slot.age;
    const std::int32_t size = std::max(6 - a / 2, 0);
    const std::int32_t offsets[9][2] = {
        {a, a},     {-a, 2 * a},    {-2 * a, -(a / 2)}, {a, -2 * a},     {a / 2, -(a / 3)},
        {a / 2, a}, {-a, -(a / 2)}, {-(a / 3), 2 * a},  {-2 * a, 3 * a},
    };
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor::fromRgb(kBurstRimColour), 1));
    for (const auto& offset : offsets) {
        // The circle fills the box from (x + dx − 1, y + dy − 1) to (x + dx + size + 1,
        // y + dy + size + 1), right and bottom edges excluded; Qt's outline covers one pixel
        // more than the rectangle's width, hence the box's size less one.
        const int left = slot.x + offset[0] - 1;
        const int top = slot.y + offset[1] - 1;
        painter.drawEllipse(QRect(left, top, size + 1, size + 1));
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

void PictureLayer::RedrawScene(QImage& bitmap, const QImage& background, QSize blank_size) {
    if (bitmap.isNull()) {
        bitmap = QImage(blank_size, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
    }
    QPainter painter(&bitmap);
    if (!background.isNull()) painter.drawImage(0, 0, background);
    for (EffectSlot& slot : effect_slots_) {
        if (slot.age < 1) continue;
        slot.age += 1;
        std::int32_t frames = 0;
        if (slot.kind == kScoreTextEffect) {
            drawScoreText(painter, slot);
            frames = kScoreTextFrames;
        } else if (slot.kind == kCircleBurstEffect) {
            drawCircleBurst(painter, slot);
            frames = kCircleBurstFrames;
        }
        if (slot.age > frames) slot.age = 0;
    }
}

}  // namespace game
