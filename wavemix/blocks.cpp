// The output blocks in use: taking a free block of the take's ring, the playing queue of the
// blocks handed to the device, writing a block, and the pause around a batch of writes.
#include <new>
#include <string>
#include <utility>

#include "wavemix/blocks_internal.h"
#include "wavemix/mixer_unit_internal.h"

namespace wavemix {

TMixBlock* TakeFreeBlock(TSessionRec* session) {
    // Blocks beyond the configured count are never handed out, so a smaller count shortens the
    // look-ahead.
    const BlockRing* ring = unit().ring;
    if (ring == nullptr) return nullptr;
    for (int i = 0; i < session->nBlocks && i < kBlockSlots; ++i) {
        TMixBlock* block = ring->block(i);
        if (block == nullptr || !block->bFree) continue;
        block->bFree = 0;
        block->header.lpData = block->data;
        block->header.dwBufferLength = static_cast<uint32_t>(session->nBlockLen);
        block->pOwner = unit().deviceHolder;
        return block;
    }
    return nullptr;
}

void QueueBlock(TMixBlock* block) {
    block->pNext = nullptr;
    if (unit().playingTail != nullptr) {
        unit().playingTail->pNext = block;
    } else {
        unit().playingHead = block;
    }
    unit().playingTail = block;
}

void UnqueueBlock(TMixBlock* block) {
    TMixBlock* previous = nullptr;
    for (TMixBlock* b = unit().playingHead; b != nullptr; previous = b, b = b->pNext) {
        if (b != block) continue;
        if (previous != nullptr) {
            previous->pNext = b->pNext;
        } else {
            unit().playingHead = b->pNext;
        }
        if (unit().playingTail == b) unit().playingTail = previous;
        b->pNext = nullptr;
        return;
    }
}

void MarkBlockFree(TMixBlock* block) {
    block->bFree = 1;
}

void CollectAllBlocks() {
    while (TMixBlock* head = unit().playingHead) {
        MarkBlockFree(head);
        UnqueueBlock(head);
    }
}

void WriteBlock(TSessionRec* session, TMixBlock* block) {
    block->header.dwFlags &= ~platform::WHDR_DONE;
    if (platform::waveOutWrite(session->hWaveOut, &block->header) != platform::kWaveOutOk) {
        MarkBlockFree(block);
        UnqueueBlock(block);
        throw EWaveMixError(WaveMixMessage::WriteBlockFailed);
    }
}

PausedOutput::PausedOutput(platform::HWAVEOUT device, bool pause)
    : device_(device), paused_(pause) {
    if (paused_) platform::waveOutPause(device_);
}

PausedOutput::~PausedOutput() {
    if (paused_) platform::waveOutRestart(device_);
}

}  // namespace wavemix
