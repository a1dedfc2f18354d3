// The remix strategies: what becomes of the audio already handed to the device when a play must
// start inside it, or plays were flushed from it. The session's pRemix is one of the two, chosen
// by WAVEMIX.INI's Remix key. User-interface thread only; a refused write raises EWaveMixError.
#pragma once

#include <cstdint>

#include "wavemix/session_internal.h"

namespace wavemix {

// Rebuilds everything not yet heard from `position`, the play position read just before.
void RemixRewrite(TSessionRec* session, int32_t position, TPlayEntry* play);
// Leaves the audio handed over to play out; moves `play` to nMixPos when it starts before it.
void RemixDelay(TSessionRec* session, int32_t position, TPlayEntry* play);

}  // namespace wavemix
