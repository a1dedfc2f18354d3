/*
 * Checks how a player's record and the table of names travel between memory and the files my.dat
 * and name.dat. Most tests write exact bytes into a temporary folder, load them over a record
 * filled with marks and compare the whole record, so a field changed by mistake shows as well as
 * one not loaded. LoadGame reads my.dat first and name.dat second, and the failure tests rely on
 * that order to tell what was already changed. Saves are judged by the file's bytes and by what is
 * left in the folder, and a new game is given a fixed roll in place of chance.
 */
#include "game/record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::NameTable;
using game::tmy;
using platform::IoError;

using testing_support::readFileBytes;
using testing_support::writeFileBytes;

// Every line gets its CR LF, the last one too; no lines at all give an empty file.
std::string crlfLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A record whose every field holds a value no file below contains, so that a test sees which
// fields a load changed and which it left alone.
tmy markedRecord() {
    tmy my;
    my.name = "old name";
    // Each field gets a number of its own, 9000, 9001 and so on, so two fields swapped by a load
    // would also be noticed.
    std::int32_t next = 9000;
    for (std::int32_t* field :
         {&my.age_sub, &my.bonus_points, &my.stomach,     &my.weight,      &my.max_hp,
          &my.max_mp,  &my.hp,           &my.mp,          &my.age,         &my.race,
          &my.attack,  &my.intelligence, &my.spirit,      &my.defence,     &my.luck,
          &my.insight, &my.save_word_b,  &my.save_word_a, &my.score_total, &my.popup_x,
          &my.popup_y}) {
        *field = next++;
    }
    // The unused fields are marked too, to catch a load that writes to them.
    for (std::int32_t& field : my.unused_20_30) field = next++;
    for (std::int32_t& field : my.unused_32_36) field = next++;
    for (std::int32_t& field : my.unused_39_41) field = next++;
    return my;
}

// The 17 stored fields in file order, for building expectations.
void setStored(tmy& my, std::int32_t word_a, std::int32_t word_b, const std::string& name,
               const std::vector<std::int32_t>& rest) {
    my.save_word_a = word_a;
    my.save_word_b = word_b;
    my.name = name;
    std::int32_t* fields[] = {&my.age,     &my.age_sub,      &my.stomach, &my.weight, &my.attack,
                              &my.defence, &my.intelligence, &my.spirit,  &my.luck,   &my.insight,
                              &my.max_hp,  &my.max_mp,       &my.hp,      &my.mp};
    // Numbers that are not given become 0, which is also what a load does when the file ends
    // early. With {20} the age is 20 and the other thirteen fields are 0.
    for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i] = i < rest.size() ? rest[i] : 0;
}

// Each test gets a new folder with a short name.dat already in it, so a test about my.dat can load
// without writing the names itself.
class RecordFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFileBytes(folder_ / "name.dat", crlfLines({"\x83\x5e\x83\x8d\x83\x45", "Jiro"}));
    }

    testing_support::TempFolder folder_;
};

// All 17 lines: the two words, the name, then fourteen numbers in the order setStored takes them.
// Here age is 17, max_hp 30, max_mp 8, hp 29 and mp 7.
const std::string kFullRecord =
    crlfLines({"-5", "123456", "\x83\x5e\x83\x8d\x83\x45", "17", "3", "50", "61", "12", "13", "14",
               "15", "16", "17", "30", "8", "29", "7"});

