// The "pulse" driver: a native client of a PulseAudio-protocol sound server (PulseAudio, or
// PipeWire's pipewire-pulse), run by libpulse's asynchronous API on the user-interface thread's
// own Qt event loop (pulse/qt_mainloop.h). There is no thread of our own: a block is copied into
// the device's byte ring and handed to the server's stream at once, and it comes back when a
// request of the server's shows that the server has read past its end. (What a request asks for
// beyond what the one before it asked is what the server has read since; libpulse counts the
// same way.) Blocks so come back in order up to the sink's latency before they are heard, and
// the program wakes only for the server's requests, which the stream's buffer attributes make
// one per block read or fewer.
//
// Samples. The stream is signed 16-bit at the mixer's rate and channels: a server fills a gap in
// a stream with zero bytes, which is silence in 16-bit and full-scale negative in the mixer's
// unsigned 8-bit (PipeWire does). The ring holds the widened samples (output_gain.h); every
// count the device keeps is of the mixer's bytes, and what the server says in its own bytes (its
// requests, indexes and buffer sizes) is turned into the mixer's where it comes in.
//
// Play position. The server's timing (its read index less the sink's latency) is asked for when
// the stream starts on new bytes; in between the position runs on the steady clock at the
// format's byte rate, never past the bytes handed over. No timing is asked for while it plays.
//
// Resets. The device remembers where each byte of its stream lies in the server's buffer. A reset
// drops what the server holds (a flush) and asks where the server stood then; what the server
// had read before that plays on, and the stream goes on from that index without a gap: bytes
// between it and the position are handed over again, and a server that had read past the
// position takes the bytes written since the reset from its index on, the rest that much later
// (a few milliseconds). The position is the server's time, never past what it has read.
//
// Outages. When the connection or the stream fails, or the server stops answering while it has
// bytes to play, the device goes on by the clock alone (silence, blocks coming back at the
// format's pace) and reaches for the server again: first after 250 ms, then at twice the wait
// each time up to every 5 s, each try given 2 s to get a stream. A new stream starts at the
// position of that moment, with the bytes not yet due. See wave_out.h for the report after 10 s;
// the outage of a server that stopped answering counts from the first bytes it left unanswered,
// so that a stopped server is reported when a player has heard nothing for that long.
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/proplist.h>
#include <pulse/stream.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/byte_ring.h"
#include "platform/log.h"
#include "platform/pulse/qt_mainloop.h"
#include "platform/wave_out_internal.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The first connection: blocks written meanwhile wait for it this long, then the clock plays them.
constexpr milliseconds kFirstConnectPatience{1000};
constexpr milliseconds kFirstRetry{250};
constexpr milliseconds kLongestRetry{5000};
// A server that takes the connection and never answers (stopped) is left after this long.
constexpr milliseconds kAttemptTimeout{2000};
constexpr milliseconds kAttemptGrace{250};
// How far one reading of the server's timing may move the position back.
constexpr std::uint64_t kLargestStepBackMs = 20;
// While the server holds bytes to play it asks for more every fraction of a second; silent for
// kStall it is asked for its timing, and with no answer kStallAnswer later it counts as gone.
// The watch so wakes once a kStall while the server answers.
constexpr milliseconds kStall{2500};
constexpr milliseconds kStallAnswer{1000};
// The least of the sink's buffer the stream asks for: a sixth of the mixer's defaults (three
// blocks of 2048 bytes at 11025 bytes a second).
constexpr milliseconds kLeastSinkLatency{93};
constexpr std::size_t kInitialRingBytes = 16384;
constexpr std::uint64_t kKeepNothing = ~std::uint64_t{0};
// What the server's stream is handed, and its bytes for each of the mixer's.
constexpr OutputSamples kServerSamples = OutputSamples::kSigned16;
constexpr std::uint64_t kServerBytesPerByte = sampleBytes(kServerSamples);

constexpr std::uint64_t toServerBytes(std::uint64_t bytes) {
    return bytes * kServerBytesPerByte;
}
constexpr std::int64_t fromServerBytes(std::int64_t serverBytes) {
    return serverBytes / static_cast<std::int64_t>(kServerBytesPerByte);
}

