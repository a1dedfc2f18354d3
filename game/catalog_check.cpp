/*
 * Validates a catalog in stages, each of which relies on the bounds proved by the one before. The
 * file is first split into blocks, then the messages block is walked into lookup keys and a
 * parallel list of start offsets. The hash table is checked against both, and the contexts table,
 * if present, against the keys. Each stage returns a sentence describing the first fault, or
 * nullopt to let the next one run. The blocks and keys are views into the caller's bytes, so
 * nothing is copied but the fault text and the lists.
 */
#include "game/catalog_check.h"

#include <algorithm>
#include <array>
#include <optional>

namespace game {
namespace {

constexpr std::array<std::uint8_t, 16> kSignature = {
    0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95, 0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
// One tag byte and a four-byte length.
constexpr std::size_t kBlockHeaderBytes = 5;
constexpr std::size_t kHashEntryBytes = 8;

enum BlockTag : std::uint8_t {
    kContexts = 0x2f,
    kHashes = 0x42,
    kMessages = 0x69,
    kNumerusRules = 0x88,
    kDependencies = 0x96,
    kLanguage = 0xa7,
};

// Apart from kEnd and kObsolete1, a field's tag is followed by a 32-bit length and that many
// bytes. kEnd stands alone, and kObsolete1 has four bytes after it and nothing more.
enum FieldTag : std::uint8_t {
    kEnd = 1,
    kTranslation = 3,
    kObsolete1 = 5,
    kSourceText = 6,
    kContext = 7,
    kComment = 8,
};

// Null doubles as the answer for an unknown tag, and readBlocks refuses the file on it. A tag
// added to BlockTag therefore needs a case here as well.
const char* blockName(std::uint8_t tag) {
    switch (tag) {
        case kContexts:
            return "contexts";
        case kHashes:
            return "hash table";
        case kMessages:
            return "messages";
        case kNumerusRules:
            return "plural rules";
        case kDependencies:
            return "dependencies";
        case kLanguage:
            return "language";
        default:
            return nullptr;
    }
}

// Neither reader checks bounds: the caller must have shown that two bytes, or four for readBe32,
// are there.
std::uint16_t readBe16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t readBe32(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// Drops leading zeros but keeps at least two digits, because the last two shifts, 4 and 0, are
// never skipped: 5 gives "0x05" and 0x123 gives "0x123".
std::string hex(std::uint32_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    bool leading = true;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> shift) & 0xF;
        if (leading && digit == 0 && shift > 4) continue;
        leading = false;
        text += kDigits[digit];
    }
    return text;
}

// The hash Qt looks a message up by: the ELF hash of the source text and then the comment,
// each up to its first NUL, never 0.
void elfHashContinue(std::string_view text, std::uint32_t& hash) {
    for (const char c : text) {
        if (c == '\0') break;
        // The running value comes from the caller, so a second call carries on where the first
        // stopped. For "ab" it goes from 0x61 to 0x610 + 0x62 = 0x672.
        hash = (hash << 4) + static_cast<std::uint8_t>(c);
        // The top four bits are folded into bits 4 to 7 and then cleared, so the next shift by
        // four pushes nothing out of the 32 bits.
        if (const std::uint32_t high = hash & 0xF0000000u; high != 0) {
            hash ^= high >> 24;
            hash &= ~high;
        }
    }
}

std::uint32_t lookupHash(const CatalogMessage& message) {
    std::uint32_t hash = 0;
    elfHashContinue(message.sourceText, hash);
    elfHashContinue(message.comment, hash);
    return hash == 0 ? 1 : hash;
}

struct Block {
    std::span<const std::uint8_t> bytes;
    bool present = false;
};

// The blocks that later stages read. Plural rules and language are checked for their framing only
// and then passed over.
struct Blocks {
    Block contexts, hashes, messages;
};

std::optional<std::string> readBlocks(std::span<const std::uint8_t> file, Blocks& blocks) {
    // The size test has to come first: std::equal reads as many bytes from the file as the
    // signature has.
    if (file.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), file.begin())) {
        return "it does not begin with a catalog's signature";
    }
    std::array<bool, 256> seen{};
    std::size_t offset = kSignature.size();
    while (offset < file.size()) {
        const std::string at = " at byte " + std::to_string(offset);
        // The loop condition keeps offset below the file size, so this subtraction cannot wrap.
        if (file.size() - offset < kBlockHeaderBytes) return "it ends inside a block header" + at;
        const std::uint8_t tag = file[offset];
        const std::uint32_t length = readBe32(file.data() + offset + 1);
        const char* name = blockName(tag);
        if (name == nullptr) return "unknown block " + hex(tag) + at;
        const std::string block = std::string("the ") + name + " block" + at;
        if (seen[tag]) return "a second " + std::string(name) + " block" + at;
        seen[tag] = true;
        const std::size_t data = offset + kBlockHeaderBytes;
        if (length == 0) return block + " is empty";
        // The length is compared with what is left rather than added to an offset, so a huge value
        // cannot wrap. In a 100-byte file, a block at byte 16 has its data at 21 and may claim at
        // most 79 bytes.
        if (length > file.size() - data) {
            return block + " claims " + std::to_string(length) +
                   " bytes, past the end of the file, " + std::to_string(file.size() - data) +
                   " left";
        }
        if (tag == kDependencies) return block + " names other catalogs to load with it";
        Block* kept = tag == kContexts   ? &blocks.contexts
                      : tag == kHashes   ? &blocks.hashes
                      : tag == kMessages ? &blocks.messages
                                         : nullptr;
        if (kept != nullptr) *kept = {file.subspan(data, length), true};
        offset = data + length;
    }
    // Empty blocks were refused above, so a messages block that is present holds at least one
    // byte, and readMessages returns either a fault or at least one message.
    if (!blocks.messages.present) return "it has no messages block";
    if (!blocks.hashes.present) return "it has no hash table";
    return std::nullopt;
}

