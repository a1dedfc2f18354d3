/*
 * Checks that a save either puts the complete new bytes in place or leaves the previous file as it
 * was. saveFileAtomically makes its system calls through a FileCalls object, and the tests pass
 * subclasses that log the calls, fail a chosen one, redirect writes or kill the process. The order
 * under test is to write and flush a temporary file, rename it over the target, then flush the
 * folder. Failures arrive as IoError with a code, a path and a reason. The remaining tests cover
 * leftovers of killed saves and targets that are symbolic links.
 */
#include "platform/save_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::FileCalls;
using platform::IoError;

using testing_support::readFileBytes;
using testing_support::writeFileBytes;

// The real calls, logged, with one of them made to fail on demand.
class FaultyCalls final : public FileCalls {
  public:
    // Flushing the file and flushing the folder are separate choices because they fall on
    // different sides of the rename: the first must leave the old bytes, the second finds the new
    // ones already in place.
    enum class Call {
        kNone,
        kAccess,
        kOpenFile,
        kWrite,
        kFsyncFile,
        kCloseFile,
        kRename,
        kFsyncFolder
    };

    // bytesBeforeFailure matters only with kWrite; the other failing calls fail every time they
    // are made.
    FaultyCalls(Call failing, int failErrno, std::size_t bytesBeforeFailure = 0)
        : failing_(failing), failErrno_(failErrno), bytesLeft_(bytesBeforeFailure) {}

    int access(const char* path, int mode) const override {
        log_.push_back("access");
        if (failing_ == Call::kAccess) return fail();
        return FileCalls::access(path, mode);
    }
    int open(const char* path, int flags, mode_t mode) const override {
        // Files and folders go through the same open call, and O_DIRECTORY is what tells them
        // apart here. The folder's descriptor is kept so that fsync and close, which see only a
        // number, can make the same distinction.
        const bool folder = (flags & O_DIRECTORY) != 0;
        log_.push_back(folder ? "open folder" : "open file");
        if (!folder && failing_ == Call::kOpenFile) return fail();
        int fd = FileCalls::open(path, flags, mode);
        if (folder) folderFd_ = fd;
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t bytes) const override {
        log_.push_back("write");
        if (failing_ != Call::kWrite) return FileCalls::write(fd, data, bytes);
        // Takes what room is left, then reports the failure, as a filling disk does.
        if (bytesLeft_ == 0) return fail();
        // A short count is a legal result of write, so the caller has to come back with the rest
        // and meets the error then. With 4 bytes of room and the 25 bytes of the failure test, the
        // first call takes 4 and the second returns -1.
        std::size_t taken = std::min(bytes, bytesLeft_);
        bytesLeft_ -= taken;
        return FileCalls::write(fd, data, taken);
    }
    int fsync(int fd) const override {
        // Until a folder is opened folderFd_ is -1, so each valid descriptor counts as the file.
        // The saver closes the file before it opens the folder, so a reused number is not
        // confused.
        const bool folder = fd == folderFd_;
        log_.push_back(folder ? "fsync folder" : "fsync file");
        if ((folder ? Call::kFsyncFolder : Call::kFsyncFile) == failing_) return fail();
        return FileCalls::fsync(fd);
    }
    int close(int fd) const override {
        const bool folder = fd == folderFd_;
        log_.push_back(folder ? "close folder" : "close file");
        // The real close runs even when a failure is to be reported; otherwise each such case
        // would leak a descriptor.
        int result = FileCalls::close(fd);
        if (!folder && failing_ == Call::kCloseFile) return fail();
        return result;
    }
    int rename(const char* from, const char* to) const override {
        log_.push_back("rename");
        if (failing_ == Call::kRename) return fail();
        return FileCalls::rename(from, to);
    }
    int unlink(const char* path) const override {
        log_.push_back("unlink");
        return FileCalls::unlink(path);
    }

    const std::vector<std::string>& log() const { return log_; }

  private:
    int fail() const {
        // The saver reads the cause from errno, so it is set right before the -1 that announces
        // it.
        errno = failErrno_;
        return -1;
    }
    Call failing_;
    int failErrno_;
    // The FileCalls methods are const, so what changes during a save, meaning the room left, the
    // folder's descriptor and the log, has to be mutable.
    mutable std::size_t bytesLeft_;
    mutable int folderFd_ = -1;
    mutable std::vector<std::string> log_;
};

class SaveFileTest : public ::testing::Test {
  protected:
    testing_support::TempFolder folder_;
    // Initialised from folder_, which must therefore stay declared above it. GoogleTest builds a
    // new fixture for each test, so a test that needs an earlier save writes one first.
    const fs::path target_ = folder_ / "my.dat";
};

