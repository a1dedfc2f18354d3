// The window over files placed apart, as the installed layout places them, and over a program
// folder that could not be found.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

using testing_support::readFileBytes;
using testing_support::TempFolder;
using testing_support::writeFileBytes;

const char kStoredRecord[] =
    "77\r\n88\r\nName\r\n30\r\n5\r\n50\r\n60\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n20\r\n21\r\n"
    "19\r\n20\r\n";
// What a close writes after "NEW GAME" over the record above: 77 and 88 are carried over, the name
// becomes empty and the rest are new-game values.
const char kNewGameRecord[] =
    "77\r\n88\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n";

TEST(WindowLocations, RecordFilesAreReadAndSavedInTheRecordFolderOnly) {
    GameFolder game;
    const std::filesystem::path gameDat = game.path().toStdString() + "/dat";
    // With this copy gone, 77 can only have come from the record folder, and a my.dat found here
    // at the end could only have been written by the save.
    std::filesystem::remove(gameDat / "my.dat");
    TempFolder records;
    writeFileBytes(records / "my.dat", kStoredRecord);
    std::filesystem::copy_file(gameDat / "name.dat", records / "name.dat");

    platform::GameLocations where = platform::locatePortable(game.path().toStdString());
    where.recordFolder = records.path().string();
    GameDriver driver(where);
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    EXPECT_EQ(driver.form().record().save_word_a, 77);
    EXPECT_EQ(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(), 5u)
        << "cues still come from the game folder";
    driver.clickNewGame();
    driver.closeWindow();

    EXPECT_EQ(readFileBytes(records / "my.dat"), kNewGameRecord);
    EXPECT_FALSE(std::filesystem::exists(gameDat / "my.dat"));
    EXPECT_EQ(driver.texts(Shown::Kind::Box), QStringList{QStringLiteral("SAVE....complete")});
}

TEST(WindowLocations, UnknownProgramFolderIsSaidInTheStartUpBoxAndNothingIsRead) {
    platform::GameLocations unknown;
    unknown.error = "/proc/self/exe: No such file or directory";
    GameDriver driver(unknown);
    ASSERT_EQ(driver.transcript().size(), 1u);
    EXPECT_EQ(driver.transcript().front().kind, Shown::Kind::ErrorBox);
    EXPECT_EQ(driver.transcript().front().text,
              QStringLiteral(
                  "ﾌﾟﾛｸﾞﾗﾑのﾌｫﾙﾀﾞが見つかりません (/proc/self/exe: No such file or directory)."));
    EXPECT_EQ(driver.form().size(), QSize(761, 537)) << "the window stays unarranged";
    EXPECT_EQ(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(), 0u);

    // "NEW GAME" still takes Space: the story plays on without sounds or pictures from anywhere.
    driver.pressKey(Qt::Key_Space);
    EXPECT_FALSE(driver.texts(Shown::Kind::Line).isEmpty());
    // Checked again after play, since a cue could also load its sound when first needed.
    EXPECT_EQ(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(), 0u);
    EXPECT_EQ(driver.currentPicture(), QString());
}

}  // namespace
}  // namespace game::testing
