// Remixing while sound plays, heard as the player hears it: every case is played with
// position-coded waves on the scripted device, and the bytes the device played are held against
// a model of the timeline. A rewrite goes on from the byte being heard; the delay strategy lets
// the audio already handed over play out. Either way every byte of every other play is heard
// exactly once and in order, the new plays sound where their starts say, and every play heard to
// its end is reported once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::firstDifference;
using mixtest::MixerTest;
using mixtest::positionCoded;
using Bytes = std::vector<uint8_t>;

// Bytes heard before the remix: 80 ms at 11025 bytes per second, inside the second block, so the
// clock and the device counter both read it exactly.
constexpr int32_t kHeardBytes = 882;
constexpr uint32_t kHeardMs = 80;
// Three 512-byte blocks are handed over when the first play starts; the notice of the block
// heard is still on its way when the remix comes.
constexpr int32_t kMixedAhead = 1536;

class RecordingTarget final : public TNotifyTarget {
  public:
    void post(uint32_t message, int32_t channel, TLoadedWave* wave) noexcept override {
        notices.emplace_back(message, channel, wave);
    }
    std::vector<std::tuple<uint32_t, int32_t, TLoadedWave*>> notices;
};

// A play on the model's timeline: `wave` from `start` on.
struct Placed {
    const Bytes* wave;
    int32_t start;
};

// What the player hears: up to `cut` the plays as they were before the remix, from `cut` on the
// plays as they are after it.
Bytes heardModel(const std::vector<Placed>& before, const std::vector<Placed>& after, int32_t cut,
                 size_t count) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) {
        const auto p = static_cast<int32_t>(i);
        int sum = 128;
        for (const Placed& play : p < cut ? before : after) {
            if (p >= play.start && p < play.start + static_cast<int32_t>(play.wave->size())) {
                sum += (*play.wave)[static_cast<size_t>(p - play.start)] - 128;
            }
        }
        out[i] = static_cast<uint8_t>(std::clamp(sum, 0, 255));
    }
    return out;
}

class RemixTest : public MixerTest {};

