#include "game/start_panel.h"

#include <QMouseEvent>
#include <QPalette>

namespace game {

StartPanel::StartPanel(QWidget* parent) : QWidget(parent) {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_NoMousePropagation);
}

void StartPanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void StartPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

}  // namespace game
