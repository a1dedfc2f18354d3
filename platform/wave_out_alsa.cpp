// The ALSA driver: one device, the PCM named by SORVANE_AUDIO ("default" unless given), played
// by the stream device's writer thread. The PCM is handed signed 16-bit samples (output_gain.h),
// so that ALSA's pulse and PipeWire plug-ins never see 8-bit; a count of frames is the same in
// the mixer's bytes and in the PCM's samples.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/alsa/pcm_calls.h"
#include "platform/wave_out_internal.h"
#include "platform/wave_out_stream.h"

namespace platform {
namespace {

// Underruns recovered one after another without a frame getting through mean the output is
// gone, not late.
constexpr int kMaxRecoveriesWithoutProgress = 8;

// Closes the PCM through the call table it was opened with.
class PcmHandle {
  public:
    PcmHandle(const alsa::PcmCalls& calls, snd_pcm_t* pcm) : calls_(calls), pcm_(pcm) {}
    ~PcmHandle() {
        if (pcm_) calls_.close(pcm_);
    }
    PcmHandle(const PcmHandle&) = delete;
    PcmHandle& operator=(const PcmHandle&) = delete;
    snd_pcm_t* get() const { return pcm_; }
    const alsa::PcmCalls& calls() const { return calls_; }

  private:
    alsa::PcmCalls calls_;
    snd_pcm_t* pcm_;
};

// Opens `name`; null when ALSA refuses, with its error in `*error`.
std::unique_ptr<PcmHandle> openPcm(const alsa::PcmCalls& calls, const std::string& name,
                                   int* error = nullptr) {
    snd_pcm_t* pcm = nullptr;
    const int result = calls.open(&pcm, name.c_str());
    if (error) *error = result;
    if (result < 0 || pcm == nullptr) return nullptr;
    return std::make_unique<PcmHandle>(calls, pcm);
}

bool sameFormat(const PCMWAVEFORMAT& a, const PCMWAVEFORMAT& b) {
    return a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
           a.wBitsPerSample == b.wBitsPerSample;
}

bool isRecoverable(long error) {
    return error == -EPIPE || error == -ESTRPIPE || error == -EINTR;
}

// Opens `name` and sets it up for `format`; null when ALSA refuses.
std::unique_ptr<PcmHandle> openConfiguredPcm(const alsa::PcmCalls& calls, const std::string& name,
                                             const PCMWAVEFORMAT& format, alsa::PcmSetup* setup,
                                             bool* badFormat) {
    *badFormat = false;
    auto pcm = openPcm(calls, name);
    if (!pcm) return nullptr;
    if (calls.configure(pcm->get(), format.nChannels, format.nSamplesPerSec, setup) < 0 ||
        setup->bufferFrames == 0 || setup->periodFrames == 0) {
        *badFormat = true;
        return nullptr;
    }
    return pcm;
}

class AlsaSink final : public StreamSink {
  public:
    AlsaSink(std::unique_ptr<PcmHandle> pcm, const alsa::PcmSetup& setup, std::string pcmName,
             const PCMWAVEFORMAT& format)
        : pcm_(std::move(pcm)),
          calls_(pcm_->calls()),
          pcmName_(std::move(pcmName)),
          format_(format),
          frameBytes_(format.nBlockAlign) {
        takeSetup(setup);
    }

    bool takesBytes() const override { return true; }
    OutputSamples samples() const override { return OutputSamples::kSigned16; }
    std::uint64_t aheadBytes() const override { return bufferBytes_; }
    std::uint64_t minimumChunkBytes() const override { return periodBytes_; }
    std::chrono::milliseconds refreshInterval() const override { return refresh_; }

    Status write(const std::uint8_t* data, std::size_t bytes, std::size_t* accepted) override {
        *accepted = 0;
        const snd_pcm_sframes_t frames = calls_.writei(pcm_->get(), data, bytes / frameBytes_);
        if (frames >= 0) {
            recoveries_ = 0;
            *accepted = static_cast<std::size_t>(frames) * frameBytes_;
            return Status::kOk;
        }
        if (frames == -EAGAIN) return Status::kOk;
        if (frames == -ENODEV) return Status::kLost;
        return recover(static_cast<int>(frames));
    }

