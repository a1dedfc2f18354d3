// The scripted driver: a device in memory that plays only when the test says so.
#include "tests/support/scripted_wave_out.h"

#include <QCoreApplication>
#include <array>
#include <deque>
#include <optional>

#include "platform/output_gain.h"
#include "platform/wave_out_internal.h"

namespace platform {

// Declared ahead because State points at the open device while the device itself holds State.
class ScriptedDevice;

// The one record behind the test's handle, the driver and the open device. All three hold it by
// shared_ptr, so a device that outlives the ScriptedWaveOut still has valid state to work on.
class ScriptedWaveOut::State {
  public:
    // The bytes are the queue's own copy, while the header stays the caller's and must live until
    // the block is returned. playedBytes is the cursor into the copy; the block is finished once
    // it equals bytes.size().
    struct Written {
        WAVEHDR* header;
        std::vector<std::uint8_t> bytes;
        std::size_t playedBytes = 0;
    };

    // Records the call; a failure set for `op` is used up and returned instead of running it.
    std::optional<WaveOutResult> intercept(Op op, int deviceId, WAVEHDR* header) {
        auto& failure = failures[static_cast<std::size_t>(op)];
        if (failure) {
            const WaveOutResult result = *failure;
            failure.reset();
            calls.push_back({op, deviceId, header, result});
            return result;
        }
        // Nothing is logged on this path: the caller carries out the operation and logs it through
        // record, so a call leaves one entry whether it was made to fail or not.
        return std::nullopt;
    }

    WaveOutResult record(Op op, int deviceId, WAVEHDR* header, WaveOutResult result) {
        calls.push_back({op, deviceId, header, result});
        return result;
    }

    // Null means there is no such device. The mapper is tested before the range check, and it
    // exists only while there is at least one device to map to. With two devices, 0 and 1 are
    // found and 2 gives null.
    const Device* describe(int deviceId) const {
        if (deviceId == WAVE_MAPPER) return devices.empty() ? nullptr : &mapper;
        if (deviceId < 0 || static_cast<std::size_t>(deviceId) >= devices.size()) return nullptr;
        return &devices[static_cast<std::size_t>(deviceId)];
    }

    std::vector<Device> devices;
    Device mapper{"Scripted Mapper"};
    std::vector<Call> calls;
    // Indexed by the value of Op, so the size has to match its twelve enumerators; an added Op
    // needs another slot. A slot holds one pending failure at most.
    std::array<std::optional<WaveOutResult>, 12> failures;
    std::uint32_t clockMs = 0;

    // Not owned: the caller of open holds the unique_ptr. Null means that no device is open, which
    // is also what lets the next open succeed.
    ScriptedDevice* device = nullptr;
    // This and the format keep their values after a close, so the Close entry can still be logged
    // with the right number.
    int deviceId = 0;
    PCMWAVEFORMAT format{};
    bool paused = false;
    std::uint32_t positionBytes = 0;
    // New blocks go in at the back and playing takes from the front, so blocks finish in the order
    // they were written.
    std::deque<Written> queue;
    std::vector<std::uint8_t> played;

    // The driver this one replaced, put back when the ScriptedWaveOut goes.
    std::shared_ptr<WaveOutDriver> replaced;
};

class ScriptedDevice final : public WaveOutDevice {
  public:
    ScriptedDevice(std::shared_ptr<ScriptedWaveOut::State> state, QObject* noticeTarget)
        : WaveOutDevice(noticeTarget), state_(std::move(state)) {}

    // After close the pointer is already null, and another device may have been opened since, so
    // it is cleared only if it still names this one.
    ~ScriptedDevice() override {
        if (state_->device == this) state_->device = nullptr;
    }

    using Op = ScriptedWaveOut::Op;

    WaveOutResult prepare(WAVEHDR* header) override {
        if (auto failed = state_->intercept(Op::Prepare, state_->deviceId, header)) return *failed;
        // The base class does the work on the header. It runs as an argument of record, so the
        // logged result is the real one; a scripted failure returns earlier and leaves the header
        // untouched.
        return state_->record(Op::Prepare, state_->deviceId, header,
                              WaveOutDevice::prepare(header));
    }

    WaveOutResult unprepare(WAVEHDR* header) override {
        if (auto failed = state_->intercept(Op::Unprepare, state_->deviceId, header)) {
            return *failed;
        }
        return state_->record(Op::Unprepare, state_->deviceId, header,
                              WaveOutDevice::unprepare(header));
    }

