// The game's sound, played headless: the mixer component the window is built with, the cues the
// player hears (captured to a WAVE file), cues that cannot sound, the memory cue waves hold over a
// whole game, and a start-up without a usable sound output.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/wave_out.h"
#include "tests/game/form1_probe.h"
#include "tests/game/game_driver.h"
#include "tests/support/scripted_wave_out.h"
#include "wavemix/twavemix.h"

namespace game::testing {
namespace {

constexpr std::uint8_t kSilence = 0x80;

// Restores the tests' silent output when a test chose another.
class OutputChoice {
  public:
    explicit OutputChoice(const std::string& description) {
        EXPECT_TRUE(platform::selectWaveOutDriver(description)) << description;
    }
    ~OutputChoice() { platform::selectWaveOutDriver("null"); }
};

// Runs events until `done` holds; false when it did not within the time allowed.
bool runEventsUntil(const std::function<bool()>& done, int limit_ms = 30000) {
    const QDeadlineTimer deadline(limit_ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        // The window's 50 ms timer and the output's notices keep waking the loop.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

bool waitUntilQuiet(TForm1& form) {
    return runEventsUntil([&form] { return !TForm1Probe::cuePlayer(form).sounding(); });
}

// A reaction for the coming line waits: once no cue sounds, click the text box; `clicks` times.
// With `by_keyboard`, each release is one of the keys that release a line, in turn.
GameDriver::Reaction quietClicks(int clicks, int* done, bool by_keyboard = false) {
    return [clicks, done, by_keyboard](GameDriver& driver) {
        if (TForm1Probe::cuePlayer(driver.form()).sounding()) {
            driver.queueReaction(quietClicks(clicks, done, by_keyboard));
            return;
        }
        if (by_keyboard) {
            const int keys[] = {Qt::Key_Return, Qt::Key_Space,    Qt::Key_Right,
                                Qt::Key_Down,   Qt::Key_PageDown, Qt::Key_Enter};
            driver.pressKey(keys[clicks % std::size(keys)]);
        } else {
            driver.click(driver.control("moji_l"));
        }
        ++*done;
        if (clicks > 1) driver.queueReaction(quietClicks(clicks - 1, done, by_keyboard));
    };
}

// A cue's samples as the mixer plays them, without the silence around the sound.
std::vector<std::uint8_t> soundOf(const QString& wave_path) {
    TWaveMix mixer;
    TLoadedWave* wave = mixer.LoadWave(QFile::encodeName(wave_path).constData());
    std::vector<std::uint8_t> samples(wave->Data, wave->Data + wave->DataLength);
    mixer.ReleaseWave(wave);
    const auto loud = [](std::uint8_t sample) { return sample != kSilence; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    return first < last ? std::vector<std::uint8_t>(first, last) : std::vector<std::uint8_t>{};
}

// The samples of an 8-bit WAVE file written by the capture output. Its header's sizes are right
// once the output has been closed (`closed`); until then the samples are those written so far.
std::vector<std::uint8_t> capturedSamples(const QString& path, bool closed) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    constexpr int kHeaderBytes = 44;
    if (bytes.size() < kHeaderBytes || !bytes.startsWith("RIFF") || bytes.mid(36, 4) != "data")
        return {};
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const std::uint32_t declared =
        data[40] | data[41] << 8 | data[42] << 16 | static_cast<std::uint32_t>(data[43]) << 24;
    std::size_t samples = static_cast<std::size_t>(bytes.size()) - kHeaderBytes;
    if (closed) {
        // An odd-sized data chunk is followed by its pad byte.
        EXPECT_EQ(samples, declared + (declared & 1u));
        samples = std::min<std::size_t>(samples, declared);
    }
    return std::vector<std::uint8_t>(data + kHeaderBytes, data + kHeaderBytes + samples);
}

// Names, in order, the sounds heard in `samples`, each of which must be one of `sounds`, whole
// and alone, with only silence around it; "?" marks anything else heard and ends the listing.
std::vector<std::string> soundsHeard(
    const std::vector<std::uint8_t>& samples,
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& sounds) {
    std::vector<std::string> heard;
    auto position = samples.begin();
    while (true) {
        position =
            std::find_if(position, samples.end(), [](std::uint8_t s) { return s != kSilence; });
        if (position == samples.end()) return heard;
        bool matched = false;
        for (const auto& [name, sound] : sounds) {
            const auto left = static_cast<std::size_t>(samples.end() - position);
            if (!sound.empty() && sound.size() <= left &&
                std::equal(sound.begin(), sound.end(), position)) {
                heard.push_back(name);
                position += static_cast<std::ptrdiff_t>(sound.size());
                matched = true;
                break;
            }
        }
        if (!matched) {
            heard.push_back("?");
            return heard;
        }
    }
}

class BoxRecorder : public platform::BoxPresenter {
  public:
    void present(const platform::BoxRequest& request) override { boxes.push_back(request); }
    std::vector<platform::BoxRequest> boxes;
};

bool anyGameWindow() {
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return qobject_cast<TForm1*>(w) != nullptr; });
}

TEST(GameSound, TheWindowIsBuiltWithTheDeviceTakenAndChannelsZeroToFourOpen) {
    GameFolder folder;
    GameDriver driver(folder.path());
    const TWaveMix& mixer = driver.mixer();
    EXPECT_TRUE(mixer.Activated());
    EXPECT_EQ(31, mixer.Channels());
    EXPECT_EQ(5u, TForm1Probe::cuePlayer(driver.form()).wavesLoaded());
}

TEST(GameSound, APreloadThatFailsEndsThePreloadsSilently) {
    GameFolder folder;
    folder.remove(QStringLiteral("dat/1.wav"));
    GameDriver driver(folder.path());
    EXPECT_EQ(0u, TForm1Probe::cuePlayer(driver.form()).wavesLoaded());
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
    // The game starts and clicks still release lines, in silence.
    driver.clickNewGame();
    EXPECT_EQ(7u, driver.entries(Shown::Kind::Line).size());
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
}

// The keyboard goes the mouse's way: the same click for a line, the same step for a press.
TEST(GameSound, TheCaptureHoldsTheClickAtTheStartThenEachCueWholeAndInOrder) {
    for (const bool by_keyboard : {false, true}) {
        SCOPED_TRACE(by_keyboard ? "by keyboard" : "by mouse");
        const QString capture =
            QString::fromStdString(::testing::TempDir()) +
            QStringLiteral("sorvane_game_sound_%1.wav").arg(QCoreApplication::applicationPid());
        application();
        GameFolder folder;
        // The cues as the mixer plays them, from the same files.
        const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cues = {
            {"1.wav", soundOf(folder.filePath(QStringLiteral("dat/1.wav")))},
            {"2.wav", soundOf(folder.filePath(QStringLiteral("dat/2.wav")))}};
        ASSERT_FALSE(cues[0].second.empty());
        ASSERT_FALSE(cues[1].second.empty());
        ASSERT_NE(cues[0].second, cues[1].second);
        // "NEW GAME", the seven lines of the opening, six steps.
        std::vector<std::string> expected(8, "1.wav");
        expected.insert(expected.end(), 6, "2.wav");
        int clicks = 0;
        {
            OutputChoice output("capture:" + capture.toStdString());
            {
                GameDriver driver(folder.path());
                driver.queueReaction(quietClicks(7, &clicks, by_keyboard));
                if (by_keyboard) {
                    driver.pressKey(Qt::Key_Space);
                } else {
                    driver.clickNewGame();
                }
                ASSERT_TRUE(driver.routeButton(1)->isVisibleTo(&driver.form()));
                // Quick steps follow each other on their channel, each whole: a step's wave
                // stays loaded while it sounds, however many cues come after it.
                ASSERT_TRUE(waitUntilQuiet(driver.form()));
                // Six steps reach past what the mixer writes ahead (about 0.56 s).
                for (int press = 0; press < 6; ++press) {
                    if (by_keyboard) {
                        driver.pressKey(Qt::Key_Return);
                    } else {
                        driver.clickRoute(1);
                    }
                }
                // The last step is in the file once the output has played it to its end.
                EXPECT_TRUE(runEventsUntil([&] {
                    return soundsHeard(capturedSamples(capture, false), cues) == expected;
                }));
                driver.closeWindow();
            }
            EXPECT_EQ(7, clicks);
            EXPECT_EQ(expected, soundsHeard(capturedSamples(capture, true), cues));
        }
        QFile::remove(capture);
    }
}

TEST(GameSound, AMissingStepSoundLeavesTheRouteButtonsWorkingInSilence) {
    GameFolder folder;
    folder.remove(QStringLiteral("dat/2.wav"));
    GameDriver driver(folder.path());
    driver.clickNewGame();
    const std::size_t linesBefore = driver.entries(Shown::Kind::Line).size();
    // Only the click sounds of the chapter may still be loaded; no step sound adds a wave.
    const std::size_t loadedBefore = TForm1Probe::cuePlayer(driver.form()).wavesLoaded();
    for (int press = 1; press <= 40; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(driver.routeButton(1)->isVisibleTo(&driver.form()));
        driver.clickRoute(1);
        // The last press hands over to the next chapter, whose lines are clicked through.
        if (press < 40) {
            ASSERT_LE(TForm1Probe::cuePlayer(driver.form()).wavesLoaded(), loadedBefore);
        }
    }
    EXPECT_FALSE(driver.routeButton(1)->isVisibleTo(&driver.form()));
    EXPECT_EQ(0, TForm1Probe::walkStep(driver.form()));
    EXPECT_GT(driver.entries(Shown::Kind::Line).size(), linesBefore);
    EXPECT_TRUE(driver.entries(Shown::Kind::ErrorBox).empty());
}

TEST(GameSound, CueWavesStayBoundedOverAWholeGameAndAreFreedOnceHeard) {
    GameFolder folder;
    GameDriver driver(folder.path());
    driver.clickNewGame();
    // Every press and every click loads a wave; about 440 in the whole game. Those still loaded
    // are the five slots and the waves of plays the mixer still holds (at most 99).
    constexpr std::size_t kMostLoaded = 5 + 99 + 1;
    std::size_t most = 0;
    int presses = 0;
    for (int route = 1; route <= 8; ++route) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(driver.routeButton(route)->isVisibleTo(&driver.form()));
        if (route == 2) {
            // Once everything queued has been heard, only the slots and the wave just replaced
            // stay loaded.
            ASSERT_TRUE(waitUntilQuiet(driver.form()));
            driver.clickRoute(route);
            ++presses;
            EXPECT_EQ(6u, TForm1Probe::cuePlayer(driver.form()).wavesLoaded());
        }
        while (driver.routeButton(route)->isVisibleTo(&driver.form()) && presses < 1000) {
            driver.clickRoute(route);
            ++presses;
            most = std::max(most, TForm1Probe::cuePlayer(driver.form()).wavesLoaded());
        }
    }
    EXPECT_EQ(310, presses);
    EXPECT_LE(most, kMostLoaded);
    // The epilogue closed the window: the whole game was played.
    EXPECT_FALSE(driver.form().isVisible());
    EXPECT_FALSE(driver.entries(Shown::Kind::Close).empty());
}

TEST(GameSound, AnOutputThatFailsWhileALineWaitsIsReportedOnceAndTheGamePlaysToItsEndAndSaves) {
    application();
    GameFolder folder;
    const std::filesystem::path my_dat =
        folder.filePath(QStringLiteral("dat/my.dat")).toStdString();
    const char stored[] =
        "123\r\n-45\r\nName\r\n30\r\n5\r\n50\r\n60\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n20\r\n"
        "21\r\n19\r\n20\r\n";
    testing_support::writeFileBytes(my_dat, stored);
    // The window's output: blocks finish only when the test says so.
    platform::ScriptedWaveOut output;
    GameDriver driver(folder.path());
    int failures = 0;
    const hMixSession session = driver.mixer().session();
    const QByteArray hum_path = QFile::encodeName(folder.filePath(QStringLiteral("dat/2.wav")));
    TLoadedWave* hum = nullptr;
    // While the first line waits, with a sound that lasts on a channel of its own, the output
    // fails for good: each block it held comes back and every write is refused, so each notice
    // meets the failure again.
    driver.queueReaction([&](GameDriver&) {
        hum = WaveMixLoadWave(session, hum_path.constData(), nullptr, MIX_LOAD_FILE);
        TPlayParams endless = {24, session, 4, hum, nullptr, 0, 0xFFFF};
        WaveMixPlay(&endless);
        for (int block = 0; block < 3; ++block) {
            output.failNext(platform::ScriptedWaveOut::Op::Write, platform::kWaveOutDeviceFailed);
            output.finishBlocks(1);
            platform::ScriptedWaveOut::deliverNotices();
            ++failures;
        }
    });
    driver.clickNewGame();
    ASSERT_EQ(3, failures);
    const std::vector<Shown> errors = driver.entries(Shown::Kind::ErrorBox);
    ASSERT_EQ(1u, errors.size()) << "one box for the failure, not one per block";
    EXPECT_EQ(QStringLiteral("Failed to write block to device."), errors[0].text);

    // The game goes on, to its end.
    for (int route = 1; route <= 8; ++route) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(driver.routeButton(route)->isVisibleTo(&driver.form()));
        for (int presses = 0; driver.routeButton(route)->isVisibleTo(&driver.form()); ++presses) {
            ASSERT_LT(presses, 100);
            driver.clickRoute(route);
        }
    }
    EXPECT_FALSE(driver.form().isVisible()) << "the epilogue closed the window";
    EXPECT_EQ(1u, driver.entries(Shown::Kind::ErrorBox).size());
    const std::vector<Shown> boxes = driver.entries(Shown::Kind::Box);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(QStringLiteral("SAVE....complete"), boxes.back().text);
    EXPECT_NE(testing_support::readFileBytes(my_dat), stored) << "the played game was saved";
    WaveMixReleaseWave(session, hum);
}

