// A game ended from outside its window: SIGTERM or SIGHUP in the middle of a chapter, a second
// signal while the first one's close runs, a save that fails then, and the exit status that tells
// the sender whether the game was saved.
#include "game/termination.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/game/game_driver.h"

namespace game::testing {
namespace {

using testing_support::readFileBytes;
using testing_support::writeFileBytes;

const char kStoredRecord[] =
    "123\r\n-45\r\nName\r\n30\r\n5\r\n50\r\n60\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n20\r\n21\r\n"
    "19\r\n20\r\n";
const char kNewGameRecord[] =
    "123\r\n-45\r\n\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n";

std::filesystem::path recordFile(const GameFolder& folder) {
    return folder.filePath(QStringLiteral("dat/my.dat")).toStdString();
}

TEST(GameTermination, ASignalMidChapterSavesAndEndsWithoutWaitingForTheBox) {
    struct Case {
        const char* name;
        std::vector<int> raised;  // together while the second line waits
    };
    const Case cases[] = {
        {"SIGTERM, as a session that ends without asking sends", {SIGTERM}},
        {"SIGHUP, as a terminal that goes sends", {SIGHUP}},
        {"SIGTERM twice and SIGHUP: one close, one save", {SIGTERM, SIGTERM, SIGHUP}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        writeFileBytes(recordFile(folder), kStoredRecord);
        GameDriver driver(folder.path());
        const GameTermination termination(driver.form());
        driver.queueReaction([](GameDriver& d) { d.click(d.control("moji_l")); });
        driver.queueReaction([&c](GameDriver&) {
            for (int signal : c.raised) ::raise(signal);
        });
        driver.clickNewGame();  // the chapter runs out once the close has run

        EXPECT_EQ(readFileBytes(recordFile(folder)), kNewGameRecord);
        EXPECT_FALSE(driver.form().isVisible());
        EXPECT_TRUE(platform::applicationTerminating());
        EXPECT_EQ(driver.entries(Shown::Kind::Close).size(), 1u);
        const std::vector<Shown> boxes = driver.entries(Shown::Kind::Box);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes.front().text, QStringLiteral("SAVE....complete"));
        EXPECT_TRUE(boxes.front().endedAtOnce) << "nobody is there to answer it";
        EXPECT_EQ(driver.texts(Shown::Kind::Line).size(), 2) << "no line after the signal";
    }
}

// Records the boxes and sends SIGTERM while the first one is open, as its event loop would take it.
class SignalInFirstBox : public platform::BoxPresenter {
  public:
    void present(const platform::BoxRequest& request) override {
        texts.push_back(request.text);
        if (texts.size() == 1) {
            ::raise(SIGTERM);
            QCoreApplication::processEvents();
            signalEndedIt = platform::applicationTerminating();
        }
    }
    QStringList texts;
    bool signalEndedIt = false;

  private:
    platform::ScopedBoxPresenter installed_{*this};
};

TEST(GameTermination, ASignalInTheStartUpBoxEndsItBeforeTheWindowIsWatched) {
    application();
    GameFolder folder;
    writeFileBytes(recordFile(folder), "abc\r\n");
    const GameTermination termination;  // as the program's start takes the signals
    SignalInFirstBox boxes;
    const auto window = std::make_unique<TForm1>(folder.path());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("入力値が数値ではありません.")});
    EXPECT_TRUE(boxes.signalEndedIt) << "the box ends at once; the program is not killed";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(readFileBytes(recordFile(folder)), "abc\r\n");
    finishApplicationRun();
}

TEST(GameTermination, ASignalSentWhileTheToolkitStartsIsHandledOnceTheSignalsAreTaken) {
    application();
    platform::holdTerminationSignals();  // as the program's first step does
    ::raise(SIGTERM);
    // Held, not delivered: the process is still here and nothing has ended.
    EXPECT_FALSE(platform::applicationTerminating());
    const GameTermination termination;
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::applicationTerminating()) << "the held signal closes as any other";
    sigset_t blocked;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_FALSE(sigismember(&blocked, SIGTERM));
    EXPECT_FALSE(sigismember(&blocked, SIGHUP));
    finishApplicationRun();
}

TEST(GameTermination, ASignalOnTheStartPanelEndsTheProgramAndSavesNothing) {
    GameFolder folder;
    writeFileBytes(recordFile(folder), kStoredRecord);
    GameDriver driver(folder.path());
    const GameTermination termination(driver.form());
    ::raise(SIGTERM);
    QCoreApplication::processEvents();
    EXPECT_TRUE(platform::applicationTerminating());
    EXPECT_FALSE(driver.form().isVisible());
    EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty());
    EXPECT_EQ(readFileBytes(recordFile(folder)), kStoredRecord);
}

TEST(GameTermination, ASaveThatFailsAtASignalShowsItsBoxAtOnceAndKeepsTheOldRecord) {
    GameFolder folder;
    writeFileBytes(recordFile(folder), kStoredRecord);
    GameDriver driver(folder.path());
    const GameTermination termination(driver.form());
    driver.clickNewGame();
    // A save that cannot replace my.dat: a folder has taken its name.
    const std::filesystem::path record = recordFile(folder);
    std::filesystem::rename(record, record.string() + ".kept");
    std::filesystem::create_directory(record);
    ::raise(SIGTERM);
    QCoreApplication::processEvents();

    EXPECT_TRUE(platform::applicationTerminating());
    const std::vector<Shown> errors = driver.entries(Shown::Kind::ErrorBox);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().text, QStringLiteral("ﾌｧｲﾙへのｱｸｾｽが拒否されました."));
    EXPECT_TRUE(errors.front().endedAtOnce);
    EXPECT_TRUE(driver.entries(Shown::Kind::Box).empty()) << "no SAVE....complete";
    EXPECT_EQ(readFileBytes(record.string() + ".kept"), kStoredRecord);
}

