// Test support: the built English catalog and the ways the catalog tests damage it, each with
// the fault the check names for it. Header only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

namespace catalog_test {

using Bytes = std::string;

// The folder macro has to be a string literal, since it is joined to the file name at compile
// time.
inline Bytes builtCatalog() {
    return testing_support::readFileBytes(SORVANE_QM_DIR "/sorvane_en.qm");
}

// Reads four bytes, highest first: 00 00 01 02 gives 258. Each byte goes through an unsigned type,
// because a plain char of 0xc0 may be negative and would fill the upper bits with ones. The caller
// sees to it that `at + 4` does not pass the end.
inline std::uint32_t be32(const Bytes& bytes, std::size_t at) {
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) |
           (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
}

// The reverse of `be32`: shifts of 24, 16, 8 and 0 write the highest byte first. It overwrites in
// place, so the size of the file and the offsets in its `Layout` stay as they were.
inline void setBe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (24 - 8 * i));
}

// A block is one tag byte, a 32-bit length and the data. Two zero bytes under tag 0x2f become 2f
// 00 00 00 02 00 00.
inline Bytes block(std::uint8_t tag, const Bytes& data) {
    Bytes header(5, '\0');
    header[0] = char(tag);
    setBe32(header, 1, std::uint32_t(data.size()));
    return header + data;
}

// Where things lie in the built catalog, read independently of the check.
struct Layout {
    // Offsets into the whole file. `messagesHeader` stands on the block's tag and `messages` on
    // its first data byte, 5 further; `hashes` is a data offset too, so its header is at `hashes -
    // 5`.
    std::size_t messagesHeader = 0, messages = 0, messagesBytes = 0;
    std::size_t hashes = 0, hashesBytes = 0;
    // The first message's fields: tag and where its 32-bit length stands in the file.
    std::vector<std::pair<std::uint8_t, std::size_t>> firstMessage;
    // Where each message starts in the messages block.
    std::vector<std::size_t> messageStarts;
    // Bytes whose damage no length or offset can show: translations' and contexts' own text and
    // the language's name. Damage to the plural rules is Qt's own to find.
    std::vector<std::pair<std::size_t, std::size_t>> textRanges;
    // Kept apart from `textRanges`, so a test can tell damage to these bytes from damage to plain
    // text. As there, each pair is a begin and an end just past the last byte.
    std::vector<std::pair<std::size_t, std::size_t>> pluralRules;

    // Makes two passes: over the blocks to find the tables, then over the messages block field by
    // field. The lengths are followed as they stand, so it has to be given the undamaged catalog.
    static Layout of(const Bytes& file) {
        Layout layout;
        // Blocks begin after the 16 bytes of the signature. The loop goes on only while a whole
        // 5-byte header is left.
        for (std::size_t at = 16; at + 5 <= file.size();) {
            const std::uint8_t tag = std::uint8_t(file[at]);
            const std::size_t data = at + 5, length = be32(file, at + 1);
            if (tag == 0x69) {
                layout.messagesHeader = at;
                layout.messages = data;
                layout.messagesBytes = length;
            }
            if (tag == 0x42) layout.hashes = data, layout.hashesBytes = length;
            if (tag == 0xa7) layout.textRanges.push_back({data, data + length});
            if (tag == 0x88) layout.pluralRules.push_back({data, data + length});
            at = data + length;
        }
        // `first` holds until the first end tag and selects the fields to remember; `starting` is
        // true when the next byte opens a message.
        bool first = true, starting = true;
        for (std::size_t at = layout.messages; at < layout.messages + layout.messagesBytes;) {
            // Relative to the block, as the offsets in the hash table are, so the two can be
            // compared directly.
            if (starting) layout.messageStarts.push_back(at - layout.messages);
            const std::uint8_t tag = std::uint8_t(file[at++]);
            // Tag 1 ends a message and has no length after it, so the next byte, if there is one,
            // begins another message.
            starting = tag == 1;
            if (tag == 1) {
                first = false;
                continue;
            }
            // `at` has already moved past the tag, so the stored place is that of the length, and
            // the tag is the byte before it.
            if (first) layout.firstMessage.push_back({tag, at});
            const std::size_t length = be32(file, at);
            at += 4;
            if (tag == 3 || tag == 7) layout.textRanges.push_back({at, at + length});
            at += length;
        }
        return layout;
    }

