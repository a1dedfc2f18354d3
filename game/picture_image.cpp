#include "game/picture_image.h"

#include <QPainter>
#include <utility>

namespace game {

PictureImage::PictureImage(QWidget* parent) : QWidget(parent) {}

void PictureImage::setPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PictureImage::setDisplayScale(double scale) {
    if (scale == display_scale_) return;
    display_scale_ = scale;
    update();
}

void PictureImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    if (display_scale_ != 1.0) {
        // The bitmap has the control's pixels (to rounding), so this is a copy, not a stretch.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF shown = picture_.deviceIndependentSize() * display_scale_;
        painter.drawImage(QRectF(QPointF(0, 0), shown), picture_);
        return;
    }
    // On a denser screen the picture, which has no more pixels than the panel, is scaled up
    // smoothly rather than in blocks.
    if (devicePixelRatioF() != picture_.devicePixelRatio())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, picture_);
}

}  // namespace game
