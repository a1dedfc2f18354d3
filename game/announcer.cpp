/*
 * Turns a text into speech by hiding and showing a tiny widget whose accessible name is that text.
 * The accessible interface keeps no copy: it asks the widget for its current text, so announce()
 * must store the new text before it raises any event. The caption helpers build a translated
 * sentence and hand it to announce(). The interface is used only once installGameAccessibility()
 * has registered the factory that creates it.
 */
#include "game/announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>

namespace game {

namespace {

class AnnouncerAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) return static_cast<const Announcer*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

// Qt passes the class name with its namespace. A null result leaves the object to other factories
// or Qt's defaults, so unlisted widgets keep their usual interface.
QAccessibleInterface* gameAccessibleFactory(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    // The widget-type test above is what makes this unchecked cast valid.
    auto* widget = static_cast<QWidget*>(object);
    if (class_name == QLatin1String("game::Announcer"))
        return new AnnouncerAccessible(static_cast<Announcer*>(widget));
    if (class_name == QLatin1String("game::PictureImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::announce(const QString& text) {
    if (text.isEmpty()) return;
    text_ = text;
    // Screen readers keep the names they have read: the change comes first, so that the
    // notification is read with its new text.
    QAccessibleEvent name_changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name_changed);
    // The screen reader speaks a notification when it appears: showing it again is the message.
    hide();
    show();
    emit announced(text_);
}

void Announcer::announceButtonShown(const QString& caption) {
    announce(buttonShownText(caption));
}

void Announcer::announceButtonCaption(const QString& caption) {
    announce(buttonCaptionText(caption));
}

void Announcer::announceFirstLine() {
    announce(firstLineText());
}

QString buttonShownText(const QString& caption) {
    // The caption is filled in after translation, so a translation can place %1 wherever its
    // grammar needs it.
    return QCoreApplication::translate("Accessibility", "「%1」ボタン").arg(caption);
}

QString buttonCaptionText(const QString& caption) {
    return QCoreApplication::translate("Accessibility", "ボタンが「%1」に変わりました")
        .arg(caption);
}

QString firstLineText() {
    return QCoreApplication::translate("Accessibility", "章の最初の行です");
}

QString effectButtonName() {
    return QCoreApplication::translate("Accessibility", "絵に光の粒を散らす");
}

void describeEffectButton(QWidget* button) {
    button->setAccessibleName(effectButtonName());
    button->setAccessibleDescription(QCoreApplication::translate(
        "Accessibility",
        "物語とは関係のないおまけです。"
        "このボタンにフォーカスがある間、Enter と Space はこのボタンを押します。"
        "行を進めるのは右矢印、下矢印、Page Down のキーです。"));
}

void installGameAccessibility() {
    // The initializer of a function-local static runs once, so repeated calls do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(gameAccessibleFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace game
