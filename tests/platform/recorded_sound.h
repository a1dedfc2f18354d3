// What a sink's monitor recorded, read against what the program sent: the recording is in the
// sink's format (float, its own rate), the program's stream in the mixer's bytes (unsigned 8-bit
// at the mixer's rate) which the server widened, resampled and mixed. Comparing them sample for
// sample would hold only where the server converts nothing, so a stream is found and followed by
// its shape: the recording is read at the instants of the mixer's samples (linear interpolation
// between the sink's frames) and each short window of the stream is compared there by normalised
// correlation and level. The streams sent are position-coded (no window of them resembles another
// or itself shifted by a sample), so a window lost, repeated or moved by one sample of the mixer
// correlates near 0, while one heard in place correlates near 1; the thresholds sit far from both.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace recorded_sound {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<float>;

// Windows of the stream compared at a time, in the mixer's samples (2.9 ms at 11025 Hz).
constexpr std::size_t kWindow = 32;
// A window heard in place correlates at least this well and keeps its level within these
// bounds: the server's resampler (and the interpolation here) soften the top of the band by a
// few percent, and nothing else comes near.
constexpr double kLeastCorrelation = 0.9;
constexpr double kLeastLevel = 0.8, kMostLevel = 1.25;

// The mixer's byte as the sink plays it: (b − 0x80) / 128 in float.
inline float level(std::uint8_t b) {
    return static_cast<float>(b - 0x80) / 128.0f;
}

// Bytes that tell where they sit: a random walk, smoothed to stay below the top of the band a
// resampler softens, never silence (0x80). Any window of kWindow occurs once in the stream.
inline Bytes coded(std::size_t count, std::uint32_t seed, int amplitude = 56) {
    Bytes out(count);
    std::uint32_t state = seed * 2654435761u + 1;
    double previous = 0, before = 0;
    for (std::uint8_t& b : out) {
        state = state * 1664525u + 1013904223u;
        const double random = static_cast<double>(state >> 8) / (1 << 24) * 2 - 1;
        const double smooth = (random + 2 * previous + before) / 4;
        before = previous;
        previous = random;
        int value = 0x80 + static_cast<int>(std::lround(smooth * amplitude * 1.6));
        value = std::clamp(value, 0x80 - amplitude, 0x80 + amplitude);
        if (value == 0x80) value = 0x81;
        b = static_cast<std::uint8_t>(value);
    }
    return out;
}

// A recording read on the mixer's timeline: sample k of the stream sits at frame
// start + k × ratio of the recording.
class Timeline {
  public:
    Timeline(const Samples& recording, std::uint32_t recordingRate, std::uint32_t mixerRate)
        : recording_(recording),
          ratio_(static_cast<double>(recordingRate) / mixerRate),
          ringing_(kRingingMs * recordingRate / 1000) {}

    // How far a resampler's filter spreads a sound's edges: a sound's first and last samples
    // ring this far into the silence around it, and no further (measured: PipeWire's 2.9 ms,
    // PulseAudio's 0.6 ms).
    static constexpr double kRingingMs = 3.5;
    double ringing() const { return ringing_; }

    double ratio() const { return ratio_; }
    std::size_t frames() const { return recording_.size(); }
    const Samples& recording() const { return recording_; }

    // The recording at frame position `at` (linear interpolation; 0 outside it).
    float at(double at) const {
        if (at < 0 || at + 1 >= static_cast<double>(recording_.size())) return 0.0f;
        const auto i = static_cast<std::size_t>(at);
        const double t = at - static_cast<double>(i);
        return static_cast<float>(recording_[i] * (1 - t) + recording_[i + 1] * t);
    }

    // Correlation and level of `count` of the stream's samples from `from`, with the stream's
    // first sample placed at frame `start`.
    struct Match {
        double correlation = 0;
        double level = 0;  // recorded energy over sent energy
    };
    Match match(const Bytes& stream, std::size_t from, std::size_t count, double start) const {
        double sent = 0, heard = 0, both = 0;
        for (std::size_t k = from; k < from + count && k < stream.size(); ++k) {
            const double s = level(stream[k]);
            const double h = at(start + static_cast<double>(k) * ratio_);
            sent += s * s;
            heard += h * h;
            both += s * h;
        }
        Match m;
        if (sent > 0 && heard > 0) m.correlation = both / std::sqrt(sent * heard);
        if (sent > 0) m.level = std::sqrt(heard / sent);
        return m;
    }
    bool heardInPlace(const Bytes& stream, std::size_t from, std::size_t count,
                      double start) const {
        const Match m = match(stream, from, count, start);
        return m.correlation >= kLeastCorrelation && m.level >= kLeastLevel &&
               m.level <= kMostLevel;
    }

    // The frame at which the stream's sample `from` best sits, searched from frame `searchFrom`
    // (to the end, or `searchFrames` frames), refined to a tenth of a frame; NaN when no place
    // correlates.
    double locate(const Bytes& stream, std::size_t from = 0, double searchFrom = 0,
                  double searchFrames = -1) const {
        const std::size_t probe = std::min<std::size_t>(8 * kWindow, stream.size() - from);
        const double last = searchFrames < 0 ? static_cast<double>(recording_.size())
                                             : std::min(static_cast<double>(recording_.size()),
                                                        searchFrom + searchFrames);
        double best = -1, bestCorrelation = 0.5;
        for (double f = std::max(0.0, searchFrom); f < last; f += 1) {
            // Quick look at the probe's first samples, then the whole probe.
            if (std::abs(recording_[static_cast<std::size_t>(f)]) == 0.0f) continue;
            const Match m = match(stream, from, probe, f - static_cast<double>(from) * ratio_);
            if (m.correlation > bestCorrelation) {
                bestCorrelation = m.correlation;
                best = f;
            }
        }
        if (best < 0) return std::nan("");
        double refined = best;
        for (double f = best - 1; f <= best + 1; f += 0.1) {
            const Match m = match(stream, from, probe, f - static_cast<double>(from) * ratio_);
            if (m.correlation > bestCorrelation) {
                bestCorrelation = m.correlation;
                refined = f;
            }
        }
        return refined - static_cast<double>(from) * ratio_;
    }

    // "whole" when every window of the stream's samples [from, from + count) is heard in place
    // with the stream's first sample at `start`; else the first window that is not.
    std::string heardWhole(const Bytes& stream, double start, std::size_t from = 0,
                           std::size_t count = ~std::size_t{0}) const {
        const std::size_t end = std::min(stream.size(), from + std::min(count, stream.size()));
        for (std::size_t k = from; k < end; k += kWindow) {
            const std::size_t n = std::min(kWindow, end - k);
            if (n < kWindow / 2 && k > from) break;  // a short tail is in the window before
            if (!heardInPlace(stream, k, n, start)) {
                const Match m = match(stream, k, n, start);
                return "sample " + std::to_string(k) + " of " + std::to_string(stream.size()) +
                       " not heard in place (correlation " + std::to_string(m.correlation) +
                       ", level " + std::to_string(m.level) + ")";
            }
        }
        return "whole";
    }

    // Frames from `from` up to `to` that are not exactly 0.
    std::size_t soundingFrames(double from, double to) const {
        std::size_t count = 0;
        const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(from)));
        const auto last = static_cast<std::size_t>(
            std::clamp(std::floor(to), 0.0, static_cast<double>(recording_.size())));
        for (std::size_t f = first; f < last; ++f) count += recording_[f] != 0.0f;
        return count;
    }

  private:
    const Samples& recording_;
    double ratio_;
    double ringing_;
};

}  // namespace recorded_sound
