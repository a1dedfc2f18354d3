// Feeds arbitrary bytes, as the contents of WAVEMIX.INI, to the profile reader and asks for the
// keys the mixer reads. Beyond "no crash, no exception, no leak", every lookup checks what the
// reader promises whatever the text:
// - a key that is present gives its value whatever default is asked with;
// - section and key names match without regard to ASCII case and to blanks around them;
// - the first occurrence wins: the same key appended at the end changes nothing when the key
//   was present, and is found when it was not.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view section, std::string_view key) {
    std::fprintf(stderr, "fuzz_profile: %s ([%.*s] %.*s)\n", what, static_cast<int>(section.size()),
                 section.data(), static_cast<int>(key.size()), key.data());
    std::abort();
}

struct Lookup {
    const char* section;
    const char* key;
};

// What a session reads, in its fallback section, its general section and a device's section.
constexpr Lookup kLookups[] = {
    {"default", "Remix"},
    {"default", "GoodWavePos"},
    {"default", "WaveBlocks"},
    {"default", "WaveBlockLen"},
    {"default", "SamplesPerSec"},
    {"general", "WaveOutDevice"},
    {"not compatible", "Null Output"},
    {"Null Output", "WaveBlockLen"},
    {"Null Output", "Remix"},
    {"Null Output", "SamplesPerSec"},
};

constexpr std::int32_t kDefaultA = -7;
constexpr std::int32_t kDefaultB = 1 << 30;
constexpr std::int32_t kAppendedValue = 424242;

std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string padded(std::string_view text) {
    return " \t" + std::string(text) + " ";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::Profile profile = platform::Profile::fromText(text);

    for (const Lookup& lookup : kLookups) {
        const std::int32_t valueA = profile.intValue(lookup.section, lookup.key, kDefaultA);
        const std::int32_t valueB = profile.intValue(lookup.section, lookup.key, kDefaultB);
        const bool present = valueA != kDefaultA || valueB != kDefaultB;
        if (present && valueA != valueB)
            fail("the value depends on the default", lookup.section, lookup.key);

        if (profile.intValue(upperCase(lookup.section), upperCase(lookup.key), kDefaultA) !=
            valueA) {
            fail("names do not match without regard to case", lookup.section, lookup.key);
        }
        if (profile.intValue(padded(lookup.section), padded(lookup.key), kDefaultA) != valueA) {
            fail("blanks around names are not ignored", lookup.section, lookup.key);
        }

        const platform::Profile appended =
            platform::Profile::fromText(text + "\n[" + lookup.section + "]\n" + lookup.key + "=" +
                                        std::to_string(kAppendedValue) + "\n");
        const std::int32_t expected = present ? valueA : kAppendedValue;
        if (appended.intValue(lookup.section, lookup.key, kDefaultA) != expected) {
            fail("the first occurrence of a key does not win", lookup.section, lookup.key);
        }
    }
    return 0;
}
