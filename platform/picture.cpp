#include "platform/picture.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <csetjmp>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

namespace platform {
namespace {

QString openErrorMessage(const QString& path) {
    return QStringLiteral("ﾌｧｲﾙ %1 は開けません").arg(path);
}

QString decodeErrorMessage(const QString& path) {
    return QStringLiteral("ﾌｧｲﾙ %1 は画像として読めません").arg(path);
}

bool isJpegName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

// Pictures larger than Qt's own readers accept are refused here too, before any allocation.
bool fitsAllocationLimit(qint64 width, qint64 height) {
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limitBytes <= 0 || width * height * 4 <= limitBytes;
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// libjpeg must never end the program: every fatal error leaves through the jump buffer.
[[noreturn]] void onJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// A truncated file would otherwise decode "successfully" with a grey lower part; the other
// warnings (stray bytes between markers and the like) leave a usable picture and are ignored.
void onJpegMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) onJpegError(info);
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
        jpeg_read_header(&info_, TRUE);
        info_.out_color_space =
            QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
        if (!fitsAllocationLimit(info_.image_width, info_.image_height)) return false;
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

QImage decodeJpeg(const QByteArray& bytes) {
    JpegDecoder decoder;
    if (!decoder.start(reinterpret_cast<const unsigned char*>(bytes.constData()),
                       static_cast<unsigned long>(bytes.size()))) {
        return {};
    }
    QImage image(decoder.width(), decoder.height(), QImage::Format_RGB32);
    if (image.isNull()) return {};
    if (!decoder.readRows(image.bits(), image.bytesPerLine())) return {};
    return image;
}

quint32 littleEndian32(const QByteArray& bytes, int at) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// What a bitmap's headers say of its pixels.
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

// The layout of a bitmap with an information header of the common kind (40 bytes or a later,
// longer one); false for anything else, which is left to Qt's reader.
bool readBitmapLayout(QFile& file, BitmapLayout* layout) {
    constexpr int kFileHeaderBytes = 14;
    constexpr int kInfoHeaderBytes = 40;
    const QByteArray head = file.peek(kFileHeaderBytes + kInfoHeaderBytes);
    if (head.size() < kFileHeaderBytes + kInfoHeaderBytes || !head.startsWith("BM") ||
        littleEndian32(head, 14) < kInfoHeaderBytes) {
        return false;
    }
    layout->pixelsAt = littleEndian32(head, 10);
    layout->width = static_cast<qint32>(littleEndian32(head, 18));
    layout->height = static_cast<qint32>(littleEndian32(head, 22));
    layout->bitsPerPixel = static_cast<quint16>(littleEndian32(head, 28) & 0xFFFF);
    layout->compression = littleEndian32(head, 30);
    return layout->width > 0 && layout->height != 0 && layout->bitsPerPixel > 0;
}

// Qt's bitmap reader shows a bitmap whose pixel rows are cut short with the missing rows
// blank. An uncompressed bitmap says how many bytes its rows take, so a short file is refused
// here: a half-written picture is damaged, not a picture.
bool bitmapIsComplete(QFile& file, const BitmapLayout& layout) {
    if (layout.compression != kUncompressed && layout.compression != kBitFields) return true;
    return file.size() >= layout.pixelsAt + layout.rowBytes() * layout.rows();
}

// An uncompressed 24-bit bitmap, the form the game's pictures come in, is read here directly:
// Qt's reader takes it pixel by pixel at several times the cost, which shows at start-up.
QImage decodePlainBitmap(QFile& file, const BitmapLayout& layout) {
    const qint64 rowBytes = layout.rowBytes();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError ||
        bytes.size() < layout.pixelsAt + rowBytes * layout.rows()) {
        return {};
    }
    QImage image(static_cast<int>(layout.width), static_cast<int>(layout.rows()),
                 QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* pixels = reinterpret_cast<const uchar*>(bytes.constData()) + layout.pixelsAt;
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

QImage decodeBitmapOrOther(QFile& file) {
    BitmapLayout layout;
    if (readBitmapLayout(file, &layout)) {
        if (!bitmapIsComplete(file, layout)) return {};
        if (layout.compression == kUncompressed && layout.bitsPerPixel == 24 &&
            fitsAllocationLimit(layout.width, layout.rows())) {
            return decodePlainBitmap(file, layout);
        }
    }
    QImageReader reader(&file);
    QImage image = reader.read();
    if (image.isNull()) return {};
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    return image.convertToFormat(format);
}

}  // namespace

PictureLoad loadPicture(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        return {QImage(), openErrorMessage(path)};
    }
    QImage image;
    if (isJpegName(path)) {
        const QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError) image = decodeJpeg(bytes);
    } else {
        image = decodeBitmapOrOther(file);
    }
    if (image.isNull()) return {QImage(), decodeErrorMessage(path)};
    return {image, QString()};
}

}  // namespace platform
