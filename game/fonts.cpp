#include "game/fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>
#include <string_view>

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

namespace {

// Characters of every kind the story shows: the title, route captions, the status text's words,
// the boxes' half-width katakana and the text box's punctuation.
const char16_t kJapaneseSample[] =
    u"ソルヴァネあるくもどるすすむめざめる名前体重お腹ﾌｧｲﾙｾｰﾌﾞ「」。、…";

// Whether the face Qt draws Japanese text of `font` with holds every character of the sample.
// Where it has none, Qt hands out a stand-in that claims every character and draws a box for
// each; it has no font tables, which tells it apart.
bool drawsSample(const QFont& font) {
    const QRawFont face = QRawFont::fromFont(font, QFontDatabase::Japanese);
    if (!face.isValid() || face.fontTable("head").isEmpty()) return false;
    for (const char16_t character : std::u16string_view(kJapaneseSample)) {
        if (!face.supportsCharacter(QChar(character))) return false;
    }
    return true;
}

}  // namespace

bool drawsJapanese() {
    // Without any face made for Japanese there is nothing to fall back to.
    if (QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) return false;
    // The text box's face: the window's faces come from the same packages, and where the face
    // asked for is missing, the font system's stand-in for Japanese is the same for both.
    return drawsSample(fixedGothic(window_design::kLineTextFontPixels, true));
}

QString missingFontNotice() {
    if (!readsSourceLanguage() || drawsJapanese()) return {};
    return QStringLiteral(
        "no installed font draws Japanese, so the game's text shows as empty boxes; install the "
        "package fonts-ipafont-gothic (apt-get install fonts-ipafont-gothic)");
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
