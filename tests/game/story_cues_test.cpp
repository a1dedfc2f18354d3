// The game's two cues, dat/1.wav (the click) and dat/2.wav (the step), as the player hears them:
// loaded through the mixer's own load path into its 8-bit mono 11025 Hz output format, where the
// two often sound together and a route button may be pressed eight times a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

constexpr int kRate = 11025;

double decibels(double ratio) {
    return 20 * std::log10(ratio);
}

// Deviation of an 8-bit sample from silence.
int level(uint8_t sample) {
    return int(sample) - 128;
}

double peakDbfs(const TLoadedWave& wave) {
    int peak = 0;
    for (uint32_t i = 0; i < wave.DataLength; ++i)
        peak = std::max(peak, std::abs(level(wave.Data[i])));
    return decibels(peak / 128.0);
}

// Energy of the wave between two frequencies: the sum of its squared spectrum over those bins
// of a 4096-point transform (the wave zero-padded), with the wave's mean taken out first.
double bandEnergy(const TLoadedWave& wave, double lowHz, double highHz) {
    constexpr int kPoints = 4096;
    std::vector<double> x(wave.DataLength);
    double mean = 0;
    for (uint32_t i = 0; i < wave.DataLength; ++i) mean += x[i] = level(wave.Data[i]);
    mean /= double(x.size());
    for (double& v : x) v -= mean;
    double energy = 0;
    for (int k = int(std::ceil(lowHz * kPoints / kRate)); k <= int(highHz * kPoints / kRate); ++k) {
        const std::complex<double> turn = std::polar(1.0, -2 * M_PI * k / kPoints);
        std::complex<double> at = 1, sum = 0;
        for (double v : x) {
            sum += v * at;
            at *= turn;
        }
        energy += std::norm(sum);
    }
    return energy;
}

// The bin of the loudest frequency between two limits.
double loudestHz(const TLoadedWave& wave, double lowHz, double highHz) {
    double best = 0, bestHz = 0;
    for (double hz = lowHz; hz <= highHz; hz += 5) {
        const double e = bandEnergy(wave, hz, hz + 5);
        if (e > best) {
            best = e;
            bestHz = hz;
        }
    }
    return bestHz;
}

class CueTest : public mixtest::MixerTest {
  protected:
    void SetUp() override {
        startSession(nullptr);  // no WAVEMIX.INI: the default output format
        ASSERT_EQ(session_->wfOut.nSamplesPerSec, uint32_t(kRate));
        ASSERT_EQ(session_->wfOut.nChannels, 1);
    }

    TLoadedWave* loadCue(const char* name) {
        const char* root = std::getenv("SORVANE_SOURCE_DIR");
        const std::string path = std::string(root ? root : ".") + "/dat/" + name;
        TLoadedWave* wave = WaveMixLoadWave(session_, path.c_str(), nullptr, MIX_LOAD_FILE);
        waves_.push_back(wave);
        return wave;
    }

    // Audio queued on the channel from `from` on.
    int queuedBytesFrom(int channel, int32_t from) const {
        int bytes = 0;
        for (const TPlayEntry* e = session_->aQueue[channel]; e != nullptr && e != MIX_CLOSED;
             e = e->pNext)
            bytes += std::max(0, e->nEnd - std::max(e->nStart, from));
        return bytes;
    }
    int32_t playPosition() const { return GetPlayPos(session_, session_->bGoodWavePos != 0); }
};

TEST_F(CueTest, BothCuesPeakAtMostSixDecibelsBelowFullScaleAndTheClickSitsUnderTheStep) {
    const TLoadedWave* click = loadCue("1.wav");
    const TLoadedWave* step = loadCue("2.wav");
    const struct {
        const char* name;
        const TLoadedWave* wave;
    } cues[] = {{"the click, 1.wav", click}, {"the step, 2.wav", step}};
    for (const auto& cue : cues) {
        SCOPED_TRACE(cue.name);
        EXPECT_LE(peakDbfs(*cue.wave), -6.0);
        EXPECT_GE(peakDbfs(*cue.wave), -12.0) << "so quiet that the player strains to hear it";
    }
    const double under = peakDbfs(*step) - peakDbfs(*click);
    EXPECT_GE(under, 2.0) << "the click is about 3 dB under the step";
    EXPECT_LE(under, 4.5) << "the click is about 3 dB under the step";
}

