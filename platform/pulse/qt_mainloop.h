// libpulse's main loop interface (pa_mainloop_api) on the calling thread's own Qt event loop:
// its descriptors watched by QSocketNotifier, its timers run by QTimer, its deferred events run
// once per pass of the loop while enabled. libpulse then needs no thread of its own, and a
// client wakes only when the server has something to say.
//
// Contract. Made, used and destroyed on one thread, which runs a Qt event loop (a
// QCoreApplication exists). Every libpulse object made on the interface must be freed before
// the loop is destroyed; events libpulse leaves behind are freed by the destructor. Callbacks
// run from that thread's event loop, never from inside a call into this class. Nothing throws.
#pragma once

#include <pulse/mainloop-api.h>

#include <memory>

namespace platform::pulse {

class QtMainloop {
  public:
    QtMainloop();
    ~QtMainloop();
    QtMainloop(const QtMainloop&) = delete;
    QtMainloop& operator=(const QtMainloop&) = delete;

    pa_mainloop_api* api();

    class Events;

  private:
    std::unique_ptr<Events> events_;
};

}  // namespace platform::pulse
