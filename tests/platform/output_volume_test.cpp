// The player's volume: the gain every driver applies after mixing, checked on the bytes a device
// really plays, and the setting kept in player.ini from one run to the next.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/alsa/pcm_calls.h"
#include "platform/output_gain.h"
#include "platform/volume_setting.h"
#include "platform/wave_out.h"
#include "tests/platform/wave_out_test_support.h"
#include "tests/support/scripted_wave_out.h"
#include "tests/support/temp_folder.h"

using namespace platform;
using namespace wave_out_test;
using testing_support::readFileBytes;
using testing_support::TempFolder;
using testing_support::writeFileBytes;

namespace {

// Every sample value once, then again backwards: a block that shows each value's mapping.
std::vector<std::uint8_t> everySampleValue() {
    std::vector<std::uint8_t> bytes;
    // The counters are int because a std::uint8_t would wrap from 255 to 0, and from 0 to 255 in
    // the loop below, and neither loop would end.
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
    for (int value = 255; value >= 0; --value) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// Works out the expected bytes without gainTable. Unsigned 8-bit sound is silent at 0x80, so the
// distance from there is scaled, rounded half away from zero and added back: 0xFF at 0.708 is 127
// × 0.708 = 89.9, so 0x80 + 90 = 218. Factors from 0 to 1 keep the result within a byte.
std::vector<std::uint8_t> atGain(const std::vector<std::uint8_t>& bytes, double factor) {
    std::vector<std::uint8_t> out;
    for (std::uint8_t s : bytes) {
        out.push_back(static_cast<std::uint8_t>(0x80 + std::lround((s - 0x80) * factor)));
    }
    return out;
}

// Restores full volume after each test, as the program starts with it.
class OutputVolumeTest : public ::testing::Test {
  protected:
    // The volume is shared by the whole process, so a test that ended muted would silence the next
    // one.
    void TearDown() override { setOutputVolume(OutputVolume{}); }
};

// The factor is 10 to the power of −3 × steps / 20: 0.708 after one step, 0.501 after two. The
// quietest step gives 10^−1.5 = 0.0316, which is −30 dB or ten steps.
TEST_F(OutputVolumeTest, EachStepIsThreeDecibelsAndMuteIsSilence) {
    EXPECT_DOUBLE_EQ(1.0, outputGainFactor({0, false}));
    EXPECT_NEAR(0.70795, outputGainFactor({1, false}), 1e-5);
    EXPECT_NEAR(0.50119, outputGainFactor({2, false}), 1e-5);
    EXPECT_NEAR(0.031623, outputGainFactor({kQuietestVolumeStep, false}), 1e-6);
    // Mute wins over the step: even step 0, full volume, gives a factor of 0.
    EXPECT_DOUBLE_EQ(0.0, outputGainFactor({0, true}));
    // Compares each step with the next, so the loop stops one short of the quietest. The next step
    // is the numerator, which makes the expected difference negative: 20 × log10(0.708) = −3.
    for (int steps = 0; steps < kQuietestVolumeStep; ++steps) {
        SCOPED_TRACE(steps);
        EXPECT_NEAR(kVolumeStepDb,
                    20.0 * std::log10(outputGainFactor({steps + 1, false}) /
                                      outputGainFactor({steps, false})),
                    1e-9);
    }
}

TEST_F(OutputVolumeTest, StepsStayWithinTheirRangeAndKeepTheMute) {
    // Both ends hold: louder at step 0 and quieter at the last step return the same volume.
    EXPECT_EQ((OutputVolume{0, false}), (OutputVolume{0, false}).louder());
    EXPECT_EQ((OutputVolume{1, true}), (OutputVolume{0, true}).quieter());
    EXPECT_EQ((OutputVolume{kQuietestVolumeStep, false}),
              (OutputVolume{kQuietestVolumeStep, false}).quieter());
    // Setting a volume clamps the step instead of refusing it: five past the quietest reads back
    // as the quietest, and −3 as 0.
    setOutputVolume({kQuietestVolumeStep + 5, false});
    EXPECT_EQ((OutputVolume{kQuietestVolumeStep, false}), outputVolume());
    setOutputVolume({-3, false});
    EXPECT_EQ((OutputVolume{0, false}), outputVolume());
}

TEST_F(OutputVolumeTest, TheTableRoundsHalfAwayFromSilenceAndKeepsSilence) {
    const auto oneStep = gainTable({1, false});
    // Silence has distance 0 from 0x80, so no gain can move it. Were it to shift, a quiet passage
    // would play at an offset.
    EXPECT_EQ(0x80, oneStep[0x80]);
    EXPECT_EQ(0x80 + 90, oneStep[0xFF]);  // 127 × 0.708 = 89.9
    EXPECT_EQ(0x80 - 91, oneStep[0x00]);  // −128 × 0.708 = −90.6
    const auto twoSteps = gainTable({2, false});
    // Cutting off the fraction would give 63 here; rounding makes both extremes land 64 away from
    // silence.
    EXPECT_EQ(0x80 + 64, twoSteps[0xFF]);  // 63.65
    EXPECT_EQ(0x80 - 64, twoSteps[0x00]);  // −64.15
    // A default OutputVolume is full volume, and its table maps each byte to itself.
    const auto full = gainTable({});
    for (int s = 0; s < 256; ++s) EXPECT_EQ(s, full[static_cast<std::size_t>(s)]);
}

// The scripted driver keeps the bytes each block held when it was written, as a device copies.
TEST_F(OutputVolumeTest, ADeviceQueuesTheScaledBytesAndTheMixersBlockKeepsItsOwn) {
    ScriptedWaveOut script;
    NoticeRecorder target;
    HWAVEOUT device = nullptr;
    const PCMWAVEFORMAT format = pcm8(1, 11025);
    ASSERT_EQ(kWaveOutOk, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
    const std::vector<std::uint8_t> mixed = everySampleValue();
    struct Case {
        const char* name;
        OutputVolume volume;
        std::vector<std::uint8_t> played;
    };
    const Case cases[] = {
        {"full volume passes every byte", {0, false}, mixed},
        {"one step", {1, false}, atGain(mixed, std::pow(10.0, -3.0 / 20.0))},
        {"the quietest step", {kQuietestVolumeStep, false}, atGain(mixed, std::pow(10.0, -1.5))},
        {"muted", {0, true}, std::vector<std::uint8_t>(mixed.size(), 0x80)},
        {"muted below full", {4, true}, std::vector<std::uint8_t>(mixed.size(), 0x80)},
    };
    std::size_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the write, because the gain is applied as the block is queued.
        setOutputVolume(c.volume);
        // The header points into this block's bytes, so the block must live until the header is
        // unprepared at the end of the round.
        Block block(mixed);
        ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device, &block.header));
        ASSERT_EQ(kWaveOutOk, waveOutWrite(device, &block.header));
        EXPECT_EQ(c.played, script.queuedBytes(index));
        // The header still points at the block's own buffer and the buffer is unchanged, so the
        // scaling went into the device's copy. Scaling in place would change the mixer's data and,
        // on a second write, apply the gain twice.
        EXPECT_EQ(block.bytes.data(), block.header.lpData);
        EXPECT_EQ(mixed, block.bytes);
        // A header cannot be unprepared while the device still holds it, so the block is finished
        // and its notice delivered first.
        ASSERT_EQ(1u, script.finishBlocks(1));
        ScriptedWaveOut::deliverNotices();
        ASSERT_EQ(kWaveOutOk, waveOutUnprepareHeader(device, &block.header));
    }
    ASSERT_EQ(kWaveOutOk, waveOutClose(device));
}

