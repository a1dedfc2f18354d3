// The story's tables, one function per routine, each returning its constant table (see story.h
// for how a table is written). The chapter tables and the journey tables live in their own
// source files beside this one; chapterTable and journeyTable map the chain onto them.
//
// Every function returns a view of static constant data; safe to call from any thread.
#pragma once

#include <span>
#include <string_view>

#include "game/story.h"

namespace story {

// A text the player sees that is not a table's line, box or caption; marked, as those are, for
// the translation catalogs (context "story", see game/language.h).
constexpr std::string_view Text(std::string_view text) {
    return text;
}

// The game's one credit: the closing credit box of the epilogue, and word for word the main
// window's caption.
inline constexpr auto kCredit = Text("ソルヴァネ　制作・ソルヴァネ開発チーム　2026");

// Chapters.
std::span<const Step> Chapter1Opening();
std::span<const Step> Chapter1Continued();
std::span<const Step> Chapter2();
std::span<const Step> Chapter3();
std::span<const Step> Chapter4();
std::span<const Step> Chapter5();
std::span<const Step> Chapter6();
std::span<const Step> FinalChapter();
std::span<const Step> Epilogue();

// Journey segments: the event tables of the route buttons b1 … b8.
std::span<const JourneyEvent> b1Click();
std::span<const JourneyEvent> b2Click();
std::span<const JourneyEvent> b3Click();
std::span<const JourneyEvent> b4Click();
std::span<const JourneyEvent> b5Click();
std::span<const JourneyEvent> b6Click();
std::span<const JourneyEvent> b7Click();
std::span<const JourneyEvent> b8Click();

// The table of a chapter of the chain; a value outside the chain throws std::logic_error.
std::span<const Step> chapterTable(ChapterId chapter);

// The event table of route button b<route> (1 … 8); another route throws std::out_of_range.
std::span<const JourneyEvent> journeyTable(int route);

}  // namespace story
