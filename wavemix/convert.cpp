/*
 * Turns loaded PCM data into the session's output format on the CPU, in up to three passes: sample
 * width, then channel count, then sample rate. ConvertToSessionFormat drives them, moving one
 * SampleBuffer through the chain so that each step frees its input when it makes a new buffer. The
 * order matters: the channel and rate steps treat one byte as one sample, so 16-bit data must be
 * narrowed first. ConvertedSizeBytes repeats the same arithmetic on byte counts alone, so an
 * oversized result is refused before any pass runs; a change to a step's sizes or accepted formats
 * must be made there too.
 */
#include <cstdint>
#include <new>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "wavemix/convert_internal.h"

namespace wavemix {
namespace {

// The midpoint of unsigned 8-bit PCM. Averages are taken as distances from it, so truncation pulls
// loud and quiet sides alike toward silence.
constexpr int kSilence = 128;

[[noreturn]] void raiseUnsupported() {
    throw EWaveMixError(WaveMixMessage::FormatNotSupported);
}

// Frame i of an upsampled stream: k frames from a towards b, a step of (b - a) / k truncated
// toward zero, so the last of them may stop short of b.
void InterpolateFrames(const uint8_t* frameA, const uint8_t* frameB, uint16_t channels,
                       uint32_t factor, uint8_t* out) {
    for (uint16_t c = 0; c < channels; ++c) {
        const int a = frameA[c];
        // The division is signed, so falling slopes also truncate toward zero. From 100 to 107
        // with factor 4 the step is 1 and the output 100, 101, 102, 103; from 10 to 3 it is -1 and
        // gives 10, 9, 8, 7. The error does not build up, because the next group starts at the
        // exact value of b.
        const int step = (static_cast<int>(frameB[c]) - a) / static_cast<int>(factor);
        for (uint32_t m = 0; m < factor; ++m) {
            out[m * channels + c] = static_cast<uint8_t>(a + static_cast<int>(m) * step);
        }
    }
}

// The common mono cases of InterpolateFrames (11025 to 22050 or 44100 Hz, 22050 to 44100 Hz),
// with the factor fixed so the loop has no inner loop left to run.
template <int kFactor>
void upsampleMono(const uint8_t* in, uint32_t frames, uint8_t* out) {
    // Stops before the last input frame, which has no successor to slope toward; ConvertRate fills
    // that frame's outputs. Writing the test as i + 1 < frames avoids the wrap that frames - 1
    // would have at zero.
    for (uint32_t i = 0; i + 1 < frames; ++i) {
        const int a = in[i];
        const int step = (static_cast<int>(in[i + 1]) - a) / kFactor;
        for (int m = 0; m < kFactor; ++m) out[i * kFactor + m] = static_cast<uint8_t>(a + m * step);
    }
}

// One output frame from q input frames: the mean distance from silence, truncated toward zero.
void AverageFrames(const uint8_t* frames, uint16_t channels, uint32_t step, uint8_t* out) {
    for (uint16_t c = 0; c < channels; ++c) {
        int64_t sum = 0;
        for (uint32_t j = 0; j < step; ++j) sum += frames[j * channels + c] - kSilence;
        // The mean distance lies between -128 and 127, so adding the midpoint back always fits a
        // byte.
        out[c] = static_cast<uint8_t>(sum / static_cast<int64_t>(step) + kSilence);
    }
}

// The common mono cases of AverageFrames (44100 or 22050 to 11025 Hz, 44100 to 22050 Hz), with
// the step fixed; all but the last output frame.
template <int kStep>
void downsampleMono(const uint8_t* in, uint32_t outFrames, uint8_t* out) {
    static_assert(kStep == 2 || kStep == 4);
    // With u the plain sum of the step's bytes, (u - 128k) / k truncated toward zero, plus 128,
    // is u / k rounded down when u >= 128k and rounded up below: the same lean toward silence
    // as AverageFrames, in unsigned arithmetic that vectorises.
    for (uint32_t r = 0; r + 1 < outFrames; ++r) {
        unsigned sum = 0;
        for (int j = 0; j < kStep; ++j) sum += in[r * kStep + j];
        // Adding kStep - 1 below silence turns the floor into a round up. For the bytes 127 and
        // 128 the sum 255 is under 256, so the result is (255 + 1) / 2 = 128, as AverageFrames
        // gives: -1 / 2 truncates to 0, plus 128.
        out[r] = static_cast<uint8_t>((sum + (sum < 128u * kStep ? kStep - 1 : 0)) / kStep);
    }
}

// The floor of the mean of each left/right pair.
void stereoToMono(const uint8_t* in, uint32_t frames, uint8_t* out) {
    uint32_t i = 0;
#if defined(__SSE2__)
    // Each pass reads 32 interleaved bytes and writes 16. In a 16-bit lane the mask keeps the left
    // sample and the shift by 8 brings down the right one; their sum is at most 510, so it cannot
    // overflow the lane. After halving, every lane is at most 255, so the saturating pack changes
    // no value and keeps the frame order. A byte average instruction would round up instead and
    // disagree with the scalar loop.
    const __m128i lowBytes = _mm_set1_epi16(0x00FF);
    for (; i + 16 <= frames; i += 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 2 * i + 16));
        const __m128i sumFirst = _mm_srli_epi16(
            _mm_add_epi16(_mm_and_si128(first, lowBytes), _mm_srli_epi16(first, 8)), 1);
        const __m128i sumSecond = _mm_srli_epi16(
            _mm_add_epi16(_mm_and_si128(second, lowBytes), _mm_srli_epi16(second, 8)), 1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(sumFirst, sumSecond));
    }
#endif
    // Finishes the fewer than 16 frames left by the vector loop, or does all the work without
    // SSE2. The pair 127 and 128 gives 127, a plain floor rather than a lean toward silence.
    for (; i < frames; ++i) out[i] = static_cast<uint8_t>((in[2 * i] + in[2 * i + 1]) >> 1);
}

}  // namespace

