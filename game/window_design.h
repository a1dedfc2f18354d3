// The game window's design: where each control of TForm1 stands and how large it is, the
// window's colours and the pixel sizes of its texts. Positions are client coordinates at the
// design size; full screen scales them all (game/scaled_layout.h). The window reads its whole
// geometry from here, and so do the checks that lay the story's lines out in the text box.
// Values only: no widgets.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

namespace game::window_design {

// The window as designed, before the create handler arranges it (and as it stays when a data
// file cannot be read).
inline constexpr QSize kUnarrangedClientSize(761, 537);
inline constexpr QRgb kUnarrangedBackgroundColour = 0x004080;
// The arranged window: a client area of 608 × 505, which an outer size of 614 × 530 leaves
// inside a 3-pixel frame and a 19-pixel caption bar. The window manager adds its own frame.
inline constexpr QSize kClientSize(608, 505);
inline constexpr QSize kOuterSize(614, 530);
inline constexpr QRgb kBackgroundColour = 0x000000;

// The three framed boxes (Shape1, Shape3, Shape2): black, with a white outline drawn inside.
inline constexpr QRect kLowerFramedBoxRect(304, 3, 301, 414);
inline constexpr QRect kUpperFramedBoxRect(304, 3, 301, 162);
inline constexpr QRect kTextBoxFrameRect(304, 412, 301, 89);
inline constexpr QRgb kBoxFillColour = 0x000000;
inline constexpr QRgb kBoxOutlineColour = 0xFFFFFF;
inline constexpr int kBoxOutlineWidthPixels = 3;

// The picture panel `cg`, and `bak`, which holds the background picture outside the client area.
inline constexpr QRect kPicturePanelRect(0, 0, 300, 500);
inline constexpr QRect kBackgroundPictureRect(700, 180, 25, 25);

// The text box `moji_l`: the line, white and bold, wrapped in a fixed box.
inline constexpr QRect kLineTextRect(312, 421, 285, 72);
inline constexpr QRgb kLineTextColour = 0xFFFFFF;
inline constexpr int kLineTextFontPixels = 12;
// An earlier line is shown dimmed, with its place in the chapter where "-CLICK-" stands.
inline constexpr QRgb kEarlierLineColour = 0xC0C0C0;

// "-CLICK-" (`click_l`) in the text box's bottom right corner. The label sizes itself to its
// caption from the corner; the right edge is where the place of an earlier line ends.
inline constexpr QRect kClickMarkRect(548, 484, 50, 11);
inline constexpr int kClickMarkRightEdge = kClickMarkRect.x() + kClickMarkRect.width();
inline constexpr QRgb kClickMarkColour = 0xA69FE1;
inline constexpr int kClickMarkFontPixels = 11;
// The place of an earlier line ("-BACK n/m-"), right-aligned against that edge.
inline constexpr int kLinePlaceWidth = 150;

// The hidden status text `state_l`, in the text box's face and colour.
inline constexpr QRect kStatusTextRect(312, 169, 285, 240);

// `Button3`, below the client area: never seen, but it can take the keyboard focus.
inline constexpr QRect kButton3Rect(284, 540, 61, 37);

// The start panel `start_box`: black, over the whole client area once arranged; unarranged it
// stands at the right edge, where "NEW GAME" cannot be reached.
inline constexpr QRect kStartPanelRect(0, 0, 609, 505);
inline constexpr QPoint kUnarrangedStartPanelPos(748, 204);
inline constexpr QRgb kStartPanelColour = 0x000000;
// On the start panel: the title `Label1` (silver, sized to its caption) and "NEW GAME".
inline constexpr QPoint kTitlePos(12, 8);
inline constexpr QRgb kTitleColour = 0xC0C0C0;
inline constexpr int kTitleFontPixels = 16;
inline constexpr QRect kNewGameButtonRect(12, 460, 113, 29);
inline constexpr int kNewGameFontPixels = 12;

// The route buttons b1 … b8, in order.
inline constexpr std::array<QRect, 8> kRouteButtonRects = {
    QRect(312, 168, 97, 33), QRect(352, 208, 101, 37), QRect(380, 252, 101, 37),
    QRect(308, 292, 97, 33), QRect(340, 336, 97, 29),  QRect(352, 372, 97, 29),
    QRect(488, 192, 97, 29), QRect(460, 296, 97, 29),
};

// The window's own face for the buttons and other texts.
inline constexpr int kWindowFontPixels = 12;

// The volume, shown for a moment in the upper box after it changes.
inline constexpr QRect kVolumeRect(312, 12, 285, 18);
inline constexpr int kVolumeFontPixels = 12;

// In full screen, the dark surround outside the game.
inline constexpr QRgb kSurroundColour = 0x181818;

}  // namespace game::window_design
