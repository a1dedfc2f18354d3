#include "platform/wave_out.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>

#include "platform/log.h"
#include "platform/output_gain.h"
#include "platform/wave_out_internal.h"

namespace platform {
namespace {

// A block longer than this is refused: nothing the mixer writes comes near it, and it bounds the
// copy a write makes.
constexpr std::uint32_t kMaxBlockBytes = 1u << 24;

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
    if (!r.driverChosen) {
        const char* env = std::getenv("SORVANE_AUDIO");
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
    return r.driver;
}

WaveOutDevice* findDevice(HWAVEOUT handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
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

WaveOutDoneEvent::WaveOutDoneEvent(HWAVEOUT device, WAVEHDR* header)
    : QEvent(eventType()), device_(device), header_(header) {}

QEvent::Type WaveOutDoneEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WaveOutDevice::WaveOutDevice(QObject* noticeTarget) : noticeTarget_(noticeTarget) {}

WaveOutDevice::~WaveOutDevice() = default;

WaveOutResult WaveOutDevice::prepare(WAVEHDR* header) {
    if (header->lpData == nullptr || header->dwBufferLength == 0 ||
        header->dwBufferLength > kMaxBlockBytes) {
        return kWaveOutInvalidParam;
    }
    if (header->dwFlags & WHDR_INQUEUE) return kWaveOutStillPlaying;
    header->dwFlags |= WHDR_PREPARED;
    return kWaveOutOk;
}

WaveOutResult WaveOutDevice::unprepare(WAVEHDR* header) {
    if (header->dwFlags & WHDR_INQUEUE) return kWaveOutStillPlaying;
    header->dwFlags &= ~WHDR_PREPARED;
    return kWaveOutOk;
}

WaveOutResult WaveOutDevice::write(WAVEHDR* header) {
    if (!(header->dwFlags & WHDR_PREPARED)) return kWaveOutUnprepared;
    if (header->dwFlags & WHDR_INQUEUE) return kWaveOutStillPlaying;
    if (header->lpData == nullptr || header->dwBufferLength == 0 ||
        header->dwBufferLength > kMaxBlockBytes) {
        return kWaveOutInvalidParam;
    }
    const WaveOutResult result = queueAtOutputVolume(header);
    if (result != kWaveOutOk) return result;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    return kWaveOutOk;
}

// The driver copies the block while it queues it, so it is shown the scaled bytes for that call
// only, and the caller's block keeps the mixer's bytes.
WaveOutResult WaveOutDevice::queueAtOutputVolume(WAVEHDR* header) {
    if (outputVolume().isFull()) return queueBlock(header);
    const std::size_t bytes = header->dwBufferLength;
    if (scaled_.size() < bytes) {
        try {
            scaled_.resize(bytes);
        } catch (const std::bad_alloc&) {
            return kWaveOutNoMemory;
        }
    }
    scaleToOutputVolume(header->lpData, scaled_.data(), bytes);
    std::uint8_t* const mixed = header->lpData;
    header->lpData = scaled_.data();
    const WaveOutResult result = queueBlock(header);
    header->lpData = mixed;
    return result;
}

void WaveOutDevice::returnBlock(WAVEHDR* header) {
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
    if (noticeTarget_) {
        QCoreApplication::postEvent(noticeTarget_, new WaveOutDoneEvent(this, header));
    }
}

void WaveOutDevice::returnBlockSilently(WAVEHDR* header) {
    header->dwFlags = (header->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
}

void WaveOutDevice::dropPendingNotices() {
    if (noticeTarget_) {
        QCoreApplication::removePostedEvents(noticeTarget_, WaveOutDoneEvent::eventType());
    }
}

std::uint32_t WaveOutDriver::clockMs() {
    return steadyClockMs();
}

std::uint32_t steadyClockMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool isPlayableFormat(const PCMWAVEFORMAT& format) {
    return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 8 &&
           (format.nChannels == 1 || format.nChannels == 2) && format.nSamplesPerSec >= 1000 &&
           format.nSamplesPerSec <= 192000 && format.nBlockAlign == format.nChannels &&
           format.nAvgBytesPerSec == format.nSamplesPerSec * format.nChannels;
}

void setProductName(WAVEOUTCAPS* caps, std::string_view name) {
    std::size_t bytes = std::min<std::size_t>(name.size(), sizeof(caps->szPname) - 1);
    // Never end inside a UTF-8 sequence: back up over continuation bytes.
    if (bytes < name.size()) {
        while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80) --bytes;
    }
    std::memset(caps->szPname, 0, sizeof(caps->szPname));
    std::memcpy(caps->szPname, name.data(), bytes);
}

std::shared_ptr<WaveOutDriver> makeWaveOutDriver(std::string_view description) {
    // A desktop's sound server is reached directly when one answers, else ALSA's default.
    if (description.empty()) {
        return pulseServerAnswers() ? makePulseWaveOutDriver("") : makeAlsaWaveOutDriver("default");
    }
    if (description == "alsa") return makeAlsaWaveOutDriver("default");
    if (description == "pulse") return makePulseWaveOutDriver("");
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
    if (flags & ~(WAVE_FORMAT_QUERY | CALLBACK_WINDOW)) return kWaveOutInvalidFlag;
    auto driver = currentDriver();
    if (!driver) return kWaveOutBadDeviceId;
    if (flags & WAVE_FORMAT_QUERY) return driver->query(deviceId, *format);
    if (handle == nullptr) return kWaveOutInvalidParam;
    if (flags & CALLBACK_WINDOW) {
        // Notices travel through Qt's event queue, which needs the application object.
        if (noticeTarget == nullptr || QCoreApplication::instance() == nullptr) {
            return kWaveOutInvalidParam;
        }
    } else {
        noticeTarget = nullptr;
    }
    std::unique_ptr<WaveOutDevice> device;
    const WaveOutResult result = driver->open(deviceId, *format, noticeTarget, &device);
    if (logEnabled()) logOpen(*driver, deviceId, *format, result);
    if (result != kWaveOutOk) return result;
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
    if (result != kWaveOutOk) return result;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        r.openDevices.erase(device);
    }
    delete device;
    return kWaveOutOk;
}

std::uint32_t timeGetTime() {
    auto driver = currentDriver();
    return driver ? driver->clockMs() : steadyClockMs();
}

}  // namespace platform
