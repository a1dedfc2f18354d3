// make_pictures_sheet: lays every picture of a cg/ folder out on one contact sheet, each at half
// size over its file name and what it shows, and writes it as a PNG.
//
//   make_pictures_sheet [CG_DIR [OUTPUT_PNG]]      (defaults: ./cg, ./docs/contact-sheet.png)
//
// The sheet is drawn from the files as committed, with the fonts the game uses, so the same
// pictures and the same Qt give the same bytes.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

namespace {

struct Entry {
    const char* file;
    const char* shows;
};

// In the order the player first meets them, the start-up picture first.
const Entry kEntries[] = {
    {"bak.bmp", "宇宙（起動時）"},
    {"01.jpg", "ヴィラン"},
    {"bak.jpg", "三つの目の印"},
    {"08.jpg", "ロマンシア"},
    {"sabaku.jpg", "砂漠"},
    {"robo.jpg", "監視ロボット"},
    {"yama.jpg", "光の山"},
    {"05.jpg", "アマンディーヌ"},
    {"09.jpg", "ステファニア"},
    {"07.jpg", "ローズ"},
    {"rouya.jpg", "ガニュメート牢獄"},
    {"06.jpg", "エボリ"},
    {"00.jpg", "麻酔医ミカエル"},
    {"rouya2.jpg", "牢屋"},
    {"02.jpg", "閃光姫"},
    {"tou.jpg", "キューブポリスの塔"},
    {"03.jpg", "魔美"},
    {"04.jpg", "エリニュス"},
};

constexpr int kColumns = 6;
constexpr int kThumbWidth = 150;
constexpr int kThumbHeight = 250;
constexpr int kGap = 12;
constexpr int kLabelHeight = 40;

}  // namespace

int main(int argc, char** argv) {
    // Text needs a font database, hence a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir cg(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("cg"));
    const QString output =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("docs/contact-sheet.png");

    constexpr int count = int(sizeof kEntries / sizeof kEntries[0]);
    constexpr int rows = (count + kColumns - 1) / kColumns;
    QImage sheet(kGap + kColumns * (kThumbWidth + kGap),
                 kGap + rows * (kThumbHeight + kLabelHeight + kGap), QImage::Format_RGB32);
    sheet.fill(QColor(24, 24, 30));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont name(QStringLiteral("IPAGothic"));
    name.setPixelSize(11);
    QFont shows(QStringLiteral("IPAPGothic"));
    shows.setPixelSize(13);
    shows.setBold(true);
    for (int i = 0; i < count; ++i) {
        const Entry& entry = kEntries[i];
        const QImage picture(cg.filePath(QString::fromLatin1(entry.file)));
        if (picture.isNull()) {
            std::fprintf(stderr, "make_pictures_sheet: cannot read %s\n",
                         qPrintable(cg.filePath(QString::fromLatin1(entry.file))));
            return 1;
        }
        const int x = kGap + (i % kColumns) * (kThumbWidth + kGap);
        const int y = kGap + (i / kColumns) * (kThumbHeight + kLabelHeight + kGap);
        p.drawImage(QRect(x, y, kThumbWidth, kThumbHeight),
                    picture.scaled(kThumbWidth, kThumbHeight, Qt::IgnoreAspectRatio,
                                   Qt::SmoothTransformation));
        p.setPen(QColor(230, 230, 236));
        p.setFont(shows);
        p.drawText(QRect(x, y + kThumbHeight + 4, kThumbWidth, 18), Qt::AlignHCenter,
                   QString::fromUtf8(entry.shows));
        p.setPen(QColor(150, 150, 160));
        p.setFont(name);
        p.drawText(QRect(x, y + kThumbHeight + 22, kThumbWidth, 16), Qt::AlignHCenter,
                   QString::fromLatin1(entry.file));
    }
    p.end();
    if (!QDir().mkpath(QFileInfo(output).absolutePath()) || !sheet.save(output, "PNG")) {
        std::fprintf(stderr, "make_pictures_sheet: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("%s\n", qPrintable(output));
    return 0;
}
