#include "game/story_tables.h"

#include <stdexcept>
#include <string>

namespace story {

std::span<const Step> chapterTable(ChapterId chapter) {
    switch (chapter) {
        case ChapterId::Chapter1Opening:
            return Chapter1Opening();
        default:
            throw std::logic_error("the story has no table for chapter " +
                                   std::to_string(static_cast<int>(chapter)));
    }
}

std::span<const JourneyEvent> journeyTable(int route) {
    if (route < 1 || route > kRouteCount)
        throw std::out_of_range("no route button b" + std::to_string(route));
    return {};
}

}  // namespace story
