// Internals of the wave output layer shared by its drivers: the device base class, the driver
// interface and the helpers every driver uses. User-interface thread only, like wave_out.h.
//
// Layers. wave_out_device.cpp implements the base class and the helpers, below every driver;
// wave_out.cpp, the public functions and the choice among the drivers, sits above them. No driver
// calls up into wave_out.cpp.
#pragma once

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/unique_fd.h"
#include "platform/wave_out.h"

namespace platform {

// One open device. The public functions validate the handle and the header flags, then call
// these; a subclass plays the bytes.
class WaveOutDevice {
  public:
    explicit WaveOutDevice(QObject* noticeTarget);
    virtual ~WaveOutDevice();
    WaveOutDevice(const WaveOutDevice&) = delete;
    WaveOutDevice& operator=(const WaveOutDevice&) = delete;

    virtual WaveOutResult prepare(WAVEHDR* header);
    virtual WaveOutResult unprepare(WAVEHDR* header);
    // Checks the header, then queueBlock; marks it written on success.
    virtual WaveOutResult write(WAVEHDR* header);
    virtual WaveOutResult pause() = 0;
    virtual WaveOutResult restart() = 0;
    virtual WaveOutResult reset() = 0;
    virtual WaveOutResult position(std::uint32_t* bytesPlayed) = 0;
    // Whether the output has played bytes of this device (waveOutReachesOutput).
    virtual bool reachesOutput() { return false; }
    // Stops playback and releases what the device holds; every written block is handed back
    // (WHDR_DONE) without a notice, and notices not yet delivered are dropped.
    virtual WaveOutResult close() = 0;

  protected:
    // Takes a copy of the block's bytes, at the player's volume and in the samples the output is
    // handed (toOutputSamples in output_gain.h, one pass), and queues it after the blocks
    // written before. The caller's block keeps its own bytes.
    virtual WaveOutResult queueBlock(WAVEHDR* header) = 0;
    // The block is back: sets WHDR_DONE, clears WHDR_INQUEUE and posts its notice.
    void returnBlock(WAVEHDR* header);
    // Hands a block back on close: done, no notice.
    static void returnBlockSilently(WAVEHDR* header);
    // Drops the notices posted to the target and not yet delivered.
    void dropPendingNotices();

  private:
    QPointer<QObject> noticeTarget_;
};

// A way of producing sound: the devices it has, and opening one of them.
class WaveOutDriver {
  public:
    virtual ~WaveOutDriver() = default;
    virtual std::uint32_t deviceCount() = 0;
    virtual WaveOutResult capabilities(int deviceId, WAVEOUTCAPS* caps) = 0;
    virtual WaveOutResult query(int deviceId, const PCMWAVEFORMAT& format) = 0;
    virtual WaveOutResult open(int deviceId, const PCMWAVEFORMAT& format, QObject* noticeTarget,
                               std::unique_ptr<WaveOutDevice>* device) = 0;
    virtual std::uint32_t clockMs();
};

// Builds the driver a SORVANE_AUDIO text names; null for an unknown text.
std::shared_ptr<WaveOutDriver> makeWaveOutDriver(std::string_view description);
std::shared_ptr<WaveOutDriver> makeNullWaveOutDriver();
std::shared_ptr<WaveOutDriver> makeCaptureWaveOutDriver(std::string path);
std::shared_ptr<WaveOutDriver> makeAlsaWaveOutDriver(std::string pcmName);
// A native PulseAudio-protocol client; an empty name plays to the server's default sink.
std::shared_ptr<WaveOutDriver> makePulseWaveOutDriver(std::string sinkName);
// Whether a PulseAudio-protocol server takes connections where libpulse would look for one (a
// non-blocking connect, no conversation).
bool pulseServerAnswers();

// Replaces the current driver, returning the one it replaces.
std::shared_ptr<WaveOutDriver> exchangeWaveOutDriver(std::shared_ptr<WaveOutDriver> driver);

// The formats every driver accepts: PCM, 8-bit, one or two channels, a sensible rate, with
// consistent derived fields.
bool isPlayableFormat(const PCMWAVEFORMAT& format);
// Copies `name` into `caps.szPname`, cut to 31 bytes at a character boundary.
void setProductName(WAVEOUTCAPS* caps, std::string_view name);
std::uint32_t steadyClockMs();

}  // namespace platform
