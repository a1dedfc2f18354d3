// The sound cues' waves: the five slots cue_waves, one per mixer channel that plays a cue (the
// story's cues on channel 0, the click on channel 1), and the waves a cue has replaced in its
// slot until no play of them may still sound.
//
// A cue loads its wave anew, so a cue file changed while the game runs is heard as it is now. A
// cue whose file is unchanged since the slot's wave was loaded from it, while a play of that wave
// is still queued, plays that wave again instead of a new copy of the same samples: what is heard
// is the same, and a long cue pressed again and again costs its memory once. Replaced waves are
// released at the next cue once the mixer says no play refers to them, so the waves loaded at
// once are the five slots and at most kMostReplacedWaves replaced ones. Cue plays carry no notify
// target.
//
// User-interface thread only, like the mixer. play and preload raise what the mixer raises
// (EWaveMixError) and leave the slots consistent; release must run while the mixer's session
// still exists, since a wave cannot be released after it.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wavemix/twavemix.h"

namespace game {

class CuePlayer {
  public:
    static constexpr std::size_t kSlots = 5;
    // Replaced waves kept while they still sound; beyond them a changed cue file plays the slot's
    // wave of that file again rather than loading another copy, and a cue of another file is
    // silent.
    static constexpr std::size_t kMostReplacedWaves = 2;

    explicit CuePlayer(TWaveMix& mixer) : mixer_(mixer) {}
    CuePlayer(const CuePlayer&) = delete;
    CuePlayer& operator=(const CuePlayer&) = delete;

    // Loads the wave of `path` into every slot, in order; a failure leaves the later slots empty.
    void preload(const std::string& path);
    // Plays the cue file `path` on `channel` (0 to kSlots - 1), which is also its slot. An empty
    // path plays nothing (after the release of the replaced waves that are silent).
    void play(std::int32_t channel, const std::string& path);
    // Releases every wave, the slots last to first; a release that fails leaves no other loaded.
    void release() noexcept;

    // How many cues have been handed to the mixer to play.
    std::uint64_t played() const { return played_; }
    // Waves still loaded (the slots and the replaced waves not yet released), and their bytes.
    std::size_t wavesLoaded() const;
    std::size_t waveBytes() const;
    // Whether a play of any loaded wave may still sound.
    bool sounding() const;

  private:
    // What a wave was loaded from: the file and, to tell a changed file, its size and times.
    struct FileStamp {
        std::string path;
        dev_t device;
        ino_t inode;
        off_t size_bytes;
        std::int64_t modified_s;
        std::int64_t modified_ns;
        std::int64_t changed_s;
        std::int64_t changed_ns;
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> stampOf(const std::string& path);
    // Releases the replaced waves that no play refers to any more.
    void releaseFinished();

    TWaveMix& mixer_;
    std::array<TLoadedWave*, kSlots> cue_waves{};
    // The file each slot's wave was loaded from, when it was loaded by a cue.
    std::array<std::optional<FileStamp>, kSlots> stamps_{};
    // Waves replaced in their slot, oldest first, until they are released.
    std::vector<TLoadedWave*> replaced_;
    std::uint64_t played_ = 0;
};

}  // namespace game
