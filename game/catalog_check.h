// Whether a compiled translation catalog (a .qm file) is sound enough to hand to Qt.
//
// Qt's QTranslator trusts the lengths and offsets a catalog stores: a message length with its
// high byte damaged (about 3 GB) or a hash entry pointing past the messages makes every later
// lookup read outside the file, and the first translated text crashes the program. The check
// walks the whole format first and refuses a catalog in which anything points outside its place:
//
// - the 16-byte signature, then tagged blocks (a tag byte, a 32-bit big-endian length) that fill
//   the file exactly, each tag known and met once; the messages and the hash table present; no
//   dependencies (Qt would load the catalogs named there unchecked);
// - the messages block: each message a list of tagged fields ending with the end tag, every
//   field's stored length inside the block, a translation an even number of bytes (UTF-16), at
//   least one translation, one source text, at most one context and one comment, and no NUL
//   inside a key (Qt compares keys as C strings);
// - the hash table: whole 8-byte entries (hash, offset) in ascending order of hash, each offset
//   the start of a message, each hash that of its message's source text and comment, as Qt
//   computes it for a lookup, and every message in an entry;
// - the contexts table, when there is one: a non-zero size, every offset and every name of its
//   chains inside the block, and every message's context found where Qt looks for it.
//
// Damage inside a translation's own text (a letter changed), or inside a context's name, leaves
// every length and offset right and cannot be told from a catalog made so: Qt reads it safely,
// and the player sees that letter changed, or that one text in Japanese.
// A pure function over bytes; any thread. Nothing here throws but a failed allocation.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The largest catalog the game reads: far above any catalog of a few hundred texts.
inline constexpr std::uint64_t kMaxCatalogBytes = std::uint64_t{16} << 20;

// One message's lookup key, pointing into the checked bytes.
struct CatalogMessage {
    std::string_view context;
    std::string_view sourceText;
    std::string_view comment;
};

struct CatalogCheck {
    // Empty when the catalog is sound; otherwise what is wrong and where, for one line of text
    // ("message 12 at byte 4242 of the messages block: its translation claims 3221225472 bytes,
    // past the end of the block, 1200 left").
    std::string fault;
    // The messages in file order, when the catalog is sound.
    std::vector<CatalogMessage> messages;
};

CatalogCheck checkCatalog(std::span<const std::uint8_t> bytes);

}  // namespace game
