// The real-time wave mixer: one session owns the wave output device, eight channels with play
// queues and a timeline; loaded waves are converted once to the session's 8-bit output format
// and mixed, with clipping, into a small ring of output blocks ahead of the play position.
//
// Threads: every function here runs on the user-interface thread, the thread whose Qt event loop
// receives the device's finished-block notices. Nothing is locked. The mixer uses Qt Core only.
// Errors: every failure raises EWaveMixError with one of the mixer's fixed English messages
// (UTF-8 text, listed in messages.h), which its message() names; no function returns an error
// code. A failed operation leaves nothing
// half-acquired. Ownership: the session owns its channels, play queues and blocks; a loaded wave
// belongs to its loader until WaveMixReleaseWave, and queued plays only refer to it.
#pragma once

#include <QEvent>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/wave_out.h"
#include "wavemix/messages.h"

// The one exception type of the mixer. what() is the message in English, as the mixer's fixed
// text reads with what the raise added to it; message() says which fixed message it is, for a
// caller that must tell failures apart (a reworded text changes nothing there).
class EWaveMixError : public std::runtime_error {
  public:
    explicit EWaveMixError(WaveMixMessage message);
    // With what the raise adds: a number or a name after a Leads text, the device's name before
    // a Follows text; `tail` closes the message after the detail.
    EWaveMixError(WaveMixMessage message, const std::string& detail);
    EWaveMixError(WaveMixMessage message, const std::string& detail, WaveMixMessage tail);
    // A device without a name of its own, named by the fixed text `device` ("Unknown Device").
    EWaveMixError(WaveMixMessage message, WaveMixMessage device);

    WaveMixMessage message() const { return message_; }

  private:
    friend QString WaveMixErrorText(const EWaveMixError& error);

    // The detail itself is the part of what() between the fixed texts, so an error copies
    // without allocating.
    WaveMixMessage message_;
    std::optional<WaveMixMessage> detailMessage_;
    std::optional<WaveMixMessage> tail_;
};

// The message of an EWaveMixError as the player reads it: each fixed text in it in the language
// of the installed catalog (context "EWaveMixError"), a device name, number or file name in it as
// it is; what() itself when no catalog is installed.
QString WaveMixErrorText(const EWaveMixError& error);

// PCM format description, as stored in a WAVE file's format chunk and as the output device
// takes it; defined once, by the wave output layer.
using PCMWAVEFORMAT = platform::PCMWAVEFORMAT;

// One loaded sound; Data holds unsigned 8-bit samples in the session's output format.
struct TLoadedWave {
    PCMWAVEFORMAT Format;  // the source's format chunk, unchanged by the conversion
    uint8_t* Data;
    uint32_t DataLength;
    char Name[16];
};

struct TSessionRec;
using hMixSession = TSessionRec*;

// The optional creation request of a session.
#pragma pack(push, 1)
struct TMixConfig {
    uint16_t wSize;  // must be 10, otherwise the record is ignored
    uint32_t dwFlags;
    uint16_t wChannels;
    uint16_t wRate;  // 11, 22 or 44
};
#pragma pack(pop)
static_assert(sizeof(TMixConfig) == 10);

inline constexpr uint32_t MIX_CFG_CHANNELS = 1;
inline constexpr uint32_t MIX_CFG_RATE = 2;

// Finished-play notices. The mixer posts MM_WOM_DONE with the play's channel and wave when a
// play with a notify target has been heard to its end. post() must only queue the notice (for
// instance into an event loop) and return; it is called from inside the mixer. The message number
// is the one the output layer gives its notices of finished blocks.
using platform::MM_WOM_DONE;

class TNotifyTarget {
  public:
    virtual void post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept = 0;

  protected:
    ~TNotifyTarget() = default;
};

// A notify target that queues each notice into Qt's event loop as a TWaveMixDoneEvent posted to
// `receiver` (which must live in the user-interface thread). A notice that cannot be allocated is
// dropped.
class TWaveMixDoneEvent final : public QEvent {
  public:
    TWaveMixDoneEvent(int32_t channel, TLoadedWave* wave);
    static QEvent::Type eventType();  // the same value for the whole run
    int32_t channel() const { return channel_; }
    TLoadedWave* wave() const { return wave_; }

  private:
    int32_t channel_;
    TLoadedWave* wave_;
};

class TQtNotifyTarget final : public TNotifyTarget {
  public:
    explicit TQtNotifyTarget(QObject* receiver) : receiver_(receiver) {}
    void post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept override;

  private:
    QObject* receiver_;
};

