/*
 * Keeps the WAVEHDR flags that say who holds a block, so that a subclass only has to play bytes.
 * prepare sets WHDR_PREPARED, write passes the block to the subclass's queueBlock and sets
 * WHDR_INQUEUE, and returnBlock swaps that flag for WHDR_DONE and posts a notice. While
 * WHDR_INQUEUE stands, prepare, unprepare and write refuse the block. The helpers at the end serve
 * the drivers.
 */
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/wave_out_internal.h"

namespace platform {
namespace {

// A block longer than this is refused: nothing the mixer writes comes near it, and it bounds the
// copy a write makes.
constexpr std::uint32_t kMaxBlockBytes = 1u << 24;

}  // namespace

WaveOutDoneEvent::WaveOutDoneEvent(HWAVEOUT device, WAVEHDR* header)
    : QEvent(eventType()), device_(device), header_(header) {}

QEvent::Type WaveOutDoneEvent::eventType() {
    // registerEventType hands out a new number at each call; the static keeps one for both posting
    // and removing notices.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WaveOutDevice::WaveOutDevice(QObject* noticeTarget) : noticeTarget_(noticeTarget) {}

WaveOutDevice::~WaveOutDevice() = default;

WaveOutResult WaveOutDevice::prepare(WAVEHDR* header) {
    if (header->lpData == nullptr || header->dwBufferLength == 0 ||
        header->dwBufferLength > kMaxBlockBytes) {
        return kWaveOutInvalidParam;
    }
    if (header->dwFlags & WHDR_INQUEUE) return kWaveOutStillPlaying;
    header->dwFlags |= WHDR_PREPARED;
    return kWaveOutOk;
}

WaveOutResult WaveOutDevice::unprepare(WAVEHDR* header) {
    if (header->dwFlags & WHDR_INQUEUE) return kWaveOutStillPlaying;
    header->dwFlags &= ~WHDR_PREPARED;
    return kWaveOutOk;
}

WaveOutResult WaveOutDevice::write(WAVEHDR* header) {
    if (!(header->dwFlags & WHDR_PREPARED)) return kWaveOutUnprepared;
    if (header->dwFlags & WHDR_INQUEUE) return kWaveOutStillPlaying;
    if (header->lpData == nullptr || header->dwBufferLength == 0 ||
        header->dwBufferLength > kMaxBlockBytes) {
        return kWaveOutInvalidParam;
    }
    const WaveOutResult result = queueBlock(header);
    if (result != kWaveOutOk) return result;
    // Set only once queueBlock has succeeded, so a refused block stays the caller's. queueBlock
    // must not hand the block back itself, or this line would mark it queued again.
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    return kWaveOutOk;
}

void WaveOutDevice::returnBlock(WAVEHDR* header) {
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    if (noticeTarget_) {
        // postEvent takes ownership of the event. The flags are already set, so the receiver finds
        // the block done.
        QCoreApplication::postEvent(noticeTarget_, new WaveOutDoneEvent(this, header));
    }
}

void WaveOutDevice::returnBlockSilently(WAVEHDR* header) {
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
}

void WaveOutDevice::dropPendingNotices() {
    if (noticeTarget_) {
        QCoreApplication::removePostedEvents(noticeTarget_, WaveOutDoneEvent::eventType());
    }
}

std::uint32_t WaveOutDriver::clockMs() {
    return steadyClockMs();
}

std::uint32_t steadyClockMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool isPlayableFormat(const PCMWAVEFORMAT& format) {
    // At 8 bits a frame is one byte per channel: 22050 Hz stereo needs nBlockAlign 2 and
    // nAvgBytesPerSec 44100.
    return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 8 &&
           (format.nChannels == 1 || format.nChannels == 2) && format.nSamplesPerSec >= 1000 &&
           format.nSamplesPerSec <= 192000 && format.nBlockAlign == format.nChannels &&
           format.nAvgBytesPerSec == format.nSamplesPerSec * format.nChannels;
}

void setProductName(WAVEOUTCAPS* caps, std::string_view name) {
    // One byte stays zero as the terminator. With 31 bytes to fill and a two-byte character at 30
    // and 31, name[31] is a continuation byte, so the cut moves back to 30.
    std::size_t bytes = std::min<std::size_t>(name.size(), sizeof(caps->szPname) - 1);
    // Never end inside a UTF-8 sequence: back up over continuation bytes.
    if (bytes < name.size()) {
        while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) --bytes;
    }
    std::memset(caps->szPname, 0, sizeof(caps->szPname));
    std::memcpy(caps->szPname, name.data(), bytes);
}

}  // namespace platform
