// The story's chain as it must play, transcribed for the tests: per chapter its lines (picture
// shown before each, speaker, exact title), the steps after its lines and the picture on screen at
// its first line; per journey segment its last step, its events (functional messages exactly,
// narration boxes as kNarration) and its button's captions.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace story_transcript {

// A line: "" picture keeps the picture; "" speaker is narration or the scene's voice; speaker
// "「" is the quoted continuation without a name, "エボリは" the one line with the particle
// between name and 「; exact is the exact text (titles) or nullptr.
struct LineRow {
    const char* picture;
    const char* speaker;
    const char* exact;
};

struct ChapterPlan {
    const char* name;
    std::vector<LineRow> lines;
    // Steps after the last line: "show bN", "box TEXT", "credit" (a credit line of our own),
    // "close".
    std::vector<std::string> after;
    int boxAfterLine = 0;  // a box shown after the click on this line (0: none)
    const char* boxText = nullptr;
    const char* pictureAtFirstLine;
};

// Action strings of a segment's events: "box TEXT", "picture FILE", "caption bN TEXT", or
// kNarration for a narration box.
inline const char* const kNarration = "narration";

struct SegmentPlan {
    int route;
    int steps;
    std::map<int, std::vector<std::string>> events;
    std::vector<std::pair<int, const char*>> captions;  // {from step, caption}
};

std::vector<ChapterPlan> chapterPlans();
std::vector<SegmentPlan> segmentPlans();

// The caption of the segment's button after press `step`.
std::string captionAfter(const SegmentPlan& segment, int step);

// Every functional message of the chain, so that a narration box can be told from them.
std::set<std::string> functionalBoxes();

// Why a shown line does not match its row (empty: it matches).
std::string lineFault(const std::string& text, const LineRow& row);

bool startsWith(const std::string& text, const std::string& prefix);

}  // namespace story_transcript