TEST_F(SaveFileTest, WritesFlushesRenamesThenFlushesTheFolder) {
    writeFileBytes(target_, "old");
    FaultyCalls calls(FaultyCalls::Call::kNone, 0);
    platform::saveFileAtomically(target_.string(), "new bytes\r\n", calls);
    EXPECT_EQ(readFileBytes(target_), "new bytes\r\n");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"my.dat"});
    // The file's flush has to come before the rename, or a crash could leave the new name pointing
    // at bytes that never reached the disk. The folder's flush comes last because the rename
    // itself is a change to the folder. The single write shows that all bytes were taken in one
    // call.
    const std::vector<std::string> expected = {"access",      "open file",    "write",
                                               "fsync file",  "close file",   "rename",
                                               "open folder", "fsync folder", "close folder"};
    EXPECT_EQ(calls.log(), expected);
}

TEST_F(SaveFileTest, CreatesANewFileAndKeepsAnOldFilesPermissions) {
    platform::saveFileAtomically(target_.string(), "first");
    EXPECT_EQ(readFileBytes(target_), "first");
    ::chmod(target_.c_str(), 0640);
    // The rename puts a different file under the old name, so the mode 0640 survives only if the
    // save carries it over to the temporary file.
    platform::saveFileAtomically(target_.string(), "second");
    EXPECT_EQ(readFileBytes(target_), "second");
    struct stat info {};
    ASSERT_EQ(::stat(target_.c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and keeps the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(SaveFileTest, AFailureBeforeTheRenameKeepsThePreviousFileAndLeavesNoTempFile) {
    using Call = FaultyCalls::Call;
    struct Case {
        const char* name;
        Call failing;
        int failErrno;
        std::size_t bytesBeforeFailure;
        int code;
    };
    // The expected code follows the errno, not the call: ENOSPC gives 101 from a write as well as
    // from a flush, and EACCES and EROFS give 5. EIO has no code of its own here and appears as
    // 1000 plus its number.
    const Case cases[] = {
        {"disk full at the first byte", Call::kWrite, ENOSPC, 0, 101},
        {"disk full half way", Call::kWrite, ENOSPC, 4, 101},
        {"write error", Call::kWrite, EIO, 2, 1000 + EIO},
        {"flush to disk fails", Call::kFsyncFile, EIO, 0, 1000 + EIO},
        {"flush reports a full disk", Call::kFsyncFile, ENOSPC, 0, 101},
        {"close fails", Call::kCloseFile, EIO, 0, 1000 + EIO},
        {"rename refused", Call::kRename, EACCES, 0, 5},
        {"read-only file system", Call::kOpenFile, EROFS, 0, 5},
        {"folder not writable", Call::kOpenFile, EACCES, 0, 5},
        {"too many open files", Call::kOpenFile, EMFILE, 0, 4},
        {"the previous save is write-protected", Call::kAccess, EACCES, 0, 5},
    };
    // Line ends and bytes outside ASCII are included so that any text conversion of the kept file
    // would show.
    const std::string previous = "previous save\r\n\x82\xa0\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFileBytes(target_, previous);
        FaultyCalls calls(c.failing, c.failErrno, c.bytesBeforeFailure);
        try {
            platform::saveFileAtomically(target_.string(), "the new bytes of the save", calls);
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "the save succeeded";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), c.code);
            // The line beside the box: the file the failing call was about, the system's reason.
            EXPECT_EQ(error.reason(), platform::systemReason(c.failErrno));
            // rfind with position 0 tests for a prefix. The path may be the target itself or a
            // temporary name that begins with it, depending on which call failed.
            EXPECT_EQ(error.path().rfind(target_.string(), 0), 0u) << error.path();
        }
        EXPECT_EQ(readFileBytes(target_), previous);
        // When the temporary file was already created, this proves that the failed save removed
        // it.
        EXPECT_EQ(folder_.entries(), std::vector<std::string>{"my.dat"});
    }
}

TEST_F(SaveFileTest, AFailedFolderFlushIsReportedAfterTheNewBytesAreInPlace) {
    writeFileBytes(target_, "old");
    FaultyCalls calls(FaultyCalls::Call::kFsyncFolder, EIO);
    try {
        platform::saveFileAtomically(target_.string(), "new", calls);
        ADD_FAILURE() << "the save succeeded";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 1000 + EIO);
    }
    // The rename has already happened, so an IoError does not by itself mean that the old file is
    // still there. Callers must not rely on that.
    EXPECT_EQ(readFileBytes(target_), "new");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"my.dat"});
}

TEST_F(SaveFileTest, AFileSystemThatCannotFlushFoldersStillSaves) {
    // EINVAL from the folder's flush is accepted as "not supported" and the save returns normally,
    // whereas EIO from the same call is reported.
    FaultyCalls calls(FaultyCalls::Call::kFsyncFolder, EINVAL);
    platform::saveFileAtomically(target_.string(), "new", calls);
    EXPECT_EQ(readFileBytes(target_), "new");
}

