#include "platform/output_gain.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

struct CurrentGain {
    OutputVolume volume;
    std::array<std::uint8_t, 256> table = gainTable(OutputVolume{});
};

CurrentGain& current() {
    static CurrentGain gain;
    return gain;
}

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
    return std::pow(10.0, clampedSteps(volume.stepsDown) * kVolumeStepDb / 20.0);
}

std::array<std::uint8_t, 256> gainTable(OutputVolume volume) {
    const double factor = outputGainFactor(volume);
    std::array<std::uint8_t, 256> table{};
    for (int sample = 0; sample < 256; ++sample) {
        // A gain of at most 1 keeps every result within 0 … 255.
        const long scaled = std::lround((sample - 0x80) * factor);
        table[static_cast<std::size_t>(sample)] = static_cast<std::uint8_t>(0x80 + scaled);
    }
    return table;
}

void setOutputVolume(OutputVolume volume) {
    volume.stepsDown = clampedSteps(volume.stepsDown);
    CurrentGain& gain = current();
    if (gain.volume == volume) return;
    gain.volume = volume;
    gain.table = gainTable(volume);
}

OutputVolume outputVolume() {
    return current().volume;
}

bool scaleToOutputVolume(const std::uint8_t* from, std::uint8_t* to, std::size_t bytes) {
    const CurrentGain& gain = current();
    if (gain.volume.isFull()) return false;
    std::transform(from, from + bytes, to, [&](std::uint8_t s) { return gain.table[s]; });
    return true;
}

}  // namespace platform
