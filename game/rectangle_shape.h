// A passive rectangle: filled black with a white outline of 3 pixels drawn inside its bounds,
// as the boxes of the game window are (game/window_design.h; scaled with the box in full screen).
// It takes no input: mouse presses fall through to the window below it. User-interface thread only.
#pragma once

#include <QWidget>

#include "game/window_design.h"

namespace game {

class RectangleShape : public QWidget {
    Q_OBJECT
  public:
    explicit RectangleShape(QWidget* parent);
    // The outline's width: the design's at the design size, more when scaled up.
    void setOutlineWidth(int pixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int outline_width_ = window_design::kBoxOutlineWidthPixels;
};

}  // namespace game
