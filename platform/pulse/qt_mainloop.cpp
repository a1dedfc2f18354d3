/*
 * Fills libpulse's table of loop functions with static functions that create, arm and free event
 * records backed by Qt notifiers and timers. The table's userdata leads a creation call to its
 * Events object, and each record keeps a pointer back to it for later calls. Descriptor and timer
 * events reach libpulse straight from their own Qt signals, while deferred events share one
 * zero-interval timer that is started again as long as one of them is enabled. Freeing only marks
 * a record and starts a second such timer, whose pass deletes the marked ones. The state has no
 * locks, so all of it belongs to the loop's thread.
 */
#include "platform/pulse/qt_mainloop.h"

#include <pulse/rtclock.h>
#include <pulse/timeval.h>
#include <sys/time.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <list>
#include <new>
#include <vector>

using platform::pulse::QtMainloop;

// libpulse marks a timeval on its monotonic clock by this bit in tv_usec (it does not export the
// constant; its own GLib loop reads the same bit).
namespace {
// Bit 30 is 1073741824, far above the 999999 microseconds an ordinary tv_usec can reach, so the
// mark cannot be confused with a time.
constexpr suseconds_t kRtClockBit = static_cast<suseconds_t>(1LU << 30);
}

// The event records libpulse sees only as opaque pointers. One that libpulse frees is marked dead
// and freed on the next pass of the loop: it may be freed from inside its own callback, while a
// notifier or timer of its own is still emitting.
struct pa_io_event {
    QtMainloop::Events* loop;
    int fd;
    pa_io_event_cb_t callback;
    void* userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
    std::unique_ptr<QSocketNotifier> failed;
    bool dead = false;
};

struct pa_time_event {
    QtMainloop::Events* loop;
    pa_time_event_cb_t callback;
    void* userdata;
    pa_time_event_destroy_cb_t destroy = nullptr;
    std::unique_ptr<QTimer> timer;
    // Kept exactly as libpulse gave it, clock bit included, because the callback receives a
    // pointer to it.
    timeval due{};
    bool dead = false;
};

struct pa_defer_event {
    QtMainloop::Events* loop;
    pa_defer_event_cb_t callback;
    void* userdata;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    bool enabled = true;
    bool dead = false;
};

namespace platform::pulse {

// Owns the records in three lists and the two timers that serve them. Its address is stored in the
// table and in every record, so it must stay in place for its whole life.
class QtMainloop::Events {
  public:
    Events() {
        api_.userdata = this;
        api_.io_new = ioNew;
        api_.io_enable = ioEnable;
        api_.io_free = ioFree;
        api_.io_set_destroy = ioSetDestroy;
        api_.time_new = timeNew;
        api_.time_restart = timeRestart;
        api_.time_free = timeFree;
        api_.time_set_destroy = timeSetDestroy;
        api_.defer_new = deferNew;
        api_.defer_enable = deferEnable;
        api_.defer_free = deferFree;
        api_.defer_set_destroy = deferSetDestroy;
        api_.quit = quit;
        deferPass_.setSingleShot(true);
        // A zero interval fires on a later turn of the Qt loop, never inside start(), so a call
        // from libpulse returns before deferred callbacks run.
        deferPass_.setInterval(0);
        QObject::connect(&deferPass_, &QTimer::timeout, [this] { runDeferred(); });
        sweep_.setSingleShot(true);
        sweep_.setInterval(0);
        QObject::connect(&sweep_, &QTimer::timeout, [this] { sweepDead(); });
    }

    ~Events() {
        // Whatever libpulse left behind goes now, with its destroy callbacks, as its own loops do.
        for (pa_io_event* e : io_) {
            // A dead record has already had its destroy callback when it was freed and was only
            // waiting for the sweep, so here it is just deleted.
            if (!e->dead && e->destroy) e->destroy(&api_, e, e->userdata);
            delete e;
        }
        for (pa_time_event* e : time_) {
            if (!e->dead && e->destroy) e->destroy(&api_, e, e->userdata);
            delete e;
        }
        for (pa_defer_event* e : defer_) {
            if (!e->dead && e->destroy) e->destroy(&api_, e, e->userdata);
            delete e;
        }
    }

    pa_mainloop_api* api() { return &api_; }

  private:
    static Events* of(pa_mainloop_api* api) { return static_cast<Events*>(api->userdata); }

