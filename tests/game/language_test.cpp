// Which language the player reads: the locale's ui languages as Qt gives them, the catalogs that
// are there, and --language.
#include "game/language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>
#include <fstream>
#include <string>
#include <vector>

#include "game/status.h"
#include "platform/io_error.h"
#include "tests/support/temp_folder.h"

namespace {

// The list is read in order of preference, and the first language that can be read wins. Japanese
// can be read without a catalog, so with only "en" installed, fr, fr-FR, ja, ja-JP passes over
// French and stops at "ja". When nothing in the list can be read, a real locale such as German
// falls back to English, while C, POSIX and an empty list give Japanese.
TEST(LanguageForLocale, JapaneseForJapaneseUnsetCAndPosixEnglishForAnyOther) {
    const QStringList catalogs = {QStringLiteral("en")};
    const struct {
        const char* name;
        QStringList ui_languages;
        const char* language;
    } cases[] = {
        {"an English locale", {"en-US", "en-Latn-US", "en"}, "en"},
        {"a Japanese locale", {"ja-JP", "ja-Jpan-JP", "ja"}, "ja"},
        {"C, as Qt reads an unset or C locale", {"C"}, "ja"},
        {"POSIX", {"POSIX"}, "ja"},
        {"no locale at all", {}, "ja"},
        {"a German locale, which has no catalog", {"de-DE", "de-Latn-DE", "de"}, "en"},
        {"LANGUAGE=fr:ja: the first language there is", {"fr", "fr-FR", "ja", "ja-JP"}, "ja"},
        {"LANGUAGE=en with a Japanese LANG", {"en", "en-Latn-US", "en-US"}, "en"},
        {"British English takes the English catalog", {"en-GB", "en"}, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::languageForLocale(c.ui_languages, catalogs),
                  QString::fromLatin1(c.language));
    }
}

// Qt writes a region with a hyphen and the catalog names use an underscore, yet pt-BR must find
// pt_BR. A regional catalog does not serve its sister regions: pt-PT, pt finds neither pt_PT nor
// pt, so it ends at English.
TEST(LanguageForLocale, ACatalogOfTheLocalesOwnLanguageIsTakenBeforeEnglish) {
    const QStringList catalogs = {QStringLiteral("en"), QStringLiteral("fr"),
                                  QStringLiteral("pt_BR")};
    EXPECT_EQ(game::languageForLocale({"fr-FR", "fr"}, catalogs), QStringLiteral("fr"));
    EXPECT_EQ(game::languageForLocale({"pt-BR", "pt"}, catalogs), QStringLiteral("pt_BR"));
    EXPECT_EQ(game::languageForLocale({"pt-PT", "pt"}, catalogs), QStringLiteral("en"));
    // Without any catalog nothing but Japanese can be read.
    EXPECT_EQ(game::languageForLocale({"en-US", "en"}, {}), QStringLiteral("ja"));
}

// No value and an empty value are different results: std::nullopt means the option was not given,
// while "" means it was given with nothing usable after it. The name must match in full, so
// --languages=en counts as no option.
TEST(LanguageArgument, TheLastLanguageOptionCountsInEitherSpelling) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<std::string> language;
    } cases[] = {
        {"none", {"sorvane"}, std::nullopt},
        {"with =", {"sorvane", "--language=en"}, "en"},
        {"as two arguments", {"sorvane", "--language", "ja"}, "ja"},
        {"the last of two", {"sorvane", "--language=en", "--language=ja"}, "ja"},
        {"with nothing after it", {"sorvane", "--language"}, ""},
        {"an empty value", {"sorvane", "--language="}, ""},
        {"another option that only begins alike", {"sorvane", "--languages=en"}, std::nullopt},
        {"among ignored arguments", {"sorvane", "x", "--language=en", "y"}, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char*> argv;
        // A copy, because the case is const and argv needs writable char pointers. The pointers
        // lead into these strings, so storage must stay unchanged and alive until the call
        // returns.
        std::vector<std::string> storage = c.arguments;
        for (std::string& argument : storage) argv.push_back(argument.data());
        // Closes the array as main's argv is closed; argc is taken from storage and so leaves this
        // entry out.
        argv.push_back(nullptr);
        EXPECT_EQ(game::languageArgument(int(storage.size()), argv.data()), c.language);
    }
}

