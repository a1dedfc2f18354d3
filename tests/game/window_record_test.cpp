// The character record in the window's life: read at start, reset by "NEW GAME", saved at
// close; a data file that cannot be read, and a save that fails.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "game/picture_image.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

using testing_support::readFileBytes;
using testing_support::writeFileBytes;

// Follows the character record through whole window lives on real files: read when the driver is
// made, reset by "NEW GAME", written to dat/my.dat at the close. Each test first puts the folder
// into the state it needs, then makes the driver, and afterwards compares the file's bytes and the
// boxes in the driver's transcript. A close saves only once a new game has begun. A failed read or
// save is reported in one error box, and the window can still be used after it.
std::filesystem::path fsPath(const QString& path) {
    return path.toStdString();
}

// One value to a line, each ended by CR LF. The first line is read into save_word_a and the third
// is the name; -45 shows that a negative number survives reading and saving.
const char kStoredRecord[] =
    "123\r\n-45\r\nName\r\n30\r\n5\r\n50\r\n60\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n20\r\n21\r\n"
    "19\r\n20\r\n";
// The two carried words, an empty name, then the new-game values.
const char kNewGameRecord[] =
    "123\r\n-45\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n";

TEST(WindowRecord, PlayedGameSavesTheNewGameRecordWithTheCarriedWords) {
    GameFolder folder;
    const auto my_dat = fsPath(folder.filePath("dat/my.dat"));
    writeFileBytes(my_dat, kStoredRecord);
    GameDriver driver(folder.path());
    EXPECT_EQ(driver.form().record().save_word_a, 123);
    EXPECT_EQ(driver.form().record().name, "Name");
    EXPECT_EQ(driver.form().record().mp, 20);

    driver.clickNewGame();
    // The value may differ from run to run, so a range is checked. The text expected in the file
    // holds no number from 10 to 14, so these points are not part of what is saved.
    EXPECT_GE(driver.form().record().bonus_points, 10);
    EXPECT_LE(driver.form().record().bonus_points, 14);
    EXPECT_EQ(readFileBytes(my_dat), kStoredRecord) << "nothing is saved before the close";
    driver.closeWindow();

    EXPECT_EQ(readFileBytes(my_dat), kNewGameRecord);
    ASSERT_GE(driver.transcript().size(), 2u);
    const Shown& box = driver.transcript().back();
    EXPECT_EQ(box.kind, Shown::Kind::Box);
    EXPECT_EQ(box.text, QStringLiteral("SAVE....complete"));
    EXPECT_FALSE(driver.form().isVisible());
}

// Saving the loaded values again could produce the same bytes, so the missing box is checked as
// well as the file.
TEST(WindowRecord, ClosingOnTheStartPanelLeavesMyDatUntouched) {
    GameFolder folder;
    const auto my_dat = fsPath(folder.filePath("dat/my.dat"));
    writeFileBytes(my_dat, kStoredRecord);
    GameDriver driver(folder.path());
    driver.closeWindow();
    EXPECT_EQ(readFileBytes(my_dat), kStoredRecord);
    EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty());
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
}