struct ContextRelease {
    void operator()(pa_context* context) const {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
};
struct StreamRelease {
    void operator()(pa_stream* stream) const {
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
};
struct ProplistRelease {
    void operator()(pa_proplist* list) const { pa_proplist_free(list); }
};
using ContextPtr = std::unique_ptr<pa_context, ContextRelease>;
using StreamPtr = std::unique_ptr<pa_stream, StreamRelease>;
using ProplistPtr = std::unique_ptr<pa_proplist, ProplistRelease>;

void dropOperation(pa_operation* operation) {
    if (operation != nullptr) pa_operation_unref(operation);
}

ProplistPtr describeProgram() {
    ProplistPtr list(pa_proplist_new());
    if (!list) return list;
    pa_proplist_sets(list.get(), PA_PROP_APPLICATION_NAME, "Sorvane");
    pa_proplist_sets(list.get(), PA_PROP_APPLICATION_ID, "org.sorvane.Sorvane");
    pa_proplist_sets(list.get(), PA_PROP_APPLICATION_ICON_NAME, "org.sorvane.Sorvane");
    pa_proplist_sets(list.get(), PA_PROP_MEDIA_ROLE, "game");
    return list;
}

class PulseDevice final : public WaveOutDevice {
  public:
    PulseDevice(const PCMWAVEFORMAT& format, std::string sinkName, QObject* noticeTarget)
        : WaveOutDevice(noticeTarget),
          format_(format),
          frameBytes_(format.nBlockAlign),
          byteRate_(format.nAvgBytesPerSec),
          sinkName_(std::move(sinkName)),
          loop_(std::make_unique<pulse::QtMainloop>()),
          anchorTime_(Clock::now()),
          lastContact_(anchorTime_) {
        for (QTimer* timer : {&noticeTimer_, &fallbackTimer_, &retryTimer_, &attemptTimer_,
                              &reapTimer_, &pumpTimer_}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
        }
        QObject::connect(&pumpTimer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            pump(now);
            scheduleNotice(now);
        });
        QObject::connect(&noticeTimer_, &QTimer::timeout, [this] { onNoticeTimer(); });
        QObject::connect(&fallbackTimer_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            collectFinished(now);
            scheduleNotice(now);
        });
        QObject::connect(&retryTimer_, &QTimer::timeout, [this] { connect(kAttemptTimeout); });
        QObject::connect(&attemptTimer_, &QTimer::timeout, [this] { onAttemptTimeout(); });
        QObject::connect(&reapTimer_, &QTimer::timeout, [this] { reap(); });
    }

    ~PulseDevice() override { close(); }

    WaveOutResult start() {
        try {
            ring_ = ByteRing(kInitialRingBytes, kServerSamples);
        } catch (const std::bad_alloc&) {
            return kWaveOutNoMemory;
        }
        connect(kFirstConnectPatience);
        return kWaveOutOk;
    }

    WaveOutResult pause() override {
        if (paused_) return kWaveOutOk;
        const auto now = Clock::now();
        anchor(now, played(now));
        paused_ = true;
        if (link_ == Link::kLive && stream_ && written_ > lastReported_) {
            dropOperation(pa_stream_cork(stream_.get(), 1, nullptr, nullptr));
            corked_ = true;
        }
        noticeTimer_.stop();
        fallbackTimer_.stop();
        return kWaveOutOk;
    }

    WaveOutResult restart() override {
        if (!paused_) return kWaveOutOk;
        const auto now = Clock::now();
        paused_ = false;
        anchor(now, lastReported_);
        if (corked_) {
            corked_ = false;
            if (stream_) {
                dropOperation(pa_stream_cork(stream_.get(), 0, nullptr, nullptr));
                timingWanted_ = true;
                lastContact_ = now;
            }
        }
        pump(now);
        scheduleNotice(now);
        return kWaveOutOk;
    }

    WaveOutResult reset() override {
        const auto now = Clock::now();
        const std::uint64_t heard = played(now);
        std::deque<WrittenBlock> returned;
        returned.swap(blocks_);
        ring_.dropFrom(heard);
        written_ = heard;
        positionBase_ = heard;
        anchor(now, heard);
        if (link_ == Link::kLive && stream_) {
            // The server drops what it holds, and says where it stood then: the next bytes wait
            // for that answer (a round trip) and go on from there (see onCut).
            // What the ring holds before the position is kept until the server answers: the
            // bytes from where the server stood on may be handed over again.
            resendFrom_ = std::min(resendFrom_, ringKeptFrom_);
            dropOperation(pa_stream_flush(stream_.get(), nullptr, nullptr));
            pa_operation* operation = pa_stream_update_timing_info(stream_.get(), onCut, this);
            if (operation != nullptr) {
                pa_operation_unref(operation);
                ++cutsAwaited_;
            } else {
                writeAtIndex_ = true;
                resendFrom_ = kKeepNothing;
            }
        }
        for (const WrittenBlock& block : returned) returnBlock(block.header);
        scheduleNotice(now);
        return kWaveOutOk;
    }

    WaveOutResult position(std::uint32_t* bytesPlayed) override {
        *bytesPlayed = static_cast<std::uint32_t>(played(Clock::now()) - positionBase_);
        return kWaveOutOk;
    }

