// Long random sequences of mixer operations on the scripted device, with the entry and block
// invariants checked after every step; and a soak run of the same operations that checks the
// heap does not grow. The soak's length is SORVANE_SOAK_OPS operations (a million by hand; a
// shorter run by default).
#include <gtest/gtest.h>
#include <malloc.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtimes keep their own heap and count it here (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define SORVANE_SANITIZER_HEAP 1
#endif

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::MixerTest;

class StressTest : public MixerTest {
  protected:
    // Every entry is in exactly one place; every block is free or in the playing queue.
    void checkInvariants(const std::string& step) {
        SCOPED_TRACE(step);
        const wavemix::MixerUnit& unit = wavemix::unit();
        const PlayQueues& queues = playQueues();
        std::map<const TPlayEntry*, int> places;
        for (const TPlayEntry* e = queues.freeList(); e != nullptr; e = e->pNext) {
            ASSERT_LE(++places[e], 1) << "entry twice in the pool";
        }
        if (const TPlayEntry* newest = session_->pHeld) {
            const TPlayEntry* e = newest->pNext;
            for (int guard = 0;; e = e->pNext) {
                ASSERT_LT(++guard, 200) << "held ring does not close";
                ++places[e];
                if (e == newest) break;
            }
        }
        int open = 0;
        for (int c = 0; c < kMixChannels; ++c) {
            if (session_->aQueue[c] == MIX_CLOSED) continue;
            ++open;
            const TPlayEntry* previous = nullptr;
            for (const TPlayEntry* e = session_->aQueue[c]; e != nullptr; e = e->pNext) {
                ASSERT_LT(places.size(), 200u);
                ++places[e];
                EXPECT_EQ(c, e->params.nChannel);
                if (previous != nullptr) {
                    EXPECT_GE(e->nStart, previous->nEnd) << "plays of a channel overlap";
                }
                EXPECT_LE(e->nStart, e->nEnd);
                previous = e;
            }
        }
        EXPECT_EQ(open, session_->nOpenChannels);
        ASSERT_EQ(static_cast<size_t>(wavemix::kEntryPoolSize), places.size())
            << "an entry went missing";
        for (const auto& [entry, count] : places) {
            EXPECT_EQ(1, count) << "entry in more than one place";
            EXPECT_TRUE(queues.isPoolEntry(entry));
        }

        std::set<const TMixBlock*> playing;
        const TMixBlock* last = nullptr;
        for (const TMixBlock* b = unit.playingHead; b != nullptr; b = b->pNext) {
            ASSERT_TRUE(playing.insert(b).second) << "block twice in the playing queue";
            last = b;
        }
        EXPECT_EQ(last, unit.playingTail);
        const bool active = session_->bActive != 0;
        EXPECT_EQ(active, session_->hWaveOut != nullptr);
        EXPECT_EQ(active, session_->hCallbackWnd != nullptr);
        EXPECT_EQ(active, unit.deviceHolder == session_);
        for (int i = 0; i < kBlockSlots; ++i) {
            const TMixBlock* b = unit.ring != nullptr ? unit.ring->block(i) : nullptr;
            if (!active) {
                EXPECT_EQ(nullptr, b);
                continue;
            }
            ASSERT_NE(nullptr, b);
            EXPECT_EQ(b->bFree == 0, playing.count(b) == 1) << "block " << i;
            if (i >= session_->nBlocks) {
                EXPECT_EQ(1, b->bFree) << "block beyond nBlocks taken";
            }
        }
        EXPECT_EQ(active ? playing.size() : 0u,
                  device_->isOpen() ? device_->queuedBlockCount() : 0u)
            << "the device holds exactly the blocks of the playing queue";
    }

