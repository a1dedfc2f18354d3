#include "platform/wave_out_stream.h"

#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <new>

#include "platform/log.h"

namespace platform {
namespace {

// The writer's chunk buffer holds at least this much, and always the sink's smallest chunk.
constexpr std::size_t kScratchBytes = 16384;
constexpr std::size_t kInitialRingBytes = 16384;
// The writer looks at the stream at least this often while anything is in flight.
constexpr auto kLongestWait = std::chrono::milliseconds(250);
// What a sink must still hold when the writer next looks, for new bytes to wait for that look; at
// most half the new block, so that a block written as the previous one comes back waits.
constexpr std::chrono::milliseconds kWriterMargin{100};
// A sink with a clock of its own is asked at least this often while a block's end lies in what it
// holds, and the position runs no further than this past what it last said.
constexpr auto kLongestCorrectionGap = std::chrono::milliseconds(20);
// How often, at most, a sink that lags behind the clock at a block's end is asked again.
constexpr auto kShortestLagWait = std::chrono::milliseconds(5);
// A lost output is reached for again this long after the loss, then at doubling gaps up to the
// longest.
constexpr auto kFirstReopenGap = std::chrono::milliseconds(250);
constexpr auto kLongestReopenGap = std::chrono::seconds(5);
// How long past the expected end a sink may go on reporting a delay before it counts as drained.
constexpr auto kDrainSlack = std::chrono::milliseconds(500);

// How far `end` lies after `start`; 0 when it does not.
std::uint64_t bytesAfter(std::uint64_t end, std::uint64_t start) {
    return end > start ? end - start : 0;
}

}  // namespace

StreamDevice::StreamDevice(const PCMWAVEFORMAT& format, std::unique_ptr<StreamSink> sink,
                           QObject* noticeTarget, WaveOutResult* result,
                           std::chrono::milliseconds outageReportAfter)
    : WaveOutDevice(noticeTarget),
      format_(format),
      frameBytes_(format.nBlockAlign),
      outageReportAfter_(outageReportAfter),
      sink_(std::move(sink)),
      anchorTime_(Clock::now()),
      sinkHeardAt_(anchorTime_) {
    *result = kWaveOutNoMemory;
    // The writer hands over at least the sink's smallest chunk at a time, so its buffer must
    // hold one (an ALSA period of a quarter second of 44.1 kHz stereo is 22,050 bytes).
    const std::uint64_t chunkBytes = std::max<std::uint64_t>(sink_->minimumChunkBytes(), 1);
    const std::uint64_t scratchBytes =
        std::max<std::uint64_t>(kScratchBytes, chunkBytes + frameBytes_ - 1);
    if (scratchBytes > (std::uint64_t{1} << 26)) return;
    try {
        ring_ = ByteRing(kInitialRingBytes, sink_->samples());
        scratchBytes_ = static_cast<std::size_t>(scratchBytes - scratchBytes % frameBytes_);
        scratch_.resize(scratchBytes_ * ring_.sampleBytes());
    } catch (const std::bad_alloc&) {
        return;
    }
    wakeFd_ = UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wakeFd_.valid()) {
        *result = kWaveOutError;
        return;
    }
    wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeFd_.get(), QSocketNotifier::Read);
    QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, [this] { onWake(); });
    try {
        writer_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        *result = kWaveOutError;
        return;
    }
    *result = kWaveOutOk;
}

WaveOutResult StreamDevice::open(const PCMWAVEFORMAT& format, std::unique_ptr<StreamSink> sink,
                                 QObject* noticeTarget, std::unique_ptr<WaveOutDevice>* device,
                                 std::chrono::milliseconds outageReportAfter) {
    WaveOutResult result = kWaveOutOk;
    auto opened = std::make_unique<StreamDevice>(format, std::move(sink), noticeTarget, &result,
                                                 outageReportAfter);
    if (result == kWaveOutOk) *device = std::move(opened);
    return result;
}

StreamDevice::~StreamDevice() {
    stopWriter();
    wakeNotifier_.reset();
}

void StreamDevice::stopWriter() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    writerWake_.notify_all();
    writer_.join();
}

