// Play queues and mixing: the entry pool, WaveMixPlay, MixBlock, finished-play notices, the
// service of finished blocks, the two remix strategies and flushing.
#include <algorithm>
#include <cstring>

#include "wavemix/messages_internal.h"
#include "wavemix/mix_samples_internal.h"
#include "wavemix/session_internal.h"

using wavemix::unit;
namespace msg = wavemix::msg;

namespace {

// Timeline positions are 32-bit and wrap like the device counter they are derived from.
int32_t wrappingAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

bool isQueueEmptyOrClosed(const TSessionRec* session, int channel) {
    return session->aQueue[channel] == nullptr || session->aQueue[channel] == MIX_CLOSED;
}

void addHeldPlay(TSessionRec* session, TPlayEntry* entry) {
    if (session->pHeld == nullptr) {
        entry->pNext = entry;
    } else {
        entry->pNext = session->pHeld->pNext;
        session->pHeld->pNext = entry;
    }
    session->pHeld = entry;
}

TPlayEntry* takeOldestHeldPlay(TSessionRec* session) {
    TPlayEntry* oldest = session->pHeld->pNext;
    if (oldest == session->pHeld) {
        session->pHeld = nullptr;
    } else {
        session->pHeld->pNext = oldest->pNext;
    }
    oldest->pNext = nullptr;
    return oldest;
}

int LeastRecentlyUsedChannel(const TSessionRec* session) {
    int candidate = -1;
    for (int c = 0; c < kMixChannels; ++c) {
        if (session->aQueue[c] == MIX_CLOSED) continue;
        if (candidate < 0) candidate = c;
        if (session->aQueue[candidate] == nullptr) break;
        if (session->aChannelStamp[c] < session->aChannelStamp[candidate]) candidate = c;
    }
    return candidate;
}

// Places one play on its channel; returns whether the audio already mixed must be redone.
bool PlacePlay(TSessionRec* session, TPlayEntry* entry, int32_t now) {
    const int channel = entry->params.nChannel;
    const uint32_t flags = entry->params.dwFlags;
    const bool startNow = (flags & MIX_START_NOW) != 0;
    bool remix = false;
    if (flags & MIX_CLEAR_QUEUE) {
        DropQueuedPlays(session, channel);
        session->aQueue[channel] = entry;
        if (unit().playingHead != nullptr) remix = true;
        entry->nStart = startNow ? now : session->nMixPos;
    } else if (TPlayEntry* last = session->aQueue[channel]) {
        while (last->pNext != nullptr) last = last->pNext;
        last->pNext = entry;
        entry->nStart = startNow ? last->nEnd : std::max(session->nMixPos, last->nEnd);
        if (session->nMixPos > entry->nStart) remix = true;
    } else {
        session->aQueue[channel] = entry;
        entry->nStart = startNow ? now : session->nMixPos;
        if (session->nMixPos > entry->nStart) remix = true;
    }
    entry->pNext = nullptr;
    const int64_t end = static_cast<int64_t>(entry->nStart) +
                        (static_cast<int64_t>(entry->params.wLoops) + 1) * entry->nLen;
    // A play whose end would pass the largest position never ends. A wave without samples ends
    // where it starts, however often it repeats: it has no pass to loop over.
    if (entry->nLen <= 0) {
        entry->nEnd = entry->nStart;
    } else if (entry->params.wLoops == 0xFFFF || entry->nStart == MIX_ENDLESS ||
               end > MIX_ENDLESS) {
        entry->nEnd = MIX_ENDLESS;
    } else {
        entry->nEnd = static_cast<int32_t>(end);
    }
    return remix;
}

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

// The first play of a channel's queue that is not over at `position`, or null; an empty queue
// and a closed one (all bits set) are told apart from a play by one comparison.
TPlayEntry* firstPlayNotOver(TPlayEntry* entry, int64_t position) {
    if (reinterpret_cast<uintptr_t>(entry) + 1 <= 1) return nullptr;
    while (entry != nullptr && entry->nEnd <= position) entry = entry->pNext;
    return entry;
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
        wavemix::MixSamples(out, sources, sourceCount, runBytes);
        out += runBytes;
        position = runEnd;
        if (position >= blockEnd) return;
        for (int i = 0; i < activeCount;) {
            if (TPlayEntry* entry = firstPlayNotOver(active[i], position)) {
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

// The lowest position a play keeps after the timeline moved down: far below anything that may
// still be mixed, far above the smallest 32-bit value.
constexpr int64_t kLowestKeptPosition = -(int64_t{1} << 30);

// Moves one queued play down by `shift` bytes. `keepFrom` is the earliest position that may
// still be mixed (again) afterwards.
void lowerPlay(TPlayEntry& play, int64_t shift, int64_t keepFrom) {
    const auto lowered = [shift](int32_t position) {
        return static_cast<int32_t>(std::max(position - shift, kLowestKeptPosition));
    };
    if (play.nStart == MIX_ENDLESS) return;  // never starts, never ends
    if (play.nEnd != MIX_ENDLESS) play.nEnd = lowered(play.nEnd);
    int64_t start = static_cast<int64_t>(play.nStart) - shift;
    // A looped play that began long ago moves its start up by whole passes, to within one pass
    // of what may still be mixed: it sounds the same, and never drifts towards the lowest
    // position however many times the timeline moves.
    if (play.params.wLoops != 0 && play.nLen > 0 && start < keepFrom && play.nEnd > keepFrom) {
        start += (keepFrom - start) / play.nLen * play.nLen;
    }
    play.nStart = static_cast<int32_t>(std::max(start, kLowestKeptPosition));
}

}  // namespace

void RebaseTimeline(TSessionRec* session) {
    const int64_t bytesPerSecond = session->wfOut.nAvgBytesPerSec;
    const int64_t shift = (static_cast<int64_t>(session->nMixPos) - kRebaseKeepBytes) /
                          bytesPerSecond * bytesPerSecond;
    if (shift <= 0) return;
    const int64_t keepFrom = static_cast<int64_t>(session->nMixPos) - shift - kRebaseKeepBytes;
    for (TPlayEntry* head : session->aQueue) {
        if (head == MIX_CLOSED) continue;
        for (TPlayEntry* play = head; play != nullptr; play = play->pNext) {
            lowerPlay(*play, shift, keepFrom);
        }
    }
    MoveTimelineDown(session, static_cast<int32_t>(shift));
}

void InitEntryPool() {
    wavemix::UnitState& state = unit();
    for (int i = 0; i < wavemix::kEntryPoolSize; ++i) {
        state.entries[i] = {};
        state.entries[i].pNext = i + 1 < wavemix::kEntryPoolSize ? &state.entries[i + 1] : nullptr;
    }
    state.freeEntries = &state.entries[0];
}

TPlayEntry* TakeEntry() {
    TPlayEntry* entry = unit().freeEntries;
    if (entry == nullptr) return nullptr;
    unit().freeEntries = entry->pNext;
    entry->pNext = nullptr;
    return entry;
}

void ReturnEntry(TPlayEntry* entry) {
    entry->pNext = unit().freeEntries;
    unit().freeEntries = entry;
}

int DropQueuedPlays(TSessionRec* session, int channel) {
    int dropped = 0;
    if (session->aQueue[channel] == MIX_CLOSED) return 0;
    while (TPlayEntry* entry = session->aQueue[channel]) {
        session->aQueue[channel] = entry->pNext;
        ReturnEntry(entry);
        ++dropped;
    }
    return dropped;
}

void RebaseIfIdle(TSessionRec* session) {
    if (unit().playingHead != nullptr) return;
    for (int c = 0; c < kMixChannels; ++c) {
        if (!isQueueEmptyOrClosed(session, c)) return;
    }
    SetPlayPos(session, 0);
}

bool MixBlock(TSessionRec* session, TMixBlock* block, bool write) {
    if (block == nullptr) return false;
    const int64_t blockStart = session->nMixPos;
    const int64_t blockEnd = blockStart + session->nBlockLen;
    TPlayEntry* active[kMixChannels];
    int activeCount = 0;
    // Eight fixed slots, most of them closed or empty: unrolled, each costs a load and a test.
#pragma GCC unroll 8
    for (TPlayEntry* head : session->aQueue) {
        if (TPlayEntry* entry = firstPlayNotOver(head, blockStart)) active[activeCount++] = entry;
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
    session->nMixPos = wrappingAdd(session->nMixPos, session->nBlockLen);
    if (write) {
        QueueBlock(block);
        WriteBlock(session, block);
    }
    return true;
}

void NotifyFinished(TSessionRec* session) {
    const int32_t now = GetPlayPos(session, true);
    for (int c = 0; c < kMixChannels; ++c) {
        if (isQueueEmptyOrClosed(session, c)) continue;
        while (TPlayEntry* finished = session->aQueue[c]) {
            if (now < finished->nEnd) break;
            session->aQueue[c] = finished->pNext;
            if (finished->params.hNotifyWnd != nullptr) {
                finished->params.hNotifyWnd->post(MM_WOM_DONE, c, finished->pWave);
            }
            ReturnEntry(finished);
        }
    }
}

void WaveMixService() {
    unit().currentSession = unit().deviceHolder;
    TSessionRec* session = unit().deviceHolder;
    if (session == nullptr) return;
    // Between two services the mixer runs ahead by at most its blocks, so one compare here keeps
    // every position far below MIX_ENDLESS.
    if (session->nMixPos >= kRebaseFromBytes) [[unlikely]]
        RebaseTimeline(session);
    for (TMixBlock* block = unit().playingHead; block != nullptr;) {
        if (block->header.dwFlags & platform::WHDR_DONE) {
            UnqueueBlock(block);
            MarkBlockFree(block);
            block = unit().playingHead;
        } else {
            block = block->pNext;
        }
    }
    NotifyFinished(session);
    while (MixBlock(session, TakeFreeBlock(session), true)) {
    }
}

void RemixRewrite(TSessionRec* session, int32_t position, TPlayEntry*) {
    session->nMixPos = position;
    CollectAllBlocks();
    while (TMixBlock* block = TakeFreeBlock(session)) {
        if (!MixBlock(session, block, false)) {
            MarkBlockFree(block);
            break;
        }
        QueueBlock(block);
    }
    // The device drops what it holds. `position` is the play position read just before the
    // reset, so the rewritten blocks go on from the byte being heard and the timeline is anchored
    // there: nothing not yet heard is lost, and nothing heard is played again.
    const int32_t mixPosition = session->nMixPos;
    platform::waveOutReset(session->hWaveOut);
    SetPlayPos(session, position);
    session->nMixPos = mixPosition;
    platform::waveOutPause(session->hWaveOut);
    try {
        for (TMixBlock* block = unit().playingHead; block != nullptr;) {
            TMixBlock* next = block->pNext;
            WriteBlock(session, block);
            block = next;
        }
    } catch (...) {
        platform::waveOutRestart(session->hWaveOut);
        throw;
    }
    platform::waveOutRestart(session->hWaveOut);
}

void RemixDelay(TSessionRec* session, int32_t, TPlayEntry* play) {
    // Only a play that starts inside the audio already mixed is moved. Among held plays placed
    // together the last one may start after nMixPos (behind a long queued play); moving it back
    // would make it sound together with the play before it on its own channel.
    if (play != nullptr && play->nStart < session->nMixPos) {
        const int32_t shift = static_cast<int32_t>(static_cast<uint32_t>(session->nMixPos) -
                                                   static_cast<uint32_t>(play->nStart));
        play->nStart = wrappingAdd(play->nStart, shift);
        play->nEnd = wrappingAdd(play->nEnd, shift);
        if (play->nStart > play->nEnd) play->nEnd = MIX_ENDLESS;
    }
    WaveMixService();
}

void WaveMixPlay(TPlayParams* params) {
    if (params == nullptr) throw EWaveMixError(msg::kNilParams);
    TSessionRec* session = ValidateSession(params->hMixSession);
    unit().currentSession = session;
    if (params->pWave == nullptr) throw EWaveMixError(msg::kNilWave);
    if (!session->bActive) throw EWaveMixError(msg::kDeviceNotAllocated);
    if (session->nOpenChannels == 0) throw EWaveMixError(msg::kNoOpenChannel);
    int channel = params->nChannel;
    if (params->dwFlags & MIX_LRU_CHANNEL) {
        channel = LeastRecentlyUsedChannel(session);
        params->nChannel = channel;
    } else if (channel < 0 || channel >= kMixChannels) {
        throw EWaveMixError(msg::kInvalidChannel);
    }
    ++session->nPlaySerial;
    session->aChannelStamp[channel] = session->nPlaySerial;
    if (session->aQueue[channel] == MIX_CLOSED) throw EWaveMixError(msg::kChannelNotOpen);
    TPlayEntry* entry = TakeEntry();
    if (entry == nullptr) throw EWaveMixError(msg::kNotEnoughMemory);

    entry->params = *params;
    entry->params.nChannel = channel;
    entry->pWave = params->pWave;
    entry->nLen = static_cast<int32_t>(params->pWave->DataLength);
    entry->pData = params->pWave->Data;
    addHeldPlay(session, entry);
    if (params->dwFlags & MIX_HOLD) return;

    if (session->nMixPos >= kRebaseFromBytes) [[unlikely]]
        RebaseTimeline(session);
    RebaseIfIdle(session);
    const int32_t now = GetPlayPos(session, session->bGoodWavePos != 0);
    bool remix = false;
    TPlayEntry* lastPlaced = nullptr;
    while (session->pHeld != nullptr) {
        TPlayEntry* held = takeOldestHeldPlay(session);
        // A held play whose channel was closed before the hold was lifted is dropped without a
        // notice; the closed channel's queue is never touched.
        if (session->aQueue[held->params.nChannel] == MIX_CLOSED) {
            ReturnEntry(held);
            continue;
        }
        remix = PlacePlay(session, held, now) || remix;
        lastPlaced = held;
    }
    // A rewrite re-mixes from the play position, so that every other play goes on without a
    // gap or a repeat and the new plays sound where their starts say; the delay strategy moves
    // only the last placed play.
    if (remix) {
        session->pRemix(session, now, lastPlaced);
        return;
    }
    const bool pausedHere = unit().playingHead == nullptr;
    if (pausedHere) platform::waveOutPause(session->hWaveOut);
    try {
        while (MixBlock(session, TakeFreeBlock(session), true)) {
        }
    } catch (...) {
        if (pausedHere) platform::waveOutRestart(session->hWaveOut);
        throw;
    }
    if (pausedHere) platform::waveOutRestart(session->hWaveOut);
}

void WaveMixChannelFlush(hMixSession handle, int32_t channel, int32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    unit().currentSession = session;
    int first = 0;
    int last = kMixChannels - 1;
    if (!(flags & MIX_ALL)) {
        if (channel < 0 || channel >= kMixChannels) throw EWaveMixError(msg::kInvalidChannel);
        if (session->aQueue[channel] == MIX_CLOSED) throw EWaveMixError(msg::kChannelNotOpen);
        first = last = channel;
    }
    int dropped = 0;
    for (int c = first; c <= last; ++c) dropped += DropQueuedPlays(session, c);
    if (dropped > 0 && !(flags & MIX_NO_REMIX) && session->bActive) {
        session->pRemix(session, GetPlayPos(session, session->bGoodWavePos != 0), nullptr);
    }
}
