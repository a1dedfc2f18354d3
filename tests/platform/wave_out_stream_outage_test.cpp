// The stream device over a sink whose output goes away and comes back (a card unplugged and
// plugged in again, a sound server restarted): the stream plays on as silence by the clock, one
// write says so once the outage has lasted, and the sound comes back from the position then.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/log.h"
#include "platform/wave_out.h"
#include "platform/wave_out_stream.h"
#include "tests/platform/wave_out_test_support.h"

using namespace platform;
using namespace wave_out_test;

namespace {

// Swallows every byte at once while its output is there (as ALSA's "null" PCM does); while it
// is away, every call reports it lost and reaching for it again fails.
class AwaySink final : public StreamSink {
  public:
    std::atomic<bool> away{false};
    std::atomic<int> reopens{0};

    bool takesBytes() const override { return true; }
    std::uint64_t aheadBytes() const override { return 1u << 20; }
    std::uint64_t minimumChunkBytes() const override { return 1; }
    std::chrono::milliseconds refreshInterval() const override {
        return std::chrono::milliseconds(20);
    }
    Status write(const std::uint8_t* data, std::size_t bytes, std::size_t* accepted) override {
        *accepted = 0;
        if (away) return Status::kLost;
        std::lock_guard lock(mutex_);
        taken_.insert(taken_.end(), data, data + bytes);
        *accepted = bytes;
        return Status::kOk;
    }
    Delay delay() override {
        Delay result;
        if (away) {
            result.status = Status::kLost;
        } else {
            result.known = true;
        }
        return result;
    }
    PauseResult pause(std::uint64_t* unplayedBytes) override {
        *unplayedBytes = 0;
        return away ? PauseResult::kLost : PauseResult::kDroppedBuffer;
    }
    PauseResult resume(std::uint64_t* unplayedBytes) override { return pause(unplayedBytes); }
    Status discard() override { return away ? Status::kLost : Status::kOk; }
    bool canReopen() const override { return true; }
    bool reopen() override {
        ++reopens;
        return !away;
    }

    std::vector<std::uint8_t> taken() {
        std::lock_guard lock(mutex_);
        return taken_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::uint8_t> taken_;
};

constexpr auto kReportAfter = std::chrono::milliseconds(300);

class StreamOutage : public ::testing::Test {
  protected:
    void SetUp() override {
        auto sink = std::make_unique<AwaySink>();
        sink_ = sink.get();
        ASSERT_EQ(kWaveOutOk, StreamDevice::open(pcm8(1, 44100), std::move(sink), &target_,
                                                 &device_, kReportAfter));
    }
    void TearDown() override {
        if (device_) {
            EXPECT_EQ(kWaveOutOk, device_->close());
        }
    }

    // A block of 10 ms, every byte `value`; the result of its write.
    WaveOutResult write(std::uint8_t value) {
        blocks_.push_back(std::make_unique<Block>(std::vector<std::uint8_t>(441, value)));
        EXPECT_EQ(kWaveOutOk, device_->prepare(&blocks_.back()->header));
        return device_->write(&blocks_.back()->header);
    }

    std::uint32_t position() {
        std::uint32_t bytes = 0;
        EXPECT_EQ(kWaveOutOk, device_->position(&bytes));
        return bytes;
    }

    // Waits until the outage has lasted past the report: the sink was first reached for again
    // a quarter second after the loss, and then a little more than the rest.
    void outlastTheReport() {
        const int reopensBefore = sink_->reopens;
        ASSERT_TRUE(runUntil([&] { return sink_->reopens > reopensBefore; }));
        runFor(100);
    }

    NoticeRecorder target_;
    std::unique_ptr<WaveOutDevice> device_;
    AwaySink* sink_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;
};

TEST_F(StreamOutage, BlocksPlayOnAsSilenceOneWriteSaysSoAndTheSoundComesBackFromThePosition) {
    sink_->away = true;
    for (std::uint8_t i = 0; i < 10; ++i) ASSERT_EQ(kWaveOutOk, write(i));
    // Every block comes back in order, by the clock, though nothing reached the sink.
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() == 10; }));
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(&blocks_[i]->header, target_.notices[i].header);
    EXPECT_EQ(10u * 441, position());
    EXPECT_TRUE(sink_->taken().empty());

    // Once the outage has lasted, one write says so; its block still takes its place, as
    // silence, and comes back with no notice. The next write is taken again.
    outlastTheReport();
    EXPECT_EQ(kWaveOutOutputAway, write(10));
    EXPECT_EQ(WHDR_PREPARED, blocks_.back()->header.dwFlags);
    EXPECT_EQ(kWaveOutOk, write(11));
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() == 11; }));
    EXPECT_EQ(&blocks_[11]->header, target_.notices[10].header);
    EXPECT_EQ(12u * 441, position());

    // The output comes back: what is written from then on reaches it, and nothing of what
    // played meanwhile.
    sink_->away = false;
    const int reopensBefore = sink_->reopens;
    ASSERT_TRUE(runUntil([&] { return sink_->reopens > reopensBefore; }));
    for (std::uint8_t i = 20; i < 25; ++i) ASSERT_EQ(kWaveOutOk, write(i));
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() == 16; }));
    EXPECT_EQ(17u * 441, position());
    std::vector<std::uint8_t> expected;
    for (std::uint8_t i = 20; i < 25; ++i) expected.insert(expected.end(), 441, i);
    EXPECT_EQ(expected, sink_->taken());

    // A later outage is reported again, once.
    sink_->away = true;
    ASSERT_EQ(kWaveOutOk, write(30));
    outlastTheReport();
    EXPECT_EQ(kWaveOutOutputAway, write(31));
    EXPECT_EQ(kWaveOutOk, write(32));
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() == 18; }));
    EXPECT_EQ(20u * 441, position());
}

TEST_F(StreamOutage, AnOutageThatEndsBeforeAnyWriteIsDueToReportItFailsNone) {
    ASSERT_EQ(kWaveOutOk, write(0));
    sink_->away = true;
    for (std::uint8_t i = 1; i < 10; ++i) ASSERT_EQ(kWaveOutOk, write(i));
    const int reopensBefore = sink_->reopens;
    ASSERT_TRUE(runUntil([&] { return sink_->reopens > reopensBefore; }));
    sink_->away = false;
    ASSERT_TRUE(runUntil([&] { return sink_->reopens > reopensBefore + 1; }));
    for (std::uint8_t i = 10; i < 40; ++i) ASSERT_EQ(kWaveOutOk, write(i));
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() == 40; }));
    EXPECT_EQ(40u * 441, position());
}

TEST_F(StreamOutage, WithLoggingOnALossAndItsReturnAreOneLineEach) {
    setLogEnabled(true);
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(kWaveOutOk, write(0));
    sink_->away = true;
    ASSERT_EQ(kWaveOutOk, write(1));
    const int reopensBefore = sink_->reopens;
    ASSERT_TRUE(runUntil([&] { return sink_->reopens > reopensBefore; }));
    sink_->away = false;
    ASSERT_TRUE(runUntil([&] { return sink_->reopens > reopensBefore + 1; }));
    ASSERT_EQ(kWaveOutOk, write(2));
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() == 3; }));
    const std::string log = ::testing::internal::GetCapturedStderr();
    setLogEnabled(false);
    EXPECT_EQ(0u, log.find("sorvane: sound output lost; playing on in silence and opening it "
                           "again\nsorvane: sound output back after "))
        << log;
    EXPECT_NE(std::string::npos, log.find(" ms of silence\n")) << log;
    EXPECT_EQ(2, std::count(log.begin(), log.end(), '\n')) << log;
}

}  // namespace