TEST_F(CueTest, TheStepKeepsItsMidBandEnergyWithinSixDecibelsOfTheClicks) {
    // 300-4000 Hz is what small speakers give; a step whose crunch the mixer's conversion loses
    // there all but vanishes beside the click.
    const double click = bandEnergy(*loadCue("1.wav"), 300, 4000);
    const double step = bandEnergy(*loadCue("2.wav"), 300, 4000);
    ASSERT_GT(click, 0);
    EXPECT_LE(std::abs(10 * std::log10(step / click)), 6.0)
        << "step " << 10 * std::log10(step) << " dB, click " << 10 * std::log10(click) << " dB";
}

// The step's body is noise filtered round 170 Hz, not a tone: its low energy lies in the body's
// band, spread over it, with no one frequency standing out as a drum's pitch would (a sine body
// puts eight times the band's mean into its loudest 5 Hz; this one under five).
TEST_F(CueTest, TheStepIsAHeelThenToeOfAboutOneHundredMillisecondsOverAPitchlessBodyNear170Hz) {
    const TLoadedWave& step = *loadCue("2.wav");
    const double ms = 1000.0 * step.DataLength / kRate;
    EXPECT_GE(ms, 95.0);
    EXPECT_LE(ms, 115.0);
    EXPECT_GE(bandEnergy(step, 80, 260), 0.6 * bandEnergy(step, 50, 1000))
        << "the body is not in the 80-260 Hz band";
    const double loudest = bandEnergy(step, loudestHz(step, 80, 255), loudestHz(step, 80, 255) + 5);
    const double mean = bandEnergy(step, 80, 260) / (180.0 / 5);
    EXPECT_LT(loudest, 5 * mean) << "the body has a pitch: loudest 5 Hz at "
                                 << loudestHz(step, 80, 255) << " Hz";
    // Loudness in 5 ms windows: the heel at the start, a dip, and the toe as a second rise.
    const int window = kRate / 200;
    std::vector<double> rms;
    for (uint32_t at = 0; at + window <= step.DataLength; at += window) {
        double sum = 0;
        for (int i = 0; i < window; ++i) sum += std::pow(level(step.Data[at + i]), 2);
        rms.push_back(std::sqrt(sum / window));
    }
    ASSERT_GE(rms.size(), 20u);
    const auto heel = std::max_element(rms.begin(), rms.begin() + 4);
    const auto toe = std::max_element(rms.begin() + 8, rms.begin() + 15);  // 40-75 ms
    const double dip = *std::min_element(heel, toe);
    EXPECT_LT(dip, 0.7 * *toe) << "no dip between heel and toe: one blurred hit";
    EXPECT_GT(*toe, 0.3 * *heel) << "the toe is lost under the heel";
}

// The backlog is the step audio that waits in the channel's queue, not yet mixed. What the mixer
// has already mixed ahead sits in the device's blocks: the output latency that every sound shares,
// whatever its length (about half a second with the default configuration), which a press adds
// to once, not on every press.
TEST_F(CueTest, EightPressesASecondForFiveSecondsLeaveLessThanHalfASecondOfStepsQueued) {
    TLoadedWave* step = loadCue("2.wav");
    constexpr int kPressesPerSecond = 8, kSeconds = 5;
    int worstBacklog = 0, worstAhead = 0;
    uint32_t playedBytes = 0;
    for (int press = 1; press <= kPressesPerSecond * kSeconds; ++press) {
        play(0, step);
        worstBacklog = std::max(worstBacklog, queuedBytesFrom(0, session_->nMixPos));
        worstAhead = std::max(worstAhead, queuedBytesFrom(0, playPosition()));
        // The time to the next press passes: the device plays that much and reports its blocks.
        const uint32_t due = uint32_t(press) * kRate / kPressesPerSecond;
        device_->advanceClockMs(1000 / kPressesPerSecond);
        playedBytes += device_->playBytes(due - playedBytes);
        platform::ScriptedWaveOut::deliverNotices();
    }
    EXPECT_GT(playedBytes, uint32_t(kRate * (kSeconds - 1))) << "the steps were not heard";
    EXPECT_LT(worstBacklog, kRate / 2)
        << "worst backlog " << 1000.0 * worstBacklog / kRate << " ms; with the audio mixed ahead "
        << 1000.0 * worstAhead / kRate << " ms";
    // The steps keep coming: the queue never runs dry between presses, and what stays queued is
    // the backlog and the latency, nothing more.
    EXPECT_GT(worstAhead, worstBacklog);
}

}  // namespace
