#include "platform/message_box.h"

#include <cxxabi.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "platform/io_error.h"

namespace platform {

namespace {

// Keeps a box open under a key that was already held when it opened: the key's auto-repeats
// (about 25 a second) would otherwise answer it before anyone could read it. Installed on the
// application for the box's lifetime; every answer needs a fresh press.
class FreshKeysOnly : public QObject {
  public:
    explicit FreshKeysOnly(QWidget& box) : box_(box) { qApp->installEventFilter(this); }
    ~FreshKeysOnly() override { qApp->removeEventFilter(this); }
    FreshKeysOnly(const FreshKeysOnly&) = delete;
    FreshKeysOnly& operator=(const FreshKeysOnly&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (widget != &box_ && !box_.isAncestorOf(widget))) return false;
        return static_cast<QKeyEvent*>(event)->isAutoRepeat();
    }

  private:
    QWidget& box_;
};

class QtBoxPresenter : public BoxPresenter {
  public:
    void present(const BoxRequest& request) override {
        if (request.endsAtOnce) return;
        // A box for a window that is not on screen yet (an error at start-up) is centred on
        // the screen rather than over the hidden window's corner.
        QWidget* owner = request.parent && request.parent->isVisible() ? request.parent : nullptr;
        QMessageBox box(
            request.kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
            request.caption, displayText(request.text), QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);
        // Read with the box as it opens: a separate announcement just before it is lost to the
        // screen reader's handling of the new window.
        if (!request.spokenContext.isEmpty()) box.setAccessibleName(request.spokenContext);
        const FreshKeysOnly fresh_keys(box);
        box.exec();
    }

    bool ask(const BoxRequest& request) override {
        if (request.endsAtOnce) return false;
        QWidget* owner = request.parent && request.parent->isVisible() ? request.parent : nullptr;
        QMessageBox box(QMessageBox::Question, request.caption, displayText(request.text),
                        QMessageBox::Yes | QMessageBox::No, owner);
        box.setTextFormat(Qt::PlainText);
        box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("MessageBox", "はい"));
        box.button(QMessageBox::No)->setText(QCoreApplication::translate("MessageBox", "いいえ"));
        // A slip of Enter or Escape must not end the game without its save.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        const FreshKeysOnly fresh_keys(box);
        return box.exec() == QMessageBox::Yes;
    }

  private:
    // A carriage return inside a message starts a new line, as the game's texts expect.
    static QString displayText(QString text) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }
};

QtBoxPresenter& qtPresenter() {
    static QtBoxPresenter presenter;
    return presenter;
}

BoxPresenter* current_presenter = nullptr;
bool terminating = false;

BoxPresenter& presenter() {
    return current_presenter ? *current_presenter : qtPresenter();
}

QString& givenApplicationTitle() {
    static QString title;
    return title;
}

QString applicationTitle() {
    const QString& title = givenApplicationTitle();
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

void present(BoxKind kind, QWidget* parent, const QString& text,
             const QString& spoken_context = {}) {
    presenter().present({kind, applicationTitle(), text, parent, terminating, spoken_context});
}

}  // namespace

BoxPresenter& standardBoxPresenter() {
    return qtPresenter();
}

ScopedBoxPresenter::ScopedBoxPresenter(BoxPresenter& presenter) : previous_(current_presenter) {
    current_presenter = &presenter;
}

ScopedBoxPresenter::~ScopedBoxPresenter() {
    current_presenter = previous_;
}

void showMessageBox(QWidget* parent, const QString& text, const QString& spoken_context) {
    present(BoxKind::Message, parent, text, spoken_context);
}

void showErrorBox(QWidget* parent, const QString& message) {
    present(BoxKind::Error, parent, withFullStop(message));
}

bool askQuestion(QWidget* parent, const QString& question) {
    return presenter().ask(
        {BoxKind::Question, applicationTitle(), question, parent, terminating, QString()});
}

QString exceptionClassName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
    std::free(demangled);
    return name;
}

void DeferredErrorBox::report(const QString& message) {
    if (pending_ || parent_ == nullptr) return;
    pending_ = true;
    QWidget* parent = parent_;
    QMetaObject::invokeMethod(
        parent,
        [this, parent, message] {
            reportErrors(parent, [&] { showErrorBox(parent, message); });
            pending_ = false;
        },
        Qt::QueuedConnection);
}

void showApplicationErrorBox(const QString& error_class, const QString& message,
                             const QString& advice) {
    QString text = QStringLiteral("%1: %2").arg(error_class, withFullStop(message));
    if (!advice.isEmpty()) text += QLatin1Char('\n') + advice;
    presenter().present({BoxKind::Error, QCoreApplication::translate("MessageBox", "ｱﾌﾟﾘｹｰｼｮﾝ ｴﾗｰ"),
                         text, nullptr, terminating, QString()});
}

void setApplicationTitle(const QString& title) {
    givenApplicationTitle() = title;
}

QString withFullStop(const QString& message) {
    if (message.isEmpty() || message.endsWith(QLatin1Char('.'))) return message;
    return message + QLatin1Char('.');
}

void terminateApplication() {
    if (!terminating) {
        terminating = true;
        // The flag lives until the main loop has ended, so that a later run of the loop in
        // the same process (tests) starts afresh.
        QObject::connect(
            QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
            QCoreApplication::instance(), [] { terminating = false; }, Qt::SingleShotConnection);
    }
    QCoreApplication::exit(0);
}

bool applicationTerminating() {
    return terminating;
}

void showCurrentException(QWidget* parent) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& error) {
            reportIoErrorDetail(error);
            showErrorBox(parent, QString::fromUtf8(error.what()));
        } catch (...) {
            showErrorBox(parent, QCoreApplication::translate("MessageBox", "Unknown error"));
        }
    } catch (...) {
        // A presenter that fails while reporting has nowhere left to report to.
    }
}

}  // namespace platform
