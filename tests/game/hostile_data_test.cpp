// The game started on a data folder where one run-time file is damaged: missing, empty, cut to
// half its length, replaced by random bytes, or a folder in its place. The record files give the
// error box with their I/O message, the start-up picture gives its error box, and cues, story
// pictures and WAVEMIX.INI fall back silently; in every case a new game still plays, a route
// still walks, a story picture still changes and closing saves (unless my.dat is a folder, which
// no save can replace).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/game/game_driver.h"
#include "wavemix/session_internal.h"
#include "wavemix/twavemix.h"

namespace game::testing {
namespace {

using testing_support::readFileBytes;
using testing_support::writeFileBytes;

enum class Damage { Missing, Empty, TruncatedToHalf, RandomBytes, Directory };

const char* damageName(Damage damage) {
    switch (damage) {
        case Damage::Missing:
            return "missing";
        case Damage::Empty:
            return "empty";
        case Damage::TruncatedToHalf:
            return "truncated to half";
        case Damage::RandomBytes:
            return "random bytes";
        case Damage::Directory:
            return "a directory";
    }
    return "?";
}

constexpr Damage kDamages[] = {Damage::Missing, Damage::Empty, Damage::TruncatedToHalf,
                               Damage::RandomBytes, Damage::Directory};

// A profile the session reads without complaint; the intact WAVEMIX.INI of these runs.
const char kIntactProfile[] =
    "[general]\r\nWaveOutDevice=0\r\n[default]\r\nRemix=1\r\nWaveBlocks=3\r\nSamplesPerSec=11\r\n";

void applyDamage(const std::filesystem::path& file, Damage damage, unsigned seed) {
    const std::string original = readFileBytes(file);
    std::filesystem::remove(file);
    switch (damage) {
        case Damage::Missing:
            return;
        case Damage::Empty:
            writeFileBytes(file, "");
            return;
        case Damage::TruncatedToHalf:
            writeFileBytes(file, original.substr(0, original.size() / 2));
            return;
        case Damage::RandomBytes: {
            std::mt19937 random(seed);
            std::string bytes(std::max<std::size_t>(original.size(), 64), '\0');
            for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
            writeFileBytes(file, bytes);
            return;
        }
        case Damage::Directory:
            std::filesystem::create_directory(file);
            return;
    }
}

// Points the mixer at a WAVEMIX.INI of the test's folder for the life of a run.
class ProfileInFolder {
  public:
    explicit ProfileInFolder(const std::filesystem::path& path) {
        wavemix::setConfigFilePath(path.string());
    }
    ~ProfileInFolder() { wavemix::setConfigFilePath(""); }
    ProfileInFolder(const ProfileInFolder&) = delete;
    ProfileInFolder& operator=(const ProfileInFolder&) = delete;
};

// What one damaged file does. Messages are the error box's text; "%1" stands for the file's full
// path. nullptr: no error box.
struct HostileFile {
    const char* relative;  // in the game folder
    const char* startError[std::size(kDamages)];
    std::size_t cueWavesAtStart;
};

constexpr char kNotFound[] = "ﾌｧｲﾙが見つかりません.";
constexpr char kAccessDenied[] = "ﾌｧｲﾙへのｱｸｾｽが拒否されました.";
constexpr char kNotANumber[] = "入力値が数値ではありません.";
constexpr char kCannotOpen[] = "ﾌｧｲﾙ %1 は開けません.";
constexpr char kNotAPicture[] = "ﾌｧｲﾙ %1 は画像として読めません.";

// Columns: missing, empty, truncated to half, random bytes, a directory.
// The record files read numbers and names line by line: lines past the end read as zero or
// empty, so an empty or cut file is no error; random bytes are no number in my.dat but are
// names in name.dat. A start-up picture that cannot load is named in the error box. A cue that
// cannot load is silent: without 1.wav the preloads end at the first. A story picture that cannot
// load leaves the one on screen. Any WAVEMIX.INI falls back to the built-in settings.
const HostileFile kFiles[] = {
    {"dat/my.dat", {kNotFound, nullptr, nullptr, kNotANumber, kAccessDenied}, 5},
    {"dat/name.dat", {kNotFound, nullptr, nullptr, nullptr, kAccessDenied}, 5},
    {"dat/1.wav", {}, 0},
    {"dat/2.wav", {}, 5},
    {"cg/bak.bmp", {kCannotOpen, kNotAPicture, kNotAPicture, kNotAPicture, kCannotOpen}, 5},
    {"cg/sabaku.jpg", {}, 5},
    {"WAVEMIX.INI", {}, 5},
};

bool isRecordFile(const std::string& relative) {
    return relative == "dat/my.dat" || relative == "dat/name.dat";
}

TEST(HostileDataFolder, EachDamagedFileGivesItsErrorBoxOrFallsBackAndTheGamePlaysOn) {
    unsigned seed = 20261215;
    for (const HostileFile& file : kFiles) {
        for (std::size_t d = 0; d < std::size(kDamages); ++d) {
            const Damage damage = kDamages[d];
            ++seed;
            SCOPED_TRACE(std::string(file.relative) + ", " + damageName(damage) + ", seed " +
                         std::to_string(seed));
            const std::string relative = file.relative;
            GameFolder folder;
            const QString damagedPath = folder.filePath(QString::fromLatin1(file.relative));
            const std::filesystem::path profile =
                folder.filePath(QStringLiteral("WAVEMIX.INI")).toStdString();
            writeFileBytes(profile, kIntactProfile);
            ProfileInFolder profileChoice(profile);
            applyDamage(damagedPath.toStdString(), damage, seed);

            GameDriver driver(folder.path());
            const std::vector<Shown> startErrors = driver.entries(Shown::Kind::ErrorBox);
            const char* expectedError = file.startError[d];
            if (expectedError == nullptr) {
                EXPECT_TRUE(startErrors.empty()) << startErrors.front().text.toStdString();
            } else {
                ASSERT_EQ(startErrors.size(), 1u);
                QString message = QString::fromUtf8(expectedError);
                if (message.contains(QLatin1String("%1"))) message = message.arg(damagedPath);
                EXPECT_EQ(startErrors.front().text, message);
            }
            const bool recordFailed = isRecordFile(relative) && expectedError != nullptr;
            EXPECT_EQ(driver.form().size(), recordFailed ? QSize(761, 537) : QSize(608, 505))
                << "a record that cannot be read leaves the window unarranged";
            EXPECT_TRUE(driver.form().waveMix().Activated());
            EXPECT_EQ(driver.form().cueWavesLoaded(), file.cueWavesAtStart);

            // A new game, its opening clicked through, and three steps on the first route.
            driver.clickNewGame();
            EXPECT_EQ(driver.entries(Shown::Kind::Line).size(), 7u);
            ASSERT_TRUE(driver.routeButton(1)->isVisibleTo(&driver.form()));
            for (int press = 0; press < 3; ++press) driver.clickRoute(1);
            EXPECT_EQ(driver.form().walkStep(), 3);

            // A story picture: shown when intact, otherwise the picture on screen stays.
            const QString before = driver.currentPicture();
            driver.form().ShowPicture("sabaku.jpg");
            EXPECT_EQ(driver.currentPicture(),
                      relative == "cg/sabaku.jpg" ? before : QStringLiteral("sabaku.jpg"));
            EXPECT_EQ(driver.entries(Shown::Kind::ErrorBox).size(), startErrors.size())
                << "play adds no error box";

            driver.closeWindow();
            const std::vector<Shown> errors = driver.entries(Shown::Kind::ErrorBox);
            if (relative == "dat/my.dat" && damage == Damage::Directory) {
                // The save cannot replace a folder: its error box, and the window stays open.
                ASSERT_EQ(errors.size(), 2u);
                EXPECT_EQ(errors.back().text, QString::fromUtf8(kAccessDenied));
                EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty());
                EXPECT_TRUE(driver.form().isVisible());
            } else {
                EXPECT_EQ(errors.size(), startErrors.size());
                ASSERT_FALSE(driver.entries(Shown::Kind::Box).empty());
                EXPECT_EQ(driver.entries(Shown::Kind::Box).back().text,
                          QStringLiteral("SAVE....complete"));
                EXPECT_FALSE(driver.form().isVisible());
            }
        }
    }
}

}  // namespace
}  // namespace game::testing
