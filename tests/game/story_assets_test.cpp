// The run-time files the story needs, as shipped in the source tree: every picture the story
// shows exists, decodes, has the picture panel's size and is a real picture (not a flat fill,
// not a copy of another); the two sound cues are short PCM WAVE files with sound in them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/story.h"
#include "game/story_tables.h"
#include "platform/picture.h"
#include "platform/riff_reader.h"

namespace {

std::string sourceFolder() {
    const char* folder = std::getenv("SORVANE_SOURCE_DIR");
    return folder ? folder : ".";
}

// The start-up picture and every picture a chapter or a journey shows.
std::set<std::string> picturesOfTheStory() {
    std::set<std::string> names = {"bak.bmp"};
    for (int chapter = 0; chapter <= static_cast<int>(story::ChapterId::Epilogue); ++chapter)
        for (const story::Step& step : story::chapterTable(static_cast<story::ChapterId>(chapter)))
            if (step.kind == story::StepKind::Picture) names.insert(std::string(step.text));
    for (int route = 1; route <= story::kRouteCount; ++route)
        for (const story::JourneyEvent& row : story::journeyTable(route))
            if (row.action.kind == story::StepKind::Picture)
                names.insert(std::string(row.action.text));
    return names;
}

double luminance(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

TEST(StoryPictures, TheStoryShowsExactlyThePicturesOfTheCgFolder) {
    const std::set<std::string> expected = {
        "bak.bmp",    "bak.jpg", "sabaku.jpg", "robo.jpg", "yama.jpg", "rouya.jpg",
        "rouya2.jpg", "tou.jpg", "00.jpg",     "01.jpg",   "02.jpg",   "03.jpg",
        "04.jpg",     "05.jpg",  "06.jpg",     "07.jpg",   "08.jpg",   "09.jpg"};
    EXPECT_EQ(picturesOfTheStory(), expected);
}

TEST(StoryPictures, EveryPictureIsADetailedSceneOfThePanelsSizeAndUnlikeTheOthers) {
    std::map<std::string, QImage> images;
    for (const std::string& name : picturesOfTheStory()) {
        SCOPED_TRACE(name);
        const platform::PictureLoad load =
            platform::loadPicture(QString::fromStdString(sourceFolder() + "/cg/" + name));
        ASSERT_TRUE(load.ok()) << load.error.toStdString();
        ASSERT_EQ(load.image.size(), QSize(300, 500));
        const QImage image = load.image.convertToFormat(QImage::Format_RGB32);
        // Light and shade across the picture, and many colours: a scene, not a fill.
        double sum = 0, squares = 0;
        std::set<int> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                const double l = luminance(c);
                sum += l;
                squares += l * l;
                colours.insert((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3));
            }
        }
        const double count = double(image.width()) * image.height();
        const double spread = std::sqrt(squares / count - (sum / count) * (sum / count));
        EXPECT_GT(spread, 20.0) << "a nearly flat picture";
        EXPECT_GT(colours.size(), 300u) << "too few colours for a drawn scene";
        images[name] = image;
    }
    // No two pictures are the same scene: they differ by a clear mean difference per pixel.
    for (auto a = images.begin(); a != images.end(); ++a) {
        for (auto b = std::next(a); b != images.end(); ++b) {
            double difference = 0;
            for (int y = 0; y < 500; y += 2)
                for (int x = 0; x < 300; x += 2)
                    difference += std::abs(luminance(a->second.pixel(x, y)) -
                                           luminance(b->second.pixel(x, y)));
            EXPECT_GT(difference / (150.0 * 250.0), 12.0)
                << a->first << " and " << b->first << " look alike";
        }
    }
}

struct WaveFacts {
    std::string fault;  // empty when the file is a PCM WAVE
    int channels = 0;
    int bitsPerSample = 0;
    double seconds = 0;
    double peak = 0;  // of full scale, 0 … 1
};

WaveFacts readWave(const std::string& path) {
    WaveFacts facts;
    platform::FileSource source;
    if (!source.open(path)) return {"cannot open"};
    platform::RiffReader reader(source);
    const platform::RiffSearch form = reader.findForm(platform::fourCc("WAVE"));
    if (form.status != platform::RiffStatus::Found) return {"no RIFF WAVE form"};
    const platform::RiffSearch fmt =
        reader.findChunk(form.chunk.dataOffset, form.chunk.endOffset(), platform::fourCc("fmt "));
    const platform::RiffSearch data =
        reader.findChunk(form.chunk.dataOffset, form.chunk.endOffset(), platform::fourCc("data"));
    if (fmt.status != platform::RiffStatus::Found || fmt.chunk.sizeBytes < 16)
        return {"no format chunk"};
    if (data.status != platform::RiffStatus::Found) return {"no data chunk"};
    uint8_t format[16];
    if (reader.read(fmt.chunk.dataOffset, format, 16) != 16) return {"short format chunk"};
    if (platform::readLe16(format) != 1) return {"not PCM"};
    facts.channels = platform::readLe16(format + 2);
    const uint32_t rate = platform::readLe32(format + 4);
    const uint16_t blockAlign = platform::readLe16(format + 12);
    facts.bitsPerSample = platform::readLe16(format + 14);
    if (rate == 0 || blockAlign == 0) return {"no rate or block size"};
    if (reader.bytesRemainingFrom(data.chunk.dataOffset) < data.chunk.sizeBytes)
        return {"data chunk cut short"};
    std::vector<uint8_t> samples(data.chunk.sizeBytes);
    reader.read(data.chunk.dataOffset, samples.data(), samples.size());
    facts.seconds = double(samples.size()) / (double(rate) * blockAlign);
    const int bytesPerSample = facts.bitsPerSample / 8;
    for (std::size_t i = 0; bytesPerSample > 0 && i + bytesPerSample <= samples.size();
         i += bytesPerSample) {
        const double value = bytesPerSample == 1
                                 ? (samples[i] - 128) / 128.0
                                 : int16_t(platform::readLe16(&samples[i])) / 32768.0;
        facts.peak = std::max(facts.peak, std::abs(value));
    }
    return facts;
}

TEST(StoryCues, ClickAndFootstepAreShortPcmWavesWithSoundInThem) {
    for (const char* name : {"1.wav", "2.wav"}) {
        SCOPED_TRACE(name);
        const WaveFacts facts = readWave(sourceFolder() + "/dat/" + name);
        ASSERT_EQ(facts.fault, "");
        EXPECT_TRUE(facts.channels == 1 || facts.channels == 2);
        EXPECT_TRUE(facts.bitsPerSample == 8 || facts.bitsPerSample == 16);
        EXPECT_GT(facts.seconds, 0.01);
        EXPECT_LT(facts.seconds, 0.5) << "a cue plays on every click or step";
        // Loud enough to hear (-12 dBFS), yet at most -6 dBFS: a step and a click often sound
        // together, and their sum must not clip in the mixer's 8-bit output.
        EXPECT_GT(facts.peak, 0.25) << "too quiet to hear";
        EXPECT_LE(facts.peak, 0.5) << "a step and a click together would clip";
    }
}

}  // namespace
