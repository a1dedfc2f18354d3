/*
 * Creates mixer sessions on scripted wave devices and checks the record, the error text or the log
 * that creation leaves. The table tests share one path: install the devices, write the settings,
 * then create the session, since creation takes its values from both. The live session is
 * process-wide (`wavemix::unit().liveSession`) and a second creation is refused while one lives,
 * so a case that gets a session ends it before the next case begins. The last two tests need no
 * fixture: one runs this program again as a child with its own environment, the other reads
 * message texts.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/log.h"
#include "tests/wavemix/mixer_fixture.h"
#include "wavemix/service_internal.h"

namespace {

using namespace wavemix;

using mixtest::errorOf;
using mixtest::MixerTest;
using Device = platform::ScriptedWaveOut::Device;

class SessionTest : public MixerTest {};

// The defaults are what a single stereo device yields with no settings file and no config: mono
// even though the device has two channels, 11025 Hz, three blocks of 2048 bytes. A case therefore
// states only what its setting changes, and a field it leaves alone is still checked against the
// default.
struct Expected {
    int deviceId = 0;
    const char* section = "Scripted Output";
    uint16_t channels = 1;
    uint32_t rate = 11025;
    int blocks = 3;
    int blockLen = 2048;
    uint8_t goodWavePos = 0;
    TRemixProc remix = RemixRewrite;
};

TEST_F(SessionTest, SettingsComeFromWaveMixIniAndTheConfig) {
    // The first number is the size the record claims. The same stereo request is honoured with 10
    // and ignored as a whole with 12. The flag names the value that counts, so the zero left in
    // the other place asks for nothing.
    const TMixConfig stereo = {10, MIX_CFG_CHANNELS, 2, 0};
    const TMixConfig stereoWrongSize = {12, MIX_CFG_CHANNELS, 2, 0};
    const TMixConfig rate22 = {10, MIX_CFG_RATE, 0, 22};
    const TMixConfig rate16 = {10, MIX_CFG_RATE, 0, 16};
    struct Case {
        const char* name;
        const char* ini;  // nullptr: no file
        std::vector<Device> devices;
        const TMixConfig* config;
        Expected expected;
    };
    const std::vector<Device> oneStereo = {{"Scripted Output", 2, 0}};
    const std::vector<Device> oneMono = {{"Scripted Output", 1, 0}};
    const std::vector<Device> two = {{"Scripted Output", 2, 0}, {"Second Output", 2, 0}};
    // Each call starts from a new `Expected`, so a change made for one case can't leak into
    // another.
    const auto with = [](auto change) {
        Expected e;
        change(e);
        return e;
    };
    // Out-of-range values are moved to the nearest limit, not rejected: blocks stay within 2 to 6
    // and block lengths within 512 to 4096. In the default section the length is first cut to 16
    // bits and then rounded: 66563 is 65536 + 1027, which leaves 1027 and ends as 1024. A length
    // from the device section is not rounded.
    const Case cases[] = {
        {"no file at all", nullptr, oneStereo, nullptr, Expected{}},
        {"WaveBlocks 1 gives 2", "[default]\nWaveBlocks=1\n", oneStereo, nullptr,
         with([](Expected& e) { e.blocks = 2; })},
        {"WaveBlocks 9 gives 6", "[default]\nWaveBlocks=9\n", oneStereo, nullptr,
         with([](Expected& e) { e.blocks = 6; })},
        {"WaveBlockLen 1027 in default is rounded to 1024", "[default]\nWaveBlockLen=1027\n",
         oneStereo, nullptr, with([](Expected& e) { e.blockLen = 1024; })},
        {"WaveBlockLen 1027 in the device section stays 1027",
         "[Scripted Output]\nWaveBlockLen=1027\n", oneStereo, nullptr,
         with([](Expected& e) { e.blockLen = 1027; })},
        {"WaveBlockLen counts only its low 16 bits in default", "[default]\nWaveBlockLen=66563\n",
         oneStereo, nullptr, with([](Expected& e) { e.blockLen = 1024; })},
        {"WaveBlockLen 100 gives 512", "[default]\nWaveBlockLen=100\n", oneStereo, nullptr,
         with([](Expected& e) { e.blockLen = 512; })},
        {"WaveBlockLen 5000 gives 4096", "[default]\nWaveBlockLen=5000\n", oneStereo, nullptr,
         with([](Expected& e) { e.blockLen = 4096; })},
        {"SamplesPerSec 44 gives 44100 and 4096-byte blocks", "[default]\nSamplesPerSec=44\n",
         oneStereo, nullptr, with([](Expected& e) {
             // No WaveBlockLen is given here, so the longer block comes from the rate alone: above
             // 11025 Hz the default length goes from 2048 to 4096.
             e.rate = 44100;
             e.blockLen = 4096;
         })},
        {"SamplesPerSec 22 in the device section", "[scripted output]\nSamplesPerSec=22\n",
         oneStereo, nullptr, with([](Expected& e) {
             // The section is written in lower case while the device is named "Scripted Output",
             // so this case also shows that section names match regardless of case.
             e.rate = 22050;
             e.blockLen = 4096;
         })},
        {"SamplesPerSec 16 gives 11025", "[default]\nSamplesPerSec=16\n", oneStereo, nullptr,
         Expected{}},
        {"config of size 12 is ignored", nullptr, oneStereo, &stereoWrongSize, Expected{}},
        {"stereo on a stereo device", nullptr, oneStereo, &stereo,
         with([](Expected& e) { e.channels = 2; })},
        {"stereo asked on a one-channel device stays mono", nullptr, oneMono, &stereo, Expected{}},
        {"wRate 22 overrides SamplesPerSec 44", "[default]\nSamplesPerSec=44\n", oneStereo, &rate22,
         with([](Expected& e) {
             e.rate = 22050;
             e.blockLen = 4096;
         })},
        {"wRate 16 does not override SamplesPerSec 44", "[default]\nSamplesPerSec=44\n", oneStereo,
         &rate16, with([](Expected& e) {
             // 16 is not a rate the config can select, so the file's 44 stands. In the case
             // before, 22 is one and wins over the file.
             e.rate = 44100;
             e.blockLen = 4096;
         })},
        {"device number past the last selects the mapper", "[general]\nWaveOutDevice=5\n", two,
         nullptr, with([](Expected& e) {
             // With two devices the valid numbers are 0 and 1. Number 5 falls back to -1, the
             // mapper, and the section name is then the mapper's own.
             e.deviceId = -1;
             e.section = "Scripted Mapper";
         })},
        {"second device by number", "[general]\nWaveOutDevice=1\n", two, nullptr,
         with([](Expected& e) {
             e.deviceId = 1;
             e.section = "Second Output";
         })},
        {"negative device numbers pass unchanged", "[general]\nWaveOutDevice=-3\n", two, nullptr,
         with([](Expected& e) {
             // Only numbers past the last device are redirected. No device answers to -3, so the
             // section name falls back to "Unknown Device".
             e.deviceId = -3;
             e.section = "Unknown Device";
         })},
        {"Remix 2 delays, GoodWavePos keeps its low byte", "[default]\nRemix=2\nGoodWavePos=257\n",
         oneStereo, nullptr, with([](Expected& e) {
             // 257 is 256 + 1, so its low byte is 1.
             e.remix = RemixDelay;
             e.goodWavePos = 1;
         })},
        {"device section overrides default",
         "[default]\nWaveBlocks=5\n[Scripted Output]\nWaveBlocks=4\n", oneStereo, nullptr,
         with([](Expected& e) { e.blocks = 4; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installDevices(c.devices);
        device_->setMapper({"Scripted Mapper", 2, 0});
        writeConfig(c.ini);
        hMixSession session = WaveMixInitWithConfig(c.config);
        const TSessionRec& s = *session;
        EXPECT_EQ(c.expected.deviceId, s.iDeviceId);
        EXPECT_STREQ(c.expected.section, s.szSection);
        EXPECT_EQ(1, s.wfOut.wFormatTag);
        EXPECT_EQ(c.expected.channels, s.wfOut.nChannels);
        // Samples are 8 bits wide, so a frame has as many bytes as channels, and the byte rate is
        // the sample rate times the channels: 22050 for stereo at 11025 Hz.
        EXPECT_EQ(c.expected.channels, s.wfOut.nBlockAlign);
        EXPECT_EQ(c.expected.rate, s.wfOut.nSamplesPerSec);
        EXPECT_EQ(c.expected.rate * c.expected.channels, s.wfOut.nAvgBytesPerSec);
        EXPECT_EQ(8, s.wfOut.wBitsPerSample);
        EXPECT_EQ(c.expected.blocks, s.nBlocks);
        EXPECT_EQ(c.expected.blockLen, s.nBlockLen);
        EXPECT_EQ(c.expected.goodWavePos, s.bGoodWavePos);
        EXPECT_EQ(c.expected.remix, s.pRemix);
        EXPECT_EQ(0, s.nOpenChannels);
        // `MIX_CLOSED` marks a channel that was not opened. It differs from nullptr, which is an
        // open channel with nothing queued, so a new session must hold the marker in every slot.
        for (TPlayEntry* queue : s.aQueue) EXPECT_EQ(MIX_CLOSED, queue);
        EXPECT_FALSE(s.bActive);
        WaveMixEndSession(session);
    }
}

TEST_F(SessionTest, CreationFailuresRaiseTheirMessagesAndLeaveNoSession) {
    struct Case {
        const char* name;
        std::vector<Device> devices;
        const char* ini;
        bool failCaps;
        std::string expected;
    };
    const Case cases[] = {
        {"no devices", {}, nullptr, false, "No wave output devices available"},
        {"synchronous device",
         {{"Blocking Card", 2, platform::WAVECAPS_SYNC}},
         nullptr,
         false,
         "Blocking Card is a syncronous (blocking) wave output device.  This will not permit audio "
         "to play while other applications are running"},
        {"device listed as not compatible",
         {{"Scripted Output", 2, 0}},
         "[Not Compatible]\nscripted output=1\n",
         false,
         "Scripted Output is not compatible with the realtime wavemixer"},
        {"a zero under not compatible is accepted",
         {{"Scripted Output", 2, 0}},
         "[not compatible]\nScripted Output=0\n",
         false,
         "no error"},
        {"capabilities that cannot be read name an unknown device",
         {{"Scripted Output", 2, 0}},
         "[not compatible]\nUnknown Device=1\n",
         true,
         "Unknown Device is not compatible with the realtime wavemixer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        installDevices(c.devices);
        writeConfig(c.ini);
        // Makes the next capability query fail, so the device's real name is never learned. The
        // compatibility list is then searched for "Unknown Device", which the case's file refuses.
        if (c.failCaps) device_->failNext(platform::ScriptedWaveOut::Op::GetDevCaps);
        EXPECT_EQ(c.expected, errorOf([] { WaveMixInit(); }));
        // `errorOf` gives back only text, so the session created in the accepted case has to be
        // fetched from the unit to be ended. Left alive, it would make the next creation fail.
        if (c.expected == "no error") {
            WaveMixEndSession(wavemix::unit().liveSession);
            continue;
        }
        EXPECT_EQ(nullptr, wavemix::unit().liveSession);
        // A later creation may be tried again.
        installDevices({{"Scripted Output", 2, 0}});
        // Removes the case's file as well, or its "not compatible" entry could refuse the retry.
        writeConfig(nullptr);
        WaveMixEndSession(WaveMixInit());
    }
}

TEST_F(SessionTest, SecondCreationFailsAndKeepsTheFirstSessionWithItsPlays) {
    // Three blocks of 512 bytes take 1536 bytes ahead, less than the 4000 of one wave. The first
    // play is thus still queued when the second creation is tried, with the other linked behind
    // it.
    hMixSession session = startSession("[default]\nWaveBlockLen=512\n", 2);
    TLoadedWave* wave = loadConstant(0x90, 4000);
    play(0, wave);
    play(0, wave);
    EXPECT_EQ("Session already initialized", errorOf([] { WaveMixInit(); }));
    EXPECT_EQ(session, wavemix::unit().liveSession);
    EXPECT_TRUE(session->bActive);
    ASSERT_NE(nullptr, session->aQueue[0]);
    EXPECT_NE(nullptr, session->aQueue[0]->pNext);
    // The two queued plays hold one entry each; a refused creation that reset the pool would show
    // more than 97 free.
    EXPECT_EQ(97, freeEntryCount());
    EXPECT_TRUE(device_->isOpen());
}

TEST_F(SessionTest, AnEndedHandleIsRefusedEverywhereAndANewSessionStartsClean) {
    hMixSession session = startSession(nullptr, 3);
    TLoadedWave* wave = loadConstant(0x90, 100);
    WaveMixReleaseWave(session, wave);
    waves_.clear();
    WaveMixEndSession(session);
    EXPECT_FALSE(device_->isOpen());

    const std::string invalid = "Invalid Session handle";
    TPlayParams params = {24, session, 0, nullptr, nullptr, 0, 0};
    TMemoryWaveImage image = {nullptr, 0};
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    // Several actions also carry other bad arguments, such as a null wave, an empty image or a
    // channel that isn't open. All must still report the handle, so the handle check has to come
    // before any other.
    const Case cases[] = {
        {"end again", [&] { WaveMixEndSession(session); }},
        {"activate", [&] { WaveMixActivate(session, true); }},
        {"release the device", [&] { WaveMixActivate(session, false); }},
        {"open a channel", [&] { WaveMixChannelOpen(session, 0, 0); }},
        {"close a channel", [&] { WaveMixChannelClose(session, 0, MIX_ALL); }},
        {"flush", [&] { WaveMixChannelFlush(session, 0, MIX_ALL); }},
        {"play", [&] { WaveMixPlay(&params); }},
        {"load", [&] { WaveMixLoadWave(session, &image, nullptr, MIX_LOAD_MEMORY); }},
        {"release a wave", [&] { WaveMixReleaseWave(session, nullptr); }},
        {"nil handle", [&] { WaveMixActivate(nullptr, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(invalid, errorOf(c.action));
    }

    hMixSession next = WaveMixInit();
    const TSessionRec& s = *next;
    EXPECT_EQ(0, s.nMixPos);
    EXPECT_EQ(0, s.nPlaySerial);
    EXPECT_EQ(0, s.nOpenChannels);
    EXPECT_FALSE(s.bActive);
    EXPECT_EQ(nullptr, s.pHeld);
    EXPECT_EQ(wavemix::kEntryPoolSize, freeEntryCount());
}

// The output is chosen from SORVANE_AUDIO once per process, so the choice is made in a child
// run of this test program: a value that names no output is said on standard error, once, in one
// line naming it and the accepted forms.
TEST_F(SessionTest, WithLoggingOnASessionAndItsDeviceSayTheirSettingsInALineEach) {
    // Logging is on only while the session starts and is switched off before the assertions, so a
    // failed `ASSERT_EQ` can't leave it on for later tests.
    platform::setLogEnabled(true);
    ::testing::internal::CaptureStderr();
    startSession("[default]\nWaveBlocks=4\nRemix=2\nGoodWavePos=1\nSamplesPerSec=22\n", 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    platform::setLogEnabled(false);
    const std::string sessionLine =
        "sorvane: mixer session on \"Scripted Output\": 22050 Hz, 8-bit, mono, 4 blocks of 4096 "
        "bytes, delay remix, play position from the device's byte counter\n";
    // This must be an `ASSERT`: `substr` below throws when the log is shorter than the expected
    // line.
    ASSERT_EQ(sessionLine, log.substr(0, sessionLine.size())) << log;
    // Then the device the session takes, and nothing more.
    const std::string deviceLine = log.substr(sessionLine.size());
    // The value after `SORVANE_AUDIO=` depends on the environment of the run, so only the text
    // before and after it is compared.
    EXPECT_EQ(0u, deviceLine.find("sorvane: sound output \"Scripted Output\" (SORVANE_AUDIO="))
        << log;
    EXPECT_TRUE(deviceLine.ends_with("), device 0: 22050 Hz, 8-bit, mono\n")) << log;
    // The first line break is the last character, which proves there is exactly one line.
    EXPECT_EQ(deviceLine.size() - 1, deviceLine.find('\n')) << log;
}

TEST(OutputChoice, AValueThatNamesNoOutputIsSaidOnceOnStandardError) {
    // The same test body runs in both processes. This variable marks the child, which makes its
    // calls and returns; without the early return each child would start another.
    if (std::getenv("SORVANE_OUTPUT_CHOICE_CHILD") != nullptr) {
        // Asked twice on purpose: the parent expects the complaint a single time, so the second
        // call must stay silent.
        EXPECT_EQ(0u, platform::waveOutGetNumDevs());
        EXPECT_EQ(0u, platform::waveOutGetNumDevs());
        return;
    }
    char self[4096] = {};
    // `readlink` writes no terminator. The zeroed buffer and the byte held back keep `self` a
    // valid string.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The order of the redirections matters: standard error is first sent to the pipe, then
    // standard output is discarded. Reversed, both would be discarded and nothing would be read.
    const std::string command =
        std::string("SORVANE_OUTPUT_CHOICE_CHILD=1 SORVANE_AUDIO=alas:pulse '") + self +
        "' --gtest_filter=OutputChoice.* 2>&1 >/dev/null";
    std::FILE* child = ::popen(command.c_str(), "r");
    ASSERT_NE(nullptr, child);
    std::string said;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, child) != nullptr) said += buffer;
    // The status is zero only if the child's own expectations passed; its report of a failure goes
    // to the discarded standard output, so this is the only sign of one.
    EXPECT_EQ(0, ::pclose(child));
    EXPECT_EQ(
        "sorvane: SORVANE_AUDIO=\"alas:pulse\" names no sound output (use pulse, "
        "pulse:SINK, alsa, alsa:PCM, null or capture:PATH)\n",
        said);
}

TEST(WaveMixMessages, CarryTheExactBytes) {
    // U+00B4 after "can", two blanks after "data.", "#13" as text.
    EXPECT_STREQ("The waveform device can\xC2\xB4t play this format",
                 WaveMixMessageText(WaveMixMessage::CantPlayFormat));
    // Guards against the accent being replaced by a plain ASCII apostrophe, which looks nearly the
    // same on screen.
    EXPECT_EQ(std::string::npos,
              std::string(WaveMixMessageText(WaveMixMessage::CantPlayFormat)).find('\''));
    EXPECT_STREQ(
        "Unable to allocate memory for waveform data.\x20\x20Try making more memory available by "
        "closing other applications.",
        WaveMixMessageText(WaveMixMessage::OutOfMemory));
    EXPECT_STREQ(".#13May need to make sure memory is read-write",
                 WaveMixMessageText(WaveMixMessage::OpenMemoryFileFailedTail));
    EXPECT_STREQ(".#13May need to make sure resource is marked read-write",
                 WaveMixMessageText(WaveMixMessage::OpenResourceFileFailedTail));
    const EWaveMixError error(WaveMixMessage::CantPlayFormat);
    EXPECT_EQ(WaveMixMessage::CantPlayFormat, error.message());
    // Bound by reference, so `what()` is called as a handler for `std::exception` would call it,
    // and must still give the full text.
    const std::exception& base = error;
    EXPECT_STREQ(WaveMixMessageText(WaveMixMessage::CantPlayFormat), base.what());
}

}  // namespace
