// The program's entry: the command line, where the files live, the application object, the game
// window and the message loop.
#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "game/form1.h"
#include "game/language.h"
#include "game/termination.h"
#include "platform/locations.h"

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
    return "Usage: sorvane [--language=LANG] [--help | --version]\n"
           "Sorvane (ソルヴァネ): a short story game, read one line per click, with its own\n"
           "8-channel wave mixer. Other arguments are ignored.\n"
           "\n"
           "Options:\n"
           "  --language=LANG   the language to read: ja (Japanese, the original) or en\n"
           "                    (English), or another language whose catalog is installed;\n"
           "                    without it, the locale decides (LANGUAGE, LC_ALL, LC_MESSAGES,\n"
           "                    LANG): Japanese for a Japanese, C or POSIX locale or none,\n"
           "                    English for any other\n"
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
           settings + " (mixer settings; optional)\n";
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
    }
    const std::optional<std::string> language = game::languageArgument(argc, argv);
    QApplication application(argc, argv);
    platform::GameLocations locations =
        platform::locateGame(platform::programFolder(), platform::UserFolders::fromEnvironment());
    const game::LanguageSetting setting =
        game::installLanguage(language, game::catalogFolder(locations));
    if (!setting.error.isEmpty()) {
        std::fprintf(stderr, "sorvane: %s\n", setting.error.toLocal8Bit().constData());
        // A language asked for by name that is not there is the caller's mistake; a catalog
        // that cannot be read leaves the game in Japanese.
        if (language) return 2;
    }
    platform::prepareRecordFolder(locations);
    // Without the window (no usable sound output) the program has already said why, and ends.
    const std::unique_ptr<game::TForm1> form1 = game::CreateMainWindow(std::move(locations));
    if (!form1) return 1;
    const game::GameTermination termination(*form1);
    form1->show();
    return QApplication::exec();
}
