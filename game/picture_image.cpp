#include "game/picture_image.h"

#include <QPainter>
#include <utility>

namespace game {

PictureImage::PictureImage(QWidget* parent) : QWidget(parent) {}

void PictureImage::setPicture(QImage picture) {
    picture_ = std::move(picture);
    update();
}

void PictureImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // On a denser screen the picture, which has no more pixels than the panel, is scaled up
    // smoothly rather than in blocks.
    if (devicePixelRatioF() != picture_.devicePixelRatio())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, picture_);
}

}  // namespace game
