// The start panel: a black panel without a bevel that holds the title and "NEW GAME". Mouse
// presses on it (and on its title) end here: they never reach the window's click handler.
// User-interface thread only.
#pragma once

#include <QWidget>

namespace game {

class StartPanel : public QWidget {
    Q_OBJECT
  public:
    explicit StartPanel(QWidget* parent);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace game
