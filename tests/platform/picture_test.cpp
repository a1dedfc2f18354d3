#include "platform/picture.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// Failure messages show QStrings as text.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

namespace fs = std::filesystem;

// Colour blocks of 16 × 16 pixels, aligned to the JPEG's 8-pixel units, so that lossy
// compression keeps each block's colour within a few steps.
const QRgb kBlockColours[] = {qRgb(200, 30, 40),   qRgb(20, 180, 60), qRgb(30, 50, 210),
                              qRgb(240, 240, 240), qRgb(10, 10, 10),  qRgb(128, 100, 20)};
constexpr int kBlock = 16;
constexpr int kWidth = 48;   // three blocks across
constexpr int kHeight = 32;  // two blocks down

QRgb expectedColour(int x, int y) {
    return kBlockColours[(y / kBlock) * 3 + x / kBlock];
}

QImage blockPicture() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) image.setPixel(x, y, expectedColour(x, y));
    }
    return image;
}

enum class JpegKind { kBaseline, kProgressive, kGrey };

// Encodes with libjpeg itself, so the test needs no image plugin.
std::string encodeJpeg(const QImage& source, JpegKind kind) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long bytes = 0;
    jpeg_mem_dest(&info, &buffer, &bytes);
    info.image_width = rgb.width();
    info.image_height = rgb.height();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    if (kind == JpegKind::kGrey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    if (kind == JpegKind::kProgressive) jpeg_simple_progression(&info);
    // Full-resolution colour: subsampled colour would blur the block edges.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::string result(reinterpret_cast<const char*>(buffer), bytes);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return result;
}

bool closeTo(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && qAlpha(actual) == 255;
}

class PictureTest : public ::testing::Test {
  protected:
    QString pathOf(const std::string& name) const {
        return QString::fromStdString((folder_ / name).string());
    }
    QString write(const std::string& name, const std::string& bytes) {
        testing_support::writeFileBytes(folder_ / name, bytes);
        return pathOf(name);
    }

    testing_support::TempFolder folder_;
};

TEST_F(PictureTest, DecodesAJpegWithItsColours) {
    struct Case {
        const char* name;
        const char* file;
        JpegKind kind;
    };
    const Case cases[] = {
        {"baseline", "scene.jpg", JpegKind::kBaseline},
        {"progressive", "progressive.jpg", JpegKind::kProgressive},
        {"upper-case extension", "SCENE.JPG", JpegKind::kBaseline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.file, encodeJpeg(blockPicture(), c.kind));
        const platform::PictureLoad load = platform::loadPicture(path);
        ASSERT_TRUE(load.ok()) << load.error.toStdString();
        EXPECT_TRUE(load.error.isEmpty());
        ASSERT_EQ(load.image.size(), QSize(kWidth, kHeight));
        EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                ASSERT_TRUE(closeTo(load.image.pixel(x, y), expectedColour(x, y), 8))
                    << "at " << x << "," << y << ": " << std::hex << load.image.pixel(x, y);
            }
        }
    }
}

TEST_F(PictureTest, DecodesAGreyJpegAsGreyPixels) {
    const QString path = write("grey.JPEG", encodeJpeg(blockPicture(), JpegKind::kGrey));
    const platform::PictureLoad load = platform::loadPicture(path);
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const QRgb pixel = load.image.pixel(x, y);
            const QRgb colour = expectedColour(x, y);
            // JPEG's own luma weights.
            const int grey =
                qRound(0.299 * qRed(colour) + 0.587 * qGreen(colour) + 0.114 * qBlue(colour));
            ASSERT_TRUE(closeTo(pixel, qRgb(grey, grey, grey), 8))
                << "at " << x << "," << y << ": " << std::hex << pixel;
        }
    }
}

TEST_F(PictureTest, DecodesABitmapExactly) {
    const QString path = pathOf("bak.bmp");
    ASSERT_TRUE(blockPicture().save(path, "BMP"));
    const platform::PictureLoad load = platform::loadPicture(path);
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    ASSERT_EQ(load.image.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(load.image.pixel(x, y), expectedColour(x, y)) << x << "," << y;
        }
    }
}