TEST_F(SaveFileTest, AMissingFolderIsABadPath) {
    try {
        platform::saveFileAtomically((folder_.path() / "dat" / "my.dat").string(), "x");
        ADD_FAILURE() << "the save succeeded";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 3);
        EXPECT_STREQ(error.what(), "不正なﾌｧｲﾙ名です");
        // The error names the folder that is absent, not the file that was to be saved in it.
        EXPECT_EQ(error.path(), (folder_.path() / "dat").string()) << "the missing folder";
        EXPECT_EQ(error.reason(), "no such folder");
    }
}

TEST_F(SaveFileTest, ARealFullDeviceFailsWithDiskFull) {
    // /dev/full takes no byte; writing to it is the kernel's own "disk full".
    class DevFullCalls final : public FileCalls {
      public:
        ssize_t write(int, const void* data, std::size_t bytes) const override {
            // The descriptor of the temporary file is ignored and the bytes go to the device, so
            // the error comes from a real write.
            int fd = ::open("/dev/full", O_WRONLY);
            if (fd < 0) {
                // Where the device cannot be opened, the same error is produced by hand and the
                // test keeps its meaning.
                errno = ENOSPC;
                return -1;
            }
            ssize_t result = ::write(fd, data, bytes);
            // close may change errno, and the saver needs the value left by write.
            int saved = errno;
            ::close(fd);
            errno = saved;
            return result;
        }
    };
    writeFileBytes(target_, "old");
    try {
        platform::saveFileAtomically(target_.string(), "new", DevFullCalls());
        ADD_FAILURE() << "the save succeeded";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), 101);
        EXPECT_STREQ(error.what(), "ﾃﾞｨｽｸがいっぱいです");
    }
    EXPECT_EQ(readFileBytes(target_), "old");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"my.dat"});
}

// The process is killed at the rename: the new bytes are written and flushed, the target is
// untouched, and the temporary file stays behind until the next save or start clears it.
class KilledAtRename final : public FileCalls {
  public:
    // SIGKILL cannot be caught, so no cleanup code of the saver runs and the return is there only
    // for the compiler.
    int rename(const char*, const char*) const override {
        ::raise(SIGKILL);
        return -1;
    }
};

TEST_F(SaveFileTest, ACrashBetweenWritingAndRenamingLosesNothingAndItsLeftoverIsCleared) {
    const std::string previous = "previous save\r\n";
    writeFileBytes(target_, previous);
    // GoogleTest runs the statement in a child process. The test itself survives the kill and can
    // inspect the files which the child left on disk.
    EXPECT_EXIT(platform::saveFileAtomically(target_.string(), "cut short", KilledAtRename()),
                ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(readFileBytes(target_), previous);
    const std::vector<std::string> left = folder_.entries();
    ASSERT_EQ(left.size(), 2u) << "the killed save left its temporary file";
    // The index relies on entries() listing "my.dat" before the longer temporary name.
    EXPECT_EQ(readFileBytes(folder_ / left[1]), "cut short");

    // The killed child is gone by now, so its leftover counts as stale and this save removes it.
    platform::saveFileAtomically(target_.string(), "the next save");
    EXPECT_EQ(readFileBytes(target_), "the next save");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"my.dat"});
}

// The number of a process that has ended and been reaped.
pid_t endedProcess() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffered output that the child inherited from the test
    // process.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // Until it is reaped, an ended child still occupies its process number and would look alive to
    // a check by number. After waitpid the number belongs to nobody.
    return child;
}

TEST_F(SaveFileTest, OnlyLeftoversOfEndedProcessesAreCleared) {
    const std::string dead = std::to_string(endedProcess());
    const std::string own = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool cleared;
    };
    // A name counts as a leftover only if it is the target's file name, ".tmp-", a process number,
    // "-" and then digits to the end. An empty or mixed part or a different start keeps the file.
    // The test's own number is cleared although its process is alive.
    const std::vector<Case> cases = {
        {"my.dat.tmp-" + dead + "-0", true},
        {"my.dat.tmp-" + dead + "-17", true},
        {"my.dat.tmp-" + own + "-0", true},
        {"my.dat.tmp-1-0", false},  // a live process may be saving right now
        {"my.dat.tmp-" + dead + "-", false},
        {"my.dat.tmp-" + dead + "-0x", false},
        {"my.dat.tmp--0", false},
        {"my.dat.tmp-abc-0", false},
        {"my.dat.tmp", false},
        {"name.dat.tmp-" + dead + "-0", false},
        {"xmy.dat.tmp-" + dead + "-0", false},
    };
    writeFileBytes(target_, "record");
    for (const Case& c : cases) writeFileBytes(folder_ / c.name, "x");
    // The name fits the pattern and its process has ended, so only its being a folder protects it.
    fs::create_directory(folder_ / ("my.dat.tmp-" + dead + "-5"));

    platform::removeStaleTempFiles(target_.string());

    for (const Case& c : cases) {
        EXPECT_EQ(!fs::exists(folder_ / c.name), c.cleared) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(folder_ / ("my.dat.tmp-" + dead + "-5"))) << "only files go";
    EXPECT_EQ(readFileBytes(target_), "record");
}

