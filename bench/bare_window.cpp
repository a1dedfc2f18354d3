// The yardstick of the whole-program measurements: a bare Qt window with the game window's client
// size (608 × 505) and its frame rhythm, and nothing else. A 50 ms timer redraws a 300 × 500
// picture on every other tick (the game refreshes at most once in 80 ms), and the program waits
// the way the game waits for a click: a nested loop that blocks until the next event.
//
// With BARE_WINDOW_TEXT set, it also shows one line of Japanese text in the game's fixed-pitch
// face, the least a window of the game's kind shows: that loads the font stack (fontconfig,
// FreeType, the IPA fonts), which a window of pictures alone never does.
//
// With BARE_WINDOW_STILL set, the timer ticks as before but redraws nothing: a window showing a
// still picture, the least a program with the game's frame timer can do.
//
// With SORVANE_REPORT_FIRST_FRAME set, it prints "first-frame-ns=N" once the window has been
// painted for the first time, N being CLOCK_MONOTONIC in nanoseconds, so that the caller can take
// the time from its own start of the process. Closing the window ends the program.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {

constexpr QSize kClientSize(608, 505);
constexpr QSize kPictureSize(300, 500);

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class PictureView : public QWidget {
  public:
    explicit PictureView(QWidget* parent) : QWidget(parent) {
        setGeometry(QRect(QPoint(0, 0), kPictureSize));
        background_ = QImage(kPictureSize, QImage::Format_RGB32);
        for (int y = 0; y < background_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(background_.scanLine(y));
            for (int x = 0; x < background_.width(); ++x) line[x] = qRgb(x % 256, y % 256, 96);
        }
        canvas_ = QImage(kPictureSize, QImage::Format_RGB32);
        redraw();
    }

    // One frame: the background copied onto the canvas, which is then painted.
    void redraw() {
        QPainter painter(&canvas_);
        painter.drawImage(0, 0, background_);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, canvas_);
        if (!reported_ && qEnvironmentVariableIsSet("SORVANE_REPORT_FIRST_FRAME")) {
            reported_ = true;
            // Reported on the next round of the event loop, once the painted window is on the
            // screen, as the game's observer does.
            QTimer::singleShot(0, this, [] {
                std::printf("first-frame-ns=%lld\n", monotonicNanoseconds());
                std::fflush(stdout);
            });
        }
    }

  private:
    QImage background_;
    QImage canvas_;
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);

    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(kClientSize);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto* picture = new PictureView(&window);
    if (qEnvironmentVariableIsSet("BARE_WINDOW_TEXT")) {
        auto* line = new QLabel(QString::fromUtf8("ソルヴァネ　一行の文章"), &window);
        line->setFont(QFont(QStringLiteral("IPAGothic"), 12));
        line->setGeometry(312, 421, 285, 72);
    }

    bool closed = false;
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, [&] { closed = true; });

    int tick = 0;
    const bool still = qEnvironmentVariableIsSet("BARE_WINDOW_STILL");
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++tick % 2 == 0 && !still) picture->redraw();
    });
    timer.start();
    window.show();

    while (!closed) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}
