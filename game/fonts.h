// The game's two Japanese faces at pixel sizes: the fixed-pitch gothic of the text box and
// status text (IPAGothic), and the proportional gothic of the window, title and buttons
// (IPAPGothic). When those are not installed, other Japanese gothic faces stand in, and the
// font system's own fallback after them. User-interface thread only.
#pragma once

#include <QFont>

namespace game {

QFont fixedGothic(int pixel_size, bool bold = false);
QFont proportionalGothic(int pixel_size, bool bold = false);

}  // namespace game
