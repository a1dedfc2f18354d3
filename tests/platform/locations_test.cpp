/*
 * Checks how the program finds its own folder, chooses where game data, saves and configuration
 * live, and prepares the save folder at start. Most tests take the same path: build a throwaway
 * tree, let locateGame turn it into a GameLocations, hand that to prepareRecordFolder, then
 * compare paths and file bytes. The order matters, because prepareRecordFolder works on the result
 * of locateGame and records a changed folder or a failure in it. Where an ordinary call is not
 * enough, a child process does the work: a probe program started from odd folders, or a check
 * under a read-only mount.
 */
#include "platform/locations.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::GameLocations;
using platform::Layout;
using platform::ProgramFolder;
using platform::UserFolders;
using testing_support::readFileBytes;
using testing_support::TempFolder;
using testing_support::writeFileBytes;

// The status is the raw wait status, so it must be read with WIFEXITED and WEXITSTATUS, as
// inReadOnlyMount does. DeepFolder::run ignores it and passes on only the output.
struct ChildRun {
    std::string output;
    int status = 0;  // as waitpid gives it
};

// What a forked child wrote to the pipe `ends` until it ended, and how it ended.
ChildRun waitForChild(pid_t child, const int ends[2]) {
    ::close(ends[1]);
    // The parent's copy of the write end is closed first because read reports end of file only
    // once nobody holds that end open. With it open, the loop below would never finish.
    ChildRun run;
    char chunk[4096];
    // The pipe is drained before waitpid: a child that writes more than the pipe holds blocks
    // until someone reads, so waiting first could leave both processes stuck. A read error ends
    // the loop just as end of file does.
    for (ssize_t got; (got = ::read(ends[0], chunk, sizeof chunk)) > 0;) {
        run.output.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(ends[0]);
    ::waitpid(child, &run.status, 0);
    return run;
}

// A folder made one name at a time below `base`, so its path may be longer than any one system
// call takes. Removed with everything in it at the end of the scope.
class DeepFolder {
  public:
    // Keeps a descriptor for the deepest folder reached and makes the next name relative to it, so
    // the kernel sees one short name at a time. If a step fails, fd_ becomes -1 and the later
    // steps fail too, which valid() then reports.
    DeepFolder(const fs::path& base, const std::vector<std::string>& names) : base_(base) {
        // O_PATH is enough here: the descriptor serves only as a starting point for mkdirat,
        // openat and fchdir, never for reading the folder.
        fd_ = ::open(base.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        path_ = base.string();
        for (const std::string& name : names) {
            ::mkdirat(fd_, name.c_str(), 0755);
            const int next = ::openat(fd_, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(fd_);
            // The parent's descriptor is already closed, so one descriptor is held however deep
            // the folder lies.
            fd_ = next;
            path_ += "/" + name;
        }
    }
    ~DeepFolder() { ::close(fd_); }
    // A copy would close the same descriptor a second time, perhaps after the number had been
    // given to another file.
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // The joined text may exceed what a system call accepts. It is meant for comparing with what
    // the probe prints, while files are reached through fd_.
    const std::string& path() const { return path_; }
    bool valid() const { return fd_ >= 0; }

    // The fatal assertions need a function that returns void, and they leave only this function:
    // the calling test goes on. The umask still applies to the mode; the probe needs 0755 to be
    // executable.
    void writeFile(const char* name, const std::string& bytes, mode_t mode = 0644) const {
        const int out = ::openat(fd_, name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        ASSERT_GE(out, 0) << name;
        ASSERT_EQ(static_cast<ssize_t>(bytes.size()), ::write(out, bytes.data(), bytes.size()));
        ::close(out);
    }

    // Runs the program `name` of this folder, started from the folder itself (a path this long
    // cannot be executed by name), and returns what it printed.
    std::string run(const char* name) const {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return {};
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(pipeFds[1], 1);
            // Done in the child, so the test's own working directory stays as it was. A failure
            // here or in execl ends the child through _exit, without flushing stdio buffers
            // inherited from the parent, and shows up as output that lacks the expected lines.
            if (::fchdir(fd_) != 0) ::_exit(126);
            const std::string program = std::string("./") + name;
            ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return waitForChild(child, pipeFds).output;
    }

  private:
    fs::path base_;
    std::string path_;
    int fd_ = -1;
};

// Turns "real=/a\nerror=\n" into real -> "/a" and error -> "". Lines without an equals sign are
// dropped, and a repeated key keeps its last value.
std::map<std::string, std::string> probeLines(const std::string& output) {
    std::map<std::string, std::string> lines;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        // The last line may lack a newline. Then end is the size, start becomes size + 1, and the
        // loop stops.
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        // Only the first equals sign separates, so a value may contain more of them.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) lines[line.substr(0, equals)] = line.substr(equals + 1);
        start = end + 1;
    }
    return lines;
}

TEST(ProgramFolder, IsWhereTheTestBinaryLives) {
    const ProgramFolder& program = platform::programFolder();
    ASSERT_TRUE(program.found()) << program.error;
    EXPECT_EQ('/', program.folder.real.front());
    // For an ordinary path no detour is needed: the access path is the real path itself.
    EXPECT_EQ(program.folder.real, program.folder.access);
    EXPECT_TRUE(fs::is_regular_file(program.folder.access + "/locations_test"));
}

// The probe program copied into folders of every kind the file system allows finds its folder
// as the bytes on disk and opens a file in it.
TEST(ProgramFolder, IsFoundWhateverBytesItsPathHolds) {
    const std::string probe =
        readFileBytes(platform::programFolder().folder.access + "/locations_probe");
    // Checked before the cases, since without the probe's bytes each of them would fail for a
    // reason that has nothing to do with its path.
    ASSERT_FALSE(probe.empty());
    struct Case {
        const char* name;
        std::vector<std::string> names;
        bool throughDescriptor;  // opened through /proc/self/fd/<n>
    };
    const std::string longName(200, 'd');
    // The long rows pass 4096 bytes by themselves, whatever the temporary folder is called: 25
    // names of 200 bytes plus a slash make 5025, and 24 names of 201 bytes plus a slash make 4848.
    // A descriptor is expected for a path that is too long or not valid UTF-8; Japanese text in
    // UTF-8 needs none.
    const Case cases[] = {
        {"plain ASCII", {"game"}, false},
        {"Japanese UTF-8 with blanks", {"ソルヴァネ the game"}, false},
        {"Shift-JIS bytes, not UTF-8",
         {"\x83\x5c\x83\x8b\x83\x94\x83\x41\x83\x6c", "\xff\xfe"},
         true},
        {"a lone continuation byte", {"bad\x80name"}, true},
        {"longer than 4096 bytes", std::vector<std::string>(25, longName), true},
        {"long and not UTF-8", std::vector<std::string>(24, longName + "\xe9"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        DeepFolder folder(temp.path(), c.names);
        ASSERT_TRUE(folder.valid());
        folder.writeFile("locations_probe", probe, 0755);
        folder.writeFile("marker", "found me");
        const auto lines = probeLines(folder.run("locations_probe"));
        // "missing" can't equal the expected empty text, so a probe that never ran fails here
        // instead of passing as one without an error.
        EXPECT_EQ("", lines.count("error") ? lines.at("error") : "missing");
        EXPECT_EQ(folder.path(), lines.count("real") ? lines.at("real") : "");
        EXPECT_EQ("found me", lines.count("marker") ? lines.at("marker") : "");
        const std::string access = lines.count("access") ? lines.at("access") : "";
        // rfind with position 0 looks for the prefix at the start only.
        EXPECT_EQ(c.throughDescriptor, access.rfind("/proc/self/fd/", 0) == 0) << access;
        if (folder.path().size() > 4096) {
            // GNU rm walks a tree of any depth; std::filesystem may not.
            ASSERT_EQ(0, std::system(("rm -rf '" + temp.path().string() + "'").c_str()));
        }
    }
}

// A path that is not UTF-8 is reachable only through an open descriptor, so a failed open leaves
// the access path empty. A short UTF-8 path comes back unchanged, even though the folder does not
// exist.
TEST(ProgramFolder, AFolderThatCannotBeOpenedHasNoAccessPath) {
    EXPECT_EQ("", platform::accessFolder("/no/such/folder/\xff").access);
    EXPECT_EQ("/no/such/utf8", platform::accessFolder("/no/such/utf8").access);
}

// A prefix laid out as an installation puts it: bin/ and share/sorvane/.
struct Tree {
    // Only the temporary folder exists at first. The path functions below just compute names;
    // makeInstalled and makePortable create folders.
    TempFolder temp;
    fs::path bin() const { return temp / "prefix/bin"; }
    fs::path data() const { return temp / "prefix/share/sorvane"; }
    UserFolders user() const {
        return {(temp / "home/.local/share").string(), (temp / "home/.config").string()};
    }
    // Must stay in step with user(): it is that data folder followed by sorvane/dat.
    fs::path userDat() const { return temp / "home/.local/share/sorvane/dat"; }
    ProgramFolder program() const { return {platform::accessFolder(bin().string()), ""}; }

    // The file contents differ from those of makePortable, so a test can tell from the bytes which
    // tree a save was seeded from: "1, 2" here, "7, 8" there.
    void makeInstalled() const {
        fs::create_directories(bin());
        fs::create_directories(data() / "cg");
        fs::create_directories(data() / "dat");
        writeFileBytes(data() / "dat/my.dat", "1\r\n2\r\n");
        writeFileBytes(data() / "dat/name.dat", "Taro\r\n");
    }
    // The cg folder beside the program marks the portable layout. Both make functions may run on
    // one tree, because they fill different folders.
    void makePortable() const {
        fs::create_directories(bin() / "cg");
        fs::create_directories(bin() / "dat");
        writeFileBytes(bin() / "dat/my.dat", "7\r\n8\r\n");
        writeFileBytes(bin() / "dat/name.dat", "Jiro\r\n");
    }
};

TEST(GameLocations, FollowWhatLiesBesideTheProgram) {
    struct Case {
        const char* name;
        std::function<void(const Tree&)> prepare;
        Layout layout;
        const char* gameFolder;    // below the temporary folder
        const char* recordFolder;  // likewise
        const char* configFile;    // likewise
    };
    // The cg folder beside the program decides for Portable, whatever else exists; share/sorvane
    // counts only without it. Portable keeps game, saves and configuration below bin, while
    // Installed spreads them over the prefix, the user's data folder and the user's configuration
    // folder.
    const Case cases[] = {
        {"cg beside the program: portable", [](const Tree& t) { t.makePortable(); },
         Layout::Portable, "prefix/bin", "prefix/bin/dat", "prefix/bin/WAVEMIX.INI"},
        {"share/sorvane and no cg: installed", [](const Tree& t) { t.makeInstalled(); },
         Layout::Installed, "prefix/share/sorvane", "home/.local/share/sorvane/dat",
         "home/.config/sorvane/WAVEMIX.INI"},
        {"both: cg beside wins",
         [](const Tree& t) {
             t.makeInstalled();
             t.makePortable();
         },
         Layout::Portable, "prefix/bin", "prefix/bin/dat", "prefix/bin/WAVEMIX.INI"},
        {"neither: portable, whose missing files are reported as ever",
         [](const Tree& t) { fs::create_directories(t.bin()); }, Layout::Portable, "prefix/bin",
         "prefix/bin/dat", "prefix/bin/WAVEMIX.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        c.prepare(tree);
        const GameLocations where = platform::locateGame(tree.program(), tree.user());
        EXPECT_EQ("", where.error);
        EXPECT_EQ(c.layout, where.layout);
        EXPECT_EQ((tree.temp / c.gameFolder).string(), where.gameFolder.access);
        EXPECT_EQ((tree.temp / c.recordFolder).string(), where.recordFolder);
        EXPECT_EQ((tree.temp / c.configFile).string(), where.configFile);
        // Creating the user's folders is left to prepareRecordFolder.
        EXPECT_FALSE(fs::exists(tree.temp / "home")) << "locating writes nothing";
    }
}

// Two failures are kept apart. An unknown program folder sets error and leaves the paths empty; a
// missing home sets only recordFolderError, so the game folder can still be used.
TEST(GameLocations, UnknownProgramFolderOrHomeIsAnErrorNotAnotherFolder) {
    const GameLocations unknown =
        platform::locateGame(ProgramFolder{{}, "/proc/self/exe: No such file or directory"},
                             UserFolders{"/home/a/.local/share", "/home/a/.config"});
    EXPECT_EQ("/proc/self/exe: No such file or directory", unknown.error);
    EXPECT_EQ("", unknown.recordFolder);
    EXPECT_EQ("", unknown.gameFolder.access);

    Tree tree;
    tree.makeInstalled();
    // Without a home the program's files are found, but there is no record folder.
    const GameLocations homeless = platform::locateGame(tree.program(), UserFolders{});
    EXPECT_EQ("", homeless.error);
    EXPECT_NE("", homeless.recordFolderError);
    EXPECT_EQ("", homeless.recordFolder);
    EXPECT_EQ(tree.data().string(), homeless.gameFolder.real);
    // The home is unknown, so the path in the error is written with "~" in place of a real folder.
    const platform::IoError missing = platform::missingRecordFolderError(homeless);
    EXPECT_EQ(missing.code(), platform::kIoPathNotFound);
    EXPECT_EQ(missing.path(), "~/.local/share/sorvane/dat (the save folder)");
    EXPECT_EQ(missing.reason(), "HOME is not set and the account has no home folder");
}

// This and the next three functions have the signature of platform::fileCreationError and can be
// passed to prepareRecordFolder in its place. They ignore the folder and return a fixed errno,
// because a full disk or a refusing mount is hard to produce in a test; 0 would mean that a file
// can be created.
int readOnlyMount(const std::string&) {
    return EROFS;
}
int refusedEvenToRoot(const std::string&) {
    return EACCES;
}
// A full disk is not a refusal: the saves stay where they are, unlike with EROFS or EACCES.
int noFreeBlockOrInode(const std::string&) {
    return ENOSPC;
}
int overQuota(const std::string&) {
    return EDQUOT;
}

// The user's folder as a start made it: its failure, when there was one, as "code path: reason".
std::string recordFolderFailure(const GameLocations& where) {
    // Empty text means success, so one string comparison checks both whether there was a failure
    // and what it says.
    if (!where.recordFolderFailure) return "";
    const platform::IoError& error = *where.recordFolderFailure;
    return std::to_string(error.code()) + " " + error.path() + ": " + error.reason();
}

// Runs `body` in a child process with a mount namespace of its own, where `folder` is mounted
// read-only (root passes every permission check, but not a read-only mount), and returns what the
// child wrote; nullopt when this machine gives no such namespace.
std::optional<std::string> inReadOnlyMount(const fs::path& folder,
                                           const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        // The order matters. The namespace comes first, and its mounts are made private so that
        // nothing spreads back to the system. Then the folder is bound onto itself, which makes it
        // a mount point, and only a second call can make it read-only, since a first bind ignores
        // MS_RDONLY. Without the needed privilege a step fails, and exit status 2 tells the parent
        // so.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0) {
            ::_exit(2);
        }
        // The body runs in a copy of the test's memory, so its changes and failed expectations
        // would not reach the parent; only the returned text does. Leaving through _exit also
        // keeps the child from running the test's destructors, which would remove the parent's
        // temporary folder.
        const std::string output = body();
        const bool written =
            ::write(ends[1], output.data(), output.size()) == static_cast<ssize_t>(output.size());
        ::_exit(written ? 0 : 1);
    }
    const ChildRun run = waitForChild(child, ends);
    // Status 2 means that the mount could not be set up, and a child ended by a signal counts the
    // same. Status 1, an incomplete write, still returns the text, which the caller's comparison
    // then judges.
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) == 2) return std::nullopt;
    return run.output;
}

TEST(RecordFolder, FirstInstalledStartSeedsTheUserFolder) {
    Tree tree;
    tree.makeInstalled();
    // Not const, because prepareRecordFolder stores its outcome in this object.
    GameLocations where = platform::locateGame(tree.program(), tree.user());
    platform::prepareRecordFolder(where);
    EXPECT_EQ(tree.userDat().string(), where.recordFolder);
    EXPECT_EQ("", recordFolderFailure(where));
    EXPECT_EQ("1\r\n2\r\n", readFileBytes(tree.userDat() / "my.dat"));
    EXPECT_EQ("Taro\r\n", readFileBytes(tree.userDat() / "name.dat"));
    const std::vector<std::string> expected = {"my.dat", "name.dat"};
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tree.userDat())) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives names in no particular order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(expected, names) << "no temporary file is left";
}

