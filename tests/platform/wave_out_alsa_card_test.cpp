// The ALSA driver against a simulated sound card: a PCM that plays on its own clock, takes only
// what fits in its buffer, reports the frames still to be heard, stops with an underrun when it
// runs dry, and pauses keeping its buffer. ALSA's "null" PCM does none of this (it swallows
// everything at once), so this is where the driver's handling of a real card is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/alsa/pcm_calls.h"
#include "platform/wave_out.h"
#include "tests/platform/wave_out_test_support.h"

using namespace platform;
using namespace wave_out_test;

namespace {

constexpr unsigned kRate = 44100;                  // mono 8-bit: one byte per frame
constexpr snd_pcm_uframes_t kBufferFrames = 4410;  // 50 ms
constexpr snd_pcm_uframes_t kPeriodFrames = 441;   // 10 ms
constexpr std::uint64_t kNeverStalls = ~std::uint64_t{0};

// The card, shared by the writer thread (its calls) and the test (what it has heard).
class SimulatedCard {
  public:
    using Clock = std::chrono::steady_clock;

    // Set before the device opens.
    void setBuffer(snd_pcm_uframes_t bufferFrames, snd_pcm_uframes_t periodFrames) {
        bufferFrames_ = bufferFrames;
        periodFrames_ = periodFrames;
    }
    snd_pcm_uframes_t bufferFrames() const { return bufferFrames_; }
    snd_pcm_uframes_t periodFrames() const { return periodFrames_; }
    // The card's clock stops dead once it has played `frames` frames: it plays nothing more,
    // takes nothing more once full, and reports what it holds as still to be heard.
    void stallAfter(std::uint64_t frames) {
        std::lock_guard lock(mutex_);
        stallAt_ = frames;
    }
    // The card reports what it has played in steps of `frames` (as one that updates its
    // position once a period does).
    void reportInStepsOf(std::uint64_t frames) {
        std::lock_guard lock(mutex_);
        reportStep_ = frames;
    }

    snd_pcm_sframes_t write(snd_pcm_uframes_t frames) {
        std::lock_guard lock(mutex_);
        ++calls_;
        const auto now = Clock::now();
        if (underrunLocked(now)) return -EPIPE;
        const std::uint64_t queued = appended_ - heardLocked(now);
        const std::uint64_t room = bufferFrames_ - queued;
        const std::uint64_t taken = std::min<std::uint64_t>(frames, room);
        if (taken == 0) return -EAGAIN;
        if (!running_ && !paused_) {
            running_ = true;
            startTime_ = now;
            heardAtStart_ = heardLocked(now);
        }
        appended_ += taken;
        return static_cast<snd_pcm_sframes_t>(taken);
    }

    int delay(snd_pcm_sframes_t* frames) {
        std::lock_guard lock(mutex_);
        ++calls_;
        const auto now = Clock::now();
        if (underrunLocked(now)) return -EPIPE;
        const std::uint64_t heard = heardLocked(now);
        *frames = static_cast<snd_pcm_sframes_t>(appended_ - (heard - heard % reportStep_));
        return 0;
    }

    int pause(int enable) {
        std::lock_guard lock(mutex_);
        ++calls_;
        ++pauses_;
        const auto now = Clock::now();
        if (enable && running_) {
            heardAtStart_ = heardLocked(now);
            running_ = false;
            paused_ = true;
            return 0;
        }
        if (!enable && paused_) {
            paused_ = false;
            running_ = true;
            startTime_ = now;
            return 0;
        }
        return -EBADFD;
    }

    // Drop and prepare: what was not heard is gone, the card waits for new frames.
    int stop() {
        std::lock_guard lock(mutex_);
        ++calls_;
        ++stops_;
        heardAtStart_ = heardLocked(Clock::now());
        appended_ = heardAtStart_;
        running_ = paused_ = underrun_ = false;
        return 0;
    }

    int recover(int error) {
        {
            std::lock_guard lock(mutex_);
            ++recoveries_;
        }
        return error == -EPIPE ? stop() : error;
    }

