// Mixing the next block: the plays of every channel summed, in runs, into the nBlockLen bytes
// from nMixPos on. The kernels that sum a run live in mix_samples_internal.h. User-interface
// thread only; allocates nothing.
#pragma once

#include "wavemix/session_internal.h"

namespace wavemix {

// Fills `block` and advances nMixPos; with `write`, queues it and hands it to the device (a
// refusal raises "Failed to write block to device"). Returns false, filling nothing, for a null
// block or when no play is active at nMixPos (a block to be written is then marked free).
bool MixBlock(TSessionRec* session, TMixBlock* block, bool write);
// Mixes and writes blocks while a block is free and something plays.
void RefillBlocks(TSessionRec* session);

}  // namespace wavemix
