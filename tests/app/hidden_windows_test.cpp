/*
 * Checks that the guide and scratch windows are built hidden and start with fixed content. The
 * guide test walks the browser's text document, skips blank blocks, and records each block's text,
 * boldness and horizontal alignment. It then checks the centred bold title, the eight justified
 * paragraphs and the two bold section headings. The scratch test checks that each record starts
 * with one line, its own name, and that adding to one record leaves the other unchanged.
 */
#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "app/guide_window.h"
#include "app/scratch_window.h"

namespace app {
namespace {

// Walks the guide's blocks: what the reader sees as title, body paragraphs and sections.
TEST(GuideWindowTest, GuideHasTitleEightParagraphsAndTwoSections) {
    // Constructing the window without calling show must leave it hidden.
    GuideWindow guide;
    EXPECT_FALSE(guide.isVisible());
    EXPECT_EQ(guide.windowTitle(), QString::fromUtf8("Kitöltési útmutató"));
    EXPECT_EQ(guide.geometry().size(), QSize(696, 480));
    ASSERT_NE(guide.guideView(), nullptr);
    EXPECT_EQ(guide.guideView()->objectName(), "RichScrollBox1");

    struct Block {
        QString text;
        bool bold;
        Qt::Alignment align;
    };
    std::vector<Block> blocks;
    for (QTextBlock b = guide.guideView()->document()->begin(); b.isValid(); b = b.next()) {
        // Blank blocks are skipped so that spacer lines do not shift the indices checked below.
        if (b.text().trimmed().isEmpty()) continue;
        // Bold can be set on the block's character format or on its first fragment, so either
        // counts. The alignment is masked to its horizontal bits so that vertical flags do not
        // break the equality checks.
        blocks.push_back({b.text(),
                          b.charFormat().fontWeight() >= QFont::Bold ||
                              b.begin().fragment().charFormat().fontWeight() >= QFont::Bold,
                          b.blockFormat().alignment() & Qt::AlignHorizontal_Mask});
    }
    // This is 2 title lines, 8 paragraphs, a heading and its paragraph, then a heading and 2
    // paragraphs: 15 blocks, with the headings at indices 10 and 12.
    ASSERT_EQ(blocks.size(), 2u + 8u + 1u + 1u + 1u + 2u);
    EXPECT_EQ(blocks[0].text, QString::fromUtf8("KITÖLTÉSI ÚTMUTATÓ"));
    EXPECT_EQ(blocks[1].text, QString::fromUtf8("az iparűzési adó helyesbítéséhez"));
    for (int i : {0, 1}) {
        EXPECT_TRUE(blocks[i].bold);
        EXPECT_EQ(blocks[i].align, Qt::AlignHCenter);
    }
    for (int i = 2; i < 10; ++i) {
        EXPECT_FALSE(blocks[i].bold) << i;
        EXPECT_EQ(blocks[i].align, Qt::AlignJustify) << i;
    }
    EXPECT_EQ(blocks[10].text, QString::fromUtf8("AZONOSÍTÓ ADATOK"));
    EXPECT_EQ(blocks[12].text, QString::fromUtf8("ADÓSZÁMÍTÁSSAL KAPCSOLATOS ADATOK"));
    EXPECT_TRUE(blocks[10].bold);
    EXPECT_TRUE(blocks[12].bold);
    for (int i : {11, 13, 14}) EXPECT_EQ(blocks[i].align, Qt::AlignJustify) << i;
}

TEST(ScratchWindowTest, BuffersStartWithTheirNamesAndStayHidden) {
    ScratchWindow scratch;
    EXPECT_FALSE(scratch.isVisible());
    EXPECT_EQ(scratch.windowTitle(), "Form3");
    EXPECT_EQ(scratch.rawRecord().text(), "RichEdit3");
    EXPECT_EQ(scratch.normalisedRecord().text(), "RichEdit4");
    // Adding "x" raises this record's count from 1 to 2 while the raw record stays at 1, which
    // shows the two are separate buffers.
    scratch.normalisedRecord().add("x");
    EXPECT_EQ(scratch.normalisedRecord().count(), 2u);
    EXPECT_EQ(scratch.rawRecord().count(), 1u);
}

}  // namespace
}  // namespace app