TEST_F(RemixTest, EveryOtherPlayIsHeardOnceInOrderAndTheNewPlaySoundsWhereItsStartSays) {
    const Bytes a = positionCoded(8000, 1, 79);  // channel 0, sounding from 0
    const Bytes b1200 = positionCoded(1200, 3, 71);
    const Bytes b300 = positionCoded(300, 3, 71);
    const Bytes b3000 = positionCoded(3000, 3, 71);
    const Bytes fresh = positionCoded(1000, 5, 73);  // the new play
    const Bytes behind = positionCoded(700, 7, 67);

    // A case: what sounds before the remix (channel 0 always plays `a` from 0), the action, and
    // where each strategy places what sounds after it. Plays are named by their wave.
    struct Case {
        const char* name;
        std::vector<std::pair<int, const Bytes*>> queuedOnOtherChannels;  // from 0 on
        std::function<void(std::map<const Bytes*, TLoadedWave*>&, TNotifyTarget*)> act;
        std::vector<Placed> afterRewrite;
        std::vector<Placed> afterDelay;
        std::vector<const Bytes*> dropped;  // never reported
    };
    using Waves = std::map<const Bytes*, TLoadedWave*>;
    const Case cases[] = {
        {"a cleared queue on another channel",
         {{1, &b3000}},
         [&](Waves& w, TNotifyTarget* n) { play(1, w[&fresh], MIX_CLEAR_QUEUE, 0, n); },
         {{&a, 0}, {&fresh, kMixedAhead}},
         {{&a, 0}, {&fresh, kMixedAhead}},
         {&b3000}},
        {"starting now on an empty channel",
         {},
         [&](Waves& w, TNotifyTarget* n) { play(1, w[&fresh], MIX_START_NOW, 0, n); },
         {{&a, 0}, {&fresh, kHeardBytes}},
         {{&a, 0}, {&fresh, kMixedAhead}},
         {}},
        {"starting now behind a play that ended before now",
         {{1, &b300}},
         [&](Waves& w, TNotifyTarget* n) { play(1, w[&fresh], MIX_START_NOW, 0, n); },
         {{&a, 0}, {&fresh, 300}},
         {{&a, 0}, {&fresh, kMixedAhead}},
         {}},
        {"starting now behind a play that ends after now",
         {{1, &b1200}},
         [&](Waves& w, TNotifyTarget* n) { play(1, w[&fresh], MIX_START_NOW, 0, n); },
         {{&a, 0}, {&b1200, 0}, {&fresh, 1200}},
         {{&a, 0}, {&b1200, 0}, {&fresh, kMixedAhead}},
         {}},
        {"a held batch whose last play is queued behind the long one",
         {},
         [&](Waves& w, TNotifyTarget* n) {
             play(1, w[&fresh], MIX_START_NOW | MIX_HOLD, 0, n);
             play(0, w[&behind], 0, 0, n);
         },
         {{&a, 0}, {&fresh, kHeardBytes}, {&behind, 8000}},
         // Only the last placed play is moved by the delay; the one that started now keeps its
         // place and is heard from the audio not yet handed over.
         {{&a, 0}, {&fresh, kHeardBytes}, {&behind, 8000}},
         {}},
        {"a flushed channel",
         {{1, &b3000}},
         [&](Waves&, TNotifyTarget*) { WaveMixChannelFlush(session_, 1, 0); },
         {{&a, 0}},
         {{&a, 0}},
         {&b3000}},
    };
    struct Mode {
        const char* name;
        const char* config;
        bool delay;
    };
    const Mode modes[] = {
        {"rewrite, device counter", "[default]\nWaveBlockLen=512\nGoodWavePos=1\n", false},
        {"rewrite, clock", "[default]\nWaveBlockLen=512\n", false},
        {"delay, device counter", "[default]\nWaveBlockLen=512\nGoodWavePos=1\nRemix=2\n", true},
        {"delay, clock", "[default]\nWaveBlockLen=512\nRemix=2\n", true},
    };
    for (const Mode& mode : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode.name) + ": " + c.name);
            startSession(mode.config, 4);
            RecordingTarget target;
            Waves waves;
            for (const Bytes* wave : {&a, &b1200, &b300, &b3000, &fresh, &behind}) {
                waves[wave] = loadSamples(*wave);
            }
            // Held until the last one, so that all of them start together at 0.
            const bool others = !c.queuedOnOtherChannels.empty();
            play(0, waves[&a], others ? MIX_HOLD : 0, 0, &target);
            std::vector<Placed> before = {{&a, 0}};
            for (const auto& [channel, wave] : c.queuedOnOtherChannels) {
                const bool last = wave == c.queuedOnOtherChannels.back().second;
                play(channel, waves[wave], last ? 0 : MIX_HOLD, 0, &target);
                before.push_back({wave, 0});
            }
            ASSERT_EQ(kMixedAhead, session_->nMixPos);
            // Heard, with the block's notice not yet delivered; the clock agrees.
            ASSERT_EQ(static_cast<uint32_t>(kHeardBytes), device_->playBytes(kHeardBytes));
            device_->advanceClockMs(kHeardMs);
            c.act(waves, &target);

            for (int i = 0; i < 100 && device_->queuedBlockCount() > 0; ++i) finishBlocks(1);
            ASSERT_EQ(0u, device_->queuedBlockCount()) << "the mixer kept producing";
            const Bytes heard = device_->playedBytes();
            const std::vector<Placed>& after = mode.delay ? c.afterDelay : c.afterRewrite;
            int32_t lastEnd = 0;
            for (const Placed& p : after) {
                lastEnd = std::max(lastEnd, p.start + static_cast<int32_t>(p.wave->size()));
            }
            EXPECT_GE(heard.size(), static_cast<size_t>(lastEnd)) << "heard to the end";
            const Bytes expected =
                heardModel(before, after, mode.delay ? kMixedAhead : kHeardBytes, heard.size());
            EXPECT_EQ("same", firstDifference(heard, expected));

            // Every play heard to its end is reported once; dropped plays never.
            std::map<TLoadedWave*, int> reported;
            for (const auto& [message, channel, wave] : target.notices) {
                EXPECT_EQ(MM_WOM_DONE, message);
                ++reported[wave];
            }
            for (const Bytes* wave : {&a, &b1200, &b300, &b3000, &fresh, &behind}) {
                const bool queued =
                    wave == &a ||
                    std::any_of(c.queuedOnOtherChannels.begin(), c.queuedOnOtherChannels.end(),
                                [wave](const auto& q) { return q.second == wave; }) ||
                    std::any_of(after.begin(), after.end(),
                                [wave](const Placed& p) { return p.wave == wave; });
                const bool dropped =
                    std::find(c.dropped.begin(), c.dropped.end(), wave) != c.dropped.end();
                EXPECT_EQ(queued && !dropped ? 1 : 0, reported[waves[wave]])
                    << "notices of the wave of " << wave->size() << " bytes";
            }
            EXPECT_EQ(wavemix::kEntryPoolSize, freeEntryCount());

            for (TLoadedWave* wave : waves_) WaveMixReleaseWave(session_, wave);
            waves_.clear();
            WaveMixEndSession(session_);
        }
    }
}

}  // namespace