SampleBuffer allocateSamples(uint64_t sizeBytes) {
    // Refusing zero here is what lets ConvertRate use frames - 1 and outFrames - 1 after
    // allocating without a check of its own.
    if (sizeBytes == 0 || sizeBytes > UINT32_MAX) throw EWaveMixError(WaveMixMessage::OutOfMemory);
    SampleBuffer buffer;
    buffer.bytes.reset(new (std::nothrow) uint8_t[sizeBytes]);
    if (!buffer.bytes) throw EWaveMixError(WaveMixMessage::OutOfMemory);
    buffer.sizeBytes = static_cast<uint32_t>(sizeBytes);
    return buffer;
}

SampleBuffer ConvertBits(SampleBuffer input, uint16_t sourceBits, uint16_t targetBits) {
    if (sourceBits == targetBits) return input;
    // Equal widths have already returned, so an 8-bit source that gets here has an unsupported
    // target, and only 16-bit to 8-bit passes.
    if ((sourceBits != 8 && sourceBits != 16) || targetBits != 8) raiseUnsupported();
    // An odd last byte is dropped. The low byte of each sample is discarded: 0x0000 becomes 128,
    // 0x7FFF becomes 255, 0x8000 becomes 0 and 0xFFFF (-1) becomes 127.
    const uint32_t samples = input.sizeBytes / 2;
    SampleBuffer output = allocateSamples(samples);
    const uint8_t* in = input.bytes.get();
    uint8_t* out = output.bytes.get();
    // The high byte of a little-endian signed sample with its top bit inverted is (x >> 8) + 128.
    for (uint32_t i = 0; i < samples; ++i) out[i] = static_cast<uint8_t>(in[2 * i + 1] ^ 0x80);
    return output;
}