    static pa_io_event* ioNew(pa_mainloop_api* api, int fd, pa_io_event_flags_t flags,
                              pa_io_event_cb_t callback, void* userdata) {
        Events* loop = of(api);
        auto* e = new (std::nothrow)
            pa_io_event{loop, fd, callback, userdata, nullptr, {}, {}, {}, false};
        if (e == nullptr) return nullptr;
        const auto watch = [e](QSocketNotifier::Type type, pa_io_event_flags_t flag) {
            auto notifier = std::make_unique<QSocketNotifier>(e->fd, type);
            // A new QSocketNotifier starts enabled; it stays off until ioEnable applies the flags
            // asked for.
            notifier->setEnabled(false);
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [e, flag] {
                // Each notifier reports just its own flag, so a descriptor that is readable and
                // writable at once gives two callbacks.
                if (!e->dead) e->callback(&e->loop->api_, e, e->fd, flag, e->userdata);
            });
            return notifier;
        };
        e->readable = watch(QSocketNotifier::Read, PA_IO_EVENT_INPUT);
        e->writable = watch(QSocketNotifier::Write, PA_IO_EVENT_OUTPUT);
        e->failed = watch(QSocketNotifier::Exception, PA_IO_EVENT_ERROR);
        loop->io_.push_back(e);
        ioEnable(e, flags);
        return e;
    }

