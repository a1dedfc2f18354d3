#include "game/rectangle_shape.h"

#include <QPainter>

namespace game {

RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RectangleShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int w = kOutlineWidthPixels;
    painter.fillRect(rect().adjusted(w, w, -w, -w), Qt::black);
}

}  // namespace game
