// The game's faces at pixel sizes. In Japanese, two gothic faces: the fixed-pitch gothic of the
// text box and status text (IPAGothic), and the proportional gothic of the window, title and
// buttons (IPAPGothic); when those are not installed, other Japanese gothic faces stand in, and
// the font system's own fallback after them. In a translation (see game/language.h), one Latin
// face, DejaVu Sans, for all of them, with the Japanese gothic behind it for a name the player
// gave in Japanese. User-interface thread only.
//
// A machine without any Japanese face shows every Japanese text as empty boxes; missingFontNotice
// says so at start, naming the package that brings the faces.
#pragma once

#include <QFont>
#include <QString>

namespace game {

QFont fixedGothic(int pixel_size, bool bold = false);
QFont proportionalGothic(int pixel_size, bool bold = false);
// DejaVu Sans, then the proportional gothic.
QFont latinSans(int pixel_size, bool bold = false);

// The face of the text box and status text, and of the window's other texts, in the language
// the player reads.
QFont textBoxFont();
QFont windowFont(int pixel_size, bool bold = false);

// Whether an installed face draws the story's Japanese: some installed face is made for Japanese,
// and the face the text box's font gets for Japanese text (its own, or what the font system puts
// in its place) holds every character of a sample of the story (kana, half-width kana, kanji,
// punctuation). Costs a look into the font list, which the first text loads anyway, and one
// face, which the window loads next: about 0.3 ms once they are loaded.
bool drawsJapanese();
// The line for standard error when no installed face draws Japanese in a game read in Japanese
// (it names the package fonts-ipafont-gothic); empty otherwise.
QString missingFontNotice();

}  // namespace game
