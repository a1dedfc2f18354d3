// The unit's state, the published session and its handle check, and the settings every concern
// reads: where WAVEMIX.INI is, the notice error handler and the block length.
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/locations.h"
#include "wavemix/play_queues.h"

namespace wavemix {
namespace {

std::string& configPathOverride() {
    static std::string path;
    return path;
}

TWaveMixNoticeErrorHandler& noticeHandlerSlot() {
    static TWaveMixNoticeErrorHandler handler;
    return handler;
}

// The published session record; UnitState::liveSession points at it while it exists.
std::unique_ptr<TSessionRec>& published() {
    static std::unique_ptr<TSessionRec> record;
    return record;
}

}  // namespace

UnitState& unit() {
    static UnitState state;
    return state;
}

void setConfigFilePath(const std::string& path) {
    configPathOverride() = path;
}

std::string configFilePath() {
    if (!configPathOverride().empty()) return configPathOverride();
    return platform::mixerConfigFile();
}

TWaveMixNoticeErrorHandler noticeErrorHandler() {
    return noticeHandlerSlot();
}

TSessionRec* ValidateSession(hMixSession session) {
    // Only the one live record is ever dereferenced, so a released handle is refused without
    // reading the memory it pointed to.
    if (session == nullptr || session != unit().liveSession || session->wMagic != kSessionMagic ||
        session->wMagicEnd != kSessionMagic) {
        throw EWaveMixError(WaveMixMessage::InvalidSession);
    }
    return session;
}

std::unique_ptr<TSessionRec> newSessionRecord() {
    std::unique_ptr<TSessionRec> record(new (std::nothrow) TSessionRec{});
    if (!record) throw EWaveMixError(WaveMixMessage::OutOfMemory);
    return record;
}

TSessionRec* publishSession(std::unique_ptr<TSessionRec> record) {
    published() = std::move(record);
    playQueues().attach(*published());
    unit().liveSession = published().get();
    return unit().liveSession;
}

void retireSession() {
    playQueues().detach();
    std::memset(static_cast<void*>(published().get()), 0, sizeof(TSessionRec));
    unit().liveSession = nullptr;
    published().reset();
}

int32_t BlockLenSetting(int32_t fallbackBlockLen, const PCMWAVEFORMAT& format,
                        int32_t deviceSectionBlockLen) {
    int64_t length = deviceSectionBlockLen;
    if (length == 0) length = fallbackBlockLen;
    if (length == 0) length = static_cast<int64_t>(format.nSamplesPerSec / 11025) * 2048;
    length = std::clamp<int64_t>(length, 512, kBlockCapacityBytes);
    // A block holds whole frames: a stereo block of odd length would put every later block on
    // the other channel's bytes.
    const int64_t frameBytes = std::max<int64_t>(format.nBlockAlign, 1);
    return static_cast<int32_t>(length - length % frameBytes);
}

}  // namespace wavemix

void WaveMixSetNoticeErrorHandler(TWaveMixNoticeErrorHandler handler) {
    wavemix::noticeHandlerSlot() = std::move(handler);
}