// Answers every box as the driver does, but sends `signal` while the first box of `kind` that
// waits for the player is open, as that box's own event loop would take it; `meanwhile` runs just
// before.
class SignalInBox : public platform::BoxPresenter {
  public:
    SignalInBox(GameDriver& driver, platform::BoxKind kind, int signal,
                std::function<void()> meanwhile)
        : driver_(driver), kind_(kind), signal_(signal), meanwhile_(std::move(meanwhile)) {}

    void present(const platform::BoxRequest& request) override {
        if (!sent_ && !request.endsAtOnce && request.kind == kind_) {
            sent_ = true;
            if (meanwhile_) meanwhile_();
            ::raise(signal_);
            QCoreApplication::processEvents();
        }
        driver_.present(request);
    }

  private:
    GameDriver& driver_;
    platform::BoxKind kind_;
    int signal_;
    std::function<void()> meanwhile_;
    bool sent_ = false;
    platform::ScopedBoxPresenter installed_{*this};
};

TEST(GameTermination, TheExitStatusSaysWhetherTheGameWasSaved) {
    enum class When {
        WhilePlaying,            // nothing is open
        InTheErrorBox,           // of the save the player's close made
        InTheQuestionBox,        // after a second failure in a row
        InTheErrorBoxOnceFreed,  // and by then the save can succeed
    };
    struct Case {
        const char* name;
        int signal;
        bool saveFails;
        When when;
        int status;
        std::vector<bool> errorBoxesEndedAtOnce;  // false: it waited for the player
        bool saved;
    };
    const Case cases[] = {
        {"SIGTERM, the save succeeds", SIGTERM, false, When::WhilePlaying, 0, {}, true},
        {"SIGTERM, the save fails", SIGTERM, true, When::WhilePlaying, 1, {true}, false},
        {"SIGTERM in the failed save's error box: tried again, fails again",
         SIGTERM,
         true,
         When::InTheErrorBox,
         1,
         {false, true},
         false},
        {"SIGHUP in the quit-without-saving question: answered no, tried again",
         SIGHUP,
         true,
         When::InTheQuestionBox,
         1,
         {false, false, true},
         false},
        {"SIGTERM in the error box, the cause gone: saved on the second try",
         SIGTERM,
         true,
         When::InTheErrorBoxOnceFreed,
         0,
         {false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        const std::filesystem::path record = recordFile(folder);
        writeFileBytes(record, kStoredRecord);
        GameDriver driver(folder.path());
        const GameTermination termination(driver.form());
        driver.clickNewGame();  // the opening chapter, read to its end
        const std::filesystem::path kept = record.string() + ".kept";
        if (c.saveFails) {
            // A save that cannot replace my.dat: a folder has taken its name.
            std::filesystem::rename(record, kept);
            std::filesystem::create_directory(record);
        }
        const auto freed = [&] {
            std::filesystem::remove(record);
            std::filesystem::rename(kept, record);
        };
        std::optional<SignalInBox> presenter;
        if (c.when == When::WhilePlaying) {
            QTimer::singleShot(0, [&c] { ::raise(c.signal); });
        } else {
            if (c.when == When::InTheQuestionBox) driver.form().close();  // the first failure
            const platform::BoxKind kind = c.when == When::InTheQuestionBox
                                               ? platform::BoxKind::Question
                                               : platform::BoxKind::Error;
            presenter.emplace(
                driver, kind, c.signal,
                c.when == When::InTheErrorBoxOnceFreed ? freed : std::function<void()>());
            QTimer::singleShot(0, &driver.form(), [&driver] { driver.form().close(); });
        }
        // A close that never ends the program shows as status 99 rather than as a hang.
        QTimer hang_guard;
        hang_guard.setSingleShot(true);
        QObject::connect(&hang_guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        hang_guard.start(20000);
        const int status = QApplication::exec();

        EXPECT_EQ(status, c.status);
        EXPECT_EQ(readFileBytes(c.saveFails && !c.saved ? kept : record),
                  c.saved ? kNewGameRecord : kStoredRecord);
        std::vector<bool> ended_at_once;
        for (const Shown& error : driver.entries(Shown::Kind::ErrorBox)) {
            EXPECT_EQ(error.text, QStringLiteral("ﾌｧｲﾙへのｱｸｾｽが拒否されました."));
            ended_at_once.push_back(error.endedAtOnce);
        }
        EXPECT_EQ(ended_at_once, c.errorBoxesEndedAtOnce);
        EXPECT_EQ(driver.texts(Shown::Kind::Box).contains(QStringLiteral("SAVE....complete")),
                  c.saved);
    }
}

TEST(GameTermination, AfterItTheSignalsHaveTheirFormerHandlersAgain) {
    GameFolder folder;
    GameDriver driver(folder.path());
    struct sigaction before[2]{};
    ::sigaction(SIGTERM, nullptr, &before[0]);
    ::sigaction(SIGHUP, nullptr, &before[1]);
    {
        const GameTermination termination(driver.form());
        struct sigaction during {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before[0].sa_handler);
    }
    struct sigaction after[2]{};
    ::sigaction(SIGTERM, nullptr, &after[0]);
    ::sigaction(SIGHUP, nullptr, &after[1]);
    EXPECT_EQ(after[0].sa_handler, before[0].sa_handler);
    EXPECT_EQ(after[1].sa_handler, before[1].sa_handler);
}

}  // namespace
}  // namespace game::testing
