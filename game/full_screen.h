// The game window's two modes, windowed and full screen, and the requests that move it between
// them: F11 and Escape from the player, full screen and maximise from the window manager.
//
// The platform answers a request in its own time (under X11 the window manager changes the
// window's state, then its size, and Qt reports both later), and a report may still be on its way
// when the player asks again. So one request at a time goes to the platform: while it is
// unanswered, further requests only change the mode wanted, and the answer sends the next request
// if the window is not yet in the mode last asked for. A request the platform does not answer
// within kAnswerMs counts as refused, and the window stays as the platform reports it. A state
// change that the window did not ask for is the window manager's own request, and is followed the
// same way. Whatever the rate of requests, the window thus settles in the mode last asked for.
//
// Windowed, the window has a fixed size: its design size at the windowed scale, which is 1 unless
// the screen cannot hold the window with its frame, and then the largest that fits. In full screen
// (also when the window manager maximises it) the size is free and the game fills the window at
// the largest scale that fits, larger or smaller than its design, centred. The game's layout always
// follows the window's size as it is, through the `relayout` callback, so it never disagrees with
// the window. Returning to the window puts it back where it was before full screen (its client
// area's corner, as the frame is not there in full screen), and keeps it with its frame on the
// screen; while the window manager is still bringing the window back, the place stays the one it
// returns to, since the window passes through other places on its way.
//
// The window manager's own full screen finds the window's size fixed: the size is freed, and the
// window manager fills the screen with it. (A window that then asks for the screen's size itself
// loses its full screen under openbox.) Its maximise, where it offers one for a window of fixed
// size, does what full screen does.
//
// Widgets only; user-interface thread only.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace game {

// The largest scale at which `design` fits in `room`, its aspect kept.
double fittingScale(QSize design, QSize room);

class FullScreenSwitch : public QObject {
    Q_OBJECT
  public:
    // How long a request may go unanswered before it counts as refused.
    static constexpr int kAnswerMs = 2000;
    // How long a window back from full screen must stand still before its place is its own.
    static constexpr int kSettledMs = 1000;

    // `relayout` lays the game out for the window's size and placement() as they are now.
    FullScreenSwitch(QWidget* window, std::function<void()> relayout);

    // Before the window is first shown, at its design size: fits its windowed scale to the
    // screen, fixes its size and centres it with its frame on the screen's free area.
    void prepareFirstShow();

    // The mode last asked for, by the player or the window manager.
    bool wanted() const { return wanted_; }
    // The window's size is free: it is full screen or maximised, or on its way there or back.
    bool large() const { return size_free_; }
    // No request waits for the platform's answer: the window is in the mode wanted, or the
    // platform refused it.
    bool answered() const { return !asked_.has_value(); }
    void toggle() { request(!wanted_); }
    void request(bool full_screen);

    QSize designSize() const { return design_size_; }
    double windowedScale() const { return windowed_scale_; }
    // Where the game stands in the window: its scale and the offset of its top-left corner.
    struct Placement {
        double scale;
        QPoint offset;
    };
    Placement placement() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Sends the next request to the platform, or settles when the window is in the mode wanted.
    void advance();
    // A request has gone to the platform: waits for its answer, the size freed for full screen.
    void sent(bool full_screen);
    // Another part of the program set the window's state: a request like the player's.
    void stateSet(Qt::WindowStates states);
    // The platform reported the window's state.
    void reported(Qt::WindowStates states);
    void answerOverdue();
    // Makes size and layout agree with the state the platform last reported.
    void settle();
    void freeSize();
    void fixWindowedSize();
    // The window manager's frame around the window, as far as it is known: as it is while the
    // window is shown in the window, else as it was.
    QMargins frameMargins() const;
    // The windowed scale at which the window with its frame fits on its screen's free area.
    double windowedScaleFor(const QScreen* screen) const;
    void screenChanged();
    // A frame larger than the one the windowed scale left room for, known once the window
    // manager has framed the window: the window is made smaller to fit with it.
    void fitToFrame();

    QWidget* window_;
    std::function<void()> relayout_;
    QSize design_size_;
    double windowed_scale_ = 1.0;
    bool wanted_ = false;
    // The state the platform last reported, and the request it has not answered yet.
    Qt::WindowStates reported_ = Qt::WindowNoState;
    std::optional<bool> asked_;
    // The window's state is being set here, not by another part of the program.
    bool asking_ = false;
    bool size_free_ = false;
    // The window's place (its client area's top-left corner) before full screen, to return to.
    std::optional<QPoint> windowed_place_;
    // The frame the window had when last seen in the window.
    QMargins frame_;
    // Back from full screen and not yet settled: its place is still the one it returns to.
    bool returning_ = false;
    QTimer returned_timer_;
    QTimer answer_timer_;
    QPointer<QScreen> screen_;
};

}  // namespace game
