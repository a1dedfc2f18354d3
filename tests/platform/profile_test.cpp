/*
 * Checks how text made of sections and key=value lines is turned into integers, and how loading
 * such text from disk behaves when the path holds no usable file. The parsing rules are tested
 * through Profile::fromText with inline text, the file rules through Profile::fromFile, and both
 * are observed through intValue. In the file tests the default of 3 differs from the stored 6, so
 * the result alone tells whether the file was used or treated as empty.
 */
#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using platform::Profile;

TEST(Profile, ReadsWholeNumbersLikeTheWindowsProfileReader) {
    // The text mixes CRLF and LF endings and puts blanks around one equals sign, so neither may
    // end up in a key or value. WaveBlocks appears twice in the section to show that 5 is kept and
    // the later 7 has no effect.
    const Profile profile = Profile::fromText(
        "; comment\r\n"
        "[Default]\r\n"
        "WaveBlocks = 5\r\n"
        "Negative=-1\n"
        "Plus=+12\n"
        "Trailing=44khz\n"
        "Word=yes\n"
        "Empty=\n"
        "Huge=99999999999\n"
        "HugeNegative=-99999999999\n"
        "WaveBlocks=7\n"
        "[not compatible]\n"
        "Scripted Device 1=1\n");
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        int32_t defaultValue;
        int32_t expected;
    };
    // A key that is present but has no number reads as 0, while an absent key or section gives the
    // caller's default: Empty gives 0, Missing gives 77. Values outside 32 bits stop at the
    // nearest limit instead of wrapping, so 99999999999 reads as 2147483647.
    const Case cases[] = {
        {"plain value, first occurrence wins", "default", "WaveBlocks", 0, 5},
        {"section and key ignore case", "DEFAULT", "waveblocks", 0, 5},
        {"negative values pass", "default", "Negative", 0, -1},
        {"explicit plus sign", "default", "Plus", 0, 12},
        {"text after the digits is ignored", "default", "Trailing", 0, 44},
        {"no digits reads as zero", "default", "Word", 0, 0},
        {"empty value reads as zero", "default", "Empty", 0, 0},
        {"clamped above", "default", "Huge", 0, INT32_MAX},
        {"clamped below", "default", "HugeNegative", 0, INT32_MIN},
        {"missing key gives the default", "default", "Missing", 77, 77},
        {"missing section gives the default", "general", "WaveBlocks", -5, -5},
        {"keys may hold blanks", "Not Compatible", "scripted device 1", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, profile.intValue(c.section, c.key, c.defaultValue));
    }
}

TEST(Profile, KeysBeforeAnySectionAndBrokenLinesAreIgnored) {
    // "[general" lacks its closing bracket and opens no section, so WaveOutDevice=2 belongs
    // nowhere. Since the first occurrence wins, reading 4 proves that the 2 was dropped. The line
    // without an equals sign must not end the section either.
    const Profile profile = Profile::fromText(
        "Stray=3\n[general\nWaveOutDevice=2\n[general]\nno equals\nWaveOutDevice=4");
    EXPECT_EQ(9, profile.intValue("", "Stray", 9));
    EXPECT_EQ(4, profile.intValue("general", "WaveOutDevice", 0));
}

TEST(Profile, MissingFileReadsAsEmptyAndAFileIsReadOnce) {
    const std::string path = ::testing::TempDir() + "profile_test.ini";
    // A file left by an earlier run would make the missing-file check read 6.
    std::remove(path.c_str());
    EXPECT_EQ(3, Profile::fromFile(path).intValue("default", "WaveBlocks", 3));
    // The path of a folder reads as empty too, without an error for the caller.
    EXPECT_EQ(3, Profile::fromFile(::testing::TempDir()).intValue("default", "WaveBlocks", 3));

    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("[default]\nWaveBlocks=6\n", file);
    std::fclose(file);
    const Profile profile = Profile::fromFile(path);
    // The file is deleted before the value is asked for, so the 6 below can only come from what
    // fromFile already loaded.
    std::remove(path.c_str());
    EXPECT_EQ(6, profile.intValue("default", "WaveBlocks", 3));
}

TEST(Profile, FilesThatAreNoProfileReadAsEmptyWithoutBlockingOrReadingWithoutEnd) {
    testing_support::TempFolder folder;
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(0, ::mkfifo((folder / "fifo.ini").c_str(), 0600));
    std::filesystem::create_symlink("/dev/zero", folder / "zero.ini");
    const std::string large = "[default]\nWaveBlocks=6\n";
    testing_support::writeFileBytes(folder / "large.ini", large);
    // Growing the file appends zero bytes and keeps the valid section at its start. A reader that
    // cut the file at the bound would return 6, so the expected 3 shows that an oversized file is
    // rejected whole.
    std::filesystem::resize_file(folder / "large.ini", platform::kMaxProfileBytes + 1);
    testing_support::writeFileBytes(folder / "at_bound.ini", large);
    std::filesystem::resize_file(folder / "at_bound.ini", platform::kMaxProfileBytes);
    for (const char* name : {"fifo.ini", "zero.ini", "large.ini"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(3,
                  Profile::fromFile((folder / name).string()).intValue("default", "WaveBlocks", 3));
    }
    // The bound is inclusive: a file of exactly kMaxProfileBytes is still read, and the zero bytes
    // after the last line do not disturb the value.
    EXPECT_EQ(
        6,
        Profile::fromFile((folder / "at_bound.ini").string()).intValue("default", "WaveBlocks", 3));
}

}  // namespace
