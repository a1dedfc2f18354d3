#include "platform/save_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>

#include "platform/io_error.h"
#include "platform/posix_io.h"

namespace platform {
namespace {

constexpr int kTempNameAttempts = 100;
constexpr std::string_view kTempMarker = ".tmp-";

std::string tempFileName(const std::string& path, pid_t pid, int attempt) {
    return path + std::string(kTempMarker) + std::to_string(pid) + "-" + std::to_string(attempt);
}

// The process that wrote a temporary file named `<target>.tmp-<pid>-<n>`; 0 when the name is
// not one of ours.
pid_t tempFileWriter(std::string_view name, std::string_view targetName) {
    if (name.size() <= targetName.size() + kTempMarker.size() ||
        name.substr(0, targetName.size()) != targetName ||
        name.substr(targetName.size(), kTempMarker.size()) != kTempMarker) {
        return 0;
    }
    name.remove_prefix(targetName.size() + kTempMarker.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
    pid_t pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + dash, pid);
    if (pidError != std::errc() || pidEnd != name.data() + dash || pid <= 0) return 0;
    for (char c : name.substr(dash + 1)) {
        if (c < '0' || c > '9') return 0;
    }
    return pid;
}

// A process that may still be writing its temporary file. Our own process counts as gone: its
// saves of one target never overlap, so a file of ours is always a leftover (a process that
// was killed can come back under the same number).
bool writerMayBeAlive(pid_t pid) {
    if (pid == ::getpid()) return false;
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

[[noreturn]] void throwFromErrno(int errnoValue, const std::string& path) {
    throw ioErrorFromErrno(errnoValue, path);
}

// As many links as the system itself follows in one path before it gives up with ELOOP.
constexpr int kMostLinksFollowed = 40;

// The file a save of `path` replaces: `path` itself, or, when it is a symbolic link, the file at
// the end of its chain of links (which may not exist yet). Relative links are taken from the
// folder of the link. A chain that does not end throws IoError as an open of it would (ELOOP).
std::string saveTarget(const std::string& path) {
    std::filesystem::path current(path);
    for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current.string();
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) throwFromErrno(errno, current.string());
        // A link rewritten longer between the lstat and the readlink is read again.
        if (static_cast<std::size_t>(length) == link.size()) continue;
        link.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(link);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    throwFromErrno(ELOOP, path);
}

// The temporary file of one save: closed and removed unless the save reached its rename.
class TempFile {
  public:
    TempFile(const FileCalls& calls, std::string path, int fd)
        : calls_(calls), path_(std::move(path)), fd_(fd) {}
    ~TempFile() {
        if (fd_ >= 0) calls_.close(fd_);
        if (!renamed_) calls_.unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // The descriptor is gone after close, whatever close returned.
    int close() {
        int result = calls_.close(fd_);
        fd_ = -1;
        return result;
    }
    void markRenamed() { renamed_ = true; }

  private:
    const FileCalls& calls_;
    std::string path_;
    int fd_;
    bool renamed_ = false;
};

void writeAll(const FileCalls& calls, const TempFile& file, std::string_view bytes) {
    const auto callsWrite = [](const void* context, int to, const void* data, std::size_t count) {
        return static_cast<const FileCalls*>(context)->write(to, data, count);
    };
    // A regular file that takes nothing more has no room left: ENOSPC.
    const int error = posix_io::writeAll(file.fd(), bytes.data(), bytes.size(), callsWrite, &calls);
    if (error != 0) throwFromErrno(error, file.path());
}

void flushFolder(const FileCalls& calls, const std::string& folder) {
    int fd = calls.open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) throwFromErrno(errno, folder);
    int result = calls.fsync(fd);
    int syncErrno = errno;
    calls.close(fd);
    // Some file systems cannot flush a folder at all; there is nothing more to do there.
    if (result != 0 && syncErrno != EINVAL && syncErrno != ENOTSUP) {
        throwFromErrno(syncErrno, folder);
    }
}

}  // namespace

int FileCalls::access(const char* path, int mode) const {
    return ::access(path, mode);
}
int FileCalls::open(const char* path, int flags, mode_t mode) const {
    return ::open(path, flags, mode);
}
ssize_t FileCalls::write(int fd, const void* data, std::size_t bytes) const {
    return ::write(fd, data, bytes);
}
int FileCalls::fsync(int fd) const {
    return ::fsync(fd);
}
int FileCalls::close(int fd) const {
    return ::close(fd);
}
int FileCalls::rename(const char* from, const char* to) const {
    return ::rename(from, to);
}
int FileCalls::link(const char* from, const char* to) const {
    return ::link(from, to);
}
int FileCalls::unlink(const char* path) const {
    return ::unlink(path);
}

const FileCalls& systemFileCalls() {
    static const FileCalls calls;
    return calls;
}

void removeStaleTempFiles(const std::string& path, const FileCalls& calls) {
    std::filesystem::path target;
    try {
        target = saveTarget(path);
    } catch (const IoError&) {
        return;
    }
    const std::string targetName = target.filename().string();
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const pid_t writer = tempFileWriter(name, targetName);
        if (writer == 0 || writerMayBeAlive(writer)) continue;
        std::error_code kindError;
        if (!entry->is_regular_file(kindError)) continue;
        calls.unlink(entry->path().c_str());
    }
}

