// Who tells the story and what the companions are called, read over the story tables in the
// order the player meets them: the narrator speaks of himself as 僕 and never by name in the
// third person (he gives his name once, introducing himself), and the companion first called
// スクブス is named イクブス from the one text that explains the change on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/story.h"
#include "game/story_tables.h"
#include "tests/game/story_transcript.h"

namespace {

using story::ChapterId;

const std::string kNarratorName = "リュサンデール";
const std::string kSelfIntroduction = "僕の名は" + kNarratorName;
const std::string kOldName = "スクブス";
const std::string kTrueName = "イクブス";

// One text the player reads, with where it stands.
struct Text {
    std::string where;  // "Chapter4 line 3", "b5 step 10"
    std::string text;
    bool fixed;      // a title or a message whose wording is the game's own
    bool narration;  // told by the narrator (not spoken, not a title, not fixed)
};

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A line is spoken when 「 opens it or directly follows a speaker's name (in one line, the name
// and は).
bool isSpoken(const std::string& text) {
    static const char* const kSpeakers[] = {
        "ヴィラン", "アマンディーヌ", "ローズ", "エボリ",     "麻酔医",
        "閃光姫",   "リュサンデール", "魔美",   "ロマンシア", "エリニュス"};
    if (startsWith(text, "「")) return true;
    for (const std::string name : kSpeakers)
        if (startsWith(text, name + "「") || startsWith(text, name + "は「")) return true;
    return false;
}

// The text with every quotation 「…」 taken out: what the narrator says in his own words.
std::string ownWords(const std::string& text) {
    std::string out;
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "「") == 0) {
            ++depth;
            i += 3;
        } else if (text.compare(i, 3, "」") == 0) {
            depth = depth > 0 ? depth - 1 : 0;
            i += 3;
        } else {
            if (depth == 0) out += text[i];
            ++i;
        }
    }
    return out;
}

// The chain as played: each chapter, then the segment its route button starts.
std::vector<Text> chain() {
    const std::set<std::string> fixed = story_transcript::functionalBoxes();
    const char* const chapterNames[] = {"Chapter1Opening", "Chapter1Continued", "Chapter2",
                                        "Chapter3",        "Chapter4",          "Chapter5",
                                        "Chapter6",        "FinalChapter",      "Epilogue"};
    std::vector<Text> out;
    for (int c = 0; c <= int(ChapterId::Epilogue); ++c) {
        // The lesson's lines without a speaker are the teacher's voice, not the narrator's.
        const bool teacher = c <= int(ChapterId::Chapter1Continued);
        int line = 0;
        for (const story::Step& step : story::chapterTable(ChapterId(c))) {
            const std::string text(step.text);
            if (step.kind == story::StepKind::Line) {
                const bool title = startsWith(text, "－");
                out.push_back({std::string(chapterNames[c]) + " line " + std::to_string(++line),
                               text, title, !title && !teacher && !isSpoken(text)});
            } else if (step.kind == story::StepKind::Box) {
                const bool own = !fixed.count(text) && text != story::kCredit;
                out.push_back({std::string(chapterNames[c]) + " box", text, !own, own});
            }
        }
        if (c + 1 > story::kRouteCount) break;
        for (const story::JourneyEvent& row : story::journeyTable(c + 1)) {
            if (row.action.kind != story::StepKind::Box) continue;
            const std::string text(row.action.text);
            const bool own = !fixed.count(text);
            out.push_back({"b" + std::to_string(c + 1) + " step " + std::to_string(row.walk_step),
                           text, !own, own});
        }
    }
    return out;
}

// Every breach of the narrator's voice, one message each.
std::vector<std::string> narratorFaults(const std::vector<Text>& texts) {
    static const char* const kOtherSelves[] = {"私", "俺", "わたし", "あたし", "おれ", "オレ"};
    static const char* const kParticles[] = {"は", "が", "を", "に", "の", "も", "と", "へ", "で"};
    std::vector<std::string> faults;
    bool introduced = false;
    for (const Text& t : texts) {
        if (!t.fixed && contains(t.text, kSelfIntroduction)) introduced = true;
        if (t.fixed && contains(t.text, kNarratorName) && !introduced)
            faults.push_back(t.where + ": names the narrator before he has introduced himself");
        if (!t.narration) continue;
        const std::string words = ownWords(t.text);
        for (const char* self : kOtherSelves)
            if (contains(words, self))
                faults.push_back(t.where + ": the narrator calls himself " + self + ", not 僕");
        for (std::size_t at = words.find(kNarratorName); at != std::string::npos;
             at = words.find(kNarratorName, at + 1)) {
            const std::string after = words.substr(at + kNarratorName.size(), 3);
            for (const char* particle : kParticles)
                if (after == particle)
                    faults.push_back(t.where + ": the narrator in the third person: " + t.text);
        }
    }
    if (!introduced) faults.push_back("the narrator never gives his name");
    return faults;
}

