// The latency benchmark's onset finder over recorded-like signals whose onsets are known.
#include "bench/onset/onset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

namespace {

// One burst of a sine wave whose time starts at its own onset. The defaults give 1000 Hz for 30 ms
// at 20000, about 61% of 16-bit full scale, which leaves room for noise, offset and tone on top.
struct Click {
    double frequencyHz = 1000;
    double amplitude = 20000;
    double seconds = 0.03;
    double attackSeconds = 0;          // linear rise from 0 to full amplitude
    double phase = 0;                  // of the sine at its first sample
    double secondPipAfterSeconds = 0;  // a second burst this long after the first (0: none)
};

// The recipe for one recording. Offset, noise and tone are added after the clicks are made, so in
// the resampled case they do not pass through the 8-bit step.
struct Scene {
    std::string name;
    double rate = 44100;
    Click click;
    double softEvery = 0;  // every second click at this share of the amplitude (0: all alike)
    double offset = 0;     // DC
    double noiseSigma = 0;
    double toneAmplitude = 0;  // a background tone at 180 Hz under everything
    // The clicks are made as 8-bit samples at 11025 Hz and brought to `rate` by a windowed-sinc
    // interpolation, as a sound server resamples the mixer's output.
    bool resampledFrom8Bit = false;
    // At least 1: record() takes its length from the last onset.
    int clicks = 8;
};

// The finder sees only the samples; onsetSeconds is the truth it is measured against.
struct Recording {
    std::vector<std::int16_t> samples;
    std::vector<double> onsetSeconds;
};

// The click's value t seconds after its onset, zero before it and from its end on. With a 5 ms
// attack, the sine 2.5 ms in is at half its amplitude. A second pip restarts phase and attack, and
// would add to the first if they overlapped.
double clickValue(const Click& click, double t, double scale) {
    double value = 0;
    const auto pip = [&](double local) {
        if (local < 0 || local >= click.seconds) return 0.0;
        const double rise =
            click.attackSeconds > 0 ? std::min(1.0, local / click.attackSeconds) : 1.0;
        return scale * click.amplitude * rise *
               std::sin(2 * std::numbers::pi * click.frequencyHz * local + click.phase);
    };
    value = pip(t);
    if (click.secondPipAfterSeconds > 0) value += pip(t - click.secondPipAfterSeconds);
    return value;
}

// Onsets at irregular moments, 0.3 to 0.6 s apart, after a quiet lead-in.
std::vector<double> onsetMoments(int count) {
    // The fixed seed repeats the same moments on every run of a build. The first onset falls 0.55
    // to 0.85 s in, as one gap is added to the lead-in before it is stored.
    std::vector<double> moments;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> gap(0.3, 0.6);
    double t = 0.25;
    for (int i = 0; i < count; ++i) {
        t += gap(random);
        moments.push_back(t);
    }
    return moments;
}

// The value at 0 is the limit, set apart because the formula would divide zero by zero there.
double sinc(double x) {
    return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

Recording record(const Scene& scene) {
    Recording recording;
    recording.onsetSeconds = onsetMoments(scene.clicks);
    // Half a second past the last onset lets that click end and quiet follow it.
    const double seconds = recording.onsetSeconds.back() + 0.5;
    const auto count = static_cast<std::size_t>(seconds * scene.rate);
    // Counted from 0, so the first click is loud and the odd ones are soft: at 0.5 the amplitudes
    // run 20000, 10000, 20000.
    const auto scaleOf = [&](std::size_t k) {
        return scene.softEvery > 0 && k % 2 == 1 ? scene.softEvery : 1.0;
    };
    // Reads the onsets by reference, so a change to them before a call moves the clicks too.
    const auto clicksAt = [&](double t) {
        double value = 0;
        for (std::size_t k = 0; k < recording.onsetSeconds.size(); ++k) {
            value += clickValue(scene.click, t - recording.onsetSeconds[k], scaleOf(k));
        }
        return value;
    };

    std::vector<double> clean(count);
    if (scene.resampledFrom8Bit) {
        // The mixer's bytes: 8-bit, silence 128, at 11025 Hz; each onset falls on a sample.
        constexpr double kSourceRate = 11025;
        // Must come before the source samples are made: the clicks and the expected onsets then
        // share the rounded moments. Unrounded, a click could first show up to one source sample
        // (0.09 ms) after its stated onset.
        for (double& onset : recording.onsetSeconds)
            onset = std::round(onset * kSourceRate) / kSourceRate;
        const auto sourceCount = static_cast<std::size_t>(seconds * kSourceRate) + 1;
        std::vector<double> source(sourceCount);
        for (std::size_t n = 0; n < sourceCount; ++n) {
            // A peak of 20000 becomes 128 + 78 = 206, and comes back as 78 × 256 = 19968.
            const double byte =
                std::clamp(std::round(128 + clicksAt(n / kSourceRate) / 256), 0.0, 255.0);
            source[n] = (byte - 128) * 256;
        }
        constexpr int kTaps = 16;
        const double ratio = kSourceRate / scene.rate;
        for (std::size_t i = 0; i < count; ++i) {
            const double x = i * ratio;
            const auto centre = static_cast<long>(std::floor(x));
            double sum = 0;
            // 32 source samples surround x: at 44100 Hz output sample 10 lies at x = 2.5, so n
            // runs from -13 to 18. Those outside the source are skipped, which counts them as
            // silence. The reach ahead can put faint ripple up to 1.45 ms before an onset.
            for (long n = centre - kTaps + 1; n <= centre + kTaps; ++n) {
                if (n < 0 || n >= static_cast<long>(sourceCount)) continue;
                const double d = x - static_cast<double>(n);
                // Falls from 1 at the centre to 0 at 16 samples away, so the sinc is not cut off
                // abruptly.
                const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / kTaps);
                sum += source[static_cast<std::size_t>(n)] * sinc(d) * window;
            }
            clean[i] = sum;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i) clean[i] = clicksAt(i / scene.rate);
    }

    std::mt19937 random(11);
    std::normal_distribution<double> noise(0, scene.noiseSigma > 0 ? scene.noiseSigma : 1);
    recording.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        double value = clean[i] + scene.offset;
        if (scene.noiseSigma > 0) value += noise(random);
        value += scene.toneAmplitude * std::sin(2 * std::numbers::pi * 180 * i / scene.rate);
        // Clamped before the cast, as converting a double outside the 16-bit range is undefined.
        recording.samples[i] =
            static_cast<std::int16_t>(std::clamp(std::round(value), -32768.0, 32767.0));
    }
    return recording;
}

