// The language the player reads, and the one place where the game's texts meet Qt's translation
// catalogs.
//
// Japanese is the source language: every text is written in the program in Japanese (or, for the
// mixer's messages and a few fixed words, as the game always showed them) and is shown unchanged
// when no catalog is installed. Another language is a catalog, i18n/sorvane_<lang>.qm in the game
// folder, built from i18n/sorvane_<lang>.ts; adding a .ts file adds a language, without code.
//
// The choice: --language=<lang> when given; otherwise Qt's reading of the locale
// (QLocale::system().uiLanguages(): LANGUAGE, then LC_ALL, LC_MESSAGES, LANG), taken in order: a
// Japanese, C or POSIX entry means Japanese, an entry with a catalog means that catalog; a locale
// with neither (or no locale at all) means English when its catalog is there, else Japanese. An
// unset locale reads as C, so it is Japanese.
//
// Translation contexts, one per kind of text, so that a translator sees where a text appears:
// "story" the story's lines, boxes, captions and credit (the tables in game/story_*.cpp, marked
// for lupdate by Line, Box, Caption and Text); "Name" the names of people and places, and the
// shipped names of name.dat; "Status" the status text's pieces; "game::TForm1" the window's own
// words; "MessageBox", "IoError" and "Picture" the platform's boxes and error messages;
// "EWaveMixError" the mixer's fixed English texts (see WaveMixErrorText in wavemix/wavemix.h);
// "Accessibility" what only a screen reader says (game/announcer.h).
//
// User-interface thread only: installLanguage is called once, after the application object exists
// and before any window is built; the lookups may be called at any time after it (before it they
// give the source text).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "platform/locations.h"

namespace game {

inline constexpr char kSourceLanguage[] = "ja";
inline constexpr char kFallbackLanguage[] = "en";

// The languages with a catalog sorvane_<lang>.qm in `folder`, sorted ("en", "pt_BR").
QStringList catalogLanguages(const QString& folder);

// The language for a locale's ui languages ("en-US", "ja", "C"), given the catalogs there are.
QString languageForLocale(const QStringList& ui_languages, const QStringList& catalogs);

// What --language asks for: nothing when the option is absent; the value of its last use
// (--language=en or --language en) otherwise, possibly empty.
std::optional<std::string> languageArgument(int argc, char* const argv[]);

struct LanguageSetting {
    QString language;  // what the player reads: kSourceLanguage or a catalog's language
    QString error;  // non-empty: --language named no language there is, or its catalog is refused
    // The error is a catalog that is there but cannot be used: the game goes on in Japanese.
    bool catalogRefused = false;
};

// Where the game keeps its catalogs: i18n/ of the game folder (beside the program when portable,
// in the data folder once installed); empty when the folder is unknown.
QString catalogFolder(const platform::GameLocations& locations);

// Reads the catalog at `path` whole into `bytesOut` and checks it (game/catalog_check.h): empty
// when it is sound, otherwise why it cannot be used (the system's reason for a file that cannot
// be read, or what is damaged and where).
QString catalogFault(const QString& path, std::string& bytesOut);

// Chooses the language (the argument, else the system locale) and installs its catalog from
// `catalog_folder` into the application. A catalog that cannot be read, is damaged or that Qt
// refuses is not installed: the game stays in Japanese, and `error` names the file and why.
LanguageSetting installLanguage(const std::optional<std::string>& argument,
                                const QString& catalog_folder);

// The language installed; kSourceLanguage before installLanguage.
const QString& currentLanguage();
// Whether the player reads the source, Japanese; Japanese texts then keep their fonts.
bool readsSourceLanguage();

// A story table's text in the player's language.
QString storyText(std::string_view text);
// A line as the text box shows it. In a translation, the last two words are held together by a
// no-break space (and so is anything after them, such as a closing dash), so that a line that
// wraps never leaves one word alone on its last row. Japanese is returned unchanged.
QString typesetLine(const QString& line);
// A name as the player reads it: a name of the names table in its catalog's spelling, any other
// (a name the player gave, read from my.dat) exactly as stored.
QString nameText(const QString& name);

}  // namespace game