TEST_F(RecordFilesTest, LoadsMyDatByTheLineRules) {
    struct Case {
        const char* name;
        std::string myDat;
        std::function<void(tmy&)> expect;
    };
    // A number ends at a space or tab, and the rest of its line is skipped. Lines end at a CR:
    // with LF alone the whole file is one line, so 4 is loaded and everything after it is passed
    // over as the rest of that line. An empty name line counts as a name, unlike a blank line
    // where a number is due.
    const Case cases[] = {
        {"a full record", kFullRecord,
         [](tmy& my) {
             setStored(my, -5, 123456, "\x83\x5e\x83\x8d\x83\x45",
                       {17, 3, 50, 61, 12, 13, 14, 15, 16, 17, 30, 8, 29, 7});
         }},
        {"fewer than 17 lines: missing numbers are 0", crlfLines({"4", "5", "Taro", "20"}),
         [](tmy& my) { setStored(my, 4, 5, "Taro", {20}); }},
        {"two lines: the missing name line is empty", crlfLines({"4", "5"}),
         [](tmy& my) { setStored(my, 4, 5, "", {}); }},
        {"an empty file", "", [](tmy& my) { setStored(my, 0, 0, "", {}); }},
        {"a number followed by a space and text loads the number",
         crlfLines({"4 gold", "5\tfive", "Taro", "20 years"}),
         [](tmy& my) { setStored(my, 4, 5, "Taro", {20}); }},
        {"a blank line shifts later numbers up", crlfLines({"4", "5", "Taro", "", "20", "1", "2"}),
         [](tmy& my) {
             // The blank line after the name is passed over, so 20 becomes the age, 1 age_sub and
             // 2 the stomach; the numbers that never come are 0.
             setStored(my, 4, 5, "Taro", {20, 1, 2});
         }},
        {"LF-only line ends: the first number, then the rest of the file is skipped",
         "4\n5\nTaro\n20\n1\n", [](tmy& my) { setStored(my, 4, 0, "", {}); }},
        {"Ctrl-Z ends the file", crlfLines({"4", "5", "Taro", "20"}) + "\x1a" + "1\r\n2\r\n",
         [](tmy& my) { setStored(my, 4, 5, "Taro", {20}); }},
        {"dollar hex numbers", crlfLines({"$10", "$7fffffff", "", "$0"}),
         [](tmy& my) { setStored(my, 16, 2147483647, "", {0}); }},
        {"values at the ends of 32 bits", crlfLines({"2147483647", "-2147483648"}),
         [](tmy& my) { setStored(my, 2147483647, -2147483647 - 1, "", {}); }},
        {"CR alone ends lines", "4\r5\rTaro\r20\r",
         [](tmy& my) { setStored(my, 4, 5, "Taro", {20}); }},
        {"the name line is kept whole: blanks, tabs and a lone LF",
         crlfLines({"1", "2", "  Ta\tro \nX ", "3"}),
         [](tmy& my) { setStored(my, 1, 2, "  Ta\tro \nX ", {3}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(folder_ / "my.dat", c.myDat);
        tmy my = markedRecord();
        NameTable names;
        game::LoadGame(folder_.path(), my, names);
        // Starts from the same marks as the loaded record, so fields that are not stored, such as
        // race and bonus_points, must still hold theirs.
        tmy expected = markedRecord();
        c.expect(expected);
        EXPECT_EQ(my, expected);
        EXPECT_EQ(names[0], "\x83\x5e\x83\x8d\x83\x45");
        EXPECT_EQ(names[1], "Jiro");
    }
}

TEST_F(RecordFilesTest, ABadNumberStopsTheLoadAtItsLineWithCode106) {
    struct Case {
        const char* name;
        std::string badToken;
    };
    // A space would end the number, but letters right behind the digits make it bad. The limits
    // are those of a signed 32-bit value: 2147483648 is one too many, and $80000000 is the same
    // number in hex, refused and not wrapped round to a negative one.
    const Case cases[] = {
        {"digits followed by letters", "12abc"},
        {"just above 32 bits", "2147483648"},
        {"just below 32 bits", "-2147483649"},
        {"hex just above 32 bits", "$80000000"},
        {"a word", "twenty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bad token sits on line 5 (age_sub); the lines after it are valid.
        writeFileBytes(folder_ / "my.dat",
                       crlfLines({"4", "5", "Taro", "20", c.badToken, "1", "2"}));
        tmy my = markedRecord();
        NameTable names;
        names[0] = "untouched";
        try {
            game::LoadGame(folder_.path(), my, names);
            ADD_FAILURE() << "loaded";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), 106);
            EXPECT_STREQ(error.what(), "入力値が数値ではありません");
        }
        // Fields are stored as they are read and are not put back after a failure: the four lines
        // before the bad one are loaded, while age_sub and all that follows keep their marks.
        tmy expected = markedRecord();
        expected.save_word_a = 4;
        expected.save_word_b = 5;
        expected.name = "Taro";
        expected.age = 20;
        EXPECT_EQ(my, expected);
        EXPECT_EQ(names[0], "untouched") << "name.dat is not read after my.dat failed";
    }
}

TEST_F(RecordFilesTest, MissingFilesAndFoldersFailWithTheirCodes) {
    // recordLoaded says whether my.dat had been read in full before the failure, and so which
    // values the record must hold afterwards.
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> prepare;  // returns the data folder
        int code;
        const char* message;
        bool recordLoaded;
    };
    // A missing file in an existing folder gives 2, while a folder that does not exist gives 3.
    // Each case prepares a folder of its own and returns the path to load from.
    const Case cases[] = {
        {"missing my.dat", [](const fs::path& f) { return f; }, 2, "ﾌｧｲﾙが見つかりません", false},
        {"missing dat folder", [](const fs::path& f) { return f / "dat"; }, 3, "不正なﾌｧｲﾙ名です",
         false},
        {"missing name.dat after a good my.dat",
         [](const fs::path& f) {
             // A good my.dat with no name.dat beside it: the load fails, but only after the record
             // has taken its new values.
             writeFileBytes(f / "my.dat", kFullRecord);
             fs::remove(f / "name.dat");
             return f;
         },
         2, "ﾌｧｲﾙが見つかりません", true},
        {"my.dat is a folder",
         [](const fs::path& f) {
             fs::create_directory(f / "my.dat");
             return f;
         },
         5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        // The names are in place from the start, so the cases that do not remove them fail because
        // of my.dat.
        writeFileBytes(folder / "name.dat", "a\r\n");
        const fs::path dataFolder = c.prepare(folder.path());
        tmy my = markedRecord();
        NameTable names;
        try {
            game::LoadGame(dataFolder, my, names);
            ADD_FAILURE() << "loaded";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_STREQ(error.what(), c.message);
        }
        // Two fields stand for the whole record: the first line of the file and the fifteenth,
        // near its end.
        EXPECT_EQ(my.save_word_a, c.recordLoaded ? -5 : markedRecord().save_word_a);
        EXPECT_EQ(my.max_mp, c.recordLoaded ? 8 : markedRecord().max_mp);
    }
}

TEST_F(RecordFilesTest, NameDatFillsEntries0To254AndNeverTheLast) {
    std::vector<std::string> lines;
    // 300 lines are more than the 255 entries that are filled: name254 goes into entry 254, and
    // name255 and later are dropped without an error.
    for (int i = 0; i < 300; ++i) lines.push_back("name" + std::to_string(i));
    writeFileBytes(folder_ / "name.dat", crlfLines(lines));
    writeFileBytes(folder_ / "my.dat", kFullRecord);
    tmy my;
    NameTable names;
    game::LoadGame(folder_.path(), my, names);
    for (int i = 0; i < 255; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(names[i], "name" + std::to_string(i));
    }
    EXPECT_EQ(names[255], "");
}

TEST_F(RecordFilesTest, LoadingClearsTheLeftoverOfASaveCutShort) {
    // A save killed before its rename leaves its temporary file; this process's own number
    // stands for one that has ended.
    const std::string leftover = "my.dat.tmp-" + std::to_string(::getpid()) + "-0";
    writeFileBytes(folder_ / "my.dat", kFullRecord);
    writeFileBytes(folder_ / leftover, "half a save");
    tmy my;
    NameTable names;
    game::LoadGame(folder_.path(), my, names);
    EXPECT_EQ(my.name, "\x83\x5e\x83\x8d\x83\x45") << "the record loaded";
    // The leftover is gone after the load, and both data files are still there.
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"my.dat", "name.dat"}));
}

