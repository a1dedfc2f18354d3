/*
 * Shared support for the mixer tests: it builds WAVE images and sample patterns in memory, turns
 * errors into text and runs sessions against a scripted output device. The MixerTest constructor
 * sets up the config path and the device but no session; a test starts one with startSession or by
 * itself, after which loadSamples and play work on session_. Loaded waves are collected in waves_.
 * The destructor undoes this in order: waves, session, device, config file.
 */
#include "tests/wavemix/mixer_fixture.h"

#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace mixtest {
namespace {

QCoreApplication& application() {
    // QCoreApplication keeps references to argc and argv, so both have to live as long as the
    // application; as statics they are also created just once per process.
    static int argc = 1;
    static char name[] = "wavemix_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Writes the lowest `bytes` bytes of the value, low byte first: 16 in 4 bytes becomes 10 00 00 00
// in hex.
void appendLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Byte by byte: GCC 12 mistakes a range insert into a small vector for an overflow.
void appendTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

// Returns the message of an EWaveMixError, or "no error" if the action finishes. Exceptions of
// other types pass through to the test framework.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EWaveMixError& error) {
        return error.what();
    }
    return "no error";
}

std::vector<uint8_t> waveImage(uint16_t channels, uint32_t rate, uint16_t bits,
                               const std::vector<uint8_t>& data) {
    std::vector<uint8_t> image;
    appendTag(image, "RIFF");
    // Counts the pad byte, unlike the data chunk's own size below: 3 bytes of data give 36 + 3 + 1
    // = 40 here and 3 there.
    appendLe(image, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size() + (data.size() & 1)), 4);
    appendTag(image, "WAVE");
    appendTag(image, "fmt ");
    appendLe(image, 16, 4);
    appendLe(image, 1, 2);
    appendLe(image, channels, 2);
    appendLe(image, rate, 4);
    appendLe(image, rate * channels * bits / 8, 4);
    appendLe(image, channels * bits / 8, 2);
    appendLe(image, bits, 2);
    appendTag(image, "data");
    appendLe(image, static_cast<uint32_t>(data.size()), 4);
    image.insert(image.end(), data.begin(), data.end());
    if (data.size() & 1) image.push_back(0);
    return image;
}

// Makes bytes that tell their position, starting at 88 and repeating with the period. The product
// is taken before the remainder: with step 3 and period 80, byte 30 is 88 + 90 % 80 = 98. The
// period must not be zero, and with a positive step one above 168 would overflow the byte.
std::vector<uint8_t> positionCoded(size_t count, int step, int period) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<uint8_t>(88 + static_cast<int>(i) * step % period);
    }
    return bytes;
}

// Compares the common part first, so a wrong byte is reported ahead of a difference in length.
// Equal input gives "same".
std::string firstDifference(const std::vector<uint8_t>& heard,
                            const std::vector<uint8_t>& expected) {
    const size_t count = std::min(heard.size(), expected.size());
    for (size_t i = 0; i < count; ++i) {
        if (heard[i] != expected[i]) {
            return "first difference at byte " + std::to_string(i) + ": heard " +
                   std::to_string(heard[i]) + ", expected " + std::to_string(expected[i]);
        }
    }
    if (heard.size() != expected.size()) {
        return "heard " + std::to_string(heard.size()) + " bytes, expected " +
               std::to_string(expected.size());
    }
    return "same";
}

MixerTest::MixerTest() {
    application();
    // The process id keeps test processes that run at the same time from sharing a config file.
    configPath_ = ::testing::TempDir() + "wavemix_test_" + std::to_string(::getpid()) + ".ini";
    WaveMixSetConfigFile(configPath_);
    writeConfig(nullptr);
    device_ = std::make_unique<platform::ScriptedWaveOut>();
}

// Asks for the live session instead of using session_, because a test may have ended or replaced
// its session. Waves need a session to be released with, so they go before it, and the device goes
// last because the session plays through it.
MixerTest::~MixerTest() {
    for (TLoadedWave* wave : waves_) {
        if (wavemix::unit().liveSession != nullptr)
            WaveMixReleaseWave(wavemix::unit().liveSession, wave);
    }
    if (wavemix::unit().liveSession != nullptr) WaveMixEndSession(wavemix::unit().liveSession);
    device_.reset();
    std::remove(configPath_.c_str());
    WaveMixSetConfigFile("");
}

void MixerTest::installDevices(std::vector<platform::ScriptedWaveOut::Device> devices) {
    if (wavemix::unit().liveSession != nullptr) WaveMixEndSession(wavemix::unit().liveSession);
    // Destroys the old device before the new one is built; assignment alone would have both alive
    // for a moment. session_ keeps its old handle, so a session has to be started again before
    // further use.
    device_.reset();
    device_ = std::make_unique<platform::ScriptedWaveOut>(std::move(devices));
}

// Null means no config file at all, which differs from an empty one. The old file is removed in
// both cases.
void MixerTest::writeConfig(const char* text) {
    std::remove(configPath_.c_str());
    if (text == nullptr) return;
    std::FILE* file = std::fopen(configPath_.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fputs(text, file);
    std::fclose(file);
}

// The config is written first because the session reads it when it starts. With openChannels at 0
// no channel is opened.
hMixSession MixerTest::startSession(const char* config, int openChannels) {
    writeConfig(config);
    session_ = WaveMixInit();
    WaveMixActivate(session_, true);
    if (openChannels > 0) WaveMixChannelOpen(session_, openChannels, MIX_FIRST_N);
    return session_;
}

TLoadedWave* MixerTest::loadSamples(const std::vector<uint8_t>& samples) {
    const auto& format = session_->wfOut;
    // The header takes channels and rate from the session's own output format, so with 8-bit
    // output the samples need no conversion. session_ must be started already.
    const std::vector<uint8_t> image =
        waveImage(format.nChannels, format.nSamplesPerSec, 8, samples);
    TMemoryWaveImage descriptor = {image.data(), image.size()};
    TLoadedWave* wave = WaveMixLoadWave(session_, &descriptor, nullptr, MIX_LOAD_MEMORY);
    waves_.push_back(wave);
    return wave;
}

void MixerTest::play(int channel, TLoadedWave* wave, uint32_t flags, uint16_t loops,
                     TNotifyTarget* notify) {
    TPlayParams params = {24, session_, channel, wave, notify, flags, loops};
    WaveMixPlay(&params);
}

void MixerTest::finishBlocks(size_t count) {
    // The blocks are finished first and the resulting notices delivered after that, so on return
    // the mixer has been told of them.
    device_->finishBlocks(count);
    platform::ScriptedWaveOut::deliverNotices();
}

int MixerTest::freeEntryCount() const {
    return wavemix::playQueues().freeCount();
}

}  // namespace mixtest