    Delay delay() override {
        Delay result;
        snd_pcm_sframes_t frames = 0;
        const int error = calls_.delay(pcm_->get(), &frames);
        if (error == 0) {
            result.known = true;
            result.bytes = frames > 0 ? static_cast<std::uint64_t>(frames) * frameBytes_ : 0;
        } else if (error == -EPIPE) {
            result.drained = true;  // an underrun: everything written has played
        } else if (error == -ENODEV) {
            result.status = Status::kLost;
        }
        // Other answers (a stream not started yet) leave the estimate to the clock.
        return result;
    }

    PauseResult pause(std::uint64_t* unplayedBytes) override {
        if (canPause_ && calls_.pause(pcm_->get(), 1) == 0) return PauseResult::kKeptBuffer;
        // Some PCMs claim pause support and then refuse it (ALSA's "null" does), and none
        // pauses a stream that has run dry: stop instead, and have the unplayed bytes written
        // again after the restart.
        return drop(unplayedBytes);
    }

    PauseResult resume(std::uint64_t* unplayedBytes) override {
        if (calls_.pause(pcm_->get(), 0) == 0) return PauseResult::kKeptBuffer;
        return drop(unplayedBytes);
    }

    std::uint64_t recoveries() const override { return recovered_.load(std::memory_order_relaxed); }

    Status discard() override {
        calls_.drop(pcm_->get());
        const int error = calls_.prepare(pcm_->get());
        if (error == -ENODEV) return Status::kLost;
        return error < 0 ? Status::kFailed : Status::kOk;
    }

    // A lost PCM is closed and the PCM opened again by name (a card plugged back in, a sound
    // server restarted), set up in the same format, perhaps with another buffer.
    bool canReopen() const override { return true; }
    bool reopen() override {
        pcm_.reset();
        alsa::PcmSetup setup;
        bool badFormat = false;
        pcm_ = openConfiguredPcm(calls_, pcmName_, format_, &setup, &badFormat);
        if (!pcm_) return false;
        takeSetup(setup);
        recoveries_ = 0;
        return true;
    }

  private:
    void takeSetup(const alsa::PcmSetup& setup) {
        bufferBytes_ = static_cast<std::uint64_t>(setup.bufferFrames) * frameBytes_;
        periodBytes_ = static_cast<std::uint64_t>(setup.periodFrames) * frameBytes_;
        canPause_ = setup.canPause;
        // The writer wakes when a block is due back or the buffer has room for a period; between
        // those, asking for the delay twice a buffer keeps the clock in step with the card's and
        // retries a write the card refused long before the buffer runs dry.
        const std::uint64_t bufferMs = bufferBytes_ * 1000 / format_.nAvgBytesPerSec;
        refresh_ = std::chrono::milliseconds(std::clamp<std::uint64_t>(bufferMs / 2, 5, 250));
    }

    // Drops the buffer, counting first what in it has not been heard (nothing after an underrun).
    PauseResult drop(std::uint64_t* unplayedBytes) {
        snd_pcm_sframes_t frames = 0;
        const bool known = calls_.delay(pcm_->get(), &frames) == 0 && frames > 0;
        *unplayedBytes = known ? static_cast<std::uint64_t>(frames) * frameBytes_ : 0;
        switch (discard()) {
            case Status::kOk:
            case Status::kRetry:
                return PauseResult::kDroppedBuffer;
            case Status::kLost:
                return PauseResult::kLost;
            case Status::kFailed:
                break;
        }
        return PauseResult::kFailed;
    }

    Status recover(int error) {
        if (!isRecoverable(error) || ++recoveries_ > kMaxRecoveriesWithoutProgress) {
            return Status::kFailed;
        }
        // A PCM that cannot be recovered is no longer there as it was: open it again.
        if (calls_.recover(pcm_->get(), error, 1) < 0) return Status::kLost;
        recovered_.fetch_add(1, std::memory_order_relaxed);
        return Status::kRetry;
    }

