// qt_no_cpu_feature: a preloaded library that makes Qt 6.4 honour QT_NO_CPU_FEATURE, so that a
// program paints with the code another processor would use.
//
//   LD_PRELOAD=BUILD/libqt_no_cpu_feature.so QT_NO_CPU_FEATURE="avx512f avx2 sse4.1" PROGRAM...
//
// Qt 6.4.2 reads QT_NO_CPU_FEATURE when QtCore loads, splits it at spaces with strtok_r and
// compares each word with its own feature names, which are stored with a leading space (" avx2"),
// so no word ever matches and the variable is ignored. This library hands Qt's parser the same
// words with that space in front; every other caller of strtok_r gets the C library's own. Names
// are Qt's: sse3 ssse3 fma sse4.1 sse4.2 movbe popcnt aes avx f16c rdrnd bmi avx2 bmi2 avx512f
// avx512dq rdseed avx512ifma avx512cd sha avx512bw avx512vl avx512vbmi avx512vbmi2 gfni vaes
// avx512vnni avx512bitalg avx512vpopcntdq avx512fp16. A test tool only: nothing ships with it.
#include <dlfcn.h>

#include <cstring>

namespace {

constexpr int kMaxWords = 64;
constexpr std::size_t kMaxWordBytes = 32;
char words[kMaxWords][kMaxWordBytes];
int wordCount = 0;
// -1: Qt has not read the variable yet; 0..wordCount: the next word to hand it; -2: all handed.
int nextWord = -1;

void splitWithLeadingSpaces(const char* list) {
    wordCount = 0;
    for (const char* p = list; *p != '\0' && wordCount < kMaxWords;) {
        p += std::strspn(p, " ,");
        const std::size_t bytes = std::strcspn(p, " ,");
        if (bytes == 0) break;
        if (bytes + 2 <= kMaxWordBytes) {
            words[wordCount][0] = ' ';
            std::memcpy(words[wordCount] + 1, p, bytes);
            words[wordCount][bytes + 1] = '\0';
            ++wordCount;
        }
        p += bytes;
    }
    nextWord = 0;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" char* getenv(const char* name) {
    static const auto real = next<char* (*)(const char*)>("getenv");
    char* value = real(name);
    if (value != nullptr && nextWord == -1 && std::strcmp(name, "QT_NO_CPU_FEATURE") == 0) {
        splitWithLeadingSpaces(value);
    }
    return value;
}

extern "C" char* strtok_r(char* text, const char* delimiters, char** state) {
    static const auto real = next<char* (*)(char*, const char*, char**)>("strtok_r");
    if (nextWord >= 0) {
        if (nextWord < wordCount) return words[nextWord++];
        nextWord = -2;
        return nullptr;
    }
    return real(text, delimiters, state);
}