    WaveOutResult write(WAVEHDR* header) override {
        if (auto failed = state_->intercept(Op::Write, state_->deviceId, header)) return *failed;
        return state_->record(Op::Write, state_->deviceId, header, WaveOutDevice::write(header));
    }

    WaveOutResult pause() override {
        if (auto failed = state_->intercept(Op::Pause, state_->deviceId, nullptr)) return *failed;
        // Only the flag changes. The queue and position stay, and play tests the flag before every
        // step.
        state_->paused = true;
        return state_->record(Op::Pause, state_->deviceId, nullptr, kWaveOutOk);
    }

    WaveOutResult restart() override {
        if (auto failed = state_->intercept(Op::Restart, state_->deviceId, nullptr)) {
            return *failed;
        }
        state_->paused = false;
        return state_->record(Op::Restart, state_->deviceId, nullptr, kWaveOutOk);
    }

    WaveOutResult reset() override {
        if (auto failed = state_->intercept(Op::Reset, state_->deviceId, nullptr)) return *failed;
        // Logged before the blocks go back, so the Reset entry comes ahead of any call made in
        // answer to a returned block.
        state_->record(Op::Reset, state_->deviceId, nullptr, kWaveOutOk);
        std::deque<ScriptedWaveOut::State::Written> returned;
        // The queue is emptied and the position zeroed before the first returnBlock, so code
        // reached from there sees a device that has already been reset. The paused flag and the
        // played bytes are left alone.
        returned.swap(state_->queue);
        state_->positionBytes = 0;
        for (const auto& written : returned) returnBlock(written.header);
        return kWaveOutOk;
    }

    // On a scripted failure the caller's variable is not written.
    WaveOutResult position(std::uint32_t* bytesPlayed) override {
        if (auto failed = state_->intercept(Op::GetPosition, state_->deviceId, nullptr)) {
            return *failed;
        }
        *bytesPlayed = state_->positionBytes;
        return state_->record(Op::GetPosition, state_->deviceId, nullptr, kWaveOutOk);
    }

    WaveOutResult close() override {
        // A failed close returns here with the device still open and its queue intact, so close
        // can be tried again.
        if (auto failed = state_->intercept(Op::Close, state_->deviceId, nullptr)) return *failed;
        // Unlike reset, this uses returnBlockSilently, and notices still pending are dropped
        // afterwards, because the device is going away.
        for (const auto& written : state_->queue) returnBlockSilently(written.header);
        state_->queue.clear();
        dropPendingNotices();
        state_->device = nullptr;
        return state_->record(Op::Close, state_->deviceId, nullptr, kWaveOutOk);
    }

    // Plays up to `bytes` bytes of the queue, returning the blocks it finishes in order.
    std::uint32_t play(std::uint32_t bytes, std::size_t maxBlocks, std::size_t* finished) {
        std::uint32_t playedBytes = 0;
        *finished = 0;
        // Playing stops at whichever comes first: a pause, an empty queue, the byte limit or the
        // block limit.
        while (!state_->paused && !state_->queue.empty() && playedBytes < bytes &&
               *finished < maxBlocks) {
            auto& front = state_->queue.front();
            const std::size_t left = front.bytes.size() - front.playedBytes;
            // With blocks of 100 and 50 bytes and a limit of 120, the first round takes min(100,
            // 120) = 100 and finishes a block; the second takes min(50, 20) = 20 and leaves 30
            // bytes queued. The result is 120 with one block finished.
            const std::size_t now = std::min<std::size_t>(left, bytes - playedBytes);
            state_->played.insert(
                state_->played.end(),
                front.bytes.begin() + static_cast<std::ptrdiff_t>(front.playedBytes),
                front.bytes.begin() + static_cast<std::ptrdiff_t>(front.playedBytes + now));
            front.playedBytes += now;
            playedBytes += static_cast<std::uint32_t>(now);
            state_->positionBytes += static_cast<std::uint32_t>(now);
            // An empty block passes this test at once with nothing played, so it cannot stall the
            // loop.
            if (front.playedBytes == front.bytes.size()) {
                // Copied out first, because pop_front destroys the element that front refers to.
                // The block is returned last, when the queue, count and position are already up to
                // date.
                WAVEHDR* header = front.header;
                state_->queue.pop_front();
                ++*finished;
                returnBlock(header);
            }
        }
        return playedBytes;
    }

