// The mixer's records and its unit-level state, which every concern of the mixer shares: the
// session record, play entries and output blocks, and the one copy of the unit's state (the
// current session, the device holder, the entry pool, the blocks of a device take and the
// playing queue). Also the session's handle check and settings (session.cpp).
//
// Everything here runs on the user-interface thread and is not locked. The unit owns one session
// at a time. Functions raise EWaveMixError. Each concern of the mixer has a header of its own
// that includes this one and no other of the mixer's internal headers:
//   timeline_internal.h  the play position and nMixPos
//   blocks_internal.h    the ring of blocks, the playing queue, writing to the device
//   mixing_internal.h    mixing the next block
//   channels_internal.h  the entry pool, the channels' queues and held plays
//   service_internal.h   finished blocks and plays, the remix strategies, the notice target
#pragma once

#include <cstdint>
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

// Unit-level state.
struct UnitState {
    TSessionRec* currentSession = nullptr;
    TSessionRec* liveSession = nullptr;  // the one allocated record, for handle checks
    TSessionRec* deviceHolder = nullptr;
    TPlayEntry entries[kEntryPoolSize] = {};
    TPlayEntry* freeEntries = nullptr;
    // The blocks of the device take, which owns them (blocks_internal.h); null while no device
    // is held.
    TMixBlock* blocks[kBlockSlots] = {};
    TMixBlock* playingHead = nullptr;
    TMixBlock* playingTail = nullptr;
};
UnitState& unit();

// Where WAVEMIX.INI is read from; the program's folder unless a test sets another path
// (an empty path restores the default).
void setConfigFilePath(const std::string& path);
std::string configFilePath();

TWaveMixNoticeErrorHandler noticeErrorHandler();

TSessionRec* ValidateSession(hMixSession session);

inline bool isQueueEmptyOrClosed(const TSessionRec* session, int channel) {
    return session->aQueue[channel] == nullptr || session->aQueue[channel] == MIX_CLOSED;
}
int32_t BlockLenSetting(int32_t fallbackBlockLen, const PCMWAVEFORMAT& format,
                        int32_t deviceSectionBlockLen);

}  // namespace wavemix
