/*
 * Checks the search for chunks in RIFF data and the file source that feeds it. The reader tests
 * build small images in memory with Bytes, wrap them in MemoryBytes and hand that to a RiffReader;
 * findForm locates the form, and its data and end offsets then bound a findChunk call. Search
 * results come back as a status, where End means that the range ran out cleanly and Invalid that a
 * chunk header was cut. The FileBytes tests cover which paths may be opened and whether readAt
 * returns the exact bytes at any offset.
 */
#include "platform/riff_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using platform::fourCc;
using platform::MemoryBytes;
using platform::RiffReader;
using platform::RiffStatus;

// Builds RIFF images byte by byte so that each test shows its layout.
struct Bytes {
    std::vector<uint8_t> data;
    // The array reference of five accepts a literal of four characters plus its terminator, and
    // only the four are stored. Returning the object lets calls be chained in the order of the
    // layout.
    Bytes& tag(const char (&code)[5]) {
        data.insert(data.end(), code, code + 4);
        return *this;
    }
    // Writes the lowest byte first, whatever the byte order of the host: 4 becomes 04 00 00 00.
    // The value is stored as given, so a test can state a size that does not match the bytes that
    // follow.
    Bytes& u32(uint32_t value) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    Bytes& fill(size_t count, uint8_t value = 0xAA) {
        data.insert(data.end(), count, value);
        return *this;
    }
};

TEST(RiffReader, DecodesLittleEndianFieldsByteByByte) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03, 0xF4};
    EXPECT_EQ(0x0201u, platform::readLe16(bytes));
    EXPECT_EQ(0xF4030201u, platform::readLe32(bytes));
    // The first character lands in the lowest byte, so a code compares equal to the four bytes
    // read as a little-endian number: 'f' is 0x66 and the final blank 0x20.
    EXPECT_EQ(0x20746D66u, fourCc("fmt "));
    EXPECT_EQ(5u, platform::chunkSizeWithPadding(5) - 1);
    EXPECT_EQ(6u, platform::chunkSizeWithPadding(6));
}

TEST(RiffReader, SkipsChunksByTheirSizesAndOddSizeFillerBytes) {
    Bytes image;
    // The size counts what follows the size field: 4 for the form type, 8 + 3 + 1 for junk with
    // its filler byte, and 8 + 2 for fmt, 26 in all. The junk chunk's own size stays 3, without
    // the filler.
    image.tag("RIFF").u32(4 + 8 + 3 + 1 + 8 + 2).tag("WAVE");
    image.tag("junk").u32(3).fill(3).fill(1, 0);  // odd size: one filler byte
    image.tag("fmt ").u32(2).fill(2, 0x11);
    MemoryBytes source(image.data.data(), image.data.size());
    RiffReader reader(source);

    const auto form = reader.findForm(fourCc("WAVE"));
    ASSERT_EQ(RiffStatus::Found, form.status);
    EXPECT_EQ(12u, form.chunk.dataOffset);
    const auto fmt =
        reader.findChunk(form.chunk.dataOffset, form.chunk.endOffset(), fourCc("fmt "));
    ASSERT_EQ(RiffStatus::Found, fmt.status);
    EXPECT_EQ(2u, fmt.chunk.sizeBytes);
    // The form's data starts at 12, the junk header takes 8, its padded data 4 and the fmt header
    // 8, which gives 32. Without the filler the search would look for the next header one byte
    // early, at 23 instead of 24.
    EXPECT_EQ(12u + 8 + 4 + 8, fmt.chunk.dataOffset);
}

TEST(RiffReader, FindsTheWaveFormBehindOtherTopLevelChunks) {
    Bytes image;
    image.tag("LIST").u32(5).fill(5).fill(1, 0);
    image.tag("RIFF").u32(4).tag("AVI ");
    image.tag("RIFF").u32(4).tag("WAVE");
    MemoryBytes source(image.data.data(), image.data.size());
    RiffReader reader(source);
    const auto form = reader.findForm(fourCc("WAVE"));
    ASSERT_EQ(RiffStatus::Found, form.status);
    // LIST takes 8 + 5 + 1 = 14 bytes and the AVI form 12, then 12 more lead past the WAVE header
    // and its type to offset 38. A RIFF chunk of another type is skipped, not taken as the end of
    // the search.
    EXPECT_EQ(14u + 12 + 12, form.chunk.dataOffset);
    // The form's size leaves out its type: 4 stated bytes minus the 4 of "WAVE" leave 0.
    EXPECT_EQ(0u, form.chunk.sizeBytes);
}

TEST(RiffReader, SearchesEndWithoutReadingPastTheSource) {
    struct Case {
        const char* name;
        Bytes image;
        RiffStatus expected;
    };
    std::vector<Case> cases;
    cases.push_back({"empty source", Bytes{}, RiffStatus::End});
    cases.push_back(
        {"RIFF chunk cut before its form type", Bytes{}.tag("RIFF").u32(4), RiffStatus::End});
    cases.push_back({"only a partial header", Bytes{}.fill(5), RiffStatus::Invalid});
    // Rounding the odd size 0xFFFFFFFF up to an even one gives 2^32, which no longer fits in 32
    // bits. The search has to end there, not wrap round to an earlier offset.
    cases.push_back({"forged huge size skips to the end",
                     Bytes{}.tag("junk").u32(0xFFFFFFFFu).fill(16), RiffStatus::End});
    cases.push_back(
        {"not a RIFF form at all", Bytes{}.tag("RIFF").u32(4).tag("AVI "), RiffStatus::End});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBytes source(c.image.data.data(), c.image.data.size());
        RiffReader reader(source);
        EXPECT_EQ(c.expected, reader.findForm(fourCc("WAVE")).status);
    }
}

