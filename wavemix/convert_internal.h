// Conversion of loaded sample data to the session's output format (8-bit unsigned PCM).
// Each step takes ownership of its input buffer: it returns the input when its property already
// matches, otherwise a new buffer, and the input is released either way (also when it raises).
// A result that would hold no bytes raises the memory message, as a failed allocation does.
// Integer arithmetic, one pass per step. Raises EWaveMixError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "wavemix/wavemix.h"

namespace wavemix {

struct SampleBuffer {
    std::unique_ptr<uint8_t[]> bytes;
    uint32_t sizeBytes = 0;
};

// The largest converted wave. 64 MiB of output is about 12.7 minutes in the largest output
// format (8-bit stereo at 44100 Hz) and 101 minutes in the game's (8-bit mono at 11025 Hz). The
// cap holds the result, not the source: a 6.5-minute 16-bit stereo source at 44100 Hz (68.8 MB)
// becomes 4.3 MB in the game's format. A header that declares a tiny source rate would otherwise
// make upsampling ask for gigabytes from a few bytes of data; such a result is refused, before
// anything is allocated for it, as the failed allocation it would be.
inline constexpr uint64_t kMaxSampleBytes = uint64_t{64} << 20;

// A buffer of sizeBytes uninitialised bytes; the memory message when it is empty, larger than a
// 32-bit size, or the allocation fails. A source buffer is never larger than the bytes its file
// holds: the loader checks the declared size against them first.
SampleBuffer allocateSamples(uint64_t sizeBytes);

// The bytes ConvertToSessionFormat makes of sourceBytes bytes in the source format, or nothing
// when it refuses the format (with an error of its own).
std::optional<uint64_t> ConvertedSizeBytes(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                           uint64_t sourceBytes);
// The memory message when the converted wave would be larger than kMaxSampleBytes.
void RequireConvertedSizeWithinCap(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                   uint64_t sourceBytes);

// Drops a partial last frame (one byte of a stereo wave), so that a wave appended or looped
// after it starts on a whole frame; a result without a whole frame is refused with the memory
// message, like any empty result.
SampleBuffer DropPartialFrame(SampleBuffer samples, uint16_t frameBytes);

SampleBuffer ConvertBits(SampleBuffer input, uint16_t sourceBits, uint16_t targetBits);
SampleBuffer ConvertChannels(SampleBuffer input, uint16_t sourceChannels, uint16_t targetChannels);
SampleBuffer ConvertRate(SampleBuffer input, uint32_t sourceRate, uint32_t targetRate,
                         uint16_t channels);
// Refuses a result over the cap before converting (RequireConvertedSizeWithinCap).
SampleBuffer ConvertToSessionFormat(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                    SampleBuffer input);

}  // namespace wavemix
