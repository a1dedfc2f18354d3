// The translation catalogs in i18n/: every text of the program translated and marked finished, no
// Japanese source left standing as its own translation, placeholders and line breaks kept, every
// name spelt as the catalog's names table spells it, the catalogs current with the code (lupdate
// finds nothing new), and the built catalog giving every text of the story's tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/names.h"
#include "game/picture_descriptions.h"
#include "game/story.h"
#include "game/story_tables.h"
#include "tests/game/story_names.h"
#include "tests/support/temp_folder.h"

namespace {

// One message element of a .ts file. Several places build it by position (context, source,
// comment, translation, type), so a new or moved field must be matched in readCatalog and in the
// refused-spelling cases.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;  // "unfinished", "vanished", "obsolete" or empty (finished)
};

// What could be read of one .ts file. On a failure error is set and messages holds only those
// completed before it; the first test is the one that looks at error.
struct Catalog {
    QString file;
    QString language;
    std::vector<Message> messages;
    QString error;
};

// The text of the element the reader is on; <byte value="xd"/> is the byte it names.
QString elementText(QXmlStreamReader& xml) {
    QString text;
    // Copied before the loop moves the reader on, because the loop needs the outer element's name
    // to know its own end tag.
    const QString name = xml.name().toString();
    // Leaves the reader on the end tag, which the caller's next readNext steps past. Text inside
    // any other nested element joins the same string, since only an end tag with the outer name
    // stops the loop.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == u"byte") {
            bool ok = false;
            // mid(1) drops the leading x before the hexadecimal parse: "xd" gives "d", which is
            // 13, a carriage return. A value that does not parse adds nothing.
            const uint value =
                xml.attributes().value(QStringLiteral("value")).toString().mid(1).toUInt(&ok, 16);
            if (ok) text += QChar(value);
        } else if (xml.isEndElement() && xml.name() == name) {
            break;
        }
    }
    return text;
}

// A single pass over the XML that relies on document order: a context's name comes before its
// messages, so each message takes the last name read.
Catalog readCatalog(const QString& path) {
    Catalog catalog;
    catalog.file = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalog.error = QStringLiteral("cannot open ") + path;
        return catalog;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            // Stored at the end tag, when source, comment and translation have all been filled in,
            // whatever their order.
            if (xml.isEndElement() && xml.name() == u"message") catalog.messages.push_back(message);
            continue;
        }
        if (xml.name() == u"TS") {
            catalog.language = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (xml.name() == u"name") {
            context = elementText(xml);
        } else if (xml.name() == u"message") {
            // Starts from empty fields, so a message without a comment or a translation does not
            // inherit the one before it.
            message = Message{context, {}, {}, {}, {}};
        } else if (xml.name() == u"source") {
            message.source = elementText(xml);
        } else if (xml.name() == u"comment") {
            message.comment = elementText(xml);
        } else if (xml.name() == u"translation") {
            // The attributes belong to the start tag, so they are read before elementText advances
            // the reader past it.
            message.type = xml.attributes().value(QStringLiteral("type")).toString();
            message.translation = elementText(xml);
        }
    }
    // atEnd() is also true after a parse error, so the loop ends the same way for a broken file
    // and a whole one; only this check tells them apart.
    if (xml.hasError()) catalog.error = path + QStringLiteral(": ") + xml.errorString();
    return catalog;
}

// The environment variable, when set, takes precedence over the path compiled in, so the same test
// binary can be pointed at another source tree.
QString sourceDir() {
    return qEnvironmentVariable("SORVANE_SOURCE_DIR", QStringLiteral(SORVANE_TEST_SOURCE_DIR));
}

// A missing or empty folder gives an empty list, and a loop over the catalogs then checks nothing;
// the English flag in the first test turns that into a failure.
std::vector<QString> catalogFiles() {
    std::vector<QString> files;
    const QDir folder(sourceDir() + QStringLiteral("/i18n"));
    for (const QString& name : folder.entryList({QStringLiteral("sorvane_*.ts")}, QDir::Files))
        files.push_back(folder.filePath(name));
    return files;
}

