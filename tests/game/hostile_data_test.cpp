// The game started on a data folder where one run-time file is damaged: missing, empty, cut to
// half its length, replaced by random bytes, or a folder in its place. The record files give the
// error box with their I/O message, the start-up picture gives its error box, and cues, story
// pictures and WAVEMIX.INI fall back silently; in every case a new game still plays, a route
// still walks, a story picture still changes and closing saves (unless my.dat is a folder, which
// no save can replace).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "game/status.h"
#include "platform/locations.h"
#include "platform/picture.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "tests/game/form1_probe.h"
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
        WaveMixSetConfigFile(path.string());
    }
    ~ProfileInFolder() { WaveMixSetConfigFile(""); }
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
            EXPECT_TRUE(driver.mixer().Activated());
            EXPECT_EQ(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(), file.cueWavesAtStart);

            // A new game, its opening clicked through, and three steps on the first route.
            driver.clickNewGame();
            EXPECT_EQ(driver.entries(Shown::Kind::Line).size(), 7u);
            ASSERT_TRUE(driver.routeButton(1)->isVisibleTo(&driver.form()));
            for (int press = 0; press < 3; ++press) driver.clickRoute(1);
            EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 3);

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

// Odd files in the game's places, as an unlucky or hostile player may leave them: links to a
// device that never ends, FIFOs that no one writes, files far larger than any the game ships,
// pictures that declare more than they hold, cues that convert to megabytes. None may hang the
// game, spin, grow without bound or end a chapter: each ends in its file's error box or in the
// file's silent fallback, and the game plays on.

constexpr char kTooLarge[] = "ﾌｧｲﾙが大きすぎます.";
constexpr char kBadPath[] = "不正なﾌｧｲﾙ名です.";

std::string littleEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

// A WAVE of 8-bit mono samples that declares `rate` samples a second.
std::string waveFile(std::uint32_t rate, std::size_t samples) {
    std::string format = littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(rate, 4) +
                         littleEndian(rate, 4) + littleEndian(1, 2) + littleEndian(8, 2);
    std::string data(samples, '\0');
    for (std::size_t i = 0; i < samples; ++i) data[i] = static_cast<char>(128 + (i % 64));
    std::string body = "WAVEfmt " + littleEndian(format.size(), 4) + format + "data" +
                       littleEndian(data.size(), 4) + data;
    return "RIFF" + littleEndian(body.size(), 4) + body;
}

void makeFifo(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

void linkToDevice(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
}

// The file padded with zero bytes to one byte more than `bytes`.
void padPast(const std::filesystem::path& path, std::uint64_t bytes) {
    std::filesystem::resize_file(path, bytes + 1);
}

// Makes a JPEG's frame header declare `width` × `height` over its own, smaller scan.
void overDeclareJpeg(const std::filesystem::path& path, int width, int height) {
    std::string bytes = readFileBytes(path);
    for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (bytes[i] == '\xFF' && (marker == 0xC0 || marker == 0xC2)) {
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width);
            writeFileBytes(path, bytes);
            return;
        }
    }
    FAIL() << "no frame header in " << path;
}

// Makes a bitmap's header declare the given width and height (the bytes of the header fields).
void overDeclareBitmap(const std::filesystem::path& path, std::uint32_t width,
                       std::uint32_t height) {
    std::string bytes = readFileBytes(path);
    bytes.replace(18, 4, littleEndian(width, 4));
    bytes.replace(22, 4, littleEndian(height, 4));
    writeFileBytes(path, bytes);
}

// my.dat of the shipped values with its name line (line 3) replaced.
void writeRecordWithName(const std::filesystem::path& path, const std::string& name) {
    writeFileBytes(path, "1\r\n2\r\n" + name +
                             "\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
                             "0\r\n1\r\n0\r\n1\r\n0\r\n");
}

struct OddFile {
    const char* name;
    const char* relative;  // the file the case changes, in the game folder
    std::function<void(const std::filesystem::path&)> make;
    const char* startError;    // nullptr: no error box; "%1" stands for the file's full path
    const char* storyPicture;  // the picture the story shows next
    bool storyPictureShows;    // false: the picture on screen stays
};