// The first two cases differ only in what is missing, the file or its folder, and each has its own
// message. The name.dat case writes a good my.dat first, so that the error can only come from
// name.dat.
TEST(WindowRecord, UnreadableDataFileLeavesTheWindowUnarrangedWithOneErrorBox) {
    const struct {
        const char* name;
        const char* remove;  // a file or folder taken away
        const char* my_dat;  // written when not null
        const char* message;
    } cases[] = {
        {"my.dat missing", "dat/my.dat", nullptr, "ﾌｧｲﾙが見つかりません."},
        {"dat folder missing", "dat", nullptr, "不正なﾌｧｲﾙ名です."},
        {"name.dat missing after a good my.dat", "dat/name.dat", kStoredRecord,
         "ﾌｧｲﾙが見つかりません."},
        {"a number with letters", nullptr, "12abc\r\n", "入力値が数値ではありません."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        if (c.my_dat) writeFileBytes(fsPath(folder.filePath("dat/my.dat")), c.my_dat);
        if (c.remove) folder.remove(QString::fromLatin1(c.remove));
        GameDriver driver(folder.path());

        // A failed ASSERT leaves the whole test, so the remaining cases are not run; without it,
        // front() could be called on an empty transcript.
        ASSERT_EQ(driver.transcript().size(), 1u);
        EXPECT_EQ(driver.transcript().front().kind, Shown::Kind::ErrorBox);
        EXPECT_EQ(driver.transcript().front().text, QString::fromUtf8(c.message));
        TForm1& form = driver.form();
        // The values from here on are those of a window that was never arranged. start_box begins
        // at x 748 in a window 761 wide, so only 13 columns of it are in view, which makes the
        // focus on Button1 the practical way to start the game.
        EXPECT_EQ(form.size(), QSize(761, 537));
        EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0x00, 0x40, 0x80));
        EXPECT_EQ(driver.control("start_box")->pos(), QPoint(748, 204));
        EXPECT_EQ(TForm1Probe::clickState(form), 0);
        EXPECT_TRUE(showsNoPicture(driver.control("cg")));
        EXPECT_TRUE(static_cast<PictureImage*>(driver.control("bak"))->picture().isNull());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Button1"));

        driver.closeWindow();
        EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty()) << "nothing was saved";
        EXPECT_FALSE(form.isVisible());
    }
}

TEST(WindowRecord, NewGameByKeyboardStillPlaysInTheUnarrangedWindow) {
    GameFolder folder;
    folder.remove("dat/my.dat");
    GameDriver driver(folder.path());
    ASSERT_EQ(driver.entries(Shown::Kind::ErrorBox).size(), 1u);
    driver.pressKey(Qt::Key_Space);
    EXPECT_EQ(driver.entries(Shown::Kind::Line).size(), 7u);
    EXPECT_TRUE(driver.routeButton(1)->isVisible());

    driver.closeWindow();
    // The close creates the my.dat that was missing. Nothing was read at the start, so the two
    // carried words are 0 rather than values from a file.
    EXPECT_EQ(
        readFileBytes(fsPath(folder.filePath("dat/my.dat"))),
        "0\r\n0\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n");
}

TEST(WindowRecord, FailedSaveKeepsTheWindowOpenUntilALaterCloseSaves) {
    GameFolder folder;
    writeFileBytes(fsPath(folder.filePath("dat/my.dat")), kStoredRecord);
    GameDriver driver(folder.path());
    driver.clickNewGame();
    // The folder goes only after the record was read and the game begun, so the start succeeds and
    // the save alone fails, with the message a missing dat folder also gives at start.
    folder.remove("dat");

    driver.closeWindow();
    const std::vector<Shown> errors = driver.entries(Shown::Kind::ErrorBox);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().text, QStringLiteral("不正なﾌｧｲﾙ名です."));
    EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty()) << "no SAVE....complete";
    EXPECT_TRUE(driver.form().isVisible());
    EXPECT_FALSE(platform::applicationTerminating());
    // A failed save leaves the click state at -1, apart from the 0 of an unarranged window and the
    // 1 of a released line.
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), -1);

    // Lines and waits do nothing until the next mouse-down brings the gate back.
    driver.form().WaitForClick();
    driver.click(driver.control("moji_l"));
    EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);

    std::filesystem::create_directory(fsPath(folder.filePath("dat")));
    driver.closeWindow();
    // The carried words 123 and -45 are still there, so the failed attempt cost the record
    // nothing.
    EXPECT_EQ(readFileBytes(fsPath(folder.filePath("dat/my.dat"))), kNewGameRecord);
    ASSERT_EQ(driver.entries(Shown::Kind::Box).size(), 1u);
    EXPECT_EQ(driver.entries(Shown::Kind::Box).front().text, QStringLiteral("SAVE....complete"));
    EXPECT_FALSE(driver.form().isVisible());
}

}  // namespace
}  // namespace game::testing
