// The word at start when no installed font draws Japanese: the probe runs in a process of its own
// for each font configuration (fontconfig reads its configuration once per process), with a
// private FONTCONFIG_FILE that names only the font folders of its case.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using testing_support::writeFileBytes;

// Where Debian's packages put the faces the game depends on.
const char kLatinFonts[] = "/usr/share/fonts/truetype/dejavu";             // fonts-dejavu-core
const char kJapaneseFonts[] = "/usr/share/fonts/opentype/ipafont-gothic";  // fonts-ipafont-gothic

// The argument count, the name and the argument array are static because QCoreApplication keeps
// references to them for as long as it lives. The object is created on the first call and never
// deleted; later calls return the same one, as Qt allows a single application object per process.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "game_fonts_test";
    static char* argv[] = {name, nullptr};
    static auto* created = new QCoreApplication(argc, argv);
    return *created;
}

// The exit code stays −1 and the output empty when the probe did not start or did not finish, so
// such a run cannot pass for a good one.
struct ProbeRun {
    int exitCode = -1;
    QString output;
};

// The probe with `font_folders` as the only fonts there are; nullopt: the system's configuration.
ProbeRun probe(const std::optional<std::vector<std::string>>& font_folders) {
    application();
    TempFolder folder;
    // The child starts from the full environment of the test, so only the variables set below
    // differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The probe builds a QGuiApplication, which needs a platform plugin; "offscreen" lets it run
    // without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // An empty list is not the same as nullopt: it still writes a configuration, one without any
    // <dir>, so the probe finds no font at all.
    if (font_folders) {
        std::string config =
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
        for (const std::string& fonts : *font_folders) config += "  <dir>" + fonts + "</dir>\n";
        // The cache goes into the temporary folder too, so fontconfig neither reads nor fills the
        // cache of the user running the test.
        config += "  <cachedir>" + (folder / "cache").string() + "</cachedir>\n</fontconfig>\n";
        writeFileBytes(folder / "fonts.conf", config);
        environment.insert(QStringLiteral("FONTCONFIG_FILE"),
                           QString::fromStdString((folder / "fonts.conf").string()));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SORVANE_FONTS_PROBE), {});
    ProbeRun run;
    // False after 60 seconds, or at once if the probe could not be started.
    if (!process.waitForFinished(60000)) return run;
    run.exitCode = process.exitCode();
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

TEST(MissingFontNotice, IsGivenOnlyWhenNoInstalledFontDrawsJapanese) {
    // Checked first, so that a missing package is reported as such and not as a wrong notice in
    // the cases below.
    ASSERT_TRUE(std::filesystem::is_directory(kLatinFonts)) << "fonts-dejavu-core is missing";
    ASSERT_TRUE(std::filesystem::is_directory(kJapaneseFonts)) << "fonts-ipafont-gothic is missing";
    // The probe's whole second line, including the newline its printf adds, as the output is
    // compared in full.
    const QString notice = QStringLiteral(
        "notice: no installed font draws Japanese, so the game's text shows as empty boxes; "
        "install the package fonts-ipafont-gothic (apt-get install fonts-ipafont-gothic)\n");
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> fontFolders;
        QString output;
    };
    const Case cases[] = {
        {"the machine's own fonts", std::nullopt,
         QStringLiteral("draws Japanese: yes\nnotice: \n")},
        {"a Latin face only: the notice", std::vector<std::string>{kLatinFonts},
         QStringLiteral("draws Japanese: no\n") + notice},
        {"no font at all: the notice", std::vector<std::string>{},
         QStringLiteral("draws Japanese: no\n") + notice},
        {"the Japanese gothic beside the Latin face",
         std::vector<std::string>{kLatinFonts, kJapaneseFonts},
         QStringLiteral("draws Japanese: yes\nnotice: \n")},
        {"the Japanese gothic alone", std::vector<std::string>{kJapaneseFonts},
         QStringLiteral("draws Japanese: yes\nnotice: \n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeRun run = probe(c.fontFolders);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output.toStdString(), c.output.toStdString());
    }
}

}  // namespace
