// Finished-play notices delivered through Qt's event queue.
#include <QCoreApplication>
#include <new>

#include "wavemix/wavemix.h"

TWaveMixDoneEvent::TWaveMixDoneEvent(int32_t channel, TLoadedWave* wave)
    : QEvent(eventType()), channel_(channel), wave_(wave) {}

QEvent::Type TWaveMixDoneEvent::eventType() {
    // Kept in a static because each registerEventType call reserves another number, and these
    // events must share one type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void TQtNotifyTarget::post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept {
    if (message != MM_WOM_DONE || receiver_ == nullptr) return;
    // A throwing new would terminate the program inside noexcept; without memory the notice is
    // dropped instead.
    if (auto* event = new (std::nothrow) TWaveMixDoneEvent(channel, wave)) {
        // The event queue owns the event from here and deletes it.
        QCoreApplication::postEvent(receiver_, event);
    }
}
