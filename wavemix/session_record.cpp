// The mixer unit, the one owner of the mixer's state: the published session and its handle
// check, the settings every concern reads (where WAVEMIX.INI is, the notice error handler, the
// block length).
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "wavemix/mixer_unit_internal.h"

namespace wavemix {

MixerUnit& unit() {
    static MixerUnit state;
    return state;
}

PlayQueues& playQueues() {
    return unit().queues;
}

TSessionRec* MixerUnit::publishSession(std::unique_ptr<TSessionRec> record) {
    published_ = std::move(record);
    queues.attach(*published_);
    liveSession = published_.get();
    return liveSession;
}

void MixerUnit::retireSession() {
    queues.detach();
    std::memset(static_cast<void*>(published_.get()), 0, sizeof(TSessionRec));
    liveSession = nullptr;
    published_.reset();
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
    wavemix::unit().noticeErrorHandler = std::move(handler);
}

void WaveMixSetConfigFile(std::string path) {
    wavemix::unit().configFile = std::move(path);
}
