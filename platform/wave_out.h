// Wave output devices: the sound output the mixer plays its blocks through.
//
// Contract. Every function here is called from the user-interface thread only: the one thread
// that runs the Qt event loop in which notices are delivered (a QCoreApplication must exist before
// a device opens with CALLBACK_WINDOW). Nothing throws; every operation returns kWaveOutOk (0) or a
// non-zero WaveOutResult and leaves nothing half-done when it fails.
//
// Ownership. The caller owns every WAVEHDR and its data. A header is prepared once, may then be
// written any number of times, and must stay valid until waveOutUnprepareHeader has succeeded.
// waveOutWrite copies the block's bytes before it returns, so the caller may refill lpData as soon
// as the call is over; the header itself belongs to the device (WHDR_INQUEUE set) until it comes
// back done. The device owns its ALSA handle, writer thread, buffers and files, and releases them
// in waveOutClose (which also drops the block queue and every notice not yet delivered).
//
// Order and notices. Written blocks play in write order without gaps; waveOutGetPosition counts
// the bytes played since the open or the last reset. Each written block comes back exactly once,
// in write order, after its last byte has played: in the user-interface thread the device sets
// WHDR_DONE in dwFlags (clearing WHDR_INQUEUE) and posts one WaveOutDoneEvent carrying the device
// and the header to the notice target given to waveOutOpen. waveOutPause stops playback (blocks
// written meanwhile wait), waveOutRestart plays on. waveOutReset stops playback, marks every block
// still written done at once, posts their notices in order and restarts the byte counter at 0; it
// leaves a paused device paused. A notice is posted, not sent: when the caller writes a returned
// block again before the notice arrives, the notice still comes and finds WHDR_DONE cleared.
// The notice target's event handler must not throw (Qt lets no exception cross its event loop).
//
// Failures. A device whose output fails for good (an I/O error, underruns that do not end)
// stops its writer thread, marks every block still written done at once and posts one notice
// for them all (carrying the oldest), so that its owner collects them together and meets the
// failure once, at its next write: from then on waveOutWrite fails with kWaveOutDeviceFailed.
// It never hangs and never spins. Underruns are recovered silently and playback goes on.
//
// Samples and volume. Every driver plays its copy of a block at the player's volume, converted
// in one pass as it copies (output_gain.h): the sound server and ALSA are handed signed 16-bit
// samples (at full volume the exact image of the bytes written, silence 0), the silent and
// capture drivers the bytes written (byte for byte at full volume). The caller's block always
// keeps its own bytes; positions and notices count the caller's bytes whatever the output takes.
//
// Outages. A driver that can reach its output again (pulse; alsa, which opens a PCM that was lost
// or could not be recovered again by its name) does not fail for good when the
// output goes away: it plays the blocks written meanwhile as silence at the format's pace (they
// come back and the byte counter moves as if they had been heard), reaches for the output again
// in the background, and plays on from the block due then when it is back. Once an outage has
// lasted kWaveOutOutageReportMs (for a sound server that stopped answering, counted from the
// first bytes it left unanswered), the next write fails, once per outage, with kWaveOutOutputAway:
// that block too counts as silence played, so nothing moves on the timeline, and the owner can
// say that there is no sound. Later writes succeed again.
//
// Drivers. The environment variable SORVANE_AUDIO, read at the first call, picks the driver:
//   unset              the desktop's sound server when one takes connections, else ALSA's
//                      default output
//   "pulse", "pulse:SINK"  the sound server, to its default sink or to the sink named SINK
//   "alsa"             ALSA's default output (device 0; WAVE_MAPPER opens it too)
//   "alsa:PCM"         the ALSA PCM named PCM (for instance "alsa:null", which needs no card)
//   "null"             silence, paced by a steady clock at the format's byte rate
//   "capture:PATH"     like "null", and every byte played goes, in order, to the WAVE file PATH
//                      (made anew by the run's first open; later opens in the same format go on
//                      with it; the header's sizes are right after every close)
// An unknown value, or an ALSA output that cannot be opened, gives no devices. Tests choose the
// driver with selectWaveOutDriver, or install a ScriptedWaveOut (tests/support/scripted_wave_out.h,
// built for tests only), which replaces the driver and the millisecond clock while it lives.
#pragma once

#include <QEvent>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QObject;

