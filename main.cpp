// The program's entry: where the files live, the application object, the game
// window and the message loop.
#include <QApplication>

#include "game/form1.h"
#include "platform/locations.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    platform::GameLocations locations =
        platform::locateGame(platform::programFolder(), platform::UserFolders::fromEnvironment());
    platform::prepareRecordFolder(locations);
    // Without the window (no usable sound output) the program has already said why, and ends.
    const std::unique_ptr<game::TForm1> form1 = game::CreateMainWindow(std::move(locations));
    if (!form1) return 1;
    form1->show();
    return QApplication::exec();
}
