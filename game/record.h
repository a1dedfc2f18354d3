// The character record `tmy`, the name table, and their data files in the game's data folder:
// `my.dat` (17 lines: the stored fields of the record, in a fixed order) and `name.dat` (up to
// 255 names, one per line). Plain data and functions, no widgets; the window owns the single
// record `my` and the table, calls LoadGame once at start, ResetForNewGame on "NEW GAME" and
// SaveGame at close. The data folder is a parameter, so tests and tools can use any folder.
//
// LoadGame and SaveGame throw platform::IoError (code and fixed Japanese message) and catch
// nothing. A load stops at the failing line: the fields read before it keep their new values,
// the rest (the failing one included) keep their old ones, and name.dat is not read when
// my.dat failed. A save replaces my.dat atomically: when it fails, the previous my.dat stays
// byte for byte. The name is kept as raw bytes (Shift-JIS on disk) from load to save.
// User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/save_file.h"
#include "platform/text_file.h"

namespace game {

// One string, then 40 signed 32-bit integers. The fields named `unused_*` are never read or
// written by the game; they keep whatever they hold.
struct tmy {
    std::string name;  // bytes as stored in my.dat
    std::int32_t age_sub = 0;
    std::int32_t bonus_points = 0;
    std::int32_t stomach = 0;
    std::int32_t weight = 0;
    std::int32_t max_hp = 0;
    std::int32_t max_mp = 0;
    std::int32_t hp = 0;
    std::int32_t mp = 0;
    std::int32_t age = 0;
    std::int32_t race = 0;
    std::int32_t attack = 0;
    std::int32_t intelligence = 0;
    std::int32_t spirit = 0;
    std::int32_t defence = 0;
    std::int32_t luck = 0;
    std::int32_t insight = 0;
    std::int32_t save_word_b = 0;
    std::int32_t save_word_a = 0;
    std::array<std::int32_t, 11> unused_20_30{};
    std::int32_t score_total = 0;
    std::array<std::int32_t, 5> unused_32_36{};
    std::int32_t popup_x = 0;
    std::int32_t popup_y = 0;
    std::array<std::int32_t, 3> unused_39_41{};

    bool operator==(const tmy&) const = default;
};

inline constexpr int kNameTableSize = 256;
// name.dat fills entries 0..254; the last entry is never filled.
inline constexpr int kNamesRead = 255;
using NameTable = std::array<std::string, kNameTableSize>;

inline constexpr const char* kRecordFileName = "my.dat";
inline constexpr const char* kNameFileName = "name.dat";

// Reads my.dat into the 17 stored fields of `my` (other fields unchanged), then name.dat into
// entries 0..254 of `name_table`. First clears away the temporary file of a save that was cut
// short, so a crash while saving leaves no litter beside the record.
void LoadGame(const std::filesystem::path& dataFolder, tmy& my, NameTable& name_table);

// The two reading steps of LoadGame over any byte source (memory in tests and fuzzing), with
// the same rules and errors.
void ReadRecordLines(platform::ByteSource& source, tmy& my);
void ReadNameLines(platform::ByteSource& source, NameTable& name_table);

// Writes the 17 stored fields of `my` to my.dat, replacing the file atomically. `calls` is the
// seam through which tests make the file system fail.
void SaveGame(const std::filesystem::path& dataFolder, const tmy& my,
              const platform::FileCalls& calls = platform::systemFileCalls());

// The bytes SaveGame writes for `my`: 17 lines, each ended by CR LF.
std::string RecordFileBytes(const tmy& my);

// The reset of "NEW GAME". `random(n)` returns a whole number from 0 to n − 1 (the game's
// seeded generator); it is asked once, for the bonus points (10 plus 0..4).
void ResetForNewGame(tmy& my, const std::function<std::int32_t(std::int32_t)>& random);

}  // namespace game
