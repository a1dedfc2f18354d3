// Diagnostics a user turns on: with the environment variable SORVANE_LOG set to anything but
// an empty text or "0", notable events (the sound output chosen and its product name, the
// mixer's format and block settings, a device that fails or recovers, a cue that could not be
// loaded) go to standard error, one line each, starting "sorvane: ". Off by default; a call
// then costs one test of a flag that is read from the environment once.
//
// Any thread may log except the audio writer thread, which never does: it counts what happened
// and the user-interface thread reports it. A line is written with one write() call, so lines
// from two threads never interleave; nothing throws, and a line longer than 1 KiB is cut.
#pragma once

namespace platform {

bool logEnabled() noexcept;
// Overrides SORVANE_LOG for the rest of the run (tests, and a program's own command line).
void setLogEnabled(bool enabled) noexcept;

// Writes one line, printf-style, when logging is on.
void logEvent(const char* format, ...) noexcept __attribute__((format(printf, 1, 2)));

}  // namespace platform
