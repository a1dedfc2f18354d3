// Creating and ending a session: the top of the mixer. Creation builds the whole session (record,
// plays, the settings of WAVEMIX.INI) before publishing it; ending releases the device and closes
// the channels through their own operations, then retires the record.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/log.h"
#include "platform/profile.h"
#include "wavemix/mixer_unit_internal.h"
#include "wavemix/remix_internal.h"

using namespace wavemix;

namespace {

constexpr PCMWAVEFORMAT kInitialFormat = {1, 1, 11025, 11025, 1, 8};

constexpr char kDefaultSection[] = "default";

// The section "default": the fallbacks of every setting read from the device's own section.
struct FallbackSettings {
    int32_t remix;
    int32_t goodWavePos;
    int32_t waveBlocks;
    int32_t blockLen;
    int32_t rateCode;
};

FallbackSettings readFallbacks(const platform::Profile& profile) {
    const char* section = kDefaultSection;
    return {
        profile.intValue(section, "Remix", 1),
        profile.intValue(section, "GoodWavePos", 0),
        profile.intValue(section, "WaveBlocks", 3),
        // Only the low 16 bits count, rounded down to a multiple of 4.
        static_cast<int32_t>(static_cast<uint32_t>(profile.intValue(section, "WaveBlockLen", 0)) &
                             0xFFFCu),
        profile.intValue(section, "SamplesPerSec", 11),
    };
}

// The capabilities of the device, or those of an "Unknown Device" with one channel and no
// support bits when the query fails.
struct DeviceCapabilities {
    platform::WAVEOUTCAPS caps;
    bool named;  // false for the "Unknown Device" of a failed query
};

DeviceCapabilities deviceCapabilities(int32_t deviceId) {
    DeviceCapabilities found{{}, true};
    platform::WAVEOUTCAPS& caps = found.caps;
    if (platform::waveOutGetDevCaps(deviceId, &caps) != platform::kWaveOutOk) {
        caps = {};
        std::strcpy(caps.szPname, WaveMixMessageText(WaveMixMessage::UnknownDevice));
        caps.wChannels = 1;
        caps.dwSupport = 0;
        found.named = false;
    }
    caps.szPname[sizeof caps.szPname - 1] = '\0';
    return found;
}

// Raises for a device the mixer cannot play on: a synchronous one, or one WAVEMIX.INI lists as
// not compatible.
void refuseUnusableDevice(const platform::Profile& profile, const DeviceCapabilities& device) {
    const std::string productName = device.caps.szPname;
    const auto refused = [&](WaveMixMessage message) {
        return device.named ? EWaveMixError(message, productName)
                            : EWaveMixError(message, WaveMixMessage::UnknownDevice);
    };
    if (device.caps.dwSupport & platform::WAVECAPS_SYNC)
        throw refused(WaveMixMessage::SynchronousDevice);
    if (profile.intValue("not compatible", productName, 0) != 0) {
        throw refused(WaveMixMessage::NotCompatible);
    }
}

// The settings of the device's section, with the fallbacks as defaults, and the creation
// request's channels and rate.
void applyDeviceSettings(TSessionRec& session, const platform::Profile& profile,
                         const FallbackSettings& fallback, const TMixConfig* config,
                         const platform::WAVEOUTCAPS& caps) {
    const char* section = session.szSection;
    session.pRemix =
        profile.intValue(section, "Remix", fallback.remix) == 2 ? RemixDelay : RemixRewrite;
    session.bGoodWavePos =
        static_cast<uint8_t>(profile.intValue(section, "GoodWavePos", fallback.goodWavePos) & 0xFF);
    session.nBlocks =
        std::clamp(profile.intValue(section, "WaveBlocks", fallback.waveBlocks), 2, 6);

    if (config != nullptr && (config->dwFlags & MIX_CFG_CHANNELS) && config->wChannels > 1 &&
        caps.wChannels > 1) {
        session.wfOut.nChannels = 2;
        session.wfOut.nBlockAlign = 2;
    }
    int32_t rateCode = profile.intValue(section, "SamplesPerSec", fallback.rateCode);
    if (config != nullptr && (config->dwFlags & MIX_CFG_RATE) &&
        (config->wRate == 11 || config->wRate == 22 || config->wRate == 44)) {
        rateCode = config->wRate;
    }
    if (rateCode == 22) session.wfOut.nSamplesPerSec = 22050;
    if (rateCode == 44) session.wfOut.nSamplesPerSec = 44100;
    session.wfOut.nAvgBytesPerSec = session.wfOut.nChannels * session.wfOut.nSamplesPerSec;

    session.nBlockLen = BlockLenSetting(fallback.blockLen, session.wfOut,
                                        profile.intValue(section, "WaveBlockLen", 0));
}

void logSession(const TSessionRec& session) {
    platform::logEvent(
        "mixer session on \"%s\": %u Hz, 8-bit, %s, %d blocks of %u bytes, %s remix, play "
        "position from the %s",
        session.szSection, static_cast<unsigned>(session.wfOut.nSamplesPerSec),
        session.wfOut.nChannels == 1 ? "mono" : "stereo", static_cast<int>(session.nBlocks),
        static_cast<unsigned>(session.nBlockLen),
        session.pRemix == RemixDelay ? "delay" : "rewrite",
        session.bGoodWavePos ? "device's byte counter" : "clock");
}

}  // namespace

