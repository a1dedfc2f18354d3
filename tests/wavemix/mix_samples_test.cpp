/*
 * Checks the sample mixing kernels against a plain sum written out in referenceMix. The
 * parameterized tests run once for each path, scalar, SSE2 and AVX2, and are skipped where the
 * path is not available. One test uses small hand-worked cases around the clipping limits; the
 * other goes through patterns, alignments, lengths and source counts and also watches the bytes
 * around the output. A last test checks that the path in use is the widest one available.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "wavemix/mix_samples_internal.h"

namespace wavemix {

// Also supplies the suffix of the parameterized test names, which GoogleTest limits to letters,
// digits and underscores and requires to be unique.
static std::string pathName(MixPath path) {
    switch (path) {
        case MixPath::kScalar:
            return "Scalar";
        case MixPath::kSse2:
            return "Sse2";
        case MixPath::kAvx2:
            return "Avx2";
    }
    // Reached by a value outside the enumeration; the switch has no default, so that the compiler
    // can warn when a new path is not handled.
    return "Unknown";
}

// Names the path in failure messages.
static void PrintTo(MixPath path, std::ostream* out) {
    *out << pathName(path);
}

}  // namespace wavemix

namespace {

using wavemix::MixPath;

// Adds each source's distance from silence (128) to silence and clips once at the end. Three
// sources of 0xF0 give 128 + 3 * 112 = 464, clipped to 255; no source gives 128. Clipping after
// each source would differ: 0xFF, 0xFF, 0x00 sum to 254 here, but would end at 127.
uint8_t referenceMix(const std::vector<const uint8_t*>& sources, size_t i) {
    int sum = 128;
    for (const uint8_t* source : sources) sum += source[i] - 128;
    return static_cast<uint8_t>(std::clamp(sum, 0, 255));
}

// Each path runs on its own, so a fault in a narrow one is not hidden by a wider processor.
class MixPathTest : public testing::TestWithParam<MixPath> {
  protected:
    // GTEST_SKIP returns from SetUp, and the test body is then not run. Kernels that exist
    // although the path is unavailable mean that the processor is what lacks AVX2; otherwise the
    // reason given is the build.
    void SetUp() override {
        if (wavemix::mixPathAvailable(GetParam())) return;
        if (GetParam() == MixPath::kAvx2 && wavemix::avx2Kernels() != nullptr) {
            GTEST_SKIP() << "this processor has no AVX2";
        }
        GTEST_SKIP() << "this build has no kernels for the path (another processor family)";
    }
    void mix(uint8_t* out, const std::vector<const uint8_t*>& sources, size_t countBytes) {
        wavemix::mixSamplesOnPath(GetParam(), out, sources.data(), static_cast<int>(sources.size()),
                                  countBytes);
    }
};

TEST_P(MixPathTest, ClipsTheSumAroundSilence) {
    struct Case {
        const char* name;
        std::vector<uint8_t> sourceBytes;  // one byte per source, repeated over the run
        uint8_t expected;
    };
    // The limits are hit exactly and missed by one: 0xFF with three silent sources is 255, 0xFF
    // with 0x81 is 256 and clips; 0x00 with silence is 0, 0x00 with 0x7F is -1 and clips. Eight
    // sources reach 128 + 8 * 127 = 1144 and 128 - 8 * 128 = -896, far beyond what a byte can hold
    // on the way.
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
        {"sum one below zero", {0x00, 0x7F}, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 37 bytes: a wide step or two and a partial one.
        std::vector<std::vector<uint8_t>> sources;
        std::vector<const uint8_t*> pointers;
        for (uint8_t b : c.sourceBytes) sources.emplace_back(37, b);
        for (const auto& s : sources) pointers.push_back(s.data());
        // Filled with a value that no case expects, so a byte the kernel leaves unwritten shows
        // up.
        std::vector<uint8_t> out(37, 0x55);
        mix(out.data(), pointers, out.size());
        EXPECT_EQ(std::vector<uint8_t>(37, c.expected), out);
    }
}

// Every source count and run length that ends a wide loop early or late, at start addresses
// that are not aligned, with bytes that clip both ways; the bytes around the run stay untouched.
TEST_P(MixPathTest, MatchesThePlainSumForEveryCountLengthAndAlignment) {
    struct Pattern {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing. The noise
        // argument is drawn for each byte, also for patterns that ignore it.
        uint8_t (*byte)(int source, size_t i, uint32_t noise);
    };
    const Pattern patterns[] = {
        {"noise", [](int, size_t, uint32_t noise) { return static_cast<uint8_t>(noise); }},
        {"all 0x00", [](int, size_t, uint32_t) -> uint8_t { return 0x00; }},
        {"all 0xFF", [](int, size_t, uint32_t) -> uint8_t { return 0xFF; }},
        // Sample i holds every mix of extremes over the sources: source s is 0xFF where bit s of
        // i is set.
        {"0x00 and 0xFF mixed",
         [](int s, size_t i, uint32_t) -> uint8_t { return (i >> s) & 1 ? 0xFF : 0x00; }},
        {"around silence",
         [](int, size_t, uint32_t noise) { return static_cast<uint8_t>(0x7E + noise % 5); }},
    };
    // Zero, lengths on and next to the 16-byte and 32-byte register widths, and longer runs that
    // do not end on a multiple of either.
    const size_t lengths[] = {0, 1, 15, 16, 17, 31, 33, 511, 4096 + 7};
    struct Alignment {
        const char* name;
        size_t outShift;
        size_t sourceShift;  // source s starts sourceShift * (s + 1) bytes into its buffer
    };
    // In the unaligned case the sources start at 3, 6, 9 and so on, so they differ from each other
    // in alignment as well as from the output.
    const Alignment alignments[] = {{"aligned", 0, 0}, {"unaligned", 1, 3}};
    constexpr size_t kGuardBytes = 64;
    constexpr uint8_t kGuard = 0x42;

    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Pattern& pattern : patterns) {
        for (const Alignment& alignment : alignments) {
            for (size_t length : lengths) {
                // Starts at 0, where the output has to be plain silence, and includes the largest
                // allowed count.
                for (int count = 0; count <= wavemix::kMaxSources; ++count) {
                    SCOPED_TRACE(std::string(pattern.name) + ", " + alignment.name + ", " +
                                 std::to_string(length) + " bytes, " + std::to_string(count) +
                                 " sources");
                    std::vector<std::vector<uint8_t>> buffers;
                    std::vector<const uint8_t*> sources;
                    for (int s = 0; s < count; ++s) {
                        const size_t shift = alignment.sourceShift * (s + 1);
                        std::vector<uint8_t> buffer(shift + length);
                        for (size_t i = 0; i < length; ++i) {
                            buffer[shift + i] = pattern.byte(s, i, random());
                        }
                        buffers.push_back(std::move(buffer));
                        // The pointer stays valid as `buffers` grows: the inner vectors are moved,
                        // and a moved vector hands over its storage.
                        sources.push_back(buffers.back().data() + shift);
                    }
                    // Room for the shift, a guard, the run and a second guard. With a shift of 1
                    // and 17 bytes the buffer has 146 bytes and the run starts at 65.
                    std::vector<uint8_t> expected(alignment.outShift + length + 2 * kGuardBytes,
                                                  kGuard);
                    for (size_t i = 0; i < length; ++i) {
                        expected[alignment.outShift + kGuardBytes + i] = referenceMix(sources, i);
                    }
                    std::vector<uint8_t> out(expected.size(), kGuard);
                    mix(out.data() + alignment.outShift + kGuardBytes, sources, length);
                    // Compares the whole buffer and not just the run, so a write into either guard
                    // is found as well.
                    const auto [at, _] =
                        std::mismatch(expected.begin(), expected.end(), out.begin());
                    // The message dereferences `at`, which is fine because it is evaluated on
                    // failure only, when `at` is not the end.
                    ASSERT_EQ(expected.end(), at)
                        << "first wrong byte at " << (at - expected.begin())
                        << " (the run starts at " << alignment.outShift + kGuardBytes
                        << "): expected " << int(*at) << ", got "
                        << int(out[at - expected.begin()]);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, MixPathTest,
                         testing::Values(MixPath::kScalar, MixPath::kSse2, MixPath::kAvx2),
                         [](const testing::TestParamInfo<MixPath>& info) {
                             return wavemix::pathName(info.param);
                         });

TEST(MixSamples, RunsOnTheWidestPathThisProcessorHas) {
    MixPath widest = MixPath::kScalar;
    // Goes from narrow to wide, so the last available path is the widest.
    for (MixPath path : {MixPath::kSse2, MixPath::kAvx2}) {
        if (wavemix::mixPathAvailable(path)) widest = path;
    }
    EXPECT_EQ(widest, wavemix::mixPathInUse());
}

}  // namespace