// Walks the messages block; `starts` gets each message's offset in the block.
std::optional<std::string> readMessages(const Block& block, std::vector<CatalogMessage>& messages,
                                        std::vector<std::uint32_t>& starts) {
    const std::span<const std::uint8_t> bytes = block.bytes;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        const std::string where = "message " + std::to_string(messages.size() + 1) + " at byte " +
                                  std::to_string(offset) + " of the messages block";
        // Offsets are recorded in strictly ascending order, which the binary search in checkHashes
        // depends on. The cast loses nothing, since the block's own length was a 32-bit number.
        starts.push_back(static_cast<std::uint32_t>(offset));
        CatalogMessage message;
        // Flags are used instead of testing for empty text because a field of length zero still
        // counts as given.
        bool hasSource = false, hasContext = false, hasComment = false, hasTranslation = false;
        for (;;) {
            if (offset == bytes.size()) return where + " does not end inside the block";
            const std::uint8_t tag = bytes[offset++];
            if (tag == kEnd) break;
            if (tag != kTranslation && tag != kObsolete1 && tag != kSourceText && tag != kContext &&
                tag != kComment) {
                return where + ": unknown field " + hex(tag) + " at byte " +
                       std::to_string(offset - 1);
            }
            if (bytes.size() - offset < 4) return where + " ends inside a field's length";
            const std::uint32_t length = readBe32(bytes.data() + offset);
            offset += 4;
            // The four bytes just skipped are the whole field here, not a length, so no text
            // follows to be stepped over.
            if (tag == kObsolete1) continue;
            const char* field = tag == kTranslation  ? "translation"
                                : tag == kSourceText ? "source text"
                                : tag == kContext    ? "context"
                                                     : "comment";
            if (length > bytes.size() - offset) {
                return where + ": its " + field + " claims " + std::to_string(length) +
                       " bytes, past the end of the block, " +
                       std::to_string(bytes.size() - offset) + " left";
            }
            const std::string_view text(reinterpret_cast<const char*>(bytes.data() + offset),
                                        length);
            offset += length;
            bool* once = nullptr;
            switch (tag) {
                case kTranslation:
                    if (length % 2 != 0) {
                        return where + ": its translation has an odd length for UTF-16, " +
                               std::to_string(length) + " bytes";
                    }
                    hasTranslation = true;
                    // Skips the duplicate and NUL checks below: a message may carry several
                    // translations, one for each plural form, and UTF-16 text is normally full of
                    // zero bytes.
                    continue;
                case kSourceText:
                    once = &hasSource;
                    message.sourceText = text;
                    break;
                case kContext:
                    once = &hasContext;
                    message.context = text;
                    break;
                default:
                    once = &hasComment;
                    message.comment = text;
                    break;
            }
            if (*once) return where + " has a second " + field;
            *once = true;
            // Qt looks a key up as a C string, which ends at its first NUL; only a last one is
            // ignored when it compares.
            if (const std::size_t nul = text.find('\0');
                nul != std::string_view::npos && nul + 1 < text.size()) {
                return where + ": its " + field + " holds a NUL at byte " + std::to_string(nul);
            }
        }
        if (!hasSource) return where + " has no source text";
        if (!hasTranslation) return where + " has no translation";
        // Messages and starts grow in step, so one index serves both once the walk has succeeded.
        messages.push_back(message);
    }
    return std::nullopt;
}

