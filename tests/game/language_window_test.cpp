// The game window in the language its player's locale asks for, played headless in a process of
// its own for each environment (the locale is read once per process): an English locale reads the
// whole game in English, a Japanese, C or unset one reads today's game to the byte, and
// --language overrides the locale.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/language.h"
#include "game/story.h"
#include "game/story_tables.h"
#include "tests/game/damaged_catalogs.h"
#include "tests/support/temp_folder.h"

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A line as read, without the no-break spaces that hold its last words together.
QString plain(QString text) {
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

// The kind is the first word of a row the probe printed: "line", "box" or "error". Equality takes
// in both members, so the right words shown as a box where a line belongs still fail.
struct Seen {
    QString kind;
    QString text;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print the kind and the words, and lets the tests stream an entry into
// their own messages.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << seen.kind.toStdString() << " " << seen.text.toStdString();
}

// What one run of the probe printed, sorted by kind of row. The exit code stays -1 when the probe
// did not finish, so a test that first asserts 0 also catches a run that hung. A text whose row
// never came stays empty.
struct ProbeRun {
    int exitCode = -1;
    QString errors;
    QString language;
    QString title;
    QString start;
    QString newGame;
    std::vector<Seen> seen;  // lines and boxes, in order
    QStringList routes;      // captions of the route buttons as they were shown
    QStringList captions;    // captions the journeys set
};

// Made on the first call and kept until the process ends. Qt holds on to argc and argv for as long
// as the application lives, so they are static as well; locals would dangle after the return.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "game_language_window_test";
    static char* argv[] = {name, nullptr};
    static auto* created = new QCoreApplication(argc, argv);
    return *created;
}

// The probe in a clean environment: no locale variable but those given.
ProbeRun play(const QStringList& locale, const QStringList& arguments, bool whole_game,
              const QString& catalog = QString()) {
    // QProcess is used here without a running event loop: waitForFinished below does the waiting
    // and collects the output.
    application();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() hands back a list of its own, so removing variables inside the loop does not disturb
    // the walk. Without this step the locale of whoever runs the tests would decide the language
    // in the cases that set little or nothing.
    for (const QString& name : environment.keys()) {
        if (name == u"LANG" || name == u"LANGUAGE" || name.startsWith(u"LC_"))
            environment.remove(name);
    }
    // Splits at the first equals sign only: "LANG=en_US.UTF-8" gives the name LANG and the value
    // en_US.UTF-8, and a value with further equals signs would stay whole.
    for (const QString& setting : locale)
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    // Qt's offscreen platform lets the probe open its window on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("SORVANE_AUDIO"), QStringLiteral("null"));
    environment.insert(QStringLiteral("SORVANE_PROBE_WHOLE_GAME"),
                       whole_game ? QStringLiteral("1") : QStringLiteral("0"));
    // With no path given, the variable is not set here; only the test of damaged catalogs passes
    // one.
    if (!catalog.isEmpty()) environment.insert(QStringLiteral("SORVANE_PROBE_CATALOG"), catalog);
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(SORVANE_LANGUAGE_PROBE), arguments);
    ProbeRun run;
    // Four minutes, as a whole game is played. A probe that could not be started ends up here too.
    // After the kill a second wait lets the process end before the QProcess object is destroyed,
    // and the exit code keeps its -1.
    if (!probe.waitForFinished(240000)) {
        probe.kill();
        probe.waitForFinished();
        run.errors = QStringLiteral("the probe did not finish");
        return run;
    }
    run.exitCode = probe.exitCode();
    run.errors = QString::fromUtf8(probe.readAllStandardError());
    // Each row is a kind, a space and a text. The text is everything after the first space, so
    // "line My name is" gives the kind "line" and the text "My name is" with its inner spaces
    // kept.
    for (const QString& row : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
        const QString kind = row.section(QLatin1Char(' '), 0, 0);
        QString text = row.section(QLatin1Char(' '), 1);
        // Rows are split at line feeds, and a carriage return inside a text arrives spelled as a
        // backslash and an r. It has to become the real character again before the text can equal
        // one from the tables.
        text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
        // For this and the next three kinds a later row replaces an earlier one, so the last one
        // printed is what a test sees.
        if (kind == u"language") run.language = text;
        if (kind == u"title") run.title = text;
        if (kind == u"start") run.start = text;
        if (kind == u"newgame") run.newGame = text;
        // Errors share the list with lines and boxes, so a test can check that an error came
        // before the first line of the story.
        if (kind == u"line" || kind == u"box" || kind == u"error") run.seen.push_back({kind, text});
        if (kind == u"route") run.routes.push_back(text);
        if (kind == u"caption") run.captions.push_back(text);
    }
    return run;
}