// The error names the folder or file that stopped the work, and its reason adds the save folder
// that was wanted. With the plain file /t/data as data home, the text is "3 /t/data: Not a
// directory (the save folder /t/data/sorvane/dat cannot be made)".
TEST(RecordFolder, AFolderThatCannotBeMadeIsNamedWithTheRealCause) {
    const std::string why = " (the save folder ";
    {
        SCOPED_TRACE("XDG_DATA_HOME a plain file: that file is no folder");
        Tree tree;
        tree.makeInstalled();
        writeFileBytes(tree.temp / "data", "not a folder");
        GameLocations where = platform::locateGame(
            tree.program(), {(tree.temp / "data").string(), (tree.temp / "config").string()});
        platform::prepareRecordFolder(where);
        EXPECT_EQ(recordFolderFailure(where), "3 " + (tree.temp / "data").string() +
                                                  ": Not a directory" + why + where.recordFolder +
                                                  " cannot be made)");
        // prepareRecordFolder only keeps the failure; it is thrown when a caller insists on having
        // the folder.
        EXPECT_THROW(platform::requireRecordFolder(where), platform::IoError);
    }
    {
        SCOPED_TRACE("a home path over 4,096 bytes: the first folder past the limit");
        Tree tree;
        tree.makeInstalled();
        // The loop adds 201 bytes at a time until the home alone is longer than PATH_MAX. The
        // folders themselves are not made here.
        std::string home = tree.temp.path().string();
        while (home.size() <= PATH_MAX) home += "/" + std::string(200, 'h');
        GameLocations where =
            platform::locateGame(tree.program(), {home + "/.local/share", home + "/.config"});
        platform::prepareRecordFolder(where);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(where.recordFolderFailure);
        const std::string& refused = where.recordFolderFailure->path();
        // PATH_MAX counts the terminating null byte, so a path of exactly that many characters is
        // already refused; hence "at least", not "more than".
        EXPECT_GE(refused.size(), static_cast<std::size_t>(PATH_MAX));
        EXPECT_EQ(recordFolderFailure(where), "3 " + refused + ": File name too long" + why +
                                                  where.recordFolder + " cannot be made)");
        // The folders made on the way there go again, deepest first.
        for (std::string folder = fs::path(refused).parent_path().string();
             folder.size() > tree.temp.path().string().size();
             folder = fs::path(folder).parent_path().string()) {
            ::rmdir(folder.c_str());
        }
    }
}

