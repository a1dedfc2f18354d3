/*
 * Keeps the expected course of the story as data and supplies the helpers that compare a run with
 * it. The two plan functions build their tables afresh on each call; lineFault judges one shown
 * line against its row, and captionAfter works out a button's caption from a segment. Narration is
 * not transcribed word for word: a chapter row leaves speaker and exact text empty, and a segment
 * uses kNarration. functionalBoxes collects the known message texts, so that other boxes can be
 * recognised as narration.
 */
#include "tests/game/story_transcript.h"

// Transcribed from the chain: titles and messages exactly, lines by speaker and picture.

namespace story_transcript {

namespace {

// The rows below and kSpeakers share these pointers, so changing a spelling here changes both the
// lines expected of a speaker and the openings forbidden to narration.
const char* const kVillan = "ヴィラン";
const char* const kAmandine = "アマンディーヌ";
const char* const kRose = "ローズ";
const char* const kEbori = "エボリ";
const char* const kDoctor = "麻酔医";
const char* const kFlash = "閃光姫";
const char* const kLysandre = "リュサンデール";
const char* const kMami = "魔美";
const char* const kRomancia = "ロマンシア";
const char* const kErinys = "エリニュス";

// lineFault goes through this list to reject narration that is really speech. A new speaker must
// be added here as well, or a narration row would accept that speaker's lines.
const std::vector<const char*> kSpeakers = {kVillan, kAmandine, kRose, kEbori,    kDoctor,
                                            kFlash,  kLysandre, kMami, kRomancia, kErinys};

// The size test has to come first: for a text shorter than the suffix the subtraction would wrap
// around to a huge position and compare would throw std::out_of_range.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// One row per line, as transcribed.
// clang-format off
std::vector<ChapterPlan> chapterPlans() {
    // The values after the lines are the closing steps, the line a box follows, that box's text
    // and the picture at the first line. In FinalChapter the 10 puts the box after the tenth of
    // its eleven lines, counted from 1. From Chapter2 on, the picture at the first line is the
    // last one the preceding segment shows: Chapter2 opens on yama.jpg, which segment 2 sets at
    // step 50. Changing a segment's last picture therefore means changing the chapter plan too.
    return {
        {"Chapter1Opening",
         {{"", "", "－第一章　ロマンシアは生きていた－"}, {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr},
          {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr}},
         {"show b1"}, 0, nullptr, "bak.bmp"},
        {"Chapter1Continued",
         {{"01.jpg", kVillan, nullptr}, {"", "", nullptr}, {"", kVillan, nullptr}, {"", "", nullptr},
          {"", "", nullptr}, {"", kVillan, nullptr}, {"", "", nullptr}, {"bak.jpg", "", nullptr},
          {"", "", nullptr}, {"", "", nullptr}, {"", kVillan, nullptr}, {"", "", nullptr}, {"", "", nullptr},
          {"", "", nullptr}, {"", kVillan, nullptr}, {"", "", nullptr}, {"01.jpg", kVillan, nullptr},
          {"", "", nullptr}, {"08.jpg", "", nullptr}, {"", kVillan, nullptr}, {"", "", nullptr}},
         {"show b2"}, 0, nullptr, "01.jpg"},
        {"Chapter2",
         {{"", "", "－第二章　死の航行者達の集い－"}, {"05.jpg", kAmandine, nullptr}, {"", "「", nullptr},
          {"09.jpg", "", nullptr}, {"", kAmandine, nullptr}, {"07.jpg", kRose, nullptr}, {"", kAmandine, nullptr},
          {"", kRose, nullptr}, {"09.jpg", "", nullptr}, {"05.jpg", kAmandine, nullptr}},
         {"show b3"}, 0, nullptr, "yama.jpg"},
        {"Chapter3",
         {{"", "", "－第三章 エボリ・フェリックス・ケルボーズの罪－"}, {"06.jpg", kEbori, nullptr},
          {"", kDoctor, nullptr}, {"", "エボリは", nullptr}, {"00.jpg", kDoctor, nullptr}, {"", kDoctor, nullptr},
          {"", kDoctor, nullptr}, {"", kDoctor, nullptr}, {"", kDoctor, nullptr}},
         {"show b4"}, 0, nullptr, "rouya.jpg"},
        {"Chapter4",
         {{"", "", "－第四章 スクブスの血－"}, {"02.jpg", kFlash, nullptr}, {"", kLysandre, nullptr},
          {"", kLysandre, nullptr}, {"", kFlash, nullptr}, {"", kLysandre, nullptr}, {"", kFlash, nullptr},
          {"", kLysandre, nullptr}, {"", kFlash, nullptr}, {"", kLysandre, nullptr}, {"", kFlash, nullptr},
          {"", kFlash, nullptr}},
         {"show b5"}, 0, nullptr, "rouya2.jpg"},
        {"Chapter5",
         {{"", "", "－第五章 真実を追い求める男－"}, {"03.jpg", kMami, nullptr}, {"", kLysandre, nullptr},
          {"", kMami, nullptr}, {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr},
          {"", kLysandre, nullptr}, {"", kMami, nullptr}, {"", "", nullptr}, {"", "", nullptr},
          {"", kMami, nullptr}, {"", kLysandre, nullptr}, {"", kMami, nullptr}, {"", kLysandre, nullptr},
          {"", kMami, nullptr}, {"", kMami, nullptr}, {"", kLysandre, nullptr}},
         {"show b6"}, 0, nullptr, "tou.jpg"},
        {"Chapter6",
         {{"", "", "－第六章 スターダンスの復活－"}, {"07.jpg", kRose, nullptr}, {"", kRomancia, nullptr},
          {"", kRose, nullptr}, {"08.jpg", kRomancia, nullptr}, {"", kRose, nullptr}, {"", kRomancia, nullptr},
          {"07.jpg", kRose, nullptr}, {"", kRomancia, nullptr}},
         {"show b7"}, 0, nullptr, "sabaku.jpg"},
        {"FinalChapter",
         {{"", "", "－最終章 ヴィラン－"}, {"08.jpg", kRomancia, nullptr}, {"01.jpg", kVillan, nullptr},
          {"08.jpg", kRomancia, nullptr}, {"01.jpg", kVillan, nullptr}, {"08.jpg", kRomancia, nullptr},
          {"", kRomancia, nullptr}, {"", kRomancia, nullptr}, {"01.jpg", kVillan, nullptr},
          {"08.jpg", kRomancia, nullptr}, {"", "", nullptr}},
         {"show b8"}, 10, "クリア！！！！", "08.jpg"},
        {"Epilogue",
         {{"", "", "－エピローグ 再会－"}, {"04.jpg", kErinys, nullptr}, {"", kLysandre, nullptr},
          {"", kErinys, nullptr}, {"", kLysandre, nullptr}, {"", kErinys, nullptr}, {"", "", nullptr},
          {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr},
          {"01.jpg", kVillan, nullptr}, {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr},
          {"", "", nullptr}, {"", "", nullptr}, {"", "", nullptr}, {"tou.jpg", "", nullptr},
          {"", "", nullptr}, {"04.jpg", "", nullptr}, {"", kErinys, nullptr}, {"01.jpg", "", nullptr},
          {"", "", nullptr}, {"", "", nullptr}, {"", kLysandre, nullptr}, {"", "", nullptr},
          {"", kVillan, nullptr}, {"", "", nullptr}, {"", kLysandre, nullptr}, {"04.jpg", kErinys, nullptr},
          {"", kErinys, nullptr}, {"", kErinys, nullptr}, {"", "", nullptr}},
         {"credit", "box 　お　し　ま　い　", "close"}, 0, nullptr, "bak.jpg"},
    };
}


std::vector<SegmentPlan> segmentPlans() {
    // Each N in a row stands for one narration box, so {10, {N, N, N}} means three of them at step
    // 10.
    const std::string N = kNarration;
    // The first two numbers are the route and its last step, which is also the highest key in the
    // events: 50 for route 2. The hand-over itself is not listed among the actions. The captions
    // repeat what the caption actions do, so both must be changed together. They add the starting
    // caption from step 1 and leave out an action that sets the same text again, as route 3 does
    // at step 30.
    return {
        {1, 40,
         {{10, {N, N, N}},
          {20, {"picture sabaku.jpg", N}},
          {30, {N}},
          {35, {"box 『砂』を手に入れた！"}},
          {40, {N, N}}},
         {{1, "あるく"}}},
        {2, 50,
         {{10, {N, N, N, N}},
          {20, {N}},
          {25, {"picture sabaku.jpg", "box お金 50円を発見した！"}},
          {30, {"picture robo.jpg", "box 監視ロボットが現れた！！", "caption b2 たたかう"}},
          {35, {"box 監視ロボットがネットを放った！！", "caption b2 回避"}},
          {40,
           {"box 犬丸が監視ロボットに囚われた！！", "box スクブスが監視ロボットに囚われた！！",
            "picture sabaku.jpg", "box リュサンデールは逃げ出した...."}},
          {50, {N, "picture yama.jpg", N}}},
         {{1, "あるく"}, {30, "たたかう"}, {35, "回避"}}},
        {3, 40,
         {{10, {N, N, N, N, N, N, N, N, "picture sabaku.jpg"}},
          {15, {"box 『光の剣』を手に入れた！"}},
          {20, {"picture robo.jpg", "box 監視ロボットが現れた！！", "caption b3 たたかう"}},
          {25, {"box 光の剣が敵に 1059ダメージを与えた!!"}},
          {30, {"box 光の剣が敵に 1422ダメージを与えた!!", "box 監視ロボットは弱っている！！", "caption b3 たたかう"}},
          {40,
           {"picture sabaku.jpg", "box 監視ロボットを倒した！！！", "box 経験値 320を入手した！！",
            "box 『古代チップ』を入手した！！", "picture rouya.jpg", "box リュサンデールは、ガニュメート牢獄に到着した"}}},
         {{1, "もどる"}, {20, "たたかう"}}},
        {4, 40,
         {{10, {"picture rouya2.jpg", N, N}},
          {20, {"box 牢屋のカギをこじあけろ！！", "caption b4 こじあける"}},
          {30, {"box カギが開いた！！", "caption b4 たすける"}},
          {40, {"box リュサンデールは、見事、犬丸とスクブスを救出した！！", "box 旅人のランクが 1上昇した！"}}},
         {{1, "すすむ"}, {20, "こじあける"}, {30, "たすける"}}},
        {5, 40,
         {{10, {"picture yama.jpg", N, N, N, "picture sabaku.jpg", N}},
          {20, {N, N, N, N}},
          {25, {"box 『壊れた機材』を発見した！"}},
          {30, {"box 流砂海賊が現れた！", "caption b5 たたかう"}},
          {35,
           {"box 流砂海賊に 2391ダメージ与えた!!", "box 流砂海賊を倒した！", "box 経験値 721を入手した!!",
            "box 『違法シナユニ』を手に入れた！", "caption b5 あるく"}},
          {40, {"picture tou.jpg", "box キューブポリスに到着した！"}}},
         {{1, "あるく"}, {30, "たたかう"}, {35, "あるく"}}},
        {6, 40,
         {{10, {N, N, N, "picture sabaku.jpg"}},
          {15, {"box 『明滅する部品』を発見した！"}},
          {20, {"box 煩悩という悪魔が現れた！", "caption b6 たたかう"}},
          {25, {"box 煩悩という悪魔はイクブスに攻撃した!", "box イクブスは 240ダメージ食らった!!"}},
          {30,
           {"box 煩悩という悪魔に犬丸が攻撃!!", "box 煩悩という悪魔に 510ダメージ与えた!!", "box 煩悩という悪魔を倒した！",
            "box 経験値 690を入手した！", "box ＜レベルアップ！！＞"}},
          {40, {N, N, N, N, N}}},
         {{1, "もどる"}, {20, "たたかう"}}},
        {7, 30,
         {{10, {"picture sabaku.jpg", N, N}},
          {20, {"picture 08.jpg", "box ロマンシアが現れた！", "caption b7 たたかう"}},
          {25, {"box ロマンシアの奥義が発動した！", "caption b7 回避"}},
          {30, {"box リュサンデールは 9999ダメージを食らった････！", "box ロマンシアに倒されてしまった････！"}}},
         {{1, "あるく"}, {20, "たたかう"}, {25, "回避"}}},
        {8, 30,
         {{10, {"picture bak.jpg", N}},
          {20, {"box リュサンデールは夢の中で『粘土』を手に入れた！"}},
          {25, {"box リュサンデールは夢の中で『大羊の薬』を手に入れた！"}},
          {30, {"box リュサンデールは夢から覚めた!!"}}},
         {{1, "めざめる"}}},
    };
}

// clang-format on

std::set<std::string> functionalBoxes() {
    // These two boxes belong to FinalChapter and Epilogue, not to a segment, so the loop below
    // cannot find them. Their texts must match chapterPlans to the character, including the wide
    // spaces.
    std::set<std::string> texts = {"クリア！！！！", "　お　し　ま　い　"};
    // Only actions that begin with "box " are taken, and substr(4) drops those four characters.
    // Pictures, captions and kNarration fall through. The set keeps one copy of a message that
    // occurs twice, such as the robot's appearance in segments 2 and 3.
    for (const SegmentPlan& segment : segmentPlans())
        for (const auto& [step, actions] : segment.events)
            for (const std::string& action : actions)
                if (action.rfind("box ", 0) == 0) texts.insert(action.substr(4));
    return texts;
}

// Searching backwards from position 0 leaves the start as the only place to match, so the rest of
// the text is not scanned. An empty prefix matches.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The checks run from the strictest row to the loosest, and the first that applies decides: exact
// text, continued quote, named speaker, then narration. An empty result means a match.
std::string lineFault(const std::string& text, const LineRow& row) {
    if (text.empty()) return "the line is empty";
    // A row with an exact text ignores its speaker, and the whole line must be equal to it.
    if (row.exact) return text == row.exact ? "" : "expected the title " + std::string(row.exact);
    // Copied into a std::string so that the comparison and the joining below work on the text and
    // not on pointers.
    const std::string speaker = row.speaker;
    // Must stand before the general speaker check, which would add a second bracket and look for
    // "「「".
    if (speaker == "「")
        return startsWith(text, "「") && endsWith(text, "」") ? ""
                                                              : "expected a quoted continuation";
    // The particle row passes through here unchanged: the speaker "エボリは" demands a line that opens
    // with "エボリは「" and closes with "」".
    if (!speaker.empty()) {
        return startsWith(text, speaker + "「") && endsWith(text, "」")
                   ? ""
                   : "expected the speaker " + speaker;
    }
    // Narration has no text to compare with, so it is tested only for what it must not look like.
    if (startsWith(text, "「") || startsWith(text, "－"))
        return "narration must not open like speech or a title";
    // The bracket is part of the test, so narration may still begin with a character's name:
    // "ロマンシアは" passes, while "ロマンシア「" is a fault.
    for (const char* name : kSpeakers)
        if (startsWith(text, std::string(name) + "「"))
            return "narration must not open with a speaker";
    return "";
}

// The last entry whose start step has been reached wins, so the captions must be listed in rising
// order of step. For segment 2, step 32 passes the entries at 1 and 30 but not the one at 35,
// which gives "たたかう"; step 35 gives "回避". Before step 1 no entry applies and the result is empty.
std::string captionAfter(const SegmentPlan& segment, int step) {
    std::string caption;
    for (const auto& [from, text] : segment.captions)
        if (step >= from) caption = text;
    return caption;
}

}  // namespace story_transcript
