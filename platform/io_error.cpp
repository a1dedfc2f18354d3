#include "platform/io_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

static_assert(EFBIG == 27, "kIoFileTooLarge is the code of EFBIG");

namespace platform {

std::string ioErrorMessage(int code) {
    switch (code) {
        case kIoFileNotFound:
            return "ﾌｧｲﾙが見つかりません";
        case kIoPathNotFound:
            return "不正なﾌｧｲﾙ名です";
        case kIoTooManyOpenFiles:
            return "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます";
        case kIoAccessDenied:
            return "ﾌｧｲﾙへのｱｸｾｽが拒否されました";
        case kIoDiskFull:
            return "ﾃﾞｨｽｸがいっぱいです";
        case kIoInvalidNumber:
            return "入力値が数値ではありません";
        case kIoFileTooLarge:
            return "ﾌｧｲﾙが大きすぎます";
        default:
            return "I/O ｴﾗｰ (" + std::to_string(code) + ")";
    }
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
        default:
            return kIoSystemErrorBase + errnoValue;
    }
}

int ioErrorCodeForOpen(const std::string& path, int errnoValue) {
    if (errnoValue == ENOENT) {
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (parent.empty()) parent = ".";
        struct stat info {};
        if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kIoPathNotFound;
    }
    return ioErrorCodeFromErrno(errnoValue);
}

IoError::IoError(int code) : std::runtime_error(ioErrorMessage(code)), code_(code) {}

}  // namespace platform
