/*
 * Keeps the chapter's lines in a vector and moves one index over them: a new line sets it to the
 * end, and stepping keeps it within the lines held.
 */
#include "game/line_history.h"

namespace game {

void LineHistory::beginChapter() {
    lines_.clear();
    shown_ = 0;
}

void LineHistory::addLine(std::string_view text) {
    lines_.emplace_back(text);
    shown_ = lines_.size() - 1;
}

bool LineHistory::stepBack() {
    if (shown_ == 0) return false;
    --shown_;
    return true;
}

bool LineHistory::stepForward() {
    if (!lookingBack()) return false;
    ++shown_;
    return true;
}

bool LineHistory::returnToNewest() {
    if (!lookingBack()) return false;
    shown_ = lines_.size() - 1;
    return true;
}

// The view points into lines_, so use it before the next addLine or beginChapter.
std::string_view LineHistory::shownLine() const {
    return lines_.empty() ? std::string_view() : std::string_view(lines_[shown_]);
}

}  // namespace game
