// RIFF chunk reading over a byte source (a file or a memory image).
//
// The reader owns nothing but a reference to its source. Fields are little-endian and decoded
// byte by byte; four-character codes are 32-bit values with the first character in the lowest
// byte. Every size is checked against the bytes that remain in the source before the reader
// seeks or reads, sizes are 64-bit, and a search only ever moves forward, so a forged or
// truncated file cannot make it loop, read out of bounds or allocate. Nothing here throws:
// searches return Found, End (no such chunk before the end of the range) or Invalid (the range
// ends inside a chunk header). Any thread may use its own reader and source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/regular_file.h"

namespace platform {

inline uint16_t readLe16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline uint32_t readLe32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// The 32-bit value of a four-character code such as "RIFF" or "fmt ".
constexpr uint32_t fourCc(const char (&code)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(code[0])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[3])) << 24);
}

// A chunk of odd size is followed by one filler byte that belongs to no chunk.
constexpr uint64_t chunkSizeWithPadding(uint64_t chunkSizeBytes) {
    return chunkSizeBytes + (chunkSizeBytes & 1u);
}

// Random-access bytes. readAt returns how many bytes it copied (fewer at the end).
class RandomAccessBytes {
  public:
    virtual ~RandomAccessBytes() = default;
    virtual uint64_t sizeBytes() const = 0;
    virtual size_t readAt(uint64_t offset, void* destination, size_t countBytes) = 0;
};

// A memory image; the caller keeps the bytes alive while the source is used.
class MemoryBytes final : public RandomAccessBytes {
  public:
    MemoryBytes(const void* bytes, uint64_t sizeBytes);
    uint64_t sizeBytes() const override { return sizeBytes_; }
    size_t readAt(uint64_t offset, void* destination, size_t countBytes) override;

  private:
    const uint8_t* bytes_;
    uint64_t sizeBytes_;
};

// A regular file opened read-only; the descriptor closes with the object. The open never blocks
// (a FIFO or a device in the file's place is refused at once, platform/regular_file.h), and a
// file larger than its bound is refused before it is read. Small reads are served from a window
// of the file kept in memory, so walking many small chunk headers costs no system call each.
class FileBytes final : public RandomAccessBytes {
  public:
    // Returns false (and stays closed) when the path cannot be opened, is not a regular file or
    // holds more than maxBytes.
    bool open(const std::string& path, uint64_t maxBytes = UINT64_MAX);
    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    uint64_t sizeBytes() const override { return sizeBytes_; }
    size_t readAt(uint64_t offset, void* destination, size_t countBytes) override;

  private:
    static constexpr size_t kWindowBytes = 64 * 1024;

    RegularFile file_;
    uint64_t sizeBytes_ = 0;
    std::unique_ptr<uint8_t[]> window_;
    uint64_t windowOffset_ = 0;
    size_t windowBytes_ = 0;
};

// The earlier name of FileBytes, still used by a game test; an alias creates no symbols of its
// own, so it cannot clash with the record reader's FileSource at link time.
using FileSource = FileBytes;

struct RiffChunk {
    uint32_t id = 0;
    uint64_t sizeBytes = 0;   // as declared in the header, unchecked against the source
    uint64_t dataOffset = 0;  // first byte after the 8-byte header
    uint32_t formType = 0;    // the form of a RIFF chunk; 0 for other chunks

    // First byte after the chunk and its filler byte (where the next chunk header stands).
    uint64_t nextOffset() const { return dataOffset + chunkSizeWithPadding(sizeBytes); }
    // End of the chunk's contents, used as the range when searching inside a form.
    uint64_t endOffset() const { return dataOffset + sizeBytes; }
};

enum class RiffStatus { Found, End, Invalid };

struct RiffSearch {
    RiffStatus status = RiffStatus::End;
    RiffChunk chunk;
};

class RiffReader {
  public:
    explicit RiffReader(RandomAccessBytes& source) : source_(source) {}

    // Top-level chunks from the start of the source: the first "RIFF" whose form is formType.
    // A found form's contents start after its form type (dataOffset points there).
    RiffSearch findForm(uint32_t formType);

    // Chunks in [fromOffset, rangeEnd): the first one with this id. Other chunks are skipped by
    // their sizes and filler bytes.
    RiffSearch findChunk(uint64_t fromOffset, uint64_t rangeEnd, uint32_t id);

    // Bytes from offset up to the end of the source, 0 past it.
    uint64_t bytesRemainingFrom(uint64_t offset) const;

    // Copies up to countBytes from offset; returns the count copied.
    size_t read(uint64_t offset, void* destination, size_t countBytes) {
        return source_.readAt(offset, destination, countBytes);
    }

  private:
    RandomAccessBytes& source_;
};

}  // namespace platform