// What a sound server and ALSA are handed: signed 16-bit samples, at full volume the exact image
// of the mixer's bytes, (b − 0x80) × 256, and 0 when muted, at every value.
TEST_F(OutputVolumeTest, SixteenBitSamplesAreTheExactImageAtFullVolumeAndZeroWhenMuted) {
    const std::vector<std::uint8_t> mixed = everySampleValue();
    struct Case {
        const char* name;
        OutputVolume volume;
        double factor;
    };
    const Case cases[] = {
        {"full volume", {0, false}, 1.0},
        {"one step", {1, false}, std::pow(10.0, -3.0 / 20.0)},
        {"the quietest step", {kQuietestVolumeStep, false}, std::pow(10.0, -1.5)},
        {"muted", {0, true}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOutputVolume(c.volume);
        // Each 8-bit sample becomes two bytes.
        std::vector<std::uint8_t> out(2 * mixed.size());
        toOutputSamples(mixed.data(), mixed.size(), OutputSamples::kSigned16, out.data());
        // Mismatches are counted so that a wrong mapping gives one failure per case, not hundreds.
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < mixed.size(); ++i) {
            std::int16_t sample = 0;
            // Copied out because the byte buffer holds no std::int16_t objects to point at; the
            // sample is read in the machine's own byte order.
            std::memcpy(&sample, out.data() + 2 * i, 2);
            // The gain acts on the widened value, not on a rounded byte: 0xFF one step down is 127
            // × 256 × 0.70795 = 23017, whereas widening the rounded 90 would give 23040. The
            // lowest byte at full volume is −128 × 256 = −32768, which just fits.
            const long expected = std::lround((mixed[i] - 0x80) * 256 * c.factor);
            if (sample != expected) ++wrong;
        }
        EXPECT_EQ(0u, wrong);
    }
}

