// Internal records and unit-level state of the mixer, shared by its source files and tests.
//
// Everything here runs on the user-interface thread and is not locked. The unit owns one
// session at a time, the pool of 99 play entries, the six output blocks of a device take and
// the playing queue of blocks handed to the device. Functions raise EWaveMixError.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>

#include "platform/wave_out.h"
#include "wavemix/wavemix.h"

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

// Receives the device's finished-block notices on the user-interface thread.
class TCallbackWindow final : public QObject {
  public:
    bool event(QEvent* event) override;
    // Destroys the target now, or once its notice has been handled when the device is released
    // from inside that notice (an error handler may do so).
    void release();

  private:
    bool dispatching_ = false;
};

using TRemixProc = void (*)(TSessionRec* session, int32_t position, TPlayEntry* play);
using TPosAdjustProc = int32_t (*)(uint32_t deviceBytes, uint32_t delta);

struct TSessionRec {
    uint16_t wMagic;
    TCallbackWindow* hCallbackWnd;
    platform::HWAVEOUT hWaveOut;
    uint8_t bActive;
    int32_t iDeviceId;
    char szSection[32];
    TPlayEntry* aQueue[kMixChannels];
    int32_t nOpenChannels;
    int32_t aChannelStamp[kMixChannels];
    int32_t nPlaySerial;
    PCMWAVEFORMAT wfOut;
    int32_t nBlockLen;
    int32_t nBlocks;
    int32_t nMixPos;
    uint32_t dwBaseTime;
    uint8_t bGoodWavePos;
    uint32_t nPosDelta;
    TRemixProc pRemix;
    TPosAdjustProc pPosAdjust;
    TPlayEntry* pHeld;  // newest held play; its pNext is the oldest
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

}  // namespace wavemix

TSessionRec* ValidateSession(hMixSession session);
int32_t BlockLenSetting(int32_t fallbackBlockLen, const PCMWAVEFORMAT& format,
                        int32_t deviceSectionBlockLen);

// Timeline.
int32_t GetPlayPos(TSessionRec* session, bool useDeviceCounter);
void SetPlayPos(TSessionRec* session, int32_t position);
void ResetKeepPos(TSessionRec* session);
// Moves the play position and nMixPos down by `bytes`, a whole number of seconds of output;
// the plays' positions are the caller's to move.
void MoveTimelineDown(TSessionRec* session, int32_t bytes);

// Blocks and the playing queue.
TMixBlock* TakeFreeBlock(TSessionRec* session);
void QueueBlock(TMixBlock* block);
void UnqueueBlock(TMixBlock* block);
void MarkBlockFree(TMixBlock* block);
void CollectAllBlocks();
// Hands a queued block to the device; a refusal frees and unqueues it and raises.
void WriteBlock(TSessionRec* session, TMixBlock* block);

// Entry pool.
void InitEntryPool();
TPlayEntry* TakeEntry();
void ReturnEntry(TPlayEntry* entry);

// Mixing and notices.
bool MixBlock(TSessionRec* session, TMixBlock* block, bool write);
void NotifyFinished(TSessionRec* session);
void WaveMixService();
void CallbackWndProc(platform::WAVEHDR* header);
void RemixRewrite(TSessionRec* session, int32_t position, TPlayEntry* play);
void RemixDelay(TSessionRec* session, int32_t position, TPlayEntry* play);
void RebaseIfIdle(TSessionRec* session);
// Positions are signed 32-bit byte counts. Once nMixPos reaches kRebaseFromBytes, the next
// service or play first moves the whole timeline down (play position, nMixPos and every queued
// play) by whole seconds, keeping kRebaseKeepBytes of it behind nMixPos, so no position ever
// passes MIX_ENDLESS however long the session sounds. Endless plays stay endless.
inline constexpr int32_t kRebaseFromBytes = int32_t{1} << 30;
inline constexpr int32_t kRebaseKeepBytes = int32_t{1} << 20;
void RebaseTimeline(TSessionRec* session);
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