TEST(OnsetFinder, FindsEveryOnsetWithinOneMillisecond) {
    const auto scene = [](std::string name, auto change) {
        Scene made;
        made.name = std::move(name);
        change(made);
        return made;
    };
    const Scene scenes[] = {
        scene("sine clicks on digital silence", [](Scene&) {}),
        scene("a DC offset under the clicks", [](Scene& s) { s.offset = 2500; }),
        scene("white noise under the clicks", [](Scene& s) { s.noiseSigma = 300; }),
        scene("a quiet background tone under the clicks", [](Scene& s) { s.toneAmplitude = 1200; }),
        scene("noise, DC offset and a tone together, clicks starting downwards",
              [](Scene& s) {
                  s.click.phase = std::numbers::pi;
                  s.offset = -1800;
                  s.noiseSigma = 200;
                  s.toneAmplitude = 800;
              }),
        scene("clicks that start at a peak",
              [](Scene& s) {
                  // The first sample is already at full amplitude, where a phase of 0 starts from
                  // zero.
                  s.click.phase = std::numbers::pi / 2;
                  s.noiseSigma = 100;
              }),
        scene("a slow attack of 5 ms in noise",
              [](Scene& s) {
                  // The rise spans 3.5 cycles; 1 ms in, the limit for the error, it has reached
                  // only a fifth of the amplitude.
                  s.click.frequencyHz = 700;
                  s.click.attackSeconds = 0.005;
                  s.noiseSigma = 150;
              }),
        scene("a low click of 250 Hz",
              [](Scene& s) {
                  // One cycle lasts 4 ms, so the allowed error is a quarter of it.
                  s.click.frequencyHz = 250;
                  s.click.seconds = 0.05;
                  s.offset = 400;
              }),
        scene("8-bit clicks at 11025 Hz resampled to 44100 Hz, with noise and offset",
              [](Scene& s) {
                  s.offset = 300;
                  s.noiseSigma = 60;
                  s.resampledFrom8Bit = true;
              }),
        scene("a recording at 11025 Hz",
              [](Scene& s) {
                  s.rate = 11025;
                  s.noiseSigma = 100;
              }),
        scene("loud and half-as-loud clicks in turn",
              [](Scene& s) {
                  s.softEvery = 0.5;
                  s.noiseSigma = 200;
              }),
        scene("a click of two pips 20 ms apart counts once",
              [](Scene& s) {
                  // The first pip ends at 8 ms and the second starts at 20 ms, leaving 12 ms of
                  // noise between. Only the first is in onsetSeconds, so reporting both fails the
                  // count.
                  s.click.seconds = 0.008;
                  s.click.secondPipAfterSeconds = 0.02;
                  s.noiseSigma = 100;
              }),
    };
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        const Recording recording = record(scene);
        const std::vector<std::size_t> found = onset::findOnsets(recording.samples, scene.rate);
        // Ends the test on a mismatch, because the loop below pairs onsets by index.
        ASSERT_EQ(recording.onsetSeconds.size(), found.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            // Positive when found late: sample 22072 at 44100 Hz for an onset at 0.5 s is about
            // 0.5 ms off.
            const double errorMs = (found[k] / scene.rate - recording.onsetSeconds[k]) * 1000;
            EXPECT_LE(std::abs(errorMs), 1.0) << "onset " << k << " is " << errorMs << " ms off";
        }
    }
}

TEST(OnsetFinder, NoiseToneAndOffsetAloneHoldNoOnsets) {
    const struct {
        const char* name;
        double offset;
        double noiseSigma;
        double toneAmplitude;
    } backgrounds[] = {
        {"digital silence", 0, 0, 0},
        {"a DC offset", 3000, 0, 0},
        {"white noise", 0, 400, 0},
        {"a tone over noise and offset", -900, 150, 1500},
    };
    for (const auto& background : backgrounds) {
        SCOPED_TRACE(background.name);
        Scene scene;
        scene.offset = background.offset;
        scene.noiseSigma = background.noiseSigma;
        scene.toneAmplitude = background.toneAmplitude;
        // Silent clicks keep record()'s length, 3.15 to 5.55 s, with nothing but background in it.
        scene.click.amplitude = 0;
        const Recording recording = record(scene);
        EXPECT_TRUE(onset::findOnsets(recording.samples, scene.rate).empty());
    }
}

TEST(OnsetFinder, BackgroundIsTheMedianAndItsSpread) {
    const std::vector<std::int16_t> samples = {100, 104, 96, 100, 30000, 100, 102, 98, 100};
    const onset::Background background = onset::measureBackground(samples);
    // Sorted, the fifth of the nine values is 100; the mean would be about 3422, pulled up by the
    // single 30000.
    EXPECT_EQ(100, background.offset);
    // The distances from 100 are 0 four times, 2 twice, 4 twice and 29900, so their median is 2
    // and the outlier has no effect.
    EXPECT_EQ(2, background.level);
}

}  // namespace
