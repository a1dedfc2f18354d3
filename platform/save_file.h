// Atomic replacement of a file: the new bytes go to a temporary file beside the target, are
// written out in full and flushed to disk (fsync), and only then renamed over the target; the
// folder is flushed after the rename so the new name survives a power cut too. On any failure
// before the rename the temporary file is removed and the target keeps its previous bytes.
//
// Failures throw IoError with the code of the failing system call (ioErrorCodeFromErrno; a
// missing folder is kIoPathNotFound, a full disk kIoDiskFull). A failed flush of the folder
// after the rename is reported as well: the new bytes are in place then, but not yet durable.
// The replacement keeps the target's permission bits; a new file gets 0666 less the umask. A
// target that exists but may not be written (a write-protected save) is refused with
// kIoAccessDenied and left alone, as writing it in place would be.
//
// A target that is a symbolic link stays a link: the file at the end of its chain of links is
// the one replaced, with its temporary file beside it (in its own folder), so the rename never
// crosses file systems and the link keeps leading to the new bytes. A dangling link creates
// the file it names; a chain of links that does not end is kIoPathNotFound (ELOOP). A target
// that is no regular file (a folder, or a device or FIFO a link leads to) is refused with
// kIoAccessDenied and left as it is.
//
// A save cut short between writing and renaming (the process killed, the machine off) leaves its
// temporary file behind. removeStaleTempFiles takes away every such file of a target whose
// process is gone (beside the file a link leads to); each save does so first, and a program may
// do it when it starts.
//
// FileCalls is the seam to the system: each member behaves as the POSIX call of the same name
// (−1 and errno on failure). Tests derive from it to make a chosen call fail.
// Any thread may call saveFileAtomically; concurrent saves of the same target are not supported.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class FileCalls {
  public:
    virtual ~FileCalls() = default;
    virtual int access(const char* path, int mode) const;
    virtual int open(const char* path, int flags, mode_t mode) const;
    virtual ssize_t write(int fd, const void* data, std::size_t bytes) const;
    virtual int fsync(int fd) const;
    virtual int close(int fd) const;
    virtual int rename(const char* from, const char* to) const;
    virtual int link(const char* from, const char* to) const;
    virtual int unlink(const char* path) const;
};

// The real system calls.
const FileCalls& systemFileCalls();

// Best effort: files that cannot be listed or removed are left as they are.
void removeStaleTempFiles(const std::string& path, const FileCalls& calls = systemFileCalls());

void saveFileAtomically(const std::string& path, std::string_view bytes,
                        const FileCalls& calls = systemFileCalls());

// Creates `path` with `bytes` as saveFileAtomically writes them, but never replaces anything: the
// complete temporary file is linked in under the target's name, so a target that exists (or is
// made meanwhile by another process), a dangling link included, is left as it is and the call
// throws IoError from EEXIST. The new file gets 0666 less the umask; links are not followed.
void createFileAtomically(const std::string& path, std::string_view bytes,
                          const FileCalls& calls = systemFileCalls());

}  // namespace platform
