// The game's modal boxes and the one place where errors of event handlers are reported.
//
// Three boxes exist: the message box (the text and one OK button, captioned with the
// application's title), the standard error box (the error's message with a full stop added when
// it does not end in one, the application's title as caption, an error icon and one OK button)
// and the question box (the text with a question icon and the buttons "はい" and "いいえ", the
// latter the default, so Enter or Escape answers no). All go through the current BoxPresenter:
// by default a QMessageBox that blocks until the player answers; tests install their own
// presenter to record the boxes and dismiss or answer them at once. A key held down when a box
// opens does not answer it: the standard boxes ignore auto-repeated keys, so every answer needs a
// fresh press.
//
// Once terminateApplication has been called, the main event loop ends as soon as control returns
// to it, and every box opened from then on ends at once without waiting for the player (the
// presenter is told so in BoxRequest::endsAtOnce); a question ended so is answered no.
//
// Exceptions must not cross Qt's event loop: every event handler runs its body through
// reportErrors, which shows whatever escapes in the error box and returns normally.
//
// User-interface thread only. Nothing here throws, except what a presenter throws from present.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>

namespace platform {

enum class BoxKind { Message, Error, Question };

struct BoxRequest {
    BoxKind kind;
    QString caption;
    QString text;
    QWidget* parent;  // the window the box belongs to; may be null
    bool endsAtOnce;  // the application is terminating: the box must not wait for the player
    // Said by screen readers before the text, as the box's accessible name: what the box opens
    // over (the picture that came into view with it). Empty: the box is named by its caption.
    QString spokenContext{};
};

class BoxPresenter {
  public:
    virtual ~BoxPresenter() = default;
    // Shows the box and returns when it is dismissed.
    virtual void present(const BoxRequest& request) = 0;
    // Shows a question box and returns true when the player answers yes. A presenter that has no
    // answers of its own shows it as any box, and the answer is the default, no.
    virtual bool ask(const BoxRequest& request) {
        present(request);
        return false;
    }
};

// The presenter in use when none is installed: real modal boxes that wait for the player.
BoxPresenter& standardBoxPresenter();

// Installs `presenter` for its own lifetime and restores the previous one afterwards.
class ScopedBoxPresenter {
  public:
    explicit ScopedBoxPresenter(BoxPresenter& presenter);
    ~ScopedBoxPresenter();
    ScopedBoxPresenter(const ScopedBoxPresenter&) = delete;
    ScopedBoxPresenter& operator=(const ScopedBoxPresenter&) = delete;

  private:
    BoxPresenter* previous_;
};

// The modal message box with one OK button; `spoken_context` as in BoxRequest.
void showMessageBox(QWidget* parent, const QString& text, const QString& spoken_context = {});
// The standard error box for `message`.
void showErrorBox(QWidget* parent, const QString& message);
// The question box; true when the player answers yes. No, at once, while the application ends.
bool askQuestion(QWidget* parent, const QString& question);
// The application-error box, for an error that ends the program before its window exists: titled
// "ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ", it names the error's class and gives its message; `advice`, when given, is one
// more line after it, saying what the player can do.
void showApplicationErrorBox(const QString& error_class, const QString& message,
                             const QString& advice = QString());
// The class name of an exception as the program's source spells it (demangled), for that box.
QString exceptionClassName(const std::exception& error);

// A failure met outside any event handler (a device notice the mixer serviced, say) reaches no
// error box by itself. A DeferredErrorBox shows it in the error box for `parent` once control is
// back in the event loop, like an error of any handler; failures reported before that box is
// answered are taken as the same failure and show nothing more.
class DeferredErrorBox {
  public:
    explicit DeferredErrorBox(QWidget* parent) : parent_(parent) {}
    void report(const QString& message);

  private:
    QPointer<QWidget> parent_;
    bool pending_ = false;
};
// The caption of the program's boxes: the program's file name, as the application's name was
// before the program named itself for the desktop (see main.cpp). Unset, the application's name.
void setApplicationTitle(const QString& title);
// The error box's text: `message` with a full stop appended unless it already ends in one.
QString withFullStop(const QString& message);

// Tells the application to end: the main event loop returns once control reaches it, and
// every box opened from now on ends at once. Cleared when the main event loop has ended.
void terminateApplication();
bool applicationTerminating();

// Shows the exception being handled in the error box. Call only inside a catch block.
void showCurrentException(QWidget* parent) noexcept;

// Runs an event handler's body; whatever escapes it is shown in the error box.
template <class Body>
void reportErrors(QWidget* parent, Body&& body) noexcept {
    try {
        body();
    } catch (...) {
        showCurrentException(parent);
    }
}

}  // namespace platform
