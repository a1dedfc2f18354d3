// Which language the player reads: the locale's ui languages as Qt gives them, the catalogs that
// are there, and --language.
#include "game/language.h"

#include <gtest/gtest.h>

#include <QFile>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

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

TEST(LanguageForLocale, ACatalogOfTheLocalesOwnLanguageIsTakenBeforeEnglish) {
    const QStringList catalogs = {QStringLiteral("en"), QStringLiteral("fr"),
                                  QStringLiteral("pt_BR")};
    EXPECT_EQ(game::languageForLocale({"fr-FR", "fr"}, catalogs), QStringLiteral("fr"));
    EXPECT_EQ(game::languageForLocale({"pt-BR", "pt"}, catalogs), QStringLiteral("pt_BR"));
    EXPECT_EQ(game::languageForLocale({"pt-PT", "pt"}, catalogs), QStringLiteral("en"));
    // Without any catalog nothing but Japanese can be read.
    EXPECT_EQ(game::languageForLocale({"en-US", "en"}, {}), QStringLiteral("ja"));
}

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
        std::vector<std::string> storage = c.arguments;
        for (std::string& argument : storage) argv.push_back(argument.data());
        argv.push_back(nullptr);
        EXPECT_EQ(game::languageArgument(int(storage.size()), argv.data()), c.language);
    }
}

TEST(CatalogLanguages, EveryCompiledCatalogOfTheFolderIsALanguage) {
    testing_support::TempFolder folder;
    for (const char* name : {"sorvane_en.qm", "sorvane_pt_BR.qm", "sorvane_fr.ts", "other_de.qm",
                             "sorvane_.qm", "sorvane_ja.qm"}) {
        std::ofstream(folder / name) << "x";
    }
    const QString path = QFile::decodeName(folder.path().c_str());
    EXPECT_EQ(game::catalogLanguages(path), (QStringList{"en", "pt_BR"}));
    EXPECT_TRUE(game::catalogLanguages(path + QStringLiteral("/missing")).isEmpty());
    // An unknown game folder gives no folder to look in, not the current one.
    EXPECT_TRUE(game::catalogLanguages(QString()).isEmpty());
}

}  // namespace
