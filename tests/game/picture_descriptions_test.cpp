// The pictures' descriptions for screen readers: every picture of cg/ and every picture the story
// shows has one, short (one or two Japanese sentences), and no two pictures share one.
#include "game/picture_descriptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "game/story.h"
#include "game/story_tables.h"

namespace {

// Without the variable the tests look in the current folder, so they must then be started from the
// source folder.
std::filesystem::path sourceFolder() {
    const char* folder = std::getenv("SORVANE_SOURCE_DIR");
    return folder ? folder : ".";
}

// Looks at cg/ itself, not at folders inside it, and takes only lower-case extensions. A missing
// folder makes the iterator throw.
std::set<std::string> picturesInCg() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(sourceFolder() / "cg")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".jpg" || extension == ".bmp") names.insert(entry.path().filename());
    }
    return names;
}

// Adds bak.bmp by hand, then collects picture steps from every chapter up to and including the
// epilogue and from every route, which count from 1. The set drops pictures shown more than once.
std::set<std::string> picturesOfTheStory() {
    std::set<std::string> names = {"bak.bmp"};
    for (int chapter = 0; chapter <= static_cast<int>(story::ChapterId::Epilogue); ++chapter)
        for (const story::Step& step : story::chapterTable(static_cast<story::ChapterId>(chapter)))
            if (step.kind == story::StepKind::Picture) names.insert(std::string(step.text));
    for (int route = 1; route <= story::kRouteCount; ++route)
        for (const story::JourneyEvent& row : story::journeyTable(route))
            if (row.action.kind == story::StepKind::Picture)
                names.insert(std::string(row.action.text));
    return names;
}

// Counts matches that do not overlap, as each search resumes after the last find. The part must
// not be empty, or the search would never move on.
std::size_t count(std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++found;
    return found;
}

TEST(PictureDescriptions, EveryPictureOfCgAndOfTheStoryHasOne) {
    std::set<std::string> pictures = picturesInCg();
    // Checked before the story's pictures are merged in, which would hide an empty cg/.
    ASSERT_FALSE(pictures.empty());
    pictures.merge(picturesOfTheStory());
    for (const std::string& name : pictures) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(story::pictureDescription(name).empty());
    }
    // The other direction: each description must belong to a known picture. insert reports false
    // for a file name already seen.
    std::set<std::string> described;
    for (const story::PictureDescription& entry : story::pictureDescriptions()) {
        EXPECT_TRUE(described.insert(std::string(entry.file_name)).second)
            << entry.file_name << " is described twice";
        EXPECT_TRUE(pictures.count(std::string(entry.file_name)))
            << entry.file_name << " is not a picture of the game";
    }
}

TEST(PictureDescriptions, EachIsOneOrTwoJapaneseSentencesOfItsOwn) {
    std::set<std::string_view> texts;
    for (const story::PictureDescription& entry : story::pictureDescriptions()) {
        SCOPED_TRACE(std::string(entry.file_name));
        const std::string_view text = entry.description;
        // The full stops stand for sentences. As the text must also end with one, no unfinished
        // sentence can follow the last that was counted.
        const std::size_t sentences = count(text, "。");
        EXPECT_GE(sentences, 1u);
        EXPECT_LE(sentences, 2u);
        EXPECT_TRUE(text.ends_with("。"));
        // A sentence a listener can take in: at most about 120 characters in all (3 bytes each).
        EXPECT_LE(text.size(), 120u * 3u);
        // The set compares the words, not where they are stored.
        EXPECT_TRUE(texts.insert(text).second) << "the same words as another picture";
    }
}

TEST(PictureDescriptions, AnUnknownPictureHasNone) {
    EXPECT_TRUE(story::pictureDescription("nothing.jpg").empty());
    EXPECT_TRUE(story::pictureDescription("").empty());
}

}  // namespace