TEST(RiffReader, ChunkSearchStaysInsideItsRange) {
    Bytes image;
    image.tag("abcd").u32(4).fill(4).tag("data").u32(2).fill(2);
    MemoryBytes source(image.data.data(), image.data.size());
    RiffReader reader(source);
    // The first chunk fills bytes 0 to 11, so a range ending at 12 stops on a chunk boundary and
    // gives End. Ending at 16 leaves only 4 of the 8 header bytes, which is Invalid, and 22 takes
    // in the whole data chunk.
    EXPECT_EQ(RiffStatus::End, reader.findChunk(0, 12, fourCc("data")).status);
    EXPECT_EQ(RiffStatus::Invalid, reader.findChunk(0, 16, fourCc("data")).status);
    EXPECT_EQ(RiffStatus::Found, reader.findChunk(0, 22, fourCc("data")).status);
    EXPECT_EQ(4u, reader.bytesRemainingFrom(18));
    // An offset past the 22 bytes gives 0 and not the huge number an unsigned subtraction would
    // wrap to.
    EXPECT_EQ(0u, reader.bytesRemainingFrom(99));
}

TEST(FileBytes, ReadsARegularFileAndRefusesFoldersAndMissingPaths) {
    const std::string path = ::testing::TempDir() + "riff_reader_test.bin";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(nullptr, file);
        std::fputs("RIFFxyz", file);
        std::fclose(file);
    }
    platform::FileBytes source;
    ASSERT_TRUE(source.open(path));
    EXPECT_EQ(7u, source.sizeBytes());
    // The zeroed buffer supplies the terminator for the string comparison: readAt asks for 8 bytes
    // from offset 4, gets the 3 that are left and adds nothing after them.
    char buffer[8] = {};
    EXPECT_EQ(3u, source.readAt(4, buffer, sizeof buffer));
    EXPECT_EQ(std::string("xyz"), buffer);
    std::remove(path.c_str());

    platform::FileBytes folder;
    EXPECT_FALSE(folder.open(::testing::TempDir()));
    platform::FileBytes missing;
    EXPECT_FALSE(missing.open(path + ".missing"));
}

TEST(FileBytes, RefusesFifosDevicesAndFilesOverTheBoundWithoutBlocking) {
    testing_support::TempFolder folder;
    ASSERT_EQ(0, ::mkfifo((folder / "fifo.wav").c_str(), 0600));
    std::filesystem::create_symlink("/dev/zero", folder / "zero.wav");
    testing_support::writeFileBytes(folder / "sized.wav", std::string(100, 'R'));
    for (const char* name : {"fifo.wav", "zero.wav"}) {
        SCOPED_TRACE(name);
        platform::FileBytes source;
        EXPECT_FALSE(source.open((folder / name).string()));
    }
    platform::FileBytes over;
    // The second argument is the largest size accepted, inclusive: 100 bytes are refused at 99 and
    // opened at 100.
    EXPECT_FALSE(over.open((folder / "sized.wav").string(), 99));
    platform::FileBytes at;
    EXPECT_TRUE(at.open((folder / "sized.wav").string(), 100));
}

TEST(FileBytes, ReadsThroughItsWindowExactlyAsTheFileHoldsThem) {
    testing_support::TempFolder folder;
    std::string bytes(200 * 1024, '\0');
    // The pattern repeats every 251 bytes, and 65536 is no multiple of that, so data taken from a
    // place 64 KiB off differs from what is expected.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
    testing_support::writeFileBytes(folder / "long.wav", bytes);
    platform::FileBytes source;
    ASSERT_TRUE(source.open((folder / "long.wav").string()));
    struct Read {
        uint64_t offset;
        size_t count;
    };
    // Forward and backward, inside a window, across its end, large, and past the file's end.
    const Read reads[] = {{0, 8},         {8, 4},          {65530, 12},    {10, 8},
                          {65536, 70000}, {131000, 40000}, {204790, 100},  {300000, 8},
                          {204799, 1},    {1, 65535},      {0, 200 * 1024}};
    for (const Read& read : reads) {
        SCOPED_TRACE(std::to_string(read.offset) + "+" + std::to_string(read.count));
        // The count is checked before the contents, and only the copied part is compared, so the
        // filler beyond it plays no role.
        std::string got(read.count, '\x7F');
        const size_t copied = source.readAt(read.offset, got.data(), read.count);
        const size_t expected =
            read.offset >= bytes.size() ? 0 : std::min(read.count, bytes.size() - read.offset);
        ASSERT_EQ(expected, copied);
        // substr throws when its start lies past the end, so the offset 300000 is first brought
        // down to the file's size of 204800.
        EXPECT_EQ(bytes.substr(std::min<size_t>(read.offset, bytes.size()), expected),
                  got.substr(0, copied));
    }
}

}  // namespace