std::vector<Catalog> catalogs() {
    std::vector<Catalog> all;
    for (const QString& file : catalogFiles()) all.push_back(readCatalog(file));
    return all;
}

// Covers CJK punctuation with hiragana and katakana, two blocks of ideographs, and the full-width
// and half-width forms. The ideographic space (U+3000) and a full-width "！" (U+FF01) therefore
// count, while "…" (U+2026) does not.
bool isJapanese(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

bool holdsJapanese(const QString& text) {
    for (const QChar c : text)
        if (isJapanese(c)) return true;
    return false;
}

std::string where(const Message& message) {
    return message.context.toStdString() + " \"" + message.source.toStdString() + "\"";
}

TEST(Catalogs, ThereIsAnEnglishCatalogAndEveryCatalogReads) {
    bool english = false;
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.file.toStdString());
        EXPECT_TRUE(catalog.error.isEmpty()) << catalog.error.toStdString();
        EXPECT_FALSE(catalog.messages.empty());
        // Ties the name to the content: language "en" must stand in sorvane_en.ts. A file without
        // a language attribute fails too, as the expected name becomes "sorvane_.ts".
        EXPECT_EQ(catalog.file, QStringLiteral("sorvane_%1.ts").arg(catalog.language))
            << "the file's name and its language differ";
        english = english || catalog.language == u"en";
    }
    EXPECT_TRUE(english);
}

TEST(Catalogs, EveryTextHasAFinishedTranslation) {
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.file.toStdString());
        for (const Message& message : catalog.messages) {
            // Fails for vanished and obsolete entries as well as unfinished ones, so texts the
            // code has dropped must be removed from the catalog and not just left marked.
            EXPECT_TRUE(message.type.isEmpty())
                << message.type.toStdString() << ": " << where(message);
            // Asked separately, because an empty translation can still carry no type and so pass
            // as finished.
            EXPECT_FALSE(message.translation.isEmpty()) << "no translation: " << where(message);
        }
    }
}

// A translation the same as its Japanese source is a text nobody translated. Texts that were
// never Japanese ("NEW GAME", "-CLICK-", "SAVE....complete", "HP:%1/%2 MP:%3/%4") may stay.
TEST(Catalogs, NoJapaneseSourceStandsAsItsOwnTranslation) {
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.file.toStdString());
        for (const Message& message : catalog.messages) {
            if (!holdsJapanese(message.source)) continue;
            EXPECT_NE(message.translation, message.source) << where(message);
        }
    }
}

TEST(Catalogs, EnglishHoldsNoJapaneseCharacterAtAll) {
    for (const Catalog& catalog : catalogs()) {
        // Stricter than the test before: one character left in an otherwise translated text fails.
        // It is asked of English alone, since a language such as Chinese rightly uses these
        // ranges.
        if (catalog.language != u"en") continue;
        for (const Message& message : catalog.messages) {
            EXPECT_FALSE(holdsJapanese(message.translation))
                << where(message) << " -> " << message.translation.toStdString();
        }
    }
}

// The pieces the program puts in (%1 …) and the carriage returns that start a box's next line.
TEST(Catalogs, TranslationsKeepEveryPlaceholderAndLineBreak) {
    const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const auto placeholders = [&](const QString& text) {
        // A multiset ignores order but keeps counts. For "HP:%1/%2 MP:%3/%4" a translation may
        // move the four pieces about, but dropping one or using %1 twice fails.
        std::multiset<QString> found;
        for (const auto& match : placeholder.globalMatch(text)) found.insert(match.captured());
        return found;
    };
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.file.toStdString());
        for (const Message& message : catalog.messages) {
            EXPECT_EQ(placeholders(message.translation), placeholders(message.source))
                << where(message);
            // Compares only the number of carriage returns, so a translation may break its lines
            // at other places than the source does.
            EXPECT_EQ(message.translation.count(QLatin1Char('\r')),
                      message.source.count(QLatin1Char('\r')))
                << where(message);
        }
    }
}

