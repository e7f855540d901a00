#include "module/util/TextContainer.h"

#include "engine/render/Label.h"
#include "engine/render/PlaceholderAssets.h"
#include "engine/scene/Director.h"
#include "module/util/GameSettings.h"
#include "tests/support/WritableFolder.h"

#include <gtest/gtest.h>

namespace {

class TextContainerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override
    {
        GameSettings::sharedSettings().updateLanguage("");
        engine::Director::instance().reset();
    }
    support::WritableFolder folder; // the language setting is written here
};

// The label's rectangle in the node's parent space.
engine::Rect labelBox(const TextContainer& text)
{
    engine::Rect box = text.label()->getBoundingBox();
    box.origin = box.origin + text.getPosition();
    return box;
}

} // namespace

TEST_F(TextContainerTest, FontSizeIsTheRoundedScaleOf58)
{
    const struct {
        float scale, size;
    } cases[] = {{0.5f, 29}, {0.75f, 44}, {1.0f, 58}, {0.3f, 17}};
    for (const auto& c : cases) {
        auto text = TextContainer::create("Hi", 0, c.scale, false);
        ASSERT_TRUE(text && text->label());
        EXPECT_EQ(text->label()->getTTFConfig().fontSize, c.size) << c.scale;
        EXPECT_EQ(text->label()->getTTFConfig().fontFilePath, "FZY4JW.TTF");
    }
}

TEST_F(TextContainerTest, AlignmentPlacesTheTextAroundThePosition)
{
    auto centred = TextContainer::create("Score", 2, 0.5f, false, 0.0f, TextContainer::kAlignCenter,
                                         TextContainer::kAlignMiddle);
    centred->setPosition(100.0f, 100.0f);
    const engine::Rect middle = labelBox(*centred);
    EXPECT_NEAR(middle.midX(), 100.0f, 0.01f);
    EXPECT_NEAR(middle.midY(), 100.0f, 0.01f);
    EXPECT_EQ(centred->label()->getColor(), (engine::Color3B{90, 235, 90}));

    auto hanging = TextContainer::create("Score", 2, 0.5f, false, 0.0f, TextContainer::kAlignLeft,
                                         TextContainer::kAlignTop);
    hanging->setPosition(100.0f, 100.0f);
    const engine::Rect top = labelBox(*hanging);
    EXPECT_NEAR(top.maxY(), 100.0f, 0.01f);
    EXPECT_NEAR(top.minX(), 100.0f, 0.01f);

    auto right = TextContainer::create("Score", 11, 0.5f, false, 0.0f, TextContainer::kAlignRight,
                                       TextContainer::kAlignMiddle);
    EXPECT_EQ(right->label()->getAnchorPoint().x, 1.0f);
    EXPECT_EQ(right->label()->getAnchorPoint().y, 0.52f);
    auto bottom = TextContainer::create("Score", 11, 0.5f, false, 0.0f, TextContainer::kAlignRight,
                                        TextContainer::kAlignBottom);
    EXPECT_EQ(bottom->label()->getAnchorPoint().y, 0.0f);
}

TEST_F(TextContainerTest, StylesGiveColourSlantAndEffects)
{
    const float s = 0.5f;
    auto plainFree = TextContainer::create("a", 0, s, false);
    EXPECT_TRUE(plainFree->label()->isOutlineEnabled());
    EXPECT_EQ(plainFree->label()->getShadowOffset().width, s);
    EXPECT_EQ(plainFree->label()->getShadowOffset().height, -s);

    auto shadowed = TextContainer::create("a", 4, s, false);
    EXPECT_EQ(shadowed->label()->getShadowOffset().width, 2.5f * s);

    auto goldFree = TextContainer::create("a", 5, s, false);
    EXPECT_EQ(goldFree->label()->getSkewX(), 8.0f);
    EXPECT_TRUE(goldFree->label()->isGlowEnabled());
    EXPECT_EQ(goldFree->label()->getColor(), (engine::Color3B{255, 214, 20}));
    auto goldBox = TextContainer::create("a", 5, s, false, 200.0f, 50.0f, 1, 1);
    EXPECT_EQ(goldBox->label()->getSkewX(), 0.0f);
    EXPECT_FALSE(goldBox->label()->isOutlineEnabled());

    auto grey = TextContainer::create("a", 9, s, false);
    EXPECT_EQ(grey->label()->getGlowColor().r, 70);
    auto dark = TextContainer::create("a", 10, s, false);
    EXPECT_EQ(dark->label()->getColor(), (engine::Color3B{30, 30, 30}));
    for (int style : {15, 99, -1}) {
        auto plain = TextContainer::create("a", style, s, false);
        EXPECT_EQ(plain->label()->getColor(), (engine::Color3B{255, 255, 255})) << style;
        EXPECT_FALSE(plain->label()->isGlowEnabled()) << style;
    }
}

