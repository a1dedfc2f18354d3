// The plays of the mixer: the unit's pool of kEntryPoolSize play entries, and the eight channel
// queues (the session record's aQueue) and the ring of held plays (its pHeld) of the session it
// is attached to. Every entry is at any time in exactly one of these places, and only this owner
// moves entries between them or walks the queues; callers name what they want done (take, hold,
// append, remove where, each play). There is one, playQueues(), attached to the live session.
//
// A channel's queue is in start order: each play starts where the one before it ends or later.
// Plays stay queued until they have been heard to their end. User-interface thread only; nothing
// here allocates or raises.
#pragma once

#include <cstdint>

#include "wavemix/session_internal.h"

namespace wavemix {

class PlayQueues {
  public:
    // Every entry free, attached to no session.
    PlayQueues();
    PlayQueues(const PlayQueues&) = delete;
    PlayQueues& operator=(const PlayQueues&) = delete;

    // Rebuilds the pool with every entry free and takes over the queues of `session`, every
    // channel closed and nothing held. Every other operation but the pool's needs a session.
    void attach(TSessionRec& session);
    // Leaves the session, whose plays must all have been returned to the pool.
    void detach() { session_ = nullptr; }

    bool isOpen(int channel) const { return session_->aQueue[channel] != MIX_CLOSED; }
    // Open, with nothing queued.
    bool isEmpty(int channel) const { return session_->aQueue[channel] == nullptr; }
    // Every channel is closed or has nothing queued.
    bool allIdle() const;
    // Opens a closed channel with an empty queue.
    void open(int channel) { session_->aQueue[channel] = nullptr; }
    // Closes an open channel, returning its queued plays to the pool.
    void close(int channel);

    // A free entry, taken from the pool, or null when all are in use.
    TPlayEntry* take();
    // Returns an entry that is in no queue and not held (a held play just taken back).
    void giveBack(TPlayEntry* entry);

    // Holds a play: it waits, without sounding, until it is taken back, oldest first.
    void hold(TPlayEntry* entry);
    // The oldest held play, no longer held; null when none is.
    TPlayEntry* takeOldestHeld();

    // Queues `entry` last on an open channel; returns the play it now follows, or null.
    TPlayEntry* append(int channel, TPlayEntry* entry);
    // Returns every play queued on an open channel to the pool; the count returned.
    int dropQueued(int channel);

    // Calls visit(play) for every queued play, channel by channel in start order; a visit may
    // change a play's positions, never its place.
    template <typename Visit>
    void forEachQueued(Visit visit) {
        for (TPlayEntry* head : session_->aQueue) {
            if (head == MIX_CLOSED) continue;
            for (TPlayEntry* play = head; play != nullptr; play = play->pNext) visit(*play);
        }
    }

    // Whether any play, queued or held, matches.
    template <typename Predicate>
    bool anyPlay(Predicate matches) const {
        for (const TPlayEntry* head : session_->aQueue) {
            if (head == MIX_CLOSED) continue;
            for (const TPlayEntry* play = head; play != nullptr; play = play->pNext) {
                if (matches(*play)) return true;
            }
        }
        if (const TPlayEntry* newest = session_->pHeld) {
            const TPlayEntry* play = newest;
            do {
                play = play->pNext;
                if (matches(*play)) return true;
            } while (play != newest);
        }
        return false;
    }

    // Returns the queued and held plays that match to the pool, keeping the others in order.
    template <typename Predicate>
    void removeWhere(Predicate matches) {
        for (TPlayEntry*& head : session_->aQueue) {
            if (head == MIX_CLOSED) continue;
            TPlayEntry** link = &head;
            while (TPlayEntry* play = *link) {
                if (matches(*play)) {
                    *link = play->pNext;
                    giveBack(play);
                } else {
                    link = &play->pNext;
                }
            }
        }
        removeHeldWhere(matches);
    }

    // Returns the held plays that match to the pool, keeping the others in order.
    template <typename Predicate>
    void removeHeldWhere(Predicate matches) {
        if (session_->pHeld == nullptr) return;
        TPlayEntry* const newest = session_->pHeld;
        TPlayEntry* keptOldest = nullptr;
        TPlayEntry* keptNewest = nullptr;
        TPlayEntry* play = newest->pNext;
        for (bool last = false; !last;) {
            last = play == newest;
            TPlayEntry* next = play->pNext;
            if (matches(*play)) {
                giveBack(play);
            } else {
                (keptNewest != nullptr ? keptNewest->pNext : keptOldest) = play;
                keptNewest = play;
            }
            play = next;
        }
        if (keptNewest != nullptr) keptNewest->pNext = keptOldest;
        session_->pHeld = keptNewest;
    }

    // Removes, channel by channel, the plays that are over at `position` (their end at or before
    // it) from the front of each queue, calls finished(channel, play) for each in order, and
    // returns it to the pool.
    template <typename Finished>
    void removeFinished(int32_t position, Finished finished) {
        for (int channel = 0; channel < kMixChannels; ++channel) {
            TPlayEntry*& head = session_->aQueue[channel];
            if (head == MIX_CLOSED) continue;
            while (TPlayEntry* play = head) {
                if (position < play->nEnd) break;
                head = play->pNext;
                finished(channel, *play);
                giveBack(play);
            }
        }
    }

    // The first play of a queue (an aQueue head) that is not over at `position`, or null; an
    // empty queue and a closed one (all bits set) are told apart from a play by one comparison.
    // The mixer calls this for every channel of every block.
    static TPlayEntry* firstNotOver(TPlayEntry* head, int64_t position) {
        if (reinterpret_cast<uintptr_t>(head) + 1 <= 1) return nullptr;
        while (head != nullptr && head->nEnd <= position) head = head->pNext;
        return head;
    }

    int freeCount() const;
    // The first free entry, the others following by pNext; for checks of where entries are.
    const TPlayEntry* freeList() const { return free_; }
    // Whether `entry` is one of this pool's entries.
    bool isPoolEntry(const TPlayEntry* entry) const {
        return entry >= &entries_[0] && entry <= &entries_[kEntryPoolSize - 1];
    }

  private:
    void rebuildPool();

    TSessionRec* session_ = nullptr;
    TPlayEntry entries_[kEntryPoolSize] = {};
    TPlayEntry* free_ = nullptr;
};

// The unit's play queues (MixerUnit::queues).
PlayQueues& playQueues();

}  // namespace wavemix
