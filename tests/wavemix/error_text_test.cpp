// The mixer's messages as the player reads them: with a catalog installed, every fixed text in a
// message is translated and what the mixer appended to it (a number, a file or device name) is
// kept; without one the message is unchanged.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>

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

TEST(WaveMixErrorText, AMessageIsItselfWhenNoCatalogIsInstalled) {
    application();
    for (const char* message : {"Invalid channel number", "Failed to open wave file /tmp/x.wav",
                                "Null Output is not "
                                "compatible with the "
                                "realtime wavemixer",
                                "an error of no fixed text"}) {
        EXPECT_EQ(WaveMixErrorText(message), QString::fromUtf8(message));
    }
}

TEST(WaveMixErrorText, FixedTextsAreTranslatedAndWhatWasAppendedIsKept) {
    application();
    MarkingTranslator marking;
    ASSERT_TRUE(QCoreApplication::installTranslator(&marking));
    const struct {
        const char* name;
        const char* message;
        const char* shown;
    } cases[] = {
        {"a fixed text alone", "Invalid channel number", "<Invalid channel number>"},
        {"a file name after it", "Failed to open wave file /tmp/x.wav",
         "<Failed to open wave file >/tmp/x.wav"},
        {"a number after it", "Failed to open waveform output device #3",
         "<Failed to open waveform output device #>3"},
        {"a device name before it", "Null Output is not compatible with the realtime wavemixer",
         "Null Output< is not compatible with the realtime wavemixer>"},
        {"a number between two",
         "Failed to open memory file, mmioOpen error=4.#13May need to "
         "make sure memory is read-write",
         "<Failed to open memory file, mmioOpen error=>4<.#13May need to make sure memory is "
         "read-write>"},
        {"no fixed text", "something else", "something else"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WaveMixErrorText(c.message).toStdString(), c.shown);
    }
    QCoreApplication::removeTranslator(&marking);
}

}  // namespace
