#include "module/util/TextManager.h"

#include "engine/render/Label.h"
#include "module/util/QVAllocator.h"

#include <gtest/gtest.h>

TEST(LabelFitting, BitmapScaleStepsDownUntilTheLabelFits)
{
    auto label = qv_adopt(engine::Label::createWithSystemFont("a fairly long line of text", "Arial", 20));
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 100.0f);
    const float scale = TextManager::scaleBmLabel(label.get(), 100.0f, 1.0f);
    EXPECT_LE(width * scale, 100.0f);
    EXPECT_GT(width * (scale + 0.02f), 100.0f);
    EXPECT_EQ(label->getScale(), scale);
    EXPECT_FLOAT_EQ(TextManager::scaleBmLabel(label.get(), 1e6f, 0.01f), 0.05f); // at least 0.05
}

TEST(LabelFitting, TrueTypeSizeStepsDownButNeverBelowTwo)
{
    auto label = qv_adopt(engine::Label::createWithTTF("a fairly long line of text", "any.ttf", 40));
    const float size = TextManager::scaleTTFLabel(label.get(), 120.0f, 40.0f);
    EXPECT_LE(label->getContentSize().width, 120.0f);
    EXPECT_EQ(label->getTTFConfig().fontSize, size);
    EXPECT_EQ(TextManager::scaleTTFLabel(label.get(), 0.0f, 9.0f), 2.0f); // big steps stop at the smallest size
    EXPECT_EQ(TextManager::scaleTTFLabel(label.get(), 1e6f, 1.0f), 2.0f);
}