// Each name of the names table is spelt one way in a catalog: its translation in the context
// "Name". Every text that names someone or somewhere in Japanese names them so in translation.
TEST(Catalogs, EveryNameIsSpeltAsTheCatalogsNamesTableSpellsIt) {
    for (const Catalog& catalog : catalogs()) {
        SCOPED_TRACE(catalog.file.toStdString());
        // Filled completely before any text is checked, so the "Name" messages may stand anywhere
        // in the file.
        std::map<QString, QString> spelling;
        for (const Message& message : catalog.messages)
            if (message.context == u"Name") spelling[message.source] = message.translation;
        // An assertion, because the lookup below would otherwise insert an empty spelling, and
        // every translation contains the empty string.
        for (const char* name : game::storyNames())
            ASSERT_TRUE(spelling.count(QString::fromUtf8(name))) << "no spelling of " << name;
        for (const Message& message : catalog.messages) {
            if (message.context == u"Name") continue;
            // Each name found is cut from this copy, so a shorter name inside it is not demanded
            // as well. That needs storyNames() to give the longer name first: with AB before A,
            // the source "AB" asks only for AB; the other way round, A is asked for and AB is
            // missed.
            QString rest = message.source;
            for (const char* name : game::storyNames()) {
                const QString japanese = QString::fromUtf8(name);
                if (!rest.contains(japanese)) continue;
                const QString spelt = spelling[japanese];
                // Case is ignored so that a name may be set in capitals or start a sentence. It is
                // a substring test, so endings such as a possessive pass.
                EXPECT_TRUE(message.translation.contains(spelt, Qt::CaseInsensitive))
                    << where(message) << " names " << name << ", but its translation \""
                    << message.translation.toStdString() << "\" has no \"" << spelt.toStdString()
                    << "\"";
                rest.remove(japanese);
            }
        }
    }
}

// One message per translation that holds a spelling the English catalog gave up (a whole word,
// any case: "Villain" does not hold "Villan").
std::vector<std::string> refusedEnglishSpellings(const std::vector<Message>& messages) {
    // Faults come in message order, then in table order. A spelling that occurs twice in one
    // translation is reported once.
    std::vector<std::string> faults;
    for (const Message& message : messages)
        for (const story_names::Variant& variant : story_names::kRefusedEnglish) {
            const QString wrong = QString::fromUtf8(variant.wrong.data(), variant.wrong.size());
            // The spelling is escaped so that punctuation in it is matched literally. The \b on
            // both sides also means that "Villans" is not a hit for "Villan".
            const QRegularExpression word(
                QStringLiteral("\\b") + QRegularExpression::escape(wrong) + QStringLiteral("\\b"),
                QRegularExpression::CaseInsensitiveOption);
            if (message.translation.contains(word))
                faults.push_back(where(message) + ": " + std::string(variant.wrong) + " for " +
                                 std::string(variant.canonical));
        }
    return faults;
}

