#include "module/util/DataNode.h"

#include "engine/actions/ActionTween.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

class DataNodeTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
};

TEST_F(DataNodeTest, TweenKeyIntegerTruncatesTowardZero)
{
    std::shared_ptr<DataNode> holder = DataNode::dataWithInt(10);
    struct Case {
        float value;
        const char* key;
        int stored;
    };
    const Case cases[] = {{2.9f, "integer", 2}, {-0.5f, "integer", 0}, {-2.7f, "integer", -2},
                          {9.99f, "integer", 9}, {5.0f, "x", 9},        {1e20f, "integer", 2147483647}};
    for (const Case& c : cases) {
        holder->updateTweenAction(c.value, c.key);
        EXPECT_EQ(holder->intValue(), c.stored) << c.value << " " << c.key;
    }
}

TEST_F(DataNodeTest, HoldersStartEmpty)
{
    std::shared_ptr<DataNode> holder = DataNode::dataWithPoint(engine::Vec2{3.0f, 4.0f});
    EXPECT_EQ(holder->point(0).x, 3.0f);
    EXPECT_EQ(holder->point(0).y, 4.0f);
    for (int index = 1; index < DataNode::kPointCount; ++index) {
        EXPECT_EQ(holder->point(index).x, 0.0f);
        EXPECT_EQ(holder->point(index).y, 0.0f);
    }
    EXPECT_EQ(holder->intValue(), 0);
    EXPECT_EQ(holder->floatValue(), 0.0f);
    EXPECT_FALSE(holder->flag());
    EXPECT_EQ(holder->userPointer(), nullptr);
    EXPECT_EQ(DataNode::dataWithFloat(1.5f)->floatValue(), 1.5f);
    holder->setPoint(9, engine::Vec2{1.0f, 1.0f}); // out of range: ignored
    EXPECT_EQ(holder->point(9).x, 0.0f);
}

TEST_F(DataNodeTest, ListsConvertBothWays)
{
    const engine::ValueVector values{engine::Value(4), engine::Value("LONG12"), engine::Value(2.5f)};
    const auto holders = DataNode::dataNodeArrayFromIntValueVectorArray(values);
    EXPECT_EQ(DataNode::nsIntegerArrayFromDataNodeArray(holders), (std::vector<int>{4, 12, 0}));
    const auto fromInts = DataNode::dataNodeArrayFromIntegerNSArray({-1, 8});
    EXPECT_EQ(DataNode::nsIntegerArrayFromDataNodeArray(fromInts), (std::vector<int>{-1, 8}));
}

TEST_F(DataNodeTest, EngineTweenCountsDown)
{
    std::shared_ptr<DataNode> holder = DataNode::dataWithInt(10);
    holder->onEnter(); // the tween runs on a node of a running tree
    holder->runAction(engine::ActionTween::create(1.0f, "integer", 10.0f, 0.0f));
    engine::Director::instance().stepFrames(2);
    EXPECT_EQ(holder->intValue(), 9); // just below 10 already shows 9
    engine::Director::instance().stepFrames(70);
    EXPECT_EQ(holder->intValue(), 0);
    holder->onExit();
}