    // The stream reached the playing state on its sink and the server has read from it.
    bool reachesOutput() override { return link_ == Link::kLive && readIndex_ > 0; }

    WaveOutResult close() override {
        if (closed_) return kWaveOutOk;
        closed_ = true;
        for (QTimer* timer : {&noticeTimer_, &fallbackTimer_, &retryTimer_, &attemptTimer_,
                              &reapTimer_, &pumpTimer_}) {
            timer->stop();
        }
        stream_.reset();
        context_.reset();
        reap();
        for (const WrittenBlock& block : blocks_) returnBlockSilently(block.header);
        blocks_.clear();
        dropPendingNotices();
        return kWaveOutOk;
    }

  protected:
    WaveOutResult queueBlock(WAVEHDR* header) override {
        const std::uint32_t bytes = header->dwBufferLength;
        const auto now = Clock::now();
        if (link_ == Link::kAway && outageSince_ && !outageReported_ &&
            now - *outageSince_ >= milliseconds(kWaveOutOutageReportMs)) {
            // Reported once per outage. The block's span is silence on the timeline, so that
            // the position and the blocks after it stay where the caller placed them.
            if (!reserve(bytes)) return kWaveOutNoMemory;
            outageReported_ = true;
            logEvent("sound output away for %u s; a write reports it",
                     kWaveOutOutageReportMs / 1000);
            startIfDrained(now);
            ring_.appendSilence(bytes);
            return kWaveOutOutputAway;
        }
        if (!reserve(bytes)) return kWaveOutNoMemory;
        try {
            blocks_.push_back({header, ring_.end() + bytes});
        } catch (const std::bad_alloc&) {
            return kWaveOutNoMemory;
        }
        startIfDrained(now);
        ring_.append(header->lpData, bytes);
        // The blocks a caller writes in one pass of the loop (the mixer refills every block a
        // request brought back) go to the server as one write: each write wakes the server.
        if (!pumpTimer_.isActive()) pumpTimer_.start(0);
        scheduleNotice(now);
        return kWaveOutOk;
    }

  private:
    enum class Link { kConnecting, kLive, kAway };
    struct WrittenBlock {
        WAVEHDR* header;
        std::uint64_t endOffset;  // stream offset just after the block's last byte
    };

    std::uint64_t frames(std::uint64_t bytes) const { return bytes - bytes % frameBytes_; }

    std::uint64_t bytesIn(Clock::duration elapsed) const {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
        if (ns <= 0) return 0;
        return frames(static_cast<std::uint64_t>(static_cast<unsigned __int128>(ns) * byteRate_ /
                                                 1000000000u));
    }

    Clock::duration timeFor(std::uint64_t bytes) const {
        return std::chrono::nanoseconds(static_cast<std::int64_t>(
            static_cast<unsigned __int128>(bytes) * 1000000000u / byteRate_ + 1));
    }

    // The clock stands while paused and while the first connection is made (bytes written then
    // wait for the stream); live, bytes count as played only once handed to the server.
    bool clockRuns() const { return !paused_ && link_ != Link::kConnecting; }
    std::uint64_t playLimit() const { return link_ == Link::kLive ? written_ : ring_.end(); }

    // Stream offsets count bytes since the open and never go back; the caller's byte counter is
    // measured from positionBase_. The position never goes back either.
    std::uint64_t played(Clock::time_point now) {
        std::uint64_t estimate = anchorPlayed_;
        if (clockRuns() && now > anchorTime_) estimate += bytesIn(now - anchorTime_);
        estimate = std::min(estimate, playLimit());
        lastReported_ = std::max(lastReported_, estimate);
        return lastReported_;
    }

    void anchor(Clock::time_point now, std::uint64_t heard) {
        anchorTime_ = now;
        anchorPlayed_ = heard;
    }

    // Bytes reaching a drained output start playing when they arrive.
    void startIfDrained(Clock::time_point now) {
        if (link_ == Link::kLive) return;  // pump() does it as it hands them over
        if (played(now) >= ring_.end()) anchor(now, ring_.end());
    }

    bool reserve(std::uint64_t bytes) {
        // Kept from the play position on: a new stream after an outage starts there.
        const std::uint64_t keepFrom = std::min({lastReported_, resendFrom_, ring_.end()});
        if (!ring_.reserve(keepFrom, bytes)) return false;
        ringKeptFrom_ = keepFrom;
        return true;
    }

