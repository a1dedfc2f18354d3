/*
 * Checks the steps that turn a loaded wave into the session's format: sample width, channel count
 * and rate, each alone and then all together. Small helpers build a sample buffer from plain bytes
 * and read it back, so every case compares whole byte vectors. Samples of 8 bits are unsigned with
 * silence at 128, and much of the expected rounding follows from that. The last test covers input
 * that must raise an error instead of giving a buffer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/wavemix/mixer_fixture.h"
#include "wavemix/convert_internal.h"

namespace {

using wavemix::SampleBuffer;

using mixtest::kMemoryMessage;

SampleBuffer bufferOf(const std::vector<uint8_t>& bytes) {
    SampleBuffer buffer;
    // The extra byte keeps the allocation from being empty for empty input; sizeBytes still holds
    // the true length.
    buffer.bytes.reset(new uint8_t[bytes.size() + 1]);
    if (!bytes.empty()) std::memcpy(buffer.bytes.get(), bytes.data(), bytes.size());
    buffer.sizeBytes = static_cast<uint32_t>(bytes.size());
    return buffer;
}

std::vector<uint8_t> bytesOf(const SampleBuffer& buffer) {
    return {buffer.bytes.get(), buffer.bytes.get() + buffer.sizeBytes};
}

// Writes each sample low byte first, as WAVE data has it. Going through uint16_t makes the shift
// work on the bit pattern: -257 is 0xFEFF and gives 0xFF, 0xFE.
std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) {
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) & 0xFF));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
    }
    return bytes;
}

// Fills in the fields that depend on the others: 2 channels at 44100 Hz and 16 bits give 176400
// bytes a second and 4 bytes a frame.
PCMWAVEFORMAT format(uint16_t channels, uint32_t rate, uint16_t bits) {
    return {
        1,   channels, rate, rate * channels * bits / 8, static_cast<uint16_t>(channels * bits / 8),
        bits};
}

TEST(ConvertBits, TakesTheHighByteWithItsTopBitInverted) {
    // The low byte is cut off and not rounded: -257 is 0xFEFF, whose high byte 0xFE becomes 0x7E,
    // or 126, while 255 is 0x00FF and gives 128, the same as 0.
    const auto output =
        wavemix::ConvertBits(bufferOf(pcm16({-32768, -257, -1, 0, 255, 256, 32767})), 16, 8);
    EXPECT_EQ((std::vector<uint8_t>{0, 126, 127, 128, 128, 129, 255}), bytesOf(output));

    std::vector<uint8_t> oddLength = pcm16({256, 512});
    // Half a sample at the end can't be converted and is left out of the result.
    oddLength.push_back(0x7F);
    EXPECT_EQ((std::vector<uint8_t>{129, 130}),
              bytesOf(wavemix::ConvertBits(bufferOf(oddLength), 16, 8)));
}

TEST(ConvertRate, FollowsTheWorkedExamples) {
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        uint16_t channels;
        uint32_t sourceRate;
        uint32_t targetRate;
        std::vector<uint8_t> expected;
    };
    // Going up, the gap to the next frame is split into whole steps: from 100 to 90 by 4 the step
    // is -10 / 4 = -2, giving 100, 98, 96, 94, and the last frame, having no next one, is
    // repeated. Going down, each group is averaged around 128 with the fraction dropped: 0 and 1
    // are -128 and -127, whose mean -127 gives 1. The last output frame isn't averaged but copies
    // the first frame of its group, hence 50 and not 51.
    const Case cases[] = {
        {"double rate interpolates",
         {100, 110, 120},
         1,
         11025,
         22050,
         {100, 105, 110, 115, 120, 120}},
        {"quadruple rate truncates the step toward zero",
         {100, 90},
         1,
         11025,
         44100,
         {100, 98, 96, 94, 90, 90, 90, 90}},
        {"ratio 2.2 uses factor 2", {10, 20}, 1, 10000, 22000, {10, 15, 20, 20}},
        {"ratio below 2 keeps the frames", {1, 2, 3}, 1, 11025, 16000, {1, 2, 3}},
        {"one frame is repeated", {77}, 1, 11025, 44100, {77, 77, 77, 77}},
        {"stereo interpolates each channel",
         {100, 0, 110, 10},
         2,
         22050,
         44100,
         {100, 0, 105, 5, 110, 10, 110, 10}},
        {"halving averages pairs and copies the last",
         {100, 102, 50, 51, 200},
         1,
         22050,
         11025,
         {101, 50}},
        {"averages lean toward silence", {0, 1, 255, 254, 7}, 1, 22050, 11025, {1, 255}},
        {"quarter rate averages four", {10, 20, 30, 41, 200, 0, 0, 0}, 1, 44100, 11025, {26, 200}},
        {"ratio 2.9 rounds to a step of 3", {10, 20, 31, 40, 50, 60}, 1, 29000, 10000, {21, 40}},
        {"ratio below 1.5 keeps the frames", {1, 2, 3}, 1, 16000, 11025, {1, 2, 3}},
        {"stereo halving", {100, 200, 102, 210, 9, 8, 1, 1}, 2, 22050, 11025, {101, 205, 9, 8}},
        {"partial trailing frame is dropped", {100, 200, 102, 210, 9}, 2, 44100, 22050, {100, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto output =
            wavemix::ConvertRate(bufferOf(c.input), c.sourceRate, c.targetRate, c.channels);
        EXPECT_EQ(c.expected, bytesOf(output));
    }
}

// The downward average works on the unsigned bytes, unlike the one in ConvertRate: (10 + 13) / 2
// gives 11, where rounding toward 128 would give 12. The lone 99 is half a stereo frame and is
// dropped.
TEST(ConvertChannels, DuplicatesMonoAndAveragesStereoDownward) {
    EXPECT_EQ((std::vector<uint8_t>{7, 7, 200, 200}),
              bytesOf(wavemix::ConvertChannels(bufferOf({7, 200}), 1, 2)));
    EXPECT_EQ((std::vector<uint8_t>{11, 127}),
              bytesOf(wavemix::ConvertChannels(bufferOf({10, 13, 255, 0, 99}), 2, 1)));
}

TEST(ConvertToSessionFormat, ConvertsWidthThenChannelsThenRate) {
    // Frames of 16-bit stereo at 44100 Hz: left/right high bytes chosen so each step shows.
    const std::vector<int16_t> samples = {
        0x1000,  0x3000,               // 8-bit 0x90, 0xB0 -> mono 0xA0
        0x1000,  0x3000,               //
        0x2000,  0x2000,               // 0xA0, 0xA0 -> 0xA0
        0x0000,  0x0000,               // 0x80 -> 0x80
        -0x8000, -0x8000,              // 0x00 -> 0x00
        0,       0,       0, 0, 0, 0,  // 0x80 x3
    };
    // Eight frames reduced by 4 leave two. The second is 0x00, copied from the fifth frame;
    // averaging it with the three silent frames after it would have given 0x60.
    const auto output = wavemix::ConvertToSessionFormat(format(2, 44100, 16), format(1, 11025, 8),
                                                        bufferOf(pcm16(samples)));
    // Averages by 4: (0x20 + 0x20 + 0x20 + 0) / 4 + 128 = 0x98; the last frame is copied.
    EXPECT_EQ((std::vector<uint8_t>{0x98, 0x00}), bytesOf(output));
}

TEST(ConvertToSessionFormat, LeavesTheSessionFormatUnchangedByteForByte) {
    SampleBuffer input = bufferOf({1, 2, 3});
    // The address is taken before the buffer is moved away. Finding it again in the result proves
    // that the same memory was passed through and not a copy.
    const uint8_t* original = input.bytes.get();
    const auto output =
        wavemix::ConvertToSessionFormat(format(2, 22050, 8), format(2, 22050, 8), std::move(input));
    EXPECT_EQ(original, output.bytes.get());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), bytesOf(output));
}

TEST(ConvertToSessionFormat, RefusesEmptyResultsAndUnsupportedSources) {
    struct Case {
        const char* name;
        std::vector<uint8_t> input;
        PCMWAVEFORMAT source;
        PCMWAVEFORMAT target;
        std::string expected;
    };
    // Too little data and an unsupported source raise different messages. The first three cases
    // have valid formats but come to zero whole samples or frames, such as 3 frames reduced by 4.
    // In the last one, 3072 mono bytes raised 44100 times and doubled to stereo would take
    // 270,950,400 bytes, which is refused with the memory message too.
    const Case cases[] = {
        {"16-bit data of one byte",
         {0x12},
         format(1, 11025, 16),
         format(1, 11025, 8),
         kMemoryMessage},
        {"stereo data of one byte",
         {0x12},
         format(2, 11025, 8),
         format(1, 11025, 8),
         kMemoryMessage},
        {"fewer frames than one step of a reduction",
         {1, 2, 3},
         format(1, 44100, 8),
         format(1, 11025, 8),
         kMemoryMessage},
        {"24-bit samples",
         {1, 2, 3, 4, 5, 6},
         format(1, 11025, 24),
         format(1, 11025, 8),
         "File format not supported"},
        {"three channels",
         {1, 2, 3},
         format(3, 11025, 8),
         format(1, 11025, 8),
         "File format not supported"},
        {"zero channels",
         {1, 2, 3},
         format(0, 11025, 8),
         format(1, 11025, 8),
         "File format not supported"},
        {"zero rate", {1, 2, 3}, format(1, 0, 8), format(1, 11025, 8), "File format not supported"},
        {"a forged one-sample-a-second rate that would upsample into gigabytes",
         std::vector<uint8_t>(3072, 0x80), format(1, 1, 8), format(2, 44100, 8), kMemoryMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, mixtest::errorOf([&] {
                      wavemix::ConvertToSessionFormat(c.source, c.target, bufferOf(c.input));
                  }));
    }
}

}  // namespace