std::uint64_t StreamDevice::playedLocked(Clock::time_point now) const {
    // A partial frame left at the end cannot reach the sink on its own; it counts as played as
    // soon as everything before it has.
    const std::uint64_t unwritten = ring_.end() - written_;
    const std::uint64_t limit = unwritten < frameBytes_ ? ring_.end() : written_;
    std::uint64_t played = anchorPlayed_;
    if (!paused_ && !failed_ && now > anchorTime_) {
        const auto elapsedNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - anchorTime_).count();
        std::uint64_t advance = static_cast<std::uint64_t>(
            static_cast<unsigned __int128>(elapsedNs) * format_.nAvgBytesPerSec / 1000000000u);
        advance -= advance % frameBytes_;
        played += advance;
    }
    played = std::min(played, limit);
    if (sinkTakesBytesLocked() && !paused_ && !failed_) {
        // However late the sink's last word, the counter runs no further past it than the
        // writer's longest gap between two questions.
        const auto since = std::min<Clock::duration>(
            now > sinkHeardAt_ ? now - sinkHeardAt_ : Clock::duration::zero(),
            kLongestCorrectionGap);
        const auto sinceNs = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
        std::uint64_t ahead = static_cast<std::uint64_t>(static_cast<unsigned __int128>(sinceNs) *
                                                         format_.nAvgBytesPerSec / 1000000000u);
        ahead -= ahead % frameBytes_;
        played = std::min(played, sinkHeard_ + ahead);
    }
    played = std::max(played, lastReported_);
    lastReported_ = played;
    return played;
}

std::uint64_t StreamDevice::heardLocked(Clock::time_point now) const {
    const std::uint64_t played = playedLocked(now);
    return sinkTakesBytesLocked() ? std::min(played, sinkHeard_) : played;
}

void StreamDevice::confirmHeardLocked(Clock::time_point now, std::uint64_t heard) {
    sinkHeard_ = std::max(sinkHeard_, heard);
    sinkHeardAt_ = now;
}

void StreamDevice::anchorLocked(Clock::time_point now, std::uint64_t played) {
    anchorTime_ = now;
    anchorPlayed_ = played;
}

bool StreamDevice::reserveLocked(std::uint64_t bytes) {
    // Bytes before the oldest one still needed (played, and captured when capturing) are free.
    const std::uint64_t played = playedLocked(Clock::now());
    const std::uint64_t keepFrom =
        sink_->wantsPlayedBytes() ? std::min(played, capturedUpTo_) : played;
    return ring_.reserve(keepFrom, bytes);
}

WaveOutResult StreamDevice::queueBlock(WAVEHDR* header) {
    const std::uint32_t bytes = header->dwBufferLength;
    {
        std::lock_guard lock(mutex_);
        if (failed_) return kWaveOutDeviceFailed;
        if (!reserveLocked(bytes)) return kWaveOutNoMemory;
        const bool reportOutage =
            away_ && !outageReported_ && Clock::now() - awaySince_ >= outageReportAfter_;
        if (reportOutage) {
            // Once an outage has lasted, one write says so; its block still takes its place on
            // the timeline, as silence.
            outageReported_ = true;
            ring_.appendSilence(bytes);
            return kWaveOutOutputAway;
        }
        try {
            blocks_.push_back({header, ring_.end() + bytes});
        } catch (const std::bad_alloc&) {
            return kWaveOutNoMemory;
        }
        ring_.append(header->lpData, bytes);
        if (notifyAt_ == kNever) notifyAt_ = ring_.end();
        if (!writerMustLookLocked(bytes)) return kWaveOutOk;
    }
    writerWake_.notify_one();
    return kWaveOutOk;
}

bool StreamDevice::writerMustLookLocked(std::uint64_t newBytes) const {
    if (!sinkTakesBytesLocked() || paused_ || writerLooksAt_ == kWaitsToBeWoken) return true;
    // Awake, the writer looks at the stream before it sleeps again.
    if (writerLooksAt_ == kAwake) return false;
    const auto now = Clock::now();
    if (writerLooksAt_ <= now) return true;
    // The writer is asleep until a moment of its own (its next question to the sink, the next
    // block due back, room in the sink) and the sink holds enough to play until then with a
    // margin: the new bytes can wait for that look, and the writer is spared a wake-up per
    // block. The margin stays below a block: with one as long as a block (a 250 ms period
    // against the game's 186 ms blocks), every block written woke the writer.
    const std::uint64_t inSink = bytesAfter(written_, playedLocked(now));
    const auto sleepNs = std::chrono::duration_cast<std::chrono::nanoseconds>(writerLooksAt_ - now);
    const std::uint64_t untilLook = static_cast<std::uint64_t>(
        static_cast<unsigned __int128>(sleepNs.count()) * format_.nAvgBytesPerSec / 1000000000u);
    const std::uint64_t margin = std::min<std::uint64_t>(
        format_.nAvgBytesPerSec * kWriterMargin.count() / 1000, newBytes / 2);
    return inSink < untilLook + margin;
}