TEST_F(SaveFileTest, ASaveThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink) {
    struct Case {
        const char* name;
        // Links from the folder's "my.dat" on, each as written in the link; the last one
        // names the file, relative to the folder of the link before it unless absolute.
        std::vector<std::string> links;
        fs::path file;  // the file that must get the new bytes, relative to the test folder
        bool fileExists;
    };
    // In the chained row my.dat leads to hop.dat beside it, and hop.dat leads to
    // elsewhere/real.dat. That second text is relative to the folder game, so the bytes belong in
    // game/elsewhere and not in the elsewhere folder next to game.
    const Case cases[] = {
        {"relative link into another folder",
         {"../elsewhere/real.dat"},
         "elsewhere/real.dat",
         true},
        {"absolute link",
         {(folder_ / "elsewhere" / "real.dat").string()},
         "elsewhere/real.dat",
         true},
        {"link to a link", {"hop.dat", "elsewhere/real.dat"}, "game/elsewhere/real.dat", true},
        {"dangling link creates its file", {"../elsewhere/new.dat"}, "elsewhere/new.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own tree, so links and files of one row cannot affect the next.
        testing_support::TempFolder root;
        fs::create_directories(root / "game" / "elsewhere");
        fs::create_directories(root / "elsewhere");
        const fs::path link = root / "game" / "my.dat";
        fs::path from = link;
        for (const std::string& target : c.links) {
            std::string rooted = target;
            // Absolute links of the table point into the fixture's folder; move them here.
            if (fs::path(target).is_absolute()) {
                // The part below the fixture's folder, "elsewhere/real.dat", is cut out and
                // attached to this row's root.
                rooted = (root.path() / fs::relative(target, folder_.path())).string();
            }
            fs::create_symlink(rooted, from);
            // Moves on to the place the new link names, which is where the next link is created.
            // After the last one, from is the path of the real file.
            from = fs::path(rooted).is_absolute() ? fs::path(rooted) : from.parent_path() / rooted;
        }
        const fs::path file = root.path() / c.file;
        if (c.fileExists) {
            writeFileBytes(file, "old");
            fs::permissions(file, fs::perms(0640));
        }
        platform::saveFileAtomically(link.string(), "new");
        EXPECT_EQ(readFileBytes(file), "new");
        EXPECT_TRUE(fs::is_symlink(link)) << "the link is kept";
        // Compares the text stored in the link, so a save that rewrote it to an equivalent path
        // would fail as well.
        EXPECT_EQ(fs::read_symlink(link), fs::path(c.links.front().starts_with("/")
                                                       ? (root.path() / "elsewhere" / "real.dat")
                                                       : fs::path(c.links.front())));
        if (c.fileExists) {
            // The mode has to come from the file at the end of the links, not from the link.
            EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
        }
        // Nothing but links and the file itself: no temporary file anywhere.
        for (const auto& entry : fs::recursive_directory_iterator(root.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
                << entry.path();
        }
    }
}

TEST_F(SaveFileTest, ALinkToSomethingThatIsNoFileIsRefusedAndLeftAlone) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder_ / "a_folder");
    struct Case {
        const char* name;
        std::string linkTarget;
        int code;
    };
    // A save must never put a file in the place of a device, even as root.
    const Case cases[] = {
        {"a device", "/dev/null", platform::kIoAccessDenied},
        {"a FIFO", (folder_ / "fifo").string(), platform::kIoAccessDenied},
        {"a folder", (folder_ / "a_folder").string(), platform::kIoAccessDenied},
        {"a link to itself", (folder_ / "loop.dat").string(), platform::kIoPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // fs::remove deletes the link and not what it leads to, which matters with /dev/null as a
        // target. In the first round there is nothing to remove, and that is no error.
        fs::remove(folder_ / "loop.dat");
        fs::create_symlink(c.linkTarget, folder_ / "loop.dat");
        try {
            platform::saveFileAtomically((folder_ / "loop.dat").string(), "new");
            ADD_FAILURE() << "saved";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), c.code);
        }
        EXPECT_TRUE(fs::is_symlink(folder_ / "loop.dat"));
        EXPECT_EQ(fs::read_symlink(folder_ / "loop.dat"), fs::path(c.linkTarget));
    }
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    // stat follows no link here, so this looks at the device itself: a save that renamed over it
    // would have left a regular file.
    EXPECT_TRUE(S_ISCHR(null.st_mode));
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
}

}  // namespace
