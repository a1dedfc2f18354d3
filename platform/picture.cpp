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

// Qt's bitmap reader shows a bitmap whose pixel rows are cut short with the missing rows
// blank. An uncompressed bitmap says how many bytes its rows take, so a short file is refused
// here: a half-written picture is damaged, not a picture.
bool bitmapIsComplete(QFile& file) {
    constexpr int kFileHeaderBytes = 14;
    constexpr int kInfoHeaderBytes = 40;
    constexpr quint32 kUncompressed = 0;
    constexpr quint32 kBitFields = 3;
    const QByteArray head = file.peek(kFileHeaderBytes + kInfoHeaderBytes);
    // Anything else (an older header, a compressed bitmap, no bitmap) is left to the reader.
    if (head.size() < kFileHeaderBytes + kInfoHeaderBytes || !head.startsWith("BM") ||
        littleEndian32(head, 14) < kInfoHeaderBytes) {
        return true;
    }
    const quint32 compression = littleEndian32(head, 30);
    if (compression != kUncompressed && compression != kBitFields) return true;
    const qint64 pixelsAt = littleEndian32(head, 10);
    const qint64 width = static_cast<qint32>(littleEndian32(head, 18));
    const qint64 height = static_cast<qint32>(littleEndian32(head, 22));
    const qint64 bitsPerPixel = static_cast<quint16>(littleEndian32(head, 28) & 0xFFFF);
    if (width <= 0 || height == 0 || bitsPerPixel == 0) return true;
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return file.size() >= pixelsAt + rowBytes * (height < 0 ? -height : height);
}

QImage decodeWithQt(QFile& file) {
    QImageReader reader(&file);
    if (reader.format() == "bmp" && !bitmapIsComplete(file)) return {};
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
        image = decodeWithQt(file);
    }
    if (image.isNull()) return {QImage(), decodeErrorMessage(path)};
    return {image, QString()};
}

}  // namespace platform
