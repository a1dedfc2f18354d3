// The game's faces at pixel sizes. In Japanese, two gothic faces: the fixed-pitch gothic of the
// text box and status text (IPAGothic), and the proportional gothic of the window, title and
// buttons (IPAPGothic); when those are not installed, other Japanese gothic faces stand in, and
// the font system's own fallback after them. In a translation (see game/language.h), one Latin
// face, DejaVu Sans, for all of them, with the Japanese gothic behind it for a name the player
// gave in Japanese. User-interface thread only.
#pragma once

#include <QFont>

namespace game {

QFont fixedGothic(int pixel_size, bool bold = false);
QFont proportionalGothic(int pixel_size, bool bold = false);
// DejaVu Sans, then the proportional gothic.
QFont latinSans(int pixel_size, bool bold = false);

// The face of the text box and status text, and of the window's other texts, in the language
// the player reads.
QFont textBoxFont();
QFont windowFont(int pixel_size, bool bold = false);

}  // namespace game
