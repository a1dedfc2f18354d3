// The whole story played through the story runner on a recording stage: every chapter and every
// journey segment of the program's own tables, checked against a transcript of the chain as it
// must play (titles, speakers, pictures, functional messages, captions, hand-overs).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/story.h"
#include "game/story_tables.h"

namespace {

using story::ChapterId;

// ---------------------------------------------------------------------------------------------
// The stage: records what the player would see, keeps the route buttons' state, and refuses a
// second visible route button on the spot.

constexpr std::array<const char*, story::kRouteCount> kDesignCaptions = {
    "あるく", "あるく", "もどる", "すすむ", "あるく", "もどる", "あるく", "めざめる"};

class RecordingStage : public story::Stage {
public:
    std::vector<std::string> log;
    std::string picture = "bak.bmp";  // the start-up picture
    std::array<bool, story::kRouteCount + 1> visible{};
    std::array<std::string, story::kRouteCount + 1> caption{};
    int mostVisibleAtOnce = 0;
    // The picture on screen whenever a line is shown, in order.
    std::vector<std::string> pictureAtLine;

    RecordingStage() {
        for (int route = 1; route <= story::kRouteCount; ++route)
            caption[route] = kDesignCaptions[route - 1];
    }

    int visibleRoute() const {
        for (int route = 1; route <= story::kRouteCount; ++route)
            if (visible[route]) return route;
        return 0;
    }

