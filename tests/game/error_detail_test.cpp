// Every I/O error box of the record files, at start and at a save, is accompanied by one line on
// standard error that names the file or folder and the system's reason; the box keeps its fixed
// text.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "game/window_design.h"
#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

using testing_support::readFileBytes;
using testing_support::TempFolder;
using testing_support::writeFileBytes;

// Standard error gathered in a file for the object's life.
class CapturedStandardError {
  public:
    // Flushes first, so text already buffered goes to the old standard error and not into the
    // file. The old descriptor is kept in `saved_` for `restore()`. The opened descriptor can be
    // closed after `dup2`, because standard error then holds the file open by itself.
    CapturedStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int file = ::open((folder_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~CapturedStandardError() { restore(); }
    // A copy would hold the same saved descriptor, and both objects would restore and close it.
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // The lines the program wrote of its own ("sorvane: …"), ending the capture.
    std::vector<std::string> programLines() {
        // Ends the capture before reading, which also flushes what is still buffered into the
        // file.
        restore();
        std::vector<std::string> lines;
        const std::string text = readFileBytes(folder_ / "stderr");
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a newline still counts, up to the end of the text.
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            // A test for the prefix only: `rfind` from position 0 can match nowhere else. Lines
            // from other sources, such as Qt's own messages, are left out.
            if (line.rfind("sorvane: ", 0) == 0) lines.push_back(line);
            start = end + 1;
        }
        return lines;
    }

  private:
    void restore() {
        // Makes a second call do nothing, so the destructor can follow `programLines()`.
        if (saved_ < 0) return;
        // Has to come before standard error is switched back, or buffered text would go to the old
        // one and be missing from the file.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    // A member, so it exists before the constructor's body opens a file in it.
    TempFolder folder_;
    int saved_ = -1;
};

// One start with a damaged setup, and the two things it must produce: the error box and the line
// on standard error.
struct Case {
    const char* name;
    // Damages the game folder and gives the locations the window starts in.
    std::function<platform::GameLocations(const std::string& game, const TempFolder& elsewhere)>
        prepare;
    const char* box;
    // A function and not a string, because the line holds paths that are known only once the
    // temporary folders exist.
    std::function<std::string(const std::string& game, const TempFolder& elsewhere)> line;
};

platform::GameLocations portable(const std::string& game) {
    return platform::locatePortable(game);
}

// A folder in which nobody, root included, can make a folder: sysfs takes no new names.
constexpr char kRefusingHome[] = "/sys/kernel";

// The installed layout with its user data folder at `data_home`, made ready as a start does.
platform::GameLocations installedWithDataHome(const std::string& game,
                                              const std::string& data_home) {
    // Starts from the portable locations and moves the records away from them: a `data_home` of
    // /x/data gives /x/data/sorvane/dat, while the game's own dat folder becomes the seed.
    platform::GameLocations where = portable(game);
    where.layout = platform::Layout::Installed;
    where.userRecordFolder = data_home + "/sorvane/dat";
    where.recordFolder = where.userRecordFolder;
    where.seedFolder = game + "/dat";
    // Called after the folders are set, since it is these that have to be prepared. A failure here
    // is what the window is then started with.
    platform::prepareRecordFolder(where);
    return where;
}

// Starts the window as `c` prepares it: one error box with the case's text, one line on standard
// error, and the window left in its design layout.
void expectStartUpError(const Case& c) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    const std::string game = folder.path().toStdString();
    TempFolder elsewhere;
    const platform::GameLocations where = c.prepare(game, elsewhere);
    // Begun after the preparation and before the window, so only what the start writes is
    // gathered.
    CapturedStandardError standardError;
    GameDriver driver(where);
    // Read while the driver still lives, so anything written when the window goes away is not
    // among the lines.
    const std::vector<std::string> lines = standardError.programLines();
    EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox), QStringList{QString::fromUtf8(c.box)});
    // Compares the whole list, so an extra line fails as much as a missing or different one.
    EXPECT_EQ(lines, std::vector<std::string>{c.line(game, elsewhere)});
    EXPECT_EQ(driver.form().size(), window_design::kUnarrangedClientSize)
        << "the window keeps its design layout";
}

