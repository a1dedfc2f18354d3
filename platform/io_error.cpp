/*
 * Turns errno values into the program's own error codes, and those into translated messages
 * carried by IoError. ioErrorFromErrno() and ioErrorForOpen() choose the code and attach the path
 * and the system's reason; the constructor derives what() from the code alone.
 * reportIoErrorDetail() writes the path and reason, which what() leaves out, to standard error.
 */
#include "platform/io_error.h"

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <filesystem>

#include "platform/posix_io.h"

// EFBIG has no case in ioErrorCodeFromErrno(), so it leaves there as kIoSystemErrorBase + 27.
static_assert(EFBIG == 27, "kIoFileTooLarge is the code of EFBIG");

namespace platform {

std::string ioErrorMessage(int code) {
    const char* message = nullptr;
    switch (code) {
        case kIoFileNotFound:
            // The macro only marks the text for Qt's extraction tool; the lookup happens at the
            // end, and its context must match this one.
            message = QT_TRANSLATE_NOOP("IoError", "ﾌｧｲﾙが見つかりません");
            break;
        case kIoPathNotFound:
            message = QT_TRANSLATE_NOOP("IoError", "不正なﾌｧｲﾙ名です");
            break;
        case kIoTooManyOpenFiles:
            message = QT_TRANSLATE_NOOP("IoError", "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます");
            break;
        case kIoAccessDenied:
            message = QT_TRANSLATE_NOOP("IoError", "ﾌｧｲﾙへのｱｸｾｽが拒否されました");
            break;
        case kIoDiskFull:
            message = QT_TRANSLATE_NOOP("IoError", "ﾃﾞｨｽｸがいっぱいです");
            break;
        case kIoInvalidNumber:
            message = QT_TRANSLATE_NOOP("IoError", "入力値が数値ではありません");
            break;
        case kIoFileTooLarge:
            message = QT_TRANSLATE_NOOP("IoError", "ﾌｧｲﾙが大きすぎます");
            break;
        default:
            return QCoreApplication::translate("IoError", "I/O ｴﾗｰ (%1)").arg(code).toStdString();
    }
    return QCoreApplication::translate("IoError", message).toStdString();
}

int ioErrorCodeFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
            return kIoFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return kIoPathNotFound;
        case EMFILE:
        case ENFILE:
            return kIoTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return kIoAccessDenied;
        case ENOSPC:
        case EDQUOT:
            return kIoDiskFull;
        // Adding the base keeps the errno readable in the code: EIO, 5 on Linux, becomes
        // kIoSystemErrorBase + 5.
        default:
            return kIoSystemErrorBase + errnoValue;
    }
}

int ioErrorCodeForOpen(const std::string& path, int errnoValue) {
    // ENOENT alone doesn't tell a missing file from a missing folder, so the parent is examined.
    // For "a/my.dat", a missing "a" gives kIoPathNotFound and an existing one kIoFileNotFound.
    if (errnoValue == ENOENT) {
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        // A bare file name has no parent part; its folder is the current one.
        if (parent.empty()) parent = ".";
        struct stat info {};
        if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kIoPathNotFound;
    }
    return ioErrorCodeFromErrno(errnoValue);
}

std::string systemReason(int errnoValue) {
    // This glibc call gives an untranslated description, or null for a number it doesn't know.
    const char* description = ::strerrordesc_np(errnoValue);
    return description != nullptr ? description : "error " + std::to_string(errnoValue);
}

// The message is translated during construction, so what() keeps the language installed at that
// moment.
IoError::IoError(int code, std::string path, std::string reason)
    : std::runtime_error(ioErrorMessage(code)),
      code_(code),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

void IoError::setPathIfUnknown(const std::string& path) {
    // A path set earlier, nearer the failure, wins over one offered later.
    if (path_.empty()) path_ = path;
}

IoError ioErrorFromErrno(int errnoValue, const std::string& path) {
    return IoError(ioErrorCodeFromErrno(errnoValue), path, systemReason(errnoValue));
}

IoError ioErrorForOpen(int errnoValue, const std::string& path) {
    const int code = ioErrorCodeForOpen(path, errnoValue);
    // ENOTDIR, ENAMETOOLONG and ELOOP can also yield kIoPathNotFound, but they keep the full path
    // and the system's reason; only a missing folder is reported by its own name.
    if (code == kIoPathNotFound && errnoValue == ENOENT) {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        return IoError(code, folder.empty() ? std::string(".") : folder.string(), "no such folder");
    }
    return IoError(code, path, systemReason(errnoValue));
}

void reportIoErrorDetail(const std::exception& error) noexcept {
    const auto* io = dynamic_cast<const IoError*>(&error);
    if (io == nullptr) return;
    // Building the line can throw when memory runs out, which would end the program in a noexcept
    // function.
    try {
        std::string line =
            "sorvane: " + (io->path().empty() ? std::string("data file") : io->path()) + ": " +
            (io->reason().empty() ? std::string(io->what()) : io->reason()) + "\n";
        // Standard error is all a failed write could be reported to: its result is dropped.
        posix_io::writeAll(STDERR_FILENO, line.data(), line.size());
    } catch (...) {
    }
}

}  // namespace platform
