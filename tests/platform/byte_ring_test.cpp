#include "platform/byte_ring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::ByteRing;
using platform::OutputSamples;

// The silence of the mixer's 8-bit bytes, as a ring in that format keeps it.
constexpr std::uint8_t kSilence = 0x80;

enum class Op { kKeepFrom, kAppend, kAppendSilence, kDropFrom };
struct Step {
    Op op;
    std::uint64_t value;  // an offset (kKeepFrom, kDropFrom) or a byte count
};

// The ring beside a plain record of every sample ever queued at its offset, as the output is
// handed it: after each step, every sample kept must read back as it was converted when queued,
// copied out whole and handed out piece by piece.
class RingAndRecord {
  public:
    RingAndRecord(std::size_t capacityBytes, OutputSamples format)
        : ring_(capacityBytes, format), width_(platform::sampleBytes(format)) {}

    void apply(const Step& step) {
        switch (step.op) {
            case Op::kKeepFrom:
                keepFrom_ = step.value;
                return;
            case Op::kAppend:
            case Op::kAppendSilence: {
                ASSERT_TRUE(ring_.reserve(keepFrom_, step.value));
                std::vector<std::uint8_t> bytes(step.value, kSilence);
                if (step.op == Op::kAppend) {
                    // Every byte differs from its neighbours and from the silence byte.
                    for (std::uint8_t& byte : bytes) byte = nextByte();
                }
                std::vector<std::uint8_t> samples(bytes.size() * width_,
                                                  platform::silenceByte(ring_.format()));
                if (step.op == Op::kAppend) {
                    ring_.append(bytes.data(), bytes.size());
                    platform::toOutputSamples(bytes.data(), bytes.size(), ring_.format(),
                                              samples.data());
                } else {
                    ring_.appendSilence(bytes.size());
                }
                record_.insert(record_.end(), samples.begin(), samples.end());
                return;
            }
            case Op::kDropFrom:
                ring_.dropFrom(step.value);
                record_.resize(step.value * width_);
                keepFrom_ = std::min(keepFrom_, step.value);
                return;
        }
    }

    void expectKeptBytesReadBack() const {
        ASSERT_EQ(ring_.end() * width_, record_.size());
        const std::size_t kept = record_.size() / width_ - keepFrom_;
        ASSERT_LE(kept, ring_.capacityBytes());
        const std::vector<std::uint8_t> expected(
            record_.begin() + static_cast<std::ptrdiff_t>(keepFrom_ * width_), record_.end());

        std::vector<std::uint8_t> copied(kept * width_);
        ring_.copyOut(keepFrom_, kept, copied.data());
        EXPECT_EQ(copied, expected);

        std::vector<std::uint8_t> pieced;
        int pieces = 0;
        for (std::uint64_t at = keepFrom_; at < ring_.end(); ++pieces) {
            const auto piece = ring_.piece(at, ring_.end() - at);
            ASSERT_FALSE(piece.empty());
            pieced.insert(pieced.end(), piece.begin(), piece.end());
            at += piece.size() / width_;
        }
        EXPECT_EQ(pieced, expected);
        // Kept bytes lie in one piece, or in two when they run across the seam.
        EXPECT_LE(pieces, 2);
    }

    const ByteRing& ring() const { return ring_; }

  private:
    std::uint8_t nextByte() {
        next_ = static_cast<std::uint8_t>(next_ + 1 == kSilence ? next_ + 2 : next_ + 1);
        return next_;
    }

    ByteRing ring_;
    std::size_t width_;
    std::vector<std::uint8_t> record_;
    std::uint64_t keepFrom_ = 0;
    std::uint8_t next_ = 0;
};