    void ShowLine(std::string_view text) override {
        log.push_back("line " + std::string(text));
        pictureAtLine.push_back(picture);
    }
    void WaitForClick() override { log.push_back("wait"); }
    void ShowPicture(std::string_view name) override {
        picture = name;
        log.push_back("picture " + picture);
    }
    void showStoryBox(std::string_view text) override { log.push_back("box " + std::string(text)); }
    void setRouteVisible(int route, bool shown) override {
        visible.at(route) = shown;
        mostVisibleAtOnce = std::max<int>(mostVisibleAtOnce, std::count(visible.begin(), visible.end(), true));
        log.push_back((shown ? "show b" : "hide b") + std::to_string(route));
    }
    void setRouteCaption(int route, std::string_view text) override {
        caption.at(route) = text;
        log.push_back("caption b" + std::to_string(route) + " " + caption[route]);
    }
    void closeMainWindow() override { log.push_back("close"); }
};

// ---------------------------------------------------------------------------------------------
// The chain as it must play. A line row names its picture (shown just before it), its speaker and,
// for titles, the exact text. Speaker "「" is the quoted continuation without a name; "エボリは"
// is the one line with the particle between name and 「.

struct LineRow {
    const char* picture;  // "" keeps the picture
    const char* speaker;  // "" narration or the scene's voice
    const char* exact;    // the exact text (titles), or nullptr
};

struct ChapterPlan {
    const char* name;
    std::vector<LineRow> lines;
    std::vector<std::string> after;  // steps after the last line: boxes, reveal, close
    int boxAfterLine = 0;            // a box shown after this line's click (0: none)
    const char* boxText = nullptr;
    const char* pictureAtFirstLine;
};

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

const std::vector<const char*> kSpeakers = {kVillan, kAmandine, kRose,  kEbori,    kDoctor,
                                            kFlash,  kLysandre, kMami,  kRomancia, kErinys};

std::vector<ChapterPlan> chapterPlans() {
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

// A journey segment: its last step and its events; "narration" stands for a narration box.
struct SegmentPlan {
    int route;
    int steps;
    std::map<int, std::vector<std::string>> events;
    std::vector<std::pair<int, const char*>> captions;  // {from step, caption}
};

const char* const kNarration = "narration";

std::vector<SegmentPlan> segmentPlans() {
    const std::string N = kNarration;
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

// Every functional message and title of the chain, so that a narration box can be told from them.
std::set<std::string> functionalBoxes() {
    std::set<std::string> texts = {"クリア！！！！", "　お　し　ま　い　"};
    for (const SegmentPlan& segment : segmentPlans())
        for (const auto& [step, actions] : segment.events)
            for (const std::string& action : actions)
                if (action.rfind("box ", 0) == 0) texts.insert(action.substr(4));
    return texts;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Why a shown line does not match its row (empty: it matches).
std::string lineFault(const std::string& text, const LineRow& row) {
    if (text.empty()) return "the line is empty";
    if (row.exact) return text == row.exact ? "" : "expected the title " + std::string(row.exact);
    const std::string speaker = row.speaker;
    if (speaker == "「")
        return startsWith(text, "「") && endsWith(text, "」") ? "" : "expected a quoted continuation";
    if (!speaker.empty()) {
        return startsWith(text, speaker + "「") && endsWith(text, "」") ? "" : "expected the speaker " + speaker;
    }
    if (startsWith(text, "「") || startsWith(text, "－")) return "narration must not open like speech or a title";
    for (const char* name : kSpeakers)
        if (startsWith(text, std::string(name) + "「")) return "narration must not open with a speaker";
    return "";
}

// Plays the whole game: the opening chapter, then every visible route button pressed until it is
// hidden, with a "press bN" marker in the log before each press.
struct Playthrough {
    RecordingStage stage;
    std::vector<int> pressesPerSegment;
    // The caption of the segment's button after each press, per segment.
    std::vector<std::vector<std::string>> captionsAfterPress;

    Playthrough() {
        story::StoryRunner runner(stage);
        runner.runChapter(ChapterId::Chapter1Opening);
        while (int route = stage.visibleRoute()) {
            int presses = 0;
            captionsAfterPress.emplace_back();
            while (stage.visible[route] && presses < 1000) {
                stage.log.push_back("press b" + std::to_string(route));
                runner.press(route);
                ++presses;
                captionsAfterPress.back().push_back(stage.caption[route]);
                if (stage.visible[route]) continue;
                // The button was hidden at the segment's last step; its chapter has run and
                // revealed the next one.
                EXPECT_EQ(runner.walk_step(), 0) << "after the last press of b" << route;
            }
            pressesPerSegment.push_back(presses);
            if (pressesPerSegment.size() > story::kRouteCount) break;
        }
    }
};

// The expected log, element by element; a matcher is an exact string or a check.
struct Expected {
    std::string text;
    std::function<std::string(const std::string&)> check;  // returns a fault, empty if fine
};

std::vector<Expected> expectedLog() {
    const auto chapters = chapterPlans();
    const auto segments = segmentPlans();
    const std::set<std::string> functional = functionalBoxes();
    std::vector<Expected> out;
    auto exact = [&](std::string text) { out.push_back({std::move(text), nullptr}); };
    auto narration = [&]() {
        out.push_back({"a narration box", [functional](const std::string& got) -> std::string {
                           if (!startsWith(got, "box ")) return "not a box";
                           const std::string text = got.substr(4);
                           if (text.empty()) return "an empty box";
                           if (functional.count(text)) return "a functional message where narration belongs";
                           return "";
                       }});
    };
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const ChapterPlan& chapter = chapters[c];
        for (std::size_t i = 0; i < chapter.lines.size(); ++i) {
            const LineRow row = chapter.lines[i];
            if (*row.picture) exact(std::string("picture ") + row.picture);
            out.push_back({std::string(chapter.name) + " line " + std::to_string(i + 1),
                           [row](const std::string& got) -> std::string {
                               if (!startsWith(got, "line ")) return "not a line";
                               return lineFault(got.substr(5), row);
                           }});
            exact("wait");
            if (chapter.boxAfterLine == int(i + 1)) exact(std::string("box ") + chapter.boxText);
        }
        for (const std::string& step : chapter.after) {
            if (step == "credit") {
                out.push_back({"the credit box", [functional](const std::string& got) -> std::string {
                                   if (!startsWith(got, "box ") || got.size() <= 4) return "not a box";
                                   return functional.count(got.substr(4)) ? "not a credit line" : "";
                               }});
            } else {
                exact(step);
            }
        }
        if (c >= segments.size()) break;
        const SegmentPlan& segment = segments[c];
        const std::string button = "b" + std::to_string(segment.route);
        for (int step = 1; step <= segment.steps; ++step) {
            exact("press " + button);
            auto event = segment.events.find(step);
            if (event == segment.events.end()) continue;
            for (const std::string& action : event->second) {
                if (action == kNarration)
                    narration();
                else
                    exact(action);
            }
        }
        exact("hide " + button);
    }
    return out;
}

TEST(StoryChain, PlaysEveryChapterAndSegmentInOrderWithTheirTitlesMessagesPicturesAndCaptions) {
    const Playthrough play;
    const std::vector<Expected> expected = expectedLog();
    const std::vector<std::string>& log = play.stage.log;
    const std::size_t common = std::min(log.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        SCOPED_TRACE("log entry " + std::to_string(i) + ": " + log[i]);
        const Expected& want = expected[i];
        if (want.check) {
            const std::string fault = want.check(log[i]);
            ASSERT_TRUE(fault.empty()) << "expected " << want.text << ": " << fault;
        } else {
            ASSERT_EQ(log[i], want.text);
        }
    }
    EXPECT_EQ(log.size(), expected.size());
}

TEST(StoryChain, NeedsTheClicksAndPressesOfEveryChapterAndSegment) {
    const Playthrough play;
    // A chapter begins at the start and after each hidden route button.
    std::vector<int> linesPerChapter = {0};
    int waits = 0;
    for (const std::string& entry : play.stage.log) {
        if (startsWith(entry, "hide b")) linesPerChapter.push_back(0);
        if (startsWith(entry, "line ")) ++linesPerChapter.back();
        if (entry == "wait") ++waits;
    }
    EXPECT_EQ(linesPerChapter, (std::vector<int>{7, 21, 10, 9, 12, 19, 9, 11, 34}));
    EXPECT_EQ(waits, 132);
    EXPECT_EQ(play.pressesPerSegment, (std::vector<int>{40, 50, 40, 40, 40, 40, 30, 30}));
    int presses = 0;
    for (int n : play.pressesPerSegment) presses += n;
    EXPECT_EQ(presses, 310);
}

TEST(StoryChain, EachChapterOpensOnThePictureLeftByWhatCameBefore) {
    const Playthrough play;
    const auto chapters = chapterPlans();
    std::size_t firstLine = 0;
    for (const ChapterPlan& chapter : chapters) {
        SCOPED_TRACE(chapter.name);
        ASSERT_LT(firstLine, play.stage.pictureAtLine.size());
        EXPECT_EQ(play.stage.pictureAtLine[firstLine], chapter.pictureAtFirstLine);
        firstLine += chapter.lines.size();
    }
}

TEST(StoryChain, EachButtonShowsItsCaptionAtEveryStepAndNeverTwoButtonsAtOnce) {
    const Playthrough play;
    const auto segments = segmentPlans();
    ASSERT_EQ(play.captionsAfterPress.size(), segments.size());
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const SegmentPlan& segment = segments[s];
        SCOPED_TRACE("b" + std::to_string(segment.route));
        const auto& captions = play.captionsAfterPress[s];
        ASSERT_EQ(int(captions.size()), segment.steps);
        for (int step = 1; step <= segment.steps; ++step) {
            const char* want = nullptr;
            for (const auto& [from, caption] : segment.captions)
                if (step >= from) want = caption;
            EXPECT_EQ(captions[step - 1], want) << "after press " << step;
        }
    }
    EXPECT_EQ(play.stage.mostVisibleAtOnce, 1);
    EXPECT_EQ(play.stage.visibleRoute(), 0) << "no route button is left at the end";
}

TEST(StoryChain, TheTowerBoxOfTheCapitalHoldsOneCarriageReturnAndNoOtherTextDoes) {
    int boxesWithReturn = 0;
    for (int route = 1; route <= story::kRouteCount; ++route) {
        for (const story::JourneyEvent& row : story::journeyTable(route)) {
            const std::string text(row.action.text);
            const auto returns = std::count(text.begin(), text.end(), '\r');
            if (returns == 0) continue;
            SCOPED_TRACE("b" + std::to_string(route) + " step " + std::to_string(row.walk_step));
            EXPECT_EQ(route, 5);
            EXPECT_EQ(row.walk_step, 20);
            EXPECT_EQ(returns, 1);
            EXPECT_NE(text.find("塔"), std::string::npos) << "the box about the tower";
            ++boxesWithReturn;
        }
    }
    EXPECT_EQ(boxesWithReturn, 1);
}

}  // namespace
