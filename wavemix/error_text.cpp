// The mixer's errors: their English text, composed from the fixed message once when raised, and
// the same parts translated for the player.
#include <QCoreApplication>
#include <cstring>
#include <string>
#include <string_view>

#include "wavemix/wavemix.h"

namespace {

// A message's text with its detail on the side the message names, and the tail after both.
template <typename Text>
Text composed(WaveMixMessage message, Text detail, const std::optional<WaveMixMessage>& tail,
              Text (*fixed)(WaveMixMessage)) {
    // A Leads message with detail "4" puts the number last; a Follows message with detail "Unknown
    // Device" puts the name first, and its text supplies the blank between them.
    Text shown = WaveMixMessageDetail(message) == WaveMixDetail::Leads ? fixed(message) + detail
                                                                       : detail + fixed(message);
    if (tail) shown += fixed(*tail);
    return shown;
}

std::string english(WaveMixMessage message) {
    return WaveMixMessageText(message);
}

// The context has to equal the one in the QT_TRANSLATE_NOOP markers. Where no translation is
// found, Qt returns the English source text.
QString translated(WaveMixMessage message) {
    return QCoreApplication::translate("EWaveMixError", WaveMixMessageText(message));
}

}  // namespace

EWaveMixError::EWaveMixError(WaveMixMessage message) : EWaveMixError(message, std::string()) {}

EWaveMixError::EWaveMixError(WaveMixMessage message, const std::string& detail)
    : std::runtime_error(composed(message, detail, std::nullopt, english)), message_(message) {}

EWaveMixError::EWaveMixError(WaveMixMessage message, const std::string& detail, WaveMixMessage tail)
    : std::runtime_error(composed(message, detail, std::optional(tail), english)),
      message_(message),
      tail_(tail) {}

// The device text is kept as a message as well as in the English string, so WaveMixErrorText can
// translate both parts.
EWaveMixError::EWaveMixError(WaveMixMessage message, WaveMixMessage device)
    : std::runtime_error(composed(message, english(device), std::nullopt, english)),
      message_(message),
      detailMessage_(device) {}

// Only the English string holds a text detail, so it is cut back out of what() by length and set
// between the translated parts.
QString WaveMixErrorText(const EWaveMixError& error) {
    QString detail;
    if (error.detailMessage_) {
        detail = translated(*error.detailMessage_);
    } else {
        const std::string_view shown = error.what();
        const std::size_t fixedBytes = std::strlen(WaveMixMessageText(error.message_));
        const std::size_t tailBytes =
            error.tail_ ? std::strlen(WaveMixMessageText(*error.tail_)) : 0;
        // Lengths are those of the English texts in bytes, as what() was built from them. "Failed
        // to open waveform output device #4" has 40 bytes, 39 of them fixed, so the detail starts
        // at 39 and is 1 byte long.
        const std::size_t start =
            WaveMixMessageDetail(error.message_) == WaveMixDetail::Leads ? fixedBytes : 0;
        const std::string_view bytes = shown.substr(start, shown.size() - fixedBytes - tailBytes);
        detail = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    }
    return composed(error.message_, detail, error.tail_, translated);
}
