// The window's controls laid out at another scale, for full screen: every control's design
// geometry and font are kept while the window is scaled, each control is placed at its design
// rectangle times the scale (controls of the window itself also moved by an offset that centres
// the game), and every font set on a control, and the window's own font that the others inherit,
// is given the scaled pixel size. Text is thus laid out and drawn at the size it is seen, as
// sharp as at the design size, rather than enlarged. Leaving the scaled layout puts back every
// geometry and font exactly as it was.
//
// Font sizes are rounded down, so no text takes more room, relative to its box, than at the
// design size; rectangles are rounded to the nearest pixel from their scaled edges, so boxes
// that touch at the design size still touch. Widgets only; user-interface thread only.
#pragma once

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

namespace game {

// A design rectangle at `scale`, moved by `offset`: its edges scaled and rounded.
QRect scaledRect(const QRect& design, double scale, QPoint offset = QPoint());
// A font's pixel size at `scale`, rounded down (at least 1).
int scaledPixelSize(int design_pixel_size, double scale);

class ScaledLayout {
  public:
    explicit ScaledLayout(QWidget* window) : window_(window) {}

    bool active() const { return active_; }
    double scale() const { return scale_; }
    QPoint offset() const { return offset_; }

    // Keeps the design of every control the window holds now, then lays it out.
    void enter(double scale, QPoint offset);
    // Lays out at another scale and offset (the window was resized).
    void apply(double scale, QPoint offset);
    // A control made while scaled, placed at its design: kept and laid out with the others.
    void adopt(QWidget* control);
    // Every control back to its design geometry and font.
    void leave();
    // A control's design geometry and font: as kept while scaled, else as it is now. A control
    // made while scaled takes its design from another's here, not from what is on screen.
    QRect designGeometry(const QWidget* control) const;
    QFont designFont(const QWidget* control) const;

  private:
    struct Design {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        bool own_font;
    };
    Design keep(QWidget* widget) const;
    const Design* designOf(const QWidget* control) const;
    void place(const Design& design) const;

    QWidget* window_;
    bool active_ = false;
    double scale_ = 1.0;
    QPoint offset_;
    QFont window_font_;
    std::vector<Design> designs_;
};

}  // namespace game
