#include "platform/byte_ring.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace platform {

ByteRing::ByteRing(std::size_t capacityBytes) : buffer_(capacityBytes) {}

bool ByteRing::reserve(std::uint64_t keepFrom, std::uint64_t bytes) {
    const std::uint64_t kept = end_ - keepFrom;
    // Beyond the largest power of two a size holds, the doubling below could not reach it.
    constexpr std::uint64_t kLargestRoom = std::numeric_limits<std::size_t>::max() / 2 + 1;
    if (bytes > kLargestRoom || kept > kLargestRoom - bytes) return false;
    const std::uint64_t needed = kept + bytes;
    if (needed <= buffer_.size()) return true;
    std::size_t size = std::max<std::size_t>(buffer_.size(), 1);
    while (size < needed) size *= 2;
    ByteRing bigger;
    try {
        bigger.buffer_.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    for (std::uint64_t at = keepFrom; at < end_;) {
        const std::span<const std::uint8_t> run = piece(at, end_ - at);
        bigger.place(at, run.data(), run.size());
        at += run.size();
    }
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
    for (std::size_t done = 0; done < bytes;) {
        const std::span<const std::uint8_t> run = piece(from + done, bytes - done);
        std::memcpy(out + done, run.data(), run.size());
        done += run.size();
    }
}

std::span<const std::uint8_t> ByteRing::piece(std::uint64_t from, std::uint64_t bytes) const {
    if (buffer_.empty()) return {};
    const std::size_t at = static_cast<std::size_t>(from & (buffer_.size() - 1));
    const std::size_t run =
        static_cast<std::size_t>(std::min<std::uint64_t>(bytes, buffer_.size() - at));
    return {buffer_.data() + at, run};
}

void ByteRing::place(std::uint64_t at, const std::uint8_t* data, std::size_t bytes) {
    const std::size_t mask = buffer_.size() - 1;
    for (std::size_t done = 0; done < bytes;) {
        const std::size_t start = static_cast<std::size_t>((at + done) & mask);
        const std::size_t run = std::min(bytes - done, buffer_.size() - start);
        if (data != nullptr) {
            std::memcpy(buffer_.data() + start, data + done, run);
        } else {
            std::memset(buffer_.data() + start, kSilence, run);
        }
        done += run;
    }
}

}  // namespace platform
