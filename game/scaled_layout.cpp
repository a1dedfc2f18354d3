/*
 * Scales the controls of a window and puts them back. Entering records each control's geometry and
 * font once, and each later layout is computed from those records, not from what is on screen, so
 * repeated resizing gathers no rounding error. Controls made in the meantime join the same list
 * through adopt. Leaving restores the records and empties the list; outside the scaled state,
 * apply, adopt and leave do nothing.
 */
#include "game/scaled_layout.h"

#include <algorithm>
#include <cmath>

namespace game {

// The width comes from the rounded edges. At scale 1.5 a box at left 1, width 3, runs from 2 to 6,
// and a neighbour at left 4 starts at 6; rounding the width itself (4.5 to 5) would make them
// overlap.
QRect scaledRect(const QRect& design, double scale, QPoint offset) {
    const int left = static_cast<int>(std::lround(design.left() * scale));
    const int top = static_cast<int>(std::lround(design.top() * scale));
    // Left plus width, because QRect::right() is one pixel less than the true edge.
    const int right = static_cast<int>(std::lround((design.left() + design.width()) * scale));
    const int bottom = static_cast<int>(std::lround((design.top() + design.height()) * scale));
    return QRect(left, top, right - left, bottom - top).translated(offset);
}

// For example 13 at scale 1.5 is 19.5 and becomes 19. The lower limit of 1 is there because Qt
// refuses a pixel size of zero.
int scaledPixelSize(int design_pixel_size, double scale) {
    // A hair of tolerance, so that 12 at a scale of exactly 2 is 24 and not 23.
    return std::max(1, static_cast<int>(std::floor(design_pixel_size * scale + 1e-9)));
}

namespace {

QFont scaledFont(const QFont& design, double scale) {
    QFont font = design;
    // pixelSize() is -1 for a font set in points; its point size is then scaled without rounding.
    if (design.pixelSize() > 0) {
        font.setPixelSize(scaledPixelSize(design.pixelSize(), scale));
    } else {
        font.setPointSizeF(design.pointSizeF() * scale);
    }
    return font;
}

}  // namespace

ScaledLayout::Design ScaledLayout::keep(QWidget* widget) const {
    // WA_SetFont must be read before the layout sets a font, since setFont can turn the flag on.
    return {widget, widget->geometry(), widget->font(), widget->testAttribute(Qt::WA_SetFont)};
}

void ScaledLayout::enter(double scale, QPoint offset) {
    // A second call while scaled must not collect again, or scaled rectangles would be kept as the
    // design.
    if (!active_) {
        designs_.clear();
        window_font_ = window_->font();
        // Only the window's own controls: an open box is a window of its own, with its own size.
        for (QWidget* widget : window_->findChildren<QWidget*>()) {
            if (widget->window() == window_) designs_.push_back(keep(widget));
        }
        active_ = true;
    }
    apply(scale, offset);
}

void ScaledLayout::place(const Design& design) const {
    QWidget* widget = design.widget;
    // The QPointer turns null when its widget is destroyed, so a control may go away while scaled.
    if (widget == nullptr) return;
    // Controls of the window move with the game; those inside a panel stay where it puts them.
    const bool on_window = widget->parentWidget() == window_;
    widget->setGeometry(scaledRect(design.geometry, scale_, on_window ? offset_ : QPoint()));
    if (design.own_font) widget->setFont(scaledFont(design.font, scale_));
}

void ScaledLayout::apply(double scale, QPoint offset) {
    if (!active_) return;
    scale_ = scale;
    offset_ = offset;
    window_->setFont(scaledFont(window_font_, scale));
    for (const Design& design : designs_) place(design);
}

void ScaledLayout::adopt(QWidget* control) {
    if (!active_) return;
    // The control's present geometry and font are taken as its design, so the caller sets them
    // unscaled first.
    designs_.push_back(keep(control));
    place(designs_.back());
}

const ScaledLayout::Design* ScaledLayout::designOf(const QWidget* control) const {
    if (!active_) return nullptr;
    const auto found =
        std::find_if(designs_.begin(), designs_.end(),
                     [control](const Design& design) { return design.widget == control; });
    // The pointer leads into the vector and is valid only until controls are added or the list is
    // cleared.
    return found == designs_.end() ? nullptr : &*found;
}

QRect ScaledLayout::designGeometry(const QWidget* control) const {
    const Design* design = designOf(control);
    return design ? design->geometry : control->geometry();
}

QFont ScaledLayout::designFont(const QWidget* control) const {
    const Design* design = designOf(control);
    return design ? design->font : control->font();
}

void ScaledLayout::leave() {
    if (!active_) return;
    active_ = false;
    scale_ = 1.0;
    offset_ = QPoint();
    window_->setFont(window_font_);
    for (const Design& design : designs_) {
        QWidget* widget = design.widget;
        if (widget == nullptr) continue;
        widget->setGeometry(design.geometry);
        if (design.own_font) {
            widget->setFont(design.font);
        } else {
            // Back to inheriting the window's font, as before.
            widget->setFont(QFont());
        }
    }
    designs_.clear();
}

}  // namespace game