    std::uint64_t heard() {
        std::lock_guard lock(mutex_);
        return heardLocked(Clock::now());
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    int pauses() {
        std::lock_guard lock(mutex_);
        return pauses_;
    }
    int stops() {
        std::lock_guard lock(mutex_);
        return stops_;
    }
    int recoveries() {
        std::lock_guard lock(mutex_);
        return recoveries_;
    }
    int underruns() {
        std::lock_guard lock(mutex_);
        underrunLocked(Clock::now());
        return underruns_;
    }

  private:
    std::uint64_t heardLocked(Clock::time_point now) const {
        if (!running_) return heardAtStart_;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(now - startTime_);
        const std::uint64_t played = static_cast<std::uint64_t>(elapsed.count()) * kRate / 1000000;
        return std::min({appended_, heardAtStart_ + played, stallAt_});
    }

    // A running card that has played everything it was given stops with an underrun.
    bool underrunLocked(Clock::time_point now) {
        if (running_ && heardLocked(now) >= appended_) {
            heardAtStart_ = appended_;
            running_ = false;
            underrun_ = true;
            ++underruns_;
        }
        return underrun_;
    }

    std::mutex mutex_;
    snd_pcm_uframes_t bufferFrames_ = kBufferFrames;
    snd_pcm_uframes_t periodFrames_ = kPeriodFrames;
    std::uint64_t stallAt_ = kNeverStalls;
    std::uint64_t reportStep_ = 1;
    std::uint64_t appended_ = 0;
    std::uint64_t heardAtStart_ = 0;
    Clock::time_point startTime_;
    bool running_ = false;
    bool paused_ = false;
    bool underrun_ = false;
    int calls_ = 0, pauses_ = 0, stops_ = 0, recoveries_ = 0, underruns_ = 0;
};

SimulatedCard* card = nullptr;
alsa::PcmCalls systemCalls;

int configureCard(snd_pcm_t* pcm, unsigned channels, unsigned rate, alsa::PcmSetup* setup) {
    const int error = systemCalls.configure(pcm, channels, rate, setup);
    setup->bufferFrames = card->bufferFrames();
    setup->periodFrames = card->periodFrames();
    setup->canPause = true;
    return error;
}
// Holds one write of the driver's until the test lets it through, to pause the device while
// the card is taking frames.
class WriteGate {
  public:
    void arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
        entered_ = released_ = false;
    }
    void passThrough() {
        std::unique_lock lock(mutex_);
        if (!armed_) return;
        armed_ = false;
        entered_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, std::chrono::seconds(5), [&] { return released_; });
    }
    bool entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false, entered_ = false, released_ = false;
};
WriteGate writeGate;

snd_pcm_sframes_t writeCard(snd_pcm_t*, const void*, snd_pcm_uframes_t frames) {
    writeGate.passThrough();
    return card->write(frames);
}
int delayCard(snd_pcm_t*, snd_pcm_sframes_t* frames) {
    return card->delay(frames);
}
std::atomic<bool> refusePause{false};
int pauseCard(snd_pcm_t*, int enable) {
    return refusePause ? -EBADFD : card->pause(enable);
}
int dropCard(snd_pcm_t*) {
    return card->stop();
}
int prepareCard(snd_pcm_t*) {
    return 0;
}
int recoverCard(snd_pcm_t*, int error, int) {
    return card->recover(error);
}

class AlsaOnACard : public ::testing::Test {
  protected:
    void SetUp() override {
        card = &card_;
        refusePause = false;
        systemCalls = alsa::systemPcmCalls();
        alsa::PcmCalls simulated = systemCalls;  // open and close reach ALSA's "null" PCM
        simulated.configure = configureCard;
        simulated.writei = writeCard;
        simulated.delay = delayCard;
        simulated.pause = pauseCard;
        simulated.drop = dropCard;
        simulated.prepare = prepareCard;
        simulated.recover = recoverCard;
        previous_ = alsa::exchangePcmCalls(simulated);
        ASSERT_TRUE(selectWaveOutDriver("alsa:null"));
        const PCMWAVEFORMAT format = pcm8(1, kRate);
        ASSERT_EQ(kWaveOutOk, waveOutOpen(&device_, 0, &format, &target_, CALLBACK_WINDOW));
    }
    void TearDown() override {
        EXPECT_EQ(kWaveOutOk, waveOutClose(device_));
        alsa::exchangePcmCalls(previous_);
        card = nullptr;
    }

    // Writes `count` blocks of `frames` frames (10 ms), paused meanwhile so that they start
    // together.
    void write(std::size_t count, std::size_t frames = 441) {
        ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
        for (std::size_t i = 0; i < count; ++i) {
            blocks_.push_back(std::make_unique<Block>(frames, static_cast<std::uint8_t>(i)));
            ASSERT_EQ(kWaveOutOk, waveOutPrepareHeader(device_, &blocks_.back()->header));
            ASSERT_EQ(kWaveOutOk, waveOutWrite(device_, &blocks_.back()->header));
        }
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
    }

    std::uint32_t position() {
        std::uint32_t bytes = 0;
        EXPECT_EQ(kWaveOutOk, waveOutGetPosition(device_, &bytes));
        return bytes;
    }

    bool allBack() const { return target_.notices.size() == blocks_.size(); }

