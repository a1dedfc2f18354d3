/*
 * Scales mixer bytes by table lookup, so converting a block needs no floating-point work.
 * setOutputVolume rebuilds both tables when the volume changes, and toOutputSamples reads
 * whichever one fits the requested format. They share one function-local state that has no lock,
 * so both must run on the same thread.
 */
#include "platform/output_gain.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Both tables must always belong to `volume`; the defaults start all three at full volume.
struct CurrentGain {
    OutputVolume volume;
    std::array<std::uint8_t, 256> table = gainTable(OutputVolume{});
    std::array<std::int16_t, 256> wideTable = wideGainTable(OutputVolume{});
};

CurrentGain& current() {
    static CurrentGain gain;
    return gain;
}

// Also applied inside outputGainFactor, because a negative step count would give a factor above 1
// and overflow the tables.
int clampedSteps(int steps) {
    return std::clamp(steps, 0, kQuietestVolumeStep);
}

}  // namespace

OutputVolume OutputVolume::quieter() const {
    return {clampedSteps(stepsDown + 1), muted};
}

OutputVolume OutputVolume::louder() const {
    return {clampedSteps(stepsDown - 1), muted};
}

double outputGainFactor(OutputVolume volume) {
    if (volume.muted) return 0.0;
    // Two steps down give 10^(2 × −3 / 20) = 10^−0.3, about 0.501.
    return std::pow(10.0, clampedSteps(volume.stepsDown) * kVolumeStepDb / 20.0);
}

std::array<std::uint8_t, 256> gainTable(OutputVolume volume) {
    const double factor = outputGainFactor(volume);
    std::array<std::uint8_t, 256> table{};
    for (int sample = 0; sample < 256; ++sample) {
        // A gain of at most 1 keeps every result within 0 … 255.
        const long scaled = std::lround((sample - 0x80) * factor);
        // At two steps down, sample 0 becomes 128 + round(−128 × 0.501) = 128 − 64 = 64.
        table[static_cast<std::size_t>(sample)] = static_cast<std::uint8_t>(0x80 + scaled);
    }
    return table;
}

std::array<std::int16_t, 256> wideGainTable(OutputVolume volume) {
    const double factor = outputGainFactor(volume);
    std::array<std::int16_t, 256> table{};
    for (int sample = 0; sample < 256; ++sample) {
        // −128 × 256 × 1 is the lowest result and 127 × 256 the highest: all fit 16 bits.
        table[static_cast<std::size_t>(sample)] =
            static_cast<std::int16_t>(std::lround((sample - 0x80) * 256 * factor));
    }
    return table;
}

void setOutputVolume(OutputVolume volume) {
    volume.stepsDown = clampedSteps(volume.stepsDown);
    CurrentGain& gain = current();
    // Compared after clamping, so asking for 12 steps when 10 are set rebuilds nothing.
    if (gain.volume == volume) return;
    gain.volume = volume;
    gain.table = gainTable(volume);
    gain.wideTable = wideGainTable(volume);
}

OutputVolume outputVolume() {
    return current().volume;
}

void toOutputSamples(const std::uint8_t* from, std::size_t count, OutputSamples format,
                     std::uint8_t* to) {
    const CurrentGain& gain = current();
    if (format == OutputSamples::kUnsigned8) {
        // At full volume the table maps each byte to itself, so a plain copy gives the same
        // result.
        if (gain.volume.isFull()) {
            std::memcpy(to, from, count);
        } else {
            std::transform(from, from + count, to, [&](std::uint8_t s) { return gain.table[s]; });
        }
        return;
    }
    // Byte by byte through memcpy: `to` need not be aligned for 16-bit samples.
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(to + 2 * i, &gain.wideTable[from[i]], 2);
    }
}

}  // namespace platform
