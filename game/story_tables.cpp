/*
 * Finds the constant table for a chapter id, through a switch, or for a route number, through an
 * array of functions; either lookup throws when nothing matches.
 */
#include "game/story_tables.h"

#include <stdexcept>
#include <string>

namespace story {

std::span<const Step> chapterTable(ChapterId chapter) {
    switch (chapter) {
        case ChapterId::Chapter1Opening:
            return Chapter1Opening();
        case ChapterId::Chapter1Continued:
            return Chapter1Continued();
        case ChapterId::Chapter2:
            return Chapter2();
        case ChapterId::Chapter3:
            return Chapter3();
        case ChapterId::Chapter4:
            return Chapter4();
        case ChapterId::Chapter5:
            return Chapter5();
        case ChapterId::Chapter6:
            return Chapter6();
        case ChapterId::FinalChapter:
            return FinalChapter();
        case ChapterId::Epilogue:
            return Epilogue();
        // Reached by a cast value or by an enumerator added without its case, which therefore
        // shows only at run time.
        default:
            throw std::logic_error("the story has no table for chapter " +
                                   std::to_string(static_cast<int>(chapter)));
    }
}

std::span<const JourneyEvent> journeyTable(int route) {
    if (route < 1 || route > kRouteCount)
        throw std::out_of_range("no route button b" + std::to_string(route));
    // Position is the mapping: route 3 calls index 2, b3Click. Raising kRouteCount without adding
    // a function leaves a null pointer that passes the range check.
    static constexpr std::span<const JourneyEvent> (*kJourneys[kRouteCount])() = {
        b1Click, b2Click, b3Click, b4Click, b5Click, b6Click, b7Click, b8Click};
    return kJourneys[route - 1]();
}

}  // namespace story
