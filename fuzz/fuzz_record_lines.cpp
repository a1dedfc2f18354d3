// Feeds arbitrary bytes, as the contents of my.dat and of name.dat, to the data-file readers.
//
// Beyond "no crash, no leak, no unbounded allocation", every input checks what the readers
// promise whatever the bytes:
// - the only error is IoError 106 (a token that is not a number), which name.dat never gives:
//   a string line of any length is read whole;
// - the result does not depend on how the source hands out its bytes (all at once, or in small
//   pieces, so that the reader refills its buffer at odd places), errors included;
// - no string holds a line end (CR) or the end-of-file mark (Ctrl-Z), and the last name entry
//   is never filled;
// - a record that loaded is saved and read back to the same stored fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "game/record.h"
#include "platform/io_error.h"
#include "platform/text_file.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_record_lines: %s\n", what);
    std::abort();
}

// Hands out its bytes in pieces of at most `pieceBytes`, as a slow file or pipe may.
class PiecewiseSource final : public platform::ByteSource {
  public:
    PiecewiseSource(std::string_view bytes, std::size_t pieceBytes)
        : bytes_(bytes), pieceBytes_(pieceBytes) {}

    std::size_t readSome(std::span<char> buffer) override {
        const std::size_t count = std::min({buffer.size(), bytes_.size(), pieceBytes_});
        std::copy_n(bytes_.data(), count, buffer.data());
        bytes_.remove_prefix(count);
        return count;
    }

  private:
    std::string_view bytes_;
    std::size_t pieceBytes_;
};

// The error code of a read, or 0 when it succeeded. Any other exception escapes and is a finding.
template <typename Read>
int errorCodeOf(Read read) {
    try {
        read();
    } catch (const platform::IoError& error) {
        if (error.code() != platform::kIoInvalidNumber) fail("an I/O error other than 106");
        return error.code();
    }
    return 0;
}

bool holdsLineEndOrEndMark(const std::string& text) {
    return text.find('\r') != std::string::npos || text.find('\x1a') != std::string::npos;
}

// A record whose fields differ from anything a load writes, so that a load that stops early
// shows which fields it left alone.
game::tmy recordBeforeLoad() {
    game::tmy my;
    my.name = "before";
    my.save_word_a = 11;
    my.save_word_b = 12;
    my.age = 13;
    my.hp = 14;
    my.bonus_points = 15;
    return my;
}

void checkRecordLines(std::string_view bytes, std::size_t pieceBytes) {
    game::tmy fromMemory = recordBeforeLoad();
    platform::MemorySource memory(bytes);
    const int memoryCode = errorCodeOf([&] { game::ReadRecordLines(memory, fromMemory); });

    game::tmy fromPieces = recordBeforeLoad();
    PiecewiseSource pieces(bytes, pieceBytes);
    const int piecesCode = errorCodeOf([&] { game::ReadRecordLines(pieces, fromPieces); });

    if (memoryCode != piecesCode) fail("my.dat: the error depends on how the bytes arrive");
    if (!(fromMemory == fromPieces)) fail("my.dat: the record depends on how the bytes arrive");
    if (holdsLineEndOrEndMark(fromMemory.name)) fail("my.dat: the name holds CR or Ctrl-Z");
    if (fromMemory.bonus_points != 15) fail("my.dat: a field that is not stored was changed");
    if (memoryCode != 0) return;

    const std::string saved = game::RecordFileBytes(fromMemory);
    game::tmy reread;
    platform::MemorySource savedSource(saved);
    if (errorCodeOf([&] { game::ReadRecordLines(savedSource, reread); }) != 0) {
        fail("my.dat: a saved record does not load");
    }
    if (game::RecordFileBytes(reread) != saved) fail("my.dat: a saved record loads differently");
}

void checkNameLines(std::string_view bytes, std::size_t pieceBytes) {
    game::NameTable fromMemory;
    platform::MemorySource memory(bytes);
    const int memoryCode = errorCodeOf([&] { game::ReadNameLines(memory, fromMemory); });

    game::NameTable fromPieces;
    PiecewiseSource pieces(bytes, pieceBytes);
    const int piecesCode = errorCodeOf([&] { game::ReadNameLines(pieces, fromPieces); });

    // Names are read whole, never as numbers, so nothing can be refused.
    if (memoryCode != 0 || piecesCode != 0) fail("name.dat: a name line was refused");
    if (fromMemory != fromPieces) fail("name.dat: the names depend on how the bytes arrive");
    if (!fromMemory[game::kNamesRead].empty()) fail("name.dat: the last entry was filled");
    std::size_t totalBytes = 0;
    for (const std::string& name : fromMemory) {
        if (holdsLineEndOrEndMark(name)) fail("name.dat: a name holds CR or Ctrl-Z");
        totalBytes += name.size();
    }
    if (totalBytes > bytes.size()) fail("name.dat: the names hold more bytes than the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Piece sizes from 1 to 7 bytes, chosen by the input so every size gets its share.
    const std::size_t pieceBytes = 1 + (size == 0 ? 0 : data[size - 1] % 7);
    checkRecordLines(bytes, pieceBytes);
    checkNameLines(bytes, pieceBytes);
    return 0;
}
