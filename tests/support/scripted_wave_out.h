// The scripted output device of the tests: a wave output driver in memory that plays only when
// the test says so. Built into the tests' support library, never into the program.
//
// Threads: the user-interface thread, like the mixer it serves. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/wave_out.h"

namespace platform {

// A driver for tests in which nothing plays until the test says so. Installing it (constructing)
// makes it the driver and the millisecond clock; destroying it puts the previous ones back. It
// serves one open device at a time and records every call it gets, GetPosition included. Notices
// are posted like those of the real drivers; deliverNotices() hands them to their target at once.
class ScriptedWaveOut {
  public:
    enum class Op {
        GetNumDevs,
        GetDevCaps,
        Open,
        Query,
        Prepare,
        Unprepare,
        Write,
        Pause,
        Restart,
        Reset,
        GetPosition,
        Close
    };
    struct Call {
        Op op;
        int deviceId;     // GetDevCaps, Open and Query; else the open device's number
        WAVEHDR* header;  // Prepare, Unprepare and Write; else null
        WaveOutResult result;
    };
    struct Device {
        std::string productName;
        std::uint16_t channels = 2;
        std::uint32_t support = 0;
    };

    // One stereo device, "Scripted Output"; the mapper describes itself as "Scripted Mapper".
    ScriptedWaveOut();
    explicit ScriptedWaveOut(std::vector<Device> devices);
    ~ScriptedWaveOut();
    ScriptedWaveOut(const ScriptedWaveOut&) = delete;
    ScriptedWaveOut& operator=(const ScriptedWaveOut&) = delete;

    // What WAVE_MAPPER describes itself as (a mapper has no device number of its own).
    void setMapper(Device mapper);

    // The open device.
    bool isOpen() const;
    int openDeviceId() const;
    PCMWAVEFORMAT openFormat() const;
    bool isPaused() const;
    std::uint32_t positionBytes() const;

    // Blocks written and not yet finished, oldest first, and the bytes each held when written.
    std::size_t queuedBlockCount() const;
    WAVEHDR* queuedBlock(std::size_t index) const;
    std::vector<std::uint8_t> queuedBytes(std::size_t index) const;
    // Every byte played since the open or the last clearPlayedBytes, in order (a reset does not
    // clear it).
    std::vector<std::uint8_t> playedBytes() const;
    void clearPlayedBytes();

    // Plays the next `count` blocks to their end (fewer when the queue runs out) and posts their
    // notices; returns how many finished. Nothing plays while the device is paused.
    std::size_t finishBlocks(std::size_t count);
    // Plays `bytes` bytes (fewer when the queue runs out), finishing the blocks passed; returns
    // the number of bytes played.
    std::uint32_t playBytes(std::uint32_t bytes);
    // Delivers every posted notice of a finished block now (Qt's posted events of that type).
    static void deliverNotices();

    void setClockMs(std::uint32_t ms);
    void advanceClockMs(std::uint32_t ms);

    // The next call of `op` fails with `result` and changes nothing.
    void failNext(Op op, WaveOutResult result = kWaveOutError);

    const std::vector<Call>& calls() const;
    std::size_t countCalls(Op op) const;
    void clearCalls();

    class State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