std::size_t StreamDevice::bufferBytes() const {
    std::lock_guard lock(mutex_);
    return ring_.capacityBytes();
}

WaveOutResult StreamDevice::pause() {
    {
        std::lock_guard lock(mutex_);
        if (paused_) return kWaveOutOk;
        const auto now = Clock::now();
        anchorLocked(now, playedLocked(now));
        paused_ = true;
    }
    writerWake_.notify_one();
    return kWaveOutOk;
}

WaveOutResult StreamDevice::restart() {
    {
        std::lock_guard lock(mutex_);
        if (!paused_) return kWaveOutOk;
        anchorTime_ = Clock::now();
        paused_ = false;
    }
    writerWake_.notify_one();
    return kWaveOutOk;
}

WaveOutResult StreamDevice::reset() {
    std::deque<WrittenBlock> returned;
    {
        std::lock_guard lock(mutex_);
        const auto now = Clock::now();
        const std::uint64_t played = playedLocked(now);
        // Everything not yet played is dropped; the writer empties the sink on its next round.
        ring_.dropFrom(played);
        written_ = played;
        anchorLocked(now, played);
        // The sink drops what it holds: nothing of the old stream is left for it to report.
        confirmHeardLocked(now, played);
        positionBase_ = played;
        notifyAt_ = kNever;
        ++generation_;
        returned.swap(blocks_);
    }
    writerWake_.notify_one();
    for (const WrittenBlock& block : returned) returnBlock(block.header);
    return kWaveOutOk;
}

WaveOutResult StreamDevice::position(std::uint32_t* bytesPlayed) {
    std::lock_guard lock(mutex_);
    *bytesPlayed = static_cast<std::uint32_t>(playedLocked(Clock::now()) - positionBase_);
    return kWaveOutOk;
}

bool StreamDevice::reachesOutput() {
    std::lock_guard lock(mutex_);
    if (failed_ || away_) return false;
    // A sink with a clock of its own has said so; a silent one plays by the clock.
    if (sink_->takesBytes()) return sinkHeard_ > 0;
    return playedLocked(Clock::now()) > 0;
}

WaveOutResult StreamDevice::close() {
    if (closed_) return kWaveOutOk;
    closed_ = true;
    stopWriter();
    // The writer has stopped: this thread now owns the sink. A capture file still gets the bytes
    // that played since the writer's last round.
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t played = playedLocked(Clock::now());
        while (sink_->wantsPlayedBytes() && !failed_ && capturedUpTo_ < played) {
            const std::size_t bytes = nextCaptureLocked(played);
            if (sink_->played(scratch_.data(), bytes) != StreamSink::Status::kOk) break;
            capturedUpTo_ += bytes;
        }
    }
    sink_->finish();
    for (const WrittenBlock& block : blocks_) returnBlockSilently(block.header);
    blocks_.clear();
    dropPendingNotices();
    wakeNotifier_.reset();
    return kWaveOutOk;
}

void StreamDevice::rewindLocked(std::uint64_t unplayedBytes) {
    // The dropped bytes are written again; never those before the position the caller has seen.
    const std::uint64_t heard = written_ - std::min(unplayedBytes, written_);
    written_ = std::max(heard - heard % frameBytes_, playedLocked(Clock::now()));
}

void StreamDevice::failLocked() {
    if (failed_) return;
    // The position stays where the sound stopped.
    const auto now = Clock::now();
    anchorLocked(now, playedLocked(now));
    failed_ = true;
    wakeUserInterfaceLocked();
}

void StreamDevice::lostLocked() {
    if (failed_ || away_) return;
    if (!sink_->canReopen()) {
        failLocked();
        return;
    }
    // What the sink held and had not played is lost with it; from the position now, the stream
    // plays on as silence by the clock.
    const auto now = Clock::now();
    anchorLocked(now, playedLocked(now));
    away_ = true;
    awaySince_ = now;
    outageReported_ = false;
    reopenGap_ = kFirstReopenGap;
    nextReopenAt_ = now + reopenGap_;
    ++outages_;
    if (logEnabled()) wakeUserInterfaceLocked();
}

