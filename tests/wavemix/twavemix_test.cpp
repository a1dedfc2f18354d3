// The TWaveMix component over the scripted output device: what its properties open and close,
// what they leave alone, its play request, and its end.
#include "wavemix/twavemix.h"

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <vector>

#include "tests/wavemix/mixer_fixture.h"

namespace {

using namespace wavemix;

using mixtest::errorOf;
using platform::ScriptedWaveOut;

// The play position follows the device's byte counter, so finished blocks finish plays.
constexpr char kConfig[] = "[default]\nWaveBlockLen=512\nGoodWavePos=1\n";

// The channels whose queue is open, as a mask.
unsigned openMask(hMixSession session) {
    // An open queue with no plays is a null pointer, not MIX_CLOSED, so an idle open channel still
    // sets its bit. With channels 0 to 4 open the result is 0x1F, which is 31.
    unsigned mask = 0;
    for (int c = 0; c < kMixChannels; ++c) {
        if (session->aQueue[c] != MIX_CLOSED) mask |= 1u << c;
    }
    return mask;
}

// Gives -1 for a closed channel and 0 for an open one with nothing queued, so a test can tell the
// two apart. MIX_CLOSED is a marker and not an entry, so it is checked before the loop follows any
// pNext.
int queuedPlays(hMixSession session, int channel) {
    int count = 0;
    if (session->aQueue[channel] == MIX_CLOSED) return -1;
    for (const TPlayEntry* e = session->aQueue[channel]; e != nullptr; e = e->pNext) ++count;
    return count;
}

// Counts the finished-play notices a control receives.
class NoticeCounter : public QObject {
  public:
    // The type check comes first because the cast is valid for that event type alone. Other events
    // go on to QObject, and returning true marks the notice as handled.
    bool event(QEvent* event) override {
        if (event->type() != TWaveMixDoneEvent::eventType()) return QObject::event(event);
        const auto* done = static_cast<TWaveMixDoneEvent*>(event);
        channels.push_back(done->channel());
        return true;
    }
    // Kept in order of arrival with repeats, so comparing it with a one-element vector also shows
    // that no second notice came.
    std::vector<int32_t> channels;
};

class WaveMixComponentTest : public mixtest::MixerTest {
  protected:
    WaveMixComponentTest() { writeConfig(kConfig); }
    // Releasing needs a live session, so component_ must not be null while loaded_ has entries. A
    // test that destroys its component either loads no wave, empties loaded_ first or builds
    // another component. The members go after this body and before the base fixture.
    ~WaveMixComponentTest() override {
        for (TLoadedWave* wave : loaded_) component_->ReleaseWave(wave);
    }

    // The window's design: the component built, then Activated, then Channels.
    void buildAsDesigned(std::uint8_t channels = 31) {
        // make_unique builds the new component before the assignment destroys the old one, and a
        // second component fails while the first lives. So component_ must be empty on entry.
        component_ = std::make_unique<TWaveMix>();
        component_->SetActivated(true);
        component_->SetChannels(channels);
    }
    // A wave of `bytes` samples of one value, loaded through the component's session.
    TLoadedWave* load(std::size_t bytes, uint8_t value = 0x90) {
        const std::vector<uint8_t> image =
            mixtest::waveImage(1, 11025, 8, std::vector<uint8_t>(bytes, value));
        // The source only points into image, which must therefore outlive the load call below.
        TMemoryWaveImage source = {image.data(), image.size()};
        TLoadedWave* wave =
            WaveMixLoadWave(component_->session(), &source, nullptr, MIX_LOAD_MEMORY);
        loaded_.push_back(wave);
        return wave;
    }
    hMixSession session() const { return component_->session(); }

