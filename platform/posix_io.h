// Reading and writing file descriptors whole: the one place where a system call interrupted by a
// signal (EINTR) is tried again. Every other kind of failure is handed back at once, as errno's
// value; nothing here throws, allocates (but readAll's string) or keeps state, so any thread may
// call it, the audio writer thread included.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::posix_io {

// One read(2): the count read (0 at the end of the file), or −errno.
std::int64_t readSome(int fd, void* buffer, std::size_t bytes);

// Reads up to `bytes` from `offset` on (pread, the file position unchanged), as many as the file
// holds: fewer only at its end or at a failure. Returns the count read.
std::size_t readAllAt(int fd, std::uint64_t offset, void* destination, std::size_t bytes);

// Appends everything from the file position to the end to `out`: 0, errno of a failed read, or
// EFBIG once more than `maxBytes` were read (what was read stays in `out`).
int readAll(int fd, std::string& out, std::uint64_t maxBytes);

// A write(2)-like call; a seam for tests that make writes fail.
using WriteCall = ssize_t (*)(const void* context, int fd, const void* data, std::size_t bytes);

// Writes all `bytes`: 0, or errno of the failed write. A write that takes nothing counts as a full
// disk (ENOSPC). With `write` given, it does each write.
int writeAll(int fd, const void* data, std::size_t bytes, WriteCall write = nullptr,
             const void* context = nullptr);

// Writes all `bytes` from `offset` on (pwrite, the file position unchanged), as writeAll does.
int writeAllAt(int fd, const void* data, std::size_t bytes, std::uint64_t offset);

}  // namespace platform::posix_io
