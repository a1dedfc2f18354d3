// Finding where sounds begin in a recording: the onset finder of the latency benchmark.
//
// A recording here is what a sound server's monitor gives back: signed 16-bit mono samples at a
// known rate, with whatever DC offset, background sound and noise the path adds, and short loud
// sounds (clicks) separated by quieter stretches. An onset is the first sample of a sound: the
// finder takes the first sample that rises well above the background after a quiet gap, then
// walks back through the sound's own rise to where it first leaves the background, so that a slow
// attack or a first half-wave below the detection level still dates the sound from its start.
//
// Plain functions over a span of samples; any thread; nothing throws for any input (an empty or
// silent recording has no onsets).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace onset {

struct OnsetOptions {
    // Shorter gaps than this between two loud stretches belong to one sound.
    double minimumGapSeconds = 0.1;
    // How far back from its detection a sound's start is looked for.
    double longestAttackSeconds = 0.02;
    // Quiet stretches shorter than this inside a rise (a waveform's zero crossings) are bridged
    // while walking back.
    double bridgeSeconds = 0.002;
    // A sound is detected where it passes this share of the way from the background level to
    // the loudest sample.
    double detectionShare = 0.25;
};

// The background of a recording: its DC offset and the typical size of what is not a sound.
struct Background {
    double offset = 0;  // median sample
    double level = 0;   // median distance of a sample from the offset
};

Background measureBackground(std::span<const std::int16_t> samples);

// Sample indices of the onsets, in order.
std::vector<std::size_t> findOnsets(std::span<const std::int16_t> samples, double sampleRate,
                                    const OnsetOptions& options = {});

}  // namespace onset
