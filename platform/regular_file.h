// Opening a run-time file for reading without ever blocking, and reading it with a size bound.
//
// Every file the game reads at run time (my.dat, name.dat, WAVEMIX.INI, pictures, waves) lies in
// folders a player may fill with anything: a FIFO, a link to /dev/zero, a file of gigabytes. A
// RegularFile opens with O_NONBLOCK, so a FIFO without a writer or a device cannot hold the
// open, and then refuses everything fstat does not call a regular file. A regular file larger
// than the reader's bound is refused before a byte is read, and reading stops at the bound even
// when the file grows while it is read.
//
// Errors are returned as errno values, never thrown: the open's own error, EISDIR for a folder,
// ENODEV for any other file that is not a regular file (a FIFO, a device, a socket), EFBIG for a
// file larger than the bound. The descriptor closes with the object. One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class RegularFile {
  public:
    RegularFile() = default;
    ~RegularFile();
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Opens `path`; 0 on success, otherwise an errno value (see above) and the object stays closed.
    int open(const std::string& path, std::uint64_t maxBytes);
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The size fstat gave at the open.
    std::uint64_t sizeBytes() const { return sizeBytes_; }

    // Reads from the current position into `buffer`; the count read (0 at the end), or −errno.
    // Bytes beyond the bound are never handed out: reading past it gives −EFBIG.
    std::int64_t readSome(std::span<char> buffer);
    // Reads everything from the current position to the end, at most the bound in all; 0 or an
    // errno value. `out` holds the bytes read so far either way.
    int readToEnd(std::string& out);

  private:
    void close() noexcept;

    int fd_ = -1;
    std::uint64_t sizeBytes_ = 0;
    std::uint64_t maxBytes_ = 0;
    std::uint64_t readBytes_ = 0;
};

}  // namespace platform
