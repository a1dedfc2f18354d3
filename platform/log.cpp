/*
 * Formats each diagnostic in a stack buffer and hands it to standard error in one piece, gated by
 * a single atomic flag that the first query settles from the environment unless an override has
 * already set it.
 */
#include "platform/log.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/posix_io.h"

namespace platform {
namespace {

// -1 until SORVANE_LOG has been read, then 0 or 1.
std::atomic<int> loggingState{-1};

}  // namespace

bool logEnabled() noexcept {
    int state = loggingState.load(std::memory_order_relaxed);
    if (state < 0) {
        const char* value = std::getenv("SORVANE_LOG");
        // Only the exact text "0" counts as off, so "00" or "false" turns logging on.
        state = value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0 ? 1 : 0;
        // A failed exchange stores the value it found in unread, so this call returns the winner's
        // setting.
        int unread = -1;
        // A setLogEnabled that came first wins.
        if (!loggingState.compare_exchange_strong(unread, state)) state = unread;
    }
    return state == 1;
}

void setLogEnabled(bool enabled) noexcept {
    loggingState.store(enabled ? 1 : 0);
}

void logEvent(const char* format, ...) noexcept {
    if (!logEnabled()) return;
    char line[1024];
    static constexpr char kPrefix[] = "sorvane: ";
    constexpr std::size_t kPrefixBytes = sizeof kPrefix - 1;
    std::memcpy(line, kPrefix, kPrefixBytes);
    va_list arguments;
    va_start(arguments, format);
    const int printed =
        std::vsnprintf(line + kPrefixBytes, sizeof line - kPrefixBytes - 1, format, arguments);
    va_end(arguments);
    if (printed < 0) return;
    // vsnprintf returns the untruncated length, so it is capped at the 1013 characters that fit: 9
    // + 1013 puts the newline at index 1022, over the terminating null, and 1023 bytes go out.
    std::size_t bytes = kPrefixBytes + std::min<std::size_t>(static_cast<std::size_t>(printed),
                                                             sizeof line - kPrefixBytes - 2);
    line[bytes++] = '\n';
    posix_io::writeAll(STDERR_FILENO, line, bytes);
}

}  // namespace platform
