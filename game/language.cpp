/*
 * Settles the player's language at start-up, then answers text lookups in it. installLanguage
 * lists the catalogs by file name, picks one from the argument or the locale, has catalogFault
 * read and check the file, and gives Qt those same bytes. The result is kept in one shared string,
 * written at the end of a successful installLanguage and read by currentLanguage,
 * readsSourceLanguage and, through the latter, typesetLine. storyText and nameText do not look at
 * that string: they ask Qt, which hands back the source text when no installed translator has an
 * entry.
 */
#include "game/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <utility>

#include "game/catalog_check.h"
#include "platform/regular_file.h"

namespace game {

namespace {

constexpr char kCatalogPrefix[] = "sorvane_";
constexpr char kCatalogSuffix[] = ".qm";

// A function-local static is built on first use, so a lookup made before installLanguage finds
// Japanese. The reference lets installLanguage assign through it.
QString& installedLanguage() {
    static QString language = QString::fromLatin1(kSourceLanguage);
    return language;
}

// "en-US" as Qt gives it, "en_US" as a catalog is named.
QString catalogSpelling(QString tag) {
    tag.replace(QLatin1Char('-'), QLatin1Char('_'));
    return tag;
}

QString catalogPath(const QString& folder, const QString& language) {
    return QDir(folder).filePath(QLatin1String(kCatalogPrefix) + language +
                                 QLatin1String(kCatalogSuffix));
}

// A translator over a catalog read and checked whole: it owns the bytes Qt reads, so the file can
// neither change between the check and the use nor be read by Qt at all.
class CheckedTranslator final : public QTranslator {
  public:
    CheckedTranslator(std::string bytes, QObject* parent)
        : QTranslator(parent), bytes_(std::move(bytes)) {}
    // The base class keeps a pointer to the data instead of copying it, so the bytes must stay
    // alive and unchanged as long as the translator does. The folder is only where Qt looks for
    // other catalogs this one depends on.
    bool load(const QString& folder) {
        return QTranslator::load(reinterpret_cast<const uchar*>(bytes_.data()), int(bytes_.size()),
                                 folder);
    }

  private:
    const std::string bytes_;
};

}  // namespace

QString catalogFault(const QString& path, std::string& bytesOut) {
    platform::RegularFile file;
    const int error = file.open(QFile::encodeName(path).toStdString(), kMaxCatalogBytes);
    // The size limit gets its own wording so that the message can name it; the shift turns bytes
    // into MiB, as 2097152 would give 2.
    if (error == EFBIG) {
        return QStringLiteral("it holds more than %1 MiB").arg(kMaxCatalogBytes >> 20);
    }
    if (error == 0) {
        if (const int readError = file.readToEnd(bytesOut); readError != 0) {
            return QString::fromLocal8Bit(std::strerror(readError));
        }
    } else {
        return QString::fromLocal8Bit(std::strerror(error));
    }
    const CatalogCheck check = checkCatalog(
        std::span(reinterpret_cast<const std::uint8_t*>(bytesOut.data()), bytesOut.size()));
    return QString::fromStdString(check.fault);
}

QStringList catalogLanguages(const QString& folder) {
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty()) return {};
    const QString pattern =
        QLatin1String(kCatalogPrefix) + QLatin1Char('*') + QLatin1String(kCatalogSuffix);
    QStringList languages;
    for (const QFileInfo& file : QDir(folder).entryInfoList({pattern}, QDir::Files)) {
        const QString name = file.fileName();
        // What stands between prefix and suffix is the language: "sorvane_pt_BR.qm" has 16
        // characters, less 8 and 3 leaves the 5 of "pt_BR".
        languages.push_back(name.mid(
            int(std::strlen(kCatalogPrefix)),
            name.size() - int(std::strlen(kCatalogPrefix)) - int(std::strlen(kCatalogSuffix))));
    }
    // The pattern's star also matches nothing, so a file named "sorvane_.qm" yields an empty
    // language.
    languages.removeAll(QString());
    languages.removeAll(QString::fromLatin1(kSourceLanguage));
    languages.sort();
    return languages;
}

QString languageForLocale(const QStringList& ui_languages, const QStringList& catalogs) {
    const QString source = QString::fromLatin1(kSourceLanguage);
    // The order of the entries decides, and within one entry the full tag goes before the bare
    // language. With catalogs "en" and "pt_BR", the entries "de-DE", "pt-BR" give "pt_BR"; "pt-PT"
    // alone matches neither "pt_PT" nor "pt" and ends at the fallback, "en".
    for (const QString& entry : ui_languages) {
        const QString tag = catalogSpelling(entry);
        if (tag.compare(u"C", Qt::CaseInsensitive) == 0 ||
            tag.compare(u"POSIX", Qt::CaseInsensitive) == 0 || tag.isEmpty())
            return source;
        const QString language = tag.section(QLatin1Char('_'), 0, 0).toLower();
        if (language == source) return source;
        if (catalogs.contains(tag)) return tag;
        if (catalogs.contains(language)) return language;
    }
    if (ui_languages.isEmpty()) return source;
    const QString fallback = QString::fromLatin1(kFallbackLanguage);
    return catalogs.contains(fallback) ? fallback : source;
}

