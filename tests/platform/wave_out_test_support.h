// Shared by the wave output tests: the application object notices need, a recorder of notices,
// blocks with their own storage, and a bounded wait that runs the event loop.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/wave_out.h"

namespace wave_out_test {

// Notices travel through Qt's event queue, which needs the application object.
class QtApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (QCoreApplication::instance() == nullptr) {
            app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        }
    }
    void TearDown() override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "wave_out_test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

// What the mixer's callback object sees: each notice with the header's flags at delivery.
class NoticeRecorder : public QObject {
  public:
    struct Notice {
        platform::HWAVEOUT device;
        platform::WAVEHDR* header;
        std::uint32_t flags;
    };
    std::vector<Notice> notices;
    // Byte counter of the device when each notice arrived.
    std::vector<std::uint32_t> positions;
    // Called as each notice arrives, after it is recorded.
    std::function<void()> onNotice;

    bool event(QEvent* event) override {
        if (event->type() != platform::WaveOutDoneEvent::eventType()) return QObject::event(event);
        auto* done = static_cast<platform::WaveOutDoneEvent*>(event);
        notices.push_back({done->device(), done->header(), done->header()->dwFlags});
        std::uint32_t position = 0;
        platform::waveOutGetPosition(done->device(), &position);
        positions.push_back(position);
        if (onNotice) onNotice();
        return true;
    }
};

// A block header with its own bytes.
struct Block {
    explicit Block(std::vector<std::uint8_t> content) : bytes(std::move(content)) {
        header.lpData = bytes.data();
        header.dwBufferLength = static_cast<std::uint32_t>(bytes.size());
    }
    Block(std::size_t size, std::uint8_t first) : Block(pattern(size, first)) {}
    static std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t first) {
        std::vector<std::uint8_t> out(size);
        for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(first + i * 7);
        return out;
    }
    std::vector<std::uint8_t> bytes;
    platform::WAVEHDR header{};
};

inline platform::PCMWAVEFORMAT pcm8(std::uint16_t channels, std::uint32_t rate) {
    return {platform::WAVE_FORMAT_PCM, channels, rate, rate * channels, channels, 8};
}

// Runs the event loop until `done` holds or `timeoutMs` passes; returns whether it holds.
inline bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    QTimer tick;  // wakes the loop so the deadline is seen even when nothing else happens
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for `ms` milliseconds: for checking that something does not happen.
inline void runFor(int ms) {
    QDeadlineTimer deadline(ms);
    runUntil([&] { return deadline.hasExpired(); }, ms + 1000);
}

}  // namespace wave_out_test