TEST(GameSound, AnOutputThatFailsUnderACueIsReportedOnceAndTheGameGoesOn) {
    application();
    GameFolder folder;
    platform::ScriptedWaveOut output;
    GameDriver driver(folder.path());
    // The output has stayed away past its bound: the write of the click's cue says so, inside
    // the cue, where nothing else would show it.
    output.failNext(platform::ScriptedWaveOut::Op::Write, platform::kWaveOutOutputAway);
    driver.clickNewGame();
    std::vector<Shown> errors = driver.entries(Shown::Kind::ErrorBox);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(QStringLiteral("Failed to write block to device."), errors[0].text);

    // Later cues sound again and say nothing more.
    ASSERT_TRUE(driver.routeButton(1)->isVisibleTo(&driver.form()));
    driver.clickRoute(1);
    driver.clickRoute(1);
    EXPECT_EQ(1u, driver.entries(Shown::Kind::ErrorBox).size());
}

TEST(GameSound, WithoutAUsableOutputTheApplicationErrorBoxShowsAndNoWindowIsMade) {
    application();
    struct Case {
        const char* name;
        std::function<std::unique_ptr<platform::ScriptedWaveOut>()> output;
        std::string message;
    };
    const Case cases[] = {
        {"no output device at all",
         [] {
             return std::make_unique<platform::ScriptedWaveOut>(
                 std::vector<platform::ScriptedWaveOut::Device>{});
         },
         "No wave output devices available."},
        {"a device that cannot be opened",
         [] {
             auto output = std::make_unique<platform::ScriptedWaveOut>();
             output->failNext(platform::ScriptedWaveOut::Op::Open, platform::kWaveOutError);
             return output;
         },
         "Failed to open waveform output device #1."},
    };
    GameFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto output = c.output();
        BoxRecorder recorder;
        platform::ScopedBoxPresenter presenter(recorder);
        EXPECT_EQ(nullptr, CreateMainWindow(folder.path()));
        ASSERT_EQ(1u, recorder.boxes.size());
        EXPECT_EQ(platform::BoxKind::Error, recorder.boxes[0].kind);
        EXPECT_EQ(QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ"), recorder.boxes[0].caption);
        // The message as it stands, and one line on how to play without sound.
        EXPECT_EQ(QStringLiteral("EWaveMixError: ") + QString::fromStdString(c.message) +
                      QStringLiteral("\nTo play without sound, start the game with "
                                     "SORVANE_AUDIO=null."),
                  recorder.boxes[0].text);
        EXPECT_FALSE(anyGameWindow());
    }
    // Nothing was left behind (no session): a window is made once the output works.
    EXPECT_NE(nullptr, CreateMainWindow(folder.path()));
}

