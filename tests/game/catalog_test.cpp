// Damaged translation catalogs: the built English catalog with lengths, offsets and hashes
// damaged, cut short and flipped bit by bit. A catalog the check refuses is never installed (the
// game reads Japanese and one line names the file and why); one it takes is read by Qt, from
// bytes that end at an inaccessible page, without a read outside them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "game/catalog_check.h"
#include "game/language.h"
#include "tests/game/damaged_catalogs.h"
#include "tests/support/guarded_bytes.h"
#include "tests/support/qt_application.h"
#include "tests/support/temp_folder.h"

// Readable failures.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using catalog_test::Bytes;
using catalog_test::Layout;

std::span<const std::uint8_t> asBytes(const Bytes& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

TEST(CatalogCheck, EveryBuiltCatalogIsSoundAndListsEveryMessage) {
    const Bytes file = catalog_test::builtCatalog();
    ASSERT_GT(file.size(), 1000u);
    const game::CatalogCheck check = game::checkCatalog(asBytes(file));
    EXPECT_EQ(check.fault, "");
    const Layout layout = Layout::of(file);
    EXPECT_EQ(check.messages.size(), layout.hashesBytes / 8);
    ASSERT_FALSE(check.messages.empty());
    EXPECT_FALSE(check.messages.front().sourceText.empty());
    EXPECT_FALSE(check.messages.front().context.empty());
}

// What the game does with a catalog: installs it or says in one line why not.
struct Installed {
    QString folder;
    QString language;
    QString error;
    QString translated;  // a name as the player then reads it
};

Installed install(const Bytes& catalog) {
    testing_support::qtApplication();
    testing_support::TempFolder folder;
    testing_support::writeFileBytes(folder / "sorvane_en.qm", catalog);
    const QString path = QFile::decodeName(folder.path().c_str());
    const game::LanguageSetting setting = game::installLanguage(std::string("en"), path);
    return {path, setting.language, setting.error,
            QCoreApplication::translate("Name", "ソルヴァネ")};
}

QString refusal(const QString& folder, const std::string& fault) {
    return QStringLiteral(
               "the catalog %1/sorvane_en.qm is not used: %2; the game is shown in "
               "Japanese")
        .arg(folder, QString::fromStdString(fault));
}

TEST(CatalogCheck, EachDamageIsRefusedWithItsPlaceAndTheGameStaysInJapanese) {
    const Bytes original = catalog_test::builtCatalog();
    const Layout layout = Layout::of(original);
    for (const catalog_test::Damage& c : catalog_test::damages(original, layout)) {
        SCOPED_TRACE(c.name);
        Bytes file = original;
        c.damage(file);
        const game::CatalogCheck check = game::checkCatalog(asBytes(file));
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_TRUE(check.messages.empty());
        const Installed installed = install(file);
        EXPECT_EQ(installed.language, QStringLiteral("ja"));
        EXPECT_EQ(installed.error, refusal(installed.folder, c.fault));
        EXPECT_EQ(installed.translated, QStringLiteral("ソルヴァネ"));
        EXPECT_EQ(game::currentLanguage(), QStringLiteral("ja"));
    }
}

// Qt reads a catalog the check takes from bytes that end at an inaccessible page: every
// message is found by its own key.
void expectQtReadsEveryMessage(const Bytes& file, const game::CatalogCheck& check) {
    const testing_support::GuardedBytes guarded(asBytes(file));
    QTranslator translator;
    if (!translator.load(guarded.data(), int(guarded.size()))) return;  // Qt's own refusal
    for (const game::CatalogMessage& message : check.messages) {
        const std::string context(message.context), source(message.sourceText),
            comment(message.comment);
        ASSERT_FALSE(
            translator.translate(context.c_str(), source.c_str(), comment.c_str()).isNull())
            << source;
    }
}

TEST(CatalogCheck, RandomBitFlipsAreRefusedUnlessTheyLieInATextAndNeverReadOutside) {
    const Bytes original = catalog_test::builtCatalog();
    const Layout layout = Layout::of(original);
    std::mt19937 random(33);
    std::uniform_int_distribution<std::size_t> place(0, original.size() * 8 - 1);
    int refused = 0, takenText = 0;
    for (int round = 0; round < 400; ++round) {
        Bytes file = original;
        const std::size_t bit = place(random);
        file[bit / 8] = char(file[bit / 8] ^ (1 << (bit % 8)));
        SCOPED_TRACE("bit " + std::to_string(bit) + " (byte " + std::to_string(bit / 8) + ")");
        const game::CatalogCheck check = game::checkCatalog(asBytes(file));
        if (check.fault.empty()) {
            ++takenText;
            EXPECT_TRUE(Layout::within(layout.textRanges, bit / 8) ||
                        Layout::within(layout.pluralRules, bit / 8));
            expectQtReadsEveryMessage(file, check);
        } else {
            ++refused;
            if (round % 10 == 0) {
                const Installed installed = install(file);
                EXPECT_EQ(installed.language, QStringLiteral("ja"));
                EXPECT_TRUE(installed.error.contains(QString::fromStdString(check.fault)));
            }
        }
    }
    // About half of the file is the translations' own text.
    EXPECT_GT(refused, 100);
    EXPECT_GT(takenText, 100);
}

TEST(CatalogCheck, ManyFlipsAtOnceNeverMakeQtReadOutside) {
    const Bytes original = catalog_test::builtCatalog();
    std::mt19937 random(1033);
    std::uniform_int_distribution<std::size_t> place(16, original.size() - 1);
    std::uniform_int_distribution<int> bits(0, 7);
    for (int round = 0; round < 200; ++round) {
        Bytes file = original;
        for (int flip = 0; flip < 8; ++flip) {
            const std::size_t at = place(random);
            file[at] = char(file[at] ^ (1 << bits(random)));
        }
        const game::CatalogCheck check = game::checkCatalog(asBytes(file));
        if (check.fault.empty()) expectQtReadsEveryMessage(file, check);
    }
}

TEST(CatalogCheck, TheSoundCatalogIsInstalled) {
    const Installed installed = install(catalog_test::builtCatalog());
    EXPECT_EQ(installed.language, QStringLiteral("en"));
    EXPECT_EQ(installed.error, QString());
    EXPECT_EQ(installed.translated, QStringLiteral("Sorvane"));
}

}  // namespace
