// The mixer's records, the bottom room every concern of the mixer stands on: the session record,
// play entries and output blocks, the session's handle check and its settings. The unit's state
// has one owner, MixerUnit (mixer_unit_internal.h). Nothing here calls up into channels, the
// device or the service; creating and ending a session (session.cpp) stands above them all.
//
// Everything here runs on the user-interface thread and is not locked. The unit owns one session
// at a time. Functions raise EWaveMixError. Each concern of the mixer has a header of its own
// that includes this one (the channels' operations are public, in wavemix.h):
//   mixer_unit_internal.h  the unit: the one owner of the mixer's state between calls
//   play_queues.h        the entry pool, the channels' queues and held plays, and their walks
//   timeline_internal.h  the play position and nMixPos
//   blocks_internal.h    the ring of blocks, the playing queue, writing to the device
//   device_internal.h    one take of the output device
//   mixing_internal.h    mixing the next block
//   service_internal.h   the callback target, finished blocks and plays
//   remix_internal.h     the remix strategies
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/wave_out.h"
#include "wavemix/wavemix.h"

namespace wavemix {

inline constexpr int kMixChannels = 8;
inline constexpr int32_t MIX_ENDLESS = 0x7FFFFFFF;

struct TPlayEntry {
    TPlayEntry* pNext;
    TPlayParams params;  // params.nChannel is the channel actually used
    TLoadedWave* pWave;
    int32_t nLen;
    int32_t nStart;
    int32_t nEnd;  // just after the last byte; MIX_ENDLESS never ends
    const uint8_t* pData;
};

// The value of a closed channel's queue head.
inline TPlayEntry* const MIX_CLOSED = reinterpret_cast<TPlayEntry*>(static_cast<intptr_t>(-1));

inline constexpr int kBlockCapacityBytes = 4096;
inline constexpr int kBlockSlots = 6;

struct TMixBlock {
    platform::WAVEHDR header;
    uint8_t bFree;
    TSessionRec* pOwner;
    TMixBlock* pNext;
    uint8_t data[kBlockCapacityBytes];
};

class TCallbackWindow;  // service_internal.h
class BlockRing;        // blocks_internal.h

using TRemixProc = void (*)(TSessionRec* session, int32_t position, TPlayEntry* play);
using TPosAdjustProc = int32_t (*)(uint32_t deviceBytes, uint32_t delta);

}  // namespace wavemix

struct TSessionRec {
    uint16_t wMagic;
    wavemix::TCallbackWindow* hCallbackWnd;
    platform::HWAVEOUT hWaveOut;
    uint8_t bActive;
    int32_t iDeviceId;
    char szSection[32];
    wavemix::TPlayEntry* aQueue[wavemix::kMixChannels];
    int32_t nOpenChannels;
    int32_t aChannelStamp[wavemix::kMixChannels];
    int32_t nPlaySerial;
    PCMWAVEFORMAT wfOut;
    int32_t nBlockLen;
    int32_t nBlocks;
    int32_t nMixPos;
    uint32_t dwBaseTime;
    uint8_t bGoodWavePos;
    uint32_t nPosDelta;
    wavemix::TRemixProc pRemix;
    wavemix::TPosAdjustProc pPosAdjust;
    wavemix::TPlayEntry* pHeld;  // newest held play; its pNext is the oldest
    uint16_t wMagicEnd;
};

namespace wavemix {

inline constexpr uint16_t kSessionMagic = 0x5A57;  // "WZ"
inline constexpr int kEntryPoolSize = 99;

TSessionRec* ValidateSession(hMixSession session);

std::unique_ptr<TSessionRec> newSessionRecord();  // zero-filled; raises the memory message
int32_t BlockLenSetting(int32_t fallbackBlockLen, const PCMWAVEFORMAT& format,
                        int32_t deviceSectionBlockLen);

}  // namespace wavemix
