// Session creation and ending, handle checks and the settings of WAVEMIX.INI.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "platform/locations.h"
#include "platform/log.h"
#include "platform/profile.h"
#include "wavemix/channels_internal.h"
#include "wavemix/messages_internal.h"
#include "wavemix/service_internal.h"
#include "wavemix/session_internal.h"

namespace wavemix {
namespace {

std::string& configPathOverride() {
    static std::string path;
    return path;
}

TWaveMixNoticeErrorHandler& noticeHandlerSlot() {
    static TWaveMixNoticeErrorHandler handler = nullptr;
    return handler;
}

constexpr PCMWAVEFORMAT kInitialFormat = {1, 1, 11025, 11025, 1, 8};

constexpr char kDefaultSection[] = "default";

// The one session record; UnitState::liveSession points at it while it exists.
std::unique_ptr<TSessionRec>& sessionRecord() {
    static std::unique_ptr<TSessionRec> record;
    return record;
}

// Releases the session record, zeroed first (an ended session and a failed creation alike).
void discardRecord(TSessionRec* record) {
    std::memset(static_cast<void*>(record), 0, sizeof *record);
    unit().currentSession = nullptr;
    unit().liveSession = nullptr;
    sessionRecord().reset();
}

}  // namespace

UnitState& unit() {
    static UnitState state;
    return state;
}

void setConfigFilePath(const std::string& path) {
    configPathOverride() = path;
}

std::string configFilePath() {
    if (!configPathOverride().empty()) return configPathOverride();
    return platform::mixerConfigFile();
}

TWaveMixNoticeErrorHandler noticeErrorHandler() {
    return noticeHandlerSlot();
}

TSessionRec* ValidateSession(hMixSession session) {
    // Only the one live record is ever dereferenced, so a released handle is refused without
    // reading the memory it pointed to.
    if (session == nullptr || session != unit().liveSession || session->wMagic != kSessionMagic ||
        session->wMagicEnd != kSessionMagic) {
        throw EWaveMixError(msg::kInvalidSession);
    }
    return session;
}

int32_t BlockLenSetting(int32_t fallbackBlockLen, const PCMWAVEFORMAT& format,
                        int32_t deviceSectionBlockLen) {
    int64_t length = deviceSectionBlockLen;
    if (length == 0) length = fallbackBlockLen;
    if (length == 0) length = static_cast<int64_t>(format.nSamplesPerSec / 11025) * 2048;
    length = std::clamp<int64_t>(length, 512, kBlockCapacityBytes);
    // A block holds whole frames: a stereo block of odd length would put every later block on
    // the other channel's bytes.
    const int64_t frameBytes = std::max<int64_t>(format.nBlockAlign, 1);
    return static_cast<int32_t>(length - length % frameBytes);
}

}  // namespace wavemix

using namespace wavemix;

void WaveMixSetNoticeErrorHandler(TWaveMixNoticeErrorHandler handler) {
    noticeHandlerSlot() = handler;
}

