/*
 * Opens a descriptor, accepts it only after fstat has shown a regular file within the bound, and
 * then counts the bytes read against that bound. The count lives in the object and covers readSome
 * and readToEnd together; a read made directly on fd() does not enter it. A successful open starts
 * the count afresh.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/posix_io.h"

namespace platform {

RegularFile::~RegularFile() {
    close();
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      sizeBytes_(other.sizeBytes_),
      maxBytes_(other.maxBytes_),
      readBytes_(other.readBytes_) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        sizeBytes_ = other.sizeBytes_;
        maxBytes_ = other.maxBytes_;
        readBytes_ = other.readBytes_;
    }
    return *this;
}

void RegularFile::close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int RegularFile::open(const std::string& path, std::uint64_t maxBytes) {
    // Any earlier file is closed first, so a failed open leaves the object closed, not on its old
    // file.
    close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        // Saved at once, because the close below may change errno.
        error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        error = EISDIR;
    } else if (!S_ISREG(info.st_mode)) {
        error = ENODEV;
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        error = EFBIG;
    }
    if (error != 0) {
        ::close(fd);
        return error;
    }
    fd_ = fd;
    sizeBytes_ = static_cast<std::uint64_t>(info.st_size);
    maxBytes_ = maxBytes;
    readBytes_ = 0;
    return 0;
}

std::int64_t RegularFile::readSome(std::span<char> buffer) {
    if (fd_ < 0) return -EBADF;
    // One byte more than the bound allows is asked for, so that a file grown past the bound
    // since the open is noticed instead of being cut silently.
    const std::uint64_t allowed = maxBytes_ - readBytes_ + 1;
    // With a bound of 100 and 98 bytes read, up to 3 are asked for; if all 3 arrive the count is
    // 101 and the call gives −EFBIG. From then on 0 bytes are allowed and the count stays over the
    // bound, so later calls fail as well.
    const std::size_t asked =
        static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), allowed));
    const std::int64_t count = posix_io::readSome(fd_, buffer.data(), asked);
    if (count < 0) return count;
    readBytes_ += static_cast<std::uint64_t>(count);
    if (readBytes_ > maxBytes_) return -EFBIG;
    return count;
}

int RegularFile::readToEnd(std::string& out) {
    constexpr std::size_t kChunkBytes = 64 * 1024;
    // The size at the open is the likely length; more is read if the file grew, up to the bound.
    out.reserve(out.size() + static_cast<std::size_t>(std::min(sizeBytes_, maxBytes_)));
    for (;;) {
        const std::size_t before = out.size();
        out.resize(before + kChunkBytes);
        const std::int64_t count = readSome(std::span<char>(out.data() + before, kChunkBytes));
        // Cuts the string back to what really arrived; after a failure the whole chunk is dropped
        // and the earlier ones stay.
        out.resize(before + static_cast<std::size_t>(std::max<std::int64_t>(count, 0)));
        if (count < 0) return static_cast<int>(-count);
        // A short read does not end the loop, only a read of 0 bytes does.
        if (count == 0) return 0;
    }
}

}  // namespace platform
