/*
 * Table-driven gtest cases that pin down how numbers and strings are read from and written to CR
 * LF text held in memory or on disk. Input flows from a byte source (memory, a one-byte-at-a-time
 * stub or a real file) into a TextReader, and the tests compare the values it yields or the code
 * of the IoError it throws. A read leaves the rest of its line in place, so callers pair each one
 * with skipLine before reading the next line. The file tests also fix which paths are refused on
 * opening and how the size bound holds once reading has begun.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace {

using platform::IoError;
using platform::MemorySource;
using platform::TextReader;

// Reads `count` lines, each with `read` followed by a skip to the next line, as the record
// loader does.
template <typename Read>
auto readLines(std::string_view bytes, int count, Read read) {
    MemorySource source(bytes);
    TextReader reader(source);
    // The element type follows from what `read` returns, so the same loop serves both integers and
    // strings.
    std::vector<decltype(read(reader))> values;
    // The count comes from the caller, not from the input, so asking for more values than there
    // are lines exercises reading past the end. skipLine then runs there too and has to be
    // harmless.
    for (int i = 0; i < count; ++i) {
        values.push_back(read(reader));
        reader.skipLine();
    }
    return values;
}

std::vector<std::int32_t> readIntegerLines(std::string_view bytes, std::size_t count) {
    return readLines(bytes, static_cast<int>(count),
                     [](TextReader& reader) { return reader.readInteger(); });
}

std::vector<std::string> readStringLines(std::string_view bytes, std::size_t count) {
    return readLines(bytes, static_cast<int>(count),
                     [](TextReader& reader) { return reader.readString(); });
}

// An empty optional means the token is refused. Magnitude decides, not length: a long run of
// leading zeros before 42 is accepted, while 2147483648 is refused. Hex does not wrap into
// negatives: $80000000 is 2147483648, one past the largest value, so it is refused rather than
// read as INT32_MIN.
TEST(IntegerToken, AcceptsSignedDecimalAndDollarHexThatFit32Bits) {
    struct Case {
        const char* name;
        const char* token;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"zero", "0", 0},
        {"minus zero", "-0", 0},
        {"plus sign", "+7", 7},
        {"leading zeros", "0000000000000000000000000000042", 42},
        {"largest value", "2147483647", 2147483647},
        {"one past the largest", "2147483648", std::nullopt},
        {"smallest value", "-2147483648", INT32_MIN},
        {"one past the smallest", "-2147483649", std::nullopt},
        {"far too large", "99999999999999999999", std::nullopt},
        {"hex lower case", "$ff", 255},
        {"hex upper case", "$1F", 31},
        {"largest hex", "$7FFFFFFF", 2147483647},
        {"hex past the largest", "$80000000", std::nullopt},
        {"dollar alone", "$", std::nullopt},
        {"minus alone", "-", std::nullopt},
        {"plus alone", "+", std::nullopt},
        {"digits then letters", "12abc", std::nullopt},
        {"letters", "abc", std::nullopt},
        {"decimal point", "1.5", std::nullopt},
        {"sign before hex", "-$10", std::nullopt},
        {"C hex prefix", "0x10", std::nullopt},
        {"hex digit outside range", "$1G", std::nullopt},
        {"double sign", "--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::parseIntegerToken(c.token), c.expected);
    }
}

TEST(TextReader, ReadsIntegersByTheLineRules) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::int32_t> expected;
    };
    // With "1\n2\n3\n" the first LF ends the token 1, then skipLine looks for a CR, finds none and
    // consumes everything, so the next two reads give 0. With 32 zeros and a 1, the token is the
    // zeros alone, and the 1 goes with the rest of the line. Literals are split after \x1a because
    // a hex escape takes in every hex digit that follows, so "\x1a2" would be a different escape.
    const Case cases[] = {
        {"CR LF lines", "1\r\n-2\r\n3\r\n", {1, -2, 3}},
        {"CR alone ends a line", "1\r2\r3", {1, 2, 3}},
        {"text after a space is skipped with the line", "12 gold coins\r\n34\r\n", {12, 34}},
        {"leading blanks and tabs", "  \t 5\r\n6\r\n", {5, 6}},
        {"blank lines are skipped, shifting later numbers up",
         "1\r\n\r\n\r\n2\r\n3\r\n",
         {1, 2, 3}},
        {"LF alone does not end a line", "1\n2\n3\n", {1, 0, 0}},
        {"end of file reads zero", "7\r\n", {7, 0, 0}},
        {"empty input reads zero", "", {0, 0}},
        {"Ctrl-Z ends the file",
         "1\r\n\x1a"
         "2\r\n3\r\n",
         {1, 0, 0}},
        {"Ctrl-Z inside the blanks ends the file",
         "1\r\n  \x1a"
         "2\r\n",
         {1, 0}},
        {"Ctrl-Z ends a token",
         "12\x1a"
         "34\r\n",
         {12, 0}},
        {"only 32 bytes form a token, the rest of the line is skipped",
         std::string(32, '0') + "1\r\n5\r\n",
         {0, 5}},
        {"hex values", "$10\r\n$ffff\r\n", {16, 65535}},
        {"CR LF LF: the second LF is a blank", "1\r\n\n2\r\n", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length of the expected list sets how many reads are made, so trailing zeros in a row
        // stand for reads after the end of the data.
        EXPECT_EQ(readIntegerLines(c.bytes, c.expected.size()), c.expected);
    }
}

TEST(TextReader, RejectsAnInvalidTokenWithCode106AndItsMessage) {
    struct Case {
        const char* name;
        const char* bytes;
    };
    // Unlike the end of the file, which reads as zero, a malformed token throws. The 33-digit case
    // is a 1 and 32 zeros: its first 32 characters already make 10^31, far outside 32 bits, so
    // cutting the token short does not rescue it.
    const Case cases[] = {
        {"digits followed by letters", "12abc\r\n"},
        {"just outside 32 bits", "2147483648\r\n"},
        {"just below 32 bits", "-2147483649\r\n"},
        {"33 digits overflow in the first 32", "100000000000000000000000000000000\r\n"},
        {"a word", "abc\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.bytes);
        TextReader reader(source);
        try {
            reader.readInteger();
            // Reached only when readInteger returns normally. ADD_FAILURE is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), 106);
            EXPECT_STREQ(error.what(), "入力値が数値ではありません");
        }
    }
}

TEST(TextReader, ReadsStringLinesWholeAsBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> expected;
    };
    // Longer than the read buffer, so it is read in pieces.
    const std::string longLine(5000, 'x');
    // readString stops before the line end and leaves it for skipLine; were it consumed, the skip
    // would swallow the following line and "\r\n\r\nz" would not give two empty strings and then
    // z. The NUL case passes its lengths explicitly, since building a std::string from a plain
    // literal would stop at the first NUL.
    const Case cases[] = {
        {"no trimming", "  a b \t\r\nc\r\n", {"  a b \t", "c"}},
        {"empty lines", "\r\n\r\nz\r\n", {"", "", "z"}},
        {"LF alone stays in the line", "a\nb\r\nc", {"a\nb", "c"}},
        {"after the end of the file lines read empty", "a\r\n", {"a", "", ""}},
        {"last line without line end", "a\r\nb", {"a", "b"}},
        {"Ctrl-Z ends the file",
         "a\r\nb\x1a"
         "c\r\nd\r\n",
         {"a", "b", ""}},
        {"Shift-JIS bytes unchanged",
         "\x82\xa0\x83\x5c\r\n\x8e\x52\r\n",
         {"\x82\xa0\x83\x5c", "\x8e\x52"}},
        {"long lines, longer than the read buffer",
         longLine + "\r\n" + longLine + "\r\n",
         {longLine, longLine}},
        {"NUL bytes are data", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readStringLines(c.bytes, c.expected.size()), c.expected);
    }
}

TEST(TextReader, AStringLineOfAnyLengthIsReadWhole) {
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t lineBytes;
    };
    // Lines ended by LF alone are one line: LF is an ordinary byte.
    std::string lfOnly;
    while (lfOnly.size() < 4500) lfOnly += "\x83\x41\x83\x8b\x83\x66\x83\x42\x83\x58\n";
    // Each pass appends 11 bytes, so the loop ends at 4510 and this trims the text to exactly
    // 4500.
    lfOnly.resize(4500);
    const Case cases[] = {
        {"4,500 bytes of LF-ended names", lfOnly, 4500},
        {"a line without end of 1 MiB", std::string(1 << 20, '\0'), 1 << 20},
        {"a long line then a short one", std::string(70000, 'n') + "\r\nx\r\n", 70000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySource source(c.bytes);
        TextReader reader(source);
        const std::string line = reader.readString();
        EXPECT_EQ(line.size(), c.lineBytes);
        // The expected line is the front of the input without its CR LF, so lineBytes must leave
        // the line end out.
        EXPECT_EQ(line, c.bytes.substr(0, c.lineBytes));
    }
}

TEST(TextReader, CRLFSplitAcrossReadsStillEndsOneLine) {
    // A source that hands out one byte at a time puts every CR and LF in a read of its own.
    class OneByteSource final : public platform::ByteSource {
      public:
        // Keeps only a view, so the bytes must outlive the source; the literal used below lives
        // for the whole program.
        explicit OneByteSource(std::string_view bytes) : bytes_(bytes) {}
        std::size_t readSome(std::span<char> buffer) override {
            // Zero signals the end of the data.
            if (bytes_.empty() || buffer.empty()) return 0;
            buffer[0] = bytes_.front();
            bytes_.remove_prefix(1);
            return 1;
        }

      private:
        std::string_view bytes_;
    };
    // The empty second line is the telling one. If skipLine forgot that a CR had just ended the
    // line, the LF arriving in the next read would be left over, and readString, which treats LF
    // as data, would return "\n" instead of "". readInteger alone would hide this, as it skips a
    // leading LF as a blank.
    OneByteSource source("12 x\r\n\r\nname\r\n34\r\n");
    TextReader reader(source);
    EXPECT_EQ(reader.readInteger(), 12);
    reader.skipLine();
    EXPECT_EQ(reader.readString(), "");
    reader.skipLine();
    EXPECT_EQ(reader.readString(), "name");
    reader.skipLine();
    EXPECT_EQ(reader.readInteger(), 34);
    reader.skipLine();
    // Holds only if the final LF was consumed together with its CR.
    EXPECT_TRUE(reader.atEnd());
}

TEST(TextWriter, EndsEveryLineWithCRLFAndWritesPlainDecimal) {
    platform::TextWriter writer;
    writer.writeInteger(0);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has
    // no direct int literal.
    writer.writeInteger(-2147483647 - 1);
    writer.writeInteger(2147483647);
    writer.writeString("");
    writer.writeString("\x82\xa0 b");
    // An empty string still produces its own CR LF, and nothing follows the last line end, not
    // even a Ctrl-Z.
    EXPECT_EQ(writer.bytes(), "0\r\n-2147483648\r\n2147483647\r\n\r\n\x82\xa0 b\r\n");
}

// gtest constructs a new fixture object for each test, so folder_ is not shared between them.
class FileSourceTest : public ::testing::Test {
  protected:
    testing_support::TempFolder folder_;
};

TEST_F(FileSourceTest, ReadsAFileThroughTheReader) {
    const std::filesystem::path path = folder_ / "numbers.dat";
    testing_support::writeFileBytes(path, "42\r\nname\r\n");
    platform::FileSource source(path.string());
    TextReader reader(source);
    EXPECT_EQ(reader.readInteger(), 42);
    reader.skipLine();
    EXPECT_EQ(reader.readString(), "name");
}

TEST_F(FileSourceTest, OpenFailuresCarryTheCodeOfTheCause) {
    std::filesystem::create_directory(folder_ / "a_folder");
    testing_support::writeFileBytes(folder_ / "plain_file", "x");
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang
    // the test instead of failing it.
    ASSERT_EQ(::mkfifo((folder_ / "fifo.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder_ / "zero.dat");
    testing_support::writeFileBytes(folder_ / "large.dat", "1\r\n");
    // Extends the file to one byte past the bound without writing the content out; the added bytes
    // read as zeros.
    std::filesystem::resize_file(folder_ / "large.dat", platform::kMaxDataFileBytes + 1);
    struct Case {
        const char* name;
        std::filesystem::path path;
        int code;
    };
    // Code 2 is for a missing file in a folder that exists, 3 for a path whose folder part is
    // missing or is not a folder. The system's open reports ENOENT for both a missing file and a
    // missing folder, so errno alone cannot separate the first two cases. Code 5 covers things
    // that exist but are not regular files, with links followed to their target.
    const Case cases[] = {
        {"missing file", folder_ / "missing.dat", 2},
        {"missing folder", folder_.path() / "no_such_folder" / "my.dat", 3},
        {"a file used as a folder", folder_.path() / "plain_file" / "my.dat", 3},
        {"a folder where the file should be", folder_ / "a_folder", 5},
        {"a FIFO, which a blocking open would wait on for ever", folder_ / "fifo.dat", 5},
        {"a link to a device that never ends", folder_ / "zero.dat", 5},
        {"a file over the bound", folder_ / "large.dat", platform::kIoFileTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The constructor itself has to throw; no read is attempted.
            platform::FileSource source(c.path.string());
            ADD_FAILURE() << "opened";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.what(), platform::ioErrorMessage(c.code));
        }
    }
}

TEST_F(FileSourceTest, TheFileBoundIsWhatBoundsALine) {
    const std::filesystem::path path = folder_ / "one_line.dat";
    // No line end is written, so the whole file is a single line and a file of exactly the bound
    // must come back complete. One more byte is refused at opening.
    testing_support::writeFileBytes(path, std::string(platform::kMaxDataFileBytes, 'n'));
    platform::FileSource atBound(path.string());
    EXPECT_EQ(TextReader(atBound).readString().size(), platform::kMaxDataFileBytes);

    testing_support::writeFileBytes(path, std::string(platform::kMaxDataFileBytes + 1, 'n'));
    try {
        platform::FileSource overBound(path.string());
        ADD_FAILURE() << "opened";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), platform::kIoFileTooLarge);
    }
}

TEST_F(FileSourceTest, AFileUpToTheBoundReadsAndOneThatGrowsPastItIsRefused) {
    const std::filesystem::path path = folder_ / "growing.dat";
    testing_support::writeFileBytes(path, std::string(100, ' ') + "7\r\n");
    // The file is 100 blanks plus "7\r\n", 103 bytes, so it sits exactly on the bound given here.
    platform::FileSource atBound(path.string(), 103);
    EXPECT_EQ(TextReader(atBound).readInteger(), 7);

    // Must be opened before the append: the file then still fits, whereas at 106 bytes the
    // constructor would throw outside the try block.
    platform::FileSource source(path.string(), 103);
    // Grows after the open, as a file being written by another program may.
    std::ofstream(path, std::ios::binary | std::ios::app) << "8\r\n";
    TextReader reader(source);
    try {
        // The refusal may come from any of these calls, depending on how much the reader fetches
        // at once; the test requires only that it comes before the second number is returned.
        reader.readInteger();
        reader.skipLine();
        reader.readInteger();
        ADD_FAILURE() << "read past the bound";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), platform::kIoFileTooLarge);
        EXPECT_STREQ(error.what(), "ﾌｧｲﾙが大きすぎます");
    }
}

}  // namespace
