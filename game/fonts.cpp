#include "game/fonts.h"

#include <QStringList>

#include "game/language.h"
#include "game/window_design.h"

namespace game {

namespace {

QFont gothic(const QStringList& families, QFont::StyleHint hint, int pixel_size, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont fixedGothic(int pixel_size, bool bold) {
    static const QStringList families = {QStringLiteral("IPAGothic"),
                                         QStringLiteral("IPAゴシック"),
                                         QStringLiteral("Noto Sans Mono CJK JP"),
                                         QStringLiteral("VL Gothic"),
                                         QStringLiteral("TakaoGothic"),
                                         QStringLiteral("Noto Sans CJK JP")};
    return gothic(families, QFont::TypeWriter, pixel_size, bold);
}

QFont proportionalGothic(int pixel_size, bool bold) {
    static const QStringList families = {
        QStringLiteral("IPAPGothic"),   QStringLiteral("IPA Pゴシック"),
        QStringLiteral("IPAexGothic"),  QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"), QStringLiteral("Noto Sans CJK JP")};
    return gothic(families, QFont::SansSerif, pixel_size, bold);
}

QFont latinSans(int pixel_size, bool bold) {
    static const QStringList families = {
        QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"),
        QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP")};
    return gothic(families, QFont::SansSerif, pixel_size, bold);
}

QFont textBoxFont() {
    constexpr int pixels = window_design::kLineTextFontPixels;
    return readsSourceLanguage() ? fixedGothic(pixels, true) : latinSans(pixels, true);
}

QFont windowFont(int pixel_size, bool bold) {
    return readsSourceLanguage() ? proportionalGothic(pixel_size, bold)
                                 : latinSans(pixel_size, bold);
}

}  // namespace game
