#include "game/cue_player.h"

#include <sys/stat.h>

#include <algorithm>

namespace game {

void CuePlayer::preload(const std::string& path) {
    for (TLoadedWave*& slot : cue_waves) slot = mixer_.LoadWave(path.c_str());
}

void CuePlayer::play(std::int32_t channel, const std::string& path) {
    releaseFinished();
    if (path.empty()) return;
    TLoadedWave*& slot = cue_waves[static_cast<std::size_t>(channel)];
    std::optional<FileStamp>& slot_stamp = stamps_[static_cast<std::size_t>(channel)];
    const std::optional<FileStamp> stamp = stampOf(path);
    if (slot != nullptr && WaveMixWaveInUse(mixer_.session(), slot)) {
        const bool unchanged = stamp && slot_stamp == stamp;
        // A file changing under plays that still sound would otherwise add a copy a press: past
        // the bound the slot's wave of the same file plays again, and a cue of another file is
        // silent.
        const bool no_room = replaced_.size() >= kMostReplacedWaves;
        const bool same_file = slot_stamp && slot_stamp->path == path;
        if (unchanged || (no_room && same_file)) {
            mixer_.Play(channel, slot, nullptr, 0, 0);
            ++played_;
            return;
        }
        if (no_room) return;
    }
    // Room for the slot's wave first, so that a loaded wave always finds its place.
    replaced_.reserve(replaced_.size() + 1);
    TLoadedWave* wave = mixer_.LoadWave(path.c_str());
    if (slot != nullptr) replaced_.push_back(slot);
    slot = wave;
    slot_stamp = stamp;
    mixer_.Play(channel, wave, nullptr, 0, 0);
    ++played_;
}

void CuePlayer::release() noexcept {
    // Each wave is released on its own, so one that fails leaves no other loaded.
    const auto release = [this](TLoadedWave* wave) {
        if (wave == nullptr) return;
        try {
            mixer_.ReleaseWave(wave);
        } catch (const EWaveMixError&) {
        }
    };
    for (auto slot = cue_waves.rbegin(); slot != cue_waves.rend(); ++slot) {
        release(*slot);
        *slot = nullptr;
    }
    for (TLoadedWave* wave : replaced_) release(wave);
    replaced_.clear();
}

void CuePlayer::releaseFinished() {
    // A wave whose release fails stays listed; nothing escapes the sweep half-done.
    std::erase_if(replaced_, [this](TLoadedWave* wave) {
        try {
            if (WaveMixWaveInUse(mixer_.session(), wave)) return false;
            mixer_.ReleaseWave(wave);
            return true;
        } catch (const EWaveMixError&) {
            return false;
        }
    });
}

std::optional<CuePlayer::FileStamp> CuePlayer::stampOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileStamp{path,
                     info.st_dev,
                     info.st_ino,
                     info.st_size,
                     info.st_mtim.tv_sec,
                     info.st_mtim.tv_nsec,
                     info.st_ctim.tv_sec,
                     info.st_ctim.tv_nsec};
}

std::size_t CuePlayer::waveBytes() const {
    std::size_t bytes = 0;
    for (const TLoadedWave* wave : cue_waves) bytes += wave != nullptr ? wave->DataLength : 0;
    for (const TLoadedWave* wave : replaced_) bytes += wave->DataLength;
    return bytes;
}

std::size_t CuePlayer::wavesLoaded() const {
    std::size_t loaded = replaced_.size();
    for (const TLoadedWave* wave : cue_waves) loaded += wave != nullptr ? 1 : 0;
    return loaded;
}

bool CuePlayer::sounding() const {
    const auto sounding = [this](const TLoadedWave* wave) {
        return wave != nullptr && WaveMixWaveInUse(mixer_.session(), wave);
    };
    return std::any_of(cue_waves.begin(), cue_waves.end(), sounding) ||
           std::any_of(replaced_.begin(), replaced_.end(), sounding);
}

}  // namespace game
