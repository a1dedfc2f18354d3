// Taking and releasing the output device (WaveMixActivate). A take is owned by one move-only
// value, DeviceTake: the callback target, the open device and the ring of prepared blocks, each
// released by its own owner, in reverse order, when the take ends or fails part-way.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "wavemix/blocks_internal.h"
#include "wavemix/mixing_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/timeline_internal.h"

using namespace wavemix;

namespace {

// A target released from inside its own notice goes once that notice has been handled.
struct ReleaseCallbackTarget {
    void operator()(TCallbackWindow* target) const {
        if (target->dispatching()) {
            target->deleteLater();
        } else {
            delete target;
        }
    }
};
using CallbackTarget = std::unique_ptr<TCallbackWindow, ReleaseCallbackTarget>;

// An open output device, closed by the destructor.
class OpenOutput {
  public:
    OpenOutput() = default;
    explicit OpenOutput(platform::HWAVEOUT device) : device_(device) {}
    OpenOutput(OpenOutput&& other) noexcept : device_(std::exchange(other.device_, nullptr)) {}
    OpenOutput& operator=(OpenOutput&& other) noexcept {
        std::swap(device_, other.device_);
        return *this;
    }
    OpenOutput(const OpenOutput&) = delete;
    OpenOutput& operator=(const OpenOutput&) = delete;
    ~OpenOutput() {
        if (device_ != nullptr) platform::waveOutClose(device_);
    }
    platform::HWAVEOUT get() const { return device_; }

  private:
    platform::HWAVEOUT device_ = nullptr;
};

// One take of the output device. Members are released in reverse order: the blocks are
// unprepared while the device is still open, then the device is closed, then the target of its
// notices goes.
class DeviceTake {
  public:
    // Raises "Failed to create callback window", "Failed to open waveform output device #" with
    // the low 16 bits of the code, the memory message, or "Unable to prepare wave header #" with
    // the code; what was taken before the failure is released by its owner.
    static DeviceTake open(const TSessionRec& session) {
        DeviceTake take;
        take.target_.reset(new (std::nothrow) TCallbackWindow);
        if (!take.target_) throw EWaveMixError(WaveMixMessage::CallbackWindowFailed);
        platform::HWAVEOUT device = nullptr;
        const platform::WaveOutResult result =
            platform::waveOutOpen(&device, session.iDeviceId, &session.wfOut, take.target_.get(),
                                  platform::CALLBACK_WINDOW);
        if (result != platform::kWaveOutOk) {
            throw EWaveMixError(WaveMixMessage::OpenDeviceFailed, std::to_string(result & 0xFFFF));
        }
        take.output_ = OpenOutput(device);
        take.blocks_ = BlockRing::prepared(device, session.nBlockLen);
        return take;
    }

    TCallbackWindow* target() const { return target_.get(); }
    platform::HWAVEOUT device() const { return output_.get(); }
    BlockRing& blocks() { return blocks_; }

  private:
    DeviceTake() = default;

    CallbackTarget target_;
    OpenOutput output_;
    BlockRing blocks_;
};

// The take of the device holder; at most one session holds the device.
std::optional<DeviceTake>& heldTake() {
    static std::optional<DeviceTake> take;
    return take;
}

void OpenDevice(TSessionRec* session) {
    if (session->hWaveOut != nullptr) return;
    heldTake() = DeviceTake::open(*session);
    session->hCallbackWnd = heldTake()->target();
    session->hWaveOut = heldTake()->device();
    unit().ring = &heldTake()->blocks();
}

void CloseDevice(TSessionRec* session) {
    if (!session->bActive || session->hWaveOut == nullptr) return;
    ResetKeepPos(session);
    CollectAllBlocks();
    session->hWaveOut = nullptr;
    session->hCallbackWnd = nullptr;
    unit().ring = nullptr;
    heldTake().reset();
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
        SetPlayPos(session, session->nMixPos);
        RefillBlocks(session);
        return;
    }
    if (session->bActive) {
        session->nMixPos = GetPlayPos(session, session->bGoodWavePos != 0);
        // A play heard to its end by now is told of by the notice of its last block, which goes
        // with this take; and the timeline resumes from here, where it sounds no more. So it is
        // finished now, its notice posted, rather than kept until some later play's blocks.
        NotifyFinishedAt(session->nMixPos);
    }
    CloseDevice(session);
    session->bActive = 0;
    if (unit().deviceHolder == session) unit().deviceHolder = nullptr;
}
