// Serving the device: every finished block comes back through the callback target as a notice on
// the user-interface thread; WaveMixService collects the finished blocks, reports the plays heard
// to their end and mixes the next blocks. The remix strategies are in remix_internal.h.
#pragma once

#include <QObject>

#include "wavemix/session_internal.h"

namespace wavemix {

// Receives the device's finished-block notices on the user-interface thread.
class TCallbackWindow final : public QObject {
  public:
    TCallbackWindow();
    ~TCallbackWindow() override;
    bool event(QEvent* event) override;
    // While a notice is handled: a target released then goes once the notice has been handled
    // (an error handler may release the device from inside it).
    bool dispatching() const { return dispatching_; }
    // How many targets exist: a failed take must leave none behind.
    static int instances();

  private:
    bool dispatching_ = false;
};

// Handles one notice: services the device holder's session; a failure goes to the notice error
// handler, never into Qt's event loop.
void CallbackWndProc(platform::WAVEHDR* header);
void WaveMixService();
// Removes the plays heard to their end (by the device counter) and posts their notices.
void NotifyFinished(TSessionRec* session);
// The same for the plays that end at or before `position`.
void NotifyFinishedAt(int32_t position);

}  // namespace wavemix
