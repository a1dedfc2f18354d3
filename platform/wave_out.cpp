/*
 * Checks the arguments of the wave output calls and passes them on to the current driver or to an
 * open device. One registry, guarded by its mutex, holds the driver and the set of open handles.
 * The driver comes from the environment at first use and can be exchanged later. waveOutOpen adds
 * a device to the set, the calls on a handle look it up there, and waveOutClose takes it out and
 * deletes it. The mutex covers the registry only, so device and driver operations run without it,
 * apart from the driver's creation at first use.
 */
#include "platform/wave_out.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/log.h"
#include "platform/wave_out_internal.h"

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    std::shared_ptr<WaveOutDriver> driver;
    bool driverChosen = false;
    // Handles of the devices that are open, so that a stale or forged handle is refused.
    std::unordered_set<WaveOutDevice*> openDevices;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::shared_ptr<WaveOutDriver> currentDriver() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The flag is separate from the pointer because an unknown setting leaves the driver null:
    // that answer is kept too, and the message is printed once.
    if (!r.driverChosen) {
        const char* env = std::getenv("SORVANE_AUDIO");
        // A string_view must not be built from a null pointer, so an unset variable becomes an
        // empty view and chooses the same driver as an empty value.
        r.driver = makeWaveOutDriver(env ? std::string_view(env) : std::string_view());
        r.driverChosen = true;
        // A typing error would otherwise silently mean "no sound output".
        if (!r.driver) {
            std::fprintf(stderr,
                         "sorvane: SORVANE_AUDIO=\"%s\" names no sound output (use pulse, "
                         "pulse:SINK, alsa, alsa:PCM, null or capture:PATH)\n",
                         env);
        }
    }
    // The caller gets its own reference, so the driver lives through the call even if
    // exchangeWaveOutDriver replaces it meanwhile.
    return r.driver;
}

WaveOutDevice* findDevice(HWAVEOUT handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The handle is compared as a pointer value and not dereferenced, so a stale one can be looked
    // up. The result is used after the lock is released, which relies on waveOutClose running in
    // the same thread as the other calls.
    return r.openDevices.count(handle) ? handle : nullptr;
}

void logOpen(WaveOutDriver& driver, int deviceId, const PCMWAVEFORMAT& format,
             WaveOutResult result) {
    const char* output = std::getenv("SORVANE_AUDIO");
    WAVEOUTCAPS caps{};
    if (driver.capabilities(deviceId, &caps) != kWaveOutOk) caps.szPname[0] = '\0';
    if (result != kWaveOutOk) {
        logEvent("sound output \"%s\" (SORVANE_AUDIO=%s) could not be opened: error %u",
                 caps.szPname, output ? output : "", result);
        return;
    }
    logEvent("sound output \"%s\" (SORVANE_AUDIO=%s), device %d: %u Hz, %u-bit, %s", caps.szPname,
             output ? output : "", deviceId, format.nSamplesPerSec, format.wBitsPerSample,
             format.nChannels == 1 ? "mono" : "stereo");
}

}  // namespace

std::shared_ptr<WaveOutDriver> makeWaveOutDriver(std::string_view description) {
    // A desktop's sound server is reached directly when one answers, else ALSA's default.
    if (description.empty()) {
        return pulseServerAnswers() ? makePulseWaveOutDriver("") : makeAlsaWaveOutDriver("default");
    }
    if (description == "alsa") return makeAlsaWaveOutDriver("default");
    if (description == "pulse") return makePulseWaveOutDriver("");
    // The prefix is six characters long, so "pulse:hdmi" passes on "hdmi", while "pulse:" alone
    // fails the size test and ends at nullptr. The alsa and capture forms work alike.
    if (description.starts_with("pulse:") && description.size() > 6) {
        return makePulseWaveOutDriver(std::string(description.substr(6)));
    }
    if (description.starts_with("alsa:") && description.size() > 5) {
        return makeAlsaWaveOutDriver(std::string(description.substr(5)));
    }
    if (description == "null") return makeNullWaveOutDriver();
    if (description.starts_with("capture:") && description.size() > 8) {
        return makeCaptureWaveOutDriver(std::string(description.substr(8)));
    }
    return nullptr;
}