SampleBuffer ConvertChannels(SampleBuffer input, uint16_t sourceChannels, uint16_t targetChannels) {
    if (sourceChannels == targetChannels) return input;
    if (sourceChannels < 1 || sourceChannels > 2 || targetChannels < 1 || targetChannels > 2) {
        raiseUnsupported();
    }
    const uint32_t frames = input.sizeBytes / sourceChannels;
    // Widened to 64 bits before multiplying, so that doubling a large mono wave reaches the size
    // check in allocateSamples unwrapped.
    SampleBuffer output = allocateSamples(static_cast<uint64_t>(frames) * targetChannels);
    const uint8_t* in = input.bytes.get();
    uint8_t* out = output.bytes.get();
    if (sourceChannels == 1) {
        for (uint32_t i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = in[i];
    } else {
        stereoToMono(in, frames, out);
    }
    return output;
}

SampleBuffer ConvertRate(SampleBuffer input, uint32_t sourceRate, uint32_t targetRate,
                         uint16_t channels) {
    if (sourceRate == targetRate) return input;
    if (sourceRate == 0 || targetRate == 0 || channels < 1 || channels > 2) raiseUnsupported();
    const uint32_t frames = input.sizeBytes / channels;
    const uint8_t* in = input.bytes.get();
    if (sourceRate < targetRate) {
        // The ratio is rounded down to a whole factor, and no resampling is done for the
        // remainder: 11025 to 44100 Hz gives 4, while 8000 to 11025 Hz gives 1 and copies the
        // frames.
        const uint32_t factor = targetRate / sourceRate;
        SampleBuffer output = allocateSamples(static_cast<uint64_t>(frames) * factor * channels);
        uint8_t* out = output.bytes.get();
        if (channels == 1 && factor == 2) {
            upsampleMono<2>(in, frames, out);
        } else if (channels == 1 && factor == 4) {
            upsampleMono<4>(in, frames, out);
        } else {
            for (uint32_t i = 0; i + 1 < frames; ++i) {
                InterpolateFrames(in + i * channels, in + (i + 1) * channels, channels, factor,
                                  out + static_cast<uint64_t>(i) * factor * channels);
            }
        }
        // The last input frame is held for its whole group, which the loops above leave unwritten.
        // Mono 100, 108 with factor 2 becomes 100, 104, 108, 108.
        uint8_t* tail = out + static_cast<uint64_t>(frames - 1) * factor * channels;
        const uint8_t* last = in + static_cast<uint64_t>(frames - 1) * channels;
        for (uint32_t m = 0; m < factor; ++m) {
            for (uint16_t c = 0; c < channels; ++c) tail[m * channels + c] = last[c];
        }
        return output;
    }
    // Adding half the target rate rounds the ratio to the nearest whole step: 32000 to 11025 Hz is
    // (32000 + 5512) / 11025 = 3. The source rate is the higher one here, so the step is at least
    // 1.
    const uint32_t step =
        static_cast<uint32_t>((static_cast<uint64_t>(sourceRate) + targetRate / 2) / targetRate);
    // Input frames beyond the last whole group are ignored: 10 frames with step 4 make 2. Fewer
    // frames than one step make none, which allocateSamples refuses.
    const uint32_t outFrames = frames / step;
    SampleBuffer output = allocateSamples(static_cast<uint64_t>(outFrames) * channels);
    uint8_t* out = output.bytes.get();
    if (channels == 1 && step == 2) {
        downsampleMono<2>(in, outFrames, out);
    } else if (channels == 1 && step == 4) {
        downsampleMono<4>(in, outFrames, out);
    } else {
        for (uint32_t r = 0; r + 1 < outFrames; ++r) {
            AverageFrames(in + static_cast<uint64_t>(r) * step * channels, channels, step,
                          out + static_cast<uint64_t>(r) * channels);
        }
    }
    // The last output frame is a copy of its group's first input frame, not an average. With 10
    // frames and step 4, output frame 1 is input frame 4.
    const uint8_t* lastIn = in + static_cast<uint64_t>(outFrames - 1) * step * channels;
    for (uint16_t c = 0; c < channels; ++c) out[(outFrames - 1) * channels + c] = lastIn[c];
    return output;
}

std::optional<uint64_t> ConvertedSizeBytes(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                           uint64_t sourceBytes) {
    // The steps of ConvertToSessionFormat, in its order, on byte counts alone.
    uint64_t bytes = sourceBytes;
    if (source.nChannels == target.nChannels && source.nSamplesPerSec == target.nSamplesPerSec &&
        source.wBitsPerSample == target.wBitsPerSample) {
        return bytes;
    }
    if (source.wBitsPerSample != target.wBitsPerSample) {
        if ((source.wBitsPerSample != 8 && source.wBitsPerSample != 16) ||
            target.wBitsPerSample != 8) {
            return std::nullopt;
        }
        // Only 16-bit sources get this far, so halving is right; it also drops an odd byte, as
        // ConvertBits does.
        bytes /= 2;
    }
    if (source.nChannels != target.nChannels) {
        if (source.nChannels < 1 || source.nChannels > 2 || target.nChannels < 1 ||
            target.nChannels > 2) {
            return std::nullopt;
        }
        // Dividing first drops a partial frame: 5 stereo bytes become 2 mono bytes, not 3.
        bytes = bytes / source.nChannels * target.nChannels;
    }
    if (source.nSamplesPerSec != target.nSamplesPerSec) {
        if (source.nSamplesPerSec == 0 || target.nSamplesPerSec == 0 || target.nChannels < 1 ||
            target.nChannels > 2) {
            return std::nullopt;
        }
        // Uses the target's channel count because the channels have been converted by this point.
        // For example, 400 bytes of 16-bit stereo at 44100 Hz become 200, then 100 in mono, then
        // 25 at 11025 Hz.
        const uint64_t frames = bytes / target.nChannels;
        if (source.nSamplesPerSec < target.nSamplesPerSec) {
            bytes = frames * (target.nSamplesPerSec / source.nSamplesPerSec) * target.nChannels;
        } else {
            const uint64_t step = (uint64_t{source.nSamplesPerSec} + target.nSamplesPerSec / 2) /
                                  target.nSamplesPerSec;
            bytes = frames / step * target.nChannels;
        }
    }
    return bytes;
}

void RequireConvertedSizeWithinCap(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                   uint64_t sourceBytes) {
    const std::optional<uint64_t> converted = ConvertedSizeBytes(source, target, sourceBytes);
    // An unsupported format passes this check, so that the conversion step that rejects it reports
    // the format error. A result of exactly the cap is accepted.
    if (converted && *converted > kMaxSampleBytes) throw EWaveMixError(WaveMixMessage::OutOfMemory);
}

SampleBuffer DropPartialFrame(SampleBuffer samples, uint16_t frameBytes) {
    // Frames of one byte cannot be partial, and the test also keeps a zero frame size out of the
    // remainder. Only the recorded size shrinks, not the allocation: 7 bytes of 2-byte frames
    // become 6, and a single byte is refused.
    if (frameBytes > 1) {
        samples.sizeBytes -= samples.sizeBytes % frameBytes;
        if (samples.sizeBytes == 0) throw EWaveMixError(WaveMixMessage::OutOfMemory);
    }
    return samples;
}

SampleBuffer ConvertToSessionFormat(const PCMWAVEFORMAT& source, const PCMWAVEFORMAT& target,
                                    SampleBuffer input) {
    // Must run before the buffer is moved from, and it also caps a wave that needs no conversion.
    RequireConvertedSizeWithinCap(source, target, input.sizeBytes);
    if (source.nChannels == target.nChannels && source.nSamplesPerSec == target.nSamplesPerSec &&
        source.wBitsPerSample == target.wBitsPerSample) {
        return input;
    }
    SampleBuffer samples =
        ConvertBits(std::move(input), source.wBitsPerSample, target.wBitsPerSample);
    // Channels go before rate, so the rate step is given the target's channel count.
    samples = ConvertChannels(std::move(samples), source.nChannels, target.nChannels);
    return ConvertRate(std::move(samples), source.nSamplesPerSec, target.nSamplesPerSec,
                       target.nChannels);
}

}  // namespace wavemix