TEST(HostileDataFolder, OddFilesEndInTheirBoxOrInSilenceAndTheGameNeverHangs) {
    const OddFile kOddFiles[] = {
        {"my.dat a link to /dev/zero", "dat/my.dat", linkToDevice, kAccessDenied, "sabaku.jpg",
         true},
        {"my.dat a FIFO", "dat/my.dat", makeFifo, kAccessDenied, "sabaku.jpg", true},
        {"my.dat over 1 MiB", "dat/my.dat",
         [](const std::filesystem::path& path) { padPast(path, platform::kMaxDataFileBytes); },
         kTooLarge, "sabaku.jpg", true},
        {"my.dat holding a 100 MB name", "dat/my.dat",
         [](const std::filesystem::path& path) {
             writeRecordWithName(path, std::string(100u << 20, 'n'));
         },
         kTooLarge, "sabaku.jpg", true},
        {"my.dat holding a 70,000-byte name", "dat/my.dat",
         [](const std::filesystem::path& path) {
             writeRecordWithName(path, std::string(70000, 'n'));
         },
         nullptr, "sabaku.jpg", true},
        {"name.dat of 4,500 bytes whose names end in LF alone, so one line", "dat/name.dat",
         [](const std::filesystem::path& path) {
             std::string names;
             while (names.size() < 4500) names += "\x83\x41\x83\x8b\x83\x66\x83\x42\n";
             names.resize(4500);
             writeFileBytes(path, names);
         },
         nullptr, "sabaku.jpg", true},
        {"name.dat a link to /dev/zero", "dat/name.dat", linkToDevice, kAccessDenied, "sabaku.jpg",
         true},
        {"name.dat a FIFO", "dat/name.dat", makeFifo, kAccessDenied, "sabaku.jpg", true},
        {"WAVEMIX.INI a FIFO", "WAVEMIX.INI", makeFifo, nullptr, "sabaku.jpg", true},
        {"WAVEMIX.INI a link to /dev/zero", "WAVEMIX.INI", linkToDevice, nullptr, "sabaku.jpg",
         true},
        {"WAVEMIX.INI over 1 MiB", "WAVEMIX.INI",
         [](const std::filesystem::path& path) { padPast(path, platform::kMaxProfileBytes); },
         nullptr, "sabaku.jpg", true},
        {"1.wav a FIFO", "dat/1.wav", makeFifo, nullptr, "sabaku.jpg", true},
        {"2.wav a link to /dev/zero", "dat/2.wav", linkToDevice, nullptr, "sabaku.jpg", true},
        {"bak.bmp a FIFO", "cg/bak.bmp", makeFifo, kCannotOpen, "sabaku.jpg", true},
        {"bak.bmp a link to /dev/zero", "cg/bak.bmp", linkToDevice, kCannotOpen, "sabaku.jpg",
         true},
        {"bak.bmp over 64 MiB", "cg/bak.bmp",
         [](const std::filesystem::path& path) { padPast(path, platform::kMaxPictureFileBytes); },
         kNotAPicture, "sabaku.jpg", true},
        {"bak.bmp declaring the widest width and the most rows", "cg/bak.bmp",
         [](const std::filesystem::path& path) { overDeclareBitmap(path, 0x7FFFFFFF, 0x80000000); },
         kNotAPicture, "sabaku.jpg", true},
        {"a story picture a link to /dev/zero", "cg/01.jpg", linkToDevice, nullptr, "01.jpg",
         false},
        {"a story picture a FIFO", "cg/sabaku.jpg", makeFifo, nullptr, "sabaku.jpg", false},
        {"a story picture over 64 MiB", "cg/sabaku.jpg",
         [](const std::filesystem::path& path) { padPast(path, platform::kMaxPictureFileBytes); },
         nullptr, "sabaku.jpg", false},
        {"a story picture declaring 5000 × 5000 over its scan", "cg/sabaku.jpg",
         [](const std::filesystem::path& path) { overDeclareJpeg(path, 5000, 5000); }, nullptr,
         "sabaku.jpg", false},
        {"a story picture declaring twice its rows", "cg/sabaku.jpg",
         [](const std::filesystem::path& path) { overDeclareJpeg(path, 300, 1000); }, nullptr,
         "sabaku.jpg", false},
    };
    for (const OddFile& odd : kOddFiles) {
        SCOPED_TRACE(odd.name);
        GameFolder folder;
        const QString oddPath = folder.filePath(QString::fromLatin1(odd.relative));
        const std::filesystem::path profile =
            folder.filePath(QStringLiteral("WAVEMIX.INI")).toStdString();
        writeFileBytes(profile, kIntactProfile);
        ProfileInFolder profileChoice(profile);
        odd.make(oddPath.toStdString());

        GameDriver driver(folder.path());
        const std::vector<Shown> startErrors = driver.entries(Shown::Kind::ErrorBox);
        if (odd.startError == nullptr) {
            EXPECT_TRUE(startErrors.empty()) << startErrors.front().text.toStdString();
        } else {
            ASSERT_EQ(startErrors.size(), 1u);
            QString message = QString::fromUtf8(odd.startError);
            if (message.contains(QLatin1String("%1"))) message = message.arg(oddPath);
            EXPECT_EQ(startErrors.front().text, message);
        }
        const bool recordFailed = isRecordFile(odd.relative) && odd.startError != nullptr;
        EXPECT_EQ(driver.form().size(), recordFailed ? QSize(761, 537) : QSize(608, 505));

        driver.clickNewGame();
        EXPECT_EQ(driver.entries(Shown::Kind::Line).size(), 7u);
        ASSERT_TRUE(driver.routeButton(1)->isVisibleTo(&driver.form()));
        for (int press = 0; press < 3; ++press) driver.clickRoute(1);
        EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 3);

        driver.form().ShowPicture("yama.jpg");
        ASSERT_EQ(driver.currentPicture(), QStringLiteral("yama.jpg"));
        driver.form().ShowPicture(odd.storyPicture);
        EXPECT_EQ(driver.currentPicture(), odd.storyPictureShows
                                               ? QString::fromLatin1(odd.storyPicture)
                                               : QStringLiteral("yama.jpg"));
        EXPECT_EQ(driver.entries(Shown::Kind::ErrorBox).size(), startErrors.size())
            << "play adds no error box";

        // A record file that could not be read is still saved over at close: a link to a
        // device or a FIFO is refused and stays; a too large file is replaced.
        driver.closeWindow();
        const bool saveRefused = odd.relative == std::string_view("dat/my.dat") &&
                                 odd.startError != nullptr &&
                                 odd.startError == std::string_view(kAccessDenied);
        EXPECT_EQ(driver.form().isVisible(), saveRefused);
        EXPECT_EQ(driver.entries(Shown::Kind::ErrorBox).size(),
                  startErrors.size() + (saveRefused ? 1 : 0));
    }
}

