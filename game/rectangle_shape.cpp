/*
 * Paints a plain box in two fills: the whole area in the outline colour, then the inside, smaller
 * by the outline width on each side, in the fill colour.
 */
#include "game/rectangle_shape.h"

#include <QPainter>

namespace game {

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {
    // The first fill covers the whole widget, so Qt need not clear it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RectangleShape::setOutlineWidth(int pixels) {
    if (pixels == outline_width_) return;
    outline_width_ = pixels;
    update();
}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(window_design::kBoxOutlineColour));
    const int w = outline_width_;
    painter.fillRect(rect().adjusted(w, w, -w, -w), QColor::fromRgb(window_design::kBoxFillColour));
}

}  // namespace game