void StreamDevice::backLocked() {
    const auto now = Clock::now();
    const std::uint64_t played = playedLocked(now);
    away_ = false;
    ++returns_;
    lastOutageMs_ = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - awaySince_).count());
    if (logEnabled()) wakeUserInterfaceLocked();
    anchorLocked(now, played);
    // The sink starts empty: it gets the stream from the position now, in whole frames.
    written_ = std::min(written_, played - played % frameBytes_);
    sinkHeard_ = written_;
    sinkHeardAt_ = now;
    sinkGeneration_ = generation_;
    sinkPause_ = paused_ ? SinkPause::kDroppedBuffer : SinkPause::kNone;
}

void StreamDevice::wakeUserInterfaceLocked() {
    if (userInterfaceWoken_) return;
    userInterfaceWoken_ = true;
    const std::uint64_t one = 1;
    // A full counter already means "wake up"; nothing else can go wrong with an eventfd.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_.get(), &one, sizeof one);
}

void StreamDevice::onWake() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wakeFd_.get(), &count, sizeof count);
    std::deque<WrittenBlock> finished;
    bool failed = false;
    bool writerMustLook = false;
    std::uint64_t outages = 0, returns = 0, lastOutageMs = 0;
    {
        std::lock_guard lock(mutex_);
        userInterfaceWoken_ = false;
        failed = failed_;
        outages = outages_;
        returns = returns_;
        lastOutageMs = lastOutageMs_;
        const std::uint64_t played = heardLocked(Clock::now());
        while (!blocks_.empty() && (failed || blocks_.front().endOffset <= played)) {
            finished.push_back(blocks_.front());
            blocks_.pop_front();
        }
        if (failed) {
            ring_.dropFrom(played);
            written_ = played;
        }
        notifyAt_ = blocks_.empty() ? kNever : blocks_.front().endOffset;
        // A sleeping writer already looks when the next block is due (it reads the blocks'
        // ends itself); only one that waits to be woken needs waking.
        writerMustLook = writerLooksAt_ == kWaitsToBeWoken;
    }
    if (writerMustLook) writerWake_.notify_one();
    if (logEnabled()) logOutages(outages, returns, lastOutageMs);
    if (!failed) {
        if (logEnabled()) logRecoveries();
        for (const WrittenBlock& block : finished) returnBlock(block.header);
        return;
    }
    if (!finished.empty()) {
        logEvent("sound output failed for good; %zu blocks handed back unplayed, sound stops",
                 finished.size());
    }
    // A failed device hands every block back at once, so that its owner does not wait for
    // sound that will never play, with a single notice: the owner collects them all on it and
    // meets the failure once, at its next write.
    for (const WrittenBlock& block : finished) returnBlockSilently(block.header);
    if (!finished.empty()) returnBlock(finished.front().header);
}

void StreamDevice::logOutages(std::uint64_t outages, std::uint64_t returns,
                              std::uint64_t lastOutageMs) {
    // In the order they happened: a loss, then its return.
    while (outagesLogged_ < outages || returnsLogged_ < returns) {
        if (outagesLogged_ == returnsLogged_) {
            logEvent("sound output lost; playing on in silence and opening it again");
            ++outagesLogged_;
        } else {
            ++returnsLogged_;
            if (returnsLogged_ == returns) {
                logEvent("sound output back after %llu ms of silence",
                         static_cast<unsigned long long>(lastOutageMs));
            } else {
                logEvent("sound output back");
            }
        }
    }
}

void StreamDevice::logRecoveries() {
    const std::uint64_t recoveries = sink_->recoveries();
    if (recoveries == recoveriesLogged_) return;
    logEvent("sound output recovered from %llu underruns or suspends (%llu in all)",
             static_cast<unsigned long long>(recoveries - recoveriesLogged_),
             static_cast<unsigned long long>(recoveries));
    recoveriesLogged_ = recoveries;
}

void StreamDevice::waitToBeWoken(std::unique_lock<std::mutex>& lock) {
    writerLooksAt_ = kWaitsToBeWoken;
    writerWake_.wait(lock);
    writerLooksAt_ = kAwake;
}

