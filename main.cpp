// The program's entry: the command line, where the files live, the application object, the game
// window and the message loop.
#include <QApplication>
#include <QIcon>
#include <QObject>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "game/fonts.h"
#include "game/form1.h"
#include "game/language.h"
#include "game/termination.h"
#include "platform/locations.h"
#include "platform/message_box.h"
#include "platform/termination_signals.h"
#include "platform/wave_out.h"

#ifndef SORVANE_VERSION
#define SORVANE_VERSION "0"
#endif

namespace {

// Where the save and the mixer settings live for this copy of the program, as the help says.
std::string helpText() {
    const platform::GameLocations where =
        platform::locateGame(platform::programFolder(), platform::UserFolders::fromEnvironment());
    std::string save;
    std::string settings;
    if (!where.error.empty()) {
        save = settings = "unknown: the program's folder cannot be found (" + where.error + ")";
    } else if (where.layout == platform::Layout::Installed) {
        save = where.recordFolder.empty() ? "unknown: " + where.recordFolderError
                                          : where.recordFolder + "/my.dat";
        settings = where.configFile;
    } else {
        const std::string& folder = where.gameFolder.real;
        save = folder +
               "/dat/my.dat\n"
               "                (" +
               where.userRecordFolder + "/my.dat when that dat/ is read-only)";
        settings = folder + "/WAVEMIX.INI";
    }
    return "Usage: sorvane [--language=LANG] [--help | --version | --check-sound]\n"
           "Sorvane (ソルヴァネ): a short story game, read one line per click, with its own\n"
           "8-channel wave mixer. Other arguments are ignored.\n"
           "\n"
           "Options:\n"
           "  --language=LANG   the language to read: ja (Japanese, the original) or en\n"
           "                    (English), or another language whose catalog is installed;\n"
           "                    without it, the locale decides (LANGUAGE, LC_ALL, LC_MESSAGES,\n"
           "                    LANG): Japanese for a Japanese, C or POSIX locale or none,\n"
           "                    English for any other\n"
           "  --check-sound     play a moment of silence through the sound output as the\n"
           "                    game would, say whether it played within 3 s, and exit\n"
           "                    (status 0 when it did, 1 when not)\n"
           "\n"
           "Controls:\n"
           "  mouse             any button on the window releases the waiting line\n"
           "  Enter, Space, Right, Down, Page Down\n"
           "                    release the waiting line too (a focused button takes Enter\n"
           "                    and Space); with no line waiting and no button focused, Enter\n"
           "                    or Space presses the route button on screen\n"
           "  Tab               moves the focus among the buttons; Enter or Space presses it\n"
           "  wheel up, Page Up     shows the chapter's earlier lines, one at a time\n"
           "  wheel down, Page Down comes forward again; a click or a line key returns\n"
           "                        to the waiting line\n"
           "  M                 mutes and unmutes the sound\n"
           "  -, +              lower and raise the volume by 3 dB (also the keypad's keys)\n"
           "  F11               full screen and back; Escape leaves full screen\n"
           "\n"
           "Environment:\n"
           "  SORVANE_AUDIO   where the sound goes: unset for the desktop's sound server\n"
           "                  (PulseAudio or PipeWire) when one answers, else ALSA's default;\n"
           "                  'pulse' or 'pulse:SINK' for the sound server (SINK: a sink's name),\n"
           "                  'alsa' or 'alsa:PCM' for ALSA, 'null' for silence,\n"
           "                  'capture:PATH' for silence kept in a WAVE file\n"
           "\n"
           "Files:\n"
           "  save          " +
           save +
           "\n"
           "  WAVEMIX.INI   " +
           settings + " (mixer settings; optional)\n" +
           "  player.ini    beside WAVEMIX.INI (the volume, kept by the game)\n";
}

// How long the sound check waits for the output to play.
constexpr std::uint32_t kCheckSoundMs = 3000;

// Plays a moment of silence through the sound output the mixer would take, in its format, and
// says whether the output played it in time.
int checkSound(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const platform::PCMWAVEFORMAT format{platform::WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8};
    const platform::WaveOutResult result =
        platform::waveOutGetNumDevs() > 0
            ? platform::waveOutCheckPlays(platform::WAVE_MAPPER, format, kCheckSoundMs)
            : platform::kWaveOutNoDriver;
    if (result == platform::kWaveOutOk) {
        platform::WAVEOUTCAPS caps{};
        platform::waveOutGetDevCaps(platform::WAVE_MAPPER, &caps);
        std::printf("sorvane: the sound output plays (%s)\n", caps.szPname);
        return 0;
    }
    if (result == platform::kWaveOutOutputAway) {
        std::printf(
            "sorvane: the sound output opens but played nothing within %u s (no such "
            "sink, or the sound server does not answer)\n",
            kCheckSoundMs / 1000);
        return 1;
    }
    std::fputs("sorvane: no sound output can be opened\n", stdout);
    return 1;
}

// The name the desktop knows the game by: its menu entry's, its window class's (X11) and its
// application id's (Wayland).
constexpr const char* kDesktopId = "org.sorvane.Sorvane";

// The game's icon, in the sizes the menu entry's icon comes in.
QIcon gameIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.sorvane.Sorvane.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--version") {
            std::fputs("sorvane " SORVANE_VERSION "\n", stdout);
            return 0;
        }
        if (argument == "--help" || argument == "-h") {
            std::fputs(helpText().c_str(), stdout);
            return 0;
        }
        if (argument == "--check-sound") return checkSound(argc, argv);
    }
    // A signal while the toolkit starts waits until it can close the game as any other does.
    platform::holdTerminationSignals();
    const std::optional<std::string> language = game::languageArgument(argc, argv);
    QApplication application(argc, argv);
    // Signals are handled from here on, before the first box can open.
    game::GameTermination termination;
    // The boxes keep the program's file name as their caption; the application's name becomes
    // the desktop's, which is the window class on X11 and, with the desktop file name, the
    // application id on Wayland, so docks match the window to its menu entry and icon.
    platform::setApplicationTitle(QCoreApplication::applicationName());
    QCoreApplication::setApplicationName(QString::fromLatin1(kDesktopId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    QApplication::setWindowIcon(gameIcon());
    platform::GameLocations locations =
        platform::locateGame(platform::programFolder(), platform::UserFolders::fromEnvironment());
    const game::LanguageSetting setting =
        game::installLanguage(language, game::catalogFolder(locations));
    if (!setting.error.isEmpty()) {
        std::fprintf(stderr, "sorvane: %s\n", setting.error.toLocal8Bit().constData());
        // A language asked for by name that is not there is the caller's mistake; a catalog
        // that cannot be read leaves the game in Japanese.
        if (language && !setting.catalogRefused) return 2;
    }
    // Without a Japanese face every text would be empty boxes, and nothing would say why.
    if (const QString notice = game::missingFontNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "sorvane: %s\n", notice.toLocal8Bit().constData());
    }
    platform::prepareRecordFolder(locations);
    // Without the window (no usable sound output) the program has already said why, and ends.
    const std::unique_ptr<game::TForm1> form1 = game::CreateMainWindow(std::move(locations));
    if (!form1) return 1;
    termination.watch(*form1);
    // A signal during the start-up box: closed before it was shown, on the start panel, where
    // a close saves nothing.
    if (platform::applicationTerminating()) return 0;
    form1->show();
    return QApplication::exec();
}
