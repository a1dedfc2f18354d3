// What the window tells a screen reader without moving the keyboard focus.
//
// Announcer is an invisible control (it paints nothing and takes no input) that screen readers
// see as a notification: each announce() shows it anew with the text as its accessible name, and
// the desktop's screen reader (Orca among them) speaks a notification as soon as it is shown,
// wherever the focus is. A text label whose caption changes is not spoken at all, which is why
// the window's lines go through here, and so do the route buttons: a control without the focus
// that appears or is relabelled is not spoken either (Orca reads a name change only for the
// focused control), so announceButtonShown() and announceButtonCaption() tell it.
//
// describeEffectButton() names the window's hidden effect button for what it does, apart from
// its design caption. The texts are in the translation context "Accessibility".
//
// installGameAccessibility() gives the game's own controls their accessible roles: Announcer a
// notification, the picture panels (PictureImage) a graphic named by their accessible name. Call
// it before the first window is built. User-interface thread only.
#pragma once

#include <QString>
#include <QWidget>

namespace game {

class Announcer : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);

    // Speaks `text` through the screen reader, if one listens; an empty text says nothing.
    void announce(const QString& text);
    // A button that came into view, by its caption.
    void announceButtonShown(const QString& caption);
    // A button on screen that now reads `caption`.
    void announceButtonCaption(const QString& caption);
    // Page Up at the chapter's first line: there is nothing further back.
    void announceFirstLine();
    // The text announced last.
    const QString& text() const { return text_; }

  signals:
    // After each announcement, with its text.
    void announced(const QString& text);

  private:
    QString text_;
};

// What announceButtonShown, announceButtonCaption and announceFirstLine say, and the name that
// describeEffectButton gives, in the player's language.
QString buttonShownText(const QString& caption);
QString buttonCaptionText(const QString& caption);
QString firstLineText();
QString effectButtonName();

// Gives the button below the client area (its caption is the design's "Button3") a name and a
// description that say what it does, that it is not part of the story, and which keys release a
// line while it has the focus.
void describeEffectButton(QWidget* button);

void installGameAccessibility();

}  // namespace game