std::chrono::nanoseconds StreamDevice::timeForBytes(std::uint64_t bytes) const {
    return std::chrono::nanoseconds(static_cast<std::int64_t>(
        static_cast<unsigned __int128>(bytes) * 1000000000u / format_.nAvgBytesPerSec + 1));
}

template <typename Call>
auto StreamDevice::callSinkUnlocked(std::unique_lock<std::mutex>& lock, Call call) {
    lock.unlock();
    const auto result = call(*sink_);
    lock.lock();
    return result;
}

bool StreamDevice::troubleLocked(StreamSink::Status status) {
    if (status == StreamSink::Status::kFailed) failLocked();
    if (status == StreamSink::Status::kLost) lostLocked();
    return status == StreamSink::Status::kFailed || status == StreamSink::Status::kLost;
}

bool StreamDevice::troubleLocked(StreamSink::PauseResult result) {
    if (result == StreamSink::PauseResult::kFailed) failLocked();
    if (result == StreamSink::PauseResult::kLost) lostLocked();
    return result == StreamSink::PauseResult::kFailed || result == StreamSink::PauseResult::kLost;
}

std::size_t StreamDevice::nextCaptureLocked(std::uint64_t played) {
    const std::size_t bytes =
        static_cast<std::size_t>(std::min<std::uint64_t>(played - capturedUpTo_, scratchBytes_));
    ring_.copyOut(capturedUpTo_, bytes, scratch_.data());
    return bytes;
}

bool StreamDevice::reopenIfDueLocked(std::unique_lock<std::mutex>& lock) {
    if (!away_ || paused_ || Clock::now() < nextReopenAt_) return false;
    const bool back = callSinkUnlocked(lock, [](StreamSink& sink) { return sink.reopen(); });
    if (back) {
        backLocked();
    } else {
        reopenGap_ = std::min<Clock::duration>(reopenGap_ * 2, kLongestReopenGap);
        nextReopenAt_ = Clock::now() + reopenGap_;
    }
    return true;
}

bool StreamDevice::followResetLocked(std::unique_lock<std::mutex>& lock) {
    if (sinkGeneration_ == generation_) return false;
    sinkGeneration_ = generation_;
    sinkPause_ = SinkPause::kNone;
    if (away_) return true;
    troubleLocked(callSinkUnlocked(lock, [](StreamSink& sink) { return sink.discard(); }));
    return true;
}

bool StreamDevice::followPauseLocked(std::unique_lock<std::mutex>& lock) {
    if (!paused_ || sinkPause_ != SinkPause::kNone) return false;
    if (!sinkTakesBytesLocked() || written_ <= anchorPlayed_) {
        sinkPause_ = SinkPause::kDroppedBuffer;
        return true;
    }
    const std::uint32_t generation = generation_;
    std::uint64_t unplayed = 0;
    const StreamSink::PauseResult result =
        callSinkUnlocked(lock, [&unplayed](StreamSink& sink) { return sink.pause(&unplayed); });
    if (troubleLocked(result)) {
        // Nothing held: the restart writes from the position.
        if (away_) sinkPause_ = SinkPause::kDroppedBuffer;
    } else if (generation == generation_) {
        sinkPause_ = result == StreamSink::PauseResult::kKeptBuffer ? SinkPause::kKeptBuffer
                                                                    : SinkPause::kDroppedBuffer;
        if (sinkPause_ == SinkPause::kDroppedBuffer) rewindLocked(unplayed);
    }
    return true;
}

bool StreamDevice::followRestartLocked(std::unique_lock<std::mutex>& lock) {
    if (paused_ || sinkPause_ == SinkPause::kNone) return false;
    const SinkPause was = sinkPause_;
    sinkPause_ = SinkPause::kNone;
    if (was != SinkPause::kKeptBuffer || away_) return true;
    const std::uint32_t generation = generation_;
    std::uint64_t unplayed = 0;
    const StreamSink::PauseResult result =
        callSinkUnlocked(lock, [&unplayed](StreamSink& sink) { return sink.resume(&unplayed); });
    if (troubleLocked(result)) {
        // Handled: failed, or playing on as silence.
    } else if (result == StreamSink::PauseResult::kDroppedBuffer && generation == generation_) {
        rewindLocked(unplayed);
    } else {
        drainDeadline_ =
            Clock::now() + timeForBytes(bytesAfter(written_, anchorPlayed_)) + kDrainSlack;
    }
    return true;
}

