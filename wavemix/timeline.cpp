// The timeline: reading and setting the play position, resetting the device without losing it,
// and moving the whole timeline down, when idle to 0 and in a long session before any position
// could pass MIX_ENDLESS.
#include <algorithm>

#include "wavemix/mixer_unit_internal.h"
#include "wavemix/play_queues.h"
#include "wavemix/timeline_internal.h"

namespace wavemix {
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

// Moves the play position and nMixPos down by `bytes`, a whole number of seconds of output: the
// counter's offset changes by the same amount (both directions wrap alike) and the clock's origin
// by whole milliseconds.
void moveTimelineDown(TSessionRec* session, int32_t bytes) {
    if (session->pPosAdjust == subtractDelta) {
        session->nPosDelta += static_cast<uint32_t>(bytes);
    } else {
        session->nPosDelta -= static_cast<uint32_t>(bytes);
    }
    session->dwBaseTime +=
        static_cast<uint32_t>(static_cast<int64_t>(bytes) * 1000 / session->wfOut.nAvgBytesPerSec);
    session->nMixPos -= bytes;
}

// The lowest position a play keeps after the timeline moved down: far below anything that may
// still be mixed, far above the smallest 32-bit value.
constexpr int64_t kLowestKeptPosition = -(int64_t{1} << 30);

// Moves one queued play down by `shift` bytes. `keepFrom` is the earliest position that may
// still be mixed (again) afterwards.
void lowerPlay(TPlayEntry& play, int64_t shift, int64_t keepFrom) {
    const auto lowered = [shift](int32_t position) {
        return static_cast<int32_t>(std::max(position - shift, kLowestKeptPosition));
    };
    if (play.nStart == MIX_ENDLESS) return;  // never starts, never ends
    if (play.nEnd != MIX_ENDLESS) play.nEnd = lowered(play.nEnd);
    int64_t start = static_cast<int64_t>(play.nStart) - shift;
    // A looped play that began long ago moves its start up by whole passes, to within one pass
    // of what may still be mixed: it sounds the same, and never drifts towards the lowest
    // position however many times the timeline moves.
    if (play.params.wLoops != 0 && play.nLen > 0 && start < keepFrom && play.nEnd > keepFrom) {
        start += (keepFrom - start) / play.nLen * play.nLen;
    }
    play.nStart = static_cast<int32_t>(std::max(start, kLowestKeptPosition));
}

}  // namespace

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

void anchorPlayPos(TSessionRec* session, int32_t position) {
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
}

void SetPlayPos(TSessionRec* session, int32_t position) {
    anchorPlayPos(session, position);
    session->nMixPos = position;
}

int32_t stopMixAtPlayPos(TSessionRec* session) {
    session->nMixPos = GetPlayPos(session, session->bGoodWavePos != 0);
    return session->nMixPos;
}

void ResetKeepPos(TSessionRec* session) {
    const int32_t position = GetPlayPos(session, session->bGoodWavePos != 0);
    platform::waveOutReset(session->hWaveOut);
    SetPlayPos(session, position);
}

void RebaseIfIdle(TSessionRec* session) {
    if (unit().playingHead != nullptr || !playQueues().allIdle()) return;
    SetPlayPos(session, 0);
}

void RebaseTimeline(TSessionRec* session) {
    const int64_t bytesPerSecond = session->wfOut.nAvgBytesPerSec;
    const int64_t shift = (static_cast<int64_t>(session->nMixPos) - kRebaseKeepBytes) /
                          bytesPerSecond * bytesPerSecond;
    if (shift <= 0) return;
    const int64_t keepFrom = static_cast<int64_t>(session->nMixPos) - shift - kRebaseKeepBytes;
    playQueues().forEachQueued([&](TPlayEntry& play) { lowerPlay(play, shift, keepFrom); });
    moveTimelineDown(session, static_cast<int32_t>(shift));
}

}  // namespace wavemix