TEST(IoErrorDetail, EachStartUpErrorBoxHasALineNamingTheFileAndTheReason) {
    const Case cases[] = {
        {"my.dat missing",
         [](const std::string& game, const TempFolder&) {
             // Only the file goes; the dat folder stays, which sets this case apart from the next
             // one, where the folder itself is missing and both box and reason differ.
             std::filesystem::remove(game + "/dat/my.dat");
             return portable(game);
         },
         "ﾌｧｲﾙが見つかりません.",
         [](const std::string& game, const TempFolder&) {
             return "sorvane: " + game + "/dat/my.dat: No such file or directory";
         }},
        {"dat/ missing",
         [](const std::string& game, const TempFolder&) {
             std::filesystem::remove_all(game + "/dat");
             return portable(game);
         },
         "不正なﾌｧｲﾙ名です.",
         [](const std::string& game, const TempFolder&) {
             return "sorvane: " + game + "/dat: no such folder";
         }},
        {"my.dat holding a word where a number goes",
         [](const std::string& game, const TempFolder&) {
             // The first line is a valid number, so it is the second, x2, that is rejected and
             // quoted.
             writeFileBytes(game + "/dat/my.dat", "1\r\nx2\r\n");
             return portable(game);
         },
         "入力値が数値ではありません.",
         [](const std::string& game, const TempFolder&) {
             return "sorvane: " + game + "/dat/my.dat: \"x2\" is not a number";
         }},
        {"name.dat a folder",
         [](const std::string& game, const TempFolder&) {
             // The file has to go first, as a folder cannot be made under a name already taken by
             // a file.
             std::filesystem::remove(game + "/dat/name.dat");
             std::filesystem::create_directory(game + "/dat/name.dat");
             return portable(game);
         },
         "ﾌｧｲﾙへのｱｸｾｽが拒否されました.",
         [](const std::string& game, const TempFolder&) {
             return "sorvane: " + game + "/dat/name.dat: not a regular file";
         }},
        {"installed without a home: the save folder is named, not the program's",
         [](const std::string& game, const TempFolder&) {
             // The error is set by hand, so the case does not depend on the home of the account
             // running the test.
             platform::GameLocations where = portable(game);
             where.layout = platform::Layout::Installed;
             where.recordFolder.clear();
             where.recordFolderError = "HOME is not set and the account has no home folder";
             return where;
         },
         "不正なﾌｧｲﾙ名です.",
         [](const std::string&, const TempFolder&) {
             return std::string(
                 "sorvane: ~/.local/share/sorvane/dat (the save folder): HOME is "
                 "not set and the account has no home folder");
         }},
        {"XDG_DATA_HOME a file: that file is named, as no folder",
         [](const std::string& game, const TempFolder& elsewhere) {
             // A file stands where a folder is needed, so nothing can be made below it. The line
             // names this file first and the save folder only in the bracket.
             writeFileBytes(elsewhere / "data", "not a folder");
             return installedWithDataHome(game, (elsewhere / "data").string());
         },
         "不正なﾌｧｲﾙ名です.",
         [](const std::string&, const TempFolder& elsewhere) {
             return "sorvane: " + (elsewhere / "data").string() +
                    ": Not a directory (the save folder " +
                    (elsewhere / "data/sorvane/dat").string() + " cannot be made)";
         }},
    };
    for (const Case& c : cases) expectStartUpError(c);
}

TEST(IoErrorDetail, AHomeThatRefusesEvenRootIsNamedAsRefused) {
    struct statfs where {};
    // Skipped where the path is missing or is not sysfs, as may be so in a container: the refusal
    // the test relies on would not be certain there.
    if (::statfs(kRefusingHome, &where) != 0 || where.f_type != SYSFS_MAGIC) {
        GTEST_SKIP() << kRefusingHome << " is no sysfs here";
    }
    expectStartUpError(
        {"a home where not even root makes a folder: refused, and the folder is named",
         [](const std::string& game, const TempFolder&) {
             // The save folder would be /sys/kernel/.local/share/sorvane/dat. The first folder to
             // be made on that path is .local, so that is the one the line names.
             return installedWithDataHome(game, std::string(kRefusingHome) + "/.local/share");
         },
         "ﾌｧｲﾙへのｱｸｾｽが拒否されました.",
         [](const std::string&, const TempFolder&) {
             const std::string local = std::string(kRefusingHome) + "/.local";
             // What the system says to anyone who tries (sysfs refuses, or is mounted read-only).
             const int refused = ::mkdir(local.c_str(), 0777) == 0 ? 0 : errno;
             // The expected reason comes from the error of the same attempt made just above, so
             // the test holds whichever reason this system gives.
             return "sorvane: " + local + ": " + platform::systemReason(refused) +
                    " (the save folder " + local + "/share/sorvane/dat cannot be made)";
         }});
}

TEST(IoErrorDetail, AFailedSaveHasALineNamingTheFolderAndTheReason) {
    GameFolder folder;
    const std::string game = folder.path().toStdString();
    // Started on an intact folder, so the start itself gives no box and the single one expected
    // below belongs to the save.
    GameDriver driver(folder.path());
    driver.clickNewGame();
    // Removed while the game runs and before the capture begins, so that the save on closing is
    // the first to miss the folder.
    folder.remove("dat");
    CapturedStandardError standardError;
    // Closing the window is what sets off the save.
    driver.closeWindow();
    const std::vector<std::string> lines = standardError.programLines();
    EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox),
              QStringList{QString::fromUtf8("不正なﾌｧｲﾙ名です.")});
    EXPECT_EQ(lines, std::vector<std::string>{"sorvane: " + game + "/dat: no such folder"});
}

}  // namespace
}  // namespace game::testing
