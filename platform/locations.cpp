#include "platform/locations.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QStringDecoder>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/io_error.h"
#include "platform/posix_io.h"
#include "platform/regular_file.h"
#include "platform/save_file.h"
#include "platform/unique_fd.h"

#ifndef SORVANE_DATA_FROM_BIN
#define SORVANE_DATA_FROM_BIN "../share/sorvane"
#endif

namespace platform {

class FolderHandle {
  public:
    explicit FolderHandle(int fd) : fd_(fd) {}
    int fd() const { return fd_.get(); }

  private:
    UniqueFd fd_;
};

namespace {

// A path of this many bytes or more is opened through a descriptor of its folder: the file names
// the game adds (cg/<picture>, dat/my.dat.tmp-<process>-<n>) must keep it under PATH_MAX.
constexpr std::size_t kDirectPathBytes = PATH_MAX - 256;
// The record files are small; a seed file beyond this is no record file and is not copied.
constexpr std::size_t kSeedFileBytes = 1 << 20;
const char* const kRecordFiles[] = {"my.dat", "name.dat"};
constexpr std::string_view kDeletedSuffix = " (deleted)";

std::string errorText(int error_number) {
    return std::string(::strerrordesc_np(error_number) ? ::strerrordesc_np(error_number)
                                                       : "unknown error");
}

// Strict UTF-8: what Qt's file names decode and encode back to the same bytes.
bool isUtf8(std::string_view bytes) {
    // Stateless: a sequence cut short at the end is an error, not left pending.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded =
        decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !decoder.hasError();
}

std::string parentOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// `base`/`relative` with "." and ".." taken away by name (the program's path holds no links).
std::string joinLexically(const std::string& base, std::string_view relative) {
    std::filesystem::path joined = (std::filesystem::path(base) / relative).lexically_normal();
    // A trailing separator leaves an empty last name; the folder itself is meant.
    if (joined.has_relative_path() && joined.filename().empty()) joined = joined.parent_path();
    return joined.string();
}

// Opens a folder one name at a time, so that no call sees more than one name of a long path.
UniqueFd openFolderByNames(const std::string& path) {
    if (path.empty() || path.front() != '/') return UniqueFd();
    UniqueFd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::size_t start = 1;
    while (folder.valid() && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string name = path.substr(start, end - start);
        if (!name.empty()) {
            folder =
                UniqueFd(::openat(folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
        start = end + 1;
    }
    return folder;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The executable's path from /proc/self/maps: the mapping that holds this very code. The kernel
// writes a newline in a name as \012; a name ending in " (deleted)" was replaced since it started.
std::string executableFromMaps(std::string* error) {
    UniqueFd maps(::open("/proc/self/maps", O_RDONLY | O_CLOEXEC));
    if (!maps.valid()) {
        *error = "/proc/self/maps: " + errorText(errno);
        return std::string();
    }
    std::string text;
    posix_io::readAll(maps.get(), text, UINT64_MAX);
    const auto here = reinterpret_cast<std::uintptr_t>(&executableFromMaps);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        unsigned long low = 0;
        unsigned long high = 0;
        int fieldsEnd = 0;
        // address perms offset dev inode, then the path after blanks.
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %*s %*s %*s %n", &low, &high, &fieldsEnd) < 2 ||
            fieldsEnd == 0 || here < low || here >= high) {
            continue;
        }
        std::string path;
        const std::string_view raw = std::string_view(line).substr(fieldsEnd);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw.substr(i, 4) == "\\012") {
                path += '\n';
                i += 3;
            } else {
                path += raw[i];
            }
        }
        if (path.empty() || path.front() != '/') break;
        return path;
    }
    *error = "/proc/self/maps: no mapping of the program";
    return std::string();
}

}  // namespace

FolderPath accessFolder(const std::string& real_path) {
    FolderPath folder{real_path, real_path, nullptr};
    if (real_path.size() < kDirectPathBytes && isUtf8(real_path)) return folder;
    UniqueFd opened = openFolderByNames(real_path);
    if (!opened.valid()) {
        folder.access.clear();
        return folder;
    }
    auto handle = std::make_shared<const FolderHandle>(opened.release());
    folder.access = "/proc/self/fd/" + std::to_string(handle->fd());
    folder.handle = std::move(handle);
    return folder;
}

ProgramFolder findProgramFolder() {
    ProgramFolder program;
    std::string executable;
    std::vector<char> buffer(PATH_MAX + 1);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            if (errno != ENAMETOOLONG) {
                program.error = "/proc/self/exe: " + errorText(errno);
                return program;
            }
            // The kernel hands out at most PATH_MAX bytes through the link.
            executable = executableFromMaps(&program.error);
            if (executable.empty()) return program;
            break;
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            executable.assign(buffer.data(), static_cast<std::size_t>(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    if (executable.size() > kDeletedSuffix.size() &&
        std::string_view(executable).substr(executable.size() - kDeletedSuffix.size()) ==
            kDeletedSuffix &&
        !exists(executable)) {
        executable.resize(executable.size() - kDeletedSuffix.size());
    }
    const std::string real = parentOf(executable);
    if (real.empty()) {
        program.error = "/proc/self/exe: " + errorText(ENOENT);
        return program;
    }
    program.folder = accessFolder(real);
    if (program.folder.access.empty()) program.error = real + ": " + errorText(errno);
    return program;
}

const ProgramFolder& programFolder() {
    static const ProgramFolder folder = findProgramFolder();
    return folder;
}

UserFolders UserFolders::fromEnvironment() {
    const auto absolute = [](const char* value) {
        return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
    };
    std::string home = absolute(::getenv("HOME"));
    if (home.empty()) {
        if (const passwd* account = ::getpwuid(::getuid())) home = absolute(account->pw_dir);
    }
    UserFolders user;
    user.dataHome = absolute(::getenv("XDG_DATA_HOME"));
    if (user.dataHome.empty() && !home.empty()) user.dataHome = home + "/.local/share";
    user.configHome = absolute(::getenv("XDG_CONFIG_HOME"));
    if (user.configHome.empty() && !home.empty()) user.configHome = home + "/.config";
    return user;
}

GameLocations locateGame(const ProgramFolder& program, const UserFolders& user) {
    GameLocations locations;
    if (!program.found()) {
        locations.error = program.error;
        return locations;
    }
    if (!user.dataHome.empty()) locations.userRecordFolder = user.dataHome + "/sorvane/dat";
    const std::string& here = program.folder.access;
    const std::string installedData = joinLexically(program.folder.real, SORVANE_DATA_FROM_BIN);
    if (!exists(here + "/cg")) {
        FolderPath data = accessFolder(installedData);
        if (!data.access.empty() && isFolder(data.access)) {
            locations.layout = Layout::Installed;
            locations.gameFolder = std::move(data);
            // Without a home there is no place for the record, and none is made up.
            if (locations.userRecordFolder.empty()) {
                locations.recordFolderError = "HOME is not set and the account has no home folder";
                return locations;
            }
            locations.recordFolder = locations.userRecordFolder;
            locations.seedFolder = locations.gameFolder.access + "/dat";
            if (!user.configHome.empty()) {
                locations.configFile = user.configHome + "/sorvane/WAVEMIX.INI";
            }
            return locations;
        }
    }
    locations.gameFolder = program.folder;
    locations.recordFolder = here + "/dat";
    locations.configFile = here + "/WAVEMIX.INI";
    return locations;
}

IoError missingRecordFolderError(const GameLocations& locations) {
    // Only a game without XDG_DATA_HOME and without a home has none.
    return IoError(kIoPathNotFound, "~/.local/share/sorvane/dat (the save folder)",
                   locations.recordFolderError);
}

void requireRecordFolder(const GameLocations& locations) {
    if (!locations.recordFolderError.empty()) throw missingRecordFolderError(locations);
    if (locations.recordFolderFailure) throw *locations.recordFolderFailure;
}

GameLocations locatePortable(const std::string& folder) {
    GameLocations locations;
    locations.gameFolder = accessFolder(folder);
    if (locations.gameFolder.access.empty()) {
        locations.error = folder + ": " + errorText(errno);
        return locations;
    }
    locations.recordFolder = locations.gameFolder.access + "/dat";
    locations.configFile = locations.gameFolder.access + "/WAVEMIX.INI";
    return locations;
}

int fileCreationError(const std::string& folder) {
    const std::string probe = folder + "/.sorvane-write-test-" + std::to_string(::getpid());
    ::unlink(probe.c_str());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(probe.c_str());
    return 0;
}

namespace {

// Creates `path` and the folders above it that are missing, one at a time from the top, so that
// a failure names the very folder that could not be made, or the name above it that is no folder,
// with the system's reason.
std::optional<IoError> makeFolders(const std::string& path) {
    const auto failure = [&path](int error_number, const std::string& where) {
        return IoError(
            ioErrorCodeFromErrno(error_number), where,
            systemReason(error_number) + " (the save folder " + path + " cannot be made)");
    };
    for (std::size_t end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/') continue;
        if (path[end - 1] == '/') continue;
        const std::string folder = path.substr(0, end);
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0) {
            if (S_ISDIR(info.st_mode)) continue;
            return failure(ENOTDIR, folder);
        }
        if (errno != ENOENT) return failure(errno, folder);
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return failure(errno, folder);
    }
    return std::nullopt;
}

// Copies `from` (a regular file of at most kSeedFileBytes) to `to` unless `to` exists. The copy
// is made as a save is, so an interrupted one is cleared like an interrupted save, and appears
// under the target's name only when complete; it never replaces what another start made.
void seedFile(const std::string& from, const std::string& to) {
    if (exists(to)) return;
    RegularFile source;
    std::string bytes;
    if (source.open(from, kSeedFileBytes) != 0 || source.readToEnd(bytes) != 0) return;
    try {
        createFileAtomically(to, bytes);
    } catch (const IoError&) {
        // Left for the record's own error when the game reads it.
    }
}

}  // namespace

void prepareRecordFolder(GameLocations& locations, int (*creation_error)(const std::string&)) {
    if (!locations.error.empty()) return;
    if (locations.layout == Layout::Portable) {
        // A missing dat/ stays the record's own error; a dat/ that takes files keeps them, and so
        // does one that is full: a save moved elsewhere without a word would be read by no later
        // start that finds room again. Only a read-only dat/ gives way.
        const std::string beside = locations.gameFolder.access + "/dat";
        if (!isFolder(beside) || locations.userRecordFolder.empty()) return;
        const int error = creation_error(beside);
        if (error != EROFS && error != EACCES) return;
        locations.recordFolder = locations.userRecordFolder;
        locations.seedFolder = beside;
    }
    if (locations.seedFolder.empty() || locations.recordFolder.empty()) return;
    locations.recordFolderFailure = makeFolders(locations.recordFolder);
    if (locations.recordFolderFailure) return;
    for (const char* name : kRecordFiles) {
        seedFile(locations.seedFolder + "/" + name, locations.recordFolder + "/" + name);
    }
}

}  // namespace platform