    // After a flush the server's write index is where it had read to when the flush came, and
    // what it read before that plays on (neither server takes it back): the stream goes on from
    // there without a gap. A server that had read less than the position said is handed the
    // bytes it dropped before the position again (what the caller wrote since the reset follows
    // them); one that had read more takes the caller's bytes from the position on at its index,
    // the rest of the timeline that much later. On PulseAudio nothing is silenced or lost and
    // the seam is the server's read-ahead beyond the position, a few milliseconds; PipeWire
    // drops besides up to a quantum it had read (10-20 ms measured).
    static void onCut(pa_stream* stream, int success, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        // After resets in a row only the last answer counts: it comes after every flush.
        if (stream != device->stream_.get() || device->cutsAwaited_ == 0) return;
        if (--device->cutsAwaited_ > 0) return;
        const auto now = Clock::now();
        device->lastContact_ = now;
        const std::uint64_t keptFrom = device->resendFrom_;
        device->resendFrom_ = kKeepNothing;
        const pa_timing_info* timing = success ? pa_stream_get_timing_info(stream) : nullptr;
        device->writeAtIndex_ = true;
        if (timing != nullptr && !timing->write_index_corrupt && timing->write_index >= 0) {
            const std::uint64_t index =
                device->frames(static_cast<std::uint64_t>(fromServerBytes(timing->write_index)));
            const std::uint64_t cut = device->serverBase_ + index;
            if (cut >= device->written_) {
                // Offsets wrap like the indexes they stand for.
                device->serverBase_ = device->written_ - index;
            } else if (cut >= keptFrom) {
                device->written_ = cut;
            }
        }
        device->pump(now);
        device->collectFinished(now);
        device->scheduleNotice(now);
    }

    // Hands every byte not yet handed over to the server's stream.
    void pump(Clock::time_point now) {
        if (link_ != Link::kLive || paused_ || !stream_ || cutsAwaited_ > 0) return;
        std::uint64_t pending = frames(ring_.end() - written_);
        if (pending == 0) return;
        if (played(now) >= written_) {
            // The stream ran dry: the server starts on these bytes as they arrive.
            anchor(now, written_);
            timingWanted_ = true;
            lastContact_ = now;
        }
        growTargetBuffer(ring_.end() - lastReported_);
        while (pending > 0) {
            // The server copies what it is given, a piece up to the ring's seam at a time.
            const std::span<const std::uint8_t> piece = ring_.piece(written_, pending);
            const std::size_t run = piece.size() / kServerBytesPerByte;
            const auto index = static_cast<std::int64_t>(toServerBytes(written_ - serverBase_));
            const int result = pa_stream_write(stream_.get(), piece.data(), piece.size(), nullptr,
                                               writeAtIndex_ ? index : 0,
                                               writeAtIndex_ ? PA_SEEK_ABSOLUTE : PA_SEEK_RELATIVE);
            if (result < 0) {
                goAway(pa_strerror(pa_context_errno(context_.get())));
                return;
            }
            writeAtIndex_ = false;
            if (unansweredSince_ <= lastContact_) unansweredSince_ = now;
            written_ += run;
            pending -= run;
            requested_ -= static_cast<std::int64_t>(run);
        }
        if (timingWanted_) askTiming();
    }

    // The server asks for more each time two thirds of the caller's look-ahead have been read:
    // at the mixer's three blocks, once every two blocks, with a block and the sink's buffer
    // still to play.
    void growTargetBuffer(std::uint64_t aheadBytes) {
        if (aheadBytes <= targetBytes_ || !stream_) return;
        // The server asks for the bytes its buffer grows by as if it had read them: they are
        // taken off its reading at once, at most as many as asked for (the server keeps the
        // sink's share out of it), and set right by its answer.
        const std::uint32_t before = bufferAttr().tlength;
        targetBytes_ = frames(aheadBytes);
        const pa_buffer_attr attr = bufferAttr();
        const std::int64_t grownBy =
            fromServerBytes(static_cast<std::int64_t>(attr.tlength) - before);
        readIndex_ -= grownBy;
        serverTarget_ += grownBy;
        dropOperation(pa_stream_set_buffer_attr(stream_.get(), &attr, onBufferAttr, this));
    }