TEST(Catalogs, TheRefusedEnglishCheckFindsEachOldSpellingAndPassesTheNewOnes) {
    // The fixed context and source give where() the prefix story "src", with which each expected
    // fault begins.
    const auto message = [](const char* translation) {
        return Message{
            QStringLiteral("story"), QStringLiteral("src"), {}, QString::fromUtf8(translation), {}};
    };
    const struct {
        const char* name;
        std::vector<Message> messages;
        std::vector<std::string> faults;
    } cases[] = {
        {"the names as the catalog spells them",
         {message("Villain was sent to the Eternal. The faith of the Seven Lands.")},
         {}},
        {"an old name, in any case",
         {message("VILLAN smiled.")},
         {"story \"src\": Villan for Villain"}},
        {"an old rendering inside a sentence",
         {message("I am the spirit of murderous intent, sent to Banko.")},
         {"story \"src\": Banko for the Eternal",
          "story \"src\": murderous intent for spirit of bloodlust"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> faults = refusedEnglishSpellings(c.messages);
        // Sorted so that the expected lists do not depend on the order of kRefusedEnglish. They
        // must be written in byte order, where capitals come first: "Banko" before "murderous".
        std::sort(faults.begin(), faults.end());
        EXPECT_EQ(faults, c.faults);
    }
}

TEST(Catalogs, EnglishSpellsNoNameAsTheCatalogNoLongerDoes) {
    for (const Catalog& catalog : catalogs()) {
        if (catalog.language != u"en") continue;
        for (const std::string& fault : refusedEnglishSpellings(catalog.messages))
            ADD_FAILURE() << fault;
    }
}

// Every Japanese string literal in the program's code is (part of) a text of the catalogs: a text
// the player sees that was never marked for lupdate would stay Japanese in every language. Face
// names in game/fonts.cpp are names of fonts, not texts, and --help prints before any catalog.
TEST(Catalogs, EveryJapaneseTextOfTheCodeIsInTheCatalogs) {
    std::vector<QString> sources;
    // Takes the sources of the first catalog only; the lupdate test below holds each catalog to
    // the same set of source texts.
    for (const Catalog& catalog : catalogs()) {
        for (const Message& message : catalog.messages) sources.push_back(message.source);
        break;
    }
    ASSERT_FALSE(sources.empty());
    // Comments are removed before literals are looked for, so Japanese quoted in a comment is not
    // taken for a text. The dot must match newlines for block comments that span lines.
    const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|//[^\n]*"),
                                      QRegularExpression::DotMatchesEverythingOption);
    // Captures what stands between the quotes; an escaped quote does not end the literal. Adjacent
    // literals that the compiler would join are matched one by one.
    const QRegularExpression literal(QStringLiteral("\"((?:[^\"\\\\\\n]|\\\\.)*)\""));
    QStringList files = {QStringLiteral("main.cpp")};
    for (const char* folder : {"game", "platform"}) {
        const QDir dir(sourceDir() + QLatin1Char('/') + QLatin1String(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}))
            files.push_back(QLatin1String(folder) + QLatin1Char('/') + name);
    }
    int checked = 0;
    for (const QString& name : files) {
        if (name == u"game/fonts.cpp") continue;
        QFile file(sourceDir() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString code = QString::fromUtf8(file.readAll()).remove(comments);
        for (const auto& match : literal.globalMatch(code)) {
            QString text = match.captured(1);
            // The code holds a backslash and an r where the catalog holds a real carriage return,
            // so these two escapes are undone before comparing. Other escapes stay as written.
            text.replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                .replace(QStringLiteral("\\\""), QStringLiteral("\""));
            if (!holdsJapanese(text)) continue;
            if (name == u"main.cpp" && text.startsWith(u"Sorvane (")) continue;
            ++checked;
            // Containment and not equality, because a long text split over several adjacent
            // literals arrives here in pieces.
            const bool found = std::any_of(sources.begin(), sources.end(),
                                           [&](const QString& s) { return s.contains(text); });
            EXPECT_TRUE(found) << name.toStdString() << ": \"" << text.toStdString()
                               << "\" is in no catalog";
        }
    }
    // Guards the scan itself: if the patterns or folders stopped matching, no literal would be
    // checked and the test would pass without this floor.
    EXPECT_GT(checked, 300);
}

QStringList lupdateOptions() {
    QFile file(QStringLiteral(SORVANE_LUPDATE_OPTIONS_FILE));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One option per line. Empty parts are skipped so that a final newline does not become an
    // empty argument to lupdate.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// lupdate, run over the program's sources exactly as the sorvane_lupdate target runs it, finds
// nothing that is not in the catalog and nothing in it that the code no longer has.
TEST(Catalogs, AreCurrentWithTheSourcesAsLupdateReadsThem) {
    const QStringList options = lupdateOptions();
    ASSERT_FALSE(options.isEmpty()) << "no " << SORVANE_LUPDATE_OPTIONS_FILE;
    for (const QString& file : catalogFiles()) {
        SCOPED_TRACE(file.toStdString());
        testing_support::TempFolder folder;
        // lupdate rewrites the file it is given, so it works on a copy and the catalog in the
        // source tree stays as it is.
        const QString copy = QFile::decodeName(folder.path().c_str()) + QLatin1Char('/') +
                             QFileInfo(file).fileName();
        ASSERT_TRUE(QFile::copy(file, copy));
        // QFile::copy carries the permissions over, so a catalog from a read-only tree would give
        // a copy that lupdate cannot write.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        QProcess lupdate;
        // Relative paths in the options or the source list are resolved from the root of the
        // source tree.
        lupdate.setWorkingDirectory(sourceDir());
        lupdate.start(QStringLiteral(SORVANE_LUPDATE),
                      options + QStringList{QStringLiteral("@" SORVANE_LUPDATE_SOURCES),
                                            QStringLiteral("-ts"), copy});
        // Also false when lupdate could not be started, so the exit code is read only after a run
        // that ended.
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

        // A message is identified by context, source and comment; translation and type are left
        // out. A text gone from the code thus shows up only if the options make lupdate drop it
        // from the copy instead of marking it vanished.
        const auto keys = [](const Catalog& catalog) {
            std::set<std::string> found;
            for (const Message& message : catalog.messages)
                found.insert(message.context.toStdString() + " | " + message.source.toStdString() +
                             " | " + message.comment.toStdString());
            return found;
        };
        const std::set<std::string> committed = keys(readCatalog(file));
        const std::set<std::string> current = keys(readCatalog(copy));
        // Compared key by key in both directions, so that each differing text is named in its own
        // failure.
        for (const std::string& key : current)
            EXPECT_TRUE(committed.count(key)) << "new in the code, not in the catalog: " << key;
        for (const std::string& key : committed)
            EXPECT_TRUE(current.count(key)) << "in the catalog, no longer in the code: " << key;
    }
}

// The catalog as built (the .qm beside the program) gives every text the story's tables hold,
// and every picture description, so no text escaped lupdate's markers.
TEST(Catalogs, TheBuiltEnglishCatalogTranslatesEveryTextOfTheStoryTables) {
    // Queried directly without being installed in an application, so an empty answer means that
    // this catalog lacks the text.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(SORVANE_QM_DIR "/sorvane_en.qm")));
    std::vector<std::string_view> texts = {story::kCredit};
    // Counts from 0 up to and including Epilogue, which therefore has to stay the last ChapterId.
    // Routes, below, count from 1.
    for (int id = 0; id <= int(story::ChapterId::Epilogue); ++id) {
        for (const story::Step& step : story::chapterTable(story::ChapterId(id))) {
            if (step.kind == story::StepKind::Line || step.kind == story::StepKind::Box)
                texts.push_back(step.text);
        }
    }
    for (int route = 1; route <= story::kRouteCount; ++route) {
        for (const story::JourneyEvent& row : story::journeyTable(route)) {
            if (row.action.kind == story::StepKind::Box ||
                row.action.kind == story::StepKind::Caption)
                texts.push_back(row.action.text);
        }
    }
    for (const story::PictureDescription& picture : story::pictureDescriptions())
        texts.push_back(picture.description);
    int translated = 0;
    for (const std::string_view text : texts) {
        // translate() needs a terminated string, which a string_view does not promise, hence the
        // copy.
        const std::string source(text);
        // The context must be the one the texts are marked with in the code; the same source under
        // another context would come back empty.
        const QString english_text = english.translate("story", source.c_str());
        EXPECT_FALSE(english_text.isEmpty()) << "no English for \"" << source << "\"";
        if (!english_text.isEmpty()) ++translated;
    }
    // Lines, the chapters' boxes, every journey box and caption: well over the 132 lines.
    EXPECT_GT(texts.size(), 200u);
    EXPECT_EQ(std::size_t(translated), texts.size());
    for (const char* japanese : game::shippedNames())
        EXPECT_FALSE(english.translate("Name", japanese).isEmpty()) << japanese;
}

}  // namespace
