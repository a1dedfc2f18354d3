// The program's entry: the application object, the game window, the message loop.
#include <QApplication>

#include "game/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Without the window (no usable sound output) the program has already said why, and ends.
    const std::unique_ptr<game::TForm1> form1 = game::CreateMainWindow();
    if (!form1) return 1;
    form1->show();
    return QApplication::exec();
}
