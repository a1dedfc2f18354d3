// Plays the game headless in the language the program would choose: --language from its own
// arguments and the locale from its environment, with the catalogs of the build in the game
// folder's i18n/. Prints what the player saw, one entry a row (UTF-8, a carriage return as \r):
//   language LANG / title TEXT / start TEXT / newgame TEXT, then line TEXT, box TEXT,
//   route TEXT (a route button shown with its caption) and caption TEXT, in order.
// An error choosing the language is the row "error TEXT" before the others.
// With SORVANE_PROBE_WHOLE_GAME=1 it plays every chapter and journey to the end; otherwise the
// opening chapter and the first journey.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <cstdio>

#include "game/language.h"
#include "platform/locations.h"
#include "tests/game/game_driver.h"

namespace {

void print(const char* kind, QString text) {
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    std::printf("%s %s\n", kind, text.toUtf8().constData());
}

}  // namespace

int main(int argc, char* argv[]) {
    using game::testing::GameDriver;
    using game::testing::Shown;
    game::testing::application();
    game::testing::GameFolder folder;
    QDir().mkpath(folder.filePath(QStringLiteral("i18n")));
    const QDir built(QStringLiteral(SORVANE_QM_DIR));
    for (const QString& name : built.entryList({QStringLiteral("*.qm")}, QDir::Files))
        QFile::copy(built.filePath(name), folder.filePath(QStringLiteral("i18n/") + name));
    // SORVANE_PROBE_CATALOG: a file that takes the English catalog's place.
    if (const QString replacement = qEnvironmentVariable("SORVANE_PROBE_CATALOG");
        !replacement.isEmpty()) {
        const QString english = folder.filePath(QStringLiteral("i18n/sorvane_en.qm"));
        QFile::remove(english);
        QFile::copy(replacement, english);
    }

    const platform::GameLocations locations =
        platform::locatePortable(QFile::encodeName(folder.path()).toStdString());
    const game::LanguageSetting setting =
        game::installLanguage(game::languageArgument(argc, argv), game::catalogFolder(locations));
    if (!setting.error.isEmpty()) print("error", setting.error);
    print("language", setting.language);

    GameDriver driver(folder.path());
    print("title", driver.form().windowTitle());
    print("start", static_cast<QLabel*>(driver.control("Label1"))->text());
    print("newgame", static_cast<QPushButton*>(driver.control("Button1"))->text());
    driver.clickNewGame();
    const int last_route = qEnvironmentVariable("SORVANE_PROBE_WHOLE_GAME") == u"1" ? 8 : 1;
    for (int route = 1; route <= last_route; ++route) driver.walk(route);
    for (const Shown& shown : driver.transcript()) {
        switch (shown.kind) {
            case Shown::Kind::Line:
                print("line", shown.text);
                break;
            case Shown::Kind::Box:
                print("box", shown.text);
                break;
            case Shown::Kind::ErrorBox:
                print("error", shown.text);
                break;
            case Shown::Kind::RouteShown:
                print("route", shown.text);
                break;
            case Shown::Kind::Caption:
                print("caption", shown.text);
                break;
            default:
                break;
        }
    }
    std::fflush(stdout);
    // The window may have closed the application already; the folder goes with the process.
    return 0;
}