// Every byte ALSA's PCM takes, as the writer thread hands it over.
std::mutex pcmBytesMutex;
// Guarded by pcmBytesMutex, since the writer thread appends while the test thread later reads.
std::vector<std::uint8_t> pcmBytes;
// The real ALSA calls that keepWrite forwards to; they must be filled in before keepWrite is
// installed.
alsa::PcmCalls systemCalls;
snd_pcm_sframes_t keepWrite(snd_pcm_t* pcm, const void* data, snd_pcm_uframes_t frames) {
    // Writes first and keeps only what was accepted. writei may take fewer frames than offered: if
    // it takes 300 of 512, 600 bytes are kept, and frames offered again are not counted twice. A
    // negative result is an error and keeps nothing.
    const snd_pcm_sframes_t written = systemCalls.writei(pcm, data, frames);
    if (written > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        std::lock_guard lock(pcmBytesMutex);
        pcmBytes.insert(pcmBytes.end(), bytes, bytes + 2 * written);  // mono 16-bit frames
    }
    return written;
}

// Through the ALSA driver, each block reaches the PCM widened at the volume it was written at.
TEST_F(OutputVolumeTest, AlsasPcmTakesEachBlockWidenedAtTheVolumeItWasWrittenAt) {
    systemCalls = alsa::systemPcmCalls();
    alsa::PcmCalls keeping = systemCalls;
    keeping.writei = keepWrite;
    // Swapped in before the device is opened; the earlier table is held so that it can be put
    // back.
    const alsa::PcmCalls previous = alsa::exchangePcmCalls(keeping);
    pcmBytes.clear();
    // ALSA's null PCM accepts samples and discards them, so no sound card is needed.
    ASSERT_TRUE(selectWaveOutDriver("alsa:null"));
    NoticeRecorder target;
    HWAVEOUT device = nullptr;
    const PCMWAVEFORMAT format = pcm8(1, 11025);
    ASSERT_EQ(kWaveOutOk, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
    const std::vector<std::uint8_t> mixed = everySampleValue();
    // All three blocks are queued together, so they have to stay alive until their notices have
    // come.
    Block atFull(mixed), atMute(mixed), atTwoSteps(mixed);
    std::vector<std::uint8_t> expected;
    const std::pair<Block*, OutputVolume> writes[] = {
        {&atFull, {0, false}}, {&atMute, {0, true}}, {&atTwoSteps, {2, false}}};
    for (const auto& [block, volume] : writes) {
        // The volume changes while earlier blocks may still be waiting. If the gain were applied
        // at playing time, those would take a later block's volume.
        setOutputVolume(volume);
        std::vector<std::uint8_t> wide(2 * mixed.size());
        // The expected bytes come from the same conversion the test above checks; the loop at the
        // end compares two blocks with plain arithmetic as well.
        toOutputSamples(mixed.data(), mixed.size(), OutputSamples::kSigned16, wide.data());
        expected.insert(expected.end(), wide.begin(), wide.end());
        ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device, &block->header));
        ASSERT_EQ(kWaveOutOk, waveOutWrite(device, &block->header));
        EXPECT_EQ(mixed, block->bytes) << "the mixer's block keeps its bytes";
    }
    // One notice comes back for each block. Closing before then would fail, since the device would
    // still hold some of them.
    ASSERT_TRUE(runUntil([&] { return target.notices.size() == 3; }));
    ASSERT_EQ(kWaveOutOk, waveOutClose(device));
    // Put back only after the device is closed, so the driver keeps one set of calls for as long
    // as it is open.
    alsa::exchangePcmCalls(previous);
    ASSERT_TRUE(selectWaveOutDriver("null"));
    std::lock_guard lock(pcmBytesMutex);
    EXPECT_EQ(expected, pcmBytes);
    // The first block's samples are the exact image of its bytes; the second's are all 0.
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        std::int16_t full = 0, muted = 0;
        std::memcpy(&full, pcmBytes.data() + 2 * i, 2);
        // The second block starts after the 512 samples of the first, at byte 1024.
        std::memcpy(&muted, pcmBytes.data() + 2 * (mixed.size() + i), 2);
        ASSERT_EQ((mixed[i] - 0x80) * 256, full) << i;
        ASSERT_EQ(0, muted) << i;
    }
}

