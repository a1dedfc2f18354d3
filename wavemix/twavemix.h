// TWaveMix, the component through which the game uses the mixer. It owns the one mixer session
// for its whole life: the constructor creates the session (WaveMixInit, configured by
// WAVEMIX.INI), the property Activated takes and releases the output device, the property
// Channels opens and closes channels 0 to 7 as a bit mask, and the destructor closes the channels,
// releases the device and ends the session. LoadWave, ReleaseWave and Play forward to the mixer.
//
// While it exists, the component is the mixer's notice error handler: a failure met while a
// device notice is serviced (an output that failed while sound plays) is emitted as NoticeFailed,
// on the user-interface thread, at the moment the mixer meets it.
//
// Threads: the user-interface thread only, like the mixer itself. Errors: every failure raises
// EWaveMixError with the mixer's message; the component catches nothing, and a property whose
// change failed keeps its old value. Ownership: loaded waves belong to the caller, who must
// release them while the component (and so the session) still exists.
#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

#include "wavemix/wavemix.h"

// The component. Like any component it may have an owner (a QObject parent) that destroys it.
class TWaveMix : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Activated READ Activated WRITE SetActivated STORED true)
    Q_PROPERTY(quint8 Channels READ Channels WRITE SetChannels STORED true)

  public:
    explicit TWaveMix(QObject* owner = nullptr);
    ~TWaveMix() override;

    TWaveMix(const TWaveMix&) = delete;
    TWaveMix& operator=(const TWaveMix&) = delete;

    bool Activated() const { return FActivated; }
    void SetActivated(bool value);
    // Bit i set: channel i is open. 255 and 0 open or close every channel with one call; any other
    // value is reached by opening or closing only the channels whose bit changes.
    std::uint8_t Channels() const { return FChannels; }
    void SetChannels(std::uint8_t value);

    TLoadedWave* LoadWave(const char* file_name);
    void ReleaseWave(TLoadedWave* wave);
    // Queues `wave` on `channel` to play once plus `loops` repetitions (0xFFFF: endlessly). When
    // `notify_control` is given, it receives a TWaveMixDoneEvent once the play has been heard to
    // its end (and as long as it exists).
    void Play(std::int32_t channel, TLoadedWave* wave, QObject* notify_control, std::uint32_t flags,
              std::uint16_t loops);

    hMixSession session() const { return FSession; }
    const TPlayParams& playParams() const { return FPlayParams; }

  signals:
    // A failure of the mixer while it serviced a device notice; it cannot propagate.
    void NoticeFailed(const EWaveMixError& error);

  private:
    class ControlTarget;
    TNotifyTarget* notifyTargetFor(QObject* control);

    TPlayParams FPlayParams{};
    hMixSession FSession = nullptr;
    bool FActivated = false;
    std::uint8_t FChannels = 0;
    // The notify targets made for controls, kept until no queued play can refer to them.
    std::vector<std::unique_ptr<ControlTarget>> notify_targets_;
};
