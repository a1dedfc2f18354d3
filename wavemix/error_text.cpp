#include <QCoreApplication>
#include <string>
#include <string_view>

#include "wavemix/messages_internal.h"
#include "wavemix/wavemix.h"

QString WaveMixErrorText(const char* message) {
    const std::string_view text(message);
    // The longest fixed text the message begins with, then the longest that the rest ends with
    // (a device name comes before its fixed text, a number or file name after it).
    std::string_view head;
    for (const std::string_view fixed : wavemix::msg::kAll)
        if (fixed.size() > head.size() && text.starts_with(fixed)) head = fixed;
    const std::string_view rest = text.substr(head.size());
    std::string_view tail;
    for (const std::string_view fixed : wavemix::msg::kAll)
        if (fixed.size() > tail.size() && rest.ends_with(fixed)) tail = fixed;
    const auto translated = [](std::string_view fixed) {
        return QCoreApplication::translate("EWaveMixError", std::string(fixed).c_str());
    };
    const std::string_view middle = rest.substr(0, rest.size() - tail.size());
    QString shown = head.empty() ? QString() : translated(head);
    shown += QString::fromUtf8(middle.data(), qsizetype(middle.size()));
    if (!tail.empty()) shown += translated(tail);
    return shown;
}
