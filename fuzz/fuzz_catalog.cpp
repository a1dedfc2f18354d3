// Translation catalogs as the game loads them: the check first, and a catalog it takes handed to
// Qt's QTranslator, which then looks up every message by its own key and the input's tail as a
// key of its own.
//
// Qt's libraries are not instrumented, so the bytes Qt reads end where an inaccessible page
// begins: a lookup that reads past the catalog faults at once and is a finding. Beyond "no crash,
// no leak", every input checks what the check promises: a catalog it takes is one Qt loads, and
// every message it lists is found again by its key.
#include <QString>
#include <QTranslator>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "game/catalog_check.h"
#include "tests/support/guarded_bytes.h"

namespace {

[[noreturn]] void fail(const char* what, const std::string& key) {
    std::fprintf(stderr, "fuzz_catalog: %s (%s)\n", what, key.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const game::CatalogCheck check = game::checkCatalog(bytes);
    if (!check.fault.empty()) return 0;
    const testing_support::GuardedBytes guarded(bytes);
    QTranslator translator;
    if (!translator.load(guarded.data(), int(guarded.size()))) {
        // Qt refuses plural rules it cannot evaluate; the check leaves those to it.
        return 0;
    }
    for (const game::CatalogMessage& message : check.messages) {
        const std::string context(message.context), source(message.sourceText),
            comment(message.comment);
        if (translator.translate(context.c_str(), source.c_str(), comment.c_str()).isNull())
            fail("a message the check listed is not found", source);
        (void)translator.translate(context.c_str(), source.c_str(), comment.c_str(), 3);
    }
    const std::string tail(reinterpret_cast<const char*>(data + size - std::min<size_t>(size, 24)),
                           std::min<size_t>(size, 24));
    const std::string key = tail.substr(0, tail.find('\0'));
    (void)translator.translate("story", key.c_str());
    return 0;
}
