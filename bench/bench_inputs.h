// Inputs shared by the benchmarks: deterministic noise, so that a benchmark and its yardstick
// work on the same bytes. Any thread; allocates the returned vector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bench {

// `count` bytes from a linear congruential generator started at `seed`; the same seed gives the
// same bytes as the mixer benchmark's noise.
inline std::vector<uint8_t> noiseBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}

}  // namespace bench
