// The player's volume: one gain for everything the program plays, applied to each block on its
// way to the output, after the mixer has mixed it. The mixer's own bytes are never touched: a
// device scales its copy of a block (waveOutWrite copies the bytes before it returns), so every
// driver plays the same scaled bytes and a remix rewrites from the mixer's unscaled blocks.
//
// The volume is a number of steps below full volume, each step kVolumeStepDb lower, from 0
// (full: the bytes pass unchanged, byte for byte) to kQuietestVolumeStep, and a mute that plays
// silence (0x80) whatever the steps. A sample s (unsigned 8-bit, silence 0x80) plays as
// 0x80 + round((s − 0x80) × gain), rounding half away from zero. A change applies from the next
// block written; blocks already written play as they were scaled.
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

// What each of the 256 sample values plays as at a volume.
std::array<std::uint8_t, 256> gainTable(OutputVolume volume);

// The volume every device plays at from its next block on; steps out of range are clamped.
void setOutputVolume(OutputVolume volume);
OutputVolume outputVolume();

// Scales `bytes` samples of `from` into `to` at the current volume; false (nothing written) at
// full volume, where the bytes play as they are.
bool scaleToOutputVolume(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes);

}  // namespace platform
