// Test support: plays the game window headless, as a player would, and writes down what it
// showed.
//
// GameFolder is a temporary game folder holding copies of the source tree's dat/ and cg/, so a
// test may change or remove files without touching the tree. GameDriver creates TForm1 over such a
// folder, shows and activates it, answers every box at once (recording it), and whenever a line
// waits for a click it records the line and runs the next queued reaction, or by default clicks
// the text box with the left button. Its transcript lists, in order, what the player saw: lines,
// boxes, picture changes, route buttons shown, hidden or relabelled, and every run of the close
// handler. Picture and route changes are noticed at the next line, box, close or the end of a
// player action, and are written before the line or box that revealed them.
//
// All Qt objects live on the test's main thread. application() creates the one QApplication of
// the test process on first use.
#pragma once

#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/form1.h"
#include "platform/message_box.h"
#include "tests/support/temp_folder.h"
#include "wavemix/twavemix.h"

namespace game::testing {

QApplication& application();

// Runs the main event loop once to its end, so that a process that terminated the application
// (a test that closed the window) can start a fresh game afterwards.
void finishApplicationRun();

// True when an image control holds no picture, or only the blank white bitmap that a frame
// makes for it when none was loaded.
bool showsNoPicture(QWidget* image_control);

class GameFolder {
  public:
    GameFolder();
    QString path() const;
    QString filePath(const QString& relative) const;
    void remove(const QString& relative) const;

  private:
    testing_support::TempFolder folder_;
};

struct Shown {
    enum class Kind {
        Line,         // text: the line; clickMarkVisible: "-CLICK-" showed while it waited
        Box,          // text: the message; endedAtOnce: opened while the application terminated
        ErrorBox,     // text: the error box's message, full stop included
        Picture,      // text: the file name of the new picture ("" when it matches no file)
        RouteShown,   // route, text: its caption
        RouteHidden,  // route
        Caption,      // route, text: the new caption
        Close,        // the close handler was asked to run
    };
    Kind kind;
    QString text{};
    int route = 0;
    bool clickMarkVisible = false;
    bool endedAtOnce = false;
    // Line and Box: what else the window showed at that moment.
    QString picture{};
    QStringList visibleRoutes{};  // "b1 あるく", in button order
    QString spokenContext{};      // Box: what a screen reader says before its text
};

class GameDriver : public QObject, public platform::BoxPresenter {
  public:
    using Reaction = std::function<void(GameDriver&)>;

    explicit GameDriver(const QString& game_folder);
    // The window over files placed as `locations` says.
    explicit GameDriver(platform::GameLocations locations);
    ~GameDriver() override;
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    TForm1& form() { return *form_; }
    // A control of the window by its design name ("moji_l", "b3", …).
    QWidget* control(const char* name) const;
    QWidget* routeButton(int route) const;
    // The window's mixer component, found by its design name as the window's other parts are.
    const TWaveMix& mixer() const;

    // Player actions. Each returns once the handler it started has returned; a chapter it
    // starts is played to its end with the reactions.
    void clickNewGame();
    void clickRoute(int route);
    // Presses b<route> until it disappears; returns the number of presses.
    int walk(int route);
    // A key press and release sent where the keyboard goes: the focused control, or the window.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A key held down: its press, `repeats` auto-repeated releases and presses, as a desktop
    // sends them, and its release, each sent where the keyboard goes at that moment.
    void holdKey(int key, int repeats);
    // One key event where the keyboard goes.
    static void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                        bool auto_repeat);
    void closeWindow();
    // A mouse press and release on `target`, at its centre.
    void click(QWidget* target, Qt::MouseButton button = Qt::LeftButton);
    // Only the second press of a double click, and its release.
    void secondPressOfDoubleClick(QWidget* target, Qt::MouseButton button = Qt::LeftButton);

    // Reactions for the coming polls while a line waits, one per poll, in order. A reaction that
    // leaves the line waiting is followed by the next one on the same line.
    void queueReaction(Reaction reaction);
    // The reaction for a poll with no queued reaction; by default a left click on the text box.
    void setDefaultReaction(Reaction reaction);

    const std::vector<Shown>& transcript() const { return transcript_; }
    std::vector<Shown> entries(Shown::Kind kind) const;
    QStringList texts(Shown::Kind kind) const;
    // The file name of the picture in the background image now ("" when none or unknown).
    QString currentPicture();

    void present(const platform::BoxRequest& request) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void poll();
    void sync();
    QStringList visibleRoutes() const;

    std::unique_ptr<TForm1> form_;
    platform::ScopedBoxPresenter presenter_{*this};
    QTimer poller_;
    std::deque<Reaction> reactions_;
    Reaction default_reaction_;
    std::uint64_t recorded_wait_ = 0;
    std::vector<Shown> transcript_;
    std::map<QString, QImage> pictures_;
    qint64 picture_key_ = 0;
    QString picture_name_;
    QString last_picture_;
    QStringList last_routes_;
};

}  // namespace game::testing
