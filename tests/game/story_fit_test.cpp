// Every line of the story must fit the text box moji_l (285 × 72 pixels, bold fixed-pitch gothic
// 12 px, word wrap) without clipping. Each line is measured with the window's own font and the
// same wrapping the label uses to lay out plain text.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <string>
#include <vector>

#include "game/fonts.h"
#include "game/story.h"
#include "game/story_tables.h"
#include "game/window_design.h"
#include "tests/game/story_names.h"

namespace {

// Font metrics need the application's font database.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "game_story_fit_test";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

  private:
    QGuiApplication* app_ = nullptr;
};

const auto* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

const QRect kTextBox(QPoint(), game::window_design::kLineTextRect.size());

QFont textBoxFont() {
    return game::fixedGothic(12, true);
}

// The space the label needs for the text, wrapped at the box's width.
QRect neededFor(const QString& text) {
    return QFontMetrics(textBoxFont())
        .boundingRect(kTextBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

// The rows the label breaks the text into, at the box's width.
std::vector<QString> rowsOf(const QString& text) {
    QTextLayout layout(text, textBoxFont());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<QString> rows;
    layout.beginLayout();
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(kTextBox.width());
        rows.push_back(text.mid(row.textStart(), row.textLength()));
    }
    layout.endLayout();
    return rows;
}

// Characters of a row that are not punctuation or blanks: a row of one kana and a full stop
// counts one.
int wordCharacters(const QString& row) {
    int count = 0;
    for (const QChar c : row)
        if (!c.isPunct() && !c.isSpace() && !c.isSymbol()) ++count;
    return count;
}

bool fits(const QString& text) {
    const QRect needed = neededFor(text);
    return needed.width() <= kTextBox.width() && needed.height() <= kTextBox.height();
}

TEST(StoryLineFit, TheTextBoxFontIsTheFixedPitchGothic) {
    const QFontInfo info(textBoxFont());
    // Under a Japanese locale the font system names the face in Japanese.
    EXPECT_TRUE(info.family() == QStringLiteral("IPAGothic") ||
                info.family() == QStringLiteral("IPAゴシック"))
        << "measurements below would not be the player's: " << info.family().toStdString();
    EXPECT_EQ(info.pixelSize(), 12);
    EXPECT_TRUE(info.bold());
}

// The measure itself: short text fits on one row, longer text wraps onto more rows, and text for
// more rows than the box holds is refused.
TEST(StoryLineFit, MeasureWrapsJapaneseAndRefusesWhatTheBoxCannotHold) {
    const QString row = QString(10, QChar(0x3042));  // あ × 10
    const int oneRow = neededFor(row).height();
    struct Case {
        const char* name;
        QString text;
        int rows;
        bool fits;
    } cases[] = {
        {"ten characters", row, 1, true},
        {"thirty characters wrap once", row.repeated(3), 2, true},
        {"seventy characters take several rows", row.repeated(7), 0, true},
        {"two hundred characters overflow", row.repeated(20), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rows) {
            EXPECT_EQ(neededFor(c.text).height(), c.rows * oneRow);
        }
        EXPECT_EQ(fits(c.text), c.fits)
            << "needs " << neededFor(c.text).width() << " × " << neededFor(c.text).height();
    }
}

TEST(StoryLineFit, EveryLineOfEveryChapterFitsTheTextBox) {
    const struct {
        const char* name;
        story::ChapterId id;
    } chapters[] = {
        {"Chapter1Opening", story::ChapterId::Chapter1Opening},
        {"Chapter1Continued", story::ChapterId::Chapter1Continued},
        {"Chapter2", story::ChapterId::Chapter2},
        {"Chapter3", story::ChapterId::Chapter3},
        {"Chapter4", story::ChapterId::Chapter4},
        {"Chapter5", story::ChapterId::Chapter5},
        {"Chapter6", story::ChapterId::Chapter6},
        {"FinalChapter", story::ChapterId::FinalChapter},
        {"Epilogue", story::ChapterId::Epilogue},
    };
    int measured = 0;
    for (const auto& chapter : chapters) {
        int line = 0;
        for (const story::Step& step : story::chapterTable(chapter.id)) {
            if (step.kind != story::StepKind::Line) continue;
            ++line;
            ++measured;
            const QString text = QString::fromUtf8(step.text.data(), qsizetype(step.text.size()));
            const QRect needed = neededFor(text);
            EXPECT_TRUE(fits(text))
                << chapter.name << " line " << line << " needs " << needed.width() << " × "
                << needed.height() << ": " << std::string(step.text);
        }
    }
    EXPECT_EQ(measured, 132);
}

// A wrapped line whose last row holds a single character (a lone kana and its full stop) reads
// like a typesetting slip; every wrapped line leaves at least two on its last row.
TEST(StoryLineFit, NoWrappedLineLeavesALoneCharacterOnItsLastRow) {
    {
        SCOPED_TRACE("the measure itself: 23 full-width characters fill a row");
        const QString lone = QString(23, QChar(0x3042)) + QStringLiteral("い。");
        ASSERT_EQ(rowsOf(lone).size(), 2u);
        EXPECT_EQ(wordCharacters(rowsOf(lone).back()), 1);
    }
    for (int id = 0; id <= int(story::ChapterId::Epilogue); ++id) {
        int line = 0;
        for (const story::Step& step : story::chapterTable(story::ChapterId(id))) {
            if (step.kind != story::StepKind::Line) continue;
            ++line;
            const QString text = QString::fromUtf8(step.text.data(), qsizetype(step.text.size()));
            const std::vector<QString> rows = rowsOf(text);
            if (rows.size() < 2) continue;
            EXPECT_GE(wordCharacters(rows.back()), 2)
                << "chapter " << id << " line " << line << " ends its last row with \""
                << rows.back().toStdString() << "\": " << std::string(step.text);
        }
    }
}

// Where each row after the first begins, as offsets into the text.
std::vector<qsizetype> rowStarts(const QString& text) {
    std::vector<qsizetype> starts;
    qsizetype at = 0;
    for (const QString& row : rowsOf(text)) {
        if (at > 0) starts.push_back(at);
        at += row.size();
    }
    return starts;
}

// The names that a row break cuts in two, one entry per cut.
std::vector<std::string> namesSplitAcrossRows(const QString& text) {
    std::vector<std::string> split;
    const std::vector<qsizetype> starts = rowStarts(text);
    for (std::string_view utf8 : story_names::kCanonical) {
        const QString name = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1))
            for (qsizetype start : starts)
                if (start > at && start < at + name.size()) split.push_back(std::string(utf8));
    }
    return split;
}

