// Paces the frames of the window's timer: a tick starts a frame only when the clock has passed
// `next_frame_time`, which then moves to the clock (read again) plus 80 ms. With ticks every
// 50 ms that is a frame on about every second tick, never two within 80 ms. The clock is the
// steady one, so setting the system time back does not stop the frames; tests give their own.
// User-interface thread only.
#pragma once

#include <chrono>
#include <functional>

namespace game {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFramePeriod{80};

    explicit FramePacer(std::function<Clock::time_point()> now = Clock::now)
        : now_(std::move(now)) {}

    // True when a frame is due now; then the next one is due 80 ms later.
    bool startFrame() {
        if (now_() <= next_frame_time_) return false;
        next_frame_time_ = now_() + kFramePeriod;
        return true;
    }

    Clock::time_point next_frame_time() const { return next_frame_time_; }

  private:
    std::function<Clock::time_point()> now_;
    Clock::time_point next_frame_time_{};
};

}  // namespace game