    std::unique_ptr<TWaveMix> component_;
    std::vector<TLoadedWave*> loaded_;
};

TEST_F(WaveMixComponentTest, BuildingAsDesignedTakesTheDeviceThenOpensChannelsZeroToFour) {
    component_ = std::make_unique<TWaveMix>();
    EXPECT_FALSE(component_->Activated());
    EXPECT_EQ(0, component_->Channels());
    EXPECT_FALSE(device_->isOpen());
    EXPECT_EQ(0u, openMask(session()));
    EXPECT_EQ(24, component_->playParams().wSize);
    EXPECT_EQ(session(), component_->playParams().hMixSession);

    component_->SetActivated(true);
    EXPECT_TRUE(device_->isOpen());
    EXPECT_TRUE(component_->Activated());
    component_->SetChannels(31);
    EXPECT_EQ(0x1Fu, openMask(session()));
    EXPECT_EQ(31, component_->Channels());
}

TEST_F(WaveMixComponentTest, SettingAPropertyToItsValueMakesNoMixerCall) {
    buildAsDesigned();
    TLoadedWave* wave = load(4000);
    component_->Play(0, wave, nullptr, 0, 0);
    // Drops the Open recorded while building, so the counts below cover the repeated settings
    // alone.
    device_->clearCalls();

    // Opening an open channel or taking the device twice would fail or drop the queued play.
    EXPECT_EQ("no error", errorOf([&] { component_->SetActivated(true); }));
    EXPECT_EQ("no error", errorOf([&] { component_->SetChannels(31); }));
    EXPECT_EQ(1, queuedPlays(session(), 0));
    EXPECT_EQ(0u, device_->countCalls(ScriptedWaveOut::Op::Open));
    EXPECT_EQ(0u, device_->countCalls(ScriptedWaveOut::Op::Reset));

    // The first call closes the device. The second finds the value already false, so the count of
    // Close stays at one.
    component_->SetActivated(false);
    component_->SetActivated(false);
    EXPECT_EQ(1u, device_->countCalls(ScriptedWaveOut::Op::Close));
}

TEST_F(WaveMixComponentTest, ChannelMasksOpenAndCloseOnlyWhatChanges) {
    struct Case {
        const char* name;
        std::uint8_t from;
        std::uint8_t to;
        unsigned openAfter;
        int playsLeftOnChannel0;  // -1: channel 0 closed
        int playsLeftOnChannel1;
    };
    const Case cases[] = {
        {"31 to 30 closes channel 0 alone, dropping its plays", 31, 30, 0x1E, -1, 1},
        {"31 to 0 closes every channel", 31, 0, 0x00, -1, -1},
        {"31 to 255 opens the closed channels and keeps the queues", 31, 255, 0xFF, 1, 1},
        {"255 to 254 closes channel 0 alone", 255, 254, 0xFE, -1, 1},
        {"255 to 127 closes channel 7 alone", 255, 127, 0x7F, 1, 1},
        {"127 to 255 opens channel 7 alone", 127, 255, 0xFF, 1, 1},
        {"3 to 6 closes 0 and opens 2", 3, 6, 0x06, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildAsDesigned(c.from);
        TLoadedWave* wave = load(4000);
        // Each starting mask in the table has bits 0 and 1 set, so both plays find an open
        // channel.
        component_->Play(0, wave, nullptr, 0, 0);
        component_->Play(1, wave, nullptr, 0, 0);

        // The bits that differ decide what is touched. From 3 to 6 they are 3 ^ 6 = 5, bits 0 and
        // 2: channel 0 closes and loses its play, channel 2 opens, and channel 1 keeps its play.
        component_->SetChannels(c.to);
        EXPECT_EQ(c.to, component_->Channels());
        EXPECT_EQ(c.openAfter, openMask(session()));
        EXPECT_EQ(c.playsLeftOnChannel0, queuedPlays(session(), 0));
        EXPECT_EQ(c.playsLeftOnChannel1, queuedPlays(session(), 1));

        // The waves are released while their session still exists. Clearing the list keeps the
        // fixture's destructor from releasing them again, and the reset lets the next round build
        // its own component.
        for (TLoadedWave* loaded : loaded_) component_->ReleaseWave(loaded);
        loaded_.clear();
        component_.reset();
    }
}

TEST_F(WaveMixComponentTest, AllChannelFormsAreOneCallAndOtherMasksGoChannelByChannel) {
    // A channel closed behind the component's back shows which form a change uses: the
    // all-channel forms accept it, a change of that channel alone fails on it.
    buildAsDesigned();
    // 31 and 23 differ by 8, which is bit 3, so the change below comes down to closing channel 3
    // by itself.
    WaveMixChannelClose(session(), 3, 0);
    EXPECT_EQ("The specified channel was not open", errorOf([&] { component_->SetChannels(23); }));
    // Channels 0 to 2 needed no call; the mask still says channel 3 is open.
    EXPECT_EQ(31, component_->Channels());
    EXPECT_EQ("no error", errorOf([&] { component_->SetChannels(0); }));
    EXPECT_EQ(0u, openMask(session()));

    // The component's mask is 0 here while channel 5 is open in the session. 32 is bit 5 alone, so
    // that change tries to open the channel a second time, and the failure leaves the mask at 0.
    WaveMixChannelOpen(session(), 5, 0);
    EXPECT_EQ("The channel has already been opened", errorOf([&] { component_->SetChannels(32); }));
    EXPECT_EQ(0, component_->Channels());
    EXPECT_EQ("no error", errorOf([&] { component_->SetChannels(255); }));
    EXPECT_EQ(0xFFu, openMask(session()));
}

TEST_F(WaveMixComponentTest, AFailedActivationKeepsTheOldValue) {
    component_ = std::make_unique<TWaveMix>();
    device_->failNext(ScriptedWaveOut::Op::Open, platform::kWaveOutError);
    const std::string error = errorOf([&] { component_->SetActivated(true); });
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // rest of the message free.
    EXPECT_EQ(0u, error.rfind("Failed to open waveform output device #", 0)) << error;
    EXPECT_FALSE(component_->Activated());
    // The retry reaches the device only because the failed call left the property false. Had it
    // become true, this would count as no change and do nothing.
    component_->SetActivated(true);
    EXPECT_TRUE(component_->Activated());
}

TEST_F(WaveMixComponentTest, ASecondComponentFailsWhileTheFirstLives) {
    buildAsDesigned();
    // The constructor throws, so second is never complete and its destructor does not run. The
    // first component's session is not ended by the failed attempt.
    EXPECT_EQ("Session already initialized", errorOf([] { TWaveMix second; }));
    // The first keeps its session and device.
    EXPECT_TRUE(device_->isOpen());
    component_.reset();
    EXPECT_EQ("no error", errorOf([] { TWaveMix after; }));
}

TEST_F(WaveMixComponentTest, PlayFillsTheOneRequestAndNotifiesOnlyAGivenControl) {
    buildAsDesigned();
    TLoadedWave* wave = load(300);
    NoticeCounter control;

    component_->Play(1, wave, nullptr, MIX_START_NOW, 2);
    // A reference to the component's single request, so the next Play changes what it shows. The
    // values of the first play are checked before that.
    const TPlayParams& params = component_->playParams();
    EXPECT_EQ(1, params.nChannel);
    EXPECT_EQ(wave, params.pWave);
    EXPECT_EQ(nullptr, params.hNotifyWnd);
    EXPECT_EQ(MIX_START_NOW, params.dwFlags);
    EXPECT_EQ(2, params.wLoops);

    component_->Play(2, wave, &control, 0, 0);
    EXPECT_NE(nullptr, component_->playParams().hNotifyWnd);
    EXPECT_EQ(24, component_->playParams().wSize);

    // The limit of 20 rounds ends the loop even if the wave stays in use, so a stuck play fails
    // the expectation below instead of hanging the test.
    for (int round = 0; round < 20 && WaveMixWaveInUse(session(), wave); ++round) finishBlocks(1);
    // No event loop runs in the test, so posted notices reach the control when this call delivers
    // them.
    QCoreApplication::sendPostedEvents(&control);
    EXPECT_FALSE(WaveMixWaveInUse(session(), wave));
    EXPECT_EQ(std::vector<int32_t>{2}, control.channels);
}

TEST_F(WaveMixComponentTest, ANoticeForAControlThatIsGoneIsDropped) {
    buildAsDesigned();
    TLoadedWave* wave = load(300);
    auto control = std::make_unique<NoticeCounter>();
    component_->Play(0, wave, control.get(), 0, 0);
    // The control goes while its play is still queued, so the play finishes with nobody left to
    // tell.
    control.reset();
    for (int round = 0; round < 20 && WaveMixWaveInUse(session(), wave); ++round) finishBlocks(1);
    EXPECT_FALSE(WaveMixWaveInUse(session(), wave));
    QCoreApplication::sendPostedEvents();
    // A new control at any address gets notices of its own plays only.
    NoticeCounter later;
    // Channel 3 differs from the channel 0 of the earlier play, so a stray old notice would show
    // up as an extra 0 in the list.
    component_->Play(3, wave, &later, 0, 0);
    for (int round = 0; round < 20 && WaveMixWaveInUse(session(), wave); ++round) finishBlocks(1);
    QCoreApplication::sendPostedEvents(&later);
    EXPECT_EQ(std::vector<int32_t>{3}, later.channels);
}

TEST_F(WaveMixComponentTest, AWaveIsInUseUntilItsLastPlayHasBeenHeard) {
    buildAsDesigned();
    TLoadedWave* wave = load(600);
    TLoadedWave* other = load(600);
    EXPECT_FALSE(WaveMixWaveInUse(session(), wave));

    component_->Play(0, wave, nullptr, MIX_HOLD, 0);
    EXPECT_TRUE(WaveMixWaveInUse(session(), wave)) << "held";
    component_->Play(1, other, nullptr, 0, 0);
    component_->Play(0, wave, nullptr, 0, 0);
    EXPECT_TRUE(WaveMixWaveInUse(session(), wave)) << "queued twice";
    EXPECT_TRUE(WaveMixWaveInUse(session(), other));

    // 1200 bytes of the wave are mixed into the first blocks but not all heard yet.
    finishBlocks(1);
    // One block is 512 bytes, so at least 1200 - 512 = 688 bytes of the two plays are still to be
    // heard.
    EXPECT_TRUE(WaveMixWaveInUse(session(), wave)) << "still being heard";
    for (int round = 0; round < 20 && WaveMixWaveInUse(session(), wave); ++round) finishBlocks(1);
    EXPECT_FALSE(WaveMixWaveInUse(session(), wave));
    EXPECT_FALSE(WaveMixWaveInUse(session(), other));
    EXPECT_EQ("Invalid Session handle", errorOf([&] { WaveMixWaveInUse(nullptr, wave); }));
}

TEST_F(WaveMixComponentTest, DestroyingItWithQueuedPlaysDropsThemAndEndsTheSession) {
    buildAsDesigned(255);
    TLoadedWave* wave = load(5000, 0xA0);
    for (int channel = 0; channel < kMixChannels; ++channel) {
        component_->Play(channel, wave, nullptr, 0, 3);
    }
    ASSERT_TRUE(device_->isOpen());
    // Taken while each channel's play holds one entry of the pool. Comparing against this count
    // shows that exactly those kMixChannels entries come back, whatever the size of the pool.
    const int freeWhilePlaying = freeEntryCount();

    component_.reset();
    EXPECT_FALSE(device_->isOpen());
    EXPECT_EQ(1u, device_->countCalls(ScriptedWaveOut::Op::Close));
    EXPECT_EQ(nullptr, wavemix::unit().liveSession);
    EXPECT_EQ(freeWhilePlaying + kMixChannels, freeEntryCount());
    // The wave is still its owner's: intact, and releasable through the next session.
    for (uint32_t i = 0; i < wave->DataLength; ++i) ASSERT_EQ(0xA0, wave->Data[i]) << i;
    // The fixture's destructor releases the wave through component_, so a new component must stand
    // in place of the destroyed one.
    component_ = std::make_unique<TWaveMix>();
}

}  // namespace