TEST_F(RecordFilesTest, AShortNameDatEmptiesTheRemainingEntries) {
    writeFileBytes(folder_ / "name.dat", crlfLines({"a", "", "c"}));
    writeFileBytes(folder_ / "my.dat", kFullRecord);
    tmy my;
    NameTable names;
    // Filled beforehand so that an entry emptied by the load can be told from one it never
    // touched. Entries 3 to 254 must become empty, while entry 255 keeps its text.
    names.fill("stale");
    game::LoadGame(folder_.path(), my, names);
    EXPECT_EQ(names[0], "a");
    // A blank line in name.dat is an empty name in its own place; it is not skipped as it is among
    // the numbers of my.dat.
    EXPECT_EQ(names[1], "");
    EXPECT_EQ(names[2], "c");
    for (int i = 3; i < 255; ++i) EXPECT_EQ(names[i], "") << i;
    EXPECT_EQ(names[255], "stale");
}

TEST_F(RecordFilesTest, ANewGameSavesTheCarriedWordsAnEmptyNameAndTheStartingValues) {
    writeFileBytes(folder_ / "my.dat", kFullRecord);
    tmy my;
    NameTable names;
    game::LoadGame(folder_.path(), my, names);
    // The roll of 3 affects only the bonus points, which are not among the stored fields, so it
    // leaves no trace in the file below.
    game::ResetForNewGame(my, [](std::int32_t) { return 3; });
    game::SaveGame(folder_.path(), my);
    // The two words survive the reset and the name becomes an empty line. Of the fourteen numbers
    // only max_hp and hp are 1, the eleventh and the thirteenth.
    EXPECT_EQ(readFileBytes(folder_ / "my.dat"),
              crlfLines({"-5", "123456", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1",
                         "0", "1", "0"}));
}

