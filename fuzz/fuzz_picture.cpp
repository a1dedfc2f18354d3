// Feeds arbitrary bytes to the picture decoder as the contents of a picture file: the first byte
// chooses the file's kind (odd: a ".jpg", decoded by libjpeg-turbo; even: a ".bmp", decoded by
// the bitmap reader or Qt's), the rest are the file.
//
// Beyond "no crash, no exception, no leak, no allocation past the fuzzer's limit", every input
// checks what the decoder promises whatever the bytes:
// - a picture, when there is one, lies within the bounds (each side, and the decoded size);
// - it comes in one of the two formats the drawing takes without conversion;
// - decoding the same bytes again gives the same picture.
#include <QByteArrayView>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/picture.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_picture: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const platform::PictureKind kind =
        (data[0] & 1) != 0 ? platform::PictureKind::Jpeg : platform::PictureKind::Other;
    const QByteArrayView bytes(data + 1, static_cast<qsizetype>(size - 1));
    const QImage picture = platform::decodePicture(bytes, kind);
    if (picture.isNull()) return 0;
    const qint64 width = picture.width();
    const qint64 height = picture.height();
    if (width > platform::kMaxPictureSide || height > platform::kMaxPictureSide ||
        width * height * 4 > platform::kMaxPictureBytes) {
        fail("a picture beyond the bounds was decoded");
    }
    if (picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied) {
        fail("a picture in a format the drawing does not take");
    }
    if (platform::decodePicture(bytes, kind) != picture) fail("the same bytes decoded differently");
    return 0;
}