// A name broken over two rows (「ス|ターダンス」) is read as two words; rewording always avoids it.
TEST(StoryLineFit, NoLineBreaksANameAcrossTwoRows) {
    {
        SCOPED_TRACE("the measure itself: a name where the first row ends");
        const QString cut = QString(22, QChar(0x3042)) + QStringLiteral("犬丸がいた。");
        ASSERT_EQ(rowsOf(cut).size(), 2u);
        EXPECT_EQ(namesSplitAcrossRows(cut), std::vector<std::string>{"犬丸"});
        const QString whole = QString(23, QChar(0x3042)) + QStringLiteral("犬丸がいた。");
        ASSERT_EQ(rowsOf(whole).size(), 2u);
        EXPECT_TRUE(namesSplitAcrossRows(whole).empty());
    }
    for (int id = 0; id <= int(story::ChapterId::Epilogue); ++id) {
        int line = 0;
        for (const story::Step& step : story::chapterTable(story::ChapterId(id))) {
            if (step.kind != story::StepKind::Line) continue;
            ++line;
            const QString text = QString::fromUtf8(step.text.data(), qsizetype(step.text.size()));
            for (const std::string& name : namesSplitAcrossRows(text))
                ADD_FAILURE() << "chapter " << id << " line " << line << " splits " << name
                              << " across rows: " << std::string(step.text);
        }
    }
}

}  // namespace