// A play request.
struct TPlayParams {
    uint16_t wSize;
    ::hMixSession hMixSession;
    int32_t nChannel;  // with MIX_LRU_CHANNEL the mixer writes the chosen channel back here
    TLoadedWave* pWave;
    TNotifyTarget* hNotifyWnd;  // receives MM_WOM_DONE, or nullptr for none
    uint32_t dwFlags;
    uint16_t wLoops;  // extra passes after the first; 0xFFFF plays endlessly
};

// The size TPlayParams declares in wSize, as the component sets it: the record's size where it was
// first laid out (32-bit pointers). WaveMixPlay ignores it.
inline constexpr uint16_t kPlayParamsSize = 24;

// Play flags.
inline constexpr uint32_t MIX_CLEAR_QUEUE = 1;
inline constexpr uint32_t MIX_LRU_CHANNEL = 2;
inline constexpr uint32_t MIX_START_NOW = 4;
// A held play waits, without sounding, until a play without MIX_HOLD places all held plays.
// Closing its channel or releasing its wave before then drops it without a notice.
inline constexpr uint32_t MIX_HOLD = 8;

// Channel flags. MIX_ALL: every channel, for WaveMixChannelOpen, WaveMixChannelClose and
// WaveMixChannelFlush. MIX_FIRST_N (WaveMixChannelOpen only): channels 0 to count - 1.
// MIX_NO_REMIX (WaveMixChannelFlush only; closing never remixes): the audio already mixed plays
// on. The two share the value 2 and no function takes both.
inline constexpr int32_t MIX_ALL = 1;
inline constexpr int32_t MIX_FIRST_N = 2;
inline constexpr int32_t MIX_NO_REMIX = 2;

// Source flags of WaveMixLoadWave.
inline constexpr uint32_t MIX_LOAD_FILE = 1;
inline constexpr uint32_t MIX_LOAD_RESOURCE = 2;
inline constexpr uint32_t MIX_LOAD_MEMORY = 4;

// A memory image for MIX_LOAD_MEMORY: the caller keeps the bytes alive during the load.
struct TMemoryWaveImage {
    const void* pImage;
    uint64_t cbImage;
};

// A "WAVE" resource given by number n passes WaveResourceNumber(n) as its source. Resources are
// Qt resources compiled into the program, found under ":/WAVE/<name>" (a number n is the file
// ":/WAVE/res#n"); a module string, when given, replaces the root ":/WAVE".
inline const char* WaveResourceNumber(uint16_t number) {
    return reinterpret_cast<const char*>(static_cast<uintptr_t>(number));
}

hMixSession WaveMixInitWithConfig(const TMixConfig* config);
hMixSession WaveMixInit();
void WaveMixEndSession(hMixSession session);

void WaveMixActivate(hMixSession session, bool activate);
void WaveMixChannelOpen(hMixSession session, int32_t channel, int32_t flags);
void WaveMixChannelClose(hMixSession session, int32_t channel, int32_t flags);
void WaveMixChannelFlush(hMixSession session, int32_t channel, int32_t flags);
void WaveMixPlay(TPlayParams* params);

// source: a file path (MIX_LOAD_FILE), a resource name or WaveResourceNumber(n)
// (MIX_LOAD_RESOURCE), or a TMemoryWaveImage* (MIX_LOAD_MEMORY).
TLoadedWave* WaveMixLoadWave(hMixSession session, const void* source, const char* module,
                             uint32_t flags);
void WaveMixReleaseWave(hMixSession session, TLoadedWave* wave);

// Additions of this mixer, for owners that release what plays refer to. Each validates the
// session ("Invalid Session handle") and changes nothing. A play stays in its channel's queue
// until it has been heard to its end.
// True while a play of `wave` is still held, queued, sounding or being heard on any channel of
// the session: a wave may be released without cutting a sound short once this is false.
bool WaveMixWaveInUse(hMixSession session, const TLoadedWave* wave);
// True while a held or queued play of the session will post its end notice to `target`: a
// target may be destroyed once this is false.
bool WaveMixNotifyTargetInUse(hMixSession session, const TNotifyTarget* target);

// Where WAVEMIX.INI is, as the program's layout says (an addition of this mixer; the mixer knows
// no layout of its own). Each session creation reads the file named last; a missing or unreadable
// file, or none named (the start-up value, or an empty path), leaves every setting at its
// built-in value. Call it before WaveMixInit; a session already created keeps its settings.
void WaveMixSetConfigFile(std::string path);

// A failure while a device notice is serviced (such as "Failed to write block to device") cannot
// propagate into Qt's event loop; it is handed to this handler instead, on the user-interface
// thread. nullptr (the start-up value) drops such errors. The handler may call the mixer and may
// replace itself. TWaveMix takes this handler for its life (see TWaveMix::NoticeFailed).
using TWaveMixNoticeErrorHandler = std::function<void(const EWaveMixError& error)>;
void WaveMixSetNoticeErrorHandler(TWaveMixNoticeErrorHandler handler);
