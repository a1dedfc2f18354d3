// Taking and releasing the output device, the six blocks and the playing queue, the timeline,
// the callback target of the device's notices, and opening and closing channels.
#include <cstring>
#include <new>
#include <string>

#include "wavemix/messages_internal.h"
#include "wavemix/session_internal.h"

using wavemix::unit;
namespace msg = wavemix::msg;

namespace {

int32_t addDelta(uint32_t deviceBytes, uint32_t delta) {
    return static_cast<int32_t>(deviceBytes + delta);
}

int32_t subtractDelta(uint32_t deviceBytes, uint32_t delta) {
    return static_cast<int32_t>(deviceBytes - delta);
}

uint32_t deviceBytesPlayed(TSessionRec* session) {
    uint32_t bytes = 0;
    if (session->hWaveOut != nullptr) platform::waveOutGetPosition(session->hWaveOut, &bytes);
    return bytes;
}

void FreeBlocks(TSessionRec* session) {
    for (TMixBlock*& block : unit().blocks) {
        if (block == nullptr) continue;
        platform::waveOutUnprepareHeader(session->hWaveOut, &block->header);
        delete block;
        block = nullptr;
    }
}

void AllocBlocks(TSessionRec* session) {
    for (TMixBlock*& block : unit().blocks) {
        block = new (std::nothrow) TMixBlock;
        if (block == nullptr) {
            for (TMixBlock*& allocated : unit().blocks) {
                delete allocated;
                allocated = nullptr;
            }
            throw EWaveMixError(msg::kOutOfMemory);
        }
        block->header = {};
        block->header.lpData = block->data;
        block->header.dwBufferLength = static_cast<uint32_t>(session->nBlockLen);
        block->bFree = 1;
        block->pOwner = nullptr;
        block->pNext = nullptr;
    }
    for (TMixBlock* block : unit().blocks) {
        const platform::WaveOutResult result =
            platform::waveOutPrepareHeader(session->hWaveOut, &block->header);
        if (result != platform::kWaveOutOk) {
            FreeBlocks(session);
            throw EWaveMixError(msg::kPrepareHeaderFailed + std::to_string(result));
        }
    }
}

void OpenDevice(TSessionRec* session) {
    if (session->hWaveOut != nullptr) return;
    session->hCallbackWnd = new (std::nothrow) TCallbackWindow;
    if (session->hCallbackWnd == nullptr) throw EWaveMixError(msg::kCallbackWindowFailed);
    platform::HWAVEOUT device = nullptr;
    const platform::WaveOutResult result =
        platform::waveOutOpen(&device, session->iDeviceId, &session->wfOut, session->hCallbackWnd,
                              platform::CALLBACK_WINDOW);
    if (result != platform::kWaveOutOk) {
        delete session->hCallbackWnd;
        session->hCallbackWnd = nullptr;
        throw EWaveMixError(msg::kOpenDeviceFailed + std::to_string(result & 0xFFFF));
    }
    session->hWaveOut = device;
    try {
        AllocBlocks(session);
    } catch (...) {
        platform::waveOutClose(session->hWaveOut);
        session->hWaveOut = nullptr;
        delete session->hCallbackWnd;
        session->hCallbackWnd = nullptr;
        throw;
    }
}

void CloseDevice(TSessionRec* session) {
    if (!session->bActive || session->hWaveOut == nullptr) return;
    ResetKeepPos(session);
    CollectAllBlocks();
    FreeBlocks(session);
    platform::waveOutClose(session->hWaveOut);
    session->hWaveOut = nullptr;
    session->hCallbackWnd->release();
    session->hCallbackWnd = nullptr;
}

}  // namespace

bool TCallbackWindow::event(QEvent* event) {
    if (event->type() != platform::WaveOutDoneEvent::eventType()) return QObject::event(event);
    dispatching_ = true;
    CallbackWndProc(static_cast<platform::WaveOutDoneEvent*>(event)->header());
    dispatching_ = false;
    return true;
}

void TCallbackWindow::release() {
    if (dispatching_) {
        deleteLater();
    } else {
        delete this;
    }
}

void CallbackWndProc(platform::WAVEHDR*) {
    unit().currentSession = unit().deviceHolder;
    // No exception may cross Qt's event loop.
    try {
        WaveMixService();
    } catch (const EWaveMixError& error) {
        if (TWaveMixNoticeErrorHandler handler = wavemix::noticeErrorHandler()) handler(error);
    }
}

int32_t GetPlayPos(TSessionRec* session, bool useDeviceCounter) {
    if (useDeviceCounter) {
        const TPosAdjustProc adjust =
            session->pPosAdjust != nullptr ? session->pPosAdjust : addDelta;
        return adjust(deviceBytesPlayed(session), session->nPosDelta);
    }
    const int64_t elapsedMs = static_cast<int32_t>(platform::timeGetTime() - session->dwBaseTime);
    auto position = static_cast<int32_t>(elapsedMs * session->wfOut.nAvgBytesPerSec / 1000);
    // A position in the middle of a stereo frame would swap the channels.
    if (session->wfOut.nBlockAlign > 1 && (position & 1) != 0) position -= 1;
    return position;
}

void SetPlayPos(TSessionRec* session, int32_t position) {
    const uint32_t counter = deviceBytesPlayed(session);
    if (static_cast<int64_t>(position) > static_cast<int64_t>(counter)) {
        session->nPosDelta = static_cast<uint32_t>(position) - counter;
        session->pPosAdjust = addDelta;
    } else {
        session->nPosDelta = counter - static_cast<uint32_t>(position);
        session->pPosAdjust = subtractDelta;
    }
    const int64_t offsetMs = static_cast<int64_t>(position) * 1000 / session->wfOut.nAvgBytesPerSec;
    session->dwBaseTime = platform::timeGetTime() - static_cast<uint32_t>(offsetMs);
    session->nMixPos = position;
}

