// The mixer allocates nothing while playing: plays come from the pool of 99 entries and blocks
// from the six taken with the device. This binary replaces the global operator new to count
// allocations, and the device functions are wrapped at link time (see CMakeLists.txt) so that
// the scripted device's own bookkeeping is not counted against the mixer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>

#include "tests/wavemix/mixer_fixture.h"
#include "wavemix/convert_internal.h"
#include "wavemix/service_internal.h"

namespace {

using namespace wavemix;

// An allocation counts only while this is true and driverDepth is zero. Tests switch it off before
// they assert, since GoogleTest may allocate for its own messages.
bool countingOn = false;
// A depth rather than a flag, so that when one wrapped call runs inside another, counting resumes
// only after the outer one returns.
int driverDepth = 0;
long allocationsCounted = 0;
// The largest single request counted; a test that reads it must zero it first.
std::size_t largestCountedBytes = 0;
// When positive, the block allocation with this number (1 = the first) fails.
int failingBlockAllocation = 0;
// Advances only while failingBlockAllocation is positive, so a test zeroes it before arming a
// failure.
int blockAllocations = 0;
// When set, the allocation of the device's callback target fails.
bool failingCallbackTarget = false;

// Scope guard around a device call. It cannot be copied, because a copy would lower the depth
// without having raised it.
struct DriverCall {
    DriverCall() { ++driverDepth; }
    ~DriverCall() { --driverDepth; }
    DriverCall(const DriverCall&) = delete;
    DriverCall& operator=(const DriverCall&) = delete;
};

}  // namespace

