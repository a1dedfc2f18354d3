// Loading a picture file (the game's BMP and JPEG pictures) into a decoded QImage, once, so
// that drawing it later is a plain copy.
//
// The format follows the file name's extension: ".jpg" and ".jpeg" (any case) are decoded by
// libjpeg-turbo, everything else (the ".bmp" bitmaps) by Qt's image reader. A JPEG comes back
// as Format_RGB32; a bitmap as Format_RGB32, or Format_ARGB32_Premultiplied when it carries
// transparency.
//
// Nothing throws. A failed load returns a null image and a message for the error box:
// - the file cannot be opened (missing, a folder, no permission): "ﾌｧｲﾙ <path> は開けません";
// - the file opens but is no picture of its format (corrupt, truncated, empty, too large to
//   hold in memory): "ﾌｧｲﾙ <path> は画像として読めません".
// <path> is the path exactly as given. A truncated JPEG or bitmap fails rather than showing a
// grey or blank tail.
// Any thread may load pictures (no shared state); QImage itself is not shared across threads.
#pragma once

#include <QImage>
#include <QString>

namespace platform {

struct PictureLoad {
    QImage image;   // null when the load failed
    QString error;  // empty when the load succeeded
    bool ok() const { return !image.isNull(); }
};

PictureLoad loadPicture(const QString& path);

}  // namespace platform