void MoveTimelineDown(TSessionRec* session, int32_t bytes) {
    // The play position moves with the mix position: the counter's offset changes by the same
    // amount (both directions wrap alike) and the clock's origin by whole milliseconds, since the
    // amount is whole seconds of output.
    if (session->pPosAdjust == subtractDelta) {
        session->nPosDelta += static_cast<uint32_t>(bytes);
    } else {
        session->nPosDelta -= static_cast<uint32_t>(bytes);
    }
    session->dwBaseTime +=
        static_cast<uint32_t>(static_cast<int64_t>(bytes) * 1000 / session->wfOut.nAvgBytesPerSec);
    session->nMixPos -= bytes;
}

void ResetKeepPos(TSessionRec* session) {
    const int32_t position = GetPlayPos(session, session->bGoodWavePos != 0);
    platform::waveOutReset(session->hWaveOut);
    SetPlayPos(session, position);
}

TMixBlock* TakeFreeBlock(TSessionRec* session) {
    // Blocks beyond the configured count are never handed out, so a smaller count shortens the
    // look-ahead.
    for (int i = 0; i < session->nBlocks && i < kBlockSlots; ++i) {
        TMixBlock* block = unit().blocks[i];
        if (block == nullptr || !block->bFree) continue;
        block->bFree = 0;
        block->header.lpData = block->data;
        block->header.dwBufferLength = static_cast<uint32_t>(session->nBlockLen);
        block->pOwner = unit().deviceHolder;
        return block;
    }
    return nullptr;
}

void QueueBlock(TMixBlock* block) {
    block->pNext = nullptr;
    if (unit().playingTail != nullptr) {
        unit().playingTail->pNext = block;
    } else {
        unit().playingHead = block;
    }
    unit().playingTail = block;
}

void UnqueueBlock(TMixBlock* block) {
    TMixBlock* previous = nullptr;
    for (TMixBlock* b = unit().playingHead; b != nullptr; previous = b, b = b->pNext) {
        if (b != block) continue;
        if (previous != nullptr) {
            previous->pNext = b->pNext;
        } else {
            unit().playingHead = b->pNext;
        }
        if (unit().playingTail == b) unit().playingTail = previous;
        b->pNext = nullptr;
        return;
    }
}

void MarkBlockFree(TMixBlock* block) {
    block->bFree = 1;
}

void CollectAllBlocks() {
    while (TMixBlock* head = unit().playingHead) {
        MarkBlockFree(head);
        UnqueueBlock(head);
    }
}

void WriteBlock(TSessionRec* session, TMixBlock* block) {
    block->header.dwFlags &= ~platform::WHDR_DONE;
    if (platform::waveOutWrite(session->hWaveOut, &block->header) != platform::kWaveOutOk) {
        MarkBlockFree(block);
        UnqueueBlock(block);
        throw EWaveMixError(msg::kWriteBlockFailed);
    }
}

void WaveMixActivate(hMixSession handle, bool activate) {
    TSessionRec* session = ValidateSession(handle);
    if (activate) {
        if (unit().deviceHolder == session) return;
        // There is no simple system sound player to silence here.
        OpenDevice(session);
        unit().deviceHolder = session;
        session->bActive = 1;
        SetPlayPos(session, session->nMixPos);
        while (MixBlock(session, TakeFreeBlock(session), true)) {
        }
        return;
    }
    if (session->bActive) session->nMixPos = GetPlayPos(session, session->bGoodWavePos != 0);
    CloseDevice(session);
    session->bActive = 0;
    if (unit().deviceHolder == session) unit().deviceHolder = nullptr;
}

void WaveMixChannelOpen(hMixSession handle, int32_t channel, int32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    unit().currentSession = session;
    if (flags > 2) throw EWaveMixError(msg::kInvalidFlags);
    if (flags == 0 && (channel < 0 || channel >= kMixChannels)) {
        throw EWaveMixError(msg::kInvalidChannel);
    }
    if (flags == MIX_FIRST_N && (channel < 1 || channel > kMixChannels)) {
        throw EWaveMixError(msg::kInvalidChannelCount);
    }
    if (flags == 0 && session->aQueue[channel] != MIX_CLOSED) {
        throw EWaveMixError(msg::kChannelAlreadyOpen);
    }
    if (flags < 0) throw EWaveMixError(msg::kInvalidFlag);

    int first = channel;
    int last = channel;
    if (flags == MIX_ALL) {
        first = 0;
        last = kMixChannels - 1;
    } else if (flags == MIX_FIRST_N) {
        first = 0;
        last = channel - 1;
    }
    for (int c = first; c <= last; ++c) {
        if (session->aQueue[c] != MIX_CLOSED) continue;
        session->aQueue[c] = nullptr;
        ++session->nOpenChannels;
    }
}

void WaveMixChannelClose(hMixSession handle, int32_t channel, int32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    unit().currentSession = session;
    WaveMixChannelFlush(session, channel, flags | MIX_NO_REMIX);
    const bool all = (flags & MIX_ALL) != 0;
    for (int c = 0; c < kMixChannels; ++c) {
        if ((all || c == channel) && session->aQueue[c] != MIX_CLOSED) {
            session->aQueue[c] = MIX_CLOSED;
            --session->nOpenChannels;
        }
    }
    // Plays held for a closed channel go with its queued plays, without notices.
    DropHeldPlays(session,
                  [&](const TPlayEntry& e) { return all || e.params.nChannel == channel; });
}
