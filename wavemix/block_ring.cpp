// The ring that owns the six blocks of a device take: allocating and preparing them with the
// device, and unpreparing and freeing them. It calls nothing of the mixer but its messages, so the
// mixer unit, which holds the take, can release it.
#include <new>
#include <string>
#include <utility>

#include "wavemix/blocks_internal.h"

namespace wavemix {

BlockRing BlockRing::prepared(platform::HWAVEOUT device, int32_t blockBytes) {
    // The ring owns each block as soon as it exists, so a failure part-way leaves its destructor
    // to undo exactly what was done.
    BlockRing ring;
    ring.device_ = device;
    for (std::unique_ptr<TMixBlock>& block : ring.blocks_) {
        block.reset(new (std::nothrow) TMixBlock);
        if (!block) throw EWaveMixError(WaveMixMessage::OutOfMemory);
        block->header = {};
        block->header.lpData = block->data;
        block->header.dwBufferLength = static_cast<uint32_t>(blockBytes);
        block->bFree = 1;
        block->pOwner = nullptr;
        block->pNext = nullptr;
    }
    for (std::unique_ptr<TMixBlock>& block : ring.blocks_) {
        const platform::WaveOutResult result =
            platform::waveOutPrepareHeader(device, &block->header);
        if (result != platform::kWaveOutOk) {
            throw EWaveMixError(WaveMixMessage::PrepareHeaderFailed, std::to_string(result));
        }
        ++ring.preparedCount_;
    }
    return ring;
}

BlockRing::BlockRing(BlockRing&& other) noexcept
    : device_(std::exchange(other.device_, nullptr)),
      preparedCount_(std::exchange(other.preparedCount_, 0)) {
    for (int slot = 0; slot < kBlockSlots; ++slot) blocks_[slot] = std::move(other.blocks_[slot]);
}

BlockRing& BlockRing::operator=(BlockRing&& other) noexcept {
    if (this != &other) {
        release();
        device_ = std::exchange(other.device_, nullptr);
        preparedCount_ = std::exchange(other.preparedCount_, 0);
        for (int slot = 0; slot < kBlockSlots; ++slot)
            blocks_[slot] = std::move(other.blocks_[slot]);
    }
    return *this;
}

BlockRing::~BlockRing() {
    release();
}

void BlockRing::release() noexcept {
    for (int slot = 0; slot < kBlockSlots; ++slot) {
        TMixBlock* block = blocks_[slot].get();
        if (block == nullptr) continue;
        if (slot < preparedCount_) platform::waveOutUnprepareHeader(device_, &block->header);
        blocks_[slot].reset();
    }
    preparedCount_ = 0;
}

}  // namespace wavemix