hMixSession WaveMixInitWithConfig(const TMixConfig* config) {
    if (unit().liveSession != nullptr)
        throw EWaveMixError(WaveMixMessage::SessionAlreadyInitialized);
    // The callback target is a plain QObject created when the device is taken; there is no
    // window class to register here. Publishing the session rebuilds the entry pool.
    if (config != nullptr && config->wSize != sizeof(TMixConfig)) config = nullptr;

    const uint32_t deviceCount = platform::waveOutGetNumDevs();
    if (deviceCount == 0) throw EWaveMixError(WaveMixMessage::NoDevices);

    // Nothing is published until the session is complete: a failure below frees it whole.
    std::unique_ptr<TSessionRec> record = newSessionRecord();
    TSessionRec& session = *record;
    session.wMagic = kSessionMagic;
    session.wMagicEnd = kSessionMagic;
    session.wfOut = kInitialFormat;

    // Without a file named by the program (or with one that cannot be read), every setting has its
    // built-in value.
    const platform::Profile profile = platform::Profile::fromFile(unit().configFile);
    const FallbackSettings fallback = readFallbacks(profile);
    std::strcpy(session.szSection, kDefaultSection);

    session.iDeviceId = profile.intValue("general", "WaveOutDevice", 0);
    if (static_cast<int64_t>(session.iDeviceId) >= static_cast<int64_t>(deviceCount)) {
        session.iDeviceId = platform::WAVE_MAPPER;
    }
    const DeviceCapabilities device = deviceCapabilities(session.iDeviceId);
    refuseUnusableDevice(profile, device);
    const platform::WAVEOUTCAPS& caps = device.caps;
    const std::string productName = caps.szPname;
    std::strncpy(session.szSection, productName.c_str(), sizeof session.szSection - 1);
    applyDeviceSettings(session, profile, fallback, config, caps);

    logSession(session);
    return unit().publishSession(std::move(record));
}

hMixSession WaveMixInit() {
    const TMixConfig config = {sizeof(TMixConfig), 0, 0, 0};
    return WaveMixInitWithConfig(&config);
}

void WaveMixEndSession(hMixSession handle) {
    TSessionRec* session = ValidateSession(handle);
    WaveMixActivate(session, false);
    WaveMixChannelClose(session, 0, MIX_ALL);
    // Closing the channels returned the held plays to the pool with the queued ones.
    unit().retireSession();
}
