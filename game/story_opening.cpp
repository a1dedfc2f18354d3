// The opening chapter, started by "NEW GAME": a teacher's lesson on how the world came to be,
// shown over the start-up picture.
#include "game/story_tables.h"

namespace story {

namespace {

constexpr Step kChapter1Opening[] = {
    Line("－第一章　ロマンシアは生きていた－"),
    Line("では今日は、この世界がどのようにして生まれたのか、そこから話を始めましょう。"),
    Line("七ノ地教の説く七つの地とは、七つの宇宙のことです。"),
    Line("教えの印に描かれた三つの目は、宇宙を背負う三体の獣を表しています。"),
    Line("七つの宇宙を産み落とした万古から、やがて星々が育っていきました。"),
    Line("あるとき、ペルセポネは地球へと降り立ち、そこでキューブと出会ったのです。"),
    Line("ペルセポネが人間を思い描き、キューブがその思いに形を与えました。"),
    Reveal(1),
};

}  // namespace

std::span<const Step> Chapter1Opening() {
    return kChapter1Opening;
}

}  // namespace story
