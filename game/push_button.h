// A push button that behaves as the game's buttons do: a mouse click, Space, or Enter (Return
// or the keypad's Enter) while it has the keyboard focus presses it, once per press: auto-repeats
// of a held key do nothing. Plain Qt buttons take Enter only inside dialogs. Mouse presses on it
// never fall through to the window below.
// User-interface thread only.
#pragma once

#include <QPushButton>

namespace game {

class PushButton : public QPushButton {
    Q_OBJECT
  public:
    PushButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace game
