/*
 * Plays the game's window from test code and keeps a transcript of what it shows. A timer calls
 * poll(), which finds a line waiting for a click, records it and answers with a queued reaction,
 * the default one or a plain click on the text. Around input, boxes and closing, sync() compares
 * the picture and route buttons with those last seen and appends the differences, so entries stand
 * in the order things changed. Reactions have to be queued before the call that brings up their
 * lines, because poll() can run inside that call. The game runs on a copied folder that a test may
 * damage.
 */
#include "tests/game/game_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "game/picture_image.h"
#include "platform/picture.h"
#include "tests/game/form1_probe.h"
#include "tests/support/qt_application.h"

namespace game::testing {

namespace {

std::filesystem::path sourceDir() {
    if (const char* dir = std::getenv("SORVANE_SOURCE_DIR"); dir && *dir) return dir;
    return SORVANE_TEST_SOURCE_DIR;
}

// Delivers the event straight to the target at its centre, with no search for the widget under the
// point, so a covered control receives it too. The held buttons leave out the one just released,
// as Qt reports them.
void sendMouse(QWidget* target, QEvent::Type type, Qt::MouseButton button) {
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

}  // namespace

QApplication& application() {
    return testing_support::qtApplication();
}

void finishApplicationRun() {
    testing_support::finishApplicationRun();
}

// A missing image and an image that is opaque white throughout both count as no picture; one
// differing pixel is enough for false. The cast is unchecked, so the control passed must be a
// PictureImage.
bool showsNoPicture(QWidget* image_control) {
    const QImage& picture = static_cast<PictureImage*>(image_control)->picture();
    if (picture.isNull()) return true;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) return false;
        }
    }
    return true;
}

GameFolder::GameFolder() {
    for (const char* folder : {"dat", "cg"}) {
        std::filesystem::copy(sourceDir() / folder, folder_.path() / folder,
                              std::filesystem::copy_options::recursive);
    }
}

QString GameFolder::path() const {
    return QString::fromStdString(folder_.path().string());
}

QString GameFolder::filePath(const QString& relative) const {
    return path() + QLatin1Char('/') + relative;
}

// Takes a file or a whole folder, and a name that does not exist is no error. It works on the
// copy, so the source folders stay whole.
void GameFolder::remove(const QString& relative) const {
    std::filesystem::remove_all(folder_.path() / relative.toStdString());
}

GameDriver::GameDriver(const QString& game_folder)
    : GameDriver(platform::locatePortable(QFile::encodeName(game_folder).toStdString())) {}

// The application must exist before any widget. The pictures are read before the window is made,
// because `locations` is moved into it.
GameDriver::GameDriver(platform::GameLocations locations) {
    application();
    const QDir pictures(QFile::decodeName(locations.gameFolder.access.c_str()) +
                        QStringLiteral("/cg"));
    for (const QString& name : pictures.entryList(QDir::Files)) {
        platform::PictureLoad load = platform::loadPicture(pictures.filePath(name));
        // A file that fails to load gets no entry, so currentPicture() can't name it.
        if (load.ok()) pictures_[name] = load.image;
    }
    form_ = std::make_unique<TForm1>(std::move(locations));
    form_->installEventFilter(this);
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) QApplication::setActiveWindow(form_.get());

    // The starting state is the baseline: what the window shows at first is not recorded as a
    // change.
    last_picture_ = currentPicture();
    last_routes_ = visibleRoutes();
    // A zero interval fires whenever an event loop has dealt with its pending events, nested loops
    // included, so poll() can answer lines while a call such as clickNewGame() is still running.
    poller_.setInterval(0);
    QObject::connect(&poller_, &QTimer::timeout, this, [this] { poll(); });
    poller_.start();
}

GameDriver::~GameDriver() {
    // The timer stops before the window goes, so no poll meets a half-destroyed form.
    poller_.stop();
    form_.reset();
    if (platform::applicationTerminating()) finishApplicationRun();
}

// Throws on an unknown name instead of returning null, so callers use the result unchecked.
QWidget* GameDriver::control(const char* name) const {
    auto* widget = form_->findChild<QWidget*>(QString::fromLatin1(name));
    if (!widget) throw std::logic_error(std::string("the window has no control ") + name);
    return widget;
}

