#include "wavemix/twavemix.h"

#include <algorithm>

namespace {

// Channels 0 to 7, one bit each of Channels.
constexpr int kMaskChannels = 8;

}  // namespace

// The notify target of one control. Plays may still refer to it after the control is gone, so it
// outlives the control and drops the notices that come too late.
class TWaveMix::ControlTarget final : public TNotifyTarget {
  public:
    explicit ControlTarget(QObject* control) : control_(control) {}
    void post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept override {
        if (QObject* control = control_.data())
            TQtNotifyTarget(control).post(message, channel, wave);
    }
    QObject* control() const { return control_.data(); }

  private:
    QPointer<QObject> control_;
};

TWaveMix::TWaveMix(QObject* owner) : QObject(owner) {
    FSession = WaveMixInit();
    FPlayParams.wSize = kPlayParamsSize;
    FPlayParams.hMixSession = FSession;
    WaveMixSetNoticeErrorHandler([this](const EWaveMixError& error) { emit NoticeFailed(error); });
}

TWaveMix::~TWaveMix() {
    // A destructor has nowhere to report to; each step runs even when an earlier one failed,
    // so that the session always ends. Failures met from here on have nobody to go to.
    WaveMixSetNoticeErrorHandler(nullptr);
    try {
        SetChannels(0);
    } catch (const EWaveMixError&) {
    }
    try {
        SetActivated(false);
    } catch (const EWaveMixError&) {
    }
    if (FSession != nullptr) {
        try {
            WaveMixEndSession(FSession);
        } catch (const EWaveMixError&) {
        }
    }
}

void TWaveMix::SetActivated(bool value) {
    if (value == FActivated) return;
    WaveMixActivate(FSession, value);
    FActivated = value;
}

void TWaveMix::SetChannels(std::uint8_t value) {
    if (value == FChannels) return;
    if (value == 255) {
        WaveMixChannelOpen(FSession, 0, MIX_ALL);
    } else if (value == 0) {
        WaveMixChannelClose(FSession, 0, MIX_ALL);
    } else {
        for (int channel = 0; channel < kMaskChannels; ++channel) {
            const auto bit = static_cast<std::uint8_t>(1u << channel);
            if ((value & bit) == (FChannels & bit)) continue;
            if (value & bit) {
                WaveMixChannelOpen(FSession, channel, 0);
            } else {
                WaveMixChannelClose(FSession, channel, 0);
            }
            // A failure on a later channel leaves the mask saying which channels are open now.
            FChannels ^= bit;
        }
    }
    FChannels = value;
}

TLoadedWave* TWaveMix::LoadWave(const char* file_name) {
    return WaveMixLoadWave(FSession, file_name, nullptr, MIX_LOAD_FILE);
}

void TWaveMix::ReleaseWave(TLoadedWave* wave) {
    WaveMixReleaseWave(FSession, wave);
}

void TWaveMix::Play(std::int32_t channel, TLoadedWave* wave, QObject* notify_control,
                    std::uint32_t flags, std::uint16_t loops) {
    FPlayParams.nChannel = channel;
    FPlayParams.pWave = wave;
    FPlayParams.dwFlags = flags;
    FPlayParams.wLoops = loops;
    FPlayParams.hNotifyWnd = notify_control != nullptr ? notifyTargetFor(notify_control) : nullptr;
    WaveMixPlay(&FPlayParams);
}

TNotifyTarget* TWaveMix::notifyTargetFor(QObject* control) {
    // Targets of controls that are gone are dropped once no play can post to them any more.
    std::erase_if(notify_targets_, [this](const std::unique_ptr<ControlTarget>& target) {
        return target->control() == nullptr && !WaveMixNotifyTargetInUse(FSession, target.get());
    });
    for (const auto& target : notify_targets_) {
        if (target->control() == control) return target.get();
    }
    return notify_targets_.emplace_back(std::make_unique<ControlTarget>(control)).get();
}