// The window names the WAVEMIX.INI of its own layout to the mixer (beside the game in this
// portable one): a device it lists as not compatible refuses the window, as any refused output.
TEST(GameSound, TheMixerReadsTheWavemixIniBesideTheGame) {
    application();
    GameFolder folder;
    const std::string profile = folder.filePath(QStringLiteral("WAVEMIX.INI")).toStdString();
    {
        std::ofstream out(profile, std::ios::binary);
        out << "[not compatible]\nScripted Output=1\n";
    }
    WaveMixSetConfigFile("");
    const auto output = std::make_unique<platform::ScriptedWaveOut>();
    {
        BoxRecorder recorder;
        platform::ScopedBoxPresenter presenter(recorder);
        EXPECT_EQ(nullptr, CreateMainWindow(folder.path()));
        ASSERT_EQ(1u, recorder.boxes.size());
        EXPECT_EQ(QStringLiteral("EWaveMixError: Scripted Output is not compatible with the "
                                 "realtime wavemixer.\nTo play without sound, start the game "
                                 "with SORVANE_AUDIO=null."),
                  recorder.boxes[0].text);
    }
    std::filesystem::remove(profile);
    EXPECT_NE(nullptr, CreateMainWindow(folder.path()));
}

}  // namespace
}  // namespace game::testing
