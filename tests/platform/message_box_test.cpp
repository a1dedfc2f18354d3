/*
 * Checks message, error and question boxes in two ways: through a recording presenter that takes
 * the request in place of a real box, and through real QMessageBox windows answered from a timer.
 * A real box holds its caller in a nested event loop, so each answer has to be scheduled before
 * the call that opens the box. Termination is state shared between tests: the test that switches
 * it on finishes the application run at its end, so that later boxes wait again.
 */
#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <vector>

#include "tests/support/qt_application.h"

namespace {

using testing_support::finishApplicationRun;

QApplication& application() {
    return testing_support::qtApplication();
}

// Overrides present() alone, so it records a question but gives no answer to it; the last test
// depends on that.
class RecordingPresenter : public platform::BoxPresenter {
  public:
    std::vector<platform::BoxRequest> boxes;
    void present(const platform::BoxRequest& request) override { boxes.push_back(request); }
};

// What the player saw in one real box, read while it waits for the answer.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

// Answers the next real box with OK, as soon as the box's own loop runs.
void answerNextBox(SeenBox& seen, bool& answered) {
    // A zero timer fires only once an event loop runs, here the loop of the box opened after this
    // call. Both arguments are held by reference and must outlive that box.
    QTimer::singleShot(0, [&seen, &answered] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box up, answered stays false and the caller's assertion reports it.
        if (!box) return;
        // Everything is read before the click, which ends the box.
        seen = {box->windowTitle(), box->text(), box->icon(),
                static_cast<int>(box->buttons().size())};
        answered = true;
        box->button(QMessageBox::Ok)->click();
    });
}

