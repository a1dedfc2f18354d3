// The I/O error of the game's data files (my.dat, name.dat): a numeric code and the fixed
// Japanese message that the player sees for it in the error box.
//
// Codes 2, 3, 4, 5, 101 and 106 have messages of their own, and so does the refusal of a data
// file that is too large to be one of the game's (kIoFileTooLarge); every other code reads "I/O ｴﾗｰ
// (<code>)". System errors (errno values) are mapped to these codes by ioErrorCodeFromErrno; an
// errno value without a code of its own becomes 1000 + errno, so that no system error number is
// ever mistaken for one of the fixed codes (EIO is 5 on Linux). Messages are UTF-8, in the
// player's language when a catalog is installed (context "IoError"; see game/language.h), else
// the Japanese above.
//
// The message is fixed and names no file; an IoError also carries what it is about (the file or
// folder, as a path) and the system's reason in English ("No space left on device"), which
// reportIoErrorDetail writes to standard error beside the box. Any thread may use this module;
// it holds no state.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

inline constexpr int kIoFileNotFound = 2;
inline constexpr int kIoPathNotFound = 3;
inline constexpr int kIoTooManyOpenFiles = 4;
inline constexpr int kIoAccessDenied = 5;
inline constexpr int kIoDiskFull = 101;
inline constexpr int kIoInvalidNumber = 106;
inline constexpr int kIoSystemErrorBase = 1000;
// A file larger than its reader's bound: the code of EFBIG, with a message of its own.
inline constexpr int kIoFileTooLarge = kIoSystemErrorBase + 27;

// The message shown for an I/O error code, UTF-8.
std::string ioErrorMessage(int code);

// Maps a Linux errno value to an I/O error code. ENOENT maps to kIoFileNotFound; callers that
// know the folder itself is missing use kIoPathNotFound (see ioErrorCodeForOpen).
int ioErrorCodeFromErrno(int errnoValue);

// The code for a failed open of `path`: like ioErrorCodeFromErrno, but ENOENT with a missing
// parent folder is kIoPathNotFound, as a missing folder is a bad path rather than a missing file.
int ioErrorCodeForOpen(const std::string& path, int errnoValue);

// The system's description of an errno value, in English.
std::string systemReason(int errnoValue);

class IoError : public std::runtime_error {
  public:
    explicit IoError(int code, std::string path = {}, std::string reason = {});
    int code() const noexcept { return code_; }
    // The file or folder the error is about; empty when it is not known where it was raised.
    const std::string& path() const noexcept { return path_; }
    const std::string& reason() const noexcept { return reason_; }
    // Names the file for an error raised where it was not known (a reader over any source).
    void setPathIfUnknown(const std::string& path);

  private:
    int code_;
    std::string path_;
    std::string reason_;
};

// The error of a failed system call on `path`: ioErrorCodeFromErrno's code, the system's reason.
IoError ioErrorFromErrno(int errnoValue, const std::string& path);
// The error of a failed open of `path` (ioErrorCodeForOpen); a missing folder names the folder.
IoError ioErrorForOpen(int errnoValue, const std::string& path);

// "sorvane: PATH: REASON", one line on standard error, for the box that shows `error`; a
// message of the error's code stands in for a reason not known. Writes nothing for an exception
// that is no IoError. Never throws.
void reportIoErrorDetail(const std::exception& error) noexcept;

}  // namespace platform