TEST(ByteRing, KeepsEveryQueuedByteAcrossWrapsGrowthAndDrops) {
    struct Case {
        std::string name;
        std::size_t capacityBytes;
        std::vector<Step> steps;
        std::size_t capacityAfter;
    };
    const std::vector<Case> cases = {
        {"fills its room without growing", 8, {{Op::kAppend, 8}}, 8},
        {"wraps around the seam when the bytes before are let go",
         8,
         {{Op::kAppend, 6}, {Op::kKeepFrom, 6}, {Op::kAppend, 5}},
         8},
        {"grows holding bytes that ran across the seam",
         8,
         {{Op::kAppend, 6},
          {Op::kKeepFrom, 5},
          {Op::kAppend, 6},
          {Op::kKeepFrom, 7},
          {Op::kAppend, 10}},
         16},
        {"grows by as many doublings as the new bytes need",
         4,
         {{Op::kAppend, 3}, {Op::kAppend, 20}},
         32},
        {"grows from no room at all", 0, {{Op::kAppend, 5}}, 8},
        {"fills a stretch with silence",
         8,
         {{Op::kAppend, 3}, {Op::kAppendSilence, 4}, {Op::kAppend, 1}},
         8},
        {"writes over queued bytes after a drop",
         8,
         {{Op::kAppend, 6}, {Op::kDropFrom, 3}, {Op::kAppend, 4}},
         8},
        {"writes over queued bytes across the seam after a drop",
         8,
         {{Op::kAppend, 7},
          {Op::kKeepFrom, 5},
          {Op::kAppend, 4},
          {Op::kDropFrom, 6},
          {Op::kAppend, 7}},
         8},
        {"drops everything and plays on from the same offset",
         8,
         {{Op::kAppend, 5}, {Op::kKeepFrom, 2}, {Op::kDropFrom, 2}, {Op::kAppend, 8}},
         8},
        {"grows after a drop with only the bytes after it kept",
         8,
         {{Op::kAppend, 8}, {Op::kKeepFrom, 4}, {Op::kDropFrom, 6}, {Op::kAppend, 7}},
         16},
    };
    // The mixer's own bytes at full volume, and the 16-bit samples an output is handed at a
    // volume that changes from step to step: growing or wrapping never converts a sample twice.
    struct Format {
        const char* name;
        OutputSamples format;
        bool volumeChanges;
    };
    const Format formats[] = {{"8-bit", OutputSamples::kUnsigned8, false},
                              {"16-bit", OutputSamples::kSigned16, true}};
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            RingAndRecord ringAndRecord(c.capacityBytes, f.format);
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                SCOPED_TRACE("after step " + std::to_string(i + 1));
                if (f.volumeChanges) platform::setOutputVolume({static_cast<int>(i % 3), false});
                ringAndRecord.apply(c.steps[i]);
                ringAndRecord.expectKeptBytesReadBack();
            }
            EXPECT_EQ(ringAndRecord.ring().capacityBytes(), c.capacityAfter);
        }
    }
    platform::setOutputVolume({});
}

TEST(ByteRing, APieceStopsAtTheSeamAndAtTheBytesAskedFor) {
    ByteRing ring(8);
    const std::uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    ring.append(bytes, 6);
    ASSERT_TRUE(ring.reserve(4, 6));
    ring.append(bytes, 6);  // offsets 6..11 at 6, 7, 0, 1, 2, 3
    struct Case {
        std::string name;
        std::uint64_t from, bytes;
        std::size_t expectedBytes;
        std::uint8_t expectedFirst;
    };
    const std::vector<Case> cases = {
        {"up to the seam", 6, 6, 2, 1},
        {"from the seam on", 8, 4, 4, 3},
        {"fewer than up to the seam", 4, 1, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto piece = ring.piece(c.from, c.bytes);
        ASSERT_EQ(piece.size(), c.expectedBytes);
        EXPECT_EQ(piece.front(), c.expectedFirst);
    }
}

TEST(ByteRing, ARingThatCannotGrowKeepsItsBytes) {
    ByteRing ring(8);
    const std::uint8_t bytes[5] = {9, 8, 7, 6, 5};
    ring.append(bytes, 5);
    // More than any buffer may hold (the last just so much that the doubled room is one byte too
    // large for a vector): refused before anything is asked of the allocator.
    for (const std::uint64_t more : {std::numeric_limits<std::uint64_t>::max(),
                                     std::uint64_t{1} << 63, (std::uint64_t{1} << 63) - 5}) {
        SCOPED_TRACE(more);
        EXPECT_FALSE(ring.reserve(0, more));
        EXPECT_EQ(ring.capacityBytes(), 8u);
        EXPECT_EQ(ring.end(), 5u);
        std::uint8_t out[5] = {};
        ring.copyOut(0, 5, out);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + 5),
                  std::vector<std::uint8_t>(bytes, bytes + 5));
    }
}

}  // namespace
