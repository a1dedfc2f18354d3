/*
 * Walks RIFF chunks by reading each 8-byte header and jumping over the contents by the declared
 * size. findForm uses findChunk to go from one top-level "RIFF" chunk to the next and compares
 * form types; the chunk it returns gives the range for searches inside the form. All bytes come
 * through the source's readAt, where a short count means the data ended or could not be read.
 */
#include "platform/riff_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/posix_io.h"

namespace platform {
namespace {

constexpr uint64_t kChunkHeaderBytes = 8;
constexpr uint64_t kFormTypeBytes = 4;

}  // namespace

// A null pointer counts as an empty image whatever size is given, so readAt never touches it.
MemoryBytes::MemoryBytes(const void* bytes, uint64_t sizeBytes)
    : bytes_(static_cast<const uint8_t*>(bytes)), sizeBytes_(bytes ? sizeBytes : 0) {}

size_t MemoryBytes::readAt(uint64_t offset, void* destination, size_t countBytes) {
    // This test must come first: it keeps the subtraction below from wrapping.
    if (offset >= sizeBytes_) return 0;
    const size_t copied = static_cast<size_t>(std::min<uint64_t>(countBytes, sizeBytes_ - offset));
    std::memcpy(destination, bytes_ + offset, copied);
    return copied;
}

bool FileBytes::open(const std::string& path, uint64_t maxBytes) {
    // Opened in a local object, so a failure leaves this source's current file, size and window as
    // they were.
    RegularFile file;
    if (file.open(path, maxBytes) != 0) return false;
    file_ = std::move(file);
    sizeBytes_ = file_.sizeBytes();
    // Empties the window, or small reads would be served bytes of the file opened before.
    windowBytes_ = 0;
    return true;
}

namespace {

size_t preadAll(int fd, uint64_t offset, void* destination, size_t countBytes) {
    return posix_io::readAllAt(fd, offset, destination, countBytes);
}

}  // namespace

size_t FileBytes::readAt(uint64_t offset, void* destination, size_t countBytes) {
    if (!file_.isOpen()) return 0;
    // A read as large as the window goes straight to the file and leaves the window's contents
    // alone.
    if (countBytes >= kWindowBytes) return preadAll(file_.fd(), offset, destination, countBytes);
    // The whole request must lie in the window. With 65536 bytes held from offset 1000, a read of
    // 8 at 1100 starts 100 bytes in, has 65436 left and is served from memory.
    const bool inWindow = offset >= windowOffset_ && offset - windowOffset_ < windowBytes_ &&
                          windowBytes_ - (offset - windowOffset_) >= countBytes;
    if (!inWindow) {
        if (!window_) window_ = std::make_unique<uint8_t[]>(kWindowBytes);
        // The window is refilled to start at the requested offset, which suits a forward walk;
        // near the file's end it holds fewer bytes, and the copy below is cut to match.
        windowOffset_ = offset;
        windowBytes_ = preadAll(file_.fd(), offset, window_.get(), kWindowBytes);
    }
    const uint64_t start = offset - windowOffset_;
    const size_t copied =
        start < windowBytes_ ? std::min<size_t>(countBytes, windowBytes_ - start) : 0;
    if (copied > 0) std::memcpy(destination, window_.get() + start, copied);
    return copied;
}

uint64_t RiffReader::bytesRemainingFrom(uint64_t offset) const {
    const uint64_t size = source_.sizeBytes();
    return offset < size ? size - offset : 0;
}

RiffSearch RiffReader::findChunk(uint64_t fromOffset, uint64_t rangeEnd, uint32_t id) {
    rangeEnd = std::min(rangeEnd, source_.sizeBytes());
    uint64_t offset = fromOffset;
    while (offset < rangeEnd) {
        // One to seven bytes left over cannot hold a header, so the range is Invalid; only a walk
        // that lands on or beyond its end gives End.
        if (rangeEnd - offset < kChunkHeaderBytes) return {RiffStatus::Invalid, {}};
        uint8_t header[kChunkHeaderBytes];
        if (read(offset, header, sizeof header) != sizeof header) return {RiffStatus::Invalid, {}};
        RiffChunk chunk;
        chunk.id = readLe32(header);
        chunk.sizeBytes = readLe32(header + 4);
        chunk.dataOffset = offset + kChunkHeaderBytes;
        // The chunk is returned with its declared size, which may reach past the range, so callers
        // must check it before trusting it as a length.
        if (chunk.id == id) return {RiffStatus::Found, chunk};
        // Sizes are 32-bit and offsets 64-bit, so the walk always moves forward.
        offset = chunk.nextOffset();
    }
    return {RiffStatus::End, {}};
}

RiffSearch RiffReader::findForm(uint32_t formType) {
    const uint64_t end = source_.sizeBytes();
    uint64_t offset = 0;
    while (offset < end) {
        RiffSearch found = findChunk(offset, end, fourCc("RIFF"));
        if (found.status != RiffStatus::Found) return found;
        RiffChunk& chunk = found.chunk;
        // A chunk too short to hold a form type is passed over, not treated as an error.
        if (chunk.sizeBytes < kFormTypeBytes ||
            bytesRemainingFrom(chunk.dataOffset) < kFormTypeBytes) {
            offset = chunk.nextOffset();
            continue;
        }
        uint8_t type[kFormTypeBytes];
        if (read(chunk.dataOffset, type, sizeof type) != sizeof type)
            return {RiffStatus::Invalid, {}};
        chunk.formType = readLe32(type);
        if (chunk.formType == formType) {
            // Both fields move by 4, so endOffset() stays the same: data at 8 with size 100
            // becomes data at 12 with size 96, ending at 108 either way.
            chunk.dataOffset += kFormTypeBytes;
            chunk.sizeBytes -= kFormTypeBytes;
            return found;
        }
        offset = chunk.nextOffset();
    }
    return {RiffStatus::End, {}};
}

}  // namespace platform
