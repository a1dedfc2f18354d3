// The diagnostics switch: lines go to standard error only when it is on, each whole and prefixed.
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Switches logging off again before returning, so no later test writes to standard error by
// accident.
std::string logged(bool enabled, const char* text) {
    setLogEnabled(enabled);
    ::testing::internal::CaptureStderr();
    logEvent("%s", text);
    const std::string out = ::testing::internal::GetCapturedStderr();
    setLogEnabled(false);
    return out;
}

TEST(Log, LinesAreWrittenOnlyWhenTheSwitchIsOn) {
    EXPECT_EQ("", logged(false, "cue dat/2.wav is silent"));
    EXPECT_EQ("sorvane: cue dat/2.wav is silent\n", logged(true, "cue dat/2.wav is silent"));
}

TEST(Log, AnOverlongLineIsCutButStillEndsTheLine) {
    const std::string longText(5000, 'x');
    // The text is nearly five times the 1024 bytes allowed for the whole line, prefix and newline
    // included.
    const std::string out = logged(true, longText.c_str());
    ASSERT_FALSE(out.empty());
    EXPECT_LE(out.size(), 1024u);
    EXPECT_EQ('\n', out.back());
    EXPECT_EQ(0u, out.find("sorvane: xxx"));
    // The first newline is also the last byte, so the cut leaves one line.
    EXPECT_EQ(out.size() - 1, out.find('\n'));
}

}  // namespace
