/*
 * Keeps the player's volume in player.ini, from finding the path through reading to saving.
 * volumeSettingFile gives the path that the other two functions take, and an empty path reads as
 * the default volume and is refused by a save. The section and key names written by
 * saveVolumeSetting must stay the same as those readVolumeSetting asks for, or saved values would
 * read back as defaults.
 */
#include "platform/volume_setting.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/io_error.h"
#include "platform/profile.h"
#include "platform/save_file.h"

namespace platform {
namespace {

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // "a/b/player.ini" gives "a/b". A bare name or "/player.ini" gives the empty string, which
    // ends the recursion in makeFolders as nothing to create.
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// Creates the folder and any missing folders above it; false when it is not there afterwards.
bool makeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    if (!makeFolders(parentOf(folder))) return false;
    // EEXIST counts as success because another process may make the folder between stat and mkdir.
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

}  // namespace

std::string volumeSettingFile(const std::string& mixer_config_file) {
    if (mixer_config_file.empty()) return std::string();
    const std::size_t slash = mixer_config_file.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : mixer_config_file.substr(0, slash);
    return folder + "/player.ini";
}

OutputVolume readVolumeSetting(const std::string& path) {
    if (path.empty()) return OutputVolume{};
    const Profile profile = Profile::fromFile(path);
    const int steps = profile.intValue("sound", "VolumeSteps", 0);
    const int muted = profile.intValue("sound", "Muted", 0);
    // One bad value discards both: VolumeSteps=4 with Muted=2 gives the default volume, not step
    // 4.
    if (steps < 0 || steps > kQuietestVolumeStep || (muted != 0 && muted != 1))
        return OutputVolume{};
    return OutputVolume{steps, muted == 1};
}

bool saveVolumeSetting(const std::string& path, OutputVolume volume) {
    if (path.empty() || !makeFolders(parentOf(path))) return false;
    const std::string text =
        "; Sorvane's player settings, written by the game.\n[sound]\n"
        "VolumeSteps=" +
        std::to_string(volume.stepsDown) +
        "   ; steps of 3 dB below full volume, 0 to 10\n"
        "Muted=" +
        std::to_string(volume.muted ? 1 : 0) + "\n";
    try {
        saveFileAtomically(path, text);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

}  // namespace platform
