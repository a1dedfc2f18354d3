// The device behind the real drivers: blocks are copied into a byte queue and played by a writer
// thread into a sink (ALSA, nothing, or nothing plus a capture file). Internal to the wave output
// layer.
//
// Threads. The public side (WaveOutDevice) runs in the user-interface thread. The writer thread
// only calls the sink, moves counters under the device's mutex and wakes the user-interface thread
// through an eventfd; it never allocates, throws, logs or touches a WAVEHDR. Blocks come back, and
// their notices are posted, in the user-interface thread when its event loop sees that wake-up.
//
// Play position. Bytes count as played by a steady clock at the format's byte rate, from the
// moment the sink starts on them, and never beyond what the sink took; a sink that reports its own
// delay corrects that estimate (a real sound card runs on its own clock). Such a sink is asked at
// least every 20 ms while a block's end lies in what it holds; the position never runs more than
// 20 ms of sound past what it last said it had played, and a block comes back only once the sink
// itself has said that it played the block's last byte (a card whose clock stalls holds the
// notices back, not just the counter).
//
// Outages (wave_out.h). A sink that reports its output lost and can reopen it is reached for again
// by the writer, a quarter second after the loss and then at doubling gaps of at most 5 s; until
// it is back the stream plays on as silence by the clock, and from the position then it is
// written to the sink again: what played meanwhile is not heard, nothing is heard twice, every
// block comes back once.
#pragma once

#include <QSocketNotifier>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/byte_ring.h"
#include "platform/wave_out_internal.h"

namespace platform {

// Where the writer thread puts the bytes. Called from the writer thread only while the device
// plays, and from the user-interface thread before it starts and after it stopped.
class StreamSink {
  public:
    // kLost: the output went away (a device unplugged, a sound server gone); reopen() may reach
    // it again. kFailed: it failed for good.
    enum class Status { kOk, kRetry, kFailed, kLost };
    enum class PauseResult { kKeptBuffer, kDroppedBuffer, kFailed, kLost };
    struct Delay {
        Status status = Status::kOk;
        bool drained = false;     // the sink ran dry: everything written has played
        bool known = false;       // the sink answered: `bytes` is what it still holds
        std::uint64_t bytes = 0;  // bytes written and not yet heard
    };

    virtual ~StreamSink() = default;
    // Whether write() wants the bytes; a sink that does not just follows the clock.
    virtual bool takesBytes() const = 0;
    // At most this many bytes are handed over ahead of the play position, at least
    // minimumChunkBytes at a time (or what is left).
    virtual std::uint64_t aheadBytes() const = 0;
    virtual std::uint64_t minimumChunkBytes() const = 0;
    // The longest the writer waits before asking for the delay again while bytes are in flight.
    virtual std::chrono::milliseconds refreshInterval() const = 0;

    // The samples write() and played() are handed (output_gain.h). Every count here is of the
    // mixer's bytes, whatever the format: `data` holds bytes × sampleBytes(samples()) bytes.
    virtual OutputSamples samples() const { return OutputSamples::kUnsigned8; }
    // Hands over the samples of `bytes` bytes (whole frames); `accepted` receives how many of
    // those bytes were taken.
    virtual Status write(const std::uint8_t* data, std::size_t bytes, std::size_t* accepted) = 0;
    virtual Delay delay() = 0;
    // Stops playing. kDroppedBuffer: the sink could not hold its buffer and dropped it, with
    // `*unplayedBytes` not yet heard then (written again after the restart).
    virtual PauseResult pause(std::uint64_t* unplayedBytes) = 0;
    // Plays on after a pause that kept the buffer; kDroppedBuffer when it had to drop it.
    virtual PauseResult resume(std::uint64_t* unplayedBytes) = 0;
    // Drops everything written and not yet played.
    virtual Status discard() = 0;

    // Whether the sink wants every played byte (a capture file).
    virtual bool wantsPlayedBytes() const { return false; }
    virtual Status played(const std::uint8_t*, std::size_t) { return Status::kOk; }
    // Called once after the writer thread has stopped.
    virtual void finish() {}
    // After kLost: reaches for the output again, in the device's format, with nothing written;
    // false while it stays away. A sink that cannot returns false, and a loss fails for good.
    virtual bool canReopen() const { return false; }
    virtual bool reopen() { return false; }
    // How many underruns and suspends the sink has recovered from since it opened; any thread.
    virtual std::uint64_t recoveries() const { return 0; }
};

class StreamDevice final : public WaveOutDevice {
  public:
    static constexpr std::chrono::milliseconds kOutageReportAfter{kWaveOutOutageReportMs};