    static void ioEnable(pa_io_event* e, pa_io_event_flags_t flags) {
        if (e->dead) return;
        // A request for hangup arms the read notifier too, and the callback then sees
        // PA_IO_EVENT_INPUT.
        e->readable->setEnabled(flags & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP));
        e->writable->setEnabled(flags & PA_IO_EVENT_OUTPUT);
        e->failed->setEnabled(flags & PA_IO_EVENT_ERROR);
    }

    static void ioFree(pa_io_event* e) {
        if (e->dead) return;
        // Marked before the destroy callback runs, so a second free from inside that callback
        // returns at once and destroy is called one time only. The record's memory remains valid
        // during the callback because deletion is left to the sweep.
        e->dead = true;
        e->readable->setEnabled(false);
        e->writable->setEnabled(false);
        e->failed->setEnabled(false);
        if (e->destroy) e->destroy(&e->loop->api_, e, e->userdata);
        e->loop->sweep_.start();
    }

    static void ioSetDestroy(pa_io_event* e, pa_io_event_destroy_cb_t destroy) {
        e->destroy = destroy;
    }

    static pa_time_event* timeNew(pa_mainloop_api* api, const timeval* tv,
                                  pa_time_event_cb_t callback, void* userdata) {
        Events* loop = of(api);
        auto* e =
            new (std::nothrow) pa_time_event{loop, callback, userdata, nullptr, {}, {}, false};
        if (e == nullptr) return nullptr;
        e->timer = std::make_unique<QTimer>();
        e->timer->setSingleShot(true);
        e->timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(e->timer.get(), &QTimer::timeout, [e] {
            if (!e->dead) e->callback(&e->loop->api_, e, &e->due, e->userdata);
        });
        loop->time_.push_back(e);
        // Arms the timer through the same path as a later restart; a null time leaves the event
        // created but stopped.
        timeRestart(e, tv);
        return e;
    }

    static void timeRestart(pa_time_event* e, const timeval* tv) {
        if (e->dead) return;
        if (tv == nullptr) {
            e->timer->stop();
            return;
        }
        e->due = *tv;
        pa_usec_t dueUs = 0;
        pa_usec_t nowUs = 0;
        if (tv->tv_usec & kRtClockBit) {
            timeval plain = *tv;
            // The bit is cleared in a copy: left in, it would add about 1074 seconds to the due
            // time, and cleared in the original it would be lost to the callback.
            plain.tv_usec &= ~kRtClockBit;
            dueUs = pa_timeval_load(&plain);
            nowUs = pa_rtclock_now();
        } else {
            // An unmarked time is on the wall clock, so it has to be compared with gettimeofday
            // and not with the monotonic clock.
            timeval now{};
            gettimeofday(&now, nullptr);
            dueUs = pa_timeval_load(tv);
            nowUs = pa_timeval_load(&now);
        }
        // The values are unsigned, so a due time already past must become 0 here; a plain
        // subtraction would wrap to a huge wait.
        const pa_usec_t waitUs = dueUs > nowUs ? dueUs - nowUs : 0;
        // Rounded up to whole milliseconds so that the timer is not set short: 1500 µs gives (1500
        // + 999) / 1000 = 2 ms. The cap of 2^30 ms, about 12 days, keeps the value within int.
        e->timer->start(static_cast<int>(std::min<pa_usec_t>((waitUs + 999) / 1000, 1u << 30)));
    }

    static void timeFree(pa_time_event* e) {
        if (e->dead) return;
        e->dead = true;
        e->timer->stop();
        if (e->destroy) e->destroy(&e->loop->api_, e, e->userdata);
        e->loop->sweep_.start();
    }

    static void timeSetDestroy(pa_time_event* e, pa_time_event_destroy_cb_t destroy) {
        e->destroy = destroy;
    }

    static pa_defer_event* deferNew(pa_mainloop_api* api, pa_defer_event_cb_t callback,
                                    void* userdata) {
        Events* loop = of(api);
        auto* e = new (std::nothrow) pa_defer_event{loop, callback, userdata, nullptr, true, false};
        if (e == nullptr) return nullptr;
        loop->defer_.push_back(e);
        // A new deferred event is enabled from the start, so a pass must be scheduled here without
        // waiting for deferEnable.
        loop->deferPass_.start();
        return e;
    }

    static void deferEnable(pa_defer_event* e, int enable) {
        if (e->dead) return;
        e->enabled = enable != 0;
        // Disabling leaves a scheduled pass running, since runDeferred skips events that are off
        // by then.
        if (e->enabled && !e->loop->deferPass_.isActive()) e->loop->deferPass_.start();
    }

    static void deferFree(pa_defer_event* e) {
        if (e->dead) return;
        e->dead = true;
        e->enabled = false;
        if (e->destroy) e->destroy(&e->loop->api_, e, e->userdata);
        e->loop->sweep_.start();
    }

    static void deferSetDestroy(pa_defer_event* e, pa_defer_event_destroy_cb_t destroy) {
        e->destroy = destroy;
    }

    static void quit(pa_mainloop_api*, int) {
        // The Qt event loop belongs to the program; libpulse's clients here never ask to end it.
    }

    // One pass over the deferred events enabled now; those still enabled after it run again on
    // the next pass, as in libpulse's own loops.
    void runDeferred() {
        // The pass works on a copy of the list's pointers, so an event created by a callback waits
        // for the next pass instead of extending this one.
        std::vector<pa_defer_event*> due;
        for (pa_defer_event* e : defer_) {
            if (e->enabled && !e->dead) due.push_back(e);
        }
        for (pa_defer_event* e : due) {
            // Checked again because an earlier callback in this pass may have disabled or freed
            // this event; a freed one can still be read, as it is only marked.
            if (e->enabled && !e->dead) e->callback(&api_, e, e->userdata);
        }
        // Looks at the whole list, not at the copy, so events added or enabled during the pass
        // count too. With none enabled the timer stays stopped and the loop can sleep.
        const bool again = std::any_of(defer_.begin(), defer_.end(),
                                       [](pa_defer_event* e) { return e->enabled && !e->dead; });
        if (again && !deferPass_.isActive()) deferPass_.start();
    }

    void sweepDead() {
        // The predicate deletes the record and returns true, so erase_if drops the pointer without
        // reading the record again.
        std::erase_if(io_, [](pa_io_event* e) {
            if (!e->dead) return false;
            delete e;
            return true;
        });
        std::erase_if(time_, [](pa_time_event* e) {
            if (!e->dead) return false;
            delete e;
            return true;
        });
        std::erase_if(defer_, [](pa_defer_event* e) {
            if (!e->dead) return false;
            delete e;
            return true;
        });
    }

    pa_mainloop_api api_{};
    std::list<pa_io_event*> io_;
    std::list<pa_time_event*> time_;
    std::list<pa_defer_event*> defer_;
    QTimer deferPass_;
    QTimer sweep_;
};

QtMainloop::QtMainloop() : events_(std::make_unique<Events>()) {}

// Defined here, where Events is complete, because unique_ptr needs the full type to delete it.
QtMainloop::~QtMainloop() = default;

pa_mainloop_api* QtMainloop::api() {
    return events_->api();
}

}  // namespace platform::pulse
