// The sample queue of a wave output device: the mixer's bytes, addressed by stream offsets that
// count them from the open and never go back, each kept as the sample the output is handed
// (output_gain.h: at the player's volume, in the output's format, one or two bytes wide), in a
// buffer that wraps around and grows only while more is queued than its owner lets go of. The
// owner appends at the end, reads any span it still keeps (copied out, or in pieces that stop at
// the buffer's seam), and drops the queued samples after an offset (a reset), after which appends
// write over them. Offsets and counts are the mixer's bytes throughout; only what is read out is
// in the output's bytes, sampleBytes() for each.
//
// Not thread-safe: the owner serialises the calls (a device's mutex). Nothing throws but the
// sized constructor; reserve() reports a failure to grow and leaves the samples as they were.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/output_gain.h"

namespace platform {

class ByteRing {
  public:
    // An empty ring with no room; a sized one holds `capacityBytes` (a power of two) of the
    // mixer's bytes from the start and throws std::bad_alloc when that cannot be had.
    explicit ByteRing(OutputSamples format = OutputSamples::kUnsigned8) : format_(format) {}
    explicit ByteRing(std::size_t capacityBytes, OutputSamples format = OutputSamples::kUnsigned8);

    OutputSamples format() const { return format_; }
    // The output's bytes for one of the mixer's.
    std::size_t sampleBytes() const { return platform::sampleBytes(format_); }
    // Offset just after the last byte queued.
    std::uint64_t end() const { return end_; }
    // The mixer's bytes the buffer holds room for: a power of two, or 0 before any.
    std::size_t capacityBytes() const { return buffer_.size() / sampleBytes(); }

    // Makes room for `bytes` more after end() while the bytes from `keepFrom` (at most end()) on
    // stay readable; those before it may be written over. At least doubles the room when it must
    // grow. False when the memory cannot be had: nothing changed then.
    bool reserve(std::uint64_t keepFrom, std::uint64_t bytes);
    // Appends the mixer's `bytes` bytes of `data` as the output's samples at the current volume,
    // or `bytes` silent samples; room for them was reserved.
    void append(const std::uint8_t* data, std::size_t bytes);
    void appendSilence(std::size_t bytes);
    // Forgets the bytes from `offset` (at most end()) on: the end moves back to it and the next
    // appends write over them.
    void dropFrom(std::uint64_t offset);

    // Copies the samples of the `bytes` bytes from offset `from` on (all kept, before end()) to
    // `out`, which takes bytes × sampleBytes().
    void copyOut(std::uint64_t from, std::size_t bytes, std::uint8_t* out) const;
    // The samples of the longest piece from `from` on, of at most `bytes` of the mixer's bytes,
    // that does not cross the buffer's seam (for a caller that hands them on in place); the
    // piece covers size() / sampleBytes() of the mixer's bytes.
    std::span<const std::uint8_t> piece(std::uint64_t from, std::uint64_t bytes) const;

  private:
    // Writes the samples of `bytes` of `data` (or silence when null) at offset `at`, across the
    // seam.
    void place(std::uint64_t at, const std::uint8_t* data, std::size_t bytes);
    // Copies `bytes` kept in this ring from `at` on into `to` at the same offsets, across seams.
    void moveInto(ByteRing& to, std::uint64_t at, std::uint64_t bytes) const;

    OutputSamples format_;
    std::vector<std::uint8_t> buffer_;  // offset o lives at (o & (capacity - 1)) × sampleBytes
    std::uint64_t end_ = 0;
};

}  // namespace platform
