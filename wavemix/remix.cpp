// The two remix strategies: rewriting what was handed to the device from the play position, or
// letting it play out and moving the new play behind it.
#include "wavemix/blocks_internal.h"
#include "wavemix/mixer_unit_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/remix_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/timeline_internal.h"

namespace wavemix {

void RemixRewrite(TSessionRec* session, int32_t position, TPlayEntry*) {
    restartMixAt(session, position);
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
    platform::waveOutReset(session->hWaveOut);
    anchorPlayPos(session, position);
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