namespace platform {

using WaveOutResult = std::uint32_t;
inline constexpr WaveOutResult kWaveOutOk = 0;
inline constexpr WaveOutResult kWaveOutError = 1;          // unspecified failure
inline constexpr WaveOutResult kWaveOutBadDeviceId = 2;    // no such device
inline constexpr WaveOutResult kWaveOutAllocated = 4;      // device busy
inline constexpr WaveOutResult kWaveOutInvalidHandle = 5;  // not an open device
inline constexpr WaveOutResult kWaveOutNoDriver = 6;       // the output cannot be opened
inline constexpr WaveOutResult kWaveOutNoMemory = 7;
inline constexpr WaveOutResult kWaveOutInvalidFlag = 10;
inline constexpr WaveOutResult kWaveOutInvalidParam = 11;  // null pointer, empty block, ...
inline constexpr WaveOutResult kWaveOutBadFormat = 32;     // the device cannot play the format
inline constexpr WaveOutResult kWaveOutStillPlaying = 33;  // the header is still written
inline constexpr WaveOutResult kWaveOutUnprepared = 34;    // the header was not prepared
inline constexpr WaveOutResult kWaveOutDeviceFailed = 35;  // the output failed for good
inline constexpr WaveOutResult kWaveOutOutputAway = 36;    // the output is away (see Outages)

// How long an outage lasts before a write reports it.
inline constexpr std::uint32_t kWaveOutOutageReportMs = 10000;

// Device number that opens (or describes) the default output.
inline constexpr int WAVE_MAPPER = -1;

inline constexpr std::uint32_t WAVECAPS_SYNC = 0x10;  // a synchronous (blocking) driver

struct WAVEOUTCAPS {
    char szPname[32];         // product name, NUL-terminated UTF-8, at most 31 bytes
    std::uint16_t wChannels;  // 1 mono, 2 stereo
    std::uint32_t dwSupport;  // support bits (WAVECAPS_SYNC)
};

inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

// The format of a device's samples, and the first 16 bytes of a WAVE file's format chunk (the
// mixer's loader keeps them as the source read them).
struct PCMWAVEFORMAT {
    std::uint16_t wFormatTag;       // WAVE_FORMAT_PCM
    std::uint16_t nChannels;        // 1 or 2
    std::uint32_t nSamplesPerSec;   // frames per second
    std::uint32_t nAvgBytesPerSec;  // nChannels * nSamplesPerSec for 8-bit samples
    std::uint16_t nBlockAlign;      // bytes per frame: nChannels
    std::uint16_t wBitsPerSample;   // 8 (unsigned samples, silence 0x80)
};

inline constexpr std::uint32_t WHDR_DONE = 0x01;      // the device has finished with the block
inline constexpr std::uint32_t WHDR_PREPARED = 0x02;  // set by prepare, cleared by unprepare
inline constexpr std::uint32_t WHDR_INQUEUE = 0x10;   // written and not yet back

struct WAVEHDR {
    std::uint8_t* lpData;          // the block's bytes
    std::uint32_t dwBufferLength;  // bytes in the block
    std::uintptr_t dwUser;         // the caller's own value, never touched
    std::uint32_t dwFlags;         // WHDR_* bits
    std::uint32_t dwLoops;         // must be 0
};

// waveOutOpen flags.
inline constexpr std::uint32_t WAVE_FORMAT_QUERY = 0x0001;    // only ask; nothing is opened
inline constexpr std::uint32_t CALLBACK_WINDOW = 0x00010000;  // notices go to the target

// Message number of a finished block; the mixer's finished-play notices carry the same number.
inline constexpr std::uint32_t MM_WOM_DONE = 0x3BD;

class WaveOutDevice;  // opaque; one per open device
using HWAVEOUT = WaveOutDevice*;

// The notice of one finished block, posted to the notice target in the user-interface thread.
class WaveOutDoneEvent final : public QEvent {
  public:
    WaveOutDoneEvent(HWAVEOUT device, WAVEHDR* header);
    static QEvent::Type eventType();  // the same value for the whole run
    HWAVEOUT device() const { return device_; }
    WAVEHDR* header() const { return header_; }

  private:
    HWAVEOUT device_;
    WAVEHDR* header_;
};

std::uint32_t waveOutGetNumDevs();
WaveOutResult waveOutGetDevCaps(int deviceId, WAVEOUTCAPS* caps);
// With WAVE_FORMAT_QUERY: kWaveOutOk when the device can play `format`; handle and target are
// ignored. With CALLBACK_WINDOW: opens the device, notices go to `noticeTarget` (which must live
// in the calling thread and outlive the device, or be destroyed only after waveOutClose). With
// neither flag the device opens without notices.
WaveOutResult waveOutOpen(HWAVEOUT* handle, int deviceId, const PCMWAVEFORMAT* format,
                          QObject* noticeTarget, std::uint32_t flags);
WaveOutResult waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header);
WaveOutResult waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header);
WaveOutResult waveOutWrite(HWAVEOUT device, WAVEHDR* header);
WaveOutResult waveOutPause(HWAVEOUT device);
WaveOutResult waveOutRestart(HWAVEOUT device);
WaveOutResult waveOutReset(HWAVEOUT device);
WaveOutResult waveOutGetPosition(HWAVEOUT device, std::uint32_t* bytesPlayed);
WaveOutResult waveOutClose(HWAVEOUT device);

// Whether the output has played bytes written to the device: a sound server's stream that
// reached the playing state on its sink and was read by the server, an ALSA PCM that said it had
// played them, a silent driver that has played them by its clock. False while the output is away
// (wave_out.h, Outages), before anything written has reached it, and after it failed.
WaveOutResult waveOutReachesOutput(HWAVEOUT device, bool* reaches);

// Proves that the device plays: opens it in `format`, writes a block of silence, and runs the
// calling thread's event loop until the output has played part of it (waveOutReachesOutput) or
// `withinMs` have passed, then closes it. kWaveOutOk when it played; kWaveOutOutputAway when it
// opened and played nothing in time (a sink that does not exist, a server that takes the
// connection and never answers); else why it could not be opened. A QCoreApplication must exist.
WaveOutResult waveOutCheckPlays(int deviceId, const PCMWAVEFORMAT& format, std::uint32_t withinMs);

// A millisecond clock (wraps at 2^32); the scripted driver's clock while one is installed.
std::uint32_t timeGetTime();

// Chooses the driver for every later device query and open, from a text in the form of
// SORVANE_AUDIO. Returns false, changing nothing, for an unknown form. Devices already open keep
// their driver.
bool selectWaveOutDriver(std::string_view description);

}  // namespace platform
