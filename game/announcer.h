// What the window tells a screen reader without moving the keyboard focus.
//
// Announcer is an invisible control (it paints nothing and takes no input) that screen readers
// see as a notification: each announce() shows it anew with the text as its accessible name, and
// the desktop's screen reader (Orca among them) speaks a notification as soon as it is shown,
// wherever the focus is. A text label whose caption changes is not spoken at all, which is why
// the window's lines go through here.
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
    // The text announced last.
    const QString& text() const { return text_; }

  signals:
    // After each announcement, with its text.
    void announced(const QString& text);

  private:
    QString text_;
};

void installGameAccessibility();

}  // namespace game
