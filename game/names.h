// The names table: every name of a person, a being, a place or a thing that the story speaks of
// (a term such as 聖天使 among them), and
// every name the game ships in dat/name.dat, in Japanese. Each catalog spells them once, in its
// context "Name", and every translated text uses that spelling (the catalog test holds them to
// it); a name read from my.dat that is one of these is shown in the catalog's spelling, any other
// exactly as stored (see nameText in game/language.h).
//
// Constant data; any thread.
#pragma once

#include <span>

namespace game {

// The story's names, longest first where one contains another (エボリ・フェリックス・ケルボーズ
// before エボリ), so that a text is matched against the longest name it holds.
std::span<const char* const> storyNames();
// The names shipped in dat/name.dat, in its order.
std::span<const char* const> shippedNames();

}  // namespace game