TEST_F(RecordFilesTest, SaveThenLoadGivesBackEveryStoredFieldAndTheNameBytes) {
    tmy saved;
    // Nearly every field has a value of its own, so a save and a load that disagree about the
    // order cannot pass. The ends of the 32-bit range are included, and the name holds a space and
    // bytes above 0x7F that must come back unchanged.
    setStored(saved, -1, 2147483647, "\x83\x8a\x83\x85\x83\x54\x83\x93 \x81\x40\x5c",
              {-2147483647 - 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    game::SaveGame(folder_.path(), saved);
    tmy loaded;
    NameTable names;
    game::LoadGame(folder_.path(), loaded, names);
    EXPECT_EQ(loaded, saved);
}

TEST_F(RecordFilesTest, AFailedSaveKeepsThePreviousFile) {
    // The disk fills up after a few bytes of the new file.
    class FillingDisk final : public platform::FileCalls {
      public:
        // Takes five bytes in all, then fails as a full disk does. A first call with more than
        // five writes five and returns 5, as write may; the error comes when the caller tries to
        // write the rest.
        ssize_t write(int fd, const void* data, std::size_t bytes) const override {
            if (taken_ >= 5) {
                errno = ENOSPC;
                return -1;
            }
            std::size_t count = std::min<std::size_t>(bytes, 5 - taken_);
            taken_ += count;
            return FileCalls::write(fd, data, count);
        }

      private:
        // Counts over all calls on this object; it is mutable because write is const.
        mutable std::size_t taken_ = 0;
    };
    writeFileBytes(folder_ / "my.dat", kFullRecord);
    tmy my;
    game::ResetForNewGame(my, [](std::int32_t) { return 0; });
    try {
        game::SaveGame(folder_.path(), my, FillingDisk());
        ADD_FAILURE() << "saved";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 101);
        EXPECT_STREQ(error.what(), "ﾃﾞｨｽｸがいっぱいです");
    }
    // The old record is intact to the byte, and the listing shows that the failed save left no
    // temporary file behind.
    EXPECT_EQ(readFileBytes(folder_ / "my.dat"), kFullRecord);
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"my.dat", "name.dat"}));
}