bool StreamDevice::correctFromSinkLocked(std::unique_lock<std::mutex>& lock) {
    if (!sinkTakesBytesLocked() || written_ <= std::min(anchorPlayed_, sinkHeard_)) return false;
    const std::uint32_t generation = generation_;
    const std::uint64_t writtenThen = written_;
    const StreamSink::Delay delay =
        callSinkUnlocked(lock, [](StreamSink& sink) { return sink.delay(); });
    if (troubleLocked(delay.status)) return true;
    if (generation != generation_ || paused_) return false;
    const auto now = Clock::now();
    // A sink that still reports a delay long after everything should have played is taken as
    // drained, so that the last block still comes back.
    const bool overdue = delay.bytes > 0 && ring_.end() == written_ && now > drainDeadline_;
    if (delay.drained || overdue) {
        confirmHeardLocked(now, writtenThen);
        anchorLocked(now, std::max(playedLocked(now), writtenThen));
    } else if (delay.known) {
        const std::uint64_t heard = writtenThen - std::min(delay.bytes, writtenThen);
        confirmHeardLocked(now, heard);
        // A sink that swallows everything at once (ALSA's "null") says it holds nothing: the
        // clock paces it.
        if (delay.bytes > 0) anchorLocked(now, std::max(heard, anchorPlayed_));
    } else {
        // A sink that cannot tell leaves the position to the clock.
        confirmHeardLocked(now, writtenThen);
    }
    return false;
}

bool StreamDevice::captureLocked(std::unique_lock<std::mutex>& lock, std::uint64_t played) {
    if (!sink_->wantsPlayedBytes() || capturedUpTo_ >= played) return false;
    const std::size_t bytes = nextCaptureLocked(played);
    const StreamSink::Status status = callSinkUnlocked(
        lock, [this, bytes](StreamSink& sink) { return sink.played(scratch_.data(), bytes); });
    if (status == StreamSink::Status::kFailed) {
        failLocked();
    } else {
        capturedUpTo_ += bytes;
    }
    return true;
}

StreamDevice::WriteRound StreamDevice::writeLocked(std::unique_lock<std::mutex>& lock,
                                                   Clock::time_point now, std::uint64_t played) {
    WriteRound round;
    const std::uint64_t unwritten = ring_.end() - written_;
    const std::uint64_t writable = unwritten - unwritten % frameBytes_;
    if (writable == 0) return round;
    round.bytesWaiting = true;
    // A sink that ran dry starts the clock again when new bytes reach it.
    const bool drained = played >= written_;
    if (!sinkTakesBytesLocked()) {
        if (drained) anchorLocked(now, played);
        written_ += writable;
        round.lookAgain = true;
        return round;
    }
    const std::uint64_t inFlight = bytesAfter(written_, played);
    const std::uint64_t room = sink_->aheadBytes() > inFlight ? sink_->aheadBytes() - inFlight : 0;
    std::size_t bytes =
        static_cast<std::size_t>(std::min<std::uint64_t>({room, writable, scratchBytes_}));
    bytes -= bytes % frameBytes_;
    const std::uint64_t wanted = std::min<std::uint64_t>(
        {writable, std::max<std::uint64_t>(sink_->minimumChunkBytes(), frameBytes_),
         scratchBytes_});
    if (bytes > 0 && bytes >= wanted) {
        ring_.copyOut(written_, bytes, scratch_.data());
        const std::uint32_t generation = generation_;
        std::size_t accepted = 0;
        const StreamSink::Status status =
            callSinkUnlocked(lock, [this, bytes, &accepted](StreamSink& sink) {
                return sink.write(scratch_.data(), bytes, &accepted);
            });
        round.lookAgain = true;
        if (troubleLocked(status)) return round;
        if (generation != generation_) return round;
        // A pause that came during the call does not undo it: the sink holds the bytes it took
        // (and plays them after the restart, or counts them unheard when it drops its buffer),
        // so they must not be written again.
        if (accepted > 0) {
            if (drained && !paused_) anchorLocked(now, std::max(played, anchorPlayed_));
            written_ += accepted;
            drainDeadline_ =
                Clock::now() + timeForBytes(bytesAfter(written_, played)) + kDrainSlack;
            return round;
        }
        if (paused_ || status == StreamSink::Status::kRetry) return round;
        round.lookAgain = false;
    }
    round.sinkFull = true;
    if (bytes < wanted && inFlight + wanted > sink_->aheadBytes()) {
        round.roomWanted = inFlight + wanted - sink_->aheadBytes();
    }
    return round;
}

