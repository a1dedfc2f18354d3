// The output blocks of a device take and the playing queue of the blocks handed to the device:
// the six blocks, owned by their ring and prepared with the device; taking a free block, queueing
// and collecting blocks, writing one to the device, and pausing the output while a batch of
// blocks is handed over. User-interface thread only; raises EWaveMixError.
#pragma once

#include <memory>

#include "wavemix/session_internal.h"

namespace wavemix {

// The six blocks of a device take, each allocated and prepared with the device: the one list of
// the take's blocks, which the unit reaches through MixerUnit::ring while the device is held.
// Move-only; the destructor unprepares and frees every block it holds.
class BlockRing {
  public:
    BlockRing() = default;
    // Allocates six blocks of blockBytes in use and prepares them with `device`. Raises the
    // memory message, or "Unable to prepare wave header #" and the code; nothing of the ring is
    // left then.
    static BlockRing prepared(platform::HWAVEOUT device, int32_t blockBytes);
    BlockRing(BlockRing&& other) noexcept;
    BlockRing& operator=(BlockRing&& other) noexcept;
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;
    ~BlockRing();

    // The block in `slot` (0 to kBlockSlots - 1), or null for a ring that holds none.
    TMixBlock* block(int slot) const { return blocks_[slot].get(); }

  private:
    void release() noexcept;

    platform::HWAVEOUT device_ = nullptr;
    std::unique_ptr<TMixBlock> blocks_[kBlockSlots];
    int preparedCount_ = 0;
};

// The first free block among the first nBlocks slots, taken; null when none is free.
TMixBlock* TakeFreeBlock(TSessionRec* session);
void QueueBlock(TMixBlock* block);
void UnqueueBlock(TMixBlock* block);
void MarkBlockFree(TMixBlock* block);
// Marks free and unqueues every block of the playing queue.
void CollectAllBlocks();
// Hands a queued block to the device; a refusal frees and unqueues it and raises.
void WriteBlock(TSessionRec* session, TMixBlock* block);

// Pauses the output for the guard's life when `pause` is set, so that the blocks handed over
// meanwhile start together; restarts it at the end, also when a write in between raised.
class PausedOutput {
  public:
    PausedOutput(platform::HWAVEOUT device, bool pause);
    ~PausedOutput();
    PausedOutput(const PausedOutput&) = delete;
    PausedOutput& operator=(const PausedOutput&) = delete;

  private:
    platform::HWAVEOUT device_;
    bool paused_;
};

}  // namespace wavemix
