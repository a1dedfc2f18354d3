#include "game/full_screen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "game/scaled_layout.h"
#include "game/window_design.h"

namespace game {

namespace {

namespace design = window_design;

constexpr Qt::WindowStates kLarge = Qt::WindowFullScreen | Qt::WindowMaximized;
// Below this the game's texts would be a few pixels high: no screen a player reads on is smaller.
constexpr double kSmallestScale = 0.25;

bool isLarge(Qt::WindowStates states) {
    return (states & kLarge) != 0;
}

// A request is answered when the platform reports the state asked for: full screen, or neither
// full screen nor maximised.
bool answers(Qt::WindowStates states, bool full_screen) {
    return full_screen ? states.testFlag(Qt::WindowFullScreen) : !isLarge(states);
}

// A window's client rectangle moved, if it must be, so that it stands on `screen`'s free area
// with its frame, its caption bar first.
QRect onScreen(QRect client, QMargins frame, const QScreen* screen) {
    if (screen == nullptr) return client;
    const QRect area = screen->availableGeometry().marginsRemoved(frame);
    client.moveRight(std::min(client.right(), area.right()));
    client.moveBottom(std::min(client.bottom(), area.bottom()));
    client.moveLeft(std::max(client.left(), area.left()));
    client.moveTop(std::max(client.top(), area.top()));
    return client;
}

// Before the window is first shown its frame is unknown: the design's own frame stands in, its
// border on every side and its caption bar above.
QMargins designFrame() {
    const QSize outside = design::kOuterSize - design::kClientSize;
    const int border = outside.width() / 2;
    return QMargins(border, outside.height() - border, border, border);
}

}  // namespace

double fittingScale(QSize design, QSize room) {
    if (design.isEmpty()) return 1.0;
    const double scale =
        std::min(double(room.width()) / design.width(), double(room.height()) / design.height());
    return std::max(kSmallestScale, scale);
}

FullScreenSwitch::FullScreenSwitch(QWidget* window, std::function<void()> relayout)
    : window_(window), relayout_(std::move(relayout)), frame_(designFrame()) {
    answer_timer_.setSingleShot(true);
    answer_timer_.setInterval(kAnswerMs);
    connect(&answer_timer_, &QTimer::timeout, this, &FullScreenSwitch::answerOverdue);
    returned_timer_.setSingleShot(true);
    returned_timer_.setInterval(kSettledMs);
    connect(&returned_timer_, &QTimer::timeout, this, [this] { returning_ = false; });
}

void FullScreenSwitch::prepareFirstShow() {
    design_size_ = window_->size();
    screen_ = window_->screen();
    windowed_scale_ = windowedScaleFor(screen_);
    fixWindowedSize();
    relayout_();
    if (screen_) {
        // Centred with its frame, and never with its caption bar above the free area. Placed
        // before the native window exists, so that the place is the frame's, not the client's.
        const QRect area = screen_->availableGeometry();
        const QMargins frame = frameMargins();
        const QSize outer =
            window_->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        window_->move(area.topLeft() + QPoint(std::max(0, (area.width() - outer.width()) / 2),
                                              std::max(0, (area.height() - outer.height()) / 2)));
        connect(screen_, &QScreen::availableGeometryChanged, this,
                &FullScreenSwitch::screenChanged);
    }
    // The native window exists from here on; its state reports reach it, not the widget.
    window_->winId();
    QWindow* handle = window_->windowHandle();
    handle->installEventFilter(this);
    window_->installEventFilter(this);
    connect(handle, &QWindow::screenChanged, this, &FullScreenSwitch::screenChanged);
}

double FullScreenSwitch::windowedScaleFor(const QScreen* screen) const {
    if (screen == nullptr) return 1.0;
    // Room for the design's frame at least, so that the scale does not change with the frame a
    // window manager reports late or not at all.
    const QMargins known = frameMargins();
    const QMargins design = designFrame();
    const QMargins frame(std::max(known.left(), design.left()), std::max(known.top(), design.top()),
                         std::max(known.right(), design.right()),
                         std::max(known.bottom(), design.bottom()));
    const QSize room = screen->availableGeometry().size() -
                       QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    return std::min(1.0, fittingScale(design_size_, room));
}

QMargins FullScreenSwitch::frameMargins() const {
    // Known while the window is shown in the window; in full screen it has none, and the one
    // it had is kept.
    if (!window_->isVisible() || size_free_) return frame_;
    const QRect frame = window_->frameGeometry();
    const QRect client = window_->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

FullScreenSwitch::Placement FullScreenSwitch::placement() const {
    if (!size_free_ || design_size_.isEmpty()) return {windowed_scale_, QPoint()};
    const double scale = fittingScale(design_size_, window_->size());
    const QSize game = scaledRect(QRect(QPoint(), design_size_), scale).size();
    return {scale,
            QPoint((window_->width() - game.width()) / 2, (window_->height() - game.height()) / 2)};
}

void FullScreenSwitch::request(bool full_screen) {
    wanted_ = full_screen;
    advance();
}

void FullScreenSwitch::advance() {
    if (asked_) return;
    if (answers(reported_, wanted_)) {
        settle();
        return;
    }
    sent(wanted_);
    const bool asking = std::exchange(asking_, true);
    window_->setWindowState(wanted_ ? Qt::WindowFullScreen : Qt::WindowNoState);
    asking_ = asking;
}

void FullScreenSwitch::sent(bool full_screen) {
    asked_ = full_screen;
    answer_timer_.start();
    if (!full_screen) return;
    // Its place while it is still settled in the window: where its client area stands, since
    // the frame is not there in full screen and a place given with it would shift by the frame.
    // A window the window manager made large itself is no longer there; the window manager
    // keeps its place. Just after a return the window is not yet settled either: the window
    // manager moves it in steps, and its place is the one it is returning to.
    if (!size_free_ && !returning_) {
        if (isLarge(reported_)) {
            windowed_place_.reset();
        } else {
            windowed_place_ = window_->geometry().topLeft();
            frame_ = frameMargins();
        }
    }
    freeSize();
}

void FullScreenSwitch::stateSet(Qt::WindowStates states) {
    wanted_ = isLarge(states);
    if (wanted_ && !states.testFlag(Qt::WindowFullScreen)) {
        // Maximise does what full screen does.
        asked_.reset();
        advance();
        return;
    }
    sent(wanted_);
}

bool FullScreenSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Move) {
        // Still on its way back: it is settled once it has not moved for a while.
        if (returning_) returned_timer_.start();
        fitToFrame();
    }
    if (event->type() != QEvent::WindowStateChange) return QObject::eventFilter(watched, event);
    if (watched == window_ && !event->spontaneous() && !asking_) {
        // Set by another part of the program, and already on its way to the platform.
        stateSet(window_->windowState());
    } else if (watched == window_->windowHandle() && event->spontaneous()) {
        // The platform's report. The native window and the widget take it first, so that a
        // request sent in answer is not undone by the widget catching up with the report after.
        static_cast<QObject*>(watched)->event(event);
        reported(static_cast<QWindow*>(watched)->windowStates());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FullScreenSwitch::reported(Qt::WindowStates states) {
    reported_ = states & kLarge;
    if (asked_) {
        // An answer to something else (a state the window manager took before it saw the
        // request) leaves the request waiting for its own answer.
        if (!answers(reported_, *asked_)) return;
        asked_.reset();
        answer_timer_.stop();
    } else {
        // Not asked for: the window manager's own full screen, maximise or return.
        wanted_ = isLarge(reported_);
    }
    advance();
}

void FullScreenSwitch::answerOverdue() {
    if (!asked_) return;
    asked_.reset();
    // Refused: the window stays in the state the platform reports, and the widget, which took
    // the request as done, is told so; the next request starts from there.
    wanted_ = isLarge(reported_);
    if ((window_->windowState() & kLarge) != reported_) {
        const bool asking = std::exchange(asking_, true);
        window_->setWindowState(reported_);
        asking_ = asking;
    }
    settle();
}

void FullScreenSwitch::settle() {
    if (isLarge(reported_)) {
        if (!size_free_) freeSize();
        relayout_();
        return;
    }
    if (size_free_) {
        // The screen may have changed while the window was large.
        windowed_scale_ = windowedScaleFor(window_->screen());
        fixWindowedSize();
        if (windowed_place_) {
            const QRect place =
                onScreen(QRect(*windowed_place_, window_->size()), frame_, window_->screen());
            window_->setGeometry(place);
            windowed_place_ = place.topLeft();
        }
        returning_ = true;
        returned_timer_.start();
    }
    relayout_();
}

void FullScreenSwitch::freeSize() {
    size_free_ = true;
    window_->setMinimumSize(scaledRect(QRect(QPoint(), design_size_), kSmallestScale).size());
    window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    relayout_();
}

void FullScreenSwitch::fixWindowedSize() {
    size_free_ = false;
    window_->setFixedSize(scaledRect(QRect(QPoint(), design_size_), windowed_scale_).size());
}

void FullScreenSwitch::fitToFrame() {
    // Only once the window is settled in the window: the window manager has framed it.
    if (size_free_ || asked_ || returning_ || !window_->isVisible()) return;
    const double scale = windowedScaleFor(screen_);
    if (scale >= windowed_scale_) return;
    windowed_scale_ = scale;
    fixWindowedSize();
    window_->setGeometry(onScreen(window_->geometry(), frameMargins(), screen_));
    relayout_();
}

void FullScreenSwitch::screenChanged() {
    QScreen* screen = window_->screen();
    if (screen != screen_) {
        if (screen_) disconnect(screen_, nullptr, this, nullptr);
        screen_ = screen;
        if (screen_) {
            connect(screen_, &QScreen::availableGeometryChanged, this,
                    &FullScreenSwitch::screenChanged);
        }
    }
    // In full screen the window manager sizes the window to the screen; windowed, the window
    // is sized here.
    if (size_free_ || asked_) return;
    const double scale = windowedScaleFor(screen_);
    if (scale == windowed_scale_) return;
    windowed_scale_ = scale;
    fixWindowedSize();
    relayout_();
}

}  // namespace game