// Only a closing full stop counts as one: "Stop!" becomes "Stop!.", while an empty message stays
// empty instead of turning into a lone stop.
TEST(ErrorBox, FullStopIsAddedOnlyWhenMissing) {
    const struct {
        const char* name;
        const char* message;
        const char* shown;
    } cases[] = {
        {"plain message", "Disk error", "Disk error."},
        {"already ends in a full stop", "Disk error.", "Disk error."},
        {"Japanese message", "ﾌｧｲﾙが見つかりません", "ﾌｧｲﾙが見つかりません."},
        {"ends in an exclamation mark", "Stop!", "Stop!."},
        {"empty message", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::withFullStop(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

TEST(ErrorBox, WhatEscapesAHandlerIsShownOnceAndTheHandlerReturns) {
    application();
    RecordingPresenter presenter;
    platform::ScopedBoxPresenter scope(presenter);

    // The text of a std::exception is taken as UTF-8 and gets its full stop on the way to the box.
    platform::reportErrors(nullptr, [] { throw std::runtime_error("入力値が数値ではありません"); });
    // An int carries no message, so a fixed text stands in for it.
    platform::reportErrors(nullptr, [] { throw 42; });
    bool ran = false;
    platform::reportErrors(nullptr, [&] { ran = true; });

    EXPECT_TRUE(ran);
    // The third handler throws nothing and must add no box, so three calls leave two.
    ASSERT_EQ(presenter.boxes.size(), 2u);
    EXPECT_EQ(presenter.boxes[0].kind, platform::BoxKind::Error);
    EXPECT_EQ(presenter.boxes[0].text, QStringLiteral("入力値が数値ではありません."));
    EXPECT_EQ(presenter.boxes[0].caption, QGuiApplication::applicationDisplayName());
    EXPECT_FALSE(presenter.boxes[0].endsAtOnce);
    EXPECT_EQ(presenter.boxes[1].text, QStringLiteral("Unknown error."));
}

TEST(MessageBox, RealBoxesWaitForOkWithTheirTextCaptionAndIcon) {
    application();
    const struct {
        const char* name;
        bool error;
        const char* text;
        const char* shown;
        QMessageBox::Icon icon;
    } cases[] = {
        {"message", false, "SAVE....complete", "SAVE....complete", QMessageBox::NoIcon},
        {"message with a carriage return", false, "一行目\r二行目", "一行目\n二行目",
         QMessageBox::NoIcon},
        {"error", true, "ﾌｧｲﾙが見つかりません", "ﾌｧｲﾙが見つかりません.", QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        bool answered = false;
        // Must come before the show call, which does not return until someone answers.
        answerNextBox(seen, answered);
        if (c.error) {
            platform::showErrorBox(nullptr, QString::fromUtf8(c.text));
        } else {
            platform::showMessageBox(nullptr, QString::fromUtf8(c.text));
        }
        ASSERT_TRUE(answered) << "the box returned before it was answered";
        EXPECT_EQ(seen.text, QString::fromUtf8(c.shown));
        EXPECT_EQ(seen.caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(seen.icon, c.icon);
        // One button, and it is OK, since answerNextBox could click it.
        EXPECT_EQ(seen.buttons, 1);
    }
}

TEST(MessageBox, BoxOpenedWhileTheApplicationTerminatesEndsAtOnce) {
    application();
    RecordingPresenter presenter;
    {
        // The recorder is in force only inside this block; the calls after it open real boxes.
        platform::ScopedBoxPresenter scope(presenter);
        platform::terminateApplication();
        platform::showMessageBox(nullptr, QStringLiteral("SAVE....complete"));
        ASSERT_EQ(presenter.boxes.size(), 1u);
        EXPECT_TRUE(presenter.boxes[0].endsAtOnce);
    }
    // The real box: it must return without anyone answering it. Should it wait, the guard
    // answers it after a while, and the test fails.
    bool guard_answered = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            guard_answered = true;
            box->button(QMessageBox::Ok)->click();
        }
    });
    // The timer needs a running event loop to fire. Boxes that return at once never give it one,
    // so guard_answered stays false; a box that waited would be released after 2000 ms instead of
    // hanging the run.
    guard.start(2000);
    platform::showMessageBox(nullptr, QStringLiteral("おしまい"));
    platform::showErrorBox(nullptr, QStringLiteral("error"));
    EXPECT_FALSE(guard_answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    finishApplicationRun();
    EXPECT_FALSE(platform::applicationTerminating()) << "the main loop's end clears it";
}

TEST(QuestionBox, RealBoxAsksWithYesAndNoAndNoIsTheDefault) {
    application();
    struct Case {
        const char* name;
        // How the player answers the box, given it.
        std::function<void(QMessageBox*)> answer;
        bool yes;
    };
    const Case cases[] = {
        {"はい clicked", [](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }, true},
        {"いいえ clicked", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, false},
        {"Enter on the default button",
         [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        QStringList buttonTexts;
        bool answered = false;
        // Capturing the loop's locals by reference works because askQuestion returns only after
        // the box's loop has ended.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen = {box->windowTitle(), box->text(), box->icon(),
                    static_cast<int>(box->buttons().size())};
            for (QAbstractButton* button : box->buttons()) buttonTexts.push_back(button->text());
            answered = true;
            // Comes last because the answer closes the box; the texts above are already copied.
            c.answer(box);
        });
        const bool yes = platform::askQuestion(nullptr, QStringLiteral("終了しますか?"));
        ASSERT_TRUE(answered) << "the box returned before it was answered";
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(seen.text, QStringLiteral("終了しますか?"));
        EXPECT_EQ(seen.caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        // Button order depends on the platform's dialog layout, so the texts are compared sorted:
        // い (U+3044) comes before は (U+306F).
        buttonTexts.sort();
        EXPECT_EQ(buttonTexts, QStringList({QStringLiteral("いいえ"), QStringLiteral("はい")}));
    }
}

TEST(QuestionBox, APresenterWithoutAnswersShowsItAndTheAnswerIsNo) {
    application();
    RecordingPresenter presenter;
    platform::ScopedBoxPresenter scope(presenter);
    // With nobody to answer, the result is the same as for Escape or the default button: no.
    EXPECT_FALSE(platform::askQuestion(nullptr, QStringLiteral("終了しますか?")));
    ASSERT_EQ(presenter.boxes.size(), 1u);
    EXPECT_EQ(presenter.boxes[0].kind, platform::BoxKind::Question);
    EXPECT_EQ(presenter.boxes[0].text, QStringLiteral("終了しますか?"));
}

}  // namespace
