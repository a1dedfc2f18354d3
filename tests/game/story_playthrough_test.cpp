// The whole game played headless in the real window, as a player would: "NEW GAME", a click per
// line, every route button pressed until it disappears, every box answered; then what the window
// showed is compared with the chain as it must play.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <string>
#include <vector>

#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"
#include "tests/game/story_transcript.h"

namespace game::testing {
namespace {

using namespace story_transcript;

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

QString captionOf(GameDriver& driver, int route) {
    return static_cast<QAbstractButton*>(driver.routeButton(route))->text();
}

int visibleRouteCount(GameDriver& driver) {
    int count = 0;
    for (int route = 1; route <= story::kRouteCount; ++route)
        if (driver.routeButton(route)->isVisibleTo(&driver.form())) ++count;
    return count;
}

// Presses the segment's button step by step, checking after every press that the button reads
// its caption for that step and that no second route button is visible; the last press must be
// the one that hides it.
void walkSegment(GameDriver& driver, const SegmentPlan& segment) {
    const int route = segment.route;
    for (int step = 1; step <= segment.steps; ++step) {
        SCOPED_TRACE("press " + std::to_string(step));
        ASSERT_TRUE(driver.routeButton(route)->isVisibleTo(&driver.form()))
            << "the segment ended early";
        driver.clickRoute(route);
        EXPECT_EQ(captionOf(driver, route), fromUtf8(captionAfter(segment, step)));
        EXPECT_LE(visibleRouteCount(driver), 1);
    }
    EXPECT_FALSE(driver.routeButton(route)->isVisibleTo(&driver.form()))
        << "the segment needs more presses";
}

// A saved game of an earlier run: carried words, a name and values unlike a new game's.
const QByteArray kEarlierSave =
    "7\r\n-3\r\n\x83\x8A\x83\x85\x83\x54\r\n16\r\n2\r\n50\r\n60\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n"
    "40\r\n20\r\n33\r\n11\r\n";
// What a game started by "NEW GAME" saves over it: the carried words, an empty name, the
// new-game values.
const QByteArray kSavedAfterNewGame =
    "7\r\n-3\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n";

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plays the game up to the start of segment b<last> (not pressed yet), or to the end.
void playUpTo(GameDriver& driver, int last) {
    driver.clickNewGame();
    for (const SegmentPlan& segment : segmentPlans()) {
        if (segment.route == last) return;
        SCOPED_TRACE("b" + std::to_string(segment.route));
        ASSERT_EQ(visibleRouteCount(driver), 1);
        ASSERT_TRUE(driver.routeButton(segment.route)->isVisibleTo(&driver.form()));
        walkSegment(driver, segment);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// Every box of the game in order: functional messages exactly, narration and the credit line as
// any text that is not a functional message.
std::vector<std::string> expectedBoxes() {
    std::vector<std::string> boxes;
    const auto chapters = chapterPlans();
    const auto segments = segmentPlans();
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        if (chapters[c].boxText) boxes.push_back(chapters[c].boxText);
        for (const std::string& step : chapters[c].after) {
            if (step == "credit") boxes.push_back(kNarration);
            if (startsWith(step, "box ")) boxes.push_back(step.substr(4));
            if (step == "close") boxes.push_back("SAVE....complete");  // the close handler's
        }
        if (c >= segments.size()) break;
        for (const auto& [step, actions] : segments[c].events) {
            for (const std::string& action : actions) {
                if (action == kNarration) boxes.push_back(kNarration);
                if (startsWith(action, "box ")) boxes.push_back(action.substr(4));
            }
        }
    }
    return boxes;
}

// A game folder whose my.dat holds the earlier save.
class SavedGameFolder : public GameFolder {
  public:
    SavedGameFolder() {
        if (!writeFile(saveFile(), kEarlierSave)) ADD_FAILURE() << "cannot write the earlier save";
    }
    QString saveFile() const { return filePath(QStringLiteral("dat/my.dat")); }
};

TEST(StoryPlaythrough, TheWholeGamePlaysInTheWindowFromNewGameToTheEnd) {
    SavedGameFolder folder;
    GameDriver driver(folder.path());
    playUpTo(driver, 0);
    ASSERT_FALSE(HasFatalFailure());

    // The epilogue closed the window and the application is ending.
    EXPECT_FALSE(driver.form().isVisible());
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), -1);
    EXPECT_TRUE(platform::applicationTerminating());
    EXPECT_EQ(visibleRouteCount(driver), 0);

