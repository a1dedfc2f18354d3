// Mixing the next block: the active play of each channel found once per block, a plain copy when
// one play sounds through the whole block, otherwise runs between the plays' boundaries.
#include <algorithm>
#include <cstring>

#include "wavemix/blocks_internal.h"
#include "wavemix/mix_samples_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/play_queues.h"
#include "wavemix/timeline_internal.h"

namespace wavemix {
namespace {

// Where a looped play is inside its current pass, offset bytes after its start. Most blocks lie
// in the first pass and need no division; a later pass takes a 32-bit one where it fits. A wave
// without samples ends where it starts, so it is never inside a pass.
int64_t offsetInPass(int64_t offset, int32_t passBytes) {
    if (offset < passBytes || passBytes <= 0) return offset;
    if (offset <= UINT32_MAX) {
        return static_cast<uint32_t>(offset) % static_cast<uint32_t>(passBytes);
    }
    return offset % passBytes;
}

// Mixes the active plays from `position` to `blockEnd` into `out`, in runs. Each run ends at
// the nearest boundary: the block's end, the start of a play not yet sounding, the end of a
// sounding play or of its current pass. A run before every play's start has no source and is
// silence. Kept out of line, so that the single copy in MixBlock needs no large stack frame.
[[gnu::noinline]] void mixRuns(TPlayEntry** active, int activeCount, int64_t position,
                               int64_t blockEnd, uint8_t* out) {
    for (;;) {
        int64_t runEnd = blockEnd;
        const uint8_t* sources[kMixChannels];
        int sourceCount = 0;
        for (int i = 0; i < activeCount; ++i) {
            const TPlayEntry* entry = active[i];
            if (position < entry->nStart) {
                runEnd = std::min<int64_t>(runEnd, entry->nStart);
                continue;
            }
            runEnd = std::min<int64_t>(runEnd, entry->nEnd);
            int64_t offset = position - entry->nStart;
            if (entry->params.wLoops != 0) {
                offset = offsetInPass(offset, entry->nLen);
                runEnd = std::min<int64_t>(runEnd, position + entry->nLen - offset);
            }
            sources[sourceCount++] = entry->pData + offset;
        }
        const auto runBytes = static_cast<size_t>(runEnd - position);
        MixSamples(out, sources, sourceCount, runBytes);
        out += runBytes;
        position = runEnd;
        if (position >= blockEnd) return;
        for (int i = 0; i < activeCount;) {
            if (TPlayEntry* entry = PlayQueues::firstNotOver(active[i], position)) {
                active[i++] = entry;
            } else {
                active[i] = active[--activeCount];
            }
        }
    }
}

// The bytes of `entry` from blockStart on when the play sounds through to blockEnd without a
// boundary (its start, its end, the end of a pass), or null.
const uint8_t* sourceForWholeBlock(const TPlayEntry* entry, int64_t blockStart, int64_t blockEnd) {
    if (blockStart < entry->nStart || blockEnd > entry->nEnd) return nullptr;
    int64_t offset = blockStart - entry->nStart;
    if (entry->params.wLoops != 0) {
        offset = offsetInPass(offset, entry->nLen);
        if (blockEnd - blockStart > entry->nLen - offset) return nullptr;
    }
    return entry->pData + offset;
}

}  // namespace

bool MixBlock(TSessionRec* session, TMixBlock* block, bool write) {
    if (block == nullptr) return false;
    const int64_t blockStart = session->nMixPos;
    const int64_t blockEnd = blockStart + session->nBlockLen;
    TPlayEntry* active[kMixChannels];
    int activeCount = 0;
    // Eight fixed slots, most of them closed or empty: unrolled, each costs a load and a test.
    // The heads are read from the record itself, so a block mixes from any session record.
#pragma GCC unroll 8
    for (TPlayEntry* head : session->aQueue) {
        if (TPlayEntry* entry = PlayQueues::firstNotOver(head, blockStart))
            active[activeCount++] = entry;
    }
    if (activeCount == 0) {
        if (write) MarkBlockFree(block);
        return false;
    }
    // One channel sounding alone through the whole block is the common case: a plain copy.
    const uint8_t* wholeBlock =
        activeCount == 1 ? sourceForWholeBlock(active[0], blockStart, blockEnd) : nullptr;
    if (wholeBlock != nullptr) {
        std::memcpy(block->data, wholeBlock, static_cast<size_t>(session->nBlockLen));
    } else {
        mixRuns(active, activeCount, blockStart, blockEnd, block->data);
    }
    advanceMixPos(session);
    if (write) {
        QueueBlock(block);
        WriteBlock(session, block);
    }
    return true;
}

void RefillBlocks(TSessionRec* session) {
    while (MixBlock(session, TakeFreeBlock(session), true)) {
    }
}

}  // namespace wavemix
