// One spelling per name and place, over every text the player reads: chapter lines and boxes,
// journey boxes and captions. The canonical list and the refused variants are in story_names.h;
// docs/story-bible.md keeps the same list for whoever writes the prose.
#include "tests/game/story_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/story.h"
#include "game/story_tables.h"

namespace {

struct Text {
    std::string where;
    std::string text;
};

std::vector<Text> everyText() {
    std::vector<Text> out;
    for (int c = 0; c <= int(story::ChapterId::Epilogue); ++c) {
        int index = 0;
        for (const story::Step& step : story::chapterTable(story::ChapterId(c))) {
            ++index;
            if (step.text.empty() || step.kind == story::StepKind::Picture) continue;
            out.push_back({"chapter " + std::to_string(c) + " step " + std::to_string(index),
                           std::string(step.text)});
        }
    }
    for (int route = 1; route <= story::kRouteCount; ++route)
        for (const story::JourneyEvent& row : story::journeyTable(route)) {
            if (row.action.text.empty() || row.action.kind == story::StepKind::Picture) continue;
            out.push_back({"b" + std::to_string(route) + " step " + std::to_string(row.walk_step),
                           std::string(row.action.text)});
        }
    return out;
}

// One message per variant found.
std::vector<std::string> spellingFaults(const std::vector<Text>& texts) {
    std::vector<std::string> faults;
    for (const Text& t : texts)
        for (const story_names::Variant& v : story_names::kRefused)
            if (t.text.find(v.wrong) != std::string::npos)
                faults.push_back(t.where + ": " + std::string(v.wrong) + " for " +
                                 std::string(v.canonical));
    return faults;
}

TEST(StoryNames, TheCheckFindsEachVariantAndPassesTheCanonicalSpelling) {
    const struct {
        const char* name;
        std::vector<Text> texts;
        std::vector<std::string> faults;
    } cases[] = {
        {"canonical names", {{"c4", "天空艦隊6テイが造った。殺意の精霊だ。"}}, {}},
        {"the unit for the fleet",
         {{"b5", "村は6テイ部隊の基地だった。"}},
         {"b5: 6テイ部隊 for 天空艦隊6テイ"}},
        {"hatred for murder, and a full-width digit",
         {{"e11", "憎しみの精霊に変えた。"}, {"c4", "６テイ"}},
         {"e11: 憎しみの精霊 for 殺意の精霊", "c4: ６テイ for 天空艦隊6テイ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spellingFaults(c.texts), c.faults);
    }
}

TEST(StoryNames, EveryTextSpellsEachNameAndPlaceOneWay) {
    const std::vector<Text> texts = everyText();
    ASSERT_GT(texts.size(), 200u) << "the story's texts were not found";
    for (const std::string& fault : spellingFaults(texts)) ADD_FAILURE() << fault;
}

// A name in the list that the story no longer uses means the list and the prose have drifted
// apart (a name respelt everywhere would otherwise pass unnoticed).
TEST(StoryNames, EveryCanonicalNameIsUsedByTheStory) {
    const std::vector<Text> texts = everyText();
    for (std::string_view name : story_names::kCanonical) {
        bool used = false;
        for (const Text& t : texts) used = used || t.text.find(name) != std::string::npos;
        EXPECT_TRUE(used) << std::string(name);
    }
}

}  // namespace