std::optional<std::string> checkHashes(const Block& block, std::size_t messagesBytes,
                                       const std::vector<CatalogMessage>& messages,
                                       const std::vector<std::uint32_t>& starts) {
    const std::span<const std::uint8_t> bytes = block.bytes;
    if (bytes.size() % kHashEntryBytes != 0) {
        return "the hash table holds " + std::to_string(bytes.size()) +
               " bytes, not a whole number of 8-byte entries";
    }
    std::vector<bool> listed(messages.size());
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < bytes.size() / kHashEntryBytes; ++i) {
        const std::uint8_t* entry = bytes.data() + i * kHashEntryBytes;
        const std::uint32_t hash = readBe32(entry);
        const std::uint32_t offset = readBe32(entry + 4);
        const std::string where = "hash entry " + std::to_string(i + 1);
        // Equal neighbours are allowed, since two messages with the same source text and comment
        // in different contexts share a hash.
        if (hash < previous) return where + " is out of order";
        previous = hash;
        // The offset must match a start exactly. With starts 0 and 40, offset 12 finds 40 and is
        // refused, while 41 finds the end of the list.
        const auto start = std::lower_bound(starts.begin(), starts.end(), offset);
        if (start == starts.end() || *start != offset) {
            return where + " points at byte " + std::to_string(offset) +
                   (offset >= messagesBytes ? ", past the messages block"
                                            : ", which starts no message");
        }
        const std::size_t index = std::size_t(start - starts.begin());
        if (lookupHash(messages[index]) != hash) {
            return where + " holds " + hex(hash) + ", not " + hex(lookupHash(messages[index])) +
                   ", the hash of the message it points at";
        }
        listed[index] = true;
    }
    // Several entries may point at one message, so counting entries would not prove that each
    // message is reachable; the marks do.
    if (const auto unlisted = std::find(listed.begin(), listed.end(), false);
        unlisted != listed.end()) {
        return "message " + std::to_string(unlisted - listed.begin() + 1) + " is in no hash entry";
    }
    return std::nullopt;
}

// The contexts table: a 16-bit size n, n 16-bit offsets (0: no context hashes there), then the
// chains, each a run of names (a length byte and the name) ended by a zero length. An offset
// counts 16-bit units from the end of the table.
std::optional<std::string> checkContexts(const Block& block,
                                         const std::vector<CatalogMessage>& messages) {
    const std::span<const std::uint8_t> bytes = block.bytes;
    if (bytes.size() < 2) return "the contexts block is shorter than its size field";
    const std::size_t tableSize = readBe16(bytes.data());
    if (tableSize == 0) return "the contexts table has no entries";
    // The first byte after the size field and the offsets. With three entries it is 2 + 2 * 3 = 8,
    // and a stored offset of 2 then means byte 8 + 2 * 2 = 12.
    const std::size_t pool = 2 + 2 * tableSize;
    if (pool > bytes.size()) return "the contexts table runs past its block";
    // This pass proves that each chain reaches its zero length inside the block. The search
    // further down reads chains without bounds checks and must not run before it.
    for (std::size_t i = 0; i < tableSize; ++i) {
        const std::size_t chainOffset = readBe16(bytes.data() + 2 + 2 * i);
        if (chainOffset == 0) continue;
        std::size_t at = pool + 2 * chainOffset;
        for (;;) {
            if (at >= bytes.size()) {
                return "context chain " + std::to_string(i + 1) + " runs past the contexts block";
            }
            const std::size_t length = bytes[at++];
            if (length == 0) break;
            if (length > bytes.size() - at) {
                return "context chain " + std::to_string(i + 1) +
                       " has a name past the contexts block";
            }
            at += length;
        }
    }
    // Qt finds a context by the chain its hash chooses, and translates nothing else.
    for (std::size_t m = 0; m < messages.size(); ++m) {
        std::string_view context = messages[m].context;
        // One trailing NUL is dropped here and from the stored name below, so the two compare
        // equal whether or not either was written with its terminator.
        if (!context.empty() && context.back() == '\0') context.remove_suffix(1);
        std::uint32_t hash = 0;
        elfHashContinue(context, hash);
        // A hash of 0 counts as 1, as in lookupHash. With a table of three entries, 1 % 3 selects
        // the second one, stored at byte 4.
        const std::size_t chainOffset =
            readBe16(bytes.data() + 2 + 2 * ((hash == 0 ? 1 : hash) % tableSize));
        bool found = false;
        // A chain offset of 0 skips the loop and leaves the context unfound, which is a fault.
        // Each step passes the length byte and the name. An empty context matches only a name
        // stored as a lone NUL, because a zero length ends the chain.
        for (std::size_t at = pool + 2 * chainOffset; chainOffset != 0 && bytes[at] != 0;
             at += 1 + bytes[at]) {
            std::string_view name(reinterpret_cast<const char*>(bytes.data() + at + 1), bytes[at]);
            if (!name.empty() && name.back() == '\0') name.remove_suffix(1);
            if (name == context) {
                found = true;
                break;
            }
        }
        if (!found) {
            return "the context of message " + std::to_string(m + 1) +
                   " is not in the contexts table";
        }
    }
    return std::nullopt;
}

}  // namespace

// The keys returned point into the argument, so the caller must keep those bytes alive and
// unchanged for as long as it uses them.
CatalogCheck checkCatalog(std::span<const std::uint8_t> bytes) {
    CatalogCheck check;
    Blocks blocks;
    std::vector<std::uint32_t> starts;
    std::optional<std::string> fault = readBlocks(bytes, blocks);
    if (!fault) fault = readMessages(blocks.messages, check.messages, starts);
    if (!fault)
        fault = checkHashes(blocks.hashes, blocks.messages.bytes.size(), check.messages, starts);
    if (!fault && blocks.contexts.present) fault = checkContexts(blocks.contexts, check.messages);
    if (fault) {
        check.fault = std::move(*fault);
        // The walk may have collected keys before the fault was found; they are dropped so that a
        // refused catalog yields none.
        check.messages.clear();
    }
    return check;
}

}  // namespace game
