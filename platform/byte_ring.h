// The byte queue of a wave output device: bytes addressed by stream offsets that count from the
// open and never go back, held in a buffer that wraps around and grows only while more is queued
// than its owner lets go of. The owner appends at the end, reads any span it still keeps (copied
// out, or in pieces that stop at the buffer's seam), and drops the queued bytes after an offset
// (a reset), after which appends write over them.
//
// Not thread-safe: the owner serialises the calls (a device's mutex). Nothing throws but the
// sized constructor; reserve() reports a failure to grow and leaves the bytes as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class ByteRing {
  public:
    // What a silent stretch is filled with: the middle of an 8-bit unsigned sample, the only
    // format the devices play.
    static constexpr std::uint8_t kSilence = 0x80;

    // An empty ring with no room; a sized one holds `capacityBytes` (a power of two) from the
    // start and throws std::bad_alloc when that cannot be had.
    ByteRing() = default;
    explicit ByteRing(std::size_t capacityBytes);

    // Offset just after the last byte queued.
    std::uint64_t end() const { return end_; }
    // Bytes the buffer holds room for: a power of two, or 0 before any.
    std::size_t capacityBytes() const { return buffer_.size(); }

    // Makes room for `bytes` more after end() while the bytes from `keepFrom` (at most end()) on
    // stay readable; those before it may be written over. At least doubles the room when it must
    // grow. False when the memory cannot be had: nothing changed then.
    bool reserve(std::uint64_t keepFrom, std::uint64_t bytes);
    // Appends `bytes` bytes of `data`, or of kSilence; room for them was reserved.
    void append(const std::uint8_t* data, std::size_t bytes);
    void appendSilence(std::size_t bytes);
    // Forgets the bytes from `offset` (at most end()) on: the end moves back to it and the next
    // appends write over them.
    void dropFrom(std::uint64_t offset);

    // Copies the `bytes` bytes from offset `from` on (all kept, before end()) to `out`.
    void copyOut(std::uint64_t from, std::size_t bytes, std::uint8_t* out) const;
    // The longest piece from `from` on, of at most `bytes`, that does not cross the buffer's seam
    // (for a caller that hands the bytes on in place).
    std::span<const std::uint8_t> piece(std::uint64_t from, std::uint64_t bytes) const;

  private:
    // Writes `bytes` of `data` (or of kSilence when null) at offset `at`, across the seam.
    void place(std::uint64_t at, const std::uint8_t* data, std::size_t bytes);

    std::vector<std::uint8_t> buffer_;  // offset o lives at o & (size - 1)
    std::uint64_t end_ = 0;
};

}  // namespace platform