TEST(HostileDataFolder, AStatusTextIsBuiltOnlyWhenAValueItShowsChanged) {
    GameFolder folder;
    // A name far longer than any the game writes, shown as it is read.
    const std::string name(4096, 'n');
    writeRecordWithName(folder.filePath(QStringLiteral("dat/my.dat")).toStdString(), name);
    GameDriver driver(folder.path());
    ASSERT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    EXPECT_EQ(driver.form().record().name, name);
    auto* status = static_cast<QLabel*>(driver.control("state_l"));
    const auto runFrames = [](int ms) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    runFrames(600);  // several frames of the title screen
    EXPECT_EQ(TForm1Probe::statusTextBuilds(driver.form()), 1u);
    EXPECT_EQ(status->text(), StatusText(driver.form().record()));

    // "NEW GAME" changes the record: the next frame shows the new values.
    driver.clickNewGame();
    const std::uint64_t afterNewGame = TForm1Probe::statusTextBuilds(driver.form());
    EXPECT_EQ(afterNewGame, 2u);
    EXPECT_EQ(status->text(), StatusText(driver.form().record()));
    runFrames(300);
    EXPECT_EQ(TForm1Probe::statusTextBuilds(driver.form()), afterNewGame);
}

TEST(HostileDataFolder, ACueOfOneSampleASecondPressedAgainAndAgainCostsItsMemoryOnce) {
    GameFolder folder;
    // 1500 samples at 1 Hz: 1.5 KB on disk, 16.5 MB once converted to 11025 samples a second,
    // and each play lasts 25 minutes, so every press queues behind the ones before.
    constexpr std::size_t kSamples = 1500;
    const std::string cue = waveFile(1, kSamples);
    const std::size_t convertedBytes = kSamples * 11025u;
    for (const char* name : {"dat/1.wav", "dat/2.wav"}) {
        writeFileBytes(folder.filePath(QString::fromLatin1(name)).toStdString(), cue);
    }
    GameDriver driver(folder.path());
    ASSERT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    // The five preloads of 1.wav are the start-up's own.
    EXPECT_EQ(TForm1Probe::cuePlayer(driver.form()).waveBytes(), 5 * convertedBytes);
    driver.clickNewGame();
    for (int press = 1; press <= 20; ++press) {
        SCOPED_TRACE(press);
        driver.clickRoute(1);
        // The cue waves loaded at once: the five slots and the replaced waves the mixer may
        // still play (at most two that sound, one that no longer does), each within the mixer's
        // cap. With the files unchanged, a press adds no copy at all: the slot's wave plays again.
        ASSERT_LE(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(),
                  5 + CuePlayer::kMostReplacedWaves + 1);
        ASSERT_LE(TForm1Probe::cuePlayer(driver.form()).waveBytes(), 7 * convertedBytes);
    }
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 20);
    EXPECT_TRUE(TForm1Probe::cuePlayer(driver.form()).sounding());
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());

    // A cue file that changes while its wave still sounds is loaded anew, as far as the bound
    // allows; past it the slot's wave plays again.
    for (int press = 1; press <= 6; ++press) {
        SCOPED_TRACE(press);
        writeFileBytes(folder.filePath(QStringLiteral("dat/2.wav")).toStdString(),
                       waveFile(1, kSamples - press));
        driver.clickRoute(1);
        ASSERT_LE(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(),
                  5 + CuePlayer::kMostReplacedWaves + 1);
        ASSERT_LE(TForm1Probe::cuePlayer(driver.form()).waveBytes(), 8 * convertedBytes);
    }
}

