// Loading a picture file (the game's BMP and JPEG pictures) into a decoded QImage, once, so
// that drawing it later is a plain copy.
//
// The format follows the file name's extension: ".jpg" and ".jpeg" (any case) are decoded by
// libjpeg-turbo, everything else as a bitmap (".bmp"; the common uncompressed 24-bit form
// directly, every other bitmap by Qt's bitmap reader, never by a reader of another format). A JPEG
// comes back as Format_RGB32; a bitmap as Format_RGB32, or Format_ARGB32_Premultiplied when it
// carries transparency.
//
// Hostile files are bounded before they cost anything: the file is opened without blocking and
// must be a regular file (a FIFO or a link to a device is refused at once), of at most
// kMaxPictureFileBytes (refused before it is read); the declared width and height must each be
// at most kMaxPictureSide and their decoded size at most kMaxPictureBytes before any pixel
// memory is allocated. A scan that ends before its declared rows is unreadable, never a picture
// with a grey or blank tail.
//
// Nothing throws, not even std::bad_alloc. A failed load returns a null image and a message for
// the error box:
// - the file cannot be opened (missing, a folder, a FIFO, a device, no permission):
//   "ﾌｧｲﾙ <path> は開けません";
// - the file opens but is no picture of its format (corrupt, truncated, empty, over the
//   bounds, too large to hold in memory): "ﾌｧｲﾙ <path> は画像として読めません".
// <path> is the path exactly as given.
// Any thread may load pictures (no shared state); QImage itself is not shared across threads.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace platform {

// Far above the game's pictures (300 × 500, well under a megabyte).
inline constexpr qint64 kMaxPictureFileBytes = qint64{64} << 20;
inline constexpr qint64 kMaxPictureSide = 8192;
inline constexpr qint64 kMaxPictureBytes = qint64{64} << 20;  // decoded, 4 bytes a pixel

struct PictureLoad {
    QImage image;   // null when the load failed
    QString error;  // empty when the load succeeded
    bool ok() const { return !image.isNull(); }
};

PictureLoad loadPicture(const QString& path) noexcept;

// The bytes of a picture file, decoded as the load does: Jpeg by libjpeg-turbo, Other by the
// bitmap reader or Qt's. A null image when they are no picture within the bounds.
enum class PictureKind { Jpeg, Other };
QImage decodePicture(QByteArrayView bytes, PictureKind kind) noexcept;

}  // namespace platform
