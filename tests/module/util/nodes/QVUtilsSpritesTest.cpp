#include "module/util/QVUtils.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

TEST(QVUtilsSprites, FrameSpritesTakePositionScaleAndAnchor)
{
    engine::SpriteFrameCache::instance().addSpriteFrame(
        engine::SpriteFrame::create("atlas.png", engine::Rect(0, 0, 20, 10)), "test_frame.png");
    const auto sprite = QVUtils::createSprite("test_frame.png", engine::Vec2{5, 6}, 2.0f, engine::Vec2{0, 1});
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getPosition().x, 5.0f);
    EXPECT_EQ(sprite->getPosition().y, 6.0f);
    EXPECT_EQ(sprite->getScale(), 2.0f);
    EXPECT_EQ(sprite->getAnchorPoint().y, 1.0f);
    EXPECT_EQ(sprite->getContentSize().width, 20.0f);

    const auto centred = QVUtils::createSprite("test_frame.png");
    EXPECT_EQ(centred->getAnchorPoint().x, 0.5f);
    EXPECT_EQ(centred->getScale(), 1.0f);

    // The pointer owns its reference: it outlives the frame's release pool.
    engine::Director::instance().stepFrames(1);
    EXPECT_EQ(sprite->referenceCount(), 1u);
    EXPECT_TRUE(QVUtils::createSprite());
}
