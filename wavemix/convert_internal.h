// Conversion of loaded sample data to the session's output format (8-bit unsigned PCM).
// Each step takes ownership of its input buffer: it returns the input when its property already
// matches, otherwise a new buffer, and the input is released either way (also when it raises).
// A result that would hold no bytes raises the memory message, as a failed allocation does.
// Integer arithmetic, one pass per step. Raises EWaveMixError.
#pragma once

#include <cstdint>
#include <memory>

#include "wavemix/wavemix.h"

namespace wavemix {

struct SampleBuffer {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t sizeBytes = 0;
};

// The largest converted wave: 64 MiB is over 25 minutes at 44100 Hz stereo. A header that
// declares a tiny source rate would otherwise make upsampling ask for gigabytes from a few
// bytes of data; such a request is treated as the failed allocation it would be.
inline constexpr uint64_t kMaxSampleBytes = uint64_t{64} << 20;

// A buffer of sizeBytes uninitialised bytes; the memory message when it is empty, larger than
// kMaxSampleBytes, or the allocation fails.
SampleBuffer allocateSamples(uint64_t sizeBytes);

SampleBuffer ConvertBits(SampleBuffer input, uint16_t sourceBits, uint16_t targetBits);
SampleBuffer ConvertChannels(SampleBuffer input, uint16_t sourceChannels, uint16_t targetChannels);
SampleBuffer ConvertRate(SampleBuffer input, uint32_t sourceRate, uint32_t targetRate,
                         uint16_t channels);
SampleBuffer ConvertToSessionFormat(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                    SampleBuffer input);

}  // namespace wavemix
