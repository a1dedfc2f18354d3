// The mixer's messages as the player reads them: with a catalog installed, every fixed text in a
// message is translated and what the mixer appended to it (a number, a file or device name) is
// kept; without one the message is unchanged. Every case is raised as the mixer raises it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <type_traits>
#include <vector>

#include "wavemix/wavemix.h"

namespace {

// Marks every text of the mixer's context, so a test sees what was translated and what was not.
class MarkingTranslator : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (QLatin1String(context) != QLatin1String("EWaveMixError")) return QString();
        return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
    }
};

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "wavemix_error_text_test";
    static char* argv[] = {name, nullptr};
    static auto* created = new QCoreApplication(argc, argv);
    return *created;
}

// The errors of the cases below, each with the message the mixer raises.
struct RaisedCase {
    const char* name;
    EWaveMixError error;
    const char* message;
    const char* shown;  // with every text of the mixer's context marked
};

std::vector<RaisedCase> raisedCases() {
    return {
        {"a fixed text alone", EWaveMixError(WaveMixMessage::InvalidChannel),
         "Invalid channel number", "<Invalid channel number>"},
        {"a file name after it", EWaveMixError(WaveMixMessage::OpenWaveFileFailed, "/tmp/x.wav"),
         "Failed to open wave file /tmp/x.wav", "<Failed to open wave file >/tmp/x.wav"},
        {"a number after it", EWaveMixError(WaveMixMessage::OpenDeviceFailed, "3"),
         "Failed to open waveform output device #3", "<Failed to open waveform output device #>3"},
        {"a device name before it", EWaveMixError(WaveMixMessage::NotCompatible, "Null Output"),
         "Null Output is not compatible with the realtime wavemixer",
         "Null Output< is not compatible with the realtime wavemixer>"},
        {"a fixed device name before it",
         EWaveMixError(WaveMixMessage::NotCompatible, WaveMixMessage::UnknownDevice),
         "Unknown Device is not compatible with the realtime wavemixer",
         "<Unknown Device>< is not compatible with the realtime wavemixer>"},
        {"a number between two",
         EWaveMixError(WaveMixMessage::OpenMemoryFileFailed, "4",
                       WaveMixMessage::OpenMemoryFileFailedTail),
         "Failed to open memory file, mmioOpen error=4.#13May need to "
         "make sure memory is read-write",
         "<Failed to open memory file, mmioOpen error=>4<.#13May need to make sure memory is "
         "read-write>"},
    };
}

TEST(WaveMixErrorText, AMessageIsItselfWhenNoCatalogIsInstalled) {
    application();
    for (const RaisedCase& c : raisedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.error.what(), c.message);
        EXPECT_EQ(WaveMixErrorText(c.error), QString::fromUtf8(c.message));
    }
}

TEST(WaveMixErrorText, FixedTextsAreTranslatedAndWhatWasAppendedIsKept) {
    application();
    MarkingTranslator marking;
    ASSERT_TRUE(QCoreApplication::installTranslator(&marking));
    for (const RaisedCase& c : raisedCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaveMixErrorText(c.error).toStdString(), c.shown);
    }
    QCoreApplication::removeTranslator(&marking);
}

// A caller tells failures apart by what they are, not by their text.
TEST(EWaveMixError, SaysWhichFixedMessageItIs) {
    const EWaveMixError written(WaveMixMessage::WriteBlockFailed);
    EXPECT_EQ(WaveMixMessage::WriteBlockFailed, written.message());
    EXPECT_STREQ("Failed to write block to device", written.what());
    const EWaveMixError opened(WaveMixMessage::OpenDeviceFailed, "2");
    EXPECT_EQ(WaveMixMessage::OpenDeviceFailed, opened.message());
    static_assert(std::is_nothrow_copy_constructible_v<EWaveMixError>);
    const EWaveMixError copy = opened;
    EXPECT_EQ(WaveMixMessage::OpenDeviceFailed, copy.message());
    EXPECT_STREQ(opened.what(), copy.what());
}

}  // namespace