  protected:
    WaveOutResult queueBlock(WAVEHDR* header) override {
        // Kept as the mixer's 8-bit bytes at the player's volume, as the capture driver keeps them.
        std::vector<std::uint8_t> bytes(header->dwBufferLength);
        // Converted while the block is being written, so later changes to lpData or to the volume
        // do not alter what is played.
        toOutputSamples(header->lpData, bytes.size(), OutputSamples::kUnsigned8, bytes.data());
        state_->queue.push_back({header, std::move(bytes)});
        return kWaveOutOk;
    }

  private:
    std::shared_ptr<ScriptedWaveOut::State> state_;
};

namespace {

class ScriptedDriver final : public WaveOutDriver {
  public:
    using Op = ScriptedWaveOut::Op;
    explicit ScriptedDriver(std::shared_ptr<ScriptedWaveOut::State> state)
        : state_(std::move(state)) {}

    std::uint32_t deviceCount() override {
        // A count has no room for an error code, so a scripted failure shows to the caller as zero
        // devices; the code itself is found only in the call log.
        if (auto failed = state_->intercept(Op::GetNumDevs, 0, nullptr)) return 0;
        const auto count = static_cast<std::uint32_t>(state_->devices.size());
        state_->record(Op::GetNumDevs, 0, nullptr, kWaveOutOk);
        return count;
    }

    WaveOutResult capabilities(int deviceId, WAVEOUTCAPS* caps) override {
        if (auto failed = state_->intercept(Op::GetDevCaps, deviceId, nullptr)) return *failed;
        const ScriptedWaveOut::Device* device = state_->describe(deviceId);
        // An unknown number leaves caps unwritten.
        if (!device) return state_->record(Op::GetDevCaps, deviceId, nullptr, kWaveOutBadDeviceId);
        setProductName(caps, device->productName);
        caps->wChannels = device->channels;
        caps->dwSupport = device->support;
        return state_->record(Op::GetDevCaps, deviceId, nullptr, kWaveOutOk);
    }

    // The device number is judged before the format, so a call with both wrong reports the bad
    // device. Whether a device is already open plays no part here; only open checks that.
    WaveOutResult query(int deviceId, const PCMWAVEFORMAT& format) override {
        if (auto failed = state_->intercept(Op::Query, deviceId, nullptr)) return *failed;
        WaveOutResult result = kWaveOutOk;
        if (!state_->describe(deviceId)) {
            result = kWaveOutBadDeviceId;
        } else if (!isPlayableFormat(format)) {
            result = kWaveOutBadFormat;
        }
        return state_->record(Op::Query, deviceId, nullptr, result);
    }

    // Makes the same checks as query and then refuses a second device while one is open. The
    // caller's pointer is written only on success.
    WaveOutResult open(int deviceId, const PCMWAVEFORMAT& format, QObject* noticeTarget,
                       std::unique_ptr<WaveOutDevice>* device) override {
        if (auto failed = state_->intercept(Op::Open, deviceId, nullptr)) return *failed;
        WaveOutResult result = kWaveOutOk;
        if (!state_->describe(deviceId)) {
            result = kWaveOutBadDeviceId;
        } else if (!isPlayableFormat(format)) {
            result = kWaveOutBadFormat;
        } else if (state_->device != nullptr) {
            result = kWaveOutAllocated;
        }
        if (result == kWaveOutOk) {
            auto opened = std::make_unique<ScriptedDevice>(state_, noticeTarget);
            // The raw pointer is noted before ownership moves to the caller; from then on close or
            // the device's destructor must clear it.
            state_->device = opened.get();
            state_->deviceId = deviceId;
            state_->format = format;
            state_->paused = false;
            // Each open starts with an empty queue, no played bytes and position zero. The clock,
            // the call log and pending failures carry over.
            state_->positionBytes = 0;
            state_->queue.clear();
            state_->played.clear();
            *device = std::move(opened);
        }
        return state_->record(Op::Open, deviceId, nullptr, result);
    }

    // Neither logged nor open to failNext: Op has no value for it.
    std::uint32_t clockMs() override { return state_->clockMs; }

