// What each picture of cg/ shows, in words, for a player who cannot see it: one or two Japanese
// sentences (who, where, the mood), as a sighted player sees the picture. The window gives the
// current picture's description to screen readers; tests check that every picture in cg/ and
// every picture the story shows has one.
//
// The table is constant data; safe to call from any thread.
#pragma once

#include <span>
#include <string_view>

namespace story {

struct PictureDescription {
    std::string_view file_name;  // a bare name in cg/, as the story names it
    std::string_view description;
};

// Every described picture, in the order the player first meets them.
std::span<const PictureDescription> pictureDescriptions();

// The description of cg/<file_name>; empty for a picture the table does not know.
std::string_view pictureDescription(std::string_view file_name);

}  // namespace story