// Passes the length along because a string_view need not end in a zero byte. The tables' bytes are
// read as UTF-8.
QString fromTable(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The English catalog as the program installs it; only this test process reads it.
void installEnglish() {
    // The static runs the installation once per process, whichever test asks first; later calls
    // only look at the stored result. The expected English texts are read through this catalog, so
    // a test must call this before it builds them.
    static const bool installed = [] {
        application();
        return game::installLanguage(std::string("en"), QStringLiteral(SORVANE_QM_DIR))
            .error.isEmpty();
    }();
    ASSERT_TRUE(installed);
}

// What the tables show, in order, as text for the given language: Japanese straight from the
// tables, English through the catalog and the text box's setting.
std::vector<Seen> expectedSeen(bool english, int last_route) {
    // Chapters and journeys alternate, beginning with chapter 0: a last_route of 1 gives chapter
    // 0, journey 1 and chapter 1, and 8 gives chapters 0 to 8 with journeys 1 to 8 between them.
    // Only boxes are taken from journeys, while chapters give lines and boxes.
    std::vector<Seen> seen;
    const auto add = [&](const char* kind, std::string_view text) {
        QString shown = english ? game::storyText(text) : fromTable(text);
        // Only lines pass through the text box's typesetting. Boxes are expected exactly as the
        // catalog gives them.
        if (english && QLatin1String(kind) == u"line") shown = game::typesetLine(shown);
        seen.push_back({QString::fromLatin1(kind), shown});
    };
    for (int chapter = 0; chapter <= last_route; ++chapter) {
        for (const story::Step& step : story::chapterTable(story::ChapterId(chapter))) {
            if (step.kind == story::StepKind::Line) add("line", step.text);
            if (step.kind == story::StepKind::Box) add("box", step.text);
        }
        // No journey follows the last chapter, so the walk stops before asking for one.
        if (chapter == last_route) break;
        for (const story::JourneyEvent& row : story::journeyTable(chapter + 1))
            if (row.action.kind == story::StepKind::Box) add("box", row.action.text);
    }
    // This box comes after the last chapter and is not read from the tables. It has the same words
    // in both languages and appears only when the whole game was played.
    if (last_route == 8)
        seen.push_back({QStringLiteral("box"), QStringLiteral("SAVE....complete")});
    return seen;
}

// The sizes are asserted first, so the loop cannot index past the end of a run that stopped early.
// The probe's error output goes with that failure, and each later mismatch names its position.
void expectSeen(const ProbeRun& run, const std::vector<Seen>& expected) {
    ASSERT_EQ(run.seen.size(), expected.size()) << run.errors.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.seen[i], expected[i]) << i;
}

// The route buttons' captions in the order the journeys come. They are the Japanese source texts:
// the English test looks each one up in the catalog, the Japanese test compares them as they are.
const std::vector<std::string_view> kDesignCaptions = {"あるく", "あるく", "もどる", "すすむ",
                                                       "あるく", "もどる", "あるく", "めざめる"};

