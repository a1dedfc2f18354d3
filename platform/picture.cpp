#include "platform/picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <utility>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/regular_file.h"

namespace platform {
namespace {

// What the decoder of a progressive JPEG may hold besides the picture itself.
constexpr long kMaxDecoderMemoryBytes = 128L << 20;

QString openErrorMessage(const QString& path) {
    return QCoreApplication::translate("Picture", "ﾌｧｲﾙ %1 は開けません").arg(path);
}

QString decodeErrorMessage(const QString& path) {
    return QCoreApplication::translate("Picture", "ﾌｧｲﾙ %1 は画像として読めません").arg(path);
}

bool isJpegName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// Every side and the decoded size are bounded before anything is allocated for the pixels.
// Products stay far inside 64 bits: each side is checked before it is multiplied.
bool fitsPictureBounds(qint64 width, qint64 height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height * 4 <= kMaxPictureBytes;
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg must never end the program: every fatal error leaves through the jump buffer.
[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// A scan that ends before its declared rows would otherwise decode "successfully" with a grey
// lower part: the data may simply stop (JWRN_JPEG_EOF) or reach the next marker early
// (JWRN_HIT_MARKER, as in a frame header that declares more rows than its scan holds). The
// other warnings (stray bytes between markers and the like) leave a usable picture.
void onJpegMessage(j_common_ptr info, int level) {
    if (level < 0 &&
        (info->err->msg_code == JWRN_JPEG_EOF || info->err->msg_code == JWRN_HIT_MARKER)) {
        onJpegError(info);
    }
}

void onJpegOutput(j_common_ptr) {}

// One decompression. The steps that call into libjpeg hold no C++ objects with destructors in
// their frames, so leaving them by longjmp is well defined.
class JpegDecoder {
  public:
    JpegDecoder() {
        info_.err = jpeg_std_error(&errors_.base);
        errors_.base.error_exit = onJpegError;
        errors_.base.emit_message = onJpegMessage;
        errors_.base.output_message = onJpegOutput;
    }
    ~JpegDecoder() {
        if (created_) jpeg_destroy_decompress(&info_);
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    bool start(const unsigned char* data, unsigned long bytes) {
        if (setjmp(errors_.jump)) return false;
        created_ = true;
        jpeg_create_decompress(&info_);
        jpeg_mem_src(&info_, data, bytes);
        // A progressive picture keeps all its coefficients while it decodes; beyond this the
        // decoder would need backing store, which it has not, and fails cleanly.
        info_.mem->max_memory_to_use = kMaxDecoderMemoryBytes;
        jpeg_read_header(&info_, TRUE);
        info_.out_color_space =
            QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        if (!fitsPictureBounds(info_.image_width, info_.image_height)) return false;
        jpeg_start_decompress(&info_);
        return true;
    }

    int width() const { return static_cast<int>(info_.output_width); }
    int height() const { return static_cast<int>(info_.output_height); }

    // Decodes every row into `pixels` (rows of `bytesPerLine` bytes, 4 bytes a pixel).
    bool readRows(unsigned char* pixels, qsizetype bytesPerLine) {
        if (setjmp(errors_.jump)) return false;
        while (info_.output_scanline < info_.output_height) {
            JSAMPROW row = pixels + qsizetype(info_.output_scanline) * bytesPerLine;
            jpeg_read_scanlines(&info_, &row, 1);
        }
        jpeg_finish_decompress(&info_);
        return true;
    }

  private:
    jpeg_decompress_struct info_{};
    JpegErrors errors_{};
    bool created_ = false;
};

QImage decodeJpeg(QByteArrayView bytes) {
    JpegDecoder decoder;
    if (!decoder.start(reinterpret_cast<const unsigned char*>(bytes.data()),
                       static_cast<unsigned long>(bytes.size()))) {
        return {};
    }
    QImage image(decoder.width(), decoder.height(), QImage::Format_RGB32);
    if (image.isNull()) return {};
    if (!decoder.readRows(image.bits(), image.bytesPerLine())) return {};
    return image;
}

quint16 littleEndian16(QByteArrayView bytes, qsizetype at) {
    return static_cast<quint16>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1])
                                                                     << 8);
}

quint32 littleEndian32(QByteArrayView bytes, qsizetype at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// What a bitmap's headers say of its pixels. Every field is bounded when it is read, so the
// arithmetic below cannot overflow: sides of at most kMaxPictureSide, at most 32 bits a pixel.
struct BitmapLayout {
    qint64 pixelsAt = 0;
    qint64 width = 0;
    qint64 height = 0;  // negative: the rows run top down
    qint64 bitsPerPixel = 0;
    quint32 compression = 0;
    qint64 rowBytes() const { return (width * bitsPerPixel + 31) / 32 * 4; }
    qint64 rows() const { return height < 0 ? -height : height; }
};

constexpr quint32 kUncompressed = 0;
constexpr quint32 kBitFields = 3;
constexpr qint64 kMaxBitsPerPixel = 32;

constexpr quint32 kRunLength8 = 1;
constexpr quint32 kRunLength4 = 2;

// Whether the run-length data of a bitmap reaches its end (the end-of-bitmap mark, or the last
// row) before the file ends: runs cut short are a damaged picture, as short rows are.
bool runLengthDataIsComplete(QByteArrayView bytes, const BitmapLayout& layout) {
    const bool fourBits = layout.compression == kRunLength4;
    qint64 at = layout.pixelsAt;
    qint64 row = 0;
    const qint64 end = bytes.size();
    while (row < layout.rows()) {
        if (end - at < 2) return false;
        const int count = static_cast<quint8>(bytes[at]);
        const int value = static_cast<quint8>(bytes[at + 1]);
        at += 2;
        if (count > 0) continue;  // a run of one value
        if (value == 0) {         // end of a row
            ++row;
        } else if (value == 1) {  // end of the bitmap
            return true;
        } else if (value == 2) {  // a jump right and down
            if (end - at < 2) return false;
            row += static_cast<quint8>(bytes[at + 1]);
            at += 2;
        } else {  // `value` pixels stored as they are, padded to a 16-bit boundary
            const qint64 stored = fourBits ? (value + 1) / 2 : value;
            at += stored + (stored & 1);
            if (at > end) return false;
        }
    }
    return true;
}

enum class BitmapHeader {
    Other,    // not a bitmap's header at all: left to Qt's reader, which refuses it
    Refused,  // a header of no known size, or sizes out of bounds or out of the file
    Usable,
};

// The layout of a bitmap with an information header of the common kind (40 bytes or a later,
// longer one) or of the oldest kind (the 12-byte core header, always uncompressed).
BitmapHeader readBitmapLayout(QByteArrayView bytes, BitmapLayout* layout) {
    constexpr qsizetype kFileHeaderBytes = 14;
    constexpr qsizetype kCoreHeaderBytes = 12;
    constexpr qsizetype kInfoHeaderBytes = 40;
    if (bytes.size() < kFileHeaderBytes + kCoreHeaderBytes || bytes[0] != 'B' || bytes[1] != 'M') {
        return BitmapHeader::Other;
    }
    const quint32 headerBytes = littleEndian32(bytes, 14);
    layout->pixelsAt = littleEndian32(bytes, 10);
    if (headerBytes == kCoreHeaderBytes) {
        layout->width = littleEndian16(bytes, 18);
        layout->height = littleEndian16(bytes, 20);
        layout->bitsPerPixel = littleEndian16(bytes, 24);
        layout->compression = kUncompressed;
    } else if (headerBytes >= kInfoHeaderBytes &&
               bytes.size() >= kFileHeaderBytes + kInfoHeaderBytes) {
        layout->width = static_cast<qint32>(littleEndian32(bytes, 18));
        layout->height = static_cast<qint32>(littleEndian32(bytes, 22));
        layout->bitsPerPixel = littleEndian16(bytes, 28);
        layout->compression = littleEndian32(bytes, 30);
    } else {
        // No header of a size Windows ever wrote: Qt's reader would guess at it.
        return BitmapHeader::Refused;
    }
    if (!fitsPictureBounds(layout->width, layout->rows()) || layout->bitsPerPixel <= 0 ||
        layout->bitsPerPixel > kMaxBitsPerPixel) {
        return BitmapHeader::Refused;
    }
    // Qt's bitmap reader shows a bitmap whose pixel rows are cut short with the missing rows
    // blank or undefined. An uncompressed bitmap says how many bytes its rows take, so a short
    // file is refused here: a half-written picture is damaged, not a picture.
    const bool rowsSized =
        layout->compression == kUncompressed || layout->compression == kBitFields;
    if (rowsSized && bytes.size() < layout->pixelsAt + layout->rowBytes() * layout->rows()) {
        return BitmapHeader::Refused;
    }
    if ((layout->compression == kRunLength8 || layout->compression == kRunLength4) &&
        !runLengthDataIsComplete(bytes, *layout)) {
        return BitmapHeader::Refused;
    }
    return BitmapHeader::Usable;
}

// An uncompressed 24-bit bitmap, the form the game's pictures come in, is read here directly:
// Qt's reader takes it pixel by pixel at several times the cost, which shows at start-up. The
// layout has been checked against the bytes.
QImage decodePlainBitmap(QByteArrayView bytes, const BitmapLayout& layout) {
    const qint64 rowBytes = layout.rowBytes();
    QImage image(static_cast<int>(layout.width), static_cast<int>(layout.rows()),
                 QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.data()) + layout.pixelsAt;
    const int width = image.width();
    const int height = image.height();
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const qint64 fileRow = layout.height < 0 ? y : height - 1 - y;
        const uchar* from = pixels + fileRow * rowBytes;
        auto* to = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
        for (int x = 0; x < width; ++x, from += 3) to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

QImage decodeBitmapOrOther(QByteArrayView bytes) {
    BitmapLayout layout;
    switch (readBitmapLayout(bytes, &layout)) {
        case BitmapHeader::Refused:
            return {};
        case BitmapHeader::Usable:
            if (layout.compression == kUncompressed && layout.bitsPerPixel == 24) {
                return decodePlainBitmap(bytes, layout);
            }
            break;
        case BitmapHeader::Other:
            break;
    }
    // Qt's reader reads from the bytes in place; its picture is sized up before it is read.
    QByteArray view = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&view);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    // A ".bmp" is a bitmap whatever its bytes look like: no other reader is asked.
    QImageReader reader(&buffer, QByteArrayLiteral("bmp"));
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || !fitsPictureBounds(size.width(), size.height())) return {};
    // The reader leaves the pixels that a run-length bitmap skips as the memory held them, so
    // it reads into a picture that is blank already.
    QImage image(size, reader.imageFormat());
    if (image.isNull()) return {};
    image.fill(0);
    if (!reader.read(&image) || image.size() != size) return {};
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.convertToFormat(format);
}

}  // namespace

QImage decodePicture(QByteArrayView bytes, PictureKind kind) noexcept {
    try {
        return kind == PictureKind::Jpeg ? decodeJpeg(bytes) : decodeBitmapOrOther(bytes);
    } catch (...) {
        // Out of memory (or anything else) while decoding: no picture, as for a damaged file.
        return {};
    }
}

PictureLoad loadPicture(const QString& path) noexcept {
    try {
        RegularFile file;
        const int openError =
            file.open(QFile::encodeName(path).toStdString(), kMaxPictureFileBytes);
        // A file too large to be a picture of the game opens well, but reads as no picture.
        if (openError == EFBIG) return {QImage(), decodeErrorMessage(path)};
        if (openError != 0) return {QImage(), openErrorMessage(path)};
        std::string bytes;
        if (file.readToEnd(bytes) != 0) return {QImage(), decodeErrorMessage(path)};
        QImage image = decodePicture(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                     isJpegName(path) ? PictureKind::Jpeg : PictureKind::Other);
        if (image.isNull()) return {QImage(), decodeErrorMessage(path)};
        return {std::move(image), QString()};
    } catch (...) {
        return {QImage(), decodeErrorMessage(path)};
    }
}

}  // namespace platform