// Names alone decide, as the files hold just an "x" and could not be loaded. A name needs the
// sorvane_ prefix, a language and the .qm ending, and "ja" is left out even when such a file is
// there.
TEST(CatalogLanguages, EveryCompiledCatalogOfTheFolderIsALanguage) {
    testing_support::TempFolder folder;
    for (const char* name : {"sorvane_en.qm", "sorvane_pt_BR.qm", "sorvane_fr.ts", "other_de.qm",
                             "sorvane_.qm", "sorvane_ja.qm"}) {
        // The stream is a temporary, so the file is closed by the end of the statement and exists
        // before the folder is listed.
        std::ofstream(folder / name) << "x";
    }
    const QString path = QFile::decodeName(folder.path().c_str());
    EXPECT_EQ(game::catalogLanguages(path), (QStringList{"en", "pt_BR"}));
    EXPECT_TRUE(game::catalogLanguages(path + QStringLiteral("/missing")).isEmpty());
    // An unknown game folder gives no folder to look in, not the current one.
    EXPECT_TRUE(game::catalogLanguages(QString()).isEmpty());
}

}  // namespace

namespace {

// The English catalog as the program installs it; the cases above need none.
class InEnglish : public ::testing::Test {
  protected:
    // Runs once before the first test of this fixture. The catalog stays installed afterwards, so
    // a test that runs later in the same process meets it too.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "game_language_test";
        static char* argv[] = {name, nullptr};
        // QCoreApplication keeps references to argc and argv, which is why they are static. The
        // object is never deleted, so it lasts as long as the process.
        static auto* application = new QCoreApplication(argc, argv);
        (void)application;
        ASSERT_TRUE(game::installLanguage(std::string("en"), QStringLiteral(SORVANE_QM_DIR))
                        .error.isEmpty());
    }
};

std::string shiftJis(const QString& text) {
    QStringEncoder encoder("windows-31j");
    // encode() returns a lazy proxy; naming QByteArray here makes the conversion happen.
    const QByteArray bytes = encoder.encode(text);
    return bytes.toStdString();
}

// The name is stored as Shift-JIS bytes and looked up for display; one the catalog does not know
// comes back unchanged. An empty name leaves three spaces in the row, one after "Name" and two
// before "Age".
TEST_F(InEnglish, TheStatusTextSpellsShippedNamesAsTheCatalogAndOthersAsStored) {
    const struct {
        const char* name;
        QString stored;
        QString first_line;
    } cases[] = {
        {"a name of name.dat", QStringLiteral("アルディス"),
         QStringLiteral("Name Ardis  Age 12 (3/99)")},
        {"a name of the story", QStringLiteral("リュサンデール"),
         QStringLiteral("Name Lysandel  Age 12 (3/99)")},
        {"a name the player gave", QStringLiteral("たろう"),
         QStringLiteral("Name たろう  Age 12 (3/99)")},
        {"no name", QString(), QStringLiteral("Name   Age 12 (3/99)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every field at zero, which the ATK, DEF and LUCK row below relies on.
        game::tmy my{};
        my.name = shiftJis(c.stored);
        my.age = 12;
        my.age_sub = 3;
        const QStringList lines = game::StatusText(my).split(QLatin1Char('\r'));
        // Must stop the test on a mismatch, since the rows are indexed next. Six rows mean five
        // carriage returns, with none at the end.
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[0], c.first_line);
        EXPECT_EQ(lines[3], QStringLiteral("ATK:0 DEF:0 LUCK:0"));
    }
}

// A no-break space replaces the plain one so that a wrapped line does not end in a lone word.
// Marks without letters are not counted as words: in "— Epilogue: Reunion —" the closing dash is
// bound to "Reunion" and that to "Epilogue:", while the opening dash keeps its plain space.
TEST_F(InEnglish, ALineHoldsItsLastTwoWordsTogether) {
    const QChar bound(0x00A0);
    const struct {
        const char* name;
        QString line;
        QString set;
    } cases[] = {
        {"words", QStringLiteral("I ran away alone."),
         QStringLiteral("I ran away") + bound + "alone."},
        {"a closing dash", QStringLiteral("— Epilogue: Reunion —"),
         QStringLiteral("— Epilogue:") + bound + "Reunion" + bound + "—"},
        {"a quotation", QStringLiteral("Villan: “Why?”"),
         QStringLiteral("Villan:") + bound + "“Why?”"},
        {"one word", QStringLiteral("CLEAR!!!!"), QStringLiteral("CLEAR!!!!")},
        {"no word at all", QStringLiteral("— …"), QStringLiteral("— …")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(game::typesetLine(c.line), c.set);
    }
}

TEST_F(InEnglish, DataFileErrorsReadInEnglish) {
    EXPECT_EQ(platform::ioErrorMessage(platform::kIoFileNotFound), "File not found");
    EXPECT_EQ(platform::ioErrorMessage(platform::kIoInvalidNumber), "Invalid numeric input");
    // A code without a text of its own still shows its number, so 1005 can be told from other
    // unknown codes.
    EXPECT_EQ(platform::ioErrorMessage(1005), "I/O error (1005)");
}

}  // namespace