    std::unique_ptr<PcmHandle> pcm_;
    const alsa::PcmCalls calls_;
    const std::string pcmName_;
    const PCMWAVEFORMAT format_;
    const std::uint32_t frameBytes_;
    // Set up again when the PCM is opened again; writer thread only from then on.
    std::uint64_t bufferBytes_ = 0;
    std::uint64_t periodBytes_ = 0;
    std::chrono::milliseconds refresh_{20};
    bool canPause_ = false;
    int recoveries_ = 0;
    std::atomic<std::uint64_t> recovered_{0};
};

// ALSA's own description of a PCM: the first line of its hint, without the parenthesised part
// ("Discard all samples (playback) or ..." gives "Discard all samples"); else the PCM's name.
std::string describePcm(snd_pcm_t* pcm, const std::string& name) {
    std::string description;
    void** hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) == 0) {
        for (void** hint = hints; *hint != nullptr && description.empty(); ++hint) {
            char* hintName = snd_device_name_get_hint(*hint, "NAME");
            if (hintName != nullptr && name == hintName) {
                if (char* desc = snd_device_name_get_hint(*hint, "DESC")) {
                    description = desc;
                    std::free(desc);
                }
            }
            std::free(hintName);
        }
        snd_device_name_free_hint(hints);
    }
    description = description.substr(0, description.find('\n'));
    description = description.substr(0, description.find(" ("));
    while (!description.empty() && description.back() == ' ') description.pop_back();
    if (description.empty() && pcm != nullptr) {
        snd_pcm_info_t* info = nullptr;
        if (snd_pcm_info_malloc(&info) == 0) {
            if (snd_pcm_info(pcm, info) == 0 && snd_pcm_info_get_name(info) != nullptr) {
                description = snd_pcm_info_get_name(info);
            }
            snd_pcm_info_free(info);
        }
    }
    return description.empty() ? name : description;
}

// What a PCM said about itself when it was opened once to learn it: its name, its channels, and
// which formats it takes.
struct PcmProbe {
    std::string productName;
    std::uint16_t channels = 1;
    // The hardware parameters' whole space: signed 16-bit interleaved, and the ranges of channels
    // and rates.
    bool takesSamples = false;
    unsigned minChannels = 0, maxChannels = 0;
    unsigned minRate = 0, maxRate = 0;
    // The mixer's own formats (mono and stereo at 11025, 22050 and 44100 Hz), tested one by
    // one: a card may take only some rates of its range.
    std::vector<PCMWAVEFORMAT> mixerFormatsTaken;
};

constexpr std::uint32_t kMixerRates[] = {11025, 22050, 44100};

PCMWAVEFORMAT pcm8Format(std::uint16_t channels, std::uint32_t rate) {
    return {WAVE_FORMAT_PCM, channels, rate, rate * channels, channels, 8};
}

bool isMixerFormat(const PCMWAVEFORMAT& format) {
    return std::find(std::begin(kMixerRates), std::end(kMixerRates), format.nSamplesPerSec) !=
           std::end(kMixerRates);
}

// Learns what `pcm` takes from its hardware parameters, without configuring it.
bool probePcm(snd_pcm_t* pcm, const std::string& name, PcmProbe* probe) {
    probe->productName = describePcm(pcm, name);
    const alsa::HwParams params = alsa::allocateHwParams();
    if (!params) return false;
    snd_pcm_hw_params_t* hw = params.get();
    if (snd_pcm_hw_params_any(pcm, hw) >= 0 &&
        snd_pcm_hw_params_test_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED) == 0) {
        probe->takesSamples = snd_pcm_hw_params_test_format(pcm, hw, SND_PCM_FORMAT_S16) == 0;
        int dir = 0;
        if (snd_pcm_hw_params_get_channels_min(hw, &probe->minChannels) < 0 ||
            snd_pcm_hw_params_get_channels_max(hw, &probe->maxChannels) < 0 ||
            snd_pcm_hw_params_get_rate_min(hw, &probe->minRate, &dir) < 0 ||
            snd_pcm_hw_params_get_rate_max(hw, &probe->maxRate, &dir) < 0) {
            probe->takesSamples = false;
        }
        probe->channels = probe->maxChannels >= 2 ? 2 : 1;
        for (const std::uint16_t channels : {1, 2}) {
            for (const std::uint32_t rate : kMixerRates) {
                if (probe->takesSamples &&
                    snd_pcm_hw_params_test_channels(pcm, hw, channels) == 0 &&
                    snd_pcm_hw_params_test_rate(pcm, hw, rate, 0) == 0) {
                    probe->mixerFormatsTaken.push_back(pcm8Format(channels, rate));
                }
            }
        }
    }
    return true;
}

