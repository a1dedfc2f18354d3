#include "game/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "game/announcer.h"
#include "game/fonts.h"
#include "game/language.h"
#include "game/picture_descriptions.h"
#include "game/picture_image.h"
#include "game/push_button.h"
#include "game/rectangle_shape.h"
#include "game/start_panel.h"
#include "game/status.h"
#include "game/story_tables.h"
#include "game/window_design.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/picture.h"
#include "platform/volume_setting.h"
#include "wavemix/twavemix.h"

namespace game {

namespace {

namespace design = window_design;

// The volume shows for a moment after it changes.
constexpr int kVolumeShownMs = 1500;

// Asked when a save at close has failed again: whether to end the game without saving it.
const char* const kQuitWithoutSavingQuestion =
    QT_TRANSLATE_NOOP("game::TForm1",
                      "ｾｰﾌﾞできませんでした。\rｾｰﾌﾞせずにｹﾞｰﾑを終了しますか?\r"
                      "(終了しても、前回ｾｰﾌﾞしたﾃﾞｰﾀはそのまま残ります)");

// The game's title, as the start panel shows it; also the window's name for screen readers.
const char* const kGameTitle = "ソルヴァネ";
const char* const kStartPicture = "bak.bmp";

struct RouteDesign {
    const char* name;
    const char* caption;
};

// Where each stands is the window design's (kRouteButtonRects).
const RouteDesign kRouteDesigns[story::kRouteCount] = {
    {"b1", QT_TRANSLATE_NOOP("story", "あるく")}, {"b2", QT_TRANSLATE_NOOP("story", "あるく")},
    {"b3", QT_TRANSLATE_NOOP("story", "もどる")}, {"b4", QT_TRANSLATE_NOOP("story", "すすむ")},
    {"b5", QT_TRANSLATE_NOOP("story", "あるく")}, {"b6", QT_TRANSLATE_NOOP("story", "もどる")},
    {"b7", QT_TRANSLATE_NOOP("story", "あるく")}, {"b8", QT_TRANSLATE_NOOP("story", "めざめる")},
};
static_assert(design::kRouteButtonRects.size() == story::kRouteCount);

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void setTextColour(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Names a control as in the window design and puts it in its place.
template <class Control>
Control* placed(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// A label with a fixed box that wraps its text (breaking Japanese between characters) and clips
// what does not fit.
QLabel* wrappingLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
    auto* label = placed(new QLabel(text, parent), name, geometry);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(textBoxFont());
    setTextColour(label, QColor::fromRgb(design::kLineTextColour));
    return label;
}

// A label that sizes itself to its caption, as the title and "-CLICK-" do.
QLabel* captionLabel(QWidget* parent, const char* name, const QString& text, QPoint position,
                     const QFont& font, QColor colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setMargin(0);
    setTextColour(label, colour);
    label->move(position);
    label->adjustSize();
    return label;
}

// A key pressed without Shift, Control, Alt or Meta (the keypad's own keys count as plain).
bool plainKey(const QKeyEvent& event) {
    return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEnterOrSpace(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// The keys that release a waiting line, as a mouse button does.
bool releasesLine(int key) {
    return isEnterOrSpace(key) || key == Qt::Key_Right || key == Qt::Key_Down ||
           key == Qt::Key_PageDown;
}

// Draws a picture as a drawing bitmap takes it.
QImage paintable(QImage picture) {
    if (picture.format() == QImage::Format_RGB32 ||
        picture.format() == QImage::Format_ARGB32_Premultiplied)
        return picture;
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

std::unique_ptr<TForm1> CreateMainWindow(platform::GameLocations locations) {
    try {
        return std::make_unique<TForm1>(std::move(locations));
    } catch (const EWaveMixError& error) {
        // No usable sound output: the game cannot start with it, but it can without sound.
        platform::showApplicationErrorBox(
            platform::exceptionClassName(error), WaveMixErrorText(error),
            QCoreApplication::translate(
                "MessageBox", "To play without sound, start the game with SORVANE_AUDIO=null."));
        return nullptr;
    } catch (const std::exception& error) {
        platform::showApplicationErrorBox(platform::exceptionClassName(error),
                                          QString::fromUtf8(error.what()));
        return nullptr;
    }
}

std::unique_ptr<TForm1> CreateMainWindow(const QString& game_folder) {
    return CreateMainWindow(platform::locatePortable(QFile::encodeName(game_folder).toStdString()));
}

TForm1::TForm1(const QString& game_folder, QWidget* parent)
    : TForm1(platform::locatePortable(QFile::encodeName(game_folder).toStdString()), parent) {}

TForm1::TForm1(platform::GameLocations locations, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      locations_(std::move(locations)) {
    installGameAccessibility();
    setObjectName(QStringLiteral("Form1"));
    // The player's volume from the last run; a missing or damaged player.ini is full volume.
    platform::setOutputVolume(
        platform::readVolumeSetting(platform::volumeSettingFile(locations_.configFile)));
    setWindowTitle(storyText(story::kCredit));
    setAccessibleName(nameText(QString::fromUtf8(kGameTitle)));
    setFont(windowFont(design::kWindowFontPixels));
    setFixedSize(design::kUnarrangedClientSize);
    setBackground(this, QColor::fromRgb(design::kUnarrangedBackgroundColour));
    // The mixer component comes first: without a usable output the window is not built. Its
    // settings are where this copy's layout keeps them.
    WaveMixSetConfigFile(locations_.configFile);
    WaveMix1 = new TWaveMix(this);
    WaveMix1->setObjectName(QStringLiteral("WaveMix1"));
    cue_player_ = std::make_unique<CuePlayer>(*WaveMix1);
    connect(WaveMix1, &TWaveMix::NoticeFailed, this,
            [this](const EWaveMixError& error) { reportMixerFailure(WaveMixErrorText(error)); });
    WaveMix1->SetActivated(true);
    WaveMix1->SetChannels(31);
    buildControls();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, [this] { handle([this] { Timer1Timer(); }); });
    Timer1->start();
    handle([this] { FormCreate(); });
}

// The destroy handler runs before the window's components, the mixer component among them.
TForm1::~TForm1() {
    FormDestroy();
}

template <class Body>
void TForm1::onClick(PushButton* button, Body body) {
    connect(button, &QPushButton::clicked, this, [this, body] { handle(body); });
}

void TForm1::buildControls() {
    // Created in painting order: a later control paints over an earlier one.
    Shape1 = placed(new RectangleShape(this), "Shape1", design::kLowerFramedBoxRect);
    Shape3 = placed(new RectangleShape(this), "Shape3", design::kUpperFramedBoxRect);
    cg = placed(new PictureImage(this), "cg", design::kPicturePanelRect);
    Shape2 = placed(new RectangleShape(this), "Shape2", design::kTextBoxFrameRect);
    moji_l = wrappingLabel(this, "moji_l", QStringLiteral("moji_l"), design::kLineTextRect);
    click_l = captionLabel(this, "click_l", tr("-CLICK-"), design::kClickMarkRect.topLeft(),
                           windowFont(design::kClickMarkFontPixels, true),
                           QColor::fromRgb(design::kClickMarkColour));
    click_l->hide();
    bak = placed(new PictureImage(this), "bak", design::kBackgroundPictureRect);
    state_l = wrappingLabel(this, "state_l", QString(), design::kStatusTextRect);
    state_l->hide();

    Button3 =
        placed(new PushButton(QStringLiteral("Button3"), this), "Button3", design::kButton3Rect);
    onClick(Button3, [this] { Button3Click(); });
    describeEffectButton(Button3);

    start_box = placed(new StartPanel(this), "start_box",
                       QRect(design::kUnarrangedStartPanelPos, design::kStartPanelRect.size()));
    Label1 = captionLabel(start_box, "Label1", nameText(QString::fromUtf8(kGameTitle)),
                          design::kTitlePos, windowFont(design::kTitleFontPixels),
                          QColor::fromRgb(design::kTitleColour));
    Button1 =
        placed(new PushButton(tr("NEW GAME"), start_box), "Button1", design::kNewGameButtonRect);
    Button1->setFont(windowFont(design::kNewGameFontPixels, true));
    onClick(Button1, [this] { Button1Click(); });

    for (int route = 1; route <= story::kRouteCount; ++route) {
        const RouteDesign& route_design = kRouteDesigns[route - 1];
        auto* button = placed(new PushButton(storyText(route_design.caption), this),
                              route_design.name, design::kRouteButtonRects[route - 1]);
        button->hide();
        onClick(button, [this, route] { routeClick(route); });
        route_buttons_[route - 1] = button;
    }

    announcer_ = new Announcer(this);

    // A focused button keeps Space and Enter; the other keys that release a line reach the
    // window through the filter (a button would move the focus on Right and Down).
    for (PushButton* button : route_buttons_) button->installEventFilter(this);
    Button1->installEventFilter(this);
    Button3->installEventFilter(this);

    // Keyboard order: "NEW GAME", Button3, then the route buttons.
    QWidget* previous = Button1;
    setTabOrder(previous, Button3);
    previous = Button3;
    for (PushButton* button : route_buttons_) {
        setTabOrder(previous, button);
        previous = button;
    }
}

void TForm1::FormCreate() {
    // A wave that cannot be loaded ends the preloads; the slots not yet filled stay empty.
    try {
        const std::string click = folderPath("dat", "1.wav");
        if (!click.empty()) {
            cue_player_->preload(click);
        }
    } catch (const EWaveMixError&) {
    }
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    // A data file that cannot be read stops the start-up here: the window keeps its design.
    // So does a program folder that cannot be found, rather than reading files elsewhere.
    if (!locations_.error.empty()) {
        throw std::runtime_error(tr("ﾌﾟﾛｸﾞﾗﾑのﾌｫﾙﾀﾞが見つかりません (%1)")
                                     .arg(QString::fromStdString(locations_.error))
                                     .toStdString());
    }
    platform::requireRecordFolder(locations_);
    LoadGame(dataFolder(), my, name_table);

    setBackground(this, QColor::fromRgb(design::kBackgroundColour));
    setFixedSize(design::kClientSize);
    start_box->move(design::kStartPanelRect.topLeft());
    click_state = 1;

    // The start-up picture becomes both the drawing bitmap of `cg` and the background `bak`;
    // when the first load fails, the second is not tried.
    const QString startPicture = QFile::decodeName(folderPath("cg", kStartPicture).c_str());
    platform::PictureLoad load = platform::loadPicture(startPicture);
    if (!load.ok()) throw std::runtime_error(load.error.toStdString());
    cg->setPicture(paintable(load.image));
    load = platform::loadPicture(startPicture);
    if (!load.ok()) throw std::runtime_error(load.error.toStdString());
    bak->setPicture(std::move(load.image));
    // Behind the start panel: named and told once a game begins.
    shown_picture_ = kStartPicture;
}

bool TForm1::FormClose() {
    click_state = -1;
    if (start_box->isHidden()) {
        switch (saveAtClose()) {
            case CloseSave::Saved:
                platform::showMessageBox(this, tr("SAVE....complete"));
                break;
            case CloseSave::QuitWithoutSaving:
                break;
            case CloseSave::StayOpen:
                // A signal that came meanwhile ends the program all the same; its status tells
                // whoever sent it that the game was not saved.
                if (platform::applicationTerminating()) QCoreApplication::exit(1);
                return false;
        }
    }
    platform::terminateApplication();
    return true;
}

// A failed save shows its error box and keeps the window open for another try. A save that
// keeps failing (a full disk, a read-only mount) would keep the window open for ever, so from
// the second failure in a row on the player is asked whether to quit without saving; my.dat
// then keeps its previous bytes. A signal that comes while these boxes are open ends them at once
// and the program with them: the save is tried once more first, as a signal's own close tries it.
TForm1::CloseSave TForm1::saveAtClose() {
    const bool ending_before = platform::applicationTerminating();
    for (bool tried_again = false;; tried_again = true) {
        try {
            SaveGame(dataFolder(), my);
            failed_saves_in_a_row_ = 0;
            return CloseSave::Saved;
        } catch (...) {
            platform::showCurrentException(this);
        }
        ++failed_saves_in_a_row_;
        if (failed_saves_in_a_row_ >= 2 &&
            platform::askQuestion(this, tr(kQuitWithoutSavingQuestion))) {
            return CloseSave::QuitWithoutSaving;
        }
        if (tried_again || ending_before || !platform::applicationTerminating()) {
            return CloseSave::StayOpen;
        }
    }
}

void TForm1::FormDestroy() noexcept {
    cue_player_->release();
}

void TForm1::Button1Click() {
    PlayCue("1.wav");
    hideWithoutPassingFocus(start_box);
    // The picture panel comes into view with the start panel gone.
    const QString description = storyText(story::pictureDescription(shown_picture_));
    cg->setAccessibleName(description);
    pending_picture_description_ = description;
    ResetForNewGame(my, [this](std::int32_t n) { return randomBelow(n); });
    Chapter1Opening();
}

void TForm1::moji_lMouseDown() {
    RefreshStatus();
    if (click_state != 1) {
        PlayClickCue("1.wav");
        click_state = 1;
    }
}

void TForm1::Timer1Timer() {
    if (frame_pacer_.startFrame()) RefreshStatus();
}

void TForm1::RefreshStatus() {
    // The text is the record's; rebuilding it on every frame only repeats it.
    if (status_text_.update(my)) state_l->setText(status_text_.text());
    ClampRecord(my);
    RedrawScene();
}

void TForm1::Button3Click() {
    SpawnEffect(kCircleBurstEffect, 100, 100, QString());
    SpawnScorePopup(10);
}

void TForm1::SpawnEffect(std::int32_t kind, std::int32_t x, std::int32_t y, const QString& text) {
    picture_layer_.SpawnEffect(kind, x, y, text);
}

void TForm1::SpawnScorePopup(std::int32_t amount) {
    const std::int32_t y = my.popup_y - randomBelow(30);
    const QString text = QString::number(amount) + QStringLiteral("p.");
    const std::int32_t x = my.popup_x - randomBelow(30);
    SpawnEffect(kScoreTextEffect, x, y, text);
    my.score_total += amount;
}

void TForm1::routeClick(int route) {
    chapter_may_begin_ = true;
    PlayCue("2.wav");
    story_.press(route);
}

void TForm1::PlayCue(std::string_view file_name) {
    playCueOn(0, file_name);
}

void TForm1::PlayClickCue(std::string_view file_name) {
    playCueOn(1, file_name);
}

// The cue waves and their reuse are the cue player's (game/cue_player.h).
void TForm1::playCueOn(std::int32_t channel, std::string_view file_name) noexcept {
    try {
        cue_player_->play(channel, folderPath("dat", file_name));
    } catch (const std::exception& error) {
        // A cue that cannot sound is silent; the game goes on. An output that failed, or has
        // stayed away too long, is no missing cue: it shows the box once, as in a notice.
        if (const auto* mixer = dynamic_cast<const EWaveMixError*>(&error);
            mixer != nullptr && mixer->message() == WaveMixMessage::WriteBlockFailed) {
            reportMixerFailure(WaveMixErrorText(*mixer));
        }
        platform::logEvent("cue dat/%.*s on channel %d is silent: %s",
                           static_cast<int>(file_name.size()), file_name.data(), channel,
                           error.what());
    }
}

// A failure the mixer meets while it handles a device notice is shown once the notice has been
// handled, and the game goes on; failures met before that box is answered are the same failure
// (every block the lost output held).
void TForm1::reportMixerFailure(const QString& message) {
    mixer_failure_box_.report(message);
}

void TForm1::Chapter1Opening() {
    story_.runChapter(story::ChapterId::Chapter1Opening);
}

void TForm1::ShowLine(std::string_view text) {
    if (click_state == -1) return;
    // The story's lines between two journeys are one chapter: the first after a route button
    // (or "NEW GAME") begins it.
    if (chapter_may_begin_) line_history_.beginChapter();
    chapter_may_begin_ = false;
    const bool was_looking_back = line_history_.lookingBack();
    line_history_.addLine(text);
    // The line is read below, with any picture description before it.
    if (was_looking_back) presentLineHistory(false);
    const QString line = typesetLine(storyText(text));
    moji_l->setText(line);
    announcer_->announce(withPendingPicture(line));
}

void TForm1::WaitForClick() {
    if (click_state == -1) return;
    click_state = 0;
    ++waits_begun_;
    click_l->show();
    // Says that the line waits; the mark itself is not read.
    moji_l->setAccessibleDescription(tr("-CLICK-"));
    // Blocks until the next event; the mouse-down handler or the close handler, run from
    // inside this loop, moves the gate on.
    while (click_state == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    moji_l->setAccessibleDescription(QString());
    click_l->hide();
}

void TForm1::pictureShown(std::string_view file_name) {
    if (file_name == shown_picture_) return;
    shown_picture_ = std::string(file_name);
    const QString description = storyText(story::pictureDescription(file_name));
    cg->setAccessibleName(description);
    pending_picture_description_ = description;
}

QString TForm1::withPendingPicture(const QString& text) {
    QString announcement = std::exchange(pending_picture_description_, QString());
    if (!announcement.isEmpty() && !text.isEmpty()) announcement += QLatin1Char(' ');
    return announcement + text;
}

void TForm1::ShowPicture(std::string_view file_name) {
    // The story's pictures are bitmaps and JPEG pictures; a name of any other kind keeps the
    // previous picture, as a file that cannot be read does.
    // Nothing a picture file holds may end the chapter that shows it: whatever goes wrong
    // (memory included) keeps the picture on screen.
    try {
        const QString suffix = QFileInfo(fromUtf8(file_name)).suffix().toLower();
        const std::string path = folderPath("cg", file_name);
        if (!path.empty() && (suffix == u"bmp" || suffix == u"jpg" || suffix == u"jpeg")) {
            platform::PictureLoad load = platform::loadPicture(QFile::decodeName(path.c_str()));
            if (load.ok()) {
                bak->setPicture(std::move(load.image));
                pictureShown(file_name);
            }
        }
    } catch (...) {
    }
    RedrawScene();
}

void TForm1::RedrawScene() {
    // A frame that would draw the same pixels again asks for no repaint: the window waiting for
    // a click then costs the timer's ticks and the status text, not a repaint ten times a second.
    // The panel is drawn with the pixels of the screen it is on, so a dense screen shows sharp
    // effects rather than enlarged ones.
    // In full screen the panel is scaled, and its bitmap is made at the pixels it is seen at.
    const double scale = scaled_layout_.scale();
    const QSize panel(qRound(cg->width() / scale), qRound(cg->height() / scale));
    if (picture_layer_.RedrawScene(cg->canvas(), bak->picture(), panel,
                                   cg->devicePixelRatioF() * scale)) {
        cg->pictureChanged();
    }
}

void TForm1::showStoryBox(std::string_view text) {
    // A picture shown just before the box is told with the box, before its text.
    platform::showMessageBox(this, storyText(text), withPendingPicture(QString()));
}

void TForm1::setRouteVisible(int route, bool visible) {
    PushButton* button = route_buttons_.at(static_cast<std::size_t>(route - 1));
    if (visible) {
        button->show();
        announcer_->announceButtonShown(button->text());
    } else {
        hideWithoutPassingFocus(button);
    }
}

void TForm1::setRouteCaption(int route, std::string_view caption) {
    PushButton* button = route_buttons_.at(static_cast<std::size_t>(route - 1));
    const QString text = storyText(caption);
    if (text == button->text()) return;
    button->setText(text);
    // The focused button's new name is the screen reader's own to read, as it comes back to it.
    if (button->isVisibleTo(this) && focusWidget() != button) {
        announcer_->announceButtonCaption(text);
    }
}

void TForm1::closeMainWindow() {
    if (isVisible()) {
        close();
        return;
    }
    // Qt asks a window that is already closed nothing more; the close handler runs anyway, as
    // it does for every close of the window.
    QCloseEvent request;
    QCoreApplication::sendEvent(this, &request);
}

void TForm1::hideWithoutPassingFocus(QWidget* control) {
    QWidget* focused = focusWidget();
    if (focused && (focused == control || control->isAncestorOf(focused))) {
        // The window itself takes the focus, which leaves it on no control; Tab then moves
        // on to the first visible control.
        setFocus(Qt::OtherFocusReason);
    }
    control->hide();
}

std::string TForm1::folderPath(const char* folder, std::string_view file_name) const {
    if (!locations_.error.empty()) return std::string();
    return locations_.gameFolder.access + '/' + folder + '/' + std::string(file_name);
}

std::filesystem::path TForm1::dataFolder() const {
    return std::filesystem::path(locations_.recordFolder);
}

std::int32_t TForm1::randomBelow(std::int32_t n) {
    return std::uniform_int_distribution<std::int32_t>(0, n - 1)(random_);
}

void TForm1::setVisible(bool visible) {
    if (visible && !centred_) {
        centred_ = true;
        full_screen_.prepareFirstShow();
    }
    QWidget::setVisible(visible);
}

void TForm1::closeEvent(QCloseEvent* event) {
    bool closes = false;
    handle([&] { closes = FormClose(); });
    event->setAccepted(closes);
}

// While the player looks back at earlier lines, a press only returns to the waiting line.
void TForm1::mousePressEvent(QMouseEvent* event) {
    event->accept();
    handle([this] {
        if (line_history_.returnToNewest()) {
            presentLineHistory();
            return;
        }
        moji_lMouseDown();
    });
}

// The second press of a double click is a press of its own.
void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TForm1::wheelEvent(QWheelEvent* event) {
    event->accept();
    wheel_eighths_ += event->angleDelta().y();
    handle([this] {
        // One step per notch (120 eighths of a degree); what is left waits for the next turn.
        bool moved = false;
        for (; wheel_eighths_ >= 120; wheel_eighths_ -= 120) moved |= line_history_.stepBack();
        for (; wheel_eighths_ <= -120; wheel_eighths_ += 120) moved |= line_history_.stepForward();
        if (moved) presentLineHistory();
    });
}

bool TForm1::playerKey(const QKeyEvent& event) {
    if (event.isAutoRepeat()) return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    // + is a shifted key on most layouts; = is where + is on US ones.
    if (key == Qt::Key_Plus || key == Qt::Key_Equal) {
        if ((modifiers & ~Qt::ShiftModifier) != Qt::NoModifier) return false;
        changeVolume(platform::outputVolume().louder());
        return true;
    }
    if (modifiers != Qt::NoModifier) return false;
    switch (key) {
        case Qt::Key_F11:
            full_screen_.toggle();
            return true;
        case Qt::Key_Escape:
            if (!full_screen_.wanted()) return false;
            full_screen_.request(false);
            return true;
        case Qt::Key_M: {
            platform::OutputVolume volume = platform::outputVolume();
            volume.muted = !volume.muted;
            changeVolume(volume);
            return true;
        }
        case Qt::Key_Minus:
            changeVolume(platform::outputVolume().quieter());
            return true;
        case Qt::Key_PageUp:
            if (line_history_.stepBack()) {
                presentLineHistory();
            } else if (line_history_.lineCount() > 0) {
                announcer_->announceFirstLine();
            }
            return true;
        case Qt::Key_PageDown:
            if (!line_history_.stepForward()) return false;
            presentLineHistory();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Right:
        case Qt::Key_Down:
            if (!line_history_.returnToNewest()) return false;
            presentLineHistory();
            return true;
        default:
            return false;
    }
}

void TForm1::presentLineHistory(bool read_aloud) {
    const bool looking_back = line_history_.lookingBack();
    if (looking_back && history_l == nullptr) {
        // Made on first use, so a window that never looks back keeps its design's controls; made
        // at the design size beside "-CLICK-"'s design, and laid out at the scale shown.
        const QRect click = scaled_layout_.designGeometry(click_l);
        history_l =
            captionLabel(this, "history_l", QString(), QPoint(), scaled_layout_.designFont(click_l),
                         QColor::fromRgb(design::kClickMarkColour));
        history_l->setAlignment(Qt::AlignRight | Qt::AlignTop);
        history_l->setGeometry(design::kClickMarkRightEdge - design::kLinePlaceWidth, click.y(),
                               design::kLinePlaceWidth, click.height());
        history_l->stackUnder(Button3);
        scaled_layout_.adopt(history_l);
    }
    moji_l->setText(typesetLine(storyText(line_history_.shownLine())));
    setTextColour(moji_l, QColor::fromRgb(looking_back ? design::kEarlierLineColour
                                                       : design::kLineTextColour));
    if (looking_back) {
        history_l->setText(
            tr("-BACK %1/%2-").arg(line_history_.shownNumber()).arg(line_history_.lineCount()));
        history_l->show();
        // Read with its place in the chapter, so a listener knows it is an earlier line.
        if (read_aloud) announcer_->announce(history_l->text() + QLatin1Char(' ') + moji_l->text());
    } else if (history_l != nullptr) {
        history_l->hide();
        if (read_aloud) announcer_->announce(moji_l->text());
    }
    // "-CLICK-" belongs to the waiting line; it comes back with it.
    click_l->setVisible(!looking_back && click_state == 0);
}

void TForm1::changeVolume(platform::OutputVolume volume) {
    platform::setOutputVolume(volume);
    volume = platform::outputVolume();
    if (!platform::saveVolumeSetting(platform::volumeSettingFile(locations_.configFile), volume)) {
        platform::logEvent("the volume could not be kept in player.ini");
    }
    if (volume_l == nullptr) {
        volume_l = captionLabel(this, "volume_l", QString(), design::kVolumeRect.topLeft(),
                                windowFont(design::kVolumeFontPixels, true),
                                QColor::fromRgb(design::kClickMarkColour));
        volume_l->setGeometry(design::kVolumeRect);
        volume_l->stackUnder(Button3);
        scaled_layout_.adopt(volume_l);
        volume_shown_ = new QTimer(this);
        volume_shown_->setSingleShot(true);
        volume_shown_->setInterval(kVolumeShownMs);
        connect(volume_shown_, &QTimer::timeout, volume_l, &QWidget::hide);
    }
    const int level = platform::kQuietestVolumeStep - volume.stepsDown;
    QString text = tr("音量 %1").arg(QString(level, QChar(0x25A0)) +
                                     QString(platform::kQuietestVolumeStep - level, QChar(0x25A1)));
    if (volume.muted) text += tr("  消音");
    volume_l->setText(text);
    volume_l->show();
    announcer_->announce(
        volume.muted ? tr("消音") : tr("音量 %1/%2").arg(level).arg(platform::kQuietestVolumeStep));
    volume_shown_->start();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    bool used = false;
    handle([&] { used = playerKey(*event) || handleKey(*event); });
    if (used || event->isAutoRepeat()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Space and Enter stay the focused button's; its own handling of them ignores repeats.
    if (isEnterOrSpace(key.key())) return false;
    bool used = false;
    handle([&] { used = playerKey(key) || (click_state != 1 && handleKey(key)); });
    return used;
}

bool TForm1::handleKey(const QKeyEvent& event) {
    if (event.isAutoRepeat() || !plainKey(event)) return false;
    const int key = event.key();
    if (click_state != 1) {
        if (!releasesLine(key)) return false;
        moji_lMouseDown();
        return true;
    }
    QWidget* focused = focusWidget();
    const bool no_control_focused = focused == nullptr || focused == this;
    if (no_control_focused && isEnterOrSpace(key) && start_box->isHidden()) {
        if (PushButton* route = onlyVisibleRoute()) {
            route->click();
            return true;
        }
    }
    return false;
}

PushButton* TForm1::onlyVisibleRoute() const {
    PushButton* found = nullptr;
    for (PushButton* button : route_buttons_) {
        if (!button->isVisibleTo(this)) continue;
        if (found) return nullptr;
        found = button;
    }
    return found;
}

QRect TForm1::gameRect() const {
    const FullScreenSwitch::Placement placement = full_screen_.placement();
    return scaledRect(QRect(QPoint(), full_screen_.designSize()), placement.scale,
                      placement.offset);
}

void TForm1::layoutGame() {
    const FullScreenSwitch::Placement placement = full_screen_.placement();
    if (!full_screen_.large() && placement.scale == 1.0) {
        // The window at its design: every control exactly as designed.
        if (!scaled_layout_.active()) return;
        scaled_layout_.leave();
        for (RectangleShape* shape : {Shape1, Shape3, Shape2})
            shape->setOutlineWidth(design::kBoxOutlineWidthPixels);
        cg->setDisplayScale(1.0);
        if (surround_ != nullptr) surround_->hide();
        RedrawScene();
        update();
        return;
    }
    scaled_layout_.enter(placement.scale, placement.offset);
    const double scale = placement.scale;
    const int outline = std::max(1, int(std::lround(design::kBoxOutlineWidthPixels * scale)));
    for (RectangleShape* shape : {Shape1, Shape3, Shape2}) shape->setOutlineWidth(outline);
    cg->setDisplayScale(scale);
    if (surround_ == nullptr) {
        surround_ = new QWidget(this);
        surround_->setObjectName(QStringLiteral("surround"));
        setBackground(surround_, QColor::fromRgb(design::kSurroundColour));
    }
    // Around the game, the surround hides what lies beyond the design's client area (bak,
    // Button3); presses on it reach the window.
    const QRegion outside = QRegion(rect()) - QRegion(gameRect());
    if (outside.isEmpty()) {
        surround_->hide();
    } else {
        surround_->setGeometry(rect());
        surround_->setMask(outside);
        surround_->raise();
        surround_->show();
    }
    RedrawScene();
    update();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    handle([this] { layoutGame(); });
}

}  // namespace game
