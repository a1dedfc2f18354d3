// The session's timeline: signed 32-bit counts of output bytes. nMixPos is the position of the
// next byte to be mixed; the play position ("now") is the byte being heard, read from the
// device's byte counter or estimated from the millisecond clock. User-interface thread only.
#pragma once

#include <cstdint>

#include "wavemix/session_internal.h"

namespace wavemix {

// Timeline positions are 32-bit and wrap like the device counter they are derived from.
inline int32_t wrappingAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t GetPlayPos(TSessionRec* session, bool useDeviceCounter);
// Afterwards GetPlayPos reads `position` at this moment in either mode; nMixPos stays.
void anchorPlayPos(TSessionRec* session, int32_t position);
// The timeline starts at `position` now: the play position is anchored there, and nMixPos is it.
void SetPlayPos(TSessionRec* session, int32_t position);

// nMixPos changes only through the operations of this header.
// The block just mixed is behind it.
inline void advanceMixPos(TSessionRec* session) {
    session->nMixPos = wrappingAdd(session->nMixPos, session->nBlockLen);
}
// What was mixed from `position` on is mixed again.
inline void restartMixAt(TSessionRec* session, int32_t position) {
    session->nMixPos = position;
}
// The timeline stops where it is heard (the device is about to go): nMixPos becomes the play
// position, which is returned, and the next take resumes from there.
int32_t stopMixAtPlayPos(TSessionRec* session);
// Resets the device (every block it holds comes back done) and keeps the play position.
void ResetKeepPos(TSessionRec* session);
// When nothing is playing or queued, the timeline starts again at 0.
void RebaseIfIdle(TSessionRec* session);

// Once nMixPos reaches kRebaseFromBytes, RebaseIfLate moves the whole timeline down (play
// position, nMixPos and every queued play) by whole seconds, keeping kRebaseKeepBytes of it
// behind nMixPos, so no position ever passes MIX_ENDLESS however long the session sounds.
// Endless plays stay endless. The mixer runs ahead of a service by at most its blocks, so one
// compare at each service and play is enough.
inline constexpr int32_t kRebaseFromBytes = int32_t{1} << 30;
inline constexpr int32_t kRebaseKeepBytes = int32_t{1} << 20;
void RebaseTimeline(TSessionRec* session);
inline void RebaseIfLate(TSessionRec* session) {
    if (session->nMixPos >= kRebaseFromBytes) [[unlikely]]
        RebaseTimeline(session);
}

}  // namespace wavemix