void* operator new(std::size_t sizeBytes) {
    if (countingOn && driverDepth == 0) {
        ++allocationsCounted;
        if (sizeBytes > largestCountedBytes) largestCountedBytes = sizeBytes;
    }
    // malloc may return null for zero bytes, which would look like a failure here, so at least one
    // byte is requested.
    if (void* memory = std::malloc(sizeBytes != 0 ? sizeBytes : 1)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t sizeBytes) {
    // Passes through the single-object form, so an array allocation is counted exactly once.
    return ::operator new(sizeBytes);
}
void* operator new(std::size_t sizeBytes, const std::nothrow_t&) noexcept {
    // A block is recognised by its size alone, so any other nothrow request of sizeof(TMixBlock)
    // bytes would be numbered too. With the failing number at 4, requests 1 to 3 succeed, the
    // fourth returns null and later ones succeed again.
    if (sizeBytes == sizeof(TMixBlock) && failingBlockAllocation > 0 &&
        ++blockAllocations == failingBlockAllocation) {
        return nullptr;
    }
    if (sizeBytes == sizeof(TCallbackWindow) && failingCallbackTarget) return nullptr;
    try {
        // Going through the throwing form keeps nothrow requests in the count. Its exception has
        // to be caught here, since this function is noexcept.
        return ::operator new(sizeBytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t sizeBytes, const std::nothrow_t& tag) noexcept {
    return ::operator new(sizeBytes, tag);
}
// The replaced forms of new take their memory from malloc, so every form of delete has to hand it
// to free.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

// Each wrapped device function runs with counting suspended.
#define WRAP_DEVICE_CALL(mangled, result, params, args) \
    extern "C" result __real_##mangled params;          \
    extern "C" result __wrap_##mangled params {         \
        DriverCall suspended;                           \
        return __real_##mangled args;                   \
    }

using platform::HWAVEOUT;
using platform::WAVEHDR;
using platform::WaveOutResult;
// The linker matches these by mangled name, which encodes the parameter types. If a device
// function changes its signature, the name here and in the link options must change with it.
WRAP_DEVICE_CALL(_ZN8platform12waveOutWriteEPNS_13WaveOutDeviceEPNS_7WAVEHDRE, WaveOutResult,
                 (HWAVEOUT d, WAVEHDR* h), (d, h))
WRAP_DEVICE_CALL(_ZN8platform12waveOutPauseEPNS_13WaveOutDeviceE, WaveOutResult, (HWAVEOUT d), (d))
WRAP_DEVICE_CALL(_ZN8platform14waveOutRestartEPNS_13WaveOutDeviceE, WaveOutResult, (HWAVEOUT d),
                 (d))
WRAP_DEVICE_CALL(_ZN8platform12waveOutResetEPNS_13WaveOutDeviceE, WaveOutResult, (HWAVEOUT d), (d))
WRAP_DEVICE_CALL(_ZN8platform18waveOutGetPositionEPNS_13WaveOutDeviceEPj, WaveOutResult,
                 (HWAVEOUT d, uint32_t* p), (d, p))
WRAP_DEVICE_CALL(_ZN8platform11timeGetTimeEv, uint32_t, (), ())

namespace {

using mixtest::MixerTest;

// Only counts, since a target that stored its notices could allocate and spoil the measurement.
class CountingTarget final : public TNotifyTarget {
  public:
    void post(uint32_t, int32_t, TLoadedWave*) noexcept override { ++notices; }
    int notices = 0;
};

class AllocationTest : public MixerTest {};

TEST_F(AllocationTest, ABurstOfPlaysAndServicesAllocatesNothing) {
    startSession("[default]\nWaveBlockLen=512\nGoodWavePos=1\n", 8);
    TLoadedWave* waves[] = {loadConstant(0x90, 700), loadConstant(0xA0, 1500),
                            loadConstant(0x70, 300), loadConstant(0xC0, 2600)};
    CountingTarget target;
    // Warm up: Qt's event queue for the notices and the device's bookkeeping grow once.
    play(0, waves[0], 0, 0, &target);
    for (int i = 0; i < 6; ++i) finishBlocks(1);

    // Seven sets, against eight channels, four waves and a repeat every fifth step, so the
    // combinations passed to play recur only after 280 steps. Step 25, for example, uses channel
    // 1, wave 1, MIX_HOLD and the value 2.
    const uint32_t flagSets[] = {0,
                                 MIX_START_NOW,
                                 MIX_CLEAR_QUEUE,
                                 MIX_LRU_CHANNEL,
                                 MIX_HOLD,
                                 0,
                                 MIX_START_NOW | MIX_CLEAR_QUEUE};
    long allocations = 0;
    for (int step = 0; step < 400; ++step) {
        allocationsCounted = 0;
        countingOn = true;
        play(step % 8, waves[step % 4], flagSets[step % 7],
             static_cast<uint16_t>(step % 5 == 0 ? 2 : 0), &target);
        if (step % 3 == 0) {
            // finishBlocks is called on the scripted device directly and not through a wrapped
            // function, so its bookkeeping is excluded by hand. Counting is back on for the
            // delivery, where the mixer responds to the finished block.
            countingOn = false;
            device_->finishBlocks(1);
            countingOn = true;
            platform::ScriptedWaveOut::deliverNotices();
        }
        // Runs at steps 49, 99 and so on up to 399, with counting still on, so flushing every
        // channel is held to the same rule.
        if (step % 50 == 49) WaveMixChannelFlush(session_, 0, MIX_ALL);
        countingOn = false;
        allocations += allocationsCounted;
        // Checked at every step, so a failure names the step that allocated.
        ASSERT_EQ(0, allocationsCounted) << "step " << step;
    }
    EXPECT_EQ(0, allocations);
    // Guards against an empty success: with no notices, the loop would not have exercised the end
    // of a play.
    EXPECT_GT(target.notices, 0) << "plays were heard to their end and reported";
}

TEST_F(AllocationTest, AFailedBlockAllocationLeavesTheDeviceClosedAndNoBlockBehind) {
    writeConfig(nullptr);
    session_ = WaveMixInit();
    // The first, a middle and the last of the six blocks, so the clean-up is tried with none,
    // three and five blocks already allocated.
    for (int failing : {1, 4, 6}) {
        SCOPED_TRACE(failing);
        failingBlockAllocation = failing;
        blockAllocations = 0;
        EXPECT_EQ(mixtest::kMemoryMessage,
                  mixtest::errorOf([&] { WaveMixActivate(session_, true); }));
        // Disarmed before the checks, so a later request of the same size is not refused.
        failingBlockAllocation = 0;
        EXPECT_FALSE(session_->bActive);
        EXPECT_EQ(nullptr, session_->hWaveOut);
        EXPECT_EQ(nullptr, session_->hCallbackWnd);
        EXPECT_FALSE(device_->isOpen());
        EXPECT_EQ(nullptr, wavemix::unit().ring);
    }
    // The same session can still be activated, so the failed attempts left nothing behind that
    // blocks it.
    WaveMixActivate(session_, true);
    EXPECT_TRUE(device_->isOpen());
}

TEST_F(AllocationTest, AConvertedWaveOverTheCapIsRefusedBeforeAnythingIsAllocatedForIt) {
    // 8-bit mono at 11025 Hz into stereo at 44100 Hz: eight bytes out for every byte in.
    writeConfig("[default]\nSamplesPerSec=44\n");
    const TMixConfig stereo = {10, MIX_CFG_CHANNELS, 2, 0};
    session_ = WaveMixInitWithConfig(&stereo);
    // The rate grows by 44100 / 11025 = 4 and the channels by 2, hence eight. One byte more than
    // an eighth of the cap is just too much: for a cap of 800 it would be 101 bytes in and 808
    // out.
    const std::vector<uint8_t> image = mixtest::waveImage(
        1, 11025, 8, std::vector<uint8_t>(wavemix::kMaxSampleBytes / 8 + 1, 0x90));
    TMemoryWaveImage descriptor = {image.data(), image.size()};
    // Zeroed after the image is built, so the image's own storage does not enter the measurement.
    largestCountedBytes = 0;
    countingOn = true;
    const std::string error =
        mixtest::errorOf([&] { WaveMixLoadWave(session_, &descriptor, nullptr, MIX_LOAD_MEMORY); });
    countingOn = false;
    EXPECT_EQ(mixtest::kMemoryMessage, error);
    // A copy of the source would need about image.size() bytes and the converted wave about eight
    // times that. Half the image size rules out both and leaves room for small requests such as
    // the error text.
    EXPECT_LT(largestCountedBytes, image.size() / 2) << "neither result nor source was allocated";
}

TEST_F(AllocationTest, ATakeThatFailsAtAnyPointReleasesWhatItHadTaken) {
    using Op = platform::ScriptedWaveOut::Op;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string expected;
    };
    // Each entry arms one failure and names the message it must produce. The 11 given to the
    // failed Prepare is the number that must reappear in its message.
    const Case cases[] = {
        {"the callback target", [] { failingCallbackTarget = true; },
         "Failed to create callback window"},
        {"opening the device", [this] { device_->failNext(Op::Open, platform::kWaveOutError); },
         "Failed to open waveform output device #1"},
        {"the first block", [] { failingBlockAllocation = 1; }, mixtest::kMemoryMessage},
        {"the last block", [] { failingBlockAllocation = kBlockSlots; }, mixtest::kMemoryMessage},
        {"preparing a block", [this] { device_->failNext(Op::Prepare, 11); },
         "Unable to prepare wave header #11"},
    };
    writeConfig(nullptr);
    session_ = WaveMixInit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device_->clearCalls();
        // Numbering restarts for each case; otherwise requests from the case before would shift
        // which block fails.
        blockAllocations = 0;
        c.arrange();
        EXPECT_EQ(c.expected, mixtest::errorOf([&] { WaveMixActivate(session_, true); }));
        // Both switches are cleared whatever the case armed. A failure set through failNext needs
        // no clearing once the call has used it up.
        failingCallbackTarget = false;
        failingBlockAllocation = 0;
        EXPECT_EQ(0, TCallbackWindow::instances()) << "the callback target is gone";
        EXPECT_FALSE(device_->isOpen());
        size_t opened = 0;
        size_t prepared = 0;
        // A scripted failure is in the log as well, with its error code, so only successful opens
        // and prepares are counted as owing a release.
        for (const auto& call : device_->calls()) {
            opened += call.op == Op::Open && call.result == platform::kWaveOutOk;
            prepared += call.op == Op::Prepare && call.result == platform::kWaveOutOk;
        }
        EXPECT_EQ(opened, device_->countCalls(Op::Close)) << "the device is closed";
        EXPECT_EQ(prepared, device_->countCalls(Op::Unprepare)) << "every prepared block";
        EXPECT_EQ(nullptr, unit().ring);
        EXPECT_FALSE(session_->bActive);
        EXPECT_EQ(nullptr, session_->hWaveOut);
        EXPECT_EQ(nullptr, session_->hCallbackWnd);
        EXPECT_EQ(nullptr, unit().deviceHolder);
    }
    // After all the failures one ordinary activation and deactivation must still work, with the
    // callback target count going to 1 and back to 0.
    WaveMixActivate(session_, true);
    EXPECT_TRUE(device_->isOpen());
    EXPECT_EQ(1, TCallbackWindow::instances());
    WaveMixActivate(session_, false);
    EXPECT_EQ(0, TCallbackWindow::instances());
}

// A check on the counter itself: if the replaced operator new were not in use, the zero counts
// expected above would prove nothing.
TEST_F(AllocationTest, CountingSeesAnAllocation) {
    countingOn = true;
    allocationsCounted = 0;
    auto* probe = new int(7);
    countingOn = false;
    EXPECT_EQ(1, allocationsCounted);
    delete probe;
}

}  // namespace