TEST(HostileDataFolder, ASaveThroughALinkWritesTheFileTheLinkLeadsToAndKeepsTheLink) {
    GameFolder folder;
    const std::filesystem::path record =
        folder.filePath(QStringLiteral("dat/my.dat")).toStdString();
    const std::filesystem::path elsewhere =
        folder.filePath(QStringLiteral("elsewhere")).toStdString();
    std::filesystem::create_directory(elsewhere);
    std::filesystem::rename(record, elsewhere / "real.dat");
    std::filesystem::create_symlink("../elsewhere/real.dat", record);
    writeRecordWithName(elsewhere / "real.dat", "old name");
    const std::string before = readFileBytes(elsewhere / "real.dat");

    GameDriver driver(folder.path());
    ASSERT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    driver.clickNewGame();
    driver.closeWindow();
    ASSERT_EQ(driver.texts(Shown::Kind::Box).back(), QStringLiteral("SAVE....complete"));
    EXPECT_TRUE(std::filesystem::is_symlink(record));
    EXPECT_EQ(std::filesystem::read_symlink(record), "../elsewhere/real.dat");
    EXPECT_EQ(readFileBytes(elsewhere / "real.dat"), RecordFileBytes(driver.form().record()));
    EXPECT_NE(readFileBytes(elsewhere / "real.dat"), before);
}