    static void onBufferAttr(pa_stream* stream, int success, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (stream != device->stream_.get() || !success) return;
        if (const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream); attr != nullptr) {
            const std::int64_t target = fromServerBytes(attr->tlength);
            device->readIndex_ -= target - device->serverTarget_;
            device->serverTarget_ = target;
            device->serverMinreq_ = static_cast<std::uint64_t>(fromServerBytes(attr->minreq));
        }
    }

    // The stream's buffer attributes, in the server's bytes.
    pa_buffer_attr bufferAttr() const {
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        const std::uint64_t minreq =
            std::max<std::uint64_t>(frames(targetBytes_ * 2 / 3), frameBytes_);
        // With the latency adjusted the server gives the sink (tlength - 2 minreq) / 2 and keeps
        // the rest in the stream's buffer. The sink gets a sixth of the look-ahead, as it would
        // with a request every third and a target of the look-ahead alone, and never less than
        // kLeastSinkLatency: a sink renders that much at a time, and what it reads in one go
        // comes back to the program as one wake-up.
        const std::uint64_t sinkBytes = std::max(
            frames(targetBytes_ / 6), frames(byteRate_ * kLeastSinkLatency.count() / 1000));
        attr.tlength = static_cast<std::uint32_t>(toServerBytes(2 * sinkBytes + 2 * minreq));
        // A stream that ran dry waits for its next byte, which then plays at once: with no
        // fill level at all the server would run on through the gap and drop the bytes that
        // come late.
        attr.prebuf = static_cast<std::uint32_t>(toServerBytes(frameBytes_));
        attr.minreq = static_cast<std::uint32_t>(toServerBytes(minreq));
        attr.fragsize = static_cast<std::uint32_t>(-1);
        return attr;
    }

    void askTiming() {
        timingWanted_ = false;
        if (!stream_ || timingPending_) return;
        pa_operation* operation = pa_stream_update_timing_info(stream_.get(), onTiming, this);
        if (operation == nullptr) return;
        pa_operation_unref(operation);
        timingPending_ = true;
    }

    static void onTiming(pa_stream* stream, int success, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (stream != device->stream_.get()) return;
        device->timingPending_ = false;
        const auto now = Clock::now();
        device->lastContact_ = now;
        pa_usec_t heardUs = 0;
        if (success && device->link_ == Link::kLive && !device->corked_ &&
            pa_stream_get_time(stream, &heardUs) == 0) {
            const std::uint64_t index = device->frames(static_cast<std::uint64_t>(
                static_cast<unsigned __int128>(heardUs) * device->byteRate_ / 1000000u));
            std::uint64_t heard = std::min(device->serverBase_ + index, device->written_);
            // Nothing is heard that the server has not read. A stream that starts on new bytes
            // reports a time past its read index until the sink has read them (PulseAudio and
            // PipeWire alike, by 50-65 ms): taken as it is, it puts the position that far ahead
            // of the listener, and a reset then leaves that much silence in the stream.
            if (const pa_timing_info* timing = pa_stream_get_timing_info(stream);
                timing != nullptr && !timing->read_index_corrupt) {
                const std::uint64_t read = device->frames(static_cast<std::uint64_t>(
                    fromServerBytes(std::max<std::int64_t>(timing->read_index, 0))));
                heard = std::min(heard, device->serverBase_ + read);
            }
            // The server's word moves the position on at once, back only a little at a time: a
            // stream that starts on a sink which was idle plays at once (the sink takes back
            // what it had rendered), while the sink's latency then still counts its whole
            // buffer, and a position held back by that would hold back every block.
            const std::uint64_t estimate = device->played(now);
            const std::uint64_t mostBack =
                device->frames(device->byteRate_ * kLargestStepBackMs / 1000);
            if (heard + mostBack < estimate) heard = estimate - mostBack;
            // Behind what was already reported, the position waits for the server to catch up.
            if (!device->paused_) device->anchor(now, heard);
        }
        device->collectFinished(now);
        device->scheduleNotice(now);
    }

    // `requested` is all the server asks for now: what it asked for before and has not been
    // given, and what it has read since.
    static void onWriteRequest(pa_stream* stream, std::size_t requested, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (stream != device->stream_.get()) return;
        const auto now = Clock::now();
        device->lastContact_ = now;
        const std::int64_t asked = fromServerBytes(static_cast<std::int64_t>(requested));
        device->readIndex_ += asked - device->requested_;
        device->requested_ = asked;
        device->collectFinished(now);
        device->scheduleNotice(now);
    }

    // Where the server has read to, as its requests tell, never past the bytes handed over.
    std::uint64_t serverRead() const {
        if (link_ != Link::kLive || readIndex_ <= 0) return 0;
        return std::min(serverBase_ + static_cast<std::uint64_t>(readIndex_), written_);
    }

    bool serverHoldsUnread() const { return written_ > serverRead() || cutsAwaited_ > 0; }

    // Every block the server has read, or whose last byte the position has passed, comes back,
    // oldest first.
    void collectFinished(Clock::time_point now) {
        const std::uint64_t heard = std::max(played(now), serverRead());
        while (!blocks_.empty() && blocks_.front().endOffset <= heard) {
            WAVEHDR* header = blocks_.front().header;
            blocks_.pop_front();
            returnBlock(header);
        }
    }

    // Live, the server's requests bring the blocks back, down to the last one of a sound (a
    // stream that runs dry asks for what it read however little); the timer only watches that
    // the server answers while it holds bytes to read. Away, the clock alone plays and the timer
    // brings each block back when its end is due.
    void scheduleNotice(Clock::time_point now) {
        if (link_ == Link::kLive) {
            watchServer(now);
            return;
        }
        fallbackTimer_.stop();
        if (blocks_.empty() || !clockRuns()) {
            noticeTimer_.stop();
            return;
        }
        const std::uint64_t heard = played(now);
        const std::uint64_t due = std::min(blocks_.front().endOffset, playLimit());
        const Clock::duration wait = due > heard ? timeFor(due - heard) : Clock::duration::zero();
        startAfter(noticeTimer_, wait);
    }

    // Armed once and left running while the server answers: a request does not move it.
    // With less in flight than the server reads between two requests (a new stream after an
    // outage goes on with the bytes not yet due), its next request would come only once the
    // stream ran dry: the clock then brings the oldest block back when it has been heard, and
    // the caller refills in time.
    void watchServer(Clock::time_point now) {
        const std::uint64_t unread = written_ - serverRead();
        if (!paused_ && !blocks_.empty() && unread > 0 && unread < serverMinreq_) {
            const std::uint64_t heard = played(now);
            const std::uint64_t due = std::min(blocks_.front().endOffset, written_);
            startAfter(fallbackTimer_,
                       due > heard ? timeFor(due - heard) : Clock::duration::zero());
        } else {
            fallbackTimer_.stop();
        }
        if (paused_ || !serverHoldsUnread()) {
            noticeTimer_.stop();
            return;
        }
        if (noticeTimer_.isActive()) return;
        startAfter(noticeTimer_, std::max<Clock::duration>(kStall - (now - lastContact_), {}));
    }

    // Fires `timer` once `wait` has passed (a millisecond late rather than early).
    static void startAfter(QTimer& timer, Clock::duration wait) {
        const auto ms = std::chrono::ceil<milliseconds>(wait).count() + 1;
        timer.start(static_cast<int>(std::min<std::int64_t>(ms, 1 << 30)));
    }

    void onNoticeTimer() {
        const auto now = Clock::now();
        if (link_ == Link::kLive) {
            if (!paused_ && serverHoldsUnread() && now - lastContact_ >= kStall) {
                if (timingPending_) {
                    // Nothing has been heard since the first bytes it left unanswered (or its
                    // last word): the outage counts from then, not from when it was noticed.
                    goAway("the sound server stopped answering",
                           std::max(lastContact_, unansweredSince_));
                    return;
                }
                askTiming();
                startAfter(noticeTimer_, kStallAnswer);
                return;
            }
            watchServer(now);
            return;
        }
        collectFinished(now);
        scheduleNotice(now);
    }

    void connect(milliseconds patience) {
        ProplistPtr properties = describeProgram();
        context_.reset(pa_context_new_with_proplist(loop_->api(), "Sorvane", properties.get()));
        if (!context_) {
            goAway("no memory for a sound server connection");
            return;
        }
        pa_context_set_state_callback(context_.get(), onContextState, this);
        if (pa_context_connect(context_.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            goAway(pa_strerror(pa_context_errno(context_.get())));
            return;
        }
        attemptPatience_ = patience;
        attemptStarted_ = Clock::now();
        attemptGraceGiven_ = false;
        attemptTimer_.start(static_cast<int>(patience.count()));
    }

    // A timer that fires late found the event loop busy elsewhere (a program still starting),
    // and the server's answer may be waiting in the same pass: it gets a moment more, once.
    void onAttemptTimeout() {
        const auto late = Clock::now() - attemptStarted_ - attemptPatience_;
        if (late > milliseconds(100) && !attemptGraceGiven_) {
            attemptGraceGiven_ = true;
            attemptTimer_.start(static_cast<int>(kAttemptGrace.count()));
            return;
        }
        goAway("the sound server did not answer");
    }

    static void onContextState(pa_context* context, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (context != device->context_.get()) return;
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY:
                device->openStream();
                break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                device->goAway(pa_strerror(pa_context_errno(context)));
                break;
            default:
                break;
        }
    }

    void openStream() {
        const pa_sample_spec sampleFormat{PA_SAMPLE_S16NE, format_.nSamplesPerSec,
                                          static_cast<std::uint8_t>(format_.nChannels)};
        ProplistPtr properties = describeProgram();
        stream_.reset(pa_stream_new_with_proplist(context_.get(), "Sound", &sampleFormat, nullptr,
                                                  properties.get()));
        if (!stream_) {
            goAway(pa_strerror(pa_context_errno(context_.get())));
            return;
        }
        pa_stream_set_state_callback(stream_.get(), onStreamState, this);
        pa_stream_set_write_callback(stream_.get(), onWriteRequest, this);
        const pa_buffer_attr attr = bufferAttr();
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_ADJUST_LATENCY | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_NOT_MONOTONIC);
        if (pa_stream_connect_playback(stream_.get(),
                                       sinkName_.empty() ? nullptr : sinkName_.c_str(), &attr,
                                       flags, nullptr, nullptr) < 0) {
            goAway(pa_strerror(pa_context_errno(context_.get())));
        }
    }

    static void onStreamState(pa_stream* stream, void* self) {
        auto* device = static_cast<PulseDevice*>(self);
        if (stream != device->stream_.get()) return;
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY:
                device->onStreamReady();
                break;
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED:
                device->goAway(pa_strerror(pa_context_errno(device->context_.get())));
                break;
            default:
                break;
        }
    }

    void onStreamReady() {
        const auto now = Clock::now();
        attemptTimer_.stop();
        // The new stream starts where the position stands: what was due meanwhile was silence.
        const std::uint64_t heard = played(now);
        anchor(now, heard);
        link_ = Link::kLive;
        serverBase_ = heard;
        written_ = heard;
        writeAtIndex_ = false;
        cutsAwaited_ = 0;
        resendFrom_ = kKeepNothing;
        corked_ = false;
        timingPending_ = false;
        lastContact_ = now;
        readIndex_ = 0;
        requested_ =
            fromServerBytes(static_cast<std::int64_t>(pa_stream_writable_size(stream_.get())));
        const pa_buffer_attr* attr = pa_stream_get_buffer_attr(stream_.get());
        serverTarget_ = attr != nullptr ? fromServerBytes(attr->tlength) : 0;
        serverMinreq_ =
            attr != nullptr ? static_cast<std::uint64_t>(fromServerBytes(attr->minreq)) : 0;
        noticeTimer_.stop();
        if (outageSince_) {
            logEvent("sound output back after %lld ms",
                     static_cast<long long>(
                         std::chrono::duration_cast<milliseconds>(now - *outageSince_).count()));
        }
        outageSince_.reset();
        outageReported_ = false;
        retryDelay_ = kFirstRetry;
        pump(now);
        scheduleNotice(now);
    }

    // The clock takes over and the server is tried again after the current wait. The outage
    // counts from `since` (a server that stopped answering was away before it was noticed).
    void goAway(const char* reason, std::optional<Clock::time_point> since = std::nullopt) {
        if (closed_) return;
        const auto now = Clock::now();
        attemptTimer_.stop();
        anchor(now, played(now));
        if (!outageSince_) {
            outageSince_ = since.value_or(now);
            logEvent("sound output lost (%s); trying to reach it again", reason);
        }
        link_ = Link::kAway;
        corked_ = false;
        timingPending_ = false;
        cutsAwaited_ = 0;
        resendFrom_ = kKeepNothing;
        // Released on the next pass of the event loop: this may run inside their callbacks.
        if (stream_) {
            pa_stream_set_state_callback(stream_.get(), nullptr, nullptr);
            pa_stream_set_write_callback(stream_.get(), nullptr, nullptr);
            deadStreams_.push_back(std::move(stream_));
        }
        if (context_) {
            pa_context_set_state_callback(context_.get(), nullptr, nullptr);
            deadContexts_.push_back(std::move(context_));
        }
        reapTimer_.start(0);
        retryTimer_.start(static_cast<int>(retryDelay_.count()));
        retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
        scheduleNotice(now);
    }

    void reap() {
        deadStreams_.clear();
        deadContexts_.clear();
    }

    const PCMWAVEFORMAT format_;
    const std::uint32_t frameBytes_;
    const std::uint32_t byteRate_;
    const std::string sinkName_;

    // Destroyed last: every libpulse object above lives on it.
    std::unique_ptr<pulse::QtMainloop> loop_;
    std::vector<ContextPtr> deadContexts_;
    std::vector<StreamPtr> deadStreams_;
    ContextPtr context_;
    StreamPtr stream_;

    Link link_ = Link::kConnecting;
    std::deque<WrittenBlock> blocks_;
    ByteRing ring_{kServerSamples};   // the bytes the caller wrote, up to its end
    std::uint64_t written_ = 0;       // end of the bytes handed to the server
    std::uint64_t serverBase_ = 0;    // the offset at the current stream's index 0
    std::int64_t readIndex_ = 0;      // the current stream's index the server has read to
    std::int64_t requested_ = 0;      // what the server asks for and has not been given
    std::int64_t serverTarget_ = 0;   // the server's target buffer (tlength) for the stream
    std::uint64_t serverMinreq_ = 0;  // what the server reads between two requests at least
    std::uint64_t positionBase_ = 0;
    std::uint64_t anchorPlayed_ = 0;
    Clock::time_point anchorTime_;
    std::uint64_t lastReported_ = 0;
    // The caller's look-ahead, as far as its writes have shown it: the stream's buffer grows to
    // it with the first sound (a target larger than what the caller keeps in flight would leave
    // the server's requests to come only when the stream ran dry).
    std::uint64_t targetBytes_ = 0;
    bool paused_ = false;
    bool corked_ = false;
    bool writeAtIndex_ = false;  // the next write goes at its stream index (after a flush)
    int cutsAwaited_ = 0;        // flushes whose answer the next write waits for
    // While a flush's answer is awaited, the bytes from here on stay in the ring.
    std::uint64_t resendFrom_ = kKeepNothing;
    std::uint64_t ringKeptFrom_ = 0;  // the ring holds every byte from here on
    bool timingWanted_ = false;
    bool timingPending_ = false;
    Clock::time_point lastContact_;
    // When bytes were first handed over that the server has not answered since (not after
    // lastContact_ once it has).
    Clock::time_point unansweredSince_ = Clock::time_point::min();
    std::optional<Clock::time_point> outageSince_;
    bool outageReported_ = false;
    milliseconds retryDelay_ = kFirstRetry;
    milliseconds attemptPatience_{0};
    Clock::time_point attemptStarted_{};
    bool attemptGraceGiven_ = false;
    bool closed_ = false;

    QTimer noticeTimer_;
    QTimer fallbackTimer_;
    QTimer retryTimer_;
    QTimer attemptTimer_;
    QTimer reapTimer_;
    QTimer pumpTimer_;
};

