#include "engine/render/LabelMetrics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// Every character advances 10 and a line is 20 high: the arithmetic in the cases stays readable.
class MonoMetrics final : public FontMetrics {
public:
    float advance(char32_t) const override { return 10.0f; }
    float lineHeight() const override { return 20.0f; }
};

std::vector<std::string> lineTexts(const LabelLayout& layout)
{
    std::vector<std::string> texts;
    for (const LabelLine& line : layout.lines)
        texts.push_back(line.text);
    return texts;
}

// An advance is the font size times the factor, 20 * 0.65 = 13 for 'A', and a line is 1.2 times
// the size high. Capital 'I' counts as narrow despite its class, and a line feed takes no width.
TEST(LabelMetrics, AdvanceFactorsFollowCharacterClasses)
{
    struct Case {
        char32_t cp;
        float factor;
    };
    const Case cases[] = {{U' ', 0.3f}, {U'i', 0.3f}, {U'.', 0.3f}, {U'a', 0.55f}, {U'0', 0.55f}, {U'1', 0.55f},
                          {U'A', 0.65f}, {U'I', 0.3f}, {U'm', 0.85f}, {U'W', 0.85f}, {U'é', 0.6f}, {U'中', 1.0f},
                          {U'\n', 0.0f}};
    // The cast makes a failure print the character's code as a number.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SizedFontMetrics::advanceFactor(c.cp), c.factor) << static_cast<uint32_t>(c.cp);
    const SizedFontMetrics metrics(20.0f);
    EXPECT_FLOAT_EQ(metrics.advance(U'A'), 13.0f);
    EXPECT_FLOAT_EQ(metrics.lineHeight(), 24.0f);
}

TEST(LabelMetrics, SizeFromTextWithoutBox)
{
    const SizedFontMetrics metrics(10.0f);
    const LabelLayout layout = layoutText("Hi 12", metrics, {});
    // H 6.5 + i 3 + space 3 + 1 5.5 + 2 5.5
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(layout.contentSize.width, 23.5f);
    EXPECT_FLOAT_EQ(layout.contentSize.height, 12.0f);
}

// Empty text differs from text ending in a line feed: the wrapping cases expect "ab\n" to give a
// second, empty line.
TEST(LabelMetrics, EmptyTextHasNoLinesAndZeroSize)
{
    const LabelLayout layout = layoutText("", MonoMetrics(), {});
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.contentSize, Size(0, 0));
    // A fixed box keeps its size even without text.
    const LabelLayout boxed = layoutText("", MonoMetrics(), {Size(50, 40)});
    EXPECT_EQ(boxed.contentSize, Size(50, 40));
}

// A line may fill the width exactly: "aaa bbb" is 7 * 10 = 70 wide and stays whole at 70. A run of
// spaces at a break vanishes entirely, and an overlong word starts on a new line instead of
// filling up the current one, so "ab cdefgh" yields "ab", "cde", "fgh".
TEST(LabelMetrics, WrapsAtSpacesAndDropsTheBreakingSpaces)
{
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 70.0f, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 30.0f, {"aaa", "bbb", "ccc"}},
        {"aaa   bbb", 40.0f, {"aaa", "bbb"}},
        {"abcdefgh", 30.0f, {"abc", "def", "gh"}},      // a word wider than the box breaks between characters
        {"ab cdefgh", 30.0f, {"ab", "cde", "fgh"}},
        {"one\ntwo", 0.0f, {"one", "two"}},             // line feeds break without a width
        {"a\n\nb", 100.0f, {"a", "", "b"}},
        {"ab\n", 100.0f, {"ab", ""}},
        {"中文字符", 25.0f, {"中文", "字符"}},            // full-width characters break anywhere
        {"x", 5.0f, {"x"}},                              // at least one character per line
    };
    for (const Case& c : cases) {
        // Starts from the defaults for each case, so maxLineWidth is the sole limit; 0 means no
        // limit.
        LayoutBox box;
        box.maxLineWidth = c.width;
        EXPECT_EQ(lineTexts(layoutText(c.text, MonoMetrics(), box)), c.lines) << c.text << " @ " << c.width;
    }
}

// At 1000 the text would stay on one line of 110. The height of 0 leaves the height to the lines:
// 2 * 20 = 40.
TEST(LabelMetrics, DimensionsWidthWrapsAndFixesTheWidth)
{
    LayoutBox box;
    box.dimensions = Size(70, 0);
    box.maxLineWidth = 1000; // the box width wins
    const LabelLayout layout = layoutText("aaa bbb ccc", MonoMetrics(), box);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.contentSize, Size(70, 40));
}

// Without a box the lines align within the widest one, here 70. The second line is 30 wide and
// leaves 40 free: centred it starts at 20, right-aligned at 40.
TEST(LabelMetrics, HorizontalAlignmentPlacesEachLine)
{
    struct Case {
        TextHAlignment alignment;
        float firstX, secondX;
    };
    const Case cases[] = {{TextHAlignment::LEFT, 0, 0}, {TextHAlignment::CENTER, 0, 20}, {TextHAlignment::RIGHT, 0, 40}};
    for (const Case& c : cases) {
        LayoutBox box;
        box.hAlignment = c.alignment;
        const LabelLayout layout = layoutText("abcdefg\nabc", MonoMetrics(), box);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.contentSize.width, 70.0f);
        EXPECT_FLOAT_EQ(layout.lines[0].x, c.firstX);
        EXPECT_FLOAT_EQ(layout.lines[1].x, c.secondX);
    }
}

// y grows upward and marks a line's bottom. The block is 40 high and leaves 60 free: at the top
// the first line lies at 100 - 20 = 80; centred, the block begins at 30, which puts the second
// line at 30 and the first at 50.
TEST(LabelMetrics, VerticalAlignmentPlacesTheBlockInATallBox)
{
    struct Case {
        TextVAlignment alignment;
        float firstY;
    };
    // Two lines of 20 in a box 100 high: top, centre and bottom placements of the first line's bottom.
    const Case cases[] = {{TextVAlignment::TOP, 80}, {TextVAlignment::CENTER, 50}, {TextVAlignment::BOTTOM, 20}};
    for (const Case& c : cases) {
        LayoutBox box;
        box.dimensions = Size(100, 100);
        box.vAlignment = c.alignment;
        const LabelLayout layout = layoutText("a\nb", MonoMetrics(), box);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_FLOAT_EQ(layout.lines[0].y, c.firstY);
        EXPECT_FLOAT_EQ(layout.lines[1].y, c.firstY - 20);
    }
}

} // namespace
} // namespace engine