// Every text that calls the companion other than the chain allows at its place.
std::vector<std::string> companionFaults(const std::vector<Text>& texts) {
    std::vector<std::string> faults;
    int bridges = 0;
    for (const Text& t : texts) {
        const bool oldName = contains(t.text, kOldName);
        const bool trueName = contains(t.text, kTrueName);
        if (oldName && trueName) {
            if (t.fixed) faults.push_back(t.where + ": a fixed text cannot be the bridge");
            if (++bridges > 1) faults.push_back(t.where + ": a second change of the name");
        } else if (trueName && bridges == 0) {
            faults.push_back(t.where + ": " + kTrueName + " before anything says it is his name");
        } else if (oldName && bridges > 0) {
            faults.push_back(t.where + ": " + kOldName + " after his true name was given");
        }
        for (const char* variant : {"イヌマル", "いぬまる"})
            if (contains(t.text, variant)) faults.push_back(t.where + ": 犬丸 spelt " + variant);
    }
    if (bridges == 0)
        faults.push_back("the change from " + kOldName + " to " + kTrueName +
                         " is never explained");
    return faults;
}

Text narration(const char* where, const char* text) {
    return {where, text, false, true};
}
Text fixedBox(const char* where, const char* text) {
    return {where, text, true, false};
}

TEST(StoryNarration, TheChecksCatchEachSlipInASmallChain) {
    const Text intro = narration("b1", "僕の名はリュサンデール。犬丸とスクブスを連れて旅立った。");
    const Text bridge = narration("b5", "スクブスの本当の名は、イクブスという。");
    const struct {
        const char* name;
        std::vector<Text> texts;
        std::vector<std::string> narrator;
        std::vector<std::string> companion;
    } cases[] = {
        {"a sound chain",
         {intro, fixedBox("b2", "リュサンデールは逃げ出した...."), bridge},
         {},
         {}},
        {"the narrator in the third person",
         {intro, bridge, narration("b8", "リュサンデールの心は、まだ闇の中にあった。")},
         {"b8: the narrator in the third person: リュサンデールの心は、まだ闇の中にあった。"},
         {}},
        {"another pronoun outside quotes; one inside quotes is someone else's",
         {intro, bridge, narration("c5", "私はうなずいた。"),
          narration("b4", "彼は「私は何も感じない」と答えた。")},
         {"c5: the narrator calls himself 私, not 僕"},
         {}},
        {"a fixed box names him before he introduces himself",
         {fixedBox("b2", "リュサンデールは逃げ出した...."), intro, bridge},
         {"b2: names the narrator before he has introduced himself"},
         {}},
        {"the change of name without a bridge",
         {intro, narration("c5", "イクブスは黙っていた。")},
         {},
         {"c5: イクブス before anything says it is his name",
          "the change from スクブス to イクブス is never explained"}},
        {"the old name after the bridge",
         {intro, bridge, narration("c6", "スクブスが笑った。")},
         {},
         {"c6: スクブス after his true name was given"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(narratorFaults(c.texts), c.narrator);
        EXPECT_EQ(companionFaults(c.texts), c.companion);
    }
}

TEST(StoryNarration, TheNarratorIsAlways僕AndNeverHisNameInTheThirdPerson) {
    const std::vector<Text> texts = chain();
    int narrated = 0, first = 0;
    for (const Text& t : texts) {
        if (!t.narration) continue;
        ++narrated;
        if (contains(ownWords(t.text), "僕")) ++first;
    }
    EXPECT_GT(narrated, 60) << "the narration was not found in the tables";
    EXPECT_GT(first, narrated / 3) << "the narrator hardly speaks of himself";
    for (const std::string& fault : narratorFaults(texts)) ADD_FAILURE() << fault;
}

TEST(StoryNarration, EachCompanionIsNamedOneWayWithTheOneBridgedChange) {
    for (const std::string& fault : companionFaults(chain())) ADD_FAILURE() << fault;
}

}  // namespace
