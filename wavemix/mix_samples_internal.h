// Summing unsigned 8-bit sample runs around silence (128) with clipping.
// Pure functions on caller-owned memory; any thread; never throws or allocates. The widest
// instruction set that both the build and the processor offer is chosen on the first call and
// kept; every path gives the same bytes.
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

// The ways MixSamples can run, narrowest first: one sample at a time, 16 with SSE2, 32 with AVX2.
enum class MixPath { kScalar, kSse2, kAvx2 };

// Whether this build and this processor can run `path`.
bool mixPathAvailable(MixPath path);
// The path MixSamples runs on: the widest available one.
MixPath mixPathInUse();
// MixSamples on the given path, which must be available; lets tests hold every path against the
// plain sum on one machine.
void mixSamplesOnPath(MixPath path, uint8_t* out, const uint8_t* const* sources, int sourceCount,
                      size_t countBytes);

// Mixes countBytes samples from a fixed number of sources.
using MixKernel = void (*)(uint8_t* out, const uint8_t* const* sources, size_t countBytes);
// The AVX2 kernels, indexed by source count (2..kMaxSources; the others are null), or null when
// the build has none. They live in a file of their own, the only one compiled for AVX2, and may
// run only once the processor has been asked.
const MixKernel* avx2Kernels();

}  // namespace wavemix