// The capture driver plays through the writer thread and keeps every byte played in its file.
TEST_F(OutputVolumeTest, TheCaptureHoldsEachBlockAtTheVolumeItWasWrittenAt) {
    TempFolder folder;
    const std::string capture = (folder / "capture.wav").string();
    ASSERT_TRUE(selectWaveOutDriver("capture:" + capture));
    NoticeRecorder target;
    HWAVEOUT device = nullptr;
    const PCMWAVEFORMAT format = pcm8(1, 11025);
    ASSERT_EQ(kWaveOutOk, waveOutOpen(&device, 0, &format, &target, CALLBACK_WINDOW));
    const std::vector<std::uint8_t> mixed = everySampleValue();
    Block atFull(mixed), atTwoSteps(mixed), atMute(mixed), againFull(mixed);
    // Four stretches of 512 bytes in the order of the writes: full, two steps down, silence, full
    // again. The last one shows that a mute leaves nothing behind.
    std::vector<std::uint8_t> expected = mixed;
    const auto twoSteps = atGain(mixed, std::pow(10.0, -6.0 / 20.0));
    expected.insert(expected.end(), twoSteps.begin(), twoSteps.end());
    expected.insert(expected.end(), mixed.size(), 0x80);
    expected.insert(expected.end(), mixed.begin(), mixed.end());
    const std::pair<Block*, OutputVolume> writes[] = {
        {&atFull, {0, false}}, {&atTwoSteps, {2, false}}, {&atMute, {2, true}}, {&againFull, {}}};
    for (const auto& [block, volume] : writes) {
        setOutputVolume(volume);
        ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device, &block->header));
        ASSERT_EQ(kWaveOutOk, waveOutWrite(device, &block->header));
    }
    ASSERT_TRUE(runUntil([&] { return target.notices.size() == 4; }));
    // Closed before the capture is read back below.
    ASSERT_EQ(kWaveOutOk, waveOutClose(device));
    ASSERT_TRUE(selectWaveOutDriver("null"));

    const std::string wave = readFileBytes(capture);
    // A plain PCM WAV header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 for the
    // data chunk's head. With 2048 sample bytes the file has 2092.
    ASSERT_EQ(44 + expected.size(), wave.size());
    EXPECT_EQ(expected, std::vector<std::uint8_t>(wave.begin() + 44, wave.end()));
}