std::shared_ptr<WaveOutDriver> exchangeWaveOutDriver(std::shared_ptr<WaveOutDriver> driver) {
    currentDriver();  // the environment's choice is made once, before any replacement
    Registry& r = registry();
    // Locked only after currentDriver has returned, since that function takes the same mutex and a
    // std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(r.mutex);
    std::swap(r.driver, driver);
    return driver;
}

bool selectWaveOutDriver(std::string_view description) {
    auto driver = makeWaveOutDriver(description);
    if (!driver) return false;
    exchangeWaveOutDriver(std::move(driver));
    return true;
}

std::uint32_t waveOutGetNumDevs() {
    auto driver = currentDriver();
    return driver ? driver->deviceCount() : 0;
}

WaveOutResult waveOutGetDevCaps(int deviceId, WAVEOUTCAPS* caps) {
    if (caps == nullptr) return kWaveOutInvalidParam;
    auto driver = currentDriver();
    if (!driver) return kWaveOutBadDeviceId;
    return driver->capabilities(deviceId, caps);
}

WaveOutResult waveOutOpen(HWAVEOUT* handle, int deviceId, const PCMWAVEFORMAT* format,
                          QObject* noticeTarget, std::uint32_t flags) {
    if (format == nullptr) return kWaveOutInvalidParam;
    // The two known flags make the mask 0x00010001; a flag such as 0x2 lies outside it and is
    // refused.
    if (flags & ~(WAVE_FORMAT_QUERY | CALLBACK_WINDOW)) return kWaveOutInvalidFlag;
    auto driver = currentDriver();
    if (!driver) return kWaveOutBadDeviceId;
    // Answered before the handle is checked, so a query may pass a null handle.
    if (flags & WAVE_FORMAT_QUERY) return driver->query(deviceId, *format);
    if (handle == nullptr) return kWaveOutInvalidParam;
    if (flags & CALLBACK_WINDOW) {
        // Notices travel through Qt's event queue, which needs the application object.
        if (noticeTarget == nullptr || QCoreApplication::instance() == nullptr) {
            return kWaveOutInvalidParam;
        }
    } else {
        // A target given without CALLBACK_WINDOW is dropped here, so the driver sees null and the
        // device opens without notices.
        noticeTarget = nullptr;
    }
    std::unique_ptr<WaveOutDevice> device;
    const WaveOutResult result = driver->open(deviceId, *format, noticeTarget, &device);
    if (logEnabled()) logOpen(*driver, deviceId, *format, result);
    if (result != kWaveOutOk) return result;
    // Ownership moves from the unique_ptr to the registered handle, to be deleted in waveOutClose.
    // The failure returns above leave the caller's handle unwritten.
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    *handle = device.release();
    r.openDevices.insert(*handle);
    return kWaveOutOk;
}

WaveOutResult waveOutPrepareHeader(HWAVEOUT handle, WAVEHDR* header) {
    WaveOutDevice* device = findDevice(handle);
    if (!device) return kWaveOutInvalidHandle;
    if (!header) return kWaveOutInvalidParam;
    return device->prepare(header);
}

WaveOutResult waveOutUnprepareHeader(HWAVEOUT handle, WAVEHDR* header) {
    WaveOutDevice* device = findDevice(handle);
    if (!device) return kWaveOutInvalidHandle;
    if (!header) return kWaveOutInvalidParam;
    return device->unprepare(header);
}

WaveOutResult waveOutWrite(HWAVEOUT handle, WAVEHDR* header) {
    WaveOutDevice* device = findDevice(handle);
    if (!device) return kWaveOutInvalidHandle;
    if (!header) return kWaveOutInvalidParam;
    return device->write(header);
}

WaveOutResult waveOutPause(HWAVEOUT handle) {
    WaveOutDevice* device = findDevice(handle);
    return device ? device->pause() : kWaveOutInvalidHandle;
}