class PulseDriver final : public WaveOutDriver {
  public:
    explicit PulseDriver(std::string sinkName) : sinkName_(std::move(sinkName)) {}

    std::uint32_t deviceCount() override { return 1; }

    WaveOutResult capabilities(int deviceId, WAVEOUTCAPS* caps) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        setProductName(caps, sinkName_.empty() ? "PulseAudio Output" : "PulseAudio: " + sinkName_);
        caps->wChannels = 2;
        caps->dwSupport = 0;
        return kWaveOutOk;
    }

    // The server converts any of the mixer's formats; nothing is asked of it.
    WaveOutResult query(int deviceId, const PCMWAVEFORMAT& format) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        return isPlayableFormat(format) ? kWaveOutOk : kWaveOutBadFormat;
    }

    WaveOutResult open(int deviceId, const PCMWAVEFORMAT& format, QObject* noticeTarget,
                       std::unique_ptr<WaveOutDevice>* device) override {
        const WaveOutResult usable = query(deviceId, format);
        if (usable != kWaveOutOk) return usable;
        auto opened = std::make_unique<PulseDevice>(format, sinkName_, noticeTarget);
        const WaveOutResult result = opened->start();
        if (result == kWaveOutOk) *device = std::move(opened);
        return result;
    }

  private:
    std::string sinkName_;
};

