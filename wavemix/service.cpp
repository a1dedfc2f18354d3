// The device's notices and their service: the callback target, WaveMixService with the finished
// plays' notices, and the two remix strategies.
#include "wavemix/blocks_internal.h"
#include "wavemix/channels_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/timeline_internal.h"

namespace wavemix {

namespace {
int callbackTargets = 0;
}  // namespace

TCallbackWindow::TCallbackWindow() {
    ++callbackTargets;
}

TCallbackWindow::~TCallbackWindow() {
    --callbackTargets;
}

int TCallbackWindow::instances() {
    return callbackTargets;
}

bool TCallbackWindow::event(QEvent* event) {
    if (event->type() != platform::WaveOutDoneEvent::eventType()) return QObject::event(event);
    dispatching_ = true;
    CallbackWndProc(static_cast<platform::WaveOutDoneEvent*>(event)->header());
    dispatching_ = false;
    return true;
}

void CallbackWndProc(platform::WAVEHDR*) {
    unit().currentSession = unit().deviceHolder;
    // No exception may cross Qt's event loop.
    try {
        WaveMixService();
    } catch (const EWaveMixError& error) {
        if (TWaveMixNoticeErrorHandler handler = noticeErrorHandler()) handler(error);
    }
}

void NotifyFinished(TSessionRec* session) {
    const int32_t now = GetPlayPos(session, true);
    for (int c = 0; c < kMixChannels; ++c) {
        if (isQueueEmptyOrClosed(session, c)) continue;
        while (TPlayEntry* finished = session->aQueue[c]) {
            if (now < finished->nEnd) break;
            session->aQueue[c] = finished->pNext;
            if (finished->params.hNotifyWnd != nullptr) {
                finished->params.hNotifyWnd->post(MM_WOM_DONE, c, finished->pWave);
            }
            ReturnEntry(finished);
        }
    }
}

void WaveMixService() {
    unit().currentSession = unit().deviceHolder;
    TSessionRec* session = unit().deviceHolder;
    if (session == nullptr) return;
    // Between two services the mixer runs ahead by at most its blocks, so one compare here keeps
    // every position far below MIX_ENDLESS.
    RebaseIfLate(session);
    for (TMixBlock* block = unit().playingHead; block != nullptr;) {
        if (block->header.dwFlags & platform::WHDR_DONE) {
            UnqueueBlock(block);
            MarkBlockFree(block);
            block = unit().playingHead;
        } else {
            block = block->pNext;
        }
    }
    NotifyFinished(session);
    RefillBlocks(session);
}

void RemixRewrite(TSessionRec* session, int32_t position, TPlayEntry*) {
    session->nMixPos = position;
    CollectAllBlocks();
    while (TMixBlock* block = TakeFreeBlock(session)) {
        if (!MixBlock(session, block, false)) {
            MarkBlockFree(block);
            break;
        }
        QueueBlock(block);
    }
    // The device drops what it holds. `position` is the play position read just before the
    // reset, so the rewritten blocks go on from the byte being heard and the timeline is anchored
    // there: nothing not yet heard is lost, and nothing heard is played again.
    const int32_t mixPosition = session->nMixPos;
    platform::waveOutReset(session->hWaveOut);
    SetPlayPos(session, position);
    session->nMixPos = mixPosition;
    const PausedOutput paused(session->hWaveOut, true);
    for (TMixBlock* block = unit().playingHead; block != nullptr;) {
        TMixBlock* next = block->pNext;
        WriteBlock(session, block);
        block = next;
    }
}

void RemixDelay(TSessionRec* session, int32_t, TPlayEntry* play) {
    // Only a play that starts inside the audio already mixed is moved. Among held plays placed
    // together the last one may start after nMixPos (behind a long queued play); moving it back
    // would make it sound together with the play before it on its own channel.
    if (play != nullptr && play->nStart < session->nMixPos) {
        const int32_t shift = static_cast<int32_t>(static_cast<uint32_t>(session->nMixPos) -
                                                   static_cast<uint32_t>(play->nStart));
        play->nStart = wrappingAdd(play->nStart, shift);
        play->nEnd = wrappingAdd(play->nEnd, shift);
        if (play->nStart > play->nEnd) play->nEnd = MIX_ENDLESS;
    }
    WaveMixService();
}

}  // namespace wavemix
