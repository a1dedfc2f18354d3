// The program's entry: the application object, the game window, the message loop.
#include <QApplication>

#include "game/form1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    game::TForm1 form1;
    form1.show();
    return QApplication::exec();
}
