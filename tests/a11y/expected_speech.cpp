// Prints, from the story's tables, what a screen-reader user is told and which keys they press
// from the start of the game through the opening chapter, the first journey, the chapter after
// it and the second journey up to the route button's second new caption, then the close and its
// box. The accessibility tests play the real window by this script and check each item against
// what the accessibility bus or the screen reader carried, so no line of the story is written
// into a test. Nothing is focused while the story plays: Enter releases the lines and presses the
// route button on screen.
//
// With --catalogs DIR and --language LANG (as the game takes it) the texts are the ones of that
// language's catalog in DIR, as the game shows them; without, they are the Japanese source.
//
// One item a line, its kind and text separated by a tab:
//   focus   NAME    the control that takes the focus (at start, and by Tab and Shift+Tab)
//   key     KEY     a fresh press of KEY (an xdotool key name)
//   picture TEXT    the description of the picture that came into view, told before a line
//   scene   TEXT    the same, told as the name of the box that follows
//   line    TEXT    a story line
//   box     TEXT    a box's message
//   route   TEXT    the route button told as it comes into view or as its caption changes
//   first   TEXT    Page Up at the chapter's first line, told as such
#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "game/announcer.h"
#include "game/language.h"
#include "game/picture_descriptions.h"
#include "game/story.h"
#include "game/story_tables.h"

namespace {

// The caption b1 and b2 have by design.
constexpr std::string_view kWalkCaption = "あるく";

QString windowText(const char* text) {
    return QCoreApplication::translate("game::TForm1", text);
}

class Script {
  public:
    void item(std::string_view kind, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        std::printf("%.*s\t%s\n", static_cast<int>(kind.size()), kind.data(), bytes.constData());
    }
    void press(const char* key) { item("key", QString::fromLatin1(key)); }

    void picture(std::string_view name) {
        if (name == shown_) return;
        shown_ = name;
        pending_ = true;
    }
    // A picture that came into view is told before the next line, or with the next box.
    void told(std::string_view kind, std::string_view text) {
        if (pending_) {
            item(kind == "box" ? "scene" : "picture",
                 game::storyText(story::pictureDescription(shown_)));
        }
        pending_ = false;
        item(kind,
             kind == "line" ? game::typesetLine(game::storyText(text)) : game::storyText(text));
    }
    void revealPicture() { pending_ = true; }

    // Each line told and released; Page Up at the first line when `look_back_at_first`; the
    // route button that the chapter reveals told with its caption.
    void chapter(story::ChapterId id, bool look_back_at_first) {
        bool first = true;
        for (const story::Step& step : story::chapterTable(id)) {
            if (step.kind == story::StepKind::Picture) picture(step.text);
            if (step.kind == story::StepKind::Line) {
                told("line", step.text);
                if (first && look_back_at_first) {
                    press("Prior");
                    item("first", game::firstLineText());
                }
                first = false;
                press("Return");
            }
            if (step.kind == story::StepKind::Reveal)
                item("route", game::buttonShownText(game::storyText(kWalkCaption)));
        }
    }

    // Presses route button b<route> up to step `last_step`: its boxes told and answered, each new
    // caption told. Returns the chapter the journey hands over to.
    story::ChapterId journey(int route, std::int32_t last_step) {
        const auto table = story::journeyTable(route);
        std::string_view caption = kWalkCaption;
        for (std::int32_t walk_step = 1; walk_step <= last_step; ++walk_step) {
            press("Return");
            for (const story::JourneyEvent& row : table) {
                if (row.walk_step != walk_step) continue;
                if (row.action.kind == story::StepKind::Picture) picture(row.action.text);
                if (row.action.kind == story::StepKind::Box) {
                    told("box", row.action.text);
                    press("Return");
                }
                if (row.action.kind == story::StepKind::Caption && row.action.text != caption) {
                    caption = row.action.text;
                    item("route", game::buttonCaptionText(game::storyText(caption)));
                }
            }
        }
        return table.back().action.next;
    }

  private:
    std::string_view shown_ = "bak.bmp";
    bool pending_ = false;
};

// The step at which b<route> takes its second new caption.
std::int32_t secondCaptionStep(int route) {
    int captions = 0;
    for (const story::JourneyEvent& row : story::journeyTable(route)) {
        if (row.action.kind == story::StepKind::Caption && ++captions == 2) return row.walk_step;
    }
    return story::journeyTable(route).back().walk_step - 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QString catalogs;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--catalogs") == 0) catalogs = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (!catalogs.isEmpty()) {
        const game::LanguageSetting setting =
            game::installLanguage(game::languageArgument(argc, argv), catalogs);
        if (!setting.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", setting.error.toUtf8().constData());
            return 2;
        }
    }

    Script script;
    script.item("focus", windowText("NEW GAME"));
    // Next in the focus order: the hidden effect button, named for what it does; then back.
    script.press("Tab");
    script.item("focus", game::effectButtonName());
    script.press("shift+Tab");
    script.item("focus", windowText("NEW GAME"));
    script.press("Return");
    // The start-up picture comes into view with the start panel gone.
    script.revealPicture();
    script.chapter(story::ChapterId::Chapter1Opening, true);
    const auto first_journey = story::journeyTable(1);
    script.chapter(script.journey(1, first_journey.back().walk_step), false);
    // The second journey relabels its button twice ("たたかう", then "回避").
    script.journey(2, secondCaptionStep(2));
    // The window's close by the keyboard (the window manager's Alt+F4) saves and says so.
    script.press("alt+F4");
    script.item("box", windowText("SAVE....complete"));
    script.press("Return");
    return 0;
}