    // Opens a device that plays into `sink` and starts its writer thread. A write reports an
    // outage once it has lasted `outageReportAfter`.
    static WaveOutResult open(const PCMWAVEFORMAT& format, std::unique_ptr<StreamSink> sink,
                              QObject* noticeTarget, std::unique_ptr<WaveOutDevice>* device,
                              std::chrono::milliseconds outageReportAfter = kOutageReportAfter);

    // Starts the writer thread; `*result` is kWaveOutOk or why the device cannot run.
    StreamDevice(const PCMWAVEFORMAT& format, std::unique_ptr<StreamSink> sink,
                 QObject* noticeTarget, WaveOutResult* result,
                 std::chrono::milliseconds outageReportAfter = kOutageReportAfter);
    ~StreamDevice() override;

    WaveOutResult pause() override;
    WaveOutResult restart() override;
    WaveOutResult reset() override;
    WaveOutResult position(std::uint32_t* bytesPlayed) override;
    bool reachesOutput() override;
    WaveOutResult close() override;

    // Bytes the device holds room for (it grows only while more is written than has played).
    std::size_t bufferBytes() const;

  protected:
    WaveOutResult queueBlock(WAVEHDR* header) override;

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    enum class SinkPause { kNone, kKeptBuffer, kDroppedBuffer };

    struct WrittenBlock {
        WAVEHDR* header;
        std::uint64_t endOffset;  // stream offset just after the block's last byte
    };

    // Stream offsets count bytes since the open and never go back; the byte counter the caller
    // sees is measured from positionBase_.
    std::uint64_t playedLocked(Clock::time_point now) const;
    // What may count as played for returning blocks: the position, and no more than the sink has
    // said it played.
    std::uint64_t heardLocked(Clock::time_point now) const;
    // The sink says it has played everything before `heard`, as of `now`.
    void confirmHeardLocked(Clock::time_point now, std::uint64_t heard);
    void anchorLocked(Clock::time_point now, std::uint64_t played);
    bool reserveLocked(std::uint64_t bytes);
    // The sink dropped its buffer with `unplayedBytes` not heard: write them again.
    void rewindLocked(std::uint64_t unplayedBytes);
    void failLocked();
    // The sink lost its output: play on as silence and reach for it again (or fail for good).
    void lostLocked();
    // The sink reached its output again: write to it from the position now.
    void backLocked();
    // Whether the sink is there and takes the bytes (not while its output is away).
    bool sinkTakesBytesLocked() const { return sink_->takesBytes() && !away_; }
    void wakeUserInterfaceLocked();
    // Whether `newBytes` just queued need the writer now, rather than at the look it has planned.
    bool writerMustLookLocked(std::uint64_t newBytes) const;
    void onWake();
    // Reports the sink's recoveries since the last report (when logging is on).
    void logRecoveries();
    // Reports outages and returns since the last report (when logging is on).
    void logOutages(std::uint64_t outages, std::uint64_t returns, std::uint64_t lastOutageMs);
    // Sleeps until another thread wakes the writer (with the lock held on return).
    void waitToBeWoken(std::unique_lock<std::mutex>& lock);
    void stopWriter();

