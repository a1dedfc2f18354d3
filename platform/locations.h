// Where the game's files live: the program's folder, the layout it sits in, and from those the
// folders of the pictures and cues, of the record files and of WAVEMIX.INI.
//
// The program's folder is found from /proc/self/exe as bytes, with no text conversion, so any
// path the file system allows works: a name that is not UTF-8, a path longer than the kernel
// hands out through that link (then /proc/self/maps names it). When it cannot be found, the
// locations carry the reason and no folder at all, so nothing is read from anywhere else.
//
// Two layouts, told apart by what lies beside the executable:
// - portable (the build folder, a copied folder): cg/ is beside the executable; pictures, cues,
//   record files and WAVEMIX.INI all live there. Only when dat/ exists but is read-only (a file
//   created there fails with EROFS, or with EACCES, as a mount that refuses even root does) are
//   the record files kept in the user's data folder instead, seeded from that dat/. Any other
//   failure (a full disk: ENOSPC, EDQUOT) keeps them in dat/, where the save reports it.
// - installed: no cg/ beside the executable, and the read-only data (cg/, the cues and the
//   shipped my.dat and name.dat in dat/) in the data folder the build was configured with
//   (../share/sorvane from bin/). The record files live in $XDG_DATA_HOME/sorvane/dat, seeded
//   from the shipped ones on the first start; WAVEMIX.INI is $XDG_CONFIG_HOME/sorvane/WAVEMIX.INI.
// Seeding creates only files that are missing: a save that exists is never moved or overwritten.
//
// Paths are byte strings. A folder is given in the form the rest of the program opens files
// through: its real path, or, when that path is too long for one system call or is no UTF-8 text
// (which Qt's file names cannot carry), /proc/self/fd/<n> of a descriptor of the folder held open
// as long as the locations that name it.
//
// Nothing here throws except std::bad_alloc. Any thread may call it; programFolder() finds the
// folder once per process.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/io_error.h"

namespace platform {

// An open descriptor of a folder, closed when the last holder lets go.
class FolderHandle;

struct FolderPath {
    std::string real;    // the folder's path as the file system holds it
    std::string access;  // the path to open files through (see above); empty when unusable
    std::shared_ptr<const FolderHandle> handle;  // keeps /proc/self/fd/<n> open when used
};

struct ProgramFolder {
    FolderPath folder;
    std::string error;  // why the folder could not be found; empty when found
    bool found() const { return error.empty(); }
};

// The running program's folder, found on the first call.
const ProgramFolder& programFolder();
// Finds it anew (tests).
ProgramFolder findProgramFolder();

// A folder in the access form described above; access is empty when a long or non-UTF-8 path
// cannot be opened.
FolderPath accessFolder(const std::string& real_path);

// The user's base folders: $XDG_DATA_HOME and $XDG_CONFIG_HOME where set to an absolute path,
// else ~/.local/share and ~/.config of $HOME (or of the account when HOME is unset).
struct UserFolders {
    std::string dataHome;
    std::string configHome;
    static UserFolders fromEnvironment();
};

enum class Layout { Portable, Installed };

struct GameLocations {
    Layout layout = Layout::Portable;
    FolderPath gameFolder;         // holds cg/ and the cues in dat/
    std::string recordFolder;      // holds my.dat and name.dat, read at start and saved at close
    std::string userRecordFolder;  // the user's own: <data home>/sorvane/dat
    std::string seedFolder;        // where missing record files are copied from; empty: none
    std::string configFile;        // WAVEMIX.INI (it need not exist)
    std::string error;             // non-empty: the program's folder is unknown and nothing is read
    // Non-empty: there is no record folder (an installed game without a home), and why; the
    // game's own files are still found.
    std::string recordFolderError;
    // Set by prepareRecordFolder when the record folder is missing and could not be made: the
    // error of the folder that refused (a read-only or refused parent, a name that is no folder,
    // a path too long), which the record's own reading would only see as a missing folder.
    std::optional<IoError> recordFolderFailure;
};

// The error of a start-up in `locations` that has no record folder: the bad-path I/O error
// (kIoPathNotFound), naming the save folder it would have been and why there is none.
IoError missingRecordFolderError(const GameLocations& locations);
// Throws the start-up's error when there is no record folder (missingRecordFolderError) or it
// could not be made (recordFolderFailure); returns when there is one to read.
void requireRecordFolder(const GameLocations& locations);

// Where everything lives for a program in `program`. Looks at the file system, writes nothing.
GameLocations locateGame(const ProgramFolder& program, const UserFolders& user);
// A portable folder that holds everything itself, taken as it is (no write test).
GameLocations locatePortable(const std::string& folder);

// Why no new file can be created in `folder` (an errno value), or 0 when one can: tried by
// creating one and removing it again (these machines may run as root, which passes every
// permission check).
int fileCreationError(const std::string& folder);

// Makes the record folder ready before the record is read: in the portable layout, moves the
// record files to the user's folder when dat/ is read-only (see above); then creates a user
// record folder and copies each missing record file from the seed folder. A record folder that
// cannot be made is kept in recordFolderFailure; a seed that cannot be copied is left for the
// record's own reading to report, with the real paths. `creation_error` is the seam for the
// write test.
void prepareRecordFolder(GameLocations& locations,
                         int (*creation_error)(const std::string&) = fileCreationError);

}  // namespace platform
