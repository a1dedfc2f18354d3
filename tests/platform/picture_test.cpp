/*
 * Checks that picture files load with the right size, format and pixels, and that unusable ones
 * are refused with the right message. The pictures are made here, JPEGs by libjpeg and bitmaps by
 * Qt or byte by byte, and their pixels are compared with colours worked out again from x and y,
 * exactly for bitmaps and within 8 steps for JPEGs. Damaged files are made mostly by cutting a
 * valid one short or patching the size in its header. A refusal carries one of two messages: the
 * file cannot be opened, or it was opened but cannot be read as a picture.
 */
#include "platform/picture.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <sys/stat.h>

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
// Has to stay a multiple of 8, or a JPEG unit would straddle two colours and the tolerance of 8
// would no longer hold at the edges.
constexpr int kBlock = 16;
constexpr int kWidth = 48;   // three blocks across
constexpr int kHeight = 32;  // two blocks down

// The blocks are numbered row by row, three to a row. Pixel (20, 17) lies in row 1, column 1, so
// it takes entry 1 × 3 + 1 = 4, the near-black one. x and y must lie inside the picture.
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
    // Gives three bytes a pixel in the order red, green, blue, which is what the input settings
    // below declare to libjpeg.
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler goes in before the compressor is created, since creating it can already
    // report an error. The standard handler ends the process on a fatal one.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // A null buffer of size 0 makes libjpeg allocate the output itself and grow it as needed; the
    // caller then owns it.
    unsigned char* buffer = nullptr;
    unsigned long bytes = 0;
    jpeg_mem_dest(&info, &buffer, &bytes);
    info.image_width = rgb.width();
    info.image_height = rgb.height();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Must follow the input colour space, from which it derives the defaults, and precede the
    // changes below, which it would overwrite.
    jpeg_set_defaults(&info);
    // Changes the number of components from three to one, so it comes before the progression,
    // whose scans depend on that number, and before the loop over the components.
    if (kind == JpegKind::kGrey) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    if (kind == JpegKind::kProgressive) jpeg_simple_progression(&info);
    // Full-resolution colour: subsampled colour would blur the block edges.
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    // Quality 100 keeps the quantisation error small enough for the tests' tolerance; TRUE limits
    // the table entries to what a baseline JPEG may hold.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, though it only reads the row. Asking for each row by
        // number also skips any padding between rows.
        JSAMPROW row = const_cast<uchar*>(rgb.constScanLine(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Flushes the last bytes and sets the buffer's final address and length, so the copy below
    // must come after it.
    jpeg_finish_compress(&info);
    std::string result(reinterpret_cast<const char*>(buffer), bytes);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the output buffer.
    std::free(buffer);
    return result;
}

// Each channel has its own tolerance, so errors cannot cancel out. Alpha has none: a decoded
// picture must be fully opaque.
bool closeTo(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance && qAlpha(actual) == 255;
}

// A file the picture loader must refuse as unreadable.
struct UnreadableFile {
    const char* name;
    // The extension is part of the case: a bitmap named .jpg and a JPEG named .bmp are both
    // expected to be refused.
    std::string file;
    std::string bytes;
};

class PictureTest : public ::testing::Test {
  protected:
    // Only builds the path, so it also serves for files that are missing or that a test makes in
    // another way.
    QString pathOf(const std::string& name) const {
        return QString::fromStdString((folder_ / name).string());
    }
    QString write(const std::string& name, const std::string& bytes) {
        testing_support::writeFileBytes(folder_ / name, bytes);
        return pathOf(name);
    }
    // Each file is written, then refused with the decode message naming its full path.
    void expectUnreadable(const std::vector<UnreadableFile>& files) {
        // All the files are written to the test's own folder, and the path has to appear in the
        // message exactly as it was passed in.
        for (const UnreadableFile& f : files) {
            SCOPED_TRACE(f.name);
            const QString path = write(f.file, f.bytes);
            const platform::PictureLoad load = platform::loadPicture(path);
            EXPECT_FALSE(load.ok());
            EXPECT_EQ(load.error, QStringLiteral("ﾌｧｲﾙ %1 は画像として読めません").arg(path));
        }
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
        // Stops the test on a wrong size, since reading pixels outside the image below would be
        // invalid.
        ASSERT_EQ(load.image.size(), QSize(kWidth, kHeight));
        EXPECT_EQ(load.image.format(), QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // JPEG loses a little even at quality 100, hence the 8 steps allowed in each
                // channel.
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
            // The first block, (200, 30, 40), turns into 59.8 + 17.6 + 4.6 = 82, expected in all
            // three channels.
            const QRgb colour = expectedColour(x, y);
            // JPEG's own luma weights.
            const int grey =
                qRound(0.299 * qRed(colour) + 0.587 * qGreen(colour) + 0.114 * qBlue(colour));
            ASSERT_TRUE(closeTo(pixel, qRgb(grey, grey, grey), 8))
                << "at " << x << "," << y << ": " << std::hex << pixel;
        }
    }
}

// An uncompressed bitmap loses nothing, so the colours are compared without a tolerance.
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
    // Rounds a row up to whole groups of four bytes: five pixels take 15 bytes and are stored in
    // 16, one pixel takes 3 and is stored in 4, and four pixels fill 12 with no padding.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    // The file header before the information header takes 14 bytes.
    const int pixelsAt = 14 + infoBytes;
    std::string bytes;
    // Appends the low `count` bytes of the value, lowest first, as bitmap fields are
    // little-endian.
    const auto put = [&](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    bytes += "BM";
    put(static_cast<std::uint32_t>(pixelsAt + rowBytes * height), 4);
    put(0, 4);
    put(static_cast<std::uint32_t>(pixelsAt), 4);
    put(static_cast<std::uint32_t>(infoBytes), 4);
    put(static_cast<std::uint32_t>(width), 4);
    // A negative height marks rows stored top down. The cast keeps its two's complement bits,
    // which are written like those of any other field.
    put(static_cast<std::uint32_t>(topDown ? -height : height), 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);  // uncompressed
    put(static_cast<std::uint32_t>(rowBytes * height), 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // The fields so far come to 14 + 40 = 54 bytes. A longer header is filled up with zeros to
    // where the pixels start; for the 40-byte kind nothing is added.
    bytes.resize(static_cast<std::size_t>(pixelsAt), '\0');
    for (int row = 0; row < height; ++row) {
        // Bottom-up files store the last row first: with three rows, stored row 0 is y = 2.
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            // Bitmaps store a pixel as blue, green, red.
            bytes.push_back(static_cast<char>(qBlue(c)));
            bytes.push_back(static_cast<char>(qGreen(c)));
            bytes.push_back(static_cast<char>(qRed(c)));
        }
        // The padding is not zero, so a reader that took it for pixels would show wrong colours.
        bytes.append(static_cast<std::size_t>(rowBytes - width * 3), '\x55');
    }
    return bytes;
}

TEST_F(PictureTest, DecodesEveryLayoutOfA24BitBitmapExactly) {
    // Each channel depends on the position in its own way, so swapped channels, shifted rows or a
    // flipped picture show up. Pixel (1, 2) gives (39, 113, 25).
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
    // The widths cover each possible padding: 4 pixels need none, 5 need one byte, 2 need two and
    // 1 needs three.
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
    // The conversion may change colours to fit its palette, so the loaded picture is compared with
    // this image and not with expectedColour.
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
    // The name exists and has a picture's extension, but there is no file content behind it, so it
    // counts as a file that cannot be opened.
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
        // The loader keeps failing to open apart from failing to decode; the second message would
        // be wrong for a file it never read.
        EXPECT_EQ(load.error, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
    }
}

TEST_F(PictureTest, ACorruptPictureFailsCleanlyWithTheDecodeMessage) {
    const std::string jpeg = encodeJpeg(blockPicture(), JpegKind::kBaseline);
    ASSERT_TRUE(blockPicture().save(pathOf("source.bmp"), "BMP"));
    // Read back as bytes so that it can be cut at chosen lengths.
    const std::string bitmap = testing_support::readFileBytes(folder_ / "source.bmp");
    // The cuts go from half the data down to the last byte or two. The JPEG's last two bytes are
    // its end marker, so even a file whose pixels are all there is refused without it. Texts with
    // zero bytes in them are given with their lengths, since a plain literal would end at the
    // first zero.
    expectUnreadable({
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
        // Qt's reader shows the rows such a file lacks as whatever memory held.
        {"bitmap of the oldest header kind cut short", "core.bmp",
         std::string("BM2\0\0\0\0\0\0\0\x1a\0\0\0\x0c\0\0\0\x02\x08\x02\0\x01\0\x18\0\0\x01"
                     "\x02\x03\x04\x05\0\0\x06\x07\x08\x09\x0a\x0b\0\0",
                     42)},
        {"a picture of another format named .bmp", "other.bmp", jpeg},
        {"bitmap of a header size no one writes, cut short", "header14.bmp",
         std::string("BM2\0\0\0\0\0\0\0\x1a\0\0\0\x0e\0\0\0\x02\x10\x02\0\x01\0\x18\0\0\0", 28)},
        {"bitmap of the oldest header kind, header cut short", "core_header.bmp",
         std::string("BM2\0\0\0\0\0\0\0\x1a\0\0\0\x0c\0\0\0\x02\0\x02\x06\x07\x08\x09\x0a", 26)},
    });
}

TEST(Picture, TheShippedStartUpBitmapLoads) {
    const char* source = std::getenv("SORVANE_SOURCE_DIR");
    // Without the variable the test fails here, before the null pointer is used to build a path.
    ASSERT_NE(source, nullptr);
    const platform::PictureLoad load =
        platform::loadPicture(QString::fromUtf8(source) + QStringLiteral("/cg/bak.bmp"));
    ASSERT_TRUE(load.ok()) << load.error.toStdString();
    EXPECT_EQ(load.image.size(), QSize(300, 500));
}

// Puts `value` into the 32-bit little-endian field at `at`.
void patchLe32(std::string& bytes, std::size_t at, std::uint32_t value) {
    // Overwrites in place and never lengthens the string, so at + 3 must lie inside it.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Makes the frame header of a JPEG declare `width` × `height` over its own scan.
std::string withDeclaredJpegSize(std::string jpeg, int width, int height) {
    // Starts after the two-byte start marker. The bound keeps i + 8, the last byte patched, inside
    // the file.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        // 0xC0 opens the frame header of a baseline JPEG and 0xC2 that of a progressive one, the
        // two colour kinds encodeJpeg makes.
        if (jpeg[i] == '\xFF' && (marker == 0xC0 || marker == 0xC2)) {
            // After the marker come two bytes of length and one of precision, so the height starts
            // at i + 5 and the width at i + 7. JPEG stores the high byte first: a width of 480
            // becomes 0x01, 0xE0.
            jpeg[i + 5] = static_cast<char>(height >> 8);
            jpeg[i + 6] = static_cast<char>(height & 0xFF);
            jpeg[i + 7] = static_cast<char>(width >> 8);
            jpeg[i + 8] = static_cast<char>(width & 0xFF);
            return jpeg;
        }
    }
    // Fails the test without ending it; the bytes go back unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST_F(PictureTest, OddFilesInThePicturesPlaceAreRefusedAtOnceWithTheOpenMessage) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo.jpg").c_str(), 0600), 0);
    // An endless device behind a picture's name: a loader that read to the end would never finish.
    fs::create_symlink("/dev/zero", folder_ / "zero.jpg");
    fs::create_symlink("/dev/zero", folder_ / "zero.bmp");
    for (const char* name : {"fifo.jpg", "zero.jpg", "zero.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = pathOf(name);
        // A FIFO without a writer would hold a blocking open for ever; /dev/zero never ends.
        const platform::PictureLoad load = platform::loadPicture(path);
        EXPECT_FALSE(load.ok());
        // These get the open message, not the decode one, so they are turned away before any of
        // their bytes are judged as a picture.
        EXPECT_EQ(load.error, QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path));
    }
}

TEST_F(PictureTest, PicturesBeyondTheBoundsAreRefusedBeforeTheirPixelsAreAllocated) {
    const auto grey = [](int, int) { return qRgb(90, 90, 90); };
    const std::string small = bitmap24(4, 3, false, 40, grey);
    // Keeps the pixels of a 4 × 3 bitmap and changes only the declared sides. The width sits at
    // byte 18, after the 14-byte file header and the header's own 4-byte length, and the height
    // follows at 22.
    const auto declaring = [&](std::uint32_t width, std::uint32_t height) {
        std::string bytes = small;
        patchLe32(bytes, 18, width);
        patchLe32(bytes, 22, height);
        return bytes;
    };
    const std::string jpeg = encodeJpeg(blockPicture(), JpegKind::kBaseline);
    const std::string progressive = encodeJpeg(blockPicture(), JpegKind::kProgressive);
    // Each bound is crossed by itself: 8193 is one over the longest side, while 8192 × 8192 has
    // allowed sides but four times the pixels of 4096 × 4096. The top-down case stores 0x80000000,
    // which reads as −2147483648 rows. The JPEG of 480 × 320 is within the bounds and is refused
    // because its scan ends too soon; 5000 × 5000 has 25,000,000 pixels, over the limit of
    // 16,777,216.
    expectUnreadable({
        // 64-bit products of these would overflow if the sides were not bounded first.
        {"bitmap of the widest width and the most rows top down", "overflow.bmp",
         declaring(0x7FFFFFFF, 0x80000000)},
        {"bitmap of the widest width and height", "widest.bmp", declaring(0x7FFFFFFF, 0x7FFFFFFF)},
        {"bitmap one pixel wider than the widest side", "wide.bmp", declaring(8193, 1)},
        {"bitmap one row taller than the tallest side", "tall.bmp", declaring(1, 8193)},
        {"bitmap of sides in bounds but too many pixels", "pixels.bmp", declaring(8192, 8192)},
        {"JPEG declaring more rows and columns than its scan", "declared.jpg",
         withDeclaredJpegSize(jpeg, kWidth * 10, kHeight * 10)},
        {"JPEG declaring one more row than its scan", "row.jpg",
         withDeclaredJpegSize(jpeg, kWidth, kHeight + 16)},
        {"progressive JPEG declaring more than its scans", "declared_progressive.jpg",
         withDeclaredJpegSize(progressive, kWidth * 10, kHeight * 10)},
        {"JPEG declaring 5000 × 5000", "huge.jpg", withDeclaredJpegSize(jpeg, 5000, 5000)},
    });

    // A file over the byte bound is refused by its size, before it is read: its bytes would be
    // a valid picture, followed by padding.
    for (const char* name : {"padded.jpg", "padded.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = write(name, std::string(name).ends_with(".jpg") ? jpeg : small);
        // Loads it first at its true size, so the refusal below can only come from the added
        // length.
        ASSERT_TRUE(platform::loadPicture(path).ok());
        // One byte over the bound is enough. The file is extended with zeros, behind picture data
        // that is still whole.
        fs::resize_file(folder_ / name, platform::kMaxPictureFileBytes + 1);
        const platform::PictureLoad load = platform::loadPicture(path);
        EXPECT_FALSE(load.ok());
        EXPECT_EQ(load.error, QStringLiteral("ﾌｧｲﾙ %1 は画像として読めません").arg(path));
    }
}

TEST(Picture, TheLargestPicturesWithinTheBoundsDecode) {
    // 4096 × 4096 is exactly the decoded bound; the sides may each go up to 8192.
    for (const QSize size : {QSize(4096, 4096), QSize(8192, 1), QSize(1, 8192)}) {
        SCOPED_TRACE(std::to_string(size.width()) + " × " + std::to_string(size.height()));
        // Supplies only a valid header; its single pixel is dropped below.
        std::string bytes = bitmap24(1, 1, false, 40, [](int, int) { return qRgb(3, 2, 1); });
        // Same rounding as in bitmap24: 4096 pixels take 12288 bytes a row, and a single pixel
        // takes 4.
        const std::size_t rowBytes = (std::size_t(size.width()) * 3 + 3) / 4 * 4;
        patchLe32(bytes, 18, static_cast<std::uint32_t>(size.width()));
        patchLe32(bytes, 22, static_cast<std::uint32_t>(size.height()));
        // Cuts back to the 54 header bytes. The size fields inside still describe a 1 × 1 picture,
        // since only the two sides were patched.
        bytes.resize(14 + 40);
        // Pixels and padding are all the byte 5, so each pixel reads as (5, 5, 5) wherever its row
        // begins.
        bytes.append(rowBytes * std::size_t(size.height()), '\x05');
        const QImage decoded = platform::decodePicture(
            QByteArrayView(bytes.data(), qsizetype(bytes.size())), platform::PictureKind::Other);
        ASSERT_EQ(decoded.size(), size);
        // Reads the far corner, to show that the last column and row were decoded too.
        EXPECT_EQ(decoded.pixel(size.width() - 1, size.height() - 1), qRgb(5, 5, 5));
    }
}

TEST(Picture, EveryFuzzSeedDecodesAsThePictureItWasMadeAs) {
    // The picture fuzzer starts from one small file of each bitmap depth and JPEG kind; each
    // must decode, so that the fuzzer starts inside every decoding path.
    const char* source = std::getenv("SORVANE_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path seeds = fs::path(source) / "fuzz" / "corpus" / "fuzz_picture";
    int decoded = 0;
    for (const auto& entry : fs::directory_iterator(seeds)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = testing_support::readFileBytes(entry.path());
        ASSERT_FALSE(bytes.empty());
        // A seed's first byte is not part of the picture: its lowest bit chooses the decoder, set
        // for JPEG and clear for the rest. The picture starts at the second byte, hence the + 1
        // and − 1 below.
        const bool jpeg = (bytes[0] & 1) != 0;
        // Ties the file's name to that bit, so a misnamed seed is noticed.
        EXPECT_EQ(jpeg, name.starts_with("jpeg_"));
        const QImage picture = platform::decodePicture(
            QByteArrayView(bytes.data() + 1, qsizetype(bytes.size() - 1)),
            jpeg ? platform::PictureKind::Jpeg : platform::PictureKind::Other);
        // A CMYK JPEG is no picture of the game (the decoder gives RGB only); its seed leads
        // the fuzzer to the decoder's colour-conversion refusal.
        const QSize expected = name == "jpeg_cmyk"           ? QSize(0, 0)
                               : jpeg                        ? QSize(19, 13)
                               : name == "bmp24_core_header" ? QSize(2, 2)
                                                             : QSize(5, 3);
        // A refused picture is a null image of size 0 × 0, which is what the CMYK seed must give.
        EXPECT_EQ(picture.size(), expected);
        decoded += picture.isNull() ? 0 : 1;
        // Starting at byte 1, a length of size − 3 leaves off the last two bytes, where the
        // end-of-bitmap mark stands.
        if (name.ends_with("_rle")) {
            // Runs cut short before their end-of-bitmap mark: damaged, not a blank tail.
            EXPECT_TRUE(platform::decodePicture(
                            QByteArrayView(bytes.data() + 1, qsizetype(bytes.size() - 3)),
                            platform::PictureKind::Other)
                            .isNull());
        }
    }
    // Guards against a folder that is empty or nearly so, where the loop would check little and
    // still pass.
    EXPECT_GE(decoded, 20);
}

}  // namespace