TEST(LanguageWindow, AnEnglishLocalePlaysTheWholeGameInEnglish) {
    installEnglish();
    const ProbeRun run = play({QStringLiteral("LANG=en_US.UTF-8")}, {}, true);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.language, QStringLiteral("en"));
    EXPECT_EQ(run.title, game::storyText(story::kCredit));
    // The comparison with the catalog proves that the window and the catalog agree; the literal
    // pins the words themselves, which two equal but wrong texts would not.
    EXPECT_EQ(run.title, QStringLiteral("Sorvane — made by the Sorvane development team, 2026"));
    EXPECT_EQ(run.start, QStringLiteral("Sorvane"));
    EXPECT_EQ(run.newGame, QStringLiteral("NEW GAME"));
    const std::vector<Seen> expected = expectedSeen(true, 8);
    expectSeen(run, expected);
    // The opening line, the first journey's first box and the closing box, read as a player does.
    ASSERT_GE(run.seen.size(), 10u);
    EXPECT_EQ(plain(run.seen.front().text), QStringLiteral("— Chapter One: Romancia Lives —"));
    EXPECT_TRUE(run.seen[7].text.startsWith(QStringLiteral("My name is Lysandel."))) << run.seen[7];
    // The last entry is the "SAVE....complete" box, so the story's closing box is the one before
    // it.
    EXPECT_EQ(run.seen[run.seen.size() - 2].text, QStringLiteral("— The End —"));
    // The range from U+3000 to U+9FFF holds Japanese punctuation, kana and the common kanji. A
    // text without an English translation would show up here even though the expected list, built
    // through the same catalog, agreed with it. The dashes of the headings lie below the range.
    for (const Seen& seen : run.seen) {
        for (const QChar c : seen.text) {
            ASSERT_FALSE(c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF) << "Japanese in " << seen;
        }
    }
    // Asserted before the loop, which indexes eight entries.
    ASSERT_EQ(run.routes.size(), 8);
    for (int route = 0; route < 8; ++route)
        EXPECT_EQ(run.routes[route], game::storyText(kDesignCaptions[route]));
    EXPECT_TRUE(run.captions.contains(QStringLiteral("Fight")));
    EXPECT_TRUE(run.captions.contains(QStringLiteral("Pry open")));
}

TEST(LanguageWindow, CAndJapaneseLocalesPlayTodaysGameToTheByte) {
    // Both locales are held to the same tables, with no catalog on the expected side.
    for (const char* locale : {"LANG=C.UTF-8", "LANG=ja_JP.UTF-8"}) {
        SCOPED_TRACE(locale);
        const ProbeRun run = play({QString::fromLatin1(locale)}, {}, true);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.language, QStringLiteral("ja"));
        EXPECT_EQ(run.title, fromTable(story::kCredit));
        EXPECT_EQ(run.start, QStringLiteral("ソルヴァネ"));
        EXPECT_EQ(run.newGame, QStringLiteral("NEW GAME"));
        expectSeen(run, expectedSeen(false, 8));
        ASSERT_EQ(run.routes.size(), 8);
        for (int route = 0; route < 8; ++route)
            EXPECT_EQ(run.routes[route], fromTable(kDesignCaptions[route]));
        EXPECT_TRUE(run.captions.contains(QStringLiteral("たたかう")));
    }
}

// The opening chapter and the first journey under each way the language can be asked for.
TEST(LanguageWindow, TheLocaleDecidesAndLanguageOverridesIt) {
    installEnglish();
    // The cases pin the order of precedence. The option beats the locale, LC_ALL and LC_MESSAGES
    // beat LANG, and LANGUAGE=en wins over a Japanese LANG. A German or French locale gives
    // English, while POSIX or no locale at all gives Japanese.
    const struct {
        const char* name;
        QStringList locale;
        QStringList arguments;
        bool english;
    } cases[] = {
        {"no locale at all", {}, {}, false},
        {"POSIX", {"LANG=POSIX"}, {}, false},
        {"--language=en under a Japanese locale", {"LANG=ja_JP.UTF-8"}, {"--language=en"}, true},
        {"--language ja under an English locale",
         {"LANG=en_US.UTF-8"},
         {"--language", "ja"},
         false},
        {"LANGUAGE before LANG", {"LANGUAGE=en", "LANG=ja_JP.UTF-8"}, {}, true},
        {"LC_ALL before LANG", {"LC_ALL=ja_JP.UTF-8", "LANG=en_US.UTF-8"}, {}, false},
        {"LC_MESSAGES before LANG", {"LC_MESSAGES=de_DE.UTF-8", "LANG=ja_JP.UTF-8"}, {}, true},
        {"a French locale, which has no catalog", {"LANG=fr_FR.UTF-8"}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProbeRun run = play(c.locale, c.arguments, false);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.language, c.english ? QStringLiteral("en") : QStringLiteral("ja"));
        // The probe was told not to play the whole game, so the expected list ends with chapter 1,
        // after the first journey.
        expectSeen(run, expectedSeen(c.english, 1));
    }
}

