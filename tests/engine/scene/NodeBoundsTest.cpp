#include "engine/scene/NodeBounds.h"

#include "engine/scene/Node.h"
#include "DirectorFixture.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using NodeBounds = enginetest::DirectorTest;

Node* sized(float w, float h)
{
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

TEST_F(NodeBounds, CascadeBoxJoinsTheNodeAndItsVisibleChildrenInTheParentsSpace)
{
    Node* root = sized(10, 10);
    root->retain();
    root->setPosition(100, 50);
    Node* child = sized(4, 4);
    child->setPosition(20, 30);
    root->addChild(child);
    Node* hidden = sized(500, 500);
    hidden->setVisible(false);
    root->addChild(hidden);
    EXPECT_EQ(getCascadeBoundingBox(root), Rect(100, 50, 24, 34));

    // Scale applies to the children's boxes too; an empty holder node only passes its children's boxes on.
    root->setScale(2.0f);
    EXPECT_EQ(getCascadeBoundingBox(root), Rect(100, 50, 48, 68));
    Node* holder = Node::create();
    holder->setPosition(-5, -5);
    child->addChild(holder);
    holder->addChild(sized(1, 1));
    EXPECT_EQ(getCascadeBoundingBox(child), Rect(15, 25, 9, 9));
    EXPECT_EQ(getCascadeBoundingBox(holder), Rect(-5, -5, 1, 1));

    // Nothing drawn: an empty box, also for a missing node.
    EXPECT_EQ(getCascadeBoundingBox(Node::create()).size, Size(0, 0));
    EXPECT_EQ(getCascadeBoundingBox(nullptr).size, Size(0, 0));
    root->release();
}

TEST_F(NodeBounds, RotatedChildrenGiveTheAxisAlignedBoxAroundThem)
{
    Node* root = Node::create();
    root->retain();
    Node* bar = sized(10, 2);
    bar->setRotation(-90); // counter-clockwise: the bar points up
    root->addChild(bar);
    const Rect box = getCascadeBoundingBox(root);
    EXPECT_NEAR(box.origin.x, -2.0f, 1e-4f);
    EXPECT_NEAR(box.origin.y, 0.0f, 1e-4f);
    EXPECT_NEAR(box.size.width, 2.0f, 1e-4f);
    EXPECT_NEAR(box.size.height, 10.0f, 1e-4f);
    root->release();
}

} // namespace
} // namespace engine