    // Lines, chapter by chapter: a chapter begins at the start and after each hidden button.
    const auto chapters = chapterPlans();
    std::vector<std::vector<Shown>> linesOfChapter(1);
    for (const Shown& shown : driver.transcript()) {
        if (shown.kind == Shown::Kind::RouteHidden) linesOfChapter.emplace_back();
        if (shown.kind == Shown::Kind::Line) linesOfChapter.back().push_back(shown);
    }
    ASSERT_EQ(linesOfChapter.size(), chapters.size());
    int lines = 0;
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        const ChapterPlan& chapter = chapters[c];
        SCOPED_TRACE(chapter.name);
        ASSERT_EQ(linesOfChapter[c].size(), chapter.lines.size());
        EXPECT_EQ(linesOfChapter[c].front().picture,
                  QString::fromLatin1(chapter.pictureAtFirstLine));
        for (std::size_t i = 0; i < chapter.lines.size(); ++i) {
            const Shown& line = linesOfChapter[c][i];
            SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + line.text.toStdString());
            EXPECT_EQ(lineFault(line.text.toStdString(), chapter.lines[i]), "");
            if (*chapter.lines[i].picture) {
                EXPECT_EQ(line.picture, QString::fromLatin1(chapter.lines[i].picture));
            }
            EXPECT_TRUE(line.clickMarkVisible);
            EXPECT_TRUE(line.visibleRoutes.isEmpty()) << "a route button showed during a chapter";
            ++lines;
        }
    }
    EXPECT_EQ(lines, 132);

    // Boxes: the functional messages exactly and in order, the narration between them, the
    // closing boxes last; no box ever showed two route buttons.
    const std::set<std::string> functional = functionalBoxes();
    const std::vector<std::string> expected = expectedBoxes();
    const std::vector<Shown> boxes = driver.entries(Shown::Kind::Box);
    ASSERT_EQ(boxes.size(), expected.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const std::string text = boxes[i].text.toStdString();
        SCOPED_TRACE("box " + std::to_string(i + 1) + ": " + text);
        if (expected[i] == kNarration) {
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(functional.count(text), 0u) << "a functional message where narration belongs";
        } else {
            EXPECT_EQ(text, expected[i]);
        }
        EXPECT_LE(boxes[i].visibleRoutes.size(), 1);
        EXPECT_FALSE(boxes[i].endedAtOnce) << "the player answered every box";
    }
    // The box about the capital's tower reaches the box with its carriage return, which starts
    // its second line.
    int towerBoxes = 0;
    for (const Shown& box : boxes) {
        if (!box.text.contains(QStringLiteral("三百兆人"))) continue;
        ++towerBoxes;
        EXPECT_EQ(box.text.count(QLatin1Char('\r')), 1);
    }
    EXPECT_EQ(towerBoxes, 1);

    // The end: the credit box, "おしまい", the epilogue's own close, and the close handler's
    // box once the record is saved.
    const std::vector<Shown>& shown = driver.transcript();
    ASSERT_GE(shown.size(), 4u);
    const Shown* end = &shown[shown.size() - 4];
    EXPECT_EQ(end[0].kind, Shown::Kind::Box);
    EXPECT_EQ(end[1].kind, Shown::Kind::Box);
    EXPECT_EQ(end[1].text, QStringLiteral("　お　し　ま　い　"));
    EXPECT_EQ(end[2].kind, Shown::Kind::Close);
    EXPECT_EQ(end[3].kind, Shown::Kind::Box);
    EXPECT_EQ(end[3].text, QStringLiteral("SAVE....complete"));
    EXPECT_EQ(driver.entries(Shown::Kind::Close).size(), 1u);
    // Nothing in the story changed the record: the save holds the new-game values.
    EXPECT_EQ(readFile(folder.saveFile()), kSavedAfterNewGame);
}

TEST(StoryPlaythrough, ClosingDuringTheEpilogueLetsItRunOutAndCloseAgain) {
    SavedGameFolder folder;
    GameDriver driver(folder.path());
    playUpTo(driver, 8);
    ASSERT_FALSE(HasFatalFailure());

    // The player reads 29 lines of the epilogue and closes the window at the 30th.
    for (int line = 1; line < 30; ++line)
        driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
    // Right after the player's close has saved, the earlier save is put back: only a second
    // save, by the epilogue's own close, can replace it again.
    const QString saveFile = folder.saveFile();
    QByteArray savedByPlayersClose;
    driver.queueReaction([&](GameDriver& d) {
        d.closeWindow();
        savedByPlayersClose = readFile(saveFile);
        EXPECT_TRUE(writeFile(saveFile, kEarlierSave));
    });
    for (int press = 1; press <= 30; ++press) driver.clickRoute(8);

    std::vector<Shown> epilogueLines;
    bool inEpilogue = false;
    for (const Shown& entry : driver.transcript()) {
        if (entry.kind == Shown::Kind::RouteHidden && entry.route == 8) inEpilogue = true;
        if (inEpilogue && entry.kind == Shown::Kind::Line) epilogueLines.push_back(entry);
    }
    EXPECT_EQ(epilogueLines.size(), 30u);
    EXPECT_EQ(driver.entries(Shown::Kind::Close).size(), 2u)
        << "the player's close and the epilogue's own";

    // The player's close saves and shows its box; the epilogue runs out, its two boxes and the
    // second close's box end at once, and the second close saves the same record again.
    const std::vector<Shown> boxes = driver.entries(Shown::Kind::Box);
    ASSERT_GE(boxes.size(), 4u);
    const Shown* end = &boxes[boxes.size() - 4];
    EXPECT_EQ(end[0].text, QStringLiteral("SAVE....complete"));
    EXPECT_FALSE(end[0].endedAtOnce);
    EXPECT_EQ(end[2].text, QStringLiteral("　お　し　ま　い　"));
    EXPECT_EQ(end[3].text, QStringLiteral("SAVE....complete"));
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(end[i].text.toStdString());
        EXPECT_TRUE(end[i].endedAtOnce);
    }
    EXPECT_FALSE(driver.form().isVisible());
    EXPECT_TRUE(platform::applicationTerminating());
    EXPECT_EQ(savedByPlayersClose, kSavedAfterNewGame);
    EXPECT_EQ(readFile(saveFile), kSavedAfterNewGame);
}

}  // namespace
}  // namespace game::testing