TEST(LanguageWindow, ALanguageWithoutACatalogIsRefusedAndNothingIsInstalled) {
    const ProbeRun run =
        play({QStringLiteral("LANG=ja_JP.UTF-8")}, {QStringLiteral("--language=xx")}, false);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_FALSE(run.seen.empty());
    // A refused language is reported as the first thing seen, yet the probe still ends with 0 and
    // plays on. The parentheses around Seen are needed: without them the macro would take the
    // comma between the braces for one between its own arguments.
    EXPECT_EQ(run.seen.front(), (Seen{QStringLiteral("error"),
                                      QStringLiteral("no language 'xx'; there are: ja, en")}));
    EXPECT_EQ(run.language, QStringLiteral("ja"));
}

// A damaged English catalog under every way English can be asked for: the game plays in
// Japanese, and the first thing said is one line naming the catalog and what is wrong with it.
TEST(LanguageWindow, ADamagedCatalogIsNotInstalledAndTheGamePlaysInJapanese) {
    const catalog_test::Bytes original = catalog_test::builtCatalog();
    const catalog_test::Layout layout = catalog_test::Layout::of(original);
    const std::vector<catalog_test::Damage> damages = catalog_test::damages(original, layout);
    // The first kind of damage is tried under four ways of asking for English, the other three
    // under LANG alone. The names must match those in the list of damages to the letter, since
    // they are looked up by text.
    const struct {
        const char* damage;
        QStringList locale;
        QStringList arguments;
    } cases[] = {
        {"a translation length with its high byte damaged (about 3 GB)", {"LANG=en_US.UTF-8"}, {}},
        {"a translation length with its high byte damaged (about 3 GB)", {"LANGUAGE=fr:en"}, {}},
        {"a translation length with its high byte damaged (about 3 GB)",
         {"LC_ALL=de_DE.UTF-8"},
         {}},
        {"a translation length with its high byte damaged (about 3 GB)",
         {"LANG=ja_JP.UTF-8"},
         {"--language=en"}},
        {"the file cut inside the messages block", {"LANG=en_US.UTF-8"}, {}},
        {"a hash entry's offset past the end of the messages", {"LANG=en_US.UTF-8"}, {}},
        {"a hash that is not its message's", {"LANG=en_US.UTF-8"}, {}},
    };
    testing_support::TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.damage) + " under " + c.locale.join(' ').toStdString() + " " +
                     c.arguments.join(' ').toStdString());
        const auto damage = std::find_if(damages.begin(), damages.end(), [&](const auto& d) {
            return std::string(d.name) == c.damage;
        });
        // Catches a case whose name matches no damage before the iterator is used.
        ASSERT_NE(damage, damages.end());
        // A fresh copy for each case, because the damage is done to the bytes in place and would
        // otherwise pile up from case to case.
        catalog_test::Bytes file = original;
        damage->damage(file);
        testing_support::writeFileBytes(folder / "damaged.qm", file);
        // decodeName turns the path's bytes, in the encoding of the file system, into the QString
        // that play() puts in the environment.
        const ProbeRun run = play(c.locale, c.arguments, false,
                                  QFile::decodeName((folder / "damaged.qm").string().c_str()));
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.language, QStringLiteral("ja"));
        ASSERT_FALSE(run.seen.empty());
        const Seen said = run.seen.front();
        EXPECT_EQ(said.kind, QStringLiteral("error"));
        // Only the start and the end of the message are compared, because the folder in between
        // depends on where the program runs. The end carries the fault that belongs to this
        // damage, so a catalog refused for another reason fails.
        EXPECT_TRUE(said.text.startsWith(QStringLiteral("the catalog /"))) << said;
        EXPECT_TRUE(said.text.endsWith(
            QStringLiteral("/i18n/sorvane_en.qm is not used: %1; the game is shown in Japanese")
                .arg(QString::fromStdString(damage->fault))))
            << said;
        // Everything after the first entry must equal the plain Japanese game, which also proves
        // that the error was said only once.
        const std::vector<Seen> rest(run.seen.begin() + 1, run.seen.end());
        const std::vector<Seen> expected = expectedSeen(false, 1);
        ASSERT_EQ(rest.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(rest[i], expected[i]) << i;
    }
}

}  // namespace