hMixSession WaveMixInitWithConfig(const TMixConfig* config) {
    if (unit().currentSession != nullptr) throw EWaveMixError(msg::kSessionAlreadyInitialized);
    // The callback target is a plain QObject created when the device is taken; there is no
    // window class to register here.
    InitEntryPool();
    if (config != nullptr && config->wSize != sizeof(TMixConfig)) config = nullptr;

    const uint32_t deviceCount = platform::waveOutGetNumDevs();
    if (deviceCount == 0) throw EWaveMixError(msg::kNoDevices);

    sessionRecord().reset(new (std::nothrow) TSessionRec{});
    TSessionRec* session = sessionRecord().get();
    if (session == nullptr) throw EWaveMixError(msg::kOutOfMemory);
    session->wMagic = kSessionMagic;
    session->wMagicEnd = kSessionMagic;
    std::fill(std::begin(session->aQueue), std::end(session->aQueue), MIX_CLOSED);
    session->wfOut = kInitialFormat;
    unit().currentSession = session;
    unit().liveSession = session;

    const platform::Profile profile = platform::Profile::fromFile(configFilePath());
    const char* fallbackSection = kDefaultSection;
    const int32_t fallbackRemix = profile.intValue(fallbackSection, "Remix", 1);
    const int32_t fallbackGoodWavePos = profile.intValue(fallbackSection, "GoodWavePos", 0);
    const int32_t fallbackWaveBlocks = profile.intValue(fallbackSection, "WaveBlocks", 3);
    const int32_t fallbackBlockLen = static_cast<int32_t>(
        static_cast<uint32_t>(profile.intValue(fallbackSection, "WaveBlockLen", 0)) & 0xFFFCu);
    const int32_t fallbackRate = profile.intValue(fallbackSection, "SamplesPerSec", 11);
    std::strcpy(session->szSection, kDefaultSection);

    session->iDeviceId = profile.intValue("general", "WaveOutDevice", 0);
    if (static_cast<int64_t>(session->iDeviceId) >= static_cast<int64_t>(deviceCount)) {
        session->iDeviceId = platform::WAVE_MAPPER;
    }

    platform::WAVEOUTCAPS caps{};
    if (platform::waveOutGetDevCaps(session->iDeviceId, &caps) != platform::kWaveOutOk) {
        caps = {};
        std::strcpy(caps.szPname, msg::kUnknownDevice);
        caps.wChannels = 1;
        caps.dwSupport = 0;
    }
    caps.szPname[sizeof caps.szPname - 1] = '\0';
    const std::string productName = caps.szPname;
    if (caps.dwSupport & platform::WAVECAPS_SYNC) {
        discardRecord(session);
        throw EWaveMixError(productName + msg::kSynchronousDeviceSuffix);
    }
    if (profile.intValue("not compatible", productName, 0) != 0) {
        discardRecord(session);
        throw EWaveMixError(productName + msg::kNotCompatibleSuffix);
    }
    std::strncpy(session->szSection, productName.c_str(), sizeof session->szSection - 1);
    const char* section = session->szSection;

    session->pRemix =
        profile.intValue(section, "Remix", fallbackRemix) == 2 ? RemixDelay : RemixRewrite;
    session->bGoodWavePos =
        static_cast<uint8_t>(profile.intValue(section, "GoodWavePos", fallbackGoodWavePos) & 0xFF);
    session->nBlocks =
        std::clamp(profile.intValue(section, "WaveBlocks", fallbackWaveBlocks), 2, 6);

    if (config != nullptr && (config->dwFlags & MIX_CFG_CHANNELS) && config->wChannels > 1 &&
        caps.wChannels > 1) {
        session->wfOut.nChannels = 2;
        session->wfOut.nBlockAlign = 2;
    }
    int32_t rateCode = profile.intValue(section, "SamplesPerSec", fallbackRate);
    if (config != nullptr && (config->dwFlags & MIX_CFG_RATE) &&
        (config->wRate == 11 || config->wRate == 22 || config->wRate == 44)) {
        rateCode = config->wRate;
    }
    if (rateCode == 22) session->wfOut.nSamplesPerSec = 22050;
    if (rateCode == 44) session->wfOut.nSamplesPerSec = 44100;
    session->wfOut.nAvgBytesPerSec = session->wfOut.nChannels * session->wfOut.nSamplesPerSec;

    session->nBlockLen = BlockLenSetting(fallbackBlockLen, session->wfOut,
                                         profile.intValue(section, "WaveBlockLen", 0));
    platform::logEvent(
        "mixer session on \"%s\": %u Hz, 8-bit, %s, %d blocks of %u bytes, %s remix, play "
        "position from the %s",
        section, static_cast<unsigned>(session->wfOut.nSamplesPerSec),
        session->wfOut.nChannels == 1 ? "mono" : "stereo", static_cast<int>(session->nBlocks),
        static_cast<unsigned>(session->nBlockLen),
        session->pRemix == RemixDelay ? "delay" : "rewrite",
        session->bGoodWavePos ? "device's byte counter" : "clock");
    return session;
}

hMixSession WaveMixInit() {
    const TMixConfig config = {sizeof(TMixConfig), 0, 0, 0};
    return WaveMixInitWithConfig(&config);
}

void WaveMixEndSession(hMixSession handle) {
    TSessionRec* session = ValidateSession(handle);
    unit().currentSession = session;
    WaveMixActivate(session, false);
    WaveMixChannelClose(session, 0, MIX_ALL);
    // Closing the channels returned the held plays to the pool with the queued ones.
    discardRecord(session);
}
