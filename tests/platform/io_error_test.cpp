/*
 * Checks how I/O failures become numeric codes and text, through tables that set codes against
 * exact messages and errno values against codes. Codes come in two ranges: small numbers, some
 * with a message of their own, and 1000 plus errno for system errors that fit none of them. The
 * last test captures standard error to check the one-line report, which prefers a stated reason
 * over the fixed message.
 */
#include "platform/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

TEST(IoError, CarriesTheFixedMessageOfEachCode) {
    struct Case {
        const char* name;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"file not found", 2, "ﾌｧｲﾙが見つかりません"},
        {"path not found", 3, "不正なﾌｧｲﾙ名です"},
        {"too many open files", 4, "ｵｰﾌﾟﾝしたﾌｧｲﾙが多すぎます"},
        {"access denied", 5, "ﾌｧｲﾙへのｱｸｾｽが拒否されました"},
        {"disk full", 101, "ﾃﾞｨｽｸがいっぱいです"},
        {"not a number", 106, "入力値が数値ではありません"},
        {"107, once a line too long, no longer a code of its own", 107, "I/O ｴﾗｰ (107)"},
        {"a file too large, the code of EFBIG", 1000 + EFBIG, "ﾌｧｲﾙが大きすぎます"},
        {"any other code", 1005, "I/O ｴﾗｰ (1005)"},
        {"another code", 100, "I/O ｴﾗｰ (100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built from the code alone, so what() depends on nothing else. A number without its own
        // text falls back to the general message with the number in decimal: 107 gives "I/O ｴﾗｰ
        // (107)".
        const platform::IoError error(c.code);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_STREQ(error.what(), c.message);
    }
}

TEST(IoError, MapsSystemErrorsToCodesWithoutCollisions) {
    struct Case {
        const char* name;
        int errnoValue;
        int code;
    };
    // Several errno values may share one code: ENOTDIR and ENAMETOOLONG both become 3.
    const Case cases[] = {
        {"ENOENT", ENOENT, 2},
        {"ENOTDIR", ENOTDIR, 3},
        {"ENAMETOOLONG", ENAMETOOLONG, 3},
        {"EMFILE", EMFILE, 4},
        {"ENFILE", ENFILE, 4},
        {"EACCES", EACCES, 5},
        {"EPERM", EPERM, 5},
        {"EROFS", EROFS, 5},
        {"EISDIR", EISDIR, 5},
        {"ENOSPC", ENOSPC, 101},
        {"EDQUOT", EDQUOT, 101},
        // EIO is 5 on Linux; it must not read as "access denied".
        {"EIO", EIO, 1000 + EIO},
        {"EFBIG", EFBIG, 1000 + EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::ioErrorCodeFromErrno(c.errnoValue), c.code);
    }
}

TEST(IoError, ReportsOneLineNamingThePathAndTheReasonOnStandardError) {
    struct Case {
        const char* name;
        platform::IoError error;
        const char* line;
    };
    // The first row expects the untranslated system text for ENOSPC. The last has neither path nor
    // reason, so "data file" and the fixed message fill the line.
    const Case cases[] = {
        {"a system error", platform::ioErrorFromErrno(ENOSPC, "/x/dat/my.dat"),
         "sorvane: /x/dat/my.dat: No space left on device\n"},
        {"a reason of the game's own",
         platform::IoError(platform::kIoInvalidNumber, "/x/dat/my.dat", "\"x2\" is not a number"),
         "sorvane: /x/dat/my.dat: \"x2\" is not a number\n"},
        {"nothing known: the message stands in", platform::IoError(platform::kIoDiskFull),
         "sorvane: data file: ﾃﾞｨｽｸがいっぱいです\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        platform::reportIoErrorDetail(c.error);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    }
    ::testing::internal::CaptureStderr();
    // Any other exception must print nothing.
    platform::reportIoErrorDetail(std::runtime_error("not an I/O error"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
