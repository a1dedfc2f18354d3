/*
 * Turns INI-style text into one flat map and answers each lookup from that map alone. Text is cut
 * into lines, each kept pair is stored under a key folded from its section and name, and a lookup
 * folds its arguments through the same helper, so both sides must keep using it. Values stay text
 * until a lookup parses them.
 */
#include "platform/profile.h"

#include <unistd.h>

#include <climits>

#include "platform/regular_file.h"

namespace platform {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Both names are trimmed and lowered separately, then joined by a newline, which no name cut from
// a single line can contain.
std::string mapKey(std::string_view section, std::string_view key) {
    return lowered(trimmed(section)) + '\n' + lowered(trimmed(key));
}

int32_t parseWholeNumber(std::string_view text) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        magnitude = magnitude * 10 + (c - '0');
        // Capping after each digit keeps the next multiplication far inside 64 bits, however long
        // the number is. The cap is one above INT32_MAX so that "-2147483648" comes out exact,
        // while the same digits without a sign give 2147483647.
        if (magnitude > static_cast<int64_t>(INT32_MAX) + 1)
            magnitude = static_cast<int64_t>(INT32_MAX) + 1;
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

Profile Profile::fromText(std::string_view text) {
    Profile profile;
    std::string section;
    bool inSection = false;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        std::string_view line = trimmed(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // A header without its ']' is skipped, and the section before it stays in force.
            if (close == std::string_view::npos) continue;
            section = std::string(line.substr(1, close - 1));
            inSection = true;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        // Only the first '=' splits, so "a=b=c" stores "b=c"; emplace leaves an existing entry
        // untouched, which makes the first one win.
        profile.values_.emplace(mapKey(section, line.substr(0, equals)),
                                std::string(trimmed(line.substr(equals + 1))));
    }
    return profile;
}

Profile Profile::fromFile(const std::string& path) {
    RegularFile file;
    if (file.open(path, kMaxProfileBytes) != 0) return Profile{};
    std::string contents;
    if (file.readToEnd(contents) != 0) return Profile{};
    return fromText(contents);
}

int32_t Profile::intValue(std::string_view section, std::string_view key,
                          int32_t defaultValue) const {
    // Without a file (the usual case) nothing is looked up.
    if (values_.empty()) return defaultValue;
    const auto found = values_.find(mapKey(section, key));
    return found == values_.end() ? defaultValue : parseWholeNumber(found->second);
}

}  // namespace platform