TEST(HostileDataFolder, AProgramFolderWhoseNameIsNoUtf8PlaysAndSavesLikeAnyOther) {
    // A folder name of Shift-JIS bytes, as an old archive unpacked as it was leaves it: no UTF-8.
    GameFolder source;
    testing_support::TempFolder parent;
    const std::string name = "\x83\x5c\x83\x8b\x83\x94\x83\x41\x83\x6c\xff";
    const std::filesystem::path game = parent.path() / name;
    std::filesystem::create_directory(game);
    for (const char* sub : {"dat", "cg"}) {
        std::filesystem::copy(source.filePath(QString::fromLatin1(sub)).toStdString(), game / sub,
                              std::filesystem::copy_options::recursive);
    }
    writeRecordWithName(game / "dat" / "my.dat", "old name");

    GameDriver driver(platform::locatePortable(game.string()));
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    EXPECT_EQ(driver.form().size(), QSize(608, 505));
    EXPECT_EQ(driver.form().record().name, "old name");
    EXPECT_EQ(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(), 5u);
    driver.clickNewGame();
    for (int press = 0; press < 3; ++press) driver.clickRoute(1);
    EXPECT_EQ(TForm1Probe::walkStep(driver.form()), 3);
    driver.form().ShowPicture("sabaku.jpg");
    EXPECT_EQ(driver.currentPicture(), QStringLiteral("sabaku.jpg"));
    driver.closeWindow();
    EXPECT_EQ(driver.texts(Shown::Kind::Box).back(), QStringLiteral("SAVE....complete"));
    EXPECT_EQ(readFileBytes(game / "dat" / "my.dat"), RecordFileBytes(driver.form().record()));
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
}

// Answers question boxes from a script and passes every other box on to the driver.
class QuestionAnswers : public platform::BoxPresenter {
  public:
    explicit QuestionAnswers(GameDriver& driver) : driver_(driver) {}
    void present(const platform::BoxRequest& request) override { driver_.present(request); }
    bool ask(const platform::BoxRequest& request) override {
        questions.push_back(request.text);
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    std::deque<bool> answers;
    QStringList questions;

  private:
    GameDriver& driver_;
    platform::ScopedBoxPresenter scope_{*this};
};

TEST(HostileDataFolder, ASaveThatCannotBeMadeAsksFromItsSecondFailureOnWhetherToQuit) {
    // my.dat is a link to a file so deep that its own path is one the system takes, but the
    // temporary file beside it, whose name is longer, is not: every save fails, and the
    // previous record stays.
    GameFolder folder;
    testing_support::TempFolder deep;
    constexpr std::size_t kLongestPath = 4095;
    std::filesystem::path file = deep.path();
    const std::size_t target = kLongestPath - std::string("/real.dat").size() - 3;
    while (file.string().size() < target) {
        const std::size_t room = target - file.string().size() - 1;
        if (room == 0) break;
        file /= std::string(std::min<std::size_t>(room, 200), 'd');
    }
    std::filesystem::create_directories(file);
    file /= "real.dat";
    ASSERT_LE(file.string().size(), kLongestPath);
    const std::filesystem::path link = folder.filePath(QStringLiteral("dat/my.dat")).toStdString();
    std::filesystem::rename(link, file);
    std::filesystem::create_symlink(file, link);
    const std::string before = readFileBytes(file);
    const std::filesystem::path& record = file;

    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "yes: quit without saving" : "no: stay");
        GameDriver driver(folder.path());
        QuestionAnswers answers(driver);
        answers.answers = {false, quit};
        ASSERT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
        driver.clickNewGame();

        // The first failure: its error box, no question, the window stays as before.
        driver.closeWindow();
        EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox), QStringList{QString::fromUtf8(kBadPath)});
        EXPECT_TRUE(answers.questions.empty());
        EXPECT_TRUE(driver.form().isVisible());

        // The second: its error box, then the question; "No" keeps the window, and a click
        // brings the game back.
        driver.closeWindow();
        EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox).size(), 2u);
        ASSERT_EQ(answers.questions.size(), 1u);
        EXPECT_TRUE(answers.questions.front().contains(QStringLiteral("終了しますか")));
        EXPECT_TRUE(driver.form().isVisible());
        driver.click(driver.control("moji_l"));
        EXPECT_EQ(TForm1Probe::clickState(driver.form()), 1);

        // The third: asked again; the answer decides.
        driver.closeWindow();
        EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox).size(), 3u);
        EXPECT_EQ(answers.questions.size(), 2u);
        EXPECT_EQ(driver.form().isVisible(), !quit);
        EXPECT_FALSE(driver.texts(Shown::Kind::Box).contains(QStringLiteral("SAVE....complete")));
        EXPECT_EQ(platform::applicationTerminating(), quit);
        EXPECT_EQ(readFileBytes(record), before) << "the previous my.dat stays";
    }
}

