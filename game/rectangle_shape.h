// A passive rectangle: filled black with a white outline of 3 pixels drawn inside its bounds,
// as the boxes of the game window are (scaled with the box in full screen). It takes no input:
// mouse presses fall through to the window below it. User-interface thread only.
#pragma once

#include <QWidget>

namespace game {

class RectangleShape : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kOutlineWidthPixels = 3;

    explicit RectangleShape(QWidget* parent);
    // The outline's width: kOutlineWidthPixels at the design size, more when scaled up.
    void setOutlineWidth(int pixels);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int outline_width_ = kOutlineWidthPixels;
};

}  // namespace game
