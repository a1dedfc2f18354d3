// Test support: loaded into an installed sorvane with LD_PRELOAD, it plays the real program as a
// player would, so the install test runs the installed binary itself and not a copy of its code.
//
// SORVANE_DRIVE chooses the play: "play" presses "NEW GAME", clicks through two lines and closes
// the window (which saves); "title" closes the window on the start panel. Every box the program
// shows is answered at once and written to the file SORVANE_DRIVE_LOG, one line each: "box: TEXT"
// or "error: TEXT". A run that has not ended after 30 seconds ends with status 3.
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

int step = 0;

void note(const QString& line) {
    QFile log(qEnvironmentVariable("SORVANE_DRIVE_LOG"));
    if (log.open(QIODevice::Append)) log.write(line.toUtf8() + '\n');
}

QWidget* gameWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1") && widget->isVisible()) return widget;
    }
    return nullptr;
}

void clickWindow(QWidget* window) {
    const QPointF at(400, 450);
    QMouseEvent press(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, window->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

// One move per tick. Moves that run a handler of the game (which waits for clicks or shows a box
// in a loop of its own) are queued rather than run inside the tick: Qt does not fire a timer again
// while its own handler runs, and the ticks must go on inside those loops.
void tick() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        const bool error = box->icon() == QMessageBox::Critical;
        note((error ? QStringLiteral("error: ") : QStringLiteral("box: ")) + box->text());
        box->accept();
        return;
    }
    QWidget* window = gameWindow();
    if (window == nullptr) return;
    const bool play = qEnvironmentVariable("SORVANE_DRIVE") == QLatin1String("play");
    const int move = step++;
    if (play && move == 0) {
        auto* newGame = window->findChild<QAbstractButton*>(QStringLiteral("Button1"));
        if (newGame)
            QMetaObject::invokeMethod(newGame, &QAbstractButton::click, Qt::QueuedConnection);
    } else if (play && move <= 2) {
        QMetaObject::invokeMethod(
            window, [window] { clickWindow(window); }, Qt::QueuedConnection);
    } else if (move == 3 || (!play && move == 0)) {
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

void startDriving() {
    auto* ticks = new QTimer(QCoreApplication::instance());
    QObject::connect(ticks, &QTimer::timeout, tick);
    ticks->start(50);
    QTimer::singleShot(30000, [] {
        note(QStringLiteral("timeout"));
        ::_exit(3);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriving)
