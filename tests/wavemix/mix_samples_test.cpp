#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "wavemix/mix_samples_internal.h"

namespace {

uint8_t referenceMix(const std::vector<std::vector<uint8_t>>& sources, size_t i) {
    int sum = 128;
    for (const auto& source : sources) sum += source[i] - 128;
    return static_cast<uint8_t>(std::clamp(sum, 0, 255));
}

TEST(MixSamples, ClipsTheSumAroundSilence) {
    struct Case {
        const char* name;
        std::vector<uint8_t> sourceBytes;  // one byte per source, repeated over the run
        uint8_t expected;
    };
    const Case cases[] = {
        {"no source is silence", {}, 0x80},
        {"one source is copied", {0x13}, 0x13},
        {"three loud sources clip high", {0xF0, 0xF0, 0xF0}, 0xFF},
        {"three quiet sources clip low", {0x10, 0x10, 0x10}, 0x00},
        {"opposite sources cancel", {0xC0, 0x40}, 0x80},
        {"eight sources at the top", {255, 255, 255, 255, 255, 255, 255, 255}, 255},
        {"eight sources at the bottom", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"sum just inside the range", {0xFF, 0x80, 0x80, 0x80}, 0xFF},
        {"sum one past the top", {0xFF, 0x81}, 0xFF},
        {"sum exactly zero", {0x00, 0x80, 0x80}, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 37 bytes: two wide steps and a scalar tail.
        std::vector<std::vector<uint8_t>> sources;
        std::vector<const uint8_t*> pointers;
        for (uint8_t b : c.sourceBytes) sources.emplace_back(37, b);
        for (const auto& s : sources) pointers.push_back(s.data());
        std::vector<uint8_t> out(37, 0x55);
        wavemix::MixSamples(out.data(), pointers.data(), static_cast<int>(pointers.size()),
                            out.size());
        EXPECT_EQ(std::vector<uint8_t>(37, c.expected), out);
    }
}

TEST(MixSamples, MatchesTheByteByByteSumForEverySourceCount) {
    std::mt19937 random(7);
    for (int count = 0; count <= wavemix::kMaxSources; ++count) {
        SCOPED_TRACE(count);
        const size_t length = 16 * 5 + 11;
        std::vector<std::vector<uint8_t>> sources(count, std::vector<uint8_t>(length));
        std::vector<const uint8_t*> pointers;
        for (auto& s : sources) {
            for (auto& b : s) b = static_cast<uint8_t>(random());
            pointers.push_back(s.data());
        }
        std::vector<uint8_t> out(length + 1, 0x42);
        wavemix::MixSamples(out.data(), pointers.data(), count, length);
        for (size_t i = 0; i < length; ++i) {
            const uint8_t expected = count == 0 ? 0x80 : referenceMix(sources, i);
            ASSERT_EQ(expected, out[i]) << "byte " << i;
        }
        EXPECT_EQ(0x42, out[length]) << "wrote past the run";
    }
}

}  // namespace
