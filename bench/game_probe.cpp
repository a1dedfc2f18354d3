// Linked with the game's own main.cpp into `sorvane_probe`: the game, plus an observer that the
// whole-program measurements read. It runs as the application object is created and does
// nothing unless one of these is set:
//
//   SORVANE_REPORT_FIRST_FRAME  prints "first-frame-ns=N" once the window has been painted for
//                               the first time (the start panel covers the picture panel until
//                               a game begins); N is CLOCK_MONOTONIC in nanoseconds, for the
//                               caller to subtract its own start of the process;
//   SORVANE_PRESS_NEW_GAME      then presses "NEW GAME", as a click would, where no input can be
//                               sent (Qt's offscreen platform);
//   SORVANE_CLICK_EVERY_MS      once the first line waits, clicks the game window every N ms, as
//                               a player reading along does (each click releases the line and
//                               plays its cue).
//
// Either way it prints "line-waits" when the first line waits for a click ("-CLICK-" shown) and
// then removes itself, so the program measured while it waits is the game alone (and the
// clicks, when asked for).
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void pressNewGame() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* button = window->findChild<QAbstractButton*>(QStringLiteral("Button1"))) {
            button->click();
            return;
        }
    }
    std::fprintf(stderr, "sorvane_probe: no NEW GAME button\n");
}

// A press in the middle of the window that shows "-CLICK-", posted as the window system would.
void clickGameWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->findChild<QWidget*>(QStringLiteral("click_l")) == nullptr) continue;
        const QPointF at(window->width() / 2.0, window->height() / 2.0);
        const QPointF global = window->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(
                window,
                new QMouseEvent(type, at, global, Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
        }
        return;
    }
}

void startClicking(int everyMs) {
    auto* clicks = new QTimer(qApp);
    QObject::connect(clicks, &QTimer::timeout, qApp, clickGameWindow);
    clicks->start(everyMs);
}

class Observer : public QObject {
  public:
    Observer(bool reportFirstFrame, bool pressNewGame)
        : reportFirstFrame_(reportFirstFrame), pressNewGame_(pressNewGame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // Qt paints every widget of the window that needs it, then puts the window on the
            // screen, in one go: the next round of the event loop comes after that.
            QTimer::singleShot(0, qApp, [this] { firstFramePainted(); });
        } else if (event->type() == QEvent::Show &&
                   watched->objectName() == QLatin1String("click_l")) {
            std::printf("line-waits\n");
            std::fflush(stdout);
            if (const int everyMs = qEnvironmentVariableIntValue("SORVANE_CLICK_EVERY_MS");
                everyMs > 0) {
                startClicking(everyMs);
            }
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    void firstFramePainted() {
        if (reportFirstFrame_) {
            std::printf("first-frame-ns=%lld\n", monotonicNanoseconds());
            std::fflush(stdout);
        }
        // The story then runs inside the button's click handler, as it does for a real click.
        if (pressNewGame_) pressNewGame();
    }

    bool reportFirstFrame_;
    bool pressNewGame_;
    bool painted_ = false;
};

void installObserver() {
    const bool reportFirstFrame = qEnvironmentVariableIsSet("SORVANE_REPORT_FIRST_FRAME");
    const bool pressNewGame = qEnvironmentVariableIsSet("SORVANE_PRESS_NEW_GAME");
    if (!reportFirstFrame && !pressNewGame) return;
    auto* observer = new Observer(reportFirstFrame, pressNewGame);
    observer->setParent(qApp);
    qApp->installEventFilter(observer);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installObserver)