const TWaveMix& GameDriver::mixer() const {
    const auto* component = form_->findChild<const TWaveMix*>(QStringLiteral("WaveMix1"));
    if (!component) throw std::logic_error("the window has no mixer component WaveMix1");
    return *component;
}

QWidget* GameDriver::routeButton(int route) const {
    return control(("b" + std::to_string(route)).c_str());
}

void GameDriver::clickNewGame() {
    click(control("Button1"));
    sync();
}

void GameDriver::clickRoute(int route) {
    click(routeButton(route));
    sync();
}

// Presses the route's button until it hides and returns the number of presses: 0 if it was hidden
// from the start, 1000 if it never hides, which keeps a test from running forever.
int GameDriver::walk(int route) {
    constexpr int kMostPresses = 1000;
    int presses = 0;
    while (routeButton(route)->isVisibleTo(form_.get()) && presses < kMostPresses) {
        clickRoute(route);
        ++presses;
    }
    return presses;
}

void GameDriver::pressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = form_.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    sync();
}

// A held key arrives as release and press pairs marked as auto-repeat between one real press and
// one real release: two repeats make six events, the first and last unmarked. The target is looked
// up anew for each, since focus may move meanwhile.
void GameDriver::holdKey(int key, int repeats) {
    sendKey(QEvent::KeyPress, key, Qt::NoModifier, false);
    for (int i = 0; i < repeats; ++i) {
        sendKey(QEvent::KeyRelease, key, Qt::NoModifier, true);
        sendKey(QEvent::KeyPress, key, Qt::NoModifier, true);
    }
    sendKey(QEvent::KeyRelease, key, Qt::NoModifier, false);
    sync();
}

void GameDriver::sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                         bool auto_repeat) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeModalWidget();
    if (!target) target = QApplication::activeWindow();
    // With no focus, modal or active window there is nobody to receive the key, and it is dropped.
    if (!target) return;
    QString text;
    if (key == Qt::Key_Space) text = QStringLiteral(" ");
    if (key == Qt::Key_Return || key == Qt::Key_Enter) text = QStringLiteral("\r");
    QKeyEvent event(type, key, modifiers, text, auto_repeat);
    QApplication::sendEvent(target, &event);
}

void GameDriver::closeWindow() {
    form_->close();
    sync();
}

void GameDriver::click(QWidget* target, Qt::MouseButton button) {
    sendMouse(target, QEvent::MouseButtonPress, button);
    sendMouse(target, QEvent::MouseButtonRelease, button);
}

// Qt sends a double-click event in place of the second press, so a whole double click is click()
// followed by this.
void GameDriver::secondPressOfDoubleClick(QWidget* target, Qt::MouseButton button) {
    sendMouse(target, QEvent::MouseButtonDblClick, button);
    sendMouse(target, QEvent::MouseButtonRelease, button);
}

void GameDriver::queueReaction(Reaction reaction) {
    reactions_.push_back(std::move(reaction));
}

void GameDriver::setDefaultReaction(Reaction reaction) {
    default_reaction_ = std::move(reaction);
}

std::vector<Shown> GameDriver::entries(Shown::Kind kind) const {
    std::vector<Shown> found;
    for (const Shown& entry : transcript_) {
        if (entry.kind == kind) found.push_back(entry);
    }
    return found;
}

QStringList GameDriver::texts(Shown::Kind kind) const {
    QStringList found;
    for (const Shown& entry : entries(kind)) found.push_back(entry.text);
    return found;
}

QString GameDriver::currentPicture() {
    if (!form_) return {};
    const QImage& shown = form_->findChild<PictureImage*>(QStringLiteral("bak"))->picture();
    if (shown.isNull()) return {};
    // The key changes with the image's contents, so the pixel comparison with the folder's
    // pictures runs once per new image. A picture equal to none of them leaves the name empty.
    if (shown.cacheKey() != picture_key_) {
        picture_key_ = shown.cacheKey();
        picture_name_.clear();
        for (const auto& [name, picture] : pictures_) {
            if (picture == shown) {
                picture_name_ = name;
                break;
            }
        }
    }
    return picture_name_;
}