    // `afterStep` runs after each step's invariants were checked.
    void runSequence(const char* config, unsigned seed, long steps,
                     const std::function<void(long)>& afterStep = {}) {
        startSession(config, 4);
        std::mt19937 random(seed);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<TLoadedWave*> loaded;
        for (size_t length : {300u, 700u, 1500u, 5000u})
            loaded.push_back(loadConstant(0x90, length));
        const std::set<std::string> expectedErrors = {
            "The specified channel was not open", "Not enough memory",
            "Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)",
            "You must open a channel before you can play a wave",
            "The channel has already been opened"};
        const uint16_t loopChoices[] = {0, 0, 1, 3, 0xFFFF};
        for (long step = 0; step < steps; ++step) {
            std::string what;
            try {
                switch (pick(12)) {
                    case 0:
                    case 1:
                    case 2:
                    case 3: {
                        uint32_t flags = 0;
                        for (uint32_t flag :
                             {MIX_CLEAR_QUEUE, MIX_LRU_CHANNEL, MIX_START_NOW, MIX_HOLD}) {
                            if (pick(4) == 0) flags |= flag;
                        }
                        what = "play";
                        play(pick(8), loaded[pick(4)], flags, loopChoices[pick(5)]);
                        break;
                    }
                    case 4:
                    case 5:
                        what = "finish blocks";
                        if (device_->isOpen()) finishBlocks(1 + pick(3));
                        break;
                    case 6:
                        what = "play bytes and advance the clock";
                        if (device_->isOpen()) device_->playBytes(static_cast<uint32_t>(pick(900)));
                        device_->advanceClockMs(static_cast<uint32_t>(pick(80)));
                        platform::ScriptedWaveOut::deliverNotices();
                        break;
                    case 7:
                        what = "flush";
                        WaveMixChannelFlush(session_, pick(8),
                                            pick(2) ? MIX_ALL : pick(2) * MIX_NO_REMIX);
                        break;
                    case 8:
                        what = "open or close a channel";
                        if (pick(2)) {
                            WaveMixChannelOpen(session_, pick(8), 0);
                        } else {
                            WaveMixChannelClose(session_, pick(8), pick(6) == 0 ? MIX_ALL : 0);
                        }
                        break;
                    case 9: {
                        what = "release and reload a wave";
                        const int index = pick(4);
                        const uint32_t length = loaded[index]->DataLength;
                        std::erase(waves_, loaded[index]);
                        WaveMixReleaseWave(session_, loaded[index]);
                        loaded[index] =
                            loadConstant(static_cast<uint8_t>(0x80 + pick(100)), length);
                        break;
                    }
                    case 10:
                        what = "release or take the device";
                        WaveMixActivate(session_, pick(3) != 0);
                        break;
                    default:
                        what = "deliver notices";
                        platform::ScriptedWaveOut::deliverNotices();
                        break;
                }
            } catch (const EWaveMixError& error) {
                ASSERT_TRUE(expectedErrors.count(error.what())) << what << ": " << error.what();
            }
            checkInvariants("step " + std::to_string(step) + ": " + what);
            if (HasFatalFailure() || HasNonfatalFailure()) return;
            if (afterStep) afterStep(step);
        }
    }

    void endRun() {
        for (TLoadedWave* wave : waves_) WaveMixReleaseWave(session_, wave);
        waves_.clear();
        WaveMixEndSession(session_);
    }
};

// Bytes of heap in use (the sanitizers keep their own heap).
std::size_t heapInUse() {
#ifdef SORVANE_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

long soakOperations() {
#ifdef SORVANE_SANITIZER_HEAP
    // Under the sanitizers a step costs more the longer the run goes (under AddressSanitizer
    // 0.8 ms a step over 20,000 steps, 2.2 ms over 40,000, most of it in its fake-stack
    // allocator), and a full soak outran the test's time limit: theirs is shorter.
    constexpr long kDefaultOperations = 20000;
#else
    constexpr long kDefaultOperations = 100000;
#endif
    const char* text = std::getenv("SORVANE_SOAK_OPS");
    const long operations = text != nullptr ? std::atol(text) : 0;
    return operations > 0 ? operations : kDefaultOperations;
}

TEST_F(StressTest, RandomOperationsKeepEntriesAndBlocksInPlace) {
    struct Case {
        const char* name;
        const char* config;
        unsigned seed;
    };
    const Case cases[] = {
        {"rewrite, device counter", "[default]\nWaveBlockLen=512\nGoodWavePos=1\n", 1},
        {"rewrite, clock", "[default]\nWaveBlockLen=512\nWaveBlocks=2\n", 2},
        {"delay, device counter", "[default]\nWaveBlockLen=700\nGoodWavePos=1\nRemix=2\n", 3},
        {"delay, clock, six blocks", "[default]\nWaveBlockLen=1024\nWaveBlocks=6\nRemix=2\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runSequence(c.config, c.seed, 4000);
        endRun();
        if (HasFailure()) return;
    }
}

TEST_F(StressTest, ASoakOfRandomOperationsKeepsTheHeapFlat) {
    const long operations = soakOperations();
    const long checkpoint = std::max(operations / 20, 1000L);
    // The first checkpoint is taken after the pools, the waves and the device's buffers have
    // all been used at least once; from then on the heap may only wander by what a reloaded
    // wave or a re-opened device takes for a moment.
    constexpr std::size_t kWanderBytes = 64 * 1024;
    std::size_t baseline = 0;
    std::size_t highest = 0;
    const auto started = std::chrono::steady_clock::now();
    runSequence("[default]\nWaveBlockLen=512\nWaveBlocks=4\nRemix=2\n", 20261215, operations,
                [&](long step) {
                    if ((step + 1) % checkpoint != 0) return;
                    // The scripted device's logs grow with every call, and Qt's list of posted
                    // events keeps its room until the loop runs: neither is the mixer's.
                    device_->clearCalls();
                    device_->clearPlayedBytes();
                    QCoreApplication::sendPostedEvents();
                    const std::size_t inUse = heapInUse();
                    if (baseline == 0) baseline = inUse;
                    highest = std::max(highest, inUse);
                    EXPECT_LE(inUse, baseline + kWanderBytes) << "after " << step + 1 << " steps";
                });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    endRun();
    std::printf(
        "soak: %ld operations in %.1f s; heap %zu bytes at the first checkpoint, at most "
        "%zu after\n",
        operations, seconds, baseline, highest);
}

}  // namespace
