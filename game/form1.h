// TForm1, the game's one window: the picture panel `cg` on the left, the framed boxes and the
// text box `moji_l` on the right, the start panel `start_box` with "NEW GAME" that covers them
// until a game begins, and the route buttons b1 … b8 that the story reveals. Controls carry the
// window design's names as object names.
//
// The window owns the game's state and runs the story inside its event handlers. A chapter
// shows a line and waits for a click in a nested event loop (WaitForClick) that blocks until the
// next event, so the window stays responsive and idle while the player reads. The click gate
// `click_state` is 1 while running, 0 while a line waits for a click, −1 once the window closes.
// The keyboard does what the mouse does (see handleKey), so the game plays without a mouse.
//
// Screen readers: every line is announced as it appears (game/announcer.h), without moving the
// focus; the picture panel is a graphic named by the current picture's description
// (game/picture_descriptions.h), announced once, before the next line, or as the name of the next
// box, whenever the picture on screen changes; while a line waits, the text box's accessible
// description says so (the "-CLICK-" mark itself is not announced). Boxes are read by the screen
// reader as they open. The timer refreshes the hidden status text and redraws the picture panel,
// with its overlay effects, about ten times a second (never twice within 80 ms), and so does every
// mouse-down.
// A route button is announced, too, as it appears and whenever its caption changes.
//
// The character record `my` is read from dat/my.dat when the window is created, reset by
// "NEW GAME" and saved back when the window closes after a game was started ("SAVE....complete").
// A data file that cannot be read leaves the window unarranged, as designed, with the error box;
// a save that fails keeps the window open with the error box, and from its second failure in a
// row on the player is asked whether to quit without saving.
//
// Sound: the window owns the mixer component WaveMix1, built before the create handler runs with
// the output device taken and channels 0 to 4 open; building it fails with EWaveMixError when
// there is no usable output (see CreateMainWindow). The story's cues play on channel 0 (PlayCue)
// and the click sound on channel 1 (PlayClickCue) through the cue player (game/cue_player.h): every
// cue loads its wave anew, and a cue wave that has been replaced is released once no play of it
// may still sound, so memory does not grow with play. A cue that cannot be loaded or played is
// silent. An output that fails while sound plays (unplugged, or its sound server gone) is reported
// once in the error box, and the game goes on.
//
// Where the files live comes from platform/locations.h: the pictures in cg/ and the cues in dat/
// of the game folder, the record files in the record folder (the same dat/ in a portable folder).
// When the program's folder is unknown, the start-up error box says so and nothing is read from
// anywhere else: the window stays unarranged, cues are silent and pictures unchanged. Every handler
// reports what escapes it in the standard error box (platform/message_box.h) and lets nothing cross
// the event loop. User-interface thread only.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "game/cue_player.h"
#include "game/frame_pacer.h"
#include "game/full_screen.h"
#include "game/line_history.h"
#include "game/picture_layer.h"
#include "game/record.h"
#include "game/scaled_layout.h"
#include "game/status.h"
#include "game/story.h"
#include "platform/locations.h"
#include "platform/message_box.h"
#include "platform/output_gain.h"

class QKeyEvent;
class QWheelEvent;
class QLabel;
class QTimer;
class TWaveMix;

namespace game {

class Announcer;
class PictureImage;
class PushButton;
class RectangleShape;
class StartPanel;
namespace testing {
class TForm1Probe;
}

class TForm1 : public QWidget, public story::Stage {
    Q_OBJECT
  public:
    explicit TForm1(platform::GameLocations locations, QWidget* parent = nullptr);
    // A portable game folder that holds everything: cg/, dat/ with the cues and record files.
    explicit TForm1(const QString& game_folder, QWidget* parent = nullptr);
    ~TForm1() override;

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The story's primitives.
    void ShowLine(std::string_view text) override;
    void WaitForClick() override;
    void ShowPicture(std::string_view file_name) override;
    void showStoryBox(std::string_view text) override;
    void setRouteVisible(int route, bool visible) override;
    void setRouteCaption(int route, std::string_view caption) override;
    void closeMainWindow() override;
    // Sound cues from dat/: on channel 0 for the story, on channel 1 for the click.
    void PlayCue(std::string_view file_name);
    void PlayClickCue(std::string_view file_name);

    // Composes the picture panel: the background picture `bak`, then the live effects.
    void RedrawScene();
    // Rebuilds the status text into `state_l`, clamps the record, redraws.
    void RefreshStatus();
    void SpawnEffect(std::int32_t kind, std::int32_t x, std::int32_t y, const QString& text);
    // A score text of `amount` near the record's pop-up point; adds it to the score total.
    void SpawnScorePopup(std::int32_t amount);

    const tmy& record() const { return my; }
    const platform::GameLocations& locations() const { return locations_; }

    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Wheel up looks back at the chapter's earlier lines, wheel down comes forward again.
    void wheelEvent(QWheelEvent* event) override;
    // Full screen: the game scaled to the window, centred on a dark surround.
    void resizeEvent(QResizeEvent* event) override;
    // The keyboard, for a player without a mouse: see handleKey.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The tests' one way in: it reads the state below that the window never presents.
    friend class testing::TForm1Probe;