// Where a PulseAudio-protocol server listens, as libpulse looks for it: PULSE_SERVER, the
// user's runtime folder, the system-wide server.
std::vector<std::string> serverSockets(bool* otherThanUnix) {
    *otherThanUnix = false;
    std::vector<std::string> sockets;
    if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
        const std::string text(server);
        if (text.starts_with("unix:")) {
            sockets.push_back(text.substr(5));
        } else if (text.starts_with("/")) {
            sockets.push_back(text);
        } else {
            *otherThanUnix = true;  // a network server: libpulse is left to reach it
        }
        return sockets;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime) {
        sockets.push_back(std::string(runtime) + "/pulse/native");
    } else {
        sockets.push_back("/run/user/" + std::to_string(::getuid()) + "/pulse/native");
    }
    sockets.push_back("/run/pulse/native");
    return sockets;
}

}  // namespace

std::shared_ptr<WaveOutDriver> makePulseWaveOutDriver(std::string sinkName) {
    return std::make_shared<PulseDriver>(std::move(sinkName));
}

bool pulseServerAnswers() {
    bool otherThanUnix = false;
    for (const std::string& path : serverSockets(&otherThanUnix)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path) continue;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!fd.valid()) continue;
        // A listening socket takes the connection at once, even from a stopped server; no
        // listener refuses at once. Either way nothing waits.
        const int result =
            ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (result == 0 || errno == EINPROGRESS || errno == EAGAIN) return true;
    }
    return otherThanUnix;
}

}  // namespace platform
