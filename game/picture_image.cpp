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
    painter.drawImage(0, 0, picture_);
}

}  // namespace game