TEST_F(RecordFilesTest, SavingIntoAMissingFolderFailsWithCode3) {
    tmy my;
    try {
        game::SaveGame(folder_ / "gone", my);
        ADD_FAILURE() << "saved";
    } catch (const IoError& error) {
        // The same code as loading from a folder that does not exist.
        EXPECT_EQ(error.code(), 3);
    }
}

TEST(NewGame, ResetsTheStoredFieldsAndDrawsBonusPointsFrom10To14) {
    for (std::int32_t roll : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE(roll);
        tmy my = markedRecord();
        std::vector<std::int32_t> asked;
        // Stands in for the random source: notes the bound it is asked for and returns the chosen
        // roll.
        game::ResetForNewGame(my, [&](std::int32_t n) {
            asked.push_back(n);
            return roll;
        });
        // Asked exactly once, for a number below 5. The rolls 0 to 4 are added to 10, so a roll of
        // 3 gives 13 points.
        EXPECT_EQ(asked, std::vector<std::int32_t>{5});
        tmy expected = markedRecord();
        // The two words are passed back in unchanged, as a new game carries them over; the name is
        // emptied.
        setStored(expected, expected.save_word_a, expected.save_word_b, "",
                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0});
        // Race and bonus points are reset although my.dat does not hold them. The other fields
        // that are not stored keep their marks.
        expected.race = 0;
        expected.bonus_points = 10 + roll;
        EXPECT_EQ(my, expected);
    }
}

// Reads the real dat folder, and requires SORVANE_SOURCE_DIR to be set so that it cannot quietly
// look somewhere else.
TEST(ShippedDataFiles, LoadAndHoldAStartingRecordAndJapaneseNames) {
    const char* source = std::getenv("SORVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path folder = fs::path(source) / "dat";
    tmy my;
    NameTable names;
    game::LoadGame(folder, my, names);

    const std::string myDat = readFileBytes(folder / "my.dat");
    // Writing the loaded record out must give the file's own bytes, so a stray blank, a missing
    // line or a different line end in my.dat fails even where the load accepts it.
    EXPECT_EQ(game::RecordFileBytes(my), myDat) << "my.dat is in the form the game writes";
    EXPECT_GT(my.max_hp, 0);

    const std::string nameDat = readFileBytes(folder / "name.dat");
    // Each CR LF pair counts as one line, and the search resumes after the pair. The limit of 255
    // below is the number of names a load can take in.
    std::size_t lineCount = 0;
    for (std::size_t at = nameDat.find("\r\n"); at != std::string::npos;
         at = nameDat.find("\r\n", at + 2)) {
        ++lineCount;
    }
    EXPECT_GT(lineCount, 0u);
    EXPECT_LE(lineCount, 255u);
    // If the last line had no line end, the count above would miss it. The size is checked first
    // because the subtraction would wrap round on a shorter file.
    EXPECT_EQ(nameDat.size() >= 2 ? nameDat.substr(nameDat.size() - 2) : "", "\r\n");
    for (std::size_t i = 0; i < lineCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(names[i].empty());
        // Shift-JIS Japanese: every name starts with a lead byte of a double-byte character.
        const unsigned char lead = static_cast<unsigned char>(names[i][0]);
        // The byte was made unsigned for this comparison; as a signed char, 0x81 would be negative
        // and match neither range. Names that begin with ASCII, or with a half-width kana from
        // 0xA1 to 0xDF, fail.
        EXPECT_TRUE((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC));
    }
}

}  // namespace
