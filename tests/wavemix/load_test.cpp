// Loading WAVE images from memory, files and resources, and the refusal of malformed ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tests/wavemix/mixer_fixture.h"
#include "wavemix/convert_internal.h"

namespace {

using namespace wavemix;

using mixtest::errorOf;
using mixtest::kMemoryMessage;
using mixtest::MixerTest;
using Bytes = std::vector<uint8_t>;

// RIFF images assembled chunk by chunk.
struct Image {
    Bytes bytes;
    // Appends in place and returns the same object, so calls can be chained; the other appending
    // methods all end up here.
    Image& raw(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    // The array has five elements because a four-letter literal carries a terminating zero, which
    // is not copied.
    Image& tag(const char (&code)[5]) { return raw(Bytes(code, code + 4)); }
    // RIFF stores numbers low byte first: 0x1234 is written as 34 12. u32 relies on this by
    // writing its low half before its high half.
    Image& u16(uint16_t v) { return raw({static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
    Image& u32(uint32_t v) {
        return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16));
    }
    // The size field holds the body length without the pad byte: a body of 3 bytes writes size 3
    // but takes 8 + 3 + 1 = 12 bytes. To declare a size that differs from the real one, a test has
    // to use tag, u32 and raw directly.
    Image& chunk(const char (&id)[5], const Bytes& body, bool pad = true) {
        tag(id).u32(static_cast<uint32_t>(body.size())).raw(body);
        if (pad && (body.size() & 1)) raw({0});
        return *this;
    }
    // A RIFF WAVE form around the chunks built so far.
    Image form() const {
        Image out;
        // The form size counts the WAVE tag and the chunks but not the 8 bytes of the RIFF tag and
        // the size itself, hence the + 4.
        out.tag("RIFF").u32(static_cast<uint32_t>(bytes.size() + 4)).tag("WAVE").raw(bytes);
        return out;
    }
};

// Body of a format chunk: 16 bytes of fields, then `extra` zero bytes for a longer chunk. The byte
// rate and the frame size are derived from the other fields, so they agree with them: 44100 Hz, 2
// channels and 16 bits give 176400 and 4.
Bytes fmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, size_t extra = 0) {
    Image body;
    body.u16(tag).u16(channels).u32(rate).u32(rate * channels * bits / 8);
    body.u16(static_cast<uint16_t>(channels * bits / 8)).u16(bits);
    body.raw(Bytes(extra, 0));
    return body.bytes;
}

// Starts a session with no config file before each test and keeps the loaded waves in waves_,
// which the fixture's destructor releases. The expected bytes in most tests rest on the resulting
// output format: 8-bit mono at 11025 Hz.
class LoadTest : public MixerTest {
  protected:
    void SetUp() override {
        // Must come before WaveMixInit: null removes the ini file, so the session starts from the
        // defaults.
        writeConfig(nullptr);
        session_ = WaveMixInit();
    }
    // The descriptor only points at the image's bytes, so the image has to live until the call
    // returns. When the load throws, push_back is not reached and waves_ keeps no entry for the
    // failed wave.
    TLoadedWave* loadImage(const Bytes& image) {
        TMemoryWaveImage descriptor = {image.data(), image.size()};
        TLoadedWave* wave = WaveMixLoadWave(session_, &descriptor, nullptr, MIX_LOAD_MEMORY);
        waves_.push_back(wave);
        return wave;
    }
    // Copies the samples into a vector, so that one EXPECT_EQ compares both length and content.
    Bytes dataOf(const TLoadedWave* wave) {
        return Bytes(wave->Data, wave->Data + wave->DataLength);
    }
};

TEST_F(LoadTest, MalformedOrUnusualImagesRaiseTheirExactMessages) {
    // A complete 16-byte body for 8-bit mono PCM; some cases below cut it short to damage the
    // format chunk.
    const Bytes pcm8 = fmtBody(1, 1, 11025, 8);
    const Bytes samples = {1, 2, 3, 4};
    struct Case {
        const char* name;
        Bytes image;
        std::string expected;
    };
    // Declares 1000 bytes of data where 10 follow.
    Image truncatedData =
        Image{}.chunk("fmt ", pcm8).tag("data").u32(1000).raw(Bytes(10, 7)).form();
    // The declared size is close to the 32-bit limit. The data starts at offset 12 + 24 + 8 = 44,
    // and 0xFFFFFFF0 + 44 wraps to 28 in 32 bits, which is less than the image's 54 bytes: a
    // bounds check that added the two in 32 bits would let it pass.
    Image forgedSize =
        Image{}.chunk("fmt ", pcm8).tag("data").u32(0xFFFFFFF0u).raw(Bytes(10, 7)).form();
    // The texts tell the stages of loading apart. A format chunk of 14 bytes lacks just the
    // bits-per-sample field. A data chunk placed before the format gives the same message as no
    // data chunk at all, so it counts only when it follows the format. Empty data has its own
    // message, while one byte of 16-bit data is not empty but holds no whole sample, and ends in
    // the memory message.
    const Case cases[] = {
        {"not RIFF at all", Bytes{'M', 'Z', 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
         "This is not a WAVE file"},
        {"empty image", Bytes{}, "This is not a WAVE file"},
        {"a RIFF form of another type", Image{}.tag("RIFF").u32(8).tag("AVI ").u32(0).bytes,
         "This is not a WAVE file"},
        {"no format chunk", Image{}.chunk("data", samples).form().bytes, "WAVE file is corrupted"},
        {"format chunk of 14 bytes",
         Image{}
             .chunk("fmt ", Bytes(pcm8.begin(), pcm8.begin() + 14))
             .chunk("data", samples)
             .form()
             .bytes,
         "Failed to read format chunk"},
        {"format chunk cut by the end of the image",
         Image{}.tag("fmt ").u32(16).raw(Bytes(pcm8.begin(), pcm8.begin() + 10)).form().bytes,
         "Failed to read format chunk"},
        {"not PCM",
         Image{}.chunk("fmt ", fmtBody(3, 1, 11025, 8)).chunk("data", samples).form().bytes,
         "The file is not a PCM file"},
        {"24-bit samples",
         Image{}.chunk("fmt ", fmtBody(1, 1, 11025, 24)).chunk("data", Bytes(6, 0)).form().bytes,
         "File format not supported"},
        {"data before format", Image{}.chunk("data", samples).chunk("fmt ", pcm8).form().bytes,
         "WAVE file has no data chunk"},
        {"no data chunk", Image{}.chunk("fmt ", pcm8).chunk("LIST", Bytes(3, 0)).form().bytes,
         "WAVE file has no data chunk"},
        {"empty data", Image{}.chunk("fmt ", pcm8).chunk("data", {}).form().bytes,
         "The data chunk has no data"},
        {"16-bit data of one byte",
         Image{}.chunk("fmt ", fmtBody(1, 1, 11025, 16)).chunk("data", {0x12}).form().bytes,
         kMemoryMessage},
        {"truncated data", truncatedData.bytes, "Failed to read data chunk"},
        {"forged data size beyond the image", forgedSize.bytes, "Failed to read data chunk"},
        {"zero channels",
         Image{}.chunk("fmt ", fmtBody(1, 0, 11025, 8)).chunk("data", samples).form().bytes,
         "File format not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // errorOf returns "no error" when nothing is thrown, so an image that loads after all
        // fails the comparison too.
        EXPECT_EQ(c.expected, errorOf([&] { loadImage(c.image); }));
    }
    // Holds because loadImage records a wave after a successful load only.
    EXPECT_TRUE(waves_.empty());
}

TEST_F(LoadTest, UnusualButValidImagesLoad) {
    const Bytes pcm8 = fmtBody(1, 1, 11025, 8);
    struct Case {
        const char* name;
        Bytes image;
        // The samples after conversion to the session format. In the 22050 Hz case the first two
        // frames are both 0x1000 left and 0x3000 right: their high bytes become 0x90 and 0xB0
        // unsigned, which average to 0xA0. The last two frames are 0x80 and 0xFF as mono, yet 0x80
        // is expected, because the last result byte takes the first frame of its group alone.
        Bytes expected;
    };
    // The first case needs the pad bytes to be skipped: the 3-byte chunk takes 12 bytes and the
    // 1-byte chunk 10. A reader that moved on by the declared size alone would look for the next
    // chunk id one byte too early.
    const Case cases[] = {
        {"odd-sized chunks before the format",
         Image{}
             .chunk("junk", {9, 9, 9})
             .chunk("LIST", {8})
             .chunk("fmt ", pcm8)
             .chunk("data", {5, 6, 7})
             .form()
             .bytes,
         {5, 6, 7}},
        {"format chunk of 18 bytes",
         Image{}.chunk("fmt ", fmtBody(1, 1, 11025, 8, 2)).chunk("data", {1, 2}).form().bytes,
         {1, 2}},
        {"chunks between format and data",
         Image{}.chunk("fmt ", pcm8).chunk("fact", {0, 0, 0, 0}).chunk("data", {3}).form().bytes,
         {3}},
        {"a one-byte wave in the session format",
         Image{}.chunk("fmt ", pcm8).chunk("data", {0x42}).form().bytes,
         {0x42}},
        {"another top-level chunk before the form",
         [&] {
             // form() would wrap the LIST chunk as well, so the form is built on its own and
             // appended raw. The LIST chunk takes 8 + 3 + 1 = 12 bytes, which puts the RIFF tag at
             // offset 12 instead of 0.
             Image image = Image{}.chunk("LIST", {1, 2, 3});
             return image.raw(Image{}.chunk("fmt ", pcm8).chunk("data", {4}).form().bytes).bytes;
         }(),
         {4}},
        {"16-bit stereo at 22050 Hz",
         Image{}
             .chunk("fmt ", fmtBody(1, 2, 22050, 16))
             .chunk("data",
                    {0, 0x10, 0, 0x30, 0, 0x10, 0, 0x30, 0, 0x00, 0, 0x00, 0, 0x7F, 0, 0x7F})
             .form()
             .bytes,
         {0xA0, 0x80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLoadedWave* wave = loadImage(c.image);
        EXPECT_EQ(c.expected, dataOf(wave));
        EXPECT_EQ(1, wave->Format.wFormatTag);
        // An image in memory has no path or resource name to take, so the wave's name is empty.
        EXPECT_STREQ("", wave->Name);
    }
}

// Checks the whole conversion, from 16 to 8 bits, stereo to mono and a quarter of the rate,
// against a separate calculation. The two channels are opposite ramps, so the mono signal stays
// within one step of silence and the rounding of each stage decides the result.
TEST_F(LoadTest, SixteenBitStereoAt44100BecomesEightBitMonoAt11025) {
    Bytes samples;
    for (int frame = 0; frame < 1000; ++frame) {
        // Runs from -32000 at frame 0 to 999 * 64 - 32000 = 31936 at the last frame, so both the
        // value and its negation fit in 16 bits.
        const auto left = static_cast<int16_t>(frame * 64 - 32000);
        const auto right = static_cast<int16_t>(-left);
        // Left before right, each with the low byte first, is the layout of 16-bit stereo WAVE
        // data; monoAt below depends on it.
        for (int16_t s : {left, right}) {
            samples.push_back(static_cast<uint8_t>(s & 0xFF));
            samples.push_back(static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8));
        }
    }
    TLoadedWave* wave = loadImage(
        Image{}.chunk("fmt ", fmtBody(1, 2, 44100, 16)).chunk("data", samples).form().bytes);
    // 1000 frames at four times the session rate leave 250 frames of one byte.
    EXPECT_EQ(250u, wave->DataLength);
    EXPECT_EQ(2, wave->Format.nChannels) << "the format describes the source";
    EXPECT_EQ(44100u, wave->Format.nSamplesPerSec);
    EXPECT_EQ(16, wave->Format.wBitsPerSample);
    // Reference: each step in turn, written out independently.
    Bytes expected;
    // One pass for each result byte; result r covers the source frames r * 4 to r * 4 + 3.
    for (int r = 0; r < 250; ++r) {
        // Takes the high byte of each sample, at offsets 1 and 3 of the 4-byte frame, and flips
        // its top bit to turn signed into unsigned around 0x80. Frame 0 has 0x83 and 0x7D, which
        // become 0x03 and 0xFD and average to 128; frame 1 has 0x83 and 0x7C, which average to 127
        // after the shift drops the half.
        auto monoAt = [&](int frame) {
            const uint8_t l = samples[frame * 4 + 1] ^ 0x80;
            const uint8_t rr = samples[frame * 4 + 3] ^ 0x80;
            return (l + rr) >> 1;
        };
        // The last result is the first frame of its group, here frame 996, without averaging.
        if (r == 249) {
            expected.push_back(static_cast<uint8_t>(monoAt(r * 4)));
            break;
        }
        int sum = 0;
        // The average is taken around silence, because the division rounds toward zero. The first
        // group is 128, 127, 127, 127: the differences add up to -3, -3 / 4 is 0, and the result
        // is 128. Averaging the plain values would give 127.
        for (int j = 0; j < 4; ++j) sum += monoAt(r * 4 + j) - 128;
        expected.push_back(static_cast<uint8_t>(sum / 4 + 128));
    }
    EXPECT_EQ(expected, dataOf(wave));
}

TEST_F(LoadTest, TheSizeCapHoldsTheConvertedWaveNotItsSource) {
    // Every width, channel count and rate converts to a small wave in the game's format.
    for (const uint16_t bits : {8, 16}) {
        for (const uint16_t channels : {1, 2}) {
            for (const uint32_t rate : {11025u, 22050u, 44100u}) {
                const std::string name = std::to_string(bits) + "-bit, " +
                                         std::to_string(channels) + " channels, " +
                                         std::to_string(rate) + " Hz";
                SCOPED_TRACE(name);
                constexpr size_t kFrames = 4000;
                // Whole frames for each format: 16-bit stereo takes 4000 * 2 * 16 / 8 = 16000
                // bytes, 8-bit mono 4000.
                const Bytes data(kFrames * channels * bits / 8, 0x40);
                TLoadedWave* wave = loadImage(Image{}
                                                  .chunk("fmt ", fmtBody(1, channels, rate, bits))
                                                  .chunk("data", data)
                                                  .form()
                                                  .bytes);
                // The result has one byte per output frame, so only the rate matters: at 44100 Hz
                // 4000 / 4 = 1000 bytes, whatever the width and channel count.
                EXPECT_EQ(kFrames / (rate / 11025), wave->DataLength);
                // The size worked out in advance has to match what the load really produced, since
                // the checks near the cap below partly rely on the calculation alone.
                EXPECT_EQ(wave->DataLength,
                          wavemix::ConvertedSizeBytes(wave->Format, session_->wfOut, data.size()));
            }
        }
    }
    // 16-bit stereo at 44100 Hz takes 16 bytes of source for each byte of the result: a source
    // larger than the cap loads. ThreadSanitizer makes its conversion take a minute; there only
    // the size it converts to is checked.
    const size_t bigFrames = wavemix::kMaxSampleBytes / 4 + 4000;
    const PCMWAVEFORMAT bigSource = {1, 2, 44100, 176400, 4, 16};
    EXPECT_EQ(bigFrames / 4,
              wavemix::ConvertedSizeBytes(bigSource, session_->wfOut, bigFrames * 4));
#if !defined(__SANITIZE_THREAD__)
    const Bytes big(bigFrames * 4, 0x40);
    TLoadedWave* wave =
        loadImage(Image{}.chunk("fmt ", fmtBody(1, 2, 44100, 16)).chunk("data", big).form().bytes);
    EXPECT_EQ(bigFrames / 4, wave->DataLength);
#endif

    // In a stereo session at 44100 Hz, 8-bit mono at 11025 Hz grows eightfold: a result at the
    // cap is allowed, one frame more is refused with the memory message.
    for (TLoadedWave* loaded : waves_) WaveMixReleaseWave(session_, loaded);
    // The waves were released with the session that loaded them; left in the list, they would be
    // released again by the fixture's destructor.
    waves_.clear();
    WaveMixEndSession(session_);
    // Written before the next session starts, since the rate comes from this file while the
    // channel count comes from the structure below.
    writeConfig("[default]\nSamplesPerSec=44\n");
    const TMixConfig stereo = {10, MIX_CFG_CHANNELS, 2, 0};
    session_ = WaveMixInitWithConfig(&stereo);
    const PCMWAVEFORMAT monoSource = {1, 1, 11025, 11025, 1, 8};
    // Four times the rate and twice the channels make the factor of 8, so an eighth of the cap
    // lands exactly on it.
    EXPECT_EQ(wavemix::kMaxSampleBytes, wavemix::ConvertedSizeBytes(monoSource, session_->wfOut,
                                                                    wavemix::kMaxSampleBytes / 8));
    // One more source frame adds 8 bytes to the result and takes it over the cap, though the
    // source itself is far below it.
    const Bytes overCap(wavemix::kMaxSampleBytes / 8 + 1, 0x40);
    EXPECT_EQ(
        kMemoryMessage, errorOf([&] {
            loadImage(
                Image{}.chunk("fmt ", fmtBody(1, 1, 11025, 8)).chunk("data", overCap).form().bytes);
        }));
}

// A file in the test's temporary folder holding `bytes`, then zero bytes up to sizeBytes as a
// hole of a sparse file, so that a file of hundreds of megabytes costs neither disk nor time.
std::string testFile(const char* name, const Bytes& bytes, uint64_t sizeBytes = 0) {
    const std::string path = ::testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // An ASSERT macro needs a function that returns void, so the failure is recorded here and the
    // early return is written out.
    EXPECT_NE(nullptr, file);
    if (file == nullptr) return path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // Extends the file and does not shorten it: with the default size of 0 the file holds exactly
    // `bytes`.
    if (sizeBytes > bytes.size()) {
        EXPECT_EQ(0, ::truncate(path.c_str(), off_t(sizeBytes)));
    }
    return path;
}

// A WAVE file of the given format whose data chunk holds dataBytes of silence, as a hole.
std::string sparseWaveFile(const char* name, uint16_t channels, uint32_t rate, uint16_t bits,
                           uint32_t dataBytes) {
    Image header;
    // The form size is the WAVE tag, the format chunk's header and body, the data chunk's header
    // and the data: everything after the first 8 bytes.
    header.tag("RIFF").u32(4 + 8 + 16 + 8 + dataBytes).tag("WAVE");
    // The data chunk gets its header only; testFile then supplies its body by extending the file.
    header.chunk("fmt ", fmtBody(1, channels, rate, bits)).tag("data").u32(dataBytes);
    // The header takes 44 bytes, and the data size is added to it in 64 bits.
    return testFile(name, header.bytes, header.bytes.size() + uint64_t{dataBytes});
}

TEST_F(LoadTest, ALargeWaveFileOpensAndOnlyItsDataIsBounded) {
    // 270 MiB of 16-bit stereo at 44100 Hz (26.7 minutes) becomes 17.7 MB in the game's format.
    constexpr uint32_t kLargeBytes = 270u << 20;
    const std::string large = sparseWaveFile("large.wav", 2, 44100, 16, kLargeBytes);
    const PCMWAVEFORMAT source = {1, 2, 44100, 176400, 4, 16};
    // 270 MiB is 283115520 bytes, and 16 source bytes make one result byte: 283115520 / 16 =
    // 17694720.
    EXPECT_EQ(17694720u, wavemix::ConvertedSizeBytes(source, session_->wfOut, kLargeBytes));
#if !defined(__SANITIZE_THREAD__)
    // ThreadSanitizer makes this conversion take minutes; there only its size is checked.
    TLoadedWave* wave = WaveMixLoadWave(session_, large.c_str(), nullptr, MIX_LOAD_FILE);
    // Recorded before the ASSERT below, which leaves the test on failure; the fixture then still
    // releases the wave.
    waves_.push_back(wave);
    ASSERT_EQ(17694720u, wave->DataLength);
    // The hole reads as zero, which is silence for signed 16-bit samples and becomes 0x80 in
    // unsigned 8-bit ones.
    EXPECT_TRUE(std::all_of(wave->Data, wave->Data + wave->DataLength,
                            [](uint8_t sample) { return sample == 0x80; }));
#endif
    std::remove(large.c_str());

    // A source is read whole: a data chunk above 1 GiB is refused with the memory message even
    // where it would convert to little (16-bit stereo at 192000 Hz shrinks 68-fold).
    const std::string huge = sparseWaveFile("huge.wav", 2, 192000, 16, (1u << 30) + 4);
    EXPECT_EQ(kMemoryMessage,
              errorOf([&] { WaveMixLoadWave(session_, huge.c_str(), nullptr, MIX_LOAD_FILE); }));
    std::remove(huge.c_str());
    // A file as large whose data chunk is small loads: only the chunks count.
    const std::string padded =
        testFile("padded.wav", mixtest::waveImage(1, 11025, 8, {10, 20, 30}), uint64_t{1} << 31);
    // The file is 2 GiB long, twice the bound on a data chunk, but its data chunk declares 3
    // bytes.
    TLoadedWave* small = WaveMixLoadWave(session_, padded.c_str(), nullptr, MIX_LOAD_FILE);
    waves_.push_back(small);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // of its arguments.
    EXPECT_EQ((Bytes{10, 20, 30}), dataOf(small));
    std::remove(padded.c_str());
}

// Uses a stereo session, where a frame of the result is two bytes and an odd count of 8-bit
// samples cannot be split evenly.
TEST_F(LoadTest, AStereoWaveKeepsWholeFramesOnly) {
    for (TLoadedWave* loaded : waves_) WaveMixReleaseWave(session_, loaded);
    waves_.clear();
    WaveMixEndSession(session_);
    const TMixConfig stereo = {10, MIX_CFG_CHANNELS, 2, 0};
    session_ = WaveMixInitWithConfig(&stereo);
    const Bytes stereo8 = fmtBody(1, 2, 11025, 8);
    // Five bytes are two whole frames and half of a third.
    TLoadedWave* odd =
        loadImage(Image{}.chunk("fmt ", stereo8).chunk("data", {1, 2, 3, 4, 5}).form().bytes);
    EXPECT_EQ((Bytes{1, 2, 3, 4}), dataOf(odd)) << "the partial last frame is dropped";
    // With a single byte nothing remains once the partial frame is dropped, and the load is
    // refused instead of giving an empty wave.
    EXPECT_EQ(kMemoryMessage, errorOf([&] {
                  loadImage(Image{}.chunk("fmt ", stereo8).chunk("data", {1}).form().bytes);
              }))
        << "no whole frame";
}

TEST_F(LoadTest, FilesLoadAndMissingFilesAreNamed) {
    const std::string shortPath = testFile("w.wav", mixtest::waveImage(1, 11025, 8, {10, 20, 30}));
    TLoadedWave* wave = WaveMixLoadWave(session_, shortPath.c_str(), nullptr, MIX_LOAD_FILE);
    waves_.push_back(wave);
    EXPECT_EQ((Bytes{10, 20, 30}), dataOf(wave));
    EXPECT_EQ(shortPath.substr(0, 15), wave->Name) << "the first 15 characters of the path";
    // Flags without the resource and memory bits read a file, whatever else they hold.
    TLoadedWave* again = WaveMixLoadWave(session_, shortPath.c_str(), nullptr, 0x10);
    waves_.push_back(again);
    // The value 0x10 was passed as the flags, and the path was still read as a file.
    EXPECT_EQ(3u, again->DataLength);
    std::remove(shortPath.c_str());

    const std::string missing = ::testing::TempDir() + "missing.wav";
    EXPECT_EQ("Failed to open wave file " + missing,
              errorOf([&] { WaveMixLoadWave(session_, missing.c_str(), nullptr, MIX_LOAD_FILE); }));
    // A path that names a folder gives the same message as a missing file.
    EXPECT_EQ("Failed to open wave file " + ::testing::TempDir(), errorOf([&] {
                  WaveMixLoadWave(session_, ::testing::TempDir().c_str(), nullptr, MIX_LOAD_FILE);
              }));
}

TEST_F(LoadTest, ResourcesLoadByNameOrNumberAndTakePrecedence) {
    // The content expected both for the name "rising" and for the number 3.
    const Bytes rising = {0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xB0, 0xA0, 0x90};
    TLoadedWave* byName = WaveMixLoadWave(session_, "rising", nullptr, MIX_LOAD_RESOURCE);
    waves_.push_back(byName);
    EXPECT_EQ(rising, dataOf(byName));
    EXPECT_STREQ("rising", byName->Name);

    // Both source bits are set and the resource one has to win: taken as memory, the number would
    // be used as a pointer to a descriptor.
    TLoadedWave* byNumber = WaveMixLoadWave(session_, WaveResourceNumber(3), nullptr,
                                            MIX_LOAD_RESOURCE | MIX_LOAD_MEMORY);
    waves_.push_back(byNumber);
    EXPECT_EQ(rising, dataOf(byNumber));
    // A wave loaded by number has no text to be named after, so its name is made from the number.
    EXPECT_STREQ("res#3", byNumber->Name);

    EXPECT_EQ("Failed to open \"WAVE\" resource 7", errorOf([&] {
                  WaveMixLoadWave(session_, WaveResourceNumber(7), nullptr, MIX_LOAD_RESOURCE);
              }));
    EXPECT_EQ("Failed to open \"WAVE\" resource nothing",
              errorOf([&] { WaveMixLoadWave(session_, "nothing", nullptr, MIX_LOAD_RESOURCE); }));
    // The resource exists, as shown above, but not under the root given in the third argument.
    EXPECT_EQ("Failed to open \"WAVE\" resource rising",
              errorOf([&] { WaveMixLoadWave(session_, "rising", ":/OTHER", MIX_LOAD_RESOURCE); }));
}

TEST_F(LoadTest, MemoryDescriptorsAndTheFormatQueryAreChecked) {
    // A descriptor without data is refused even though it gives a length, with the same message as
    // a null descriptor. The characters #13 are part of the expected text and not an escape.
    TMemoryWaveImage broken = {nullptr, 100};
    EXPECT_EQ(
        "Failed to open memory file, mmioOpen error=259.#13May need to make sure memory is "
        "read-write",
        errorOf([&] { WaveMixLoadWave(session_, &broken, nullptr, MIX_LOAD_MEMORY); }));
    EXPECT_EQ(
        "Failed to open memory file, mmioOpen error=259.#13May need to make sure memory is "
        "read-write",
        errorOf([&] { WaveMixLoadWave(session_, nullptr, nullptr, MIX_LOAD_MEMORY); }));
    // Set just before the load, so that the format query made during loadImage is the one that
    // fails; the image itself is valid.
    device_->failNext(platform::ScriptedWaveOut::Op::Query, platform::kWaveOutBadFormat);
    const Bytes image = mixtest::waveImage(1, 11025, 8, {1});
    EXPECT_EQ("The waveform device can\u00B4t play this format",
              errorOf([&] { loadImage(image); }));
    // The resource name is a good one, so the message can only come from the null session.
    EXPECT_EQ("Invalid Session handle",
              errorOf([&] { WaveMixLoadWave(nullptr, "rising", nullptr, MIX_LOAD_RESOURCE); }));
}

}  // namespace
