/*
 * Fills the panel with its own background colour and accepts mouse presses and double clicks, so
 * that they stop here.
 */
#include "game/start_panel.h"

#include <QMouseEvent>
#include <QPalette>

#include "game/window_design.h"

namespace game {

StartPanel::StartPanel(QWidget* parent) : QWidget(parent) {
    QPalette panel = palette();
    panel.setColor(QPalette::Window, QColor::fromRgb(window_design::kStartPanelColour));
    setPalette(panel);
    // A plain child QWidget does not paint its palette's window colour unless told to.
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