    SimulatedCard card_;
    alsa::PcmCalls previous_{};
    NoticeRecorder target_;
    HWAVEOUT device_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;
};

// Rounding of the two clocks may put the counter a frame or two either side of the card.
constexpr std::uint64_t kRoundingFrames = 2;
// What the card may play between two calls of the driver: 2 ms.
constexpr std::uint64_t kCallGapFrames = kRate / 500;

TEST_F(AlsaOnACard, ABlockComesBackOnlyAfterTheCardHasPlayedIt) {
    std::vector<std::uint64_t> heardAtNotice;
    target_.onNotice = [&] { heardAtNotice.push_back(card_.heard()); };
    write(30);  // 0.3 s, six times the card's buffer
    ASSERT_TRUE(runUntil([&] { return allBack(); }));
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        const std::uint64_t end = (i + 1) * 441;
        EXPECT_EQ(&blocks_[i]->header, target_.notices[i].header);
        EXPECT_GE(heardAtNotice[i] + kRoundingFrames, end) << "noticed before it was heard";
        EXPECT_GE(target_.positions[i], end);
    }
    EXPECT_EQ(30u * 441, position());
}

TEST_F(AlsaOnACard, TheCounterNeverRunsAheadOfWhatTheCardHasPlayed) {
    write(30);
    bool ahead = false;
    std::uint32_t last = 0;
    bool backwards = false;
    ASSERT_TRUE(runUntil([&] {
        const std::uint32_t now = position();
        // Read the card after the counter: the card has heard at least as much by then.
        ahead = ahead || now > card_.heard() + kRoundingFrames;
        backwards = backwards || now < last;
        last = now;
        return allBack();
    }));
    EXPECT_FALSE(ahead);
    EXPECT_FALSE(backwards);
}

TEST_F(AlsaOnACard, AfterRunningDryTheCardIsStartedAgainWithoutLosingAByte) {
    write(5);
    ASSERT_TRUE(runUntil([&] { return allBack(); }));
    runFor(50);  // the card runs dry and stops with an underrun
    write(5);
    ASSERT_TRUE(runUntil([&] { return allBack(); }));
    EXPECT_GE(card_.recoveries(), 1);
    EXPECT_EQ(10u * 441, position());
    EXPECT_EQ(10u * 441, card_.heard());
}

TEST_F(AlsaOnACard, APauseKeepsTheCardsBufferAndPlaysItOnAfterTheRestart) {
    write(40);
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() >= 3; }));
    ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
    ASSERT_TRUE(runUntil([&] { return card_.pauses() >= 1; }));
    const std::uint64_t heardAtPause = card_.heard();
    // A card that has run dry cannot pause; the driver then stops it and writes again what it
    // had not played. That happens only when the writer falls far behind (a loaded machine).
    const bool ranDryFirst = card_.underruns() > 0;
    runFor(50);
    EXPECT_EQ(heardAtPause, card_.heard());
    ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
    ASSERT_TRUE(runUntil([&] { return allBack(); }));
    if (!ranDryFirst) {
        EXPECT_EQ(0, card_.stops()) << "the buffer was dropped instead of paused";
    }
    EXPECT_EQ(40u * 441, position());
    // Dropping the buffer right after asking how much of it is unheard may replay the frames
    // the card played in between: at most a moment's worth, never a block.
    EXPECT_GE(card_.heard(), 40u * 441) << "bytes lost";
    EXPECT_LE(card_.heard(), 40u * 441 + kCallGapFrames) << "bytes heard twice";
}

TEST_F(AlsaOnACard, APauseThatDropsTheBufferWritesAgainExactlyWhatWasNotHeard) {
    // The card refuses to pause (as ALSA's "null" PCM does): the driver drops the buffer.
    refusePause = true;
    write(40);
    ASSERT_TRUE(runUntil([&] { return target_.notices.size() >= 3; }));
    ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
    ASSERT_TRUE(runUntil([&] { return card_.stops() >= 1; }));
    runFor(30);
    ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
    ASSERT_TRUE(runUntil([&] { return allBack(); }));
    EXPECT_EQ(40u * 441, position());
    // Dropping the buffer right after asking how much of it is unheard may replay the frames
    // the card played in between: at most a moment's worth, never a block.
    EXPECT_GE(card_.heard(), 40u * 441) << "bytes lost";
    EXPECT_LE(card_.heard(), 40u * 441 + kCallGapFrames) << "bytes heard twice";
}