// Changes made before the box are recorded first. The form is null while the window is being
// constructed or destroyed; a box from then is recorded without picture or routes.
void GameDriver::present(const platform::BoxRequest& request) {
    if (form_) sync();
    Shown box{request.kind == platform::BoxKind::Error ? Shown::Kind::ErrorBox : Shown::Kind::Box,
              request.text};
    box.endedAtOnce = request.endsAtOnce;
    box.spokenContext = request.spokenContext;
    if (form_) {
        box.picture = currentPicture();
        box.visibleRoutes = visibleRoutes();
    }
    transcript_.push_back(box);
}

// Runs before the window handles the event, so a close is recorded even if the window then refuses
// it. Returning false lets the event go on.
bool GameDriver::eventFilter(QObject* watched, QEvent* event) {
    if (form_ && watched == form_.get() && event->type() == QEvent::Close) {
        sync();
        transcript_.push_back({Shown::Kind::Close});
    }
    return false;
}

void GameDriver::poll() {
    // The gate is 0 only while a line waits for a click.
    if (!form_ || TForm1Probe::waitsBegun(*form_) == 0 || TForm1Probe::clickState(*form_) != 0)
        return;
    // The count of waits tells a new line from a repeated poll of the same one. If a reaction
    // leaves the gate at 0, the next poll adds no second entry but does take the next reaction.
    if (TForm1Probe::waitsBegun(*form_) != recorded_wait_) {
        recorded_wait_ = TForm1Probe::waitsBegun(*form_);
        sync();
        Shown line{Shown::Kind::Line, static_cast<QLabel*>(control("moji_l"))->text()};
        line.clickMarkVisible = control("click_l")->isVisible();
        line.picture = currentPicture();
        line.visibleRoutes = visibleRoutes();
        transcript_.push_back(line);
    }
    if (reactions_.empty()) {
        if (default_reaction_) {
            default_reaction_(*this);
        } else {
            click(control("moji_l"));
        }
        return;
    }
    // Taken off the queue before it runs: a reaction may process events and so enter poll() again,
    // which must find the next reaction, not this one.
    Reaction reaction = std::move(reactions_.front());
    reactions_.pop_front();
    reaction(*this);
}

// Appends hidden routes, then a new picture, then changed captions and newly shown routes. From
// "b3 Yes", "b4 No" to "b4 Maybe", "b5 Go" it records 3 hidden, 4 with caption "Maybe" and 5
// shown.
void GameDriver::sync() {
    const QStringList routes = visibleRoutes();
    for (const QString& was : last_routes_) {
        const QString route = was.section(QLatin1Char(' '), 0, 0);
        bool still = false;
        for (const QString& is : routes)
            still = still || is.section(QLatin1Char(' '), 0, 0) == route;
        if (!still) transcript_.push_back({Shown::Kind::RouteHidden, {}, route.mid(1).toInt()});
    }
    const QString picture = currentPicture();
    if (picture != last_picture_) {
        transcript_.push_back({Shown::Kind::Picture, picture});
        last_picture_ = picture;
    }
    for (const QString& is : routes) {
        const QString route = is.section(QLatin1Char(' '), 0, 0);
        // Everything after the first space, so a caption with spaces stays whole.
        const QString caption = is.section(QLatin1Char(' '), 1);
        const int number = route.mid(1).toInt();
        bool was_visible = false;
        for (const QString& was : last_routes_) {
            if (was.section(QLatin1Char(' '), 0, 0) != route) continue;
            was_visible = true;
            if (was != is) transcript_.push_back({Shown::Kind::Caption, caption, number});
        }
        if (!was_visible) transcript_.push_back({Shown::Kind::RouteShown, caption, number});
    }
    last_routes_ = routes;
}

QStringList GameDriver::visibleRoutes() const {
    QStringList routes;
    for (int route = 1; route <= story::kRouteCount; ++route) {
        auto* button = static_cast<QAbstractButton*>(routeButton(route));
        // Visibility is asked relative to the form, so a button counts even while the window
        // itself is hidden. The number, a space and the caption form the entry that sync() takes
        // apart.
        if (button->isVisibleTo(form_.get()))
            routes.push_back(QStringLiteral("b%1 %2").arg(route).arg(button->text()));
    }
    return routes;
}

}  // namespace game::testing
