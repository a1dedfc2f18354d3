// Channels and plays: the pool of 99 play entries, the channels' play queues and the ring of held
// plays. The public operations of this concern (WaveMixChannelOpen, WaveMixChannelClose,
// WaveMixChannelFlush, WaveMixPlay) are declared in wavemix.h. Every entry is at any time in
// exactly one place: the pool, the held ring, or one channel queue. User-interface thread only.
#pragma once

#include "wavemix/session_internal.h"

namespace wavemix {

void InitEntryPool();
TPlayEntry* TakeEntry();
void ReturnEntry(TPlayEntry* entry);

// Returns every play of the channel's queue to the pool; the count returned.
int DropQueuedPlays(TSessionRec* session, int channel);

// Returns the held plays that match to the pool, keeping the others in their order.
template <typename Predicate>
void DropHeldPlays(TSessionRec* session, Predicate matches) {
    if (session->pHeld == nullptr) return;
    TPlayEntry* const newest = session->pHeld;
    TPlayEntry* keptOldest = nullptr;
    TPlayEntry* keptNewest = nullptr;
    TPlayEntry* entry = newest->pNext;
    for (bool last = false; !last;) {
        last = entry == newest;
        TPlayEntry* next = entry->pNext;
        if (matches(*entry)) {
            ReturnEntry(entry);
        } else {
            (keptNewest != nullptr ? keptNewest->pNext : keptOldest) = entry;
            keptNewest = entry;
        }
        entry = next;
    }
    if (keptNewest != nullptr) keptNewest->pNext = keptOldest;
    session->pHeld = keptNewest;
}

}  // namespace wavemix