namespace {

// Writes `bytes` to a new temporary file beside `path`, flushed to disk and closed; with
// `modeOf`, the file takes its permission bits. The file is removed again unless the caller
// marks it renamed.
std::unique_ptr<TempFile> writeTempFile(const FileCalls& calls, const std::string& path,
                                        std::string_view bytes, const struct stat* modeOf) {
    removeStaleTempFiles(path, calls);
    int fd = -1;
    std::string tempPath;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempPath = tempFileName(path, ::getpid(), attempt);
        fd = calls.open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt + 1 == kTempNameAttempts)) {
            throw ioErrorForOpen(errno, tempPath);
        }
    }
    auto temp = std::make_unique<TempFile>(calls, tempPath, fd);
    // Best effort: the save itself does not depend on the permission bits.
    if (modeOf != nullptr) ::fchmod(temp->fd(), modeOf->st_mode & 07777);

    writeAll(calls, *temp, bytes);
    if (calls.fsync(temp->fd()) != 0) throwFromErrno(errno, temp->path());
    if (temp->close() != 0) throwFromErrno(errno, temp->path());
    return temp;
}

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

}  // namespace

void saveFileAtomically(const std::string& linkOrPath, std::string_view bytes,
                        const FileCalls& calls) {
    // A link is kept: the file it leads to is the one replaced.
    const std::string path = saveTarget(linkOrPath);
    const std::string folder = folderOf(path);

    struct stat target {};
    const bool targetExists = ::stat(path.c_str(), &target) == 0;
    // Only a file is replaced: never a folder, and never a device or FIFO that a link leads to.
    if (targetExists && !S_ISREG(target.st_mode)) {
        throw IoError(kIoAccessDenied, path, "not a regular file");
    }
    // The rename would replace even a write-protected file; respect the protection instead.
    if (targetExists && calls.access(path.c_str(), W_OK) != 0) throwFromErrno(errno, path);

    const std::unique_ptr<TempFile> temp =
        writeTempFile(calls, path, bytes, targetExists ? &target : nullptr);
    if (calls.rename(temp->path().c_str(), path.c_str()) != 0) throwFromErrno(errno, path);
    temp->markRenamed();
    flushFolder(calls, folder);
}

void createFileAtomically(const std::string& path, std::string_view bytes, const FileCalls& calls) {
    const std::unique_ptr<TempFile> temp = writeTempFile(calls, path, bytes, nullptr);
    // link() never replaces what is there; the temporary name goes when `temp` does.
    if (calls.link(temp->path().c_str(), path.c_str()) != 0) throwFromErrno(errno, path);
    flushFolder(calls, folderOf(path));
}

}  // namespace platform
