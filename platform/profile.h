// Reading whole numbers from an INI-style profile file such as WAVEMIX.INI.
//
// A Profile holds the file's keys in memory after one read; it never writes. A missing or
// unreadable file reads as empty, so every lookup gives its default; so does anything that is
// not a regular file (opened without blocking, so a FIFO cannot hold the program) and a file
// larger than kMaxProfileBytes, which is refused before it is read. Sections ("[name]") and
// keys match without regard to ASCII case; blanks around names and values are ignored; lines
// starting with ';' or '#' are comments; the first occurrence of a section or key wins.
// A value is read as an optionally signed decimal whole number: leading digits count, anything
// after them is ignored, a value without leading digits reads as 0, and values beyond the
// 32-bit range are clamped to it. Nothing here throws except std::bad_alloc.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// Far above any real profile (the mixer's holds a few lines).
inline constexpr std::uint64_t kMaxProfileBytes = std::uint64_t{1} << 20;

class Profile {
  public:
    // Reads the file at path; a missing file gives an empty profile.
    static Profile fromFile(const std::string& path);
    static Profile fromText(std::string_view text);

    // The key's value in the section, or defaultValue when the section or key is missing.
    int32_t intValue(std::string_view section, std::string_view key, int32_t defaultValue) const;

  private:
    // "section\nkey" in lower case, mapped to the raw value text.
    std::map<std::string, std::string> values_;
};

}  // namespace platform
