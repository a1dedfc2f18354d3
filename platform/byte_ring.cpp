/*
 * Keeps queued sound in a circular buffer where a stream offset, masked by the capacity, gives the
 * sample's place. Room comes from reserve(), which has to precede append() and appendSilence(),
 * since place() writes without checking for it. Conversion to the output's format happens once, on
 * the way in, so reading and growing are plain memory copies built on piece().
 */
#include "platform/byte_ring.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace platform {

ByteRing::ByteRing(std::size_t capacityBytes, OutputSamples format)
    : format_(format), buffer_(capacityBytes * platform::sampleBytes(format)) {}

bool ByteRing::reserve(std::uint64_t keepFrom, std::uint64_t bytes) {
    const std::uint64_t kept = end_ - keepFrom;
    // Beyond the largest power of two a size holds (in the output's bytes), the doubling below
    // could not reach it.
    const std::uint64_t largestRoom =
        (std::numeric_limits<std::size_t>::max() / 2 + 1) / sampleBytes();
    // Testing `bytes` first keeps the subtraction from wrapping, and comparing this way avoids a
    // sum that could overflow.
    if (bytes > largestRoom || kept > largestRoom - bytes) return false;
    const std::uint64_t needed = kept + bytes;
    if (needed <= capacityBytes()) return true;
    // Starts at 1 because doubling 0 would never end. An empty ring asked for 300 bytes goes 1, 2,
    // 4 and so on to 512, still a power of two as the masks need.
    std::size_t size = std::max<std::size_t>(capacityBytes(), 1);
    while (size < needed) size *= 2;
    ByteRing bigger(format_);
    try {
        bigger.buffer_.resize(size * sampleBytes());
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    // The old buffer stays untouched until the swap. Offsets mean the same in both rings, so
    // `end_` needs no change.
    moveInto(bigger, keepFrom, end_ - keepFrom);
    buffer_.swap(bigger.buffer_);
    return true;
}

void ByteRing::append(const std::uint8_t* data, std::size_t bytes) {
    place(end_, data, bytes);
    end_ += bytes;
}

void ByteRing::appendSilence(std::size_t bytes) {
    place(end_, nullptr, bytes);
    end_ += bytes;
}

void ByteRing::dropFrom(std::uint64_t offset) {
    end_ = offset;
}

void ByteRing::copyOut(std::uint64_t from, std::size_t bytes, std::uint8_t* out) const {
    // Kept bytes imply a capacity above 0, so each piece is non-empty and the loop advances.
    for (std::size_t done = 0; done < bytes;) {
        const std::span<const std::uint8_t> run = piece(from + done, bytes - done);
        std::memcpy(out + done * sampleBytes(), run.data(), run.size());
        done += run.size() / sampleBytes();
    }
}

std::span<const std::uint8_t> ByteRing::piece(std::uint64_t from, std::uint64_t bytes) const {
    const std::size_t capacity = capacityBytes();
    // With no capacity the mask would wrap to all ones and index outside the buffer.
    if (capacity == 0) return {};
    // With a capacity of 8, 6 bytes from offset 13 start at index 5 and stop after 3; the caller
    // asks again from offset 16, index 0.
    const std::size_t at = static_cast<std::size_t>(from & (capacity - 1));
    const std::size_t run = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, capacity - at));
    return {buffer_.data() + at * sampleBytes(), run * sampleBytes()};
}

void ByteRing::moveInto(ByteRing& to, std::uint64_t at, std::uint64_t bytes) const {
    const std::size_t mask = to.capacityBytes() - 1;
    for (std::uint64_t done = 0; done < bytes;) {
        const std::span<const std::uint8_t> run = piece(at + done, bytes - done);
        // The bigger ring's seam may fall inside this piece.
        for (std::size_t copied = 0; copied < run.size();) {
            const std::size_t start = static_cast<std::size_t>((at + done) & mask);
            const std::size_t room = (to.capacityBytes() - start) * sampleBytes();
            const std::size_t part = std::min(run.size() - copied, room);
            std::memcpy(to.buffer_.data() + start * sampleBytes(), run.data() + copied, part);
            copied += part;
            // `copied` counts the output's bytes and `done` the mixer's, hence the division.
            done += part / sampleBytes();
        }
    }
}

void ByteRing::place(std::uint64_t at, const std::uint8_t* data, std::size_t bytes) {
    const std::size_t capacity = capacityBytes();
    const std::size_t mask = capacity - 1;
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t start = static_cast<std::size_t>((at + done) & mask);
        const std::size_t run = std::min(bytes - done, capacity - start);
        std::uint8_t* const to = buffer_.data() + start * sampleBytes();
        if (data != nullptr) {
            toOutputSamples(data + done, run, format_, to);
        } else {
            std::memset(to, silenceByte(format_), run * sampleBytes());
        }
        done += run;
    }
}

}  // namespace platform