    // Where the first message's field of this tag keeps its length.
    std::size_t firstLength(std::uint8_t tag) const {
        // If the tag is absent, the failure is recorded and the start of the block returned, so
        // the caller still gets an offset to go on with.
        for (const auto& [field, at] : firstMessage)
            if (field == tag) return at;
        ADD_FAILURE() << "the first message has no field " << int(tag);
        return messages;
    }
    // The bytes of the messages block after a length field at `at`.
    std::string leftAfter(std::size_t at) const {
        // Counts from behind the four length bytes: with the block at 100, 50 bytes long, and a
        // length at 110, it gives 150 - 114 = 36.
        return std::to_string(messages + messagesBytes - (at + 4));
    }

    // The end is outside the range: {10, 14} holds 13 but not 14, and an empty range holds
    // nothing.
    static bool within(const std::vector<std::pair<std::size_t, std::size_t>>& ranges,
                       std::size_t at) {
        for (const auto& [begin, end] : ranges)
            if (at >= begin && at < end) return true;
        return false;
    }
};

// Lower case without leading zeros, so 42 gives 0x2a. The longest result, with its closing null,
// takes 11 of the 16 characters.
inline std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// `damage` edits the bytes it is given in place, so each case needs a fresh copy of the catalog.
// `fault` is the text expected for that one damage.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::string fault;
};

