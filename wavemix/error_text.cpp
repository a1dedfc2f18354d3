// The mixer's errors: their English text, composed from the fixed message once when raised, and
// the same parts translated for the player.
#include <QCoreApplication>
#include <string>
#include <utility>

#include "wavemix/wavemix.h"

namespace {

// A message's text with its detail on the side the message names, and the tail after both.
template <typename Text>
Text composed(WaveMixMessage message, Text detail, const std::optional<WaveMixMessage>& tail,
              Text (*fixed)(WaveMixMessage)) {
    Text shown = WaveMixMessageDetail(message) == WaveMixDetail::Leads ? fixed(message) + detail
                                                                       : detail + fixed(message);
    if (tail) shown += fixed(*tail);
    return shown;
}

std::string english(WaveMixMessage message) {
    return WaveMixMessageText(message);
}

QString translated(WaveMixMessage message) {
    return QCoreApplication::translate("EWaveMixError", WaveMixMessageText(message));
}

}  // namespace

EWaveMixError::EWaveMixError(WaveMixMessage message) : EWaveMixError(message, std::string()) {}

EWaveMixError::EWaveMixError(WaveMixMessage message, std::string detail)
    : std::runtime_error(composed(message, detail, std::nullopt, english)),
      message_(message),
      detail_(std::move(detail)) {}

EWaveMixError::EWaveMixError(WaveMixMessage message, std::string detail, WaveMixMessage tail)
    : std::runtime_error(composed(message, detail, std::optional(tail), english)),
      message_(message),
      detail_(std::move(detail)),
      tail_(tail) {}

EWaveMixError::EWaveMixError(WaveMixMessage message, WaveMixMessage device)
    : std::runtime_error(composed(message, english(device), std::nullopt, english)),
      message_(message),
      detailMessage_(device) {}

QString WaveMixErrorText(const EWaveMixError& error) {
    const QString detail = error.detailMessage_ ? translated(*error.detailMessage_)
                                                : QString::fromStdString(error.detail_);
    return composed(error.message_, detail, error.tail_, translated);
}
