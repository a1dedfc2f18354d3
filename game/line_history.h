// The lines of the chapter being read, for looking back at them: the player steps back one line
// at a time (a wheel notch up, Page Up) as far as the chapter's first line, steps forward again
// (a notch down, Page Down) and returns to the newest line, the one the story shows or waits on.
//
// The history only keeps and walks the lines; it never touches the story, the click gate, the
// cues or the record, so looking back can neither release a wait nor change anything the game
// keeps. The window shows what shownLine() says and marks it as history while lookingBack().
// A new chapter forgets the lines before it; a line shown by the story ends looking back.
// Plain data, no widgets; any one thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LineHistory {
  public:
    // The lines shown so far are no longer looked back at.
    void beginChapter();
    // A line the story shows: the newest line; looking back ends.
    void addLine(std::string_view text);

    // One line further back; false (nothing changes) at the chapter's first line.
    bool stepBack();
    // One line toward the newest; reaching it ends looking back. False when not looking back.
    bool stepForward();
    // Back to the newest line at once; false when not looking back.
    bool returnToNewest();

    bool lookingBack() const { return shown_ + 1 < lines_.size(); }
    // The line to show: the one looked back at, else the newest; empty before any line.
    std::string_view shownLine() const;
    // Which line is shown, counted from the chapter's first line as 1, and how many there are.
    std::size_t shownNumber() const { return lines_.empty() ? 0 : shown_ + 1; }
    std::size_t lineCount() const { return lines_.size(); }

  private:
    std::vector<std::string> lines_;
    std::size_t shown_ = 0;  // index into lines_; the newest when not looking back
};

}  // namespace game
