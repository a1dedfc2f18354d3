// Says whether the fonts this process finds draw the game's Japanese, as the program would see
// them at start: "draws Japanese: yes" or "no", then "notice: TEXT" (empty when there is none).
// The fonts are whatever FONTCONFIG_FILE (or the system's configuration) names.
#include <QGuiApplication>
#include <cstdio>

#include "game/fonts.h"

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    std::printf("draws Japanese: %s\n", game::drawsJapanese() ? "yes" : "no");
    std::printf("notice: %s\n", game::missingFontNotice().toUtf8().constData());
    return 0;
}