WaveOutResult waveOutRestart(HWAVEOUT handle) {
    WaveOutDevice* device = findDevice(handle);
    return device ? device->restart() : kWaveOutInvalidHandle;
}

WaveOutResult waveOutReset(HWAVEOUT handle) {
    WaveOutDevice* device = findDevice(handle);
    return device ? device->reset() : kWaveOutInvalidHandle;
}

WaveOutResult waveOutGetPosition(HWAVEOUT handle, std::uint32_t* bytesPlayed) {
    WaveOutDevice* device = findDevice(handle);
    if (!device) return kWaveOutInvalidHandle;
    if (!bytesPlayed) return kWaveOutInvalidParam;
    return device->position(bytesPlayed);
}

WaveOutResult waveOutClose(HWAVEOUT handle) {
    WaveOutDevice* device = findDevice(handle);
    if (!device) return kWaveOutInvalidHandle;
    const WaveOutResult result = device->close();
    // A device that refuses to close stays registered, so its handle still works and the close can
    // be tried again.
    if (result != kWaveOutOk) return result;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        // Erased before the delete, so that findDevice cannot return a pointer to a destroyed
        // device.
        r.openDevices.erase(device);
    }
    delete device;
    return kWaveOutOk;
}

WaveOutResult waveOutReachesOutput(HWAVEOUT handle, bool* reaches) {
    WaveOutDevice* device = findDevice(handle);
    if (!device) return kWaveOutInvalidHandle;
    if (!reaches) return kWaveOutInvalidParam;
    *reaches = device->reachesOutput();
    return kWaveOutOk;
}

WaveOutResult waveOutCheckPlays(int deviceId, const PCMWAVEFORMAT& format, std::uint32_t withinMs) {
    if (QCoreApplication::instance() == nullptr) return kWaveOutInvalidParam;
    QObject notices;
    HWAVEOUT device = nullptr;
    const WaveOutResult opened = waveOutOpen(&device, deviceId, &format, &notices, CALLBACK_WINDOW);
    if (opened != kWaveOutOk) return opened;
    // A tenth of a second of silence: enough for any output to start on, nothing to hear.
    std::vector<std::uint8_t> silence(
        std::max<std::size_t>(format.nAvgBytesPerSec / 10, format.nBlockAlign), 0x80);
    // At 22050 bytes a second the block is 2205 bytes. The lower bound of one frame keeps it from
    // being empty when the rate divided by ten rounds down to 0.
    WAVEHDR header{silence.data(), static_cast<std::uint32_t>(silence.size()), 0, 0, 0};
    bool reaches = false;
    // If either call fails, reaches stays false and control still passes through the cleanup
    // below, giving kWaveOutOutputAway.
    if (waveOutPrepareHeader(device, &header) == kWaveOutOk &&
        waveOutWrite(device, &header) == kWaveOutOk) {
        QDeadlineTimer deadline(static_cast<qint64>(withinMs));
        // The loop wakes at least this often to look; the output's own events wake it too.
        QTimer look;
        // WaitForMoreEvents blocks until an event comes; without this timer, an output that posts
        // nothing could hold the loop past its deadline.
        look.start(10);
        // The device is asked before the deadline is tested, so even a withinMs of 0 gets one
        // look.
        while (waveOutReachesOutput(device, &reaches) == kWaveOutOk && !reaches &&
               !deadline.hasExpired()) {
            // Other events of the calling thread are handled here too, so its handlers may run
            // before this function returns.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    // The order matters: the reset marks the block done, so that unprepare is not refused as still
    // playing, and the close then drops undelivered notices. All three come before the header, its
    // bytes and the notice target go out of scope.
    waveOutReset(device);
    waveOutUnprepareHeader(device, &header);
    waveOutClose(device);
    return reaches ? kWaveOutOk : kWaveOutOutputAway;
}

std::uint32_t timeGetTime() {
    auto driver = currentDriver();
    // The driver's clock comes first so that a scripted driver can control time; with no driver,
    // the steady clock still answers.
    return driver ? driver->clockMs() : steadyClockMs();
}

}  // namespace platform
