// An image control: shows its picture at its natural size from the top-left corner, clipped to
// the control, and draws nothing where there is no picture. On a screen denser than the picture
// (a device pixel ratio of 2), the picture is scaled up smoothly. The picture is a decoded QImage,
// so showing it is a plain copy. It takes no input: mouse presses fall through to the window.
// User-interface thread only.
#pragma once

#include <QImage>
#include <QWidget>

namespace game {

class PictureImage : public QWidget {
    Q_OBJECT
  public:
    explicit PictureImage(QWidget* parent);

    const QImage& picture() const { return picture_; }
    // Replaces the picture and repaints.
    void setPicture(QImage picture);
    // The picture to draw on; a change made through it is shown after pictureChanged().
    QImage& canvas() { return picture_; }
    void pictureChanged() { update(); }
    // Full screen: the control is `scale` times its design size, and so is the picture's bitmap
    // (its pixel ratio is the screen's times `scale`), which then fills the control.
    void setDisplayScale(double scale);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
    double display_scale_ = 1.0;
};

}  // namespace game
