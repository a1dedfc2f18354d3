// The English story in the text box moji_l (285 × 72 pixels, word wrap): every translated line
// fits in the face the box uses for English, and no wrapped line leaves one word alone on its
// last row. The lines come from the built English catalog, installed as the program installs it.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <string>
#include <vector>

#include "game/fonts.h"
#include "game/language.h"
#include "game/story.h"
#include "game/story_tables.h"
#include "game/window_design.h"

namespace {

using game::window_design::kClickMarkRect;
using game::window_design::kLineTextRect;

const QRect kTextBox(QPoint(), kLineTextRect.size());

class EnglishLineFit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const game::LanguageSetting setting =
            game::installLanguage(std::string("en"), QStringLiteral(SORVANE_QM_DIR));
        ASSERT_TRUE(setting.error.isEmpty()) << setting.error.toStdString();
        ASSERT_EQ(game::currentLanguage(), QStringLiteral("en"));
    }
};

QRect neededFor(const QString& text) {
    return QFontMetrics(game::textBoxFont())
        .boundingRect(kTextBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}

std::vector<QString> rowsOf(const QString& text) {
    QTextLayout layout(text, game::textBoxFont());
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

// Words of a row: runs between blanks (no-break spaces too) that hold a letter or a digit; "—"
// alone is no word.
int wordsOf(const QString& row) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]"));
    static const QRegularExpression blanks(QStringLiteral("[ \\x{00A0}]+"));
    int count = 0;
    for (const QString& piece : row.split(blanks, Qt::SkipEmptyParts))
        if (piece.contains(word)) ++count;
    return count;
}

struct ShownLine {
    int chapter;
    int line;
    QString text;
};

std::vector<ShownLine> englishLines() {
    std::vector<ShownLine> lines;
    for (int id = 0; id <= int(story::ChapterId::Epilogue); ++id) {
        int line = 0;
        for (const story::Step& step : story::chapterTable(story::ChapterId(id))) {
            if (step.kind != story::StepKind::Line) continue;
            lines.push_back({id, ++line, game::typesetLine(game::storyText(step.text))});
        }
    }
    return lines;
}

TEST_F(EnglishLineFit, TheTextBoxFontIsDejaVuSansBoldAtTwelvePixels) {
    const QFontInfo info(game::textBoxFont());
    EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"))
        << "measurements below would not be the player's";
    EXPECT_EQ(info.pixelSize(), 12);
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(QFontInfo(game::windowFont(12)).family(), QStringLiteral("DejaVu Sans"));
}

TEST_F(EnglishLineFit, EveryLineOfEveryChapterFitsTheTextBox) {
    const std::vector<ShownLine> lines = englishLines();
    ASSERT_EQ(lines.size(), 132u);
    for (const ShownLine& shown : lines) {
        const QRect needed = neededFor(shown.text);
        EXPECT_TRUE(needed.width() <= kTextBox.width() && needed.height() <= kTextBox.height())
            << "chapter " << shown.chapter << " line " << shown.line << " needs " << needed.width()
            << " × " << needed.height() << ": " << shown.text.toStdString();
    }
}

TEST_F(EnglishLineFit, NoWrappedLineLeavesOneWordAloneOnItsLastRow) {
    {
        SCOPED_TRACE(
            "the measure itself, and the text box's setting that keeps the last two words");
        // Words until the last one wraps onto a row of its own.
        QString lone = QStringLiteral("word");
        while (rowsOf(lone).size() < 2) lone += QStringLiteral(" word");
        ASSERT_EQ(rowsOf(lone).size(), 2u);
        EXPECT_EQ(wordsOf(rowsOf(lone).back()), 1);
        const std::vector<QString> set = rowsOf(game::typesetLine(lone));
        ASSERT_EQ(set.size(), 2u);
        EXPECT_EQ(wordsOf(set.back()), 2);
    }
    for (const ShownLine& shown : englishLines()) {
        const std::vector<QString> rows = rowsOf(shown.text);
        if (rows.size() < 2) continue;
        EXPECT_GE(wordsOf(rows.back()), 2)
            << "chapter " << shown.chapter << " line " << shown.line << " ends with \""
            << rows.back().toStdString() << "\": " << shown.text.toStdString();
    }
}

// "-CLICK-" sits in the text box's bottom right corner (from 236 pixels right and 63 down of the
// label's corner); a row that reaches down to it must end before it, or the marker covers words.
// The first row of `text` that runs under the marker, or -1.
int rowUnderTheClickMarker(const QString& text) {
    const QRectF marker(kClickMarkRect.translated(-kLineTextRect.topLeft()));
    QTextLayout layout(text, game::textBoxFont());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int found = -1;
    qreal y = 0;
    int index = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine(), ++index) {
        row.setLineWidth(kTextBox.width());
        row.setPosition(QPointF(0, y));
        y += row.height();
        if (found < 0 &&
            QRectF(0, row.y(), row.naturalTextWidth(), row.height()).intersects(marker))
            found = index;
    }
    layout.endLayout();
    return found;
}

TEST_F(EnglishLineFit, NoLineRunsUnderTheClickMarker) {
    {
        SCOPED_TRACE("the measure itself: five full rows reach the marker");
        EXPECT_EQ(rowUnderTheClickMarker(QStringLiteral("word ").repeated(40)), 4);
        EXPECT_EQ(rowUnderTheClickMarker(QStringLiteral("word ").repeated(10)), -1);
    }
    for (const ShownLine& shown : englishLines()) {
        EXPECT_EQ(rowUnderTheClickMarker(shown.text), -1)
            << "chapter " << shown.chapter << " line " << shown.line << ": "
            << shown.text.toStdString();
    }
}

// The route buttons are 97 to 101 pixels wide; a caption with the button's frame must fit the
// narrowest.
TEST_F(EnglishLineFit, EveryRouteCaptionFitsTheNarrowestRouteButton) {
    std::vector<QString> captions;
    for (const char* japanese : {"あるく", "もどる", "すすむ", "めざめる"})
        captions.push_back(game::storyText(japanese));
    for (int route = 1; route <= story::kRouteCount; ++route) {
        for (const story::JourneyEvent& row : story::journeyTable(route))
            if (row.action.kind == story::StepKind::Caption)
                captions.push_back(game::storyText(row.action.text));
    }
    const QFontMetrics metrics(game::windowFont(12));
    for (const QString& caption : captions) {
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_LE(metrics.horizontalAdvance(caption) + 2 * 8, 97) << caption.toStdString();
    }
}

}  // namespace
