// The I/O error of the game's data files (my.dat, name.dat): a numeric code and the fixed
// Japanese message that the player sees for it in the error box.
//
// Codes 2, 3, 4, 5, 101 and 106 have messages of their own, and so does the refusal of a data
// file that is too large to be one of the game's (kIoFileTooLarge); every other code reads "I/O ｴﾗｰ
// (<code>)". System errors (errno values) are mapped to these codes by ioErrorCodeFromErrno; an
// errno value without a code of its own becomes 1000 + errno, so that no system error number is
// ever mistaken for one of the fixed codes (EIO is 5 on Linux). Messages are UTF-8, in the
// player's language when a catalog is installed (context "IoError"; see game/language.h), else
// the Japanese above. Any thread may use this module; it holds no state.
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

class IoError : public std::runtime_error {
  public:
    explicit IoError(int code);
    int code() const noexcept { return code_; }

  private:
    int code_;
};

}  // namespace platform
