#include "module/util/QVUtils.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

class QVUtilsNodes : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }
};

TEST_F(QVUtilsNodes, DroppingTheLastHandleStopsTheListener)
{
    int calls = 0;
    CustomListenerHandle handle = QVUtils::addCustomEventListenerCallWithVoid("PING", [&] { ++calls; });
    CustomListenerHandle copy = handle;
    QVUtils::dispatchCustomEvent("PING");
    EXPECT_EQ(calls, 1);
    handle.reset();
    QVUtils::dispatchCustomEvent("PING");
    EXPECT_EQ(calls, 2); // a copy still holds the registration
    copy.reset();
    QVUtils::dispatchCustomEvent("PING");
    EXPECT_EQ(calls, 2);
}

TEST_F(QVUtilsNodes, CustomEventsCarryTheirUserDataSynchronously)
{
    QVUtils::IntIdInfo info{7};
    int seen = 0;
    auto handle = QVUtils::addCustomEventListenerCallWithEventCustom("DROID", [&](engine::EventCustom* event) {
        seen = static_cast<QVUtils::IntIdInfo*>(event->getUserData())->id;
    });
    QVUtils::dispatchCustomEvent("DROID", &info);
    EXPECT_EQ(seen, 7);
}

TEST_F(QVUtilsNodes, HandleOutlivingTheEnginesRegistrationIsSafe)
{
    int calls = 0;
    auto handle = QVUtils::addCustomEventListenerCallWithVoid("GONE", [&] { ++calls; });
    engine::Director::instance().getEventDispatcher()->removeCustomEventListeners("GONE");
    QVUtils::dispatchCustomEvent("GONE");
    EXPECT_EQ(calls, 0);
    handle.reset(); // removes an already removed listener: ignored
}

TEST_F(QVUtilsNodes, CascadeSettingsReachEveryDescendant)
{
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    engine::Node* grandChild = engine::Node::create();
    root->addChild(child);
    child->addChild(grandChild);
    QVUtils::setCascadeOpacityEnabledForAllChildren(root, true);
    QVUtils::setCascadeColorEnabledForAllChildren(root, true);
    for (engine::Node* node : {root, child, grandChild}) {
        EXPECT_TRUE(node->isCascadeOpacityEnabled());
        EXPECT_TRUE(node->isCascadeColorEnabled());
    }
    QVUtils::setCascadeOpacityEnabledForAllChildren(child, false);
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    EXPECT_FALSE(grandChild->isCascadeOpacityEnabled());
    QVUtils::setCascadeOpacityEnabledForAllChildren(static_cast<engine::Node*>(nullptr), true);
}

TEST_F(QVUtilsNodes, UserInteractionPausesOnlyTheNodesOwnListeners)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    engine::Director::instance().stepFrames(1);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    ListenerHandle handle = QVUtils::addEventListenerWithSceneGraphPriority(listener, node);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(listener->isRegistered());

    QVUtils::setUserInteractionEnabled(node, 0);
    EXPECT_TRUE(listener->isPaused());
    QVUtils::setUserInteractionEnabled(node, 2); // only exactly 1 resumes
    EXPECT_TRUE(listener->isPaused());
    QVUtils::setUserInteractionEnabled(node, 1);
    EXPECT_FALSE(listener->isPaused());

    listener->retain();
    handle.reset();
    EXPECT_FALSE(listener->isRegistered());
    listener->release();
}
