// The pool of play entries, and the channel queues and the held ring of the live session.
#include "wavemix/play_queues.h"

#include <algorithm>

namespace wavemix {

// Moves play entries between a free list, the channel queues and a ring of held plays by relinking
// pNext, the one link an entry has for whichever place it is in. Entries leave the pool through
// take(), go to hold() or append(), and come back through giveBack(). The queue and ring heads
// live in the session record, so attach() must precede any call that touches them.
PlayQueues::PlayQueues() {
    rebuildPool();
}

void PlayQueues::rebuildPool() {
    for (int i = 0; i < kEntryPoolSize; ++i) {
        entries_[i] = {};
        entries_[i].pNext = i + 1 < kEntryPoolSize ? &entries_[i + 1] : nullptr;
    }
    free_ = &entries_[0];
}

void PlayQueues::attach(TSessionRec& session) {
    rebuildPool();
    session_ = &session;
    // A null head would read as an open, empty channel.
    std::fill(std::begin(session_->aQueue), std::end(session_->aQueue), MIX_CLOSED);
    session_->pHeld = nullptr;
}

bool PlayQueues::allIdle() const {
    for (const TPlayEntry* head : session_->aQueue) {
        if (head != nullptr && head != MIX_CLOSED) return false;
    }
    return true;
}

void PlayQueues::close(int channel) {
    dropQueued(channel);
    session_->aQueue[channel] = MIX_CLOSED;
}

TPlayEntry* PlayQueues::take() {
    TPlayEntry* entry = free_;
    if (entry == nullptr) return nullptr;
    free_ = entry->pNext;
    entry->pNext = nullptr;
    return entry;
}

void PlayQueues::giveBack(TPlayEntry* entry) {
    entry->pNext = free_;
    free_ = entry;
}

void PlayQueues::hold(TPlayEntry* entry) {
    // Holding A, B, then C leaves pHeld at C and the links C to A to B to C, so both ends are
    // reached without a walk.
    if (session_->pHeld == nullptr) {
        entry->pNext = entry;
    } else {
        entry->pNext = session_->pHeld->pNext;
        session_->pHeld->pNext = entry;
    }
    session_->pHeld = entry;
}

TPlayEntry* PlayQueues::takeOldestHeld() {
    if (session_->pHeld == nullptr) return nullptr;
    TPlayEntry* oldest = session_->pHeld->pNext;
    // A lone play links to itself.
    if (oldest == session_->pHeld) {
        session_->pHeld = nullptr;
    } else {
        session_->pHeld->pNext = oldest->pNext;
    }
    oldest->pNext = nullptr;
    return oldest;
}

TPlayEntry* PlayQueues::append(int channel, TPlayEntry* entry) {
    entry->pNext = nullptr;
    // The channel must be open: MIX_CLOSED is not null, so the walk would dereference it.
    TPlayEntry* last = session_->aQueue[channel];
    if (last == nullptr) {
        session_->aQueue[channel] = entry;
        return nullptr;
    }
    while (last->pNext != nullptr) last = last->pNext;
    last->pNext = entry;
    return last;
}

int PlayQueues::dropQueued(int channel) {
    int dropped = 0;
    if (session_->aQueue[channel] == MIX_CLOSED) return 0;
    while (TPlayEntry* entry = session_->aQueue[channel]) {
        // Advance the head first, as giveBack overwrites pNext with the free list's link.
        session_->aQueue[channel] = entry->pNext;
        giveBack(entry);
        ++dropped;
    }
    return dropped;
}

int PlayQueues::freeCount() const {
    int count = 0;
    for (const TPlayEntry* e = free_; e != nullptr; e = e->pNext) ++count;
    return count;
}

}  // namespace wavemix
