// Taking and releasing the output device (WaveMixActivate). A take is owned by one move-only
// value, DeviceTake (device_internal.h), which the mixer unit holds while the device is taken.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "wavemix/device_internal.h"
#include "wavemix/mixer_unit_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/timeline_internal.h"

using namespace wavemix;

namespace wavemix {

DeviceTake DeviceTake::open(const TSessionRec& session) {
    DeviceTake take;
    take.target_.reset(new (std::nothrow) TCallbackWindow);
    if (!take.target_) throw EWaveMixError(WaveMixMessage::CallbackWindowFailed);
    platform::HWAVEOUT device = nullptr;
    const platform::WaveOutResult result = platform::waveOutOpen(
        &device, session.iDeviceId, &session.wfOut, take.target_.get(), platform::CALLBACK_WINDOW);
    if (result != platform::kWaveOutOk) {
        throw EWaveMixError(WaveMixMessage::OpenDeviceFailed, std::to_string(result & 0xFFFF));
    }
    take.output_ = OpenOutput(device);
    take.blocks_ = BlockRing::prepared(device, session.nBlockLen);
    return take;
}

}  // namespace wavemix

namespace {

void OpenDevice(TSessionRec* session) {
    if (session->hWaveOut != nullptr) return;
    MixerUnit& mixer = unit();
    mixer.take = DeviceTake::open(*session);
    session->hCallbackWnd = mixer.take->target();
    session->hWaveOut = mixer.take->device();
    mixer.ring = &mixer.take->blocks();
}

void CloseDevice(TSessionRec* session) {
    if (!session->bActive || session->hWaveOut == nullptr) return;
    ResetKeepPos(session);
    CollectAllBlocks();
    session->hWaveOut = nullptr;
    session->hCallbackWnd = nullptr;
    unit().ring = nullptr;
    unit().take.reset();
}

}  // namespace

void WaveMixActivate(hMixSession handle, bool activate) {
    TSessionRec* session = ValidateSession(handle);
    if (activate) {
        if (unit().deviceHolder == session) return;
        // There is no simple system sound player to silence here.
        OpenDevice(session);
        unit().deviceHolder = session;
        session->bActive = 1;
        // The timeline goes on from where it stopped.
        anchorPlayPos(session, session->nMixPos);
        RefillBlocks(session);
        return;
    }
    if (session->bActive) {
        const int32_t stoppedAt = stopMixAtPlayPos(session);
        // A play heard to its end by now is told of by the notice of its last block, which goes
        // with this take; and the timeline resumes from here, where it sounds no more. So it is
        // finished now, its notice posted, rather than kept until some later play's blocks.
        NotifyFinishedAt(stoppedAt);
    }
    CloseDevice(session);
    session->bActive = 0;
    if (unit().deviceHolder == session) unit().deviceHolder = nullptr;
}
