// Channels and plays: opening, closing and flushing channels, and WaveMixPlay, which places plays
// (held ones together) on their channels' timelines and has the new audio mixed, remixing what
// was mixed ahead when a play must start inside it; and whether plays still refer to a wave or a
// notify target.
#include <algorithm>

#include "wavemix/blocks_internal.h"
#include "wavemix/mixer_unit_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/play_queues.h"
#include "wavemix/timeline_internal.h"

using namespace wavemix;

namespace {

int LeastRecentlyUsedChannel(const TSessionRec* session, const PlayQueues& queues) {
    int candidate = -1;
    for (int c = 0; c < kMixChannels; ++c) {
        if (!queues.isOpen(c)) continue;
        if (candidate < 0) candidate = c;
        if (queues.isEmpty(candidate)) break;
        if (session->aChannelStamp[c] < session->aChannelStamp[candidate]) candidate = c;
    }
    return candidate;
}

// Places one play on its channel; returns whether the audio already mixed must be redone.
bool PlacePlay(TSessionRec* session, PlayQueues& queues, TPlayEntry* entry, int32_t now) {
    const int channel = entry->params.nChannel;
    const uint32_t flags = entry->params.dwFlags;
    const bool startNow = (flags & MIX_START_NOW) != 0;
    bool remix = false;
    if (flags & MIX_CLEAR_QUEUE) {
        queues.dropQueued(channel);
        queues.append(channel, entry);
        if (unit().playingHead != nullptr) remix = true;
        entry->nStart = startNow ? now : session->nMixPos;
    } else if (const TPlayEntry* last = queues.append(channel, entry)) {
        entry->nStart = startNow ? last->nEnd : std::max(session->nMixPos, last->nEnd);
        if (session->nMixPos > entry->nStart) remix = true;
    } else {
        entry->nStart = startNow ? now : session->nMixPos;
        if (session->nMixPos > entry->nStart) remix = true;
    }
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

}  // namespace

void WaveMixPlay(TPlayParams* params) {
    if (params == nullptr) throw EWaveMixError(WaveMixMessage::NilParams);
    TSessionRec* session = ValidateSession(params->hMixSession);
    if (params->pWave == nullptr) throw EWaveMixError(WaveMixMessage::NilWave);
    if (!session->bActive) throw EWaveMixError(WaveMixMessage::DeviceNotAllocated);
    if (session->nOpenChannels == 0) throw EWaveMixError(WaveMixMessage::NoOpenChannel);
    int channel = params->nChannel;
    if (params->dwFlags & MIX_LRU_CHANNEL) {
        channel = LeastRecentlyUsedChannel(session, playQueues());
        params->nChannel = channel;
    } else if (channel < 0 || channel >= kMixChannels) {
        throw EWaveMixError(WaveMixMessage::InvalidChannel);
    }
    ++session->nPlaySerial;
    session->aChannelStamp[channel] = session->nPlaySerial;
    PlayQueues& queues = playQueues();
    if (!queues.isOpen(channel)) throw EWaveMixError(WaveMixMessage::ChannelNotOpen);
    TPlayEntry* entry = queues.take();
    if (entry == nullptr) throw EWaveMixError(WaveMixMessage::NotEnoughMemory);

    entry->params = *params;
    entry->params.nChannel = channel;
    entry->pWave = params->pWave;
    entry->nLen = static_cast<int32_t>(params->pWave->DataLength);
    entry->pData = params->pWave->Data;
    queues.hold(entry);
    if (params->dwFlags & MIX_HOLD) return;

    RebaseIfLate(session);
    RebaseIfIdle(session);
    const int32_t now = GetPlayPos(session, session->bGoodWavePos != 0);
    bool remix = false;
    TPlayEntry* lastPlaced = nullptr;
    while (TPlayEntry* held = queues.takeOldestHeld()) {
        // A held play whose channel was closed before the hold was lifted is dropped without a
        // notice; the closed channel's queue is never touched.
        if (!queues.isOpen(held->params.nChannel)) {
            queues.giveBack(held);
            continue;
        }
        remix = PlacePlay(session, queues, held, now) || remix;
        lastPlaced = held;
    }
    // A rewrite re-mixes from the play position, so that every other play goes on without a
    // gap or a repeat and the new plays sound where their starts say; the delay strategy moves
    // only the last placed play.
    if (remix) {
        session->pRemix(session, now, lastPlaced);
        return;
    }
    // From silence, the blocks handed over now start together.
    const PausedOutput paused(session->hWaveOut, unit().playingHead == nullptr);
    RefillBlocks(session);
}

void WaveMixChannelFlush(hMixSession handle, int32_t channel, int32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    PlayQueues& queues = playQueues();
    int first = 0;
    int last = kMixChannels - 1;
    if (!(flags & MIX_ALL)) {
        if (channel < 0 || channel >= kMixChannels)
            throw EWaveMixError(WaveMixMessage::InvalidChannel);
        if (!queues.isOpen(channel)) throw EWaveMixError(WaveMixMessage::ChannelNotOpen);
        first = last = channel;
    }
    int dropped = 0;
    for (int c = first; c <= last; ++c) dropped += queues.dropQueued(c);
    if (dropped > 0 && !(flags & MIX_NO_REMIX) && session->bActive) {
        session->pRemix(session, GetPlayPos(session, session->bGoodWavePos != 0), nullptr);
    }
}

void WaveMixChannelOpen(hMixSession handle, int32_t channel, int32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    if (flags > 2) throw EWaveMixError(WaveMixMessage::InvalidFlags);
    if (flags == 0 && (channel < 0 || channel >= kMixChannels)) {
        throw EWaveMixError(WaveMixMessage::InvalidChannel);
    }
    if (flags == MIX_FIRST_N && (channel < 1 || channel > kMixChannels)) {
        throw EWaveMixError(WaveMixMessage::InvalidChannelCount);
    }
    PlayQueues& queues = playQueues();
    if (flags == 0 && queues.isOpen(channel))
        throw EWaveMixError(WaveMixMessage::ChannelAlreadyOpen);
    if (flags < 0) throw EWaveMixError(WaveMixMessage::InvalidFlag);

    int first = channel;
    int last = channel;
    if (flags == MIX_ALL) {
        first = 0;
        last = kMixChannels - 1;
    } else if (flags == MIX_FIRST_N) {
        first = 0;
        last = channel - 1;
    }
    for (int c = first; c <= last; ++c) {
        if (queues.isOpen(c)) continue;
        queues.open(c);
        ++session->nOpenChannels;
    }
}

void WaveMixChannelClose(hMixSession handle, int32_t channel, int32_t flags) {
    TSessionRec* session = ValidateSession(handle);
    WaveMixChannelFlush(session, channel, flags | MIX_NO_REMIX);
    PlayQueues& queues = playQueues();
    const bool all = (flags & MIX_ALL) != 0;
    for (int c = 0; c < kMixChannels; ++c) {
        if ((all || c == channel) && queues.isOpen(c)) {
            queues.close(c);
            --session->nOpenChannels;
        }
    }
    // Plays held for a closed channel go with its queued plays, without notices.
    queues.removeHeldWhere(
        [&](const TPlayEntry& e) { return all || e.params.nChannel == channel; });
}

bool WaveMixWaveInUse(hMixSession handle, const TLoadedWave* wave) {
    ValidateSession(handle);
    return playQueues().anyPlay([wave](const TPlayEntry& play) { return play.pWave == wave; });
}

bool WaveMixNotifyTargetInUse(hMixSession handle, const TNotifyTarget* target) {
    ValidateSession(handle);
    return playQueues().anyPlay(
        [target](const TPlayEntry& play) { return play.params.hNotifyWnd == target; });
}
