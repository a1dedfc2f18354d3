// The opening chapter, started by "NEW GAME": the teacher ロマンシア's lesson on how the world came
// to be, shown over the start-up picture. He lectures plainly (だ, のだ, かね) here and in the
// lesson's continuation alike.
#include "game/story_tables.h"

namespace story {

namespace {

constexpr Step kChapter1Opening[] = {
    Line("－第一章　ロマンシアは生きていた－"),
    Line("では、この世界がどのようにして生まれたのか。今日はそこから話を始めよう。"),
    Line("七ノ地教の七つの地とは、七つの宇宙のことだ。"),
    Line("教えの印に描かれた三つの目は、七つの宇宙を背負う三体の獣を表している。"),
    Line("その最初の一体が万古だ。万古は七つの宇宙を産み落とし、星々はその体から育っていった。"),
    Line("やがて、二体目の獣ペルセポネが地球に降り立ち、その地でキューブと出会った。"),
    Line("ペルセポネが人間の姿を思い描き、キューブがその思いに形を与えたのだ。"),
    Reveal(1),
};

}  // namespace

std::span<const Step> Chapter1Opening() {
    return kChapter1Opening;
}

}  // namespace story
