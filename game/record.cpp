/*
 * Loads, saves and resets the character record. One table of member pointers fixes which field
 * sits on which line, so a change of order there changes loading and saving together. Loading goes
 * folder check, leftover temporary file, record, then names, each file through the same helper
 * that adds its path to an error. Saving runs the table the other way into a string in memory and
 * hands the finished bytes over for the atomic replacement.
 */
#include "game/record.h"

#include <variant>

#include "platform/io_error.h"

namespace game {
namespace {

// An empty tag for the one line that holds a string, which a pointer to an integer member cannot
// address.
struct NameLine {};
using IntegerField = std::int32_t tmy::*;
using StoredLine = std::variant<IntegerField, NameLine>;

// The lines of my.dat, first to last. Reader and writer both walk this table.
const std::array<StoredLine, 17> kRecordLines = {
    &tmy::save_word_a, &tmy::save_word_b, NameLine{},    &tmy::age,     &tmy::age_sub,
    &tmy::stomach,     &tmy::weight,      &tmy::attack,  &tmy::defence, &tmy::intelligence,
    &tmy::spirit,      &tmy::luck,        &tmy::insight, &tmy::max_hp,  &tmy::max_mp,
    &tmy::hp,          &tmy::mp,
};

}  // namespace

void ReadRecordLines(platform::ByteSource& source, tmy& my) {
    platform::TextReader reader(source);
    for (const StoredLine& line : kRecordLines) {
        // get_if returns null when the entry holds the tag, so the else branch is the name's line.
        if (const IntegerField* field = std::get_if<IntegerField>(&line)) {
            my.*(*field) = reader.readInteger();
        } else {
            my.name = reader.readString();
        }
        reader.skipLine();
    }
}

void ReadNameLines(platform::ByteSource& source, NameTable& name_table) {
    platform::TextReader reader(source);
    for (int i = 0; i < kNamesRead; ++i) {
        name_table[i] = reader.readString();
        reader.skipLine();
    }
}

namespace {

// No folder is no place to read or write: never the current folder, whatever it holds.
void requireFolder(const std::filesystem::path& dataFolder) {
    // An empty path joined with "my.dat" would give the bare relative name, which the system
    // resolves against the current folder.
    if (dataFolder.empty())
        throw platform::IoError(platform::kIoPathNotFound, "the save folder", "there is none");
}

// Reads `file` with `read`; an error of the reader names the file.
template <typename Read>
void readFile(const std::filesystem::path& file, Read read) {
    try {
        // Opened inside the try, so that a failure to open gets the file's path just as a failure
        // to read does.
        platform::FileSource source(file.string());
        read(source);
    } catch (platform::IoError& error) {
        error.setPathIfUnknown(file.string());
        // Rethrows the same object, caught by reference, so the path set above travels on with it.
        throw;
    }
}

}  // namespace

void LoadGame(const std::filesystem::path& dataFolder, tmy& my, NameTable& name_table) {
    requireFolder(dataFolder);
    platform::removeStaleTempFiles((dataFolder / kRecordFileName).string());
    readFile(dataFolder / kRecordFileName,
             [&my](platform::ByteSource& source) { ReadRecordLines(source, my); });
    readFile(dataFolder / kNameFileName,
             [&name_table](platform::ByteSource& source) { ReadNameLines(source, name_table); });
}

// Fields outside the table, such as race, bonus_points and score_total, are not saved.
std::string RecordFileBytes(const tmy& my) {
    platform::TextWriter writer;
    for (const StoredLine& line : kRecordLines) {
        if (const IntegerField* field = std::get_if<IntegerField>(&line)) {
            writer.writeInteger(my.*(*field));
        } else {
            writer.writeString(my.name);
        }
    }
    return writer.bytes();
}

void SaveGame(const std::filesystem::path& dataFolder, const tmy& my,
              const platform::FileCalls& calls) {
    requireFolder(dataFolder);
    // The bytes are complete before the save call begins, so the file system is not touched while
    // the record is being turned into text.
    platform::saveFileAtomically((dataFolder / kRecordFileName).string(), RecordFileBytes(my),
                                 calls);
}

// Leaves score_total, the two save words and the popup position as they were.
void ResetForNewGame(tmy& my, const std::function<std::int32_t(std::int32_t)>& random) {
    my.max_hp = 1;
    my.hp = 1;
    my.max_mp = 0;
    my.mp = 0;
    my.name.clear();
    my.age = 0;
    my.race = 0;
    my.bonus_points = 10 + random(5);
    my.attack = 0;
    my.defence = 0;
    my.intelligence = 0;
    my.spirit = 0;
    my.luck = 0;
    my.insight = 0;
    my.stomach = 0;
    my.weight = 0;
    my.age_sub = 0;
}

}  // namespace game
