// Test support: loaded into an installed sorvane with LD_PRELOAD, it plays the real program as a
// player would, so the install test runs the installed binary itself and not a copy of its code.
//
// SORVANE_DRIVE chooses the play: "play" writes down the window's title ("title: TEXT"), presses
// "NEW GAME", clicks through two lines and closes the window (which saves); "title" closes the
// window on the start panel; "sigterm" and "sighup" press "NEW GAME", click once and, while the
// next line waits, send the program that signal, as a session that ends does; "signal-during-save"
// sends SIGTERM so, then SIGHUP from inside the save, just before it renames its file into place;
// "hold" presses "NEW GAME", clicks once and leaves the next line waiting, writing "holding" to the
// log; "identity" writes what the program tells the desktop (its application and desktop file
// names, its window's icon sizes and id) and closes the window once the file
// SORVANE_DRIVE_LOG.done exists; "signal-in-box" answers no box: at the first error box it sends
// the program SIGTERM (SIGHUP with "sighup-in-box") while the box is open, as a session that ends
// during a start-up box does; "save-refused" plays as "play" does, with the save's rename refused
// (EPERM, as for an immutable my.dat), and sends SIGTERM while the save's error box is open.
// Every box the program shows is answered at once (but for those) and written to the file
// SORVANE_DRIVE_LOG, one line each: "box: TEXT" or "error: TEXT". A run that has not ended after
// 30 seconds ends with status 3.
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QStringList>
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
    const QString mode = qEnvironmentVariable("SORVANE_DRIVE");
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        static bool signalled_in_box = false;
        const bool error = box->icon() == QMessageBox::Critical;
        if (signalled_in_box) return;  // the box ends by itself
        note((error ? QStringLiteral("error: ") : QStringLiteral("box: ")) + box->text());
        const bool signal_here = error && (mode.endsWith(QLatin1String("-in-box")) ||
                                           mode == QLatin1String("save-refused"));
        if (!signal_here) {
            box->accept();
            return;
        }
        signalled_in_box = true;
        ::kill(::getpid(), mode == QLatin1String("sighup-in-box") ? SIGHUP : SIGTERM);
        return;
    }
    QWidget* window = gameWindow();
    if (window == nullptr) return;
    const bool play = mode == QLatin1String("play") || mode == QLatin1String("save-refused");
    const int signal = mode == QLatin1String("sighup") ? SIGHUP : SIGTERM;
    const bool hold = mode == QLatin1String("hold");
    const bool signalled = hold || mode == QLatin1String("sigterm") ||
                           mode == QLatin1String("sighup") ||
                           mode == QLatin1String("signal-during-save");
    const int move = step++;
    if (mode == QLatin1String("identity")) {
        // What the desktop is told, then the window stays until SORVANE_DRIVE_LOG.done exists,
        // so that the test can read the window's properties from the X server.
        if (move == 0) {
            note(QStringLiteral("application: ") + QCoreApplication::applicationName());
            note(QStringLiteral("desktop file: ") + QGuiApplication::desktopFileName());
            QStringList sizes;
            for (const QSize& size : window->windowIcon().availableSizes())
                sizes.push_back(QString::number(size.width()));
            note(QStringLiteral("icon: ") + sizes.join(QLatin1Char(' ')));
            note(QStringLiteral("window: 0x") + QString::number(window->winId(), 16));
        } else if (QFile::exists(qEnvironmentVariable("SORVANE_DRIVE_LOG") +
                                 QStringLiteral(".done"))) {
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
        }
        return;
    }
    if (signalled) {
        if (move == 0) {
            auto* newGame = window->findChild<QAbstractButton*>(QStringLiteral("Button1"));
            if (newGame)
                QMetaObject::invokeMethod(newGame, &QAbstractButton::click, Qt::QueuedConnection);
        } else if (move == 1) {
            QMetaObject::invokeMethod(
                window, [window] { clickWindow(window); }, Qt::QueuedConnection);
        } else if (move == 3) {
            if (hold) {
                note(QStringLiteral("holding"));
            } else {
                ::kill(::getpid(), signal);
            }
        }
        return;
    }
    if (play && move == 0) {
        note(QStringLiteral("title: ") + window->windowTitle());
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
    if (qEnvironmentVariable("SORVANE_DRIVE") == QLatin1String("hold")) return;
    QTimer::singleShot(30000, [] {
        note(QStringLiteral("timeout"));
        ::_exit(3);
    });
}

}  // namespace

// The save's rename: in "signal-during-save", a second signal comes first; in "save-refused" it
// is refused, as the kernel refuses to replace an immutable file (even for root).
extern "C" int rename(const char* from, const char* to) {
    static const auto real =
        reinterpret_cast<int (*)(const char*, const char*)>(::dlsym(RTLD_NEXT, "rename"));
    if (qEnvironmentVariable("SORVANE_DRIVE") == QLatin1String("save-refused") &&
        QByteArray(from).contains(".tmp-")) {
        errno = EPERM;
        return -1;
    }
    static bool sent = false;
    if (!sent && qEnvironmentVariable("SORVANE_DRIVE") == QLatin1String("signal-during-save") &&
        QByteArray(from).contains(".tmp-")) {
        sent = true;
        note(QStringLiteral("second signal before the rename"));
        ::kill(::getpid(), SIGHUP);
    }
    return real(from, to);
}

Q_COREAPP_STARTUP_FUNCTION(startDriving)