class AlsaDriver final : public WaveOutDriver {
  public:
    explicit AlsaDriver(std::string pcmName) : pcmName_(std::move(pcmName)) {
        alsa::silenceAlsaErrors();
    }

    std::uint32_t deviceCount() override { return probe() ? 1 : 0; }

    WaveOutResult capabilities(int deviceId, WAVEOUTCAPS* caps) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        if (!probe()) return kWaveOutNoDriver;
        setProductName(caps, probe_->productName);
        caps->wChannels = probe_->channels;
        caps->dwSupport = 0;
        return kWaveOutOk;
    }

    // Answers from what the driver already knows: the formats its devices have played, or what
    // the PCM said when it was probed. Every cue the game loads asks, in the user-interface
    // thread; opening a PCM for each (and through a sound server's plug-in, a connection) made
    // the window wait on the output, 30 s a cue with the server stopped.
    WaveOutResult query(int deviceId, const PCMWAVEFORMAT& format) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        if (!isPlayableFormat(format)) return kWaveOutBadFormat;
        if (playedFormat(format)) return kWaveOutOk;
        if (!probe()) return kWaveOutNoDriver;
        if (isMixerFormat(format)) {
            for (const PCMWAVEFORMAT& taken : probe_->mixerFormatsTaken) {
                if (sameFormat(taken, format)) return kWaveOutOk;
            }
            return kWaveOutBadFormat;
        }
        const bool inRange = probe_->takesSamples && format.nChannels >= probe_->minChannels &&
                             format.nChannels <= probe_->maxChannels &&
                             format.nSamplesPerSec >= probe_->minRate &&
                             format.nSamplesPerSec <= probe_->maxRate;
        return inRange ? kWaveOutOk : kWaveOutBadFormat;
    }

    WaveOutResult open(int deviceId, const PCMWAVEFORMAT& format, QObject* noticeTarget,
                       std::unique_ptr<WaveOutDevice>* device) override {
        if (deviceId != 0 && deviceId != WAVE_MAPPER) return kWaveOutBadDeviceId;
        if (!isPlayableFormat(format)) return kWaveOutBadFormat;
        alsa::PcmSetup setup;
        bool badFormat = false;
        auto pcm = openConfiguredPcm(alsa::currentPcmCalls(), pcmName_, format, &setup, &badFormat);
        if (!pcm) return badFormat ? kWaveOutBadFormat : kWaveOutNoDriver;
        if (!playedFormat(format)) playedFormats_.push_back(format);
        auto sink = std::make_unique<AlsaSink>(std::move(pcm), setup, pcmName_, format);
        return StreamDevice::open(format, std::move(sink), noticeTarget, device);
    }

  private:
    // Opens the PCM once to learn whether it exists, its name, its channels and its formats, and
    // keeps the answer. A PCM that cannot be opened is asked again next time.
    bool probe() {
        if (probe_) return true;
        const alsa::PcmCalls calls = alsa::currentPcmCalls();
        auto pcm = openPcm(calls, pcmName_);
        if (!pcm) return false;
        auto probe = std::make_unique<PcmProbe>();
        if (!probePcm(pcm->get(), pcmName_, probe.get())) return false;
        probe_ = std::move(probe);
        return true;
    }

    bool playedFormat(const PCMWAVEFORMAT& format) const {
        for (const PCMWAVEFORMAT& played : playedFormats_) {
            if (sameFormat(played, format)) return true;
        }
        return false;
    }

    std::string pcmName_;
    std::vector<PCMWAVEFORMAT> playedFormats_;
    std::unique_ptr<PcmProbe> probe_;
};

}  // namespace

std::shared_ptr<WaveOutDriver> makeAlsaWaveOutDriver(std::string pcmName) {
    return std::make_shared<AlsaDriver>(std::move(pcmName));
}

}  // namespace platform
