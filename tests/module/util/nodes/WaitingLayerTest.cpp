#include "module/util/QVUtils.h"

#include "engine/events/InputInjector.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/util/QVAllocator.h"

#include "tests/support/FreshProcess.h"

#include <gtest/gtest.h>

namespace {

// Counts the touches that reach a full-window listener of the scene below the waiting layer.
struct SceneWithButton {
    SceneWithButton()
    {
        engine::Director::instance().reset();
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().stepFrames(1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        handle = QVUtils::addEventListenerWithSceneGraphPriority(listener, scene);
    }
    void tap()
    {
        auto* input = engine::Director::instance().getInputInjector();
        input->touchBegan(1, engine::Vec2{10.0f, 10.0f});
        input->touchEnded(1, engine::Vec2{10.0f, 10.0f});
    }
    engine::Scene* scene = nullptr;
    ListenerHandle handle;
    int touches = 0;
};

// The spinner is kept for the whole run once made, so its first hide is tried in a process of its own.
void firstHideOnlyCreatesTheHiddenSpinner()
{
    SceneWithButton world;
    const size_t before = world.scene->getChildrenCount();
    disPlayLoader(0);
    ASSERT_EQ(world.scene->getChildrenCount(), before + 1);
    engine::Node* spinner = world.scene->getChildren().back();
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_EQ(spinner->getLocalZOrder(), 1000);

    EXPECT_FALSE(loaderShown());

    disPlayLoader(1);
    EXPECT_EQ(world.scene->getChildrenCount(), before + 2);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(loaderShown());
    world.tap();
    EXPECT_EQ(world.touches, 0); // the layer swallows every touch
    engine::Director::instance().stepFrames(30);
    EXPECT_NEAR(spinner->getRotation(), 180.0f, 12.0f);

    disPlayLoader(1); // showing again adds no second layer
    EXPECT_EQ(world.scene->getChildrenCount(), before + 2);
    disPlayLoader(0);
    EXPECT_EQ(world.scene->getChildrenCount(), before + 1);
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(loaderShown());
    world.tap();
    EXPECT_EQ(world.touches, 1);

    // A layer left on a scene that gave way blocks nothing on the next one.
    disPlayLoader(1);
    engine::Director::instance().replaceScene(engine::Scene::create());
    engine::Director::instance().stepFrames(2);
    EXPECT_FALSE(loaderShown());
    disPlayLoader(0);
    engine::Director::instance().reset();
}

} // namespace

TEST(WaitingLayer, FirstHideOnlyCreatesTheHiddenSpinner)
{
    support::expectInAFreshProcess(firstHideOnlyCreatesTheHiddenSpinner);
}