std::optional<std::string> languageArgument(int argc, char* const argv[]) {
    static constexpr std::string_view kOption = "--language";
    std::optional<std::string> value;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kOption) {
            // The next argument is consumed as the value even if it looks like an option. With
            // nothing after it the value is an empty string, not an absent one, so installLanguage
            // reports it instead of turning to the locale.
            value = i + 1 < argc ? std::string(argv[++i]) : std::string();
        } else if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
            value = std::string(argument.substr(kOption.size() + 1));
        }
    }
    return value;
}

QString catalogFolder(const platform::GameLocations& locations) {
    if (!locations.error.empty() || locations.gameFolder.access.empty()) return QString();
    return QFile::decodeName(locations.gameFolder.access.c_str()) + QStringLiteral("/i18n");
}

LanguageSetting installLanguage(const std::optional<std::string>& argument,
                                const QString& catalog_folder) {
    const QStringList catalogs = catalogLanguages(catalog_folder);
    LanguageSetting setting;
    if (argument) {
        const QString asked = catalogSpelling(QString::fromStdString(*argument));
        // Unlike a locale entry, an argument must match a catalog exactly, case included: "en-US"
        // does not settle for "en". Only a name found in the folder therefore goes on to form a
        // path.
        if (asked != QLatin1String(kSourceLanguage) && !catalogs.contains(asked)) {
            setting.language = QString::fromLatin1(kSourceLanguage);
            setting.error =
                QStringLiteral("no language '%1'; there are: %2")
                    .arg(asked, (QStringList{QString::fromLatin1(kSourceLanguage)} + catalogs)
                                    .join(QStringLiteral(", ")));
            // catalogRefused stays false here, which tells an unknown language from a catalog that
            // is there but unusable.
            return setting;
        }
        setting.language = asked;
    } else {
        setting.language = languageForLocale(QLocale::system().uiLanguages(), catalogs);
    }
    if (setting.language != QLatin1String(kSourceLanguage)) {
        // A catalog Qt cannot safely read is never handed to it: the game stays in Japanese.
        const QString path = catalogPath(catalog_folder, setting.language);
        std::string bytes;
        QString fault = catalogFault(path, bytes);
        // The translator lives as long as the application that uses it.
        auto translator =
            std::make_unique<CheckedTranslator>(std::move(bytes), QCoreApplication::instance());
        // Qt is tried only after the check has passed. On a fault the unique_ptr deletes the
        // translator at the return, which also takes it off its parent's list of children.
        if (fault.isEmpty() && !translator->load(catalog_folder))
            fault = QStringLiteral("Qt does not take it");
        if (!fault.isEmpty()) {
            setting.error = QStringLiteral(
                                "the catalog %1 is not used: %2; the game is shown "
                                "in Japanese")
                                .arg(path, fault);
            setting.language = QString::fromLatin1(kSourceLanguage);
            setting.catalogRefused = true;
            return setting;
        }
        // installTranslator does not take ownership; after the release the application object, as
        // parent, deletes the translator.
        QCoreApplication::installTranslator(translator.release());
    }
    installedLanguage() = setting.language;
    return setting;
}

const QString& currentLanguage() {
    return installedLanguage();
}

bool readsSourceLanguage() {
    return installedLanguage() == QLatin1String(kSourceLanguage);
}

QString storyText(std::string_view text) {
    // Qt needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string source(text);
    return QCoreApplication::translate("story", source.c_str());
}

// In "We go on —" the last letter is the n at 7 and its word starts at 6, so the blanks at 5 and 8
// become no-break while the one at 2 may still wrap. Each replacement is one character for one, so
// the indexes stay valid.
QString typesetLine(const QString& line) {
    if (readsSourceLanguage()) return line;
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber(); };
    QString set = line;
    // The start of the last word: the last letter or digit, then back to the blank before it.
    qsizetype last = set.size() - 1;
    while (last >= 0 && !isWordCharacter(set[last])) --last;
    // A line of punctuation or blanks alone has no word to hold.
    if (last < 0) return set;
    qsizetype start = last;
    while (start > 0 && set[start - 1] != QLatin1Char(' ')) --start;
    // The blanks between it and the word before, and every blank after it.
    for (qsizetype i = start - 1; i >= 0 && set[i] == QLatin1Char(' '); --i) set[i] = QChar(0x00A0);
    for (qsizetype i = last; i < set.size(); ++i)
        if (set[i] == QLatin1Char(' ')) set[i] = QChar(0x00A0);
    return set;
}

QString nameText(const QString& name) {
    if (name.isEmpty()) return name;
    const QByteArray source = name.toUtf8();
    return QCoreApplication::translate("Name", source.constData());
}

}  // namespace game
