// The device's notices and their service: the callback target, and WaveMixService with the
// finished plays' notices.
#include "wavemix/blocks_internal.h"
#include "wavemix/mixer_unit_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/play_queues.h"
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
    // No exception may cross Qt's event loop.
    try {
        WaveMixService();
    } catch (const EWaveMixError& error) {
        // A copy: the handler may replace itself while it runs.
        if (const TWaveMixNoticeErrorHandler handler = unit().noticeErrorHandler) handler(error);
    }
}

void NotifyFinished(TSessionRec* session) {
    NotifyFinishedAt(GetPlayPos(session, true));
}

void NotifyFinishedAt(int32_t position) {
    playQueues().removeFinished(position, [](int channel, const TPlayEntry& finished) {
        if (finished.params.hNotifyWnd != nullptr) {
            finished.params.hNotifyWnd->post(MM_WOM_DONE, channel, finished.pWave);
        }
    });
}

void WaveMixService() {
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

}  // namespace wavemix