void StreamDevice::sleepLocked(std::unique_lock<std::mutex>& lock, std::uint64_t played,
                               std::uint64_t heard, const WriteRound& round) {
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    // Nothing to do now: sleep until the next block is due, the sink has room again, or the
    // stream needs another look; with nothing in flight, until the caller wakes us.
    const bool inFlight = written_ > heard || round.bytesWaiting ||
                          (notifyAt_ != kNever && notifyAt_ > heard) ||
                          (sink_->wantsPlayedBytes() && capturedUpTo_ < written_);
    if (!inFlight && !away_) {
        waitToBeWoken(lock);
        return;
    }
    nanoseconds wait = inFlight ? nanoseconds(kLongestWait) : nanoseconds(kLongestReopenGap);
    if (away_) {
        const auto untilReopen = nextReopenAt_ - Clock::now();
        wait = std::min<nanoseconds>(
            wait, std::max<nanoseconds>(std::chrono::duration_cast<nanoseconds>(untilReopen),
                                        nanoseconds(0)));
    }
    // The next block to end, even one whose predecessors the user-interface thread has not
    // taken back yet: the writer then wakes once per block, not again when they come back.
    // A block the clock has passed and the sink has not is due when the sink catches up; a
    // sink whose position moves in steps (a card that reports it per period) is not asked
    // more often than every few milliseconds meanwhile.
    for (const WrittenBlock& block : blocks_) {
        if (block.endOffset > heard) {
            if (block.endOffset > played) {
                wait = std::min(wait, timeForBytes(block.endOffset - played));
            } else {
                wait = std::min(wait, std::max<nanoseconds>(timeForBytes(block.endOffset - heard),
                                                            kShortestLagWait));
            }
            break;
        }
    }
    // While a block's end lies in what the sink holds, its own clock is asked often enough
    // that neither the counter nor the notices run far ahead of what was heard.
    if (sinkTakesBytesLocked() && notifyAt_ != kNever && notifyAt_ <= written_) {
        wait = std::min<nanoseconds>(wait, kLongestCorrectionGap);
    }
    // Waking only when there is room for a whole chunk keeps the writer from polling a full
    // sink; a sink that refused bytes it seemed to have room for is asked again after its
    // refresh interval.
    if (round.roomWanted > 0) wait = std::min(wait, timeForBytes(round.roomWanted));
    wait = std::min<nanoseconds>(wait, sink_->refreshInterval());
    if (round.sinkFull) wait = std::max<nanoseconds>(wait, milliseconds(1));
    wait = std::max<nanoseconds>(wait, milliseconds(1));
    writerLooksAt_ = Clock::now() + wait;
    writerWake_.wait_for(lock, wait);
    writerLooksAt_ = kAwake;
}

void StreamDevice::run() noexcept {
    // Named for tools that list threads (top -H, the benchmarks' wake-up counts).
    pthread_setname_np(pthread_self(), "wave-out");
    std::unique_lock lock(mutex_);
    // Each round takes the first step that has something to do and then looks at the stream
    // again, for any step may have changed it (or the user-interface thread, while a step had
    // the sink called unlocked).
    while (!stop_) {
        if (failed_) {
            waitToBeWoken(lock);
            continue;
        }
        if (reopenIfDueLocked(lock) || followResetLocked(lock) || followPauseLocked(lock) ||
            followRestartLocked(lock)) {
            continue;
        }
        if (paused_) {
            waitToBeWoken(lock);
            continue;
        }
        if (correctFromSinkLocked(lock)) continue;

        const auto now = Clock::now();
        const std::uint64_t played = playedLocked(now);
        const std::uint64_t heard = heardLocked(now);
        if (heard >= notifyAt_) wakeUserInterfaceLocked();
        if (captureLocked(lock, played)) continue;
        const WriteRound round = writeLocked(lock, now, played);
        if (round.lookAgain) continue;
        sleepLocked(lock, played, heard, round);
    }
}

}  // namespace platform
