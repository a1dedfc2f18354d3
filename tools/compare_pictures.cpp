// compare_pictures: tells whether two picture files show the same picture, pixel for pixel within
// a tolerance, whatever their encoding.
//
//   compare_pictures MAX_STEPS MAX_SHARE_PERCENT COMMITTED GENERATED
//
// Both files are decoded (any format Qt reads: BMP, JPEG, PNG) and compared with their alpha
// applied, so a pixel that is nearly transparent counts for what it shows. They match when they
// have the same size, no channel of any pixel differs by more than MAX_STEPS of 255, and at most
// MAX_SHARE_PERCENT of the pixels differ at all. Qt's raster engine paints antialiased edges and
// converts to straight alpha with code chosen by processor features (an approximate reciprocal on
// some paths), so the same generator may move a few edge pixels by a step from one processor to
// another; a changed drawing moves far more pixels, or moves them further.
//
// Exit status: 0 when they match, 1 when they differ (with one line saying how), 2 when a file
// cannot be read or the arguments are wrong.
#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

QImage decoded(const char* path) {
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: compare_pictures MAX_STEPS MAX_SHARE_PERCENT COMMITTED GENERATED\n");
        return 2;
    }
    char* end = nullptr;
    const long maxSteps = std::strtol(argv[1], &end, 10);
    const bool stepsOk = *end == '\0' && maxSteps >= 0 && maxSteps <= 255;
    const double maxSharePercent = std::strtod(argv[2], &end);
    if (!stepsOk || *end != '\0' || !(maxSharePercent >= 0 && maxSharePercent <= 100)) {
        std::fprintf(stderr, "compare_pictures: bad tolerance %s %s\n", argv[1], argv[2]);
        return 2;
    }
    // Image plug-ins are found through the application object; no display is needed.
    QCoreApplication app(argc, argv);

    const QImage committed = decoded(argv[3]);
    const QImage generated = decoded(argv[4]);
    for (const auto& [image, path] : {std::pair{&committed, argv[3]}, {&generated, argv[4]}}) {
        if (image->isNull()) {
            std::fprintf(stderr, "compare_pictures: cannot read %s as a picture\n", path);
            return 2;
        }
    }
    if (committed.size() != generated.size()) {
        std::printf("%d × %d pixels against %d × %d\n", committed.width(), committed.height(),
                    generated.width(), generated.height());
        return 1;
    }

    long long differing = 0;
    int worstSteps = 0;
    for (int y = 0; y < committed.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(committed.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(generated.constScanLine(y));
        for (int x = 0; x < committed.width(); ++x) {
            const int steps = channelDistance(a[x], b[x]);
            if (steps == 0) continue;
            ++differing;
            worstSteps = std::max(worstSteps, steps);
        }
    }
    const long long pixels = static_cast<long long>(committed.width()) * committed.height();
    const double sharePercent =
        100.0 * static_cast<double>(differing) / static_cast<double>(pixels);
    if (worstSteps > maxSteps || sharePercent > maxSharePercent) {
        std::printf("%lld of %lld pixels differ (%.3f%%), by up to %d steps\n", differing, pixels,
                    sharePercent, worstSteps);
        return 1;
    }
    return 0;
}
