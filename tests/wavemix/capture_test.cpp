// End to end through a real driver: the capture driver plays in real time from its writer
// thread, its notices reach the mixer through Qt's event loop, the mixer's finished-play notice
// comes back through the loop too, and the captured WAVE file holds exactly what was mixed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

#include "platform/riff_reader.h"
#include "platform/wave_out.h"
#include "wavemix/session_internal.h"
#include "wavemix/wavemix.h"

namespace {

class DoneReceiver final : public QObject {
  public:
    // The receiver holds the loop by reference, so the loop must outlive it; the test declares the
    // loop first for that reason.
    explicit DoneReceiver(QEventLoop& loop) : loop_(loop) {}
    bool event(QEvent* event) override {
        // Other event types go on to QObject, so the receiver counts the mixer's finished-play
        // notice alone.
        if (event->type() != TWaveMixDoneEvent::eventType()) return QObject::event(event);
        const auto* done = static_cast<TWaveMixDoneEvent*>(event);
        channel = done->channel();
        wave = done->wave();
        ++notices;
        loop_.quit();
        return true;
    }
    int notices = 0;
    int32_t channel = -1;
    TLoadedWave* wave = nullptr;

  private:
    QEventLoop& loop_;
};

// Gives the body of the WAVE file's data chunk. A file that can't be opened, or one without the
// form or the chunk, gives an empty vector, which the caller's size check then turns into a test
// failure.
std::vector<uint8_t> capturedSamples(const std::string& path) {
    platform::FileBytes file;
    if (!file.open(path)) return {};
    platform::RiffReader reader(file);
    const auto form = reader.findForm(platform::fourCc("WAVE"));
    if (form.status != platform::RiffStatus::Found) return {};
    const auto data =
        reader.findChunk(form.chunk.dataOffset, form.chunk.endOffset(), platform::fourCc("data"));
    if (data.status != platform::RiffStatus::Found) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(data.chunk.sizeBytes));
    // Shrinks the buffer to what was really read, so a truncated file shows up as a short result
    // and not as trailing zeros.
    bytes.resize(reader.read(data.chunk.dataOffset, bytes.data(), bytes.size()));
    return bytes;
}

TEST(CaptureDriver, PlaysTheMixThroughTheEventLoopAndReportsTheEnd) {
    int argc = 1;
    char name[] = "wavemix_capture_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    const std::string folder = ::testing::TempDir();
    // The process id keeps test runs going on at the same time from writing to one file.
    const std::string capturePath =
        folder + "wavemix_capture_" + std::to_string(::getpid()) + ".wav";
    WaveMixSetConfigFile(folder + "no_such_folder/WAVEMIX.INI");
    ASSERT_TRUE(platform::selectWaveOutDriver("capture:" + capturePath));

    hMixSession session = WaveMixInit();
    WaveMixActivate(session, true);
    WaveMixChannelOpen(session, 2, MIX_FIRST_N);
    std::vector<uint8_t> samples(3000);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<uint8_t>(i * 5 + 1);
    // A 44-byte header for 8-bit mono PCM at 11025 Hz (0x2B11), with a data size of 3000 (0x0BB8)
    // that must match the sample count above.
    std::vector<uint8_t> image = {'R', 'I', 'F',  'F',  0,   0,   0,    0,    'W',  'A', 'V',
                                  'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,    1,   0,
                                  1,   0,   0x11, 0x2B, 0,   0,   0x11, 0x2B, 0,    0,   1,
                                  0,   8,   0,    'd',  'a', 't', 'a',  0xB8, 0x0B, 0,   0};
    for (const uint8_t sample : samples) image.push_back(sample);  // GCC 12 misreads an insert
    // The RIFF size leaves out its own 8-byte header: 3044 - 8 = 3036, or 0x0BDC, stored low byte
    // first as 0xDC, 0x0B. Two bytes are enough while the image stays below 64 KiB.
    image[4] = static_cast<uint8_t>((image.size() - 8) & 0xFF);
    image[5] = static_cast<uint8_t>((image.size() - 8) >> 8);
    TMemoryWaveImage descriptor = {image.data(), image.size()};
    TLoadedWave* wave = WaveMixLoadWave(session, &descriptor, nullptr, MIX_LOAD_MEMORY);

    QEventLoop loop;
    DoneReceiver receiver(loop);
    TQtNotifyTarget target(&receiver);
    TPlayParams params = {24, session, 1, wave, &target, 0, 0};
    WaveMixPlay(&params);
    // Should no notice come, the loop still ends and the count below fails with 0, so the test
    // doesn't hang.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);  // a failsafe only
    loop.exec();

    EXPECT_EQ(1, receiver.notices);
    EXPECT_EQ(1, receiver.channel);
    EXPECT_EQ(wave, receiver.wave);
    // A null queue means open with nothing to play; a closed channel holds MIX_CLOSED instead.
    EXPECT_EQ(nullptr, session->aQueue[1]) << "the finished play left its queue";

    WaveMixReleaseWave(session, wave);
    WaveMixEndSession(session);
    // The capture is read after the session has ended, when the mixer has no more blocks to play
    // into it.
    const std::vector<uint8_t> captured = capturedSamples(capturePath);
    std::remove(capturePath.c_str());
    // Whole 2048-byte blocks: the wave, then silence to the end of its last block.
    ASSERT_EQ(4096u, captured.size());
    EXPECT_EQ(samples, std::vector<uint8_t>(captured.begin(), captured.begin() + 3000));
    for (size_t i = 3000; i < captured.size(); ++i) ASSERT_EQ(0x80, captured[i]) << "byte " << i;
    WaveMixSetConfigFile("");
}

}  // namespace
