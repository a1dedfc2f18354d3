// One take of the output device, owned by one move-only value: the callback target, the open
// device and the ring of prepared blocks, each released by its own owner, in reverse order, when
// the take ends or fails part-way. The mixer unit holds the take of the device holder.
// User-interface thread only; raises EWaveMixError.
#pragma once

#include <memory>
#include <utility>

#include "wavemix/blocks_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/session_internal.h"

namespace wavemix {

// A target released from inside its own notice goes once that notice has been handled. It is
// deleted as the QObject it is, through the virtual destructor.
struct ReleaseCallbackTarget {
    void operator()(TCallbackWindow* target) const {
        QObject* const object = target;
        if (target->dispatching()) {
            object->deleteLater();
        } else {
            delete object;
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

// Members are released in reverse order: the blocks are unprepared while the device is still
// open, then the device is closed, then the target of its notices goes.
class DeviceTake {
  public:
    // Raises "Failed to create callback window", "Failed to open waveform output device #" with
    // the low 16 bits of the code, the memory message, or "Unable to prepare wave header #" with
    // the code; what was taken before the failure is released by its owner.
    static DeviceTake open(const TSessionRec& session);

    TCallbackWindow* target() const { return target_.get(); }
    platform::HWAVEOUT device() const { return output_.get(); }
    BlockRing& blocks() { return blocks_; }

  private:
    DeviceTake() = default;

    CallbackTarget target_;
    OpenOutput output_;
    BlockRing blocks_;
};

}  // namespace wavemix