TEST_F(AlsaOnACard, APauseDuringAWriteKeepsTheFramesTheCardTookCountedOnce) {
    for (const bool cardPauses : {true, false}) {
        SCOPED_TRACE(cardPauses ? "the card keeps its buffer" : "the card drops its buffer");
        refusePause = !cardPauses;
        const std::uint64_t heardBefore = card_.heard();
        const std::size_t blocksBefore = blocks_.size();
        writeGate.arm();
        write(20);
        ASSERT_TRUE(runUntil([&] { return writeGate.entered(); }));
        ASSERT_EQ(kWaveOutOk, waveOutPause(device_));
        writeGate.release();
        runFor(30);
        ASSERT_EQ(kWaveOutOk, waveOutRestart(device_));
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        const std::uint64_t written = (blocks_.size() - blocksBefore) * 441;
        EXPECT_GE(card_.heard() - heardBefore, written) << "bytes lost";
        EXPECT_LE(card_.heard() - heardBefore, written + kCallGapFrames) << "bytes heard twice";
        runFor(20);  // the card runs dry before the next round
    }
}

TEST_F(AlsaOnACard, TheWriterWaitsForTheCardInsteadOfSpinning) {
    struct Case {
        const char* name;
        std::uint64_t reportStepFrames;
    };
    const Case cases[] = {
        {"a card that reports every frame", 1},
        {"a card that reports its position every 50 ms", kRate / 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card_.reportInStepsOf(c.reportStepFrames);
        const int callsBefore = card_.calls();
        std::vector<std::uint64_t> heardAtNotice;
        target_.onNotice = [&] { heardAtNotice.push_back(card_.heard()); };
        const std::size_t blocksBefore = blocks_.size();
        write(50);  // 0.5 s
        ASSERT_TRUE(runUntil([&] { return allBack(); }));
        // Writing in periods and asking for the delay a few times a period: a few hundred
        // calls. A writer that spun on a full card, or on one whose position lags behind the
        // clock at a block's end, would make thousands.
        EXPECT_LT(card_.calls() - callsBefore, 1000);
        for (std::size_t i = 0; i < heardAtNotice.size(); ++i) {
            EXPECT_GE(heardAtNotice[i], (blocksBefore + i + 1) * 441) << "block " << i;
        }
        target_.onNotice = nullptr;
        runFor(60);  // the card runs dry before the next case
    }
}

// The card as the driver sets it up: three quarters of a second of buffer in periods of a quarter,
// a buffer that holds every block written here at once.
class AlsaOnAStallingCard : public AlsaOnACard {
  protected:
    void SetUp() override {
        card_.setBuffer(kRate * 3 / 4, kRate / 4);
        AlsaOnACard::SetUp();
    }
};

TEST_F(AlsaOnAStallingCard, NoBlockComesBackBeforeTheCardHasPlayedItAndTheCounterStaysClose) {
    // Blocks of 100 ms; the card plays in real time, then stops dead 250 ms in, in the middle of
    // the third block.
    constexpr std::size_t kBlockFrames = kRate / 10;
    constexpr std::uint64_t kStallFrames = kRate / 4 + 100;
    constexpr std::size_t kBlocksHeard = kStallFrames / kBlockFrames;
    // However late the card's last word, the counter runs at most 20 ms past it.
    constexpr std::uint64_t kLongestRunAheadFrames = kRate / 50;
    card_.stallAfter(kStallFrames);
    std::vector<std::uint64_t> heardAtNotice;
    target_.onNotice = [&] { heardAtNotice.push_back(card_.heard()); };
    std::uint64_t furthestAhead = 0;
    const auto watchCounter = [&] {
        const std::uint64_t now = position();
        const std::uint64_t heard = card_.heard();
        furthestAhead = std::max(furthestAhead, now > heard ? now - heard : 0);
    };
    write(8, kBlockFrames);  // 0.8 s, more than the card's buffer holds
    ASSERT_TRUE(runUntil([&] {
        watchCounter();
        return target_.notices.size() >= kBlocksHeard;
    }));
    // Long enough for any estimate of the card's clock to pass the blocks the card holds.
    QDeadlineTimer after(600);
    ASSERT_TRUE(runUntil([&] {
        watchCounter();
        return after.hasExpired();
    }));

    ASSERT_EQ(kBlocksHeard, target_.notices.size()) << "a block came back that was never heard";
    for (std::size_t i = 0; i < target_.notices.size(); ++i) {
        SCOPED_TRACE("block " + std::to_string(i));
        EXPECT_EQ(&blocks_[i]->header, target_.notices[i].header);
        EXPECT_GE(heardAtNotice[i], (i + 1) * kBlockFrames) << "noticed before the card played it";
    }
    EXPECT_LE(position(), kStallFrames + kLongestRunAheadFrames);
    EXPECT_LE(furthestAhead, kLongestRunAheadFrames + kRoundingFrames);
}

}  // namespace