TEST(RecordFolder, AReadOnlyHomeIsRefusedAtTheFirstFolderItWouldHold) {
    Tree tree;
    tree.makeInstalled();
    // The folder must exist before it can be mounted onto itself. Only home becomes read-only, so
    // the seed files under prefix stay outside that mount.
    fs::create_directories(tree.temp / "home");
    const std::optional<std::string> failure = inReadOnlyMount(tree.temp / "home", [&tree] {
        GameLocations where = platform::locateGame(tree.program(), tree.user());
        platform::prepareRecordFolder(where);
        return recordFolderFailure(where);
    });
    if (!failure) GTEST_SKIP() << "no private mount namespace here";
    // home itself exists, so .local is the first folder to be made and the one named. EROFS maps
    // to code 5.
    EXPECT_EQ(*failure, "5 " + (tree.temp / "home/.local").string() +
                            ": Read-only file system (the save folder " + tree.userDat().string() +
                            " cannot be made)");
    EXPECT_FALSE(fs::exists(tree.temp / "home/.local"));
}

TEST(RecordFolder, AnExistingSaveIsNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> existing;  // in the user's record folder
        const char* myDat;
        const char* nameDat;
    };
    // Each file is judged by itself, and its existence alone counts: an empty my.dat is kept,
    // while an absent name.dat beside it is still seeded.
    const Case cases[] = {
        {"a saved my.dat; name.dat is seeded",
         [](const fs::path& dat) { writeFileBytes(dat / "my.dat", "saved\r\n"); }, "saved\r\n",
         "Taro\r\n"},
        {"an empty my.dat stays empty",
         [](const fs::path& dat) { writeFileBytes(dat / "my.dat", ""); }, "", "Taro\r\n"},
        {"a name.dat of the player's own",
         [](const fs::path& dat) { writeFileBytes(dat / "name.dat", "Mine\r\n"); }, "1\r\n2\r\n",
         "Mine\r\n"},
        {"my.dat as a link to a save elsewhere",
         [](const fs::path& dat) {
             // The link target is relative to the dat folder, so both the file written here and
             // the link lead to real.dat one level up. Seeding must leave the link and the file
             // behind it as they are.
             writeFileBytes(dat / "../real.dat", "linked\r\n");
             fs::create_symlink("../real.dat", dat / "my.dat");
         },
         "linked\r\n", "Taro\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.makeInstalled();
        fs::create_directories(tree.userDat());
        c.existing(tree.userDat());
        GameLocations where = platform::locateGame(tree.program(), tree.user());
        platform::prepareRecordFolder(where);
        EXPECT_EQ(c.myDat, readFileBytes(tree.userDat() / "my.dat"));
        EXPECT_EQ(c.nameDat, readFileBytes(tree.userDat() / "name.dat"));
    }
}