// A 24-bit uncompressed bitmap written byte by byte: rows padded to four bytes, bottom up
// unless `topDown`, after an information header of `infoBytes` (40, or 124 for the latest kind).
std::string bitmap24(int width, int height, bool topDown, int infoBytes,
                     const std::function<QRgb(int, int)>& colour) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelsAt = 14 + infoBytes;
    std::string bytes;
    const auto put = [&](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    bytes += "BM";
    put(static_cast<std::uint32_t>(pixelsAt + rowBytes * height), 4);
    put(0, 4);
    put(static_cast<std::uint32_t>(pixelsAt), 4);
    put(static_cast<std::uint32_t>(infoBytes), 4);
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(topDown ? -height : height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);  // uncompressed
    put(static_cast<std::uint32_t>(rowBytes * height), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    bytes.resize(static_cast<std::size_t>(pixelsAt), '\0');
    for (int row = 0; row < height; ++row) {
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            bytes.push_back(static_cast<char>(qBlue(c)));
            bytes.push_back(static_cast<char>(qGreen(c)));
            bytes.push_back(static_cast<char>(qRed(c)));
        }
        bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\x55');
    }
    return bytes;
}

TEST_F(PictureTest, DecodesEveryLayoutOfA24BitBitmapExactly) {
    const auto colour = [](int x, int y) {
        return qRgb((x * 37 + y) & 0xFF, (y * 53 + 7) & 0xFF, (x * y * 11 + 3) & 0xFF);
    };
    struct Case {
        const char* name;
        int width;
        int height;
        bool topDown;
        int infoBytes;
    };
    const Case cases[] = {
        {"rows of whole words", 4, 3, false, 40},
        {"one padding byte a row", 5, 4, false, 40},
        {"two padding bytes a row", 2, 5, false, 40},
        {"three padding bytes a row", 1, 6, false, 40},
        {"rows top down", 7, 5, true, 40},
        {"the longest information header", 6, 4, false, 124},
        {"the size of the game's pictures", 300, 500, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            write("layout.bmp", bitmap24(c.width, c.height, c.topDown, c.infoBytes, colour));
        const platform::PictureLoad load = platform::loadPicture(path);
        ASSERT_TRUE(load.ok()) << load.error.toStdString();
        ASSERT_EQ(load.image.size(), QSize(c.width, c.height));
        EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                ASSERT_EQ(load.image.pixel(x, y), colour(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(PictureTest, DecodesAPalettedBitmapExactly) {
    const QString path = pathOf("paletted.bmp");
    QImage paletted = blockPicture().convertToFormat(QImage::Format_Indexed8);
    ASSERT_TRUE(paletted.save(path, "BMP"));
    const platform::PictureLoad load = platform::loadPicture(path);
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_EQ(load.image.pixel(x, y), paletted.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PictureTest, AFileThatCannotBeOpenedReportsItsFullPath) {
    fs::create_directory(folder_ / "folder.jpg");
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"missing bitmap", "missing.bmp"},
        {"missing JPEG", "missing.jpg"},
        {"a folder", "folder.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = pathOf(c.file);
        const platform::PictureLoad load = platform::loadPicture(path);
        EXPECT_FALSE(load.ok());
        EXPECT_TRUE(load.image.isNull());
        EXPECT_EQ(load.error, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
    }
}

TEST_F(PictureTest, ACorruptPictureFailsCleanlyWithTheDecodeMessage) {
    const std::string jpeg = encodeJpeg(blockPicture(), JpegKind::kBaseline);
    ASSERT_TRUE(blockPicture().save(pathOf("source.bmp"), "BMP"));
    const std::string bitmap = testing_support::readFileBytes(folder_ / "source.bmp");
    struct Case {
        const char* name;
        std::string file;
        std::string bytes;
    };
    const Case cases[] = {
        {"JPEG cut in half", "half.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG without its last bytes", "tail.jpg", jpeg.substr(0, jpeg.size() - 2)},
        {"JPEG header only", "header.jpg", jpeg.substr(0, 20)},
        {"empty JPEG", "empty.jpg", ""},
        {"text named .jpg", "text.jpg", "this is not a picture\r\n"},
        {"a bitmap named .jpg", "bitmap.jpg", bitmap},
        {"empty bitmap", "empty.bmp", ""},
        {"bitmap header only", "header.bmp", bitmap.substr(0, 30)},
        {"bitmap cut in half", "half.bmp", bitmap.substr(0, bitmap.size() / 2)},
        {"bitmap without its last byte", "short.bmp", bitmap.substr(0, bitmap.size() - 1)},
        {"text named .bmp", "text.bmp", "BM this is not a bitmap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(c.file, c.bytes);
        const platform::PictureLoad load = platform::loadPicture(path);
        EXPECT_FALSE(load.ok());
        EXPECT_EQ(load.error, QStringLiteral("ﾌｧｲﾙ %1 は画像として読めません").arg(path));
    }
}

TEST(Picture, TheShippedStartUpBitmapLoads) {
    const char* source = std::getenv("SORVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const platform::PictureLoad load =
        platform::loadPicture(QString::fromUtf8(source) + QStringLiteral("/cg/bak.bmp"));
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    EXPECT_EQ(load.image.size(), QSize(300, 500));
}

}  // namespace
