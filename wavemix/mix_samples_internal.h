// Summing unsigned 8-bit sample runs around silence (128) with clipping.
// Pure functions on caller-owned memory; any thread; never throws or allocates.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wavemix {

inline constexpr int kMaxSources = 8;
inline constexpr uint8_t kSilenceByte = 0x80;

// out[i] = clamp(128 + sum over sources of (source[i] - 128), 0, 255) for i < countBytes.
// No source fills with silence, one source is a plain copy. sourceCount is 0..kMaxSources;
// out may not overlap the sources.
void MixSamples(uint8_t* out, const uint8_t* const* sources, int sourceCount, size_t countBytes);

}  // namespace wavemix