TEST_F(TextContainerTest, Style13FollowsTheSavedLanguage)
{
    GameSettings::sharedSettings().updateLanguage("en");
    auto english = TextContainer::create("a", 13, 0.5f, false);
    EXPECT_EQ(english->label()->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(english->label()->getSkewX(), 5.0f);
    GameSettings::sharedSettings().updateLanguage("zh");
    auto chinese = TextContainer::create("a", 13, 0.5f, false);
    EXPECT_EQ(chinese->label()->getColor(), (engine::Color3B{255, 200, 0}));
    EXPECT_EQ(chinese->label()->getSkewX(), 8.0f);
    EXPECT_FALSE(TextContainer::useOneLinerTextForLongText());
    GameSettings::sharedSettings().updateLanguage("ja");
    EXPECT_TRUE(TextContainer::useOneLinerTextForLongText());
}

TEST_F(TextContainerTest, TextIsKeptAsWrittenAndEmptyTextMeasuresOne)
{
    auto text = TextContainer::create("Mixed Case", 0, 0.5f, true);
    EXPECT_EQ(text->label()->getString(), "Mixed Case");
    EXPECT_GT(text->contentWidth(), 1.0f);
    text->updateText("");
    EXPECT_EQ(text->contentWidth(), 1.0f);
    EXPECT_EQ(text->contentHeight(), 1.0f);
    text->updateText("Next");
    EXPECT_EQ(text->label()->getString(), "Next");
}

TEST_F(TextContainerTest, UpdatesChangeTheLabelInPlace)
{
    auto box = TextContainer::create("one two three four five six", 0, 0.5f, false, 80.0f, 0.0f, 0, 0);
    EXPECT_GT(box->label()->getStringNumLines(), 1u); // a box wraps at its width
    box->updateSizeScale(1.0f);
    EXPECT_EQ(box->label()->getTTFConfig().fontSize, 58.0f);
    box->updateOpacity(0.5f);
    EXPECT_EQ(box->label()->getOpacity(), 127);
    box->updateOpacity(7.0f);
    EXPECT_EQ(box->label()->getOpacity(), 255);
    box->updateColor(engine::Color3B{1, 2, 3});
    EXPECT_EQ(box->label()->getColor(), (engine::Color3B{1, 2, 3}));

    auto free = TextContainer::create("line one\nline two", 0, 0.5f, false, 10.0f);
    EXPECT_EQ(free->label()->getStringNumLines(), 2u); // never wraps, line feeds still break
    free->updateSizeScale(1.0f);
    EXPECT_EQ(free->label()->getTTFConfig().fontSize, 29.0f);
    EXPECT_EQ(free->sizeScale(), 1.0f);
    free->scaleToMaxWidth(300.0f);
    EXPECT_EQ(free->maxWidth(), 300.0f);
}

TEST_F(TextContainerTest, MissingFontLeavesANodeWithoutLabel)
{
    engine::PlaceholderAssets::instance().setEnabled(false);
    auto text = TextContainer::create("x", 0, 0.5f, false);
    engine::PlaceholderAssets::instance().setEnabled(true);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->label(), nullptr);
    text->updateText("y");
    text->updateColor(engine::Color3B{1, 1, 1});
    text->updateOpacity(0.5f);
    text->updateSizeScale(2.0f);
    EXPECT_EQ(text->contentWidth(), 1.0f);
    EXPECT_EQ(text->contentHeight(), 1.0f);
}
