// The mixer unit: the one owner of everything the mixer keeps between calls. It holds the
// published session record (at most one at a time) and its play queues, the take of the output
// device with its blocks and the playing queue of the blocks handed to it, where WAVEMIX.INI is,
// and the handler of failures met in notices. Each concern reaches this state through unit() and
// changes it only through its own operations (publishing and retiring the session here, the queues'
// in play_queues.h, the take's in device.cpp, the playing queue's in blocks_internal.h); the
// session's timeline, nMixPos among it, is changed only by timeline_internal.h.
//
// User-interface thread only; nothing is locked, and nothing here raises.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "wavemix/blocks_internal.h"
#include "wavemix/device_internal.h"
#include "wavemix/play_queues.h"
#include "wavemix/session_internal.h"

namespace wavemix {

class MixerUnit {
  public:
    MixerUnit() = default;
    MixerUnit(const MixerUnit&) = delete;
    MixerUnit& operator=(const MixerUnit&) = delete;

    // The session's creator builds a record whole, settings and all, and publishes it only when
    // it is complete, so a failed creation leaves nothing to undo: the unpublished record is
    // simply freed. Publishing attaches the play queues (every channel closed); retiring the
    // session zeroes the record, then frees it.
    TSessionRec* publishSession(std::unique_ptr<TSessionRec> record);
    void retireSession();

    // The published session record, for handle checks; while it is set no further session can
    // be created.
    TSessionRec* liveSession = nullptr;
    TSessionRec* deviceHolder = nullptr;
    // The take of the device holder; at most one session holds the device.
    std::optional<DeviceTake> take;
    // The blocks of the take, which owns them; null while no device is held.
    BlockRing* ring = nullptr;
    // The blocks handed to the device, oldest first.
    TMixBlock* playingHead = nullptr;
    TMixBlock* playingTail = nullptr;
    // The plays of the live session.
    PlayQueues queues;
    // WAVEMIX.INI, as the program said (WaveMixSetConfigFile); empty: none.
    std::string configFile;
    TWaveMixNoticeErrorHandler noticeErrorHandler;

  private:
    std::unique_ptr<TSessionRec> published_;
};

MixerUnit& unit();

}  // namespace wavemix