    // While a line waits (the gate is not 1), Enter, keypad Enter, Space, Right, Down and Page
    // Down release it through the mouse-down handler, unless the focused control takes the key
    // (a focused button keeps Space and Enter). While no line waits and no control has the
    // focus, Enter or Space presses the one visible route button. An auto-repeated key does
    // nothing: every action needs a fresh press. True when the key was used.
    bool handleKey(const QKeyEvent& event);
    // The player's own keys, whatever has the focus: Page Up looks back and Page Down comes
    // forward again (see LineHistory); while looking back, the keys that release a line return
    // to the waiting line instead. M mutes and unmutes, - and + (also the keypad's) step the
    // volume. Auto-repeats do nothing. True when the key was used.
    bool playerKey(const QKeyEvent& event);
    // Shows the line the history points at, marked as an earlier line while looking back, and
    // reads it to the screen reader unless `read_aloud` is false.
    void presentLineHistory(bool read_aloud = true);
    // Sets, keeps (player.ini) and briefly shows the player's volume.
    void changeVolume(platform::OutputVolume volume);

    // Full screen (F11, the window manager's full screen or maximise; see game/full_screen.h):
    // the game as large as the window allows, its aspect kept, centred on a dark surround; every
    // text laid out and drawn at that size (ScaledLayout), the picture panel's bitmap made at it.
    // F11 or Escape returns to the window, where it was. Lays the game out for the window's size.
    void layoutGame();
    // The game's rectangle in the window.
    QRect gameRect() const;

    // The one route button on screen, or null when none or several are.
    PushButton* onlyVisibleRoute() const;
    // A picture now on screen: names the picture panel after it and, when it is another picture
    // than before, keeps its description for the next announcement.
    void pictureShown(std::string_view file_name);
    // The description kept for the next announcement, followed by `text`.
    QString withPendingPicture(const QString& text);

    void buildControls();

    // Event handlers, named as in the window design.
    void FormCreate();
    // Runs the close; false when the window stays open (a save that failed).
    bool FormClose();
    enum class CloseSave { Saved, QuitWithoutSaving, StayOpen };
    CloseSave saveAtClose();
    void FormDestroy() noexcept;
    void Button1Click();
    void moji_lMouseDown();
    void Timer1Timer();
    void Button3Click();
    // The click handler of route button b<route> (b1Click … b8Click).
    void routeClick(int route);

    void Chapter1Opening();

    // Failures of the mixer met outside its calls (TWaveMix::NoticeFailed) or by a cue, shown once
    // in the error box.
    void reportMixerFailure(const QString& message);

    void playCueOn(std::int32_t channel, std::string_view file_name) noexcept;

    // Runs an event handler's body; what escapes it is shown in the error box.
    template <class Body>
    void handle(Body&& body) {
        platform::reportErrors(this, std::forward<Body>(body));
    }
    template <class Body>
    void onClick(PushButton* button, Body body);

    // Hides a control; when it holds the keyboard focus, no control has the focus afterwards
    // (Qt would pass it on to the next control).
    void hideWithoutPassingFocus(QWidget* control);
    // A file of the game folder's cg/ or dat/, as bytes; empty when the folder is unknown.
    std::string folderPath(const char* folder, std::string_view file_name) const;
    std::filesystem::path dataFolder() const;
    // A whole number from 0 to n − 1 from the game's generator.
    std::int32_t randomBelow(std::int32_t n);

    RectangleShape* Shape1 = nullptr;
    RectangleShape* Shape3 = nullptr;
    PictureImage* cg = nullptr;
    RectangleShape* Shape2 = nullptr;
    QLabel* moji_l = nullptr;
    QLabel* click_l = nullptr;
    PictureImage* bak = nullptr;
    QLabel* state_l = nullptr;
    // "-CLICK-"'s place while an earlier line is shown, and the volume in the upper box.
    QLabel* history_l = nullptr;
    QLabel* volume_l = nullptr;
    QTimer* volume_shown_ = nullptr;
    ScaledLayout scaled_layout_{this};
    FullScreenSwitch full_screen_{this, [this] { handle([this] { layoutGame(); }); }};
    // In full screen, the dark surround over everything outside the game, so that no control
    // beyond the design's client area (bak, Button3) shows; presses on it reach the window.
    QWidget* surround_ = nullptr;
    PushButton* Button3 = nullptr;
    StartPanel* start_box = nullptr;
    QLabel* Label1 = nullptr;
    PushButton* Button1 = nullptr;
    std::array<PushButton*, story::kRouteCount> route_buttons_{};
    Announcer* announcer_ = nullptr;
    TWaveMix* WaveMix1 = nullptr;
    QTimer* Timer1 = nullptr;

    tmy my;
    NameTable name_table;
    std::int32_t click_state = 0;
    // The cue waves (cue_waves) and the waves they replaced; made with WaveMix1.
    std::unique_ptr<CuePlayer> cue_player_;
    std::mt19937 random_;
    FramePacer frame_pacer_;
    StatusTextCache status_text_;
    PictureLayer picture_layer_;
    story::StoryRunner story_{*this};
    platform::GameLocations locations_;
    std::uint64_t waits_begun_ = 0;
    LineHistory line_history_;
    // A route button was pressed since the last line: the next line begins a chapter.
    bool chapter_may_begin_ = true;
    // Wheel turns not yet a whole notch (touchpads send small steps).
    int wheel_eighths_ = 0;
    int failed_saves_in_a_row_ = 0;
    bool centred_ = false;
    // The picture on screen in the picture panel, and its description not yet announced.
    std::string shown_picture_;
    QString pending_picture_description_;
    // A mixer failure waits to be shown or is being shown.
    platform::DeferredErrorBox mixer_failure_box_{this};
};

// Creates the game window as the program's entry does. When the mixer component cannot be built
// or cannot take the output device, there is no window: the application-error box names the
// error's class and gives its message, and the result is null.
std::unique_ptr<TForm1> CreateMainWindow(platform::GameLocations locations);
std::unique_ptr<TForm1> CreateMainWindow(const QString& game_folder);

}  // namespace game