// The expected texts are computed from the built catalog, so they stay right when its translations
// change. The lambdas capture by value, `l` included, and can run after the arguments are gone.
inline std::vector<Damage> damages(const Bytes& original, const Layout& l) {
    const std::string first = "message 1 at byte 0 of the messages block";
    const std::size_t translation = l.firstLength(3), source = l.firstLength(6);
    const std::uint32_t translationBytes = be32(original, translation);
    // A hash entry is 8 bytes, the hash and then the message's offset. The first offset is
    // therefore at 4 and the second at 8 + 4 = 12.
    const std::uint32_t firstHash = be32(original, l.hashes);
    const std::uint32_t firstOffset = be32(original, l.hashes + 4);
    const std::uint32_t secondOffset = be32(original, l.hashes + 12);
    // Messages are numbered from 1, so index 4 in `messageStarts` is message 5. This is the
    // message left without an entry when the second entry is overwritten with the first.
    const std::size_t secondMessage =
        std::size_t(std::find(l.messageStarts.begin(), l.messageStarts.end(), secondOffset) -
                    l.messageStarts.begin()) +
        1;
    // Blocks added at the end of the file begin at its original size, which the faults then name.
    const std::string end = std::to_string(original.size());
    // Each row makes one damage and expects one fault. The cuts are chosen for the number they
    // leave: a file of 19 bytes has 3 after the signature, too few for a 5-byte header. Data with
    // zero bytes in it is given with its length, because a plain literal would end at the first
    // zero.
    return {
        {"a translation length with its high byte damaged (about 3 GB)",
         [=](Bytes& f) { f[translation] = char(0xc0); },
         first + ": its translation claims " +
             std::to_string(0xc0000000u | (translationBytes & 0xffffffu)) +
             " bytes, past the end of the block, " + l.leftAfter(translation) + " left"},
        {"an odd translation length",
         [=](Bytes& f) { setBe32(f, translation, translationBytes | 1); },
         first + ": its translation has an odd length for UTF-16, " +
             std::to_string(translationBytes | 1) + " bytes"},
        {"a source text length past the block", [=](Bytes& f) { setBe32(f, source, 0x7fffffff); },
         first + ": its source text claims 2147483647 bytes, past the end of the block, " +
             l.leftAfter(source) + " left"},
        {"a field tag damaged", [=](Bytes& f) { f[translation - 1] = char(0x13); },
         first + ": unknown field 0x13 at byte " + std::to_string(translation - 1 - l.messages)},
        {"the file cut inside the messages block", [=](Bytes& f) { f.resize(l.messages + 1000); },
         "the messages block at byte " + std::to_string(l.messagesHeader) + " claims " +
             std::to_string(l.messagesBytes) + " bytes, past the end of the file, 1000 left"},
        {"the file cut inside the hash table", [=](Bytes& f) { f.resize(l.hashes + 100); },
         "the hash table block at byte " + std::to_string(l.hashes - 5) + " claims " +
             std::to_string(l.hashesBytes) + " bytes, past the end of the file, 100 left"},
        {"the file cut inside a block header", [](Bytes& f) { f.resize(19); },
         "it ends inside a block header at byte 16"},
        {"the file cut after its signature", [](Bytes& f) { f.resize(16); },
         "it has no messages block"},
        {"an empty file", [](Bytes& f) { f.clear(); },
         "it does not begin with a catalog's signature"},
        {"a damaged signature", [](Bytes& f) { f[3] = char(f[3] ^ 0x10); },
         "it does not begin with a catalog's signature"},
        {"a hash entry's offset past the end of the messages",
         [=](Bytes& f) { setBe32(f, l.hashes + 4, 0x00ffffff); },
         "hash entry 1 points at byte 16777215, past the messages block"},
        {"a hash entry's offset inside a message",
         [=](Bytes& f) { setBe32(f, l.hashes + 4, firstOffset + 1); },
         "hash entry 1 points at byte " + std::to_string(firstOffset + 1) +
             ", which starts no message"},
        {"a hash that is not its message's", [=](Bytes& f) { setBe32(f, l.hashes, firstHash ^ 1); },
         "hash entry 1 holds " + hex(firstHash ^ 1) + ", not " + hex(firstHash) +
             ", the hash of the message it points at"},
        {"the hash table out of order",
         [=](Bytes& f) {
             // The first entry is saved before it is overwritten. After the swap each entry still
             // matches its own message, so only the order is wrong.
             const Bytes entry = f.substr(l.hashes, 8);
             f.replace(l.hashes, 8, f.substr(l.hashes + 8, 8));
             f.replace(l.hashes + 8, 8, entry);
         },
         "hash entry 2 is out of order"},
        {"a message in no hash entry",
         [=](Bytes& f) { f.replace(l.hashes + 8, 8, f.substr(l.hashes, 8)); },
         "message " + std::to_string(secondMessage) + " is in no hash entry"},
        {"a block of an unknown kind", [](Bytes& f) { f[16] = char(0x55); },
         "unknown block 0x55 at byte 16"},
        {"a dependency on another catalog",
         [](Bytes& f) { f += block(0x96, Bytes("\0\0\0\2\0x", 6)); },
         "the dependencies block at byte " + end + " names other catalogs to load with it"},
        {"a contexts table of no entries", [](Bytes& f) { f += block(0x2f, Bytes(2, '\0')); },
         "the contexts table has no entries"},
        {"a contexts table without the messages' contexts",
         [](Bytes& f) { f += block(0x2f, Bytes("\0\1\0\0", 4)); },
         "the context of message 1 is not in the contexts table"},
        {"a context chain past its block",
         [](Bytes& f) { f += block(0x2f, Bytes("\0\1\0\5\0\0", 6)); },
         "context chain 1 runs past the contexts block"},
        {"a second messages block",
         [=](Bytes& f) { f += f.substr(l.messagesHeader, 5 + l.messagesBytes); },
         "a second messages block at byte " + end},
    };
}

}  // namespace catalog_test
