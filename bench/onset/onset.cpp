#include "bench/onset/onset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace onset {
namespace {

// The median of a copy; the middle element is enough for levels in the thousands.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

std::size_t samplesIn(double seconds, double sampleRate) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)));
}

}  // namespace

Background measureBackground(std::span<const std::int16_t> samples) {
    Background background;
    if (samples.empty()) return background;
    background.offset = median(std::vector<double>(samples.begin(), samples.end()));
    std::vector<double> distances;
    distances.reserve(samples.size());
    for (const std::int16_t sample : samples)
        distances.push_back(std::abs(sample - background.offset));
    background.level = median(std::move(distances));
    return background;
}

std::vector<std::size_t> findOnsets(std::span<const std::int16_t> samples, double sampleRate,
                                    const OnsetOptions& options) {
    std::vector<std::size_t> onsets;
    if (samples.empty() || sampleRate <= 0) return onsets;
    const Background background = measureBackground(samples);
    std::vector<double> distance(samples.size());
    double loudest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        distance[i] = std::abs(samples[i] - background.offset);
        loudest = std::max(loudest, distance[i]);
    }
    const double range = loudest - background.level;
    // A recording that never rises far above its own background holds no sound (the loudest
    // peaks of white noise stay within about eight times its median distance).
    if (range <= std::max(8.0, 10.0 * background.level)) return onsets;
    const double detection = background.level + options.detectionShare * range;
    // The sound's start: where it leaves the background (above the background's own peaks,
    // which for noise and tones stay within a few times their median distance).
    const double start = std::max(6.0 * background.level, background.level + 0.03 * range);

    const std::size_t gap =
        std::max<std::size_t>(1, samplesIn(options.minimumGapSeconds, sampleRate));
    const std::size_t attack = samplesIn(options.longestAttackSeconds, sampleRate);
    const std::size_t bridge =
        std::max<std::size_t>(1, samplesIn(options.bridgeSeconds, sampleRate));

    bool haveLoud = false;
    std::size_t lastLoud = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (distance[i] <= detection) continue;
        const bool afterGap = !haveLoud || i - lastLoud >= gap;
        haveLoud = true;
        lastLoud = i;
        if (!afterGap) continue;
        // Walk back through the rise: from each sample above the start level to an earlier one
        // within the bridge, never further than the longest attack.
        const std::size_t earliest = i > attack ? i - attack : 0;
        std::size_t first = i;
        bool moved = true;
        while (moved) {
            moved = false;
            const std::size_t from = first > earliest + bridge ? first - bridge : earliest;
            for (std::size_t j = from; j < first; ++j) {
                if (distance[j] > start) {
                    first = j;
                    moved = true;
                    break;
                }
            }
        }
        onsets.push_back(first);
    }
    return onsets;
}

}  // namespace onset