  private:
    std::shared_ptr<ScriptedWaveOut::State> state_;
};

}  // namespace

ScriptedWaveOut::ScriptedWaveOut() : ScriptedWaveOut({Device{"Scripted Output"}}) {}

ScriptedWaveOut::ScriptedWaveOut(std::vector<Device> devices) : state_(std::make_shared<State>()) {
    state_->devices = std::move(devices);
    // The devices are in place before the driver is installed. The driver handed back is kept so
    // that the destructor can restore it.
    state_->replaced = exchangeWaveOutDriver(std::make_shared<ScriptedDriver>(state_));
}

// Nested instances must go in reverse order of creation, or an earlier driver would be put back
// over one still in use.
ScriptedWaveOut::~ScriptedWaveOut() {
    exchangeWaveOutDriver(std::move(state_->replaced));
}

void ScriptedWaveOut::setMapper(Device mapper) {
    state_->mapper = std::move(mapper);
}

bool ScriptedWaveOut::isOpen() const {
    return state_->device != nullptr;
}
// Still the last opened number after a close, and 0 before the first open, so check isOpen first.
int ScriptedWaveOut::openDeviceId() const {
    return state_->deviceId;
}
PCMWAVEFORMAT ScriptedWaveOut::openFormat() const {
    return state_->format;
}
bool ScriptedWaveOut::isPaused() const {
    return state_->paused;
}
std::uint32_t ScriptedWaveOut::positionBytes() const {
    return state_->positionBytes;
}

std::size_t ScriptedWaveOut::queuedBlockCount() const {
    return state_->queue.size();
}

WAVEHDR* ScriptedWaveOut::queuedBlock(std::size_t index) const {
    return index < state_->queue.size() ? state_->queue[index].header : nullptr;
}

// The whole block as written, including any part already played; empty when the index is out of
// range.
std::vector<std::uint8_t> ScriptedWaveOut::queuedBytes(std::size_t index) const {
    return index < state_->queue.size() ? state_->queue[index].bytes : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> ScriptedWaveOut::playedBytes() const {
    return state_->played;
}

void ScriptedWaveOut::clearPlayedBytes() {
    state_->played.clear();
    state_->played.shrink_to_fit();
}

std::size_t ScriptedWaveOut::finishBlocks(std::size_t count) {
    if (!state_->device) return 0;
    std::size_t finished = 0;
    // The byte limit is the largest 32-bit value, so in practice the block count decides where
    // playing stops.
    state_->device->play(~std::uint32_t{0}, count, &finished);
    return finished;
}

std::uint32_t ScriptedWaveOut::playBytes(std::uint32_t bytes) {
    if (!state_->device) return 0;
    std::size_t finished = 0;
    // Here the block limit is the largest possible, so only the byte count stops it. A block
    // reached but not passed stays queued with its cursor moved.
    return state_->device->play(bytes, ~std::size_t{0}, &finished);
}

void ScriptedWaveOut::deliverNotices() {
    // A null receiver makes Qt deliver to every object of the calling thread, so this must run on
    // the thread the notice target lives in.
    QCoreApplication::sendPostedEvents(nullptr, WaveOutDoneEvent::eventType());
}

void ScriptedWaveOut::setClockMs(std::uint32_t ms) {
    state_->clockMs = ms;
}
void ScriptedWaveOut::advanceClockMs(std::uint32_t ms) {
    // Unsigned arithmetic wraps: 4294967295 plus 2 gives 1. Tests can use this to cross the end of
    // the clock's range.
    state_->clockMs += ms;
}

void ScriptedWaveOut::failNext(Op op, WaveOutResult result) {
    // A second failure set for the same op before it is used replaces the first; they do not queue
    // up.
    state_->failures[static_cast<std::size_t>(op)] = result;
}

// A reference to the live log: later device calls append to it and can move its elements, so copy
// what must outlast them.
const std::vector<ScriptedWaveOut::Call>& ScriptedWaveOut::calls() const {
    return state_->calls;
}

std::size_t ScriptedWaveOut::countCalls(Op op) const {
    std::size_t count = 0;
    // Calls that failed count too; look at the result in calls() to tell them apart.
    for (const Call& call : state_->calls) count += call.op == op;
    return count;
}

void ScriptedWaveOut::clearCalls() {
    state_->calls.clear();
    state_->calls.shrink_to_fit();
}

}  // namespace platform