    // The writer thread. Each step below takes `lock` held and returns with it held; one that
    // returns true has done something, and the writer looks at the stream again before the next.
    void run() noexcept;
    // Calls `call(sink)` with the mutex let go, so that no other thread waits while the sink
    // blocks, and takes it back for the result: anything may have changed meanwhile (a reset
    // shows as a new generation_).
    template <typename Call>
    auto callSinkUnlocked(std::unique_lock<std::mutex>& lock, Call call);
    // A sink call that failed: for good, or the output went away. True for either.
    bool troubleLocked(StreamSink::Status status);
    bool troubleLocked(StreamSink::PauseResult result);
    // A lost output is reached for again once its gap is over.
    bool reopenIfDueLocked(std::unique_lock<std::mutex>& lock);
    // After a reset the sink is emptied of what it holds of the old stream.
    bool followResetLocked(std::unique_lock<std::mutex>& lock);
    // The sink follows a pause, and then the restart.
    bool followPauseLocked(std::unique_lock<std::mutex>& lock);
    bool followRestartLocked(std::unique_lock<std::mutex>& lock);
    // A sink with a clock of its own corrects the position; true only when the call failed.
    bool correctFromSinkLocked(std::unique_lock<std::mutex>& lock);
    // Copies the next bytes that played and are not yet captured into scratch_; their count.
    std::size_t nextCaptureLocked(std::uint64_t played);
    // Hands the bytes that played to a sink that wants them.
    bool captureLocked(std::unique_lock<std::mutex>& lock, std::uint64_t played);
    // What a round of writing left: whether to look again at once, or why the writer may sleep.
    struct WriteRound {
        bool lookAgain = false;
        bool bytesWaiting = false;     // whole frames wait to be written
        bool sinkFull = false;         // and the sink had no room for them, or took none
        std::uint64_t roomWanted = 0;  // bytes the sink must play before the next write fits
    };
    // Hands the sink what it has room for.
    WriteRound writeLocked(std::unique_lock<std::mutex>& lock, Clock::time_point now,
                           std::uint64_t played);
    // Sleeps until the next block is due, the sink has room or needs asking, or a wake-up.
    void sleepLocked(std::unique_lock<std::mutex>& lock, std::uint64_t played, std::uint64_t heard,
                     const WriteRound& round);
    // How long `bytes` take to play (rounded up).
    std::chrono::nanoseconds timeForBytes(std::uint64_t bytes) const;

    const PCMWAVEFORMAT format_;
    const std::uint32_t frameBytes_;
    const std::chrono::milliseconds outageReportAfter_;
    std::unique_ptr<StreamSink> sink_;

    // User-interface thread only.
    std::uint64_t positionBase_ = 0;
    UniqueFd wakeFd_;
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
    bool closed_ = false;
    std::uint64_t recoveriesLogged_ = 0;
    std::uint64_t outagesLogged_ = 0;
    std::uint64_t returnsLogged_ = 0;

    // Shared with the writer thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable writerWake_;
    // Changed by the user-interface thread; the writer reads the ends to know when to look next.
    std::deque<WrittenBlock> blocks_;
    ByteRing ring_;                   // the bytes the caller wrote, up to its end
    std::uint64_t written_ = 0;       // end of the bytes handed to the sink
    std::uint64_t anchorPlayed_ = 0;  // played bytes at anchorTime_ (a lower bound from then on)
    Clock::time_point anchorTime_;
    mutable std::uint64_t lastReported_ = 0;
    // What a sink with a clock of its own last said it had played, and when.
    std::uint64_t sinkHeard_ = 0;
    Clock::time_point sinkHeardAt_;
    std::uint64_t capturedUpTo_ = 0;
    std::uint64_t notifyAt_ = kNever;  // end of the oldest block not yet back
    std::uint32_t generation_ = 0;     // counts resets
    bool paused_ = false;
    bool failed_ = false;
    // The sink's output is away: since when, whether a write has said so, when to reach for it.
    bool away_ = false;
    Clock::time_point awaySince_;
    bool outageReported_ = false;
    Clock::time_point nextReopenAt_;
    Clock::duration reopenGap_{};
    std::uint64_t outages_ = 0;       // losses so far
    std::uint64_t returns_ = 0;       // returns so far
    std::uint64_t lastOutageMs_ = 0;  // how long the last outage lasted
    bool stop_ = false;
    bool userInterfaceWoken_ = false;
    // When the sleeping writer looks at the stream next: kAwake while it runs (it looks before it
    // sleeps again), kWaitsToBeWoken while only a wake-up brings it back.
    static constexpr Clock::time_point kAwake = Clock::time_point::min();
    static constexpr Clock::time_point kWaitsToBeWoken = Clock::time_point::max();
    Clock::time_point writerLooksAt_ = kAwake;

    // Writer thread only. The chunk buffer holds the samples of scratchBytes_ of the mixer's.
    std::vector<std::uint8_t> scratch_;
    std::size_t scratchBytes_ = 0;
    std::uint32_t sinkGeneration_ = 0;
    SinkPause sinkPause_ = SinkPause::kNone;
    Clock::time_point drainDeadline_;

    std::thread writer_;
};

}  // namespace platform