TEST(RecordFolder, PortableDatStaysBesideTheProgramUnlessItIsReadOnly) {
    struct Case {
        const char* name;
        bool removeDat;
        int (*creationError)(const std::string&);
        const char* recordFolder;  // below the temporary folder
        bool userFolderMade;
    };
    // EROFS and EACCES mean that this folder will not take a save, so the user's folder is used.
    // ENOSPC and EDQUOT leave the saves in dat/. A missing dat/ also stays the record folder, even
    // with a check that reports EROFS.
    const Case cases[] = {
        {"writable dat/", false, platform::fileCreationError, "prefix/bin/dat", false},
        {"read-only dat/: the user's folder, seeded from it", false, readOnlyMount,
         "home/.local/share/sorvane/dat", true},
        {"dat/ on a mount that refuses even root: the user's folder", false, refusedEvenToRoot,
         "home/.local/share/sorvane/dat", true},
        {"dat/ on a full disk: stays, and the save says the disk is full", false,
         noFreeBlockOrInode, "prefix/bin/dat", false},
        {"dat/ over its quota: stays, as a full disk", false, overQuota, "prefix/bin/dat", false},
        {"missing dat/: the record's own error, as ever", true, readOnlyMount, "prefix/bin/dat",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.makePortable();
        if (c.removeDat) fs::remove_all(tree.bin() / "dat");
        GameLocations where = platform::locateGame(tree.program(), tree.user());
        platform::prepareRecordFolder(where, c.creationError);
        EXPECT_EQ((tree.temp / c.recordFolder).string(), where.recordFolder);
        EXPECT_EQ(c.userFolderMade, fs::exists(tree.userDat()));
        if (c.userFolderMade) {
            // "7, 8" are the portable tree's bytes, so the user's folder was seeded from dat/
            // beside the program.
            EXPECT_EQ("7\r\n8\r\n", readFileBytes(tree.userDat() / "my.dat"));
            EXPECT_EQ("Jiro\r\n", readFileBytes(tree.userDat() / "name.dat"));
        }
        // Seeding copies and does not move: the source keeps its bytes. For a removed dat/ the
        // empty result shows that no my.dat was put back.
        EXPECT_EQ(c.removeDat ? "" : "7\r\n8\r\n", readFileBytes(tree.bin() / "dat/my.dat"));
    }
}

TEST(RecordFolder, ASeedThatIsNoSmallRegularFileIsNotCopied) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Reading a FIFO without a writer would block the start, and /dev/zero never ends. The last
    // row is one byte over 1 MiB, 1048577 bytes.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"larger than any record file",
         [](const fs::path& p) { writeFileBytes(p, std::string((1 << 20) + 1, '1')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.makeInstalled();
        fs::remove(tree.data() / "dat/my.dat");
        c.make(tree.data() / "dat/my.dat");
        GameLocations where = platform::locateGame(tree.program(), tree.user());
        platform::prepareRecordFolder(where);
        // symlink_status does not follow links, so a copied link would be noticed even if its
        // target did not exist. The check after this one shows that one refused seed does not hold
        // back the other.
        EXPECT_FALSE(fs::exists(fs::symlink_status(tree.userDat() / "my.dat")));
        EXPECT_EQ("Taro\r\n", readFileBytes(tree.userDat() / "name.dat"));
    }
}

TEST(RecordFolder, WriteTestCreatesAFileAndLeavesNoneOrSaysWhyNot) {
    TempFolder temp;
    EXPECT_EQ(platform::fileCreationError(temp.path().string()), 0);
    EXPECT_TRUE(temp.entries().empty());
    // The check reports a missing folder with its errno and does not create it.
    EXPECT_EQ(platform::fileCreationError((temp / "missing").string()), ENOENT);
    // Not even root creates a file there.
    EXPECT_NE(platform::fileCreationError("/proc"), 0);
}

// Sets an environment variable for the scope, or removes it for a null value.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // from getenv. old_ stays empty for an unset variable, so the destructor can tell "unset"
        // from "set to nothing".
        if (const char* old = ::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(UserFolders, ComeFromXdgVariablesOrHome) {
    struct Case {
        const char* name;
        const char* dataHome;
        const char* configHome;
        const char* expectedData;
        const char* expectedConfig;
    };
    const Case cases[] = {
        {"unset: below HOME", nullptr, nullptr, "/home/p/.local/share", "/home/p/.config"},
        {"set", "/xdg/data", "/xdg/config", "/xdg/data", "/xdg/config"},
        {"empty: below HOME", "", "", "/home/p/.local/share", "/home/p/.config"},
        {"relative: ignored, as the base directory rules say", "data", "config",
         "/home/p/.local/share", "/home/p/.config"},
    };
    // Stays set for the whole loop, while the two XDG variables below are set for one row and
    // restored before the next, so no row sees the values of another.
    ScopedEnv home("HOME", "/home/p");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        const UserFolders user = UserFolders::fromEnvironment();
        EXPECT_EQ(c.expectedData, user.dataHome);
        EXPECT_EQ(c.expectedConfig, user.configHome);
    }
}

// Uses the real folder of the test binary and the real environment. It therefore relies on that
// folder counting as portable: a share/sorvane next to its parent's other folders, with no cg
// beside the binary, would move the file to the user's configuration folder.
TEST(MixerConfigFile, IsBesideThePortableProgram) {
    EXPECT_EQ(
        platform::programFolder().folder.access + "/WAVEMIX.INI",
        platform::locateGame(platform::programFolder(), platform::UserFolders::fromEnvironment())
            .configFile);
}

}  // namespace
