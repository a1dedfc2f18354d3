#include "game/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTranslator>
#include <algorithm>
#include <cstring>
#include <memory>

namespace game {

namespace {

constexpr char kCatalogPrefix[] = "sorvane_";
constexpr char kCatalogSuffix[] = ".qm";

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

}  // namespace

QStringList catalogLanguages(const QString& folder) {
    if (folder.isEmpty()) return {};
    const QString pattern =
        QLatin1String(kCatalogPrefix) + QLatin1Char('*') + QLatin1String(kCatalogSuffix);
    QStringList languages;
    for (const QFileInfo& file : QDir(folder).entryInfoList({pattern}, QDir::Files)) {
        const QString name = file.fileName();
        languages.push_back(name.mid(
            int(std::strlen(kCatalogPrefix)),
            name.size() - int(std::strlen(kCatalogPrefix)) - int(std::strlen(kCatalogSuffix))));
    }
    languages.removeAll(QString());
    languages.removeAll(QString::fromLatin1(kSourceLanguage));
    languages.sort();
    return languages;
}

QString languageForLocale(const QStringList& ui_languages, const QStringList& catalogs) {
    const QString source = QString::fromLatin1(kSourceLanguage);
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
        if (asked != QLatin1String(kSourceLanguage) && !catalogs.contains(asked)) {
            setting.language = QString::fromLatin1(kSourceLanguage);
            setting.error =
                QStringLiteral("no language '%1'; there are: %2")
                    .arg(asked, (QStringList{QString::fromLatin1(kSourceLanguage)} + catalogs)
                                    .join(QStringLiteral(", ")));
            return setting;
        }
        setting.language = asked;
    } else {
        setting.language = languageForLocale(QLocale::system().uiLanguages(), catalogs);
    }
    if (setting.language != QLatin1String(kSourceLanguage)) {
        // The translator lives as long as the application that uses it.
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(catalogPath(catalog_folder, setting.language))) {
            delete translator;
            setting.error = QStringLiteral("the catalog %1 cannot be read")
                                .arg(catalogPath(catalog_folder, setting.language));
            setting.language = QString::fromLatin1(kSourceLanguage);
            return setting;
        }
        QCoreApplication::installTranslator(translator);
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
    const std::string source(text);
    return QCoreApplication::translate("story", source.c_str());
}

QString typesetLine(const QString& line) {
    if (readsSourceLanguage()) return line;
    const auto isWordCharacter = [](QChar c) { return c.isLetterOrNumber(); };
    QString set = line;
    // The start of the last word: the last letter or digit, then back to the blank before it.
    qsizetype last = set.size() - 1;
    while (last >= 0 && !isWordCharacter(set[last])) --last;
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
