// The story's tables, one function per routine, each returning its constant table (see story.h
// for how a table is written). The chapter tables and the journey tables live in their own
// source files beside this one; chapterTable and journeyTable map the chain onto them.
//
// Every function returns a view of static constant data; safe to call from any thread.
#pragma once

#include <span>

#include "game/story.h"

namespace story {

// Chapters.
std::span<const Step> Chapter1Opening();

// The table of a chapter of the chain. A chapter whose table is not part of the program yet
// throws std::logic_error.
std::span<const Step> chapterTable(ChapterId chapter);

// The event table of route button b<route> (1 … 8). A segment whose table is not part of the
// program yet has no events: its presses only count.
std::span<const JourneyEvent> journeyTable(int route);

}  // namespace story