TEST(VolumeSetting, LivesBesideTheMixerSettings) {
    // Only the file name is replaced; the folder stays as it was.
    EXPECT_EQ("/home/p/.config/sorvane/player.ini",
              volumeSettingFile("/home/p/.config/sorvane/WAVEMIX.INI"));
    EXPECT_EQ("/games/sorvane/player.ini", volumeSettingFile("/games/sorvane/WAVEMIX.INI"));
    EXPECT_EQ("", volumeSettingFile(""));
}

TEST(VolumeSetting, SurvivesARestartInAFolderMadeForIt) {
    TempFolder home;
    const std::string path = (home / "config/sorvane/player.ini").string();
    // Neither the file nor its folder exists yet. Reading gives full volume, and the first save
    // below has to make the folder.
    EXPECT_EQ(OutputVolume{}, readVolumeSetting(path));
    // The second entry shows that the step survives under a mute. The last is the default, saved
    // over another value, so it must really be written.
    const OutputVolume kept[] = {{3, false}, {3, true}, {kQuietestVolumeStep, false}, {0, false}};
    for (const OutputVolume& volume : kept) {
        // Adds 100 for a mute, so a trace of 103 means step 3, muted.
        SCOPED_TRACE(volume.stepsDown + (volume.muted ? 100 : 0));
        ASSERT_TRUE(saveVolumeSetting(path, volume));
        EXPECT_EQ(volume, readVolumeSetting(path));
    }
    // Replaced atomically: no temporary file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home / "config/sorvane")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ((std::vector<std::string>{"player.ini"}), names);
}

TEST(VolumeSetting, AMissingOrDamagedFileMeansFullVolume) {
    TempFolder folder;
    const std::string path = (folder / "player.ini").string();
    struct Case {
        const char* name;
        std::string text;
        OutputVolume read;
    };
    // One bad value discards the whole file: eleven steps with a valid Muted=1 reads as full
    // volume and unmuted, not clamped as setOutputVolume would do. The binary text needs its
    // length of 13 because it starts with a zero byte, where a plain literal would end.
    const Case cases[] = {
        {"as written", "[sound]\nVolumeSteps=4\nMuted=1\n", {4, true}},
        {"keys in any case, CR LF", "[Sound]\r\nvolumesteps=2\r\nMUTED=0\r\n", {2, false}},
        {"empty", "", {}},
        {"no section", "VolumeSteps=4\nMuted=1\n", {}},
        {"steps out of range", "[sound]\nVolumeSteps=11\nMuted=1\n", {}},
        {"negative steps", "[sound]\nVolumeSteps=-1\n", {}},
        {"mute neither 0 nor 1", "[sound]\nVolumeSteps=2\nMuted=7\n", {}},
        {"a value of no digits", "[sound]\nVolumeSteps=loud\n", {}},
        {"cut short", "[sou", {}},
        {"binary", std::string("\x00\xff[sound]\x01\x80=\x02", 13), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(path, c.text);
        EXPECT_EQ(c.read, readVolumeSetting(path));
    }
    std::filesystem::remove(path);
    EXPECT_EQ(OutputVolume{}, readVolumeSetting(path));
    // A folder where the file should be reads as nothing and cannot be saved over.
    std::filesystem::create_directory(path);
    EXPECT_EQ(OutputVolume{}, readVolumeSetting(path));
    EXPECT_FALSE(saveVolumeSetting(path, {2, false}));
}

}  // namespace
