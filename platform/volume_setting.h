// The player's volume, kept from one run to the next in a small settings file of the game's own,
// player.ini, in the folder of WAVEMIX.INI (beside the program when it is portable, in
// $XDG_CONFIG_HOME/sorvane/ once installed; never the record files):
//
//   [sound]
//   VolumeSteps=2   ; steps of 3 dB below full volume, 0 … 10
//   Muted=0         ; 1: silent
//
// A missing, unreadable or damaged file, or a value out of its range, reads as full volume
// unmuted, so a broken file never silences the game. Saving replaces the file atomically
// (save_file.h), creating its folder when missing; a save that fails leaves the previous file
// and is only reported by the result. Nothing throws except std::bad_alloc. Any thread.
#pragma once

#include <string>

#include "platform/output_gain.h"

namespace platform {

// player.ini beside the given WAVEMIX.INI path; empty when that path is empty.
std::string volumeSettingFile(const std::string& mixer_config_file);

OutputVolume readVolumeSetting(const std::string& path);
// False when the file could not be written.
bool saveVolumeSetting(const std::string& path, OutputVolume volume);

}  // namespace platform
