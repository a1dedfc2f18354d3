/*
 * Wraps the read and write system calls so that a signal never surfaces as an error and partial
 * transfers are continued where a whole buffer is wanted. Each call goes through retryInterrupted,
 * and both writers share the loop in writeEvery. Failures come back as errno values, except that
 * readAllAt just returns a short count.
 */
#include "platform/posix_io.h"

#include <unistd.h>

#include <cerrno>

namespace platform::posix_io {
namespace {

// Makes `call` (a system call returning −1 and errno on failure) until no signal interrupts it.
template <typename Call>
ssize_t retryInterrupted(Call call) {
    for (;;) {
        const ssize_t result = call();
        // errno means something only after a negative result, so the result is tested first.
        if (result >= 0 || errno != EINTR) return result;
    }
}

// Writes all bytes through `writeSome`, which writes some of them at `done` bytes in.
template <typename WriteSome>
int writeEvery(const void* data, std::size_t bytes, WriteSome writeSome) {
    const auto* from = static_cast<const char*>(data);
    for (std::size_t done = 0; done < bytes;) {
        const ssize_t written =
            retryInterrupted([&] { return writeSome(from + done, bytes - done, done); });
        if (written < 0) return errno;
        // Zero bytes accepted would repeat this loop forever, so it ends as a full device.
        if (written == 0) return ENOSPC;
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

std::int64_t readSome(int fd, void* buffer, std::size_t bytes) {
    const ssize_t count = retryInterrupted([&] { return ::read(fd, buffer, bytes); });
    // Negated so that an error stays distinct from 0, the end of the file.
    return count < 0 ? -errno : count;
}

std::size_t readAllAt(int fd, std::uint64_t offset, void* destination, std::size_t bytes) {
    auto* to = static_cast<char*>(destination);
    std::size_t total = 0;
    while (total < bytes) {
        const ssize_t count = retryInterrupted([&] {
            return ::pread(fd, to + total, bytes - total, static_cast<off_t>(offset + total));
        });
        // End of file and a read error both stop here, and the caller cannot tell them apart.
        if (count <= 0) break;
        total += static_cast<std::size_t>(count);
    }
    return total;
}

int readAll(int fd, std::string& out, std::uint64_t maxBytes) {
    char chunk[16384];
    std::uint64_t total = 0;
    for (;;) {
        const std::int64_t count = readSome(fd, chunk, sizeof chunk);
        if (count < 0) return static_cast<int>(-count);
        if (count == 0) return 0;
        out.append(chunk, static_cast<std::size_t>(count));
        total += static_cast<std::uint64_t>(count);
        // Checked after appending: with a limit of 100, a 101-byte file returns EFBIG with all 101
        // bytes already in `out`.
        if (total > maxBytes) return EFBIG;
    }
}

int writeAll(int fd, const void* data, std::size_t bytes, WriteCall write, const void* context) {
    return writeEvery(data, bytes, [&](const char* from, std::size_t left, std::size_t) {
        // A substitute `write` must also return −1 and set errno, since the retry and the error
        // result depend on it.
        return write != nullptr ? write(context, fd, from, left) : ::write(fd, from, left);
    });
}

int writeAllAt(int fd, const void* data, std::size_t bytes, std::uint64_t offset) {
    return writeEvery(data, bytes, [&](const char* from, std::size_t left, std::size_t done) {
        return ::pwrite(fd, from, left, static_cast<off_t>(offset + done));
    });
}

}  // namespace platform::posix_io