// A small file system of its own mounted over a folder, in a mount namespace of this test
// process only, so nothing outside the process sees it and it goes when the process does.
// Mounting needs root (CI runs as root); `reason()` says why it could not be made.
class SmallFileSystem {
  public:
    SmallFileSystem(const std::filesystem::path& over, const char* options) : over_(over) {
        static const int privateNamespace = [] {
            if (::unshare(CLONE_NEWNS) != 0) return errno;
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
            return 0;
        }();
        if (privateNamespace != 0) {
            reason_ = std::string("no mount namespace: ") + std::strerror(privateNamespace);
        } else if (::mount("tmpfs", over.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options) != 0) {
            reason_ = std::string("tmpfs cannot be mounted: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(over_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

  private:
    std::filesystem::path over_;
    bool mounted_ = false;
    std::string reason_;
};

// Creates empty files in `folder` until none more can be made; the errno that stopped it.
int useEveryInode(const std::filesystem::path& folder) {
    for (int n = 0;; ++n) {
        const std::string path = (folder / ("inode-" + std::to_string(n))).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        ::close(fd);
    }
}

// Writes one file in `folder` until the disk takes no more; the errno that stopped it.
int useEveryBlock(const std::filesystem::path& folder) {
    const std::string path = (folder / "filler").string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const std::string chunk(4096, 'f');
    int error = 0;
    while (error == 0) {
        if (::write(fd, chunk.data(), chunk.size()) < 0) error = errno;
    }
    // What a partial page may still take.
    while (::write(fd, "f", 1) == 1) {
    }
    ::close(fd);
    return error;
}

TEST(HostileDataFolder, APortableDatOnAFullDiskSaysSoAtTheSaveAndMovesNothing) {
    struct Case {
        const char* name;
        const char* mountOptions;
        int (*fill)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"no free inode: the save's file cannot be created", "size=1m,nr_inodes=64", useEveryInode},
        {"no free block: the save's file takes no byte", "size=256k,nr_inodes=64", useEveryBlock},
    };
    constexpr char kDiskFull[] = "ﾃﾞｨｽｸがいっぱいです.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        const std::filesystem::path dat = folder.filePath(QStringLiteral("dat")).toStdString();
        testing_support::TempFolder aside;
        std::filesystem::copy(dat, aside / "dat");
        SmallFileSystem disk(dat, c.mountOptions);
        if (!disk.mounted()) GTEST_SKIP() << disk.reason();
        std::filesystem::copy(aside / "dat", dat);
        const std::string before = readFileBytes(dat / "my.dat");
        ASSERT_EQ(c.fill(dat), ENOSPC);

        // The portable layout with a user folder to move to, were the disk taken as read-only.
        testing_support::TempFolder home;
        platform::GameLocations where = platform::locatePortable(dat.parent_path().string());
        where.userRecordFolder = (home / "sorvane/dat").string();
        platform::prepareRecordFolder(where);
        EXPECT_EQ(where.recordFolder, dat.string()) << "the record stays where it is read";

        GameDriver driver(where);
        QuestionAnswers answers(driver);
        ASSERT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
        driver.clickNewGame();
        driver.closeWindow();
        EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox), QStringList{QString::fromUtf8(kDiskFull)});
        EXPECT_TRUE(answers.questions.empty());
        EXPECT_TRUE(driver.form().isVisible());
        EXPECT_FALSE(driver.texts(Shown::Kind::Box).contains(QStringLiteral("SAVE....complete")));

        // From the second failure on, the question; "No" keeps the window.
        driver.closeWindow();
        EXPECT_EQ(driver.texts(Shown::Kind::ErrorBox),
                  (QStringList{QString::fromUtf8(kDiskFull), QString::fromUtf8(kDiskFull)}));
        EXPECT_EQ(answers.questions.size(), 1u);
        EXPECT_TRUE(driver.form().isVisible());

        EXPECT_EQ(readFileBytes(dat / "my.dat"), before) << "the previous save stays";
        for (const auto& entry : std::filesystem::directory_iterator(dat)) {
            EXPECT_EQ(entry.path().filename().string().find("my.dat.tmp-"), std::string::npos)
                << entry.path();
        }
        EXPECT_TRUE(home.entries().empty()) << "nothing is written in the user's folder";
    }
}

}  // namespace
}  // namespace game::testing
