// The player's volume and the samples an output is handed: one gain for everything the program
// plays, applied to each block on its way to the output, after the mixer has mixed it, in the
// same pass that puts the block into the output's sample format. The mixer's own bytes are never
// touched: a device converts its copy of a block (waveOutWrite copies the bytes before it
// returns), so every driver plays the same scaled samples and a remix rewrites from the mixer's
// unscaled blocks.
//
// Sample formats. The mixer's bytes are unsigned 8-bit (silence 0x80). Sound servers and ALSA are
// handed signed 16-bit samples (silence 0): a server fills a gap in a stream with zero bytes,
// which in unsigned 8-bit is full-scale negative (PipeWire does), and a 16-bit stream keeps the
// volume's finer steps. The silent and capture drivers keep the mixer's own 8-bit format.
//
// The volume is a number of steps below full volume, each step kVolumeStepDb lower, from 0
// (full) to kQuietestVolumeStep, and a mute that plays silence whatever the steps. A mixer byte s
// plays, in 8-bit, as 0x80 + round((s − 0x80) × gain) and, in 16-bit, as round((s − 0x80) × 256 ×
// gain), rounding half away from zero: at full volume the bytes pass unchanged, and the 16-bit
// samples are their exact image, (s − 0x80) × 256. A change applies from the next block
// written; blocks already written play as they were scaled.
//
// User-interface thread only, like the rest of the output layer (wave_out.h). Nothing throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr double kVolumeStepDb = -3.0;
inline constexpr int kQuietestVolumeStep = 10;  // −30 dB

struct OutputVolume {
    int stepsDown = 0;  // 0 … kQuietestVolumeStep
    bool muted = false;
    bool operator==(const OutputVolume&) const = default;
    // Full volume, unmuted: what a missing or damaged setting means.
    bool isFull() const { return stepsDown == 0 && !muted; }
    // The same volume one step quieter or louder, kept within 0 … kQuietestVolumeStep.
    OutputVolume quieter() const;
    OutputVolume louder() const;
};

// The linear factor of a volume: 10^(steps × kVolumeStepDb / 20), and 0 when muted.
double outputGainFactor(OutputVolume volume);

// What each of the 256 sample values plays as at a volume, in 8-bit and in 16-bit.
std::array<std::uint8_t, 256> gainTable(OutputVolume volume);
std::array<std::int16_t, 256> wideGainTable(OutputVolume volume);

// The sample format an output is handed. The 16-bit samples are in the machine's byte order.
enum class OutputSamples { kUnsigned8, kSigned16 };
constexpr std::size_t sampleBytes(OutputSamples format) {
    return format == OutputSamples::kSigned16 ? 2 : 1;
}
// The bytes of one silent sample.
constexpr std::uint8_t silenceByte(OutputSamples format) {
    return format == OutputSamples::kSigned16 ? 0x00 : 0x80;
}

// The volume every device plays at from its next block on; steps out of range are clamped.
void setOutputVolume(OutputVolume volume);
OutputVolume outputVolume();

// Writes the mixer's `count` bytes of `from` to `to` as `format`'s samples at the current volume
// (count × sampleBytes(format) bytes), in one pass; `to` may not overlap `from`.
void toOutputSamples(const std::uint8_t* from, std::size_t count, OutputSamples format,
                     std::uint8_t* to);

}  // namespace platform
