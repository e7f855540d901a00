/*
 * Runs actions on nodes of a live scene, where the director steps them and looks after released
 * objects. The fixture resets the shared director before and after each test and starts a new
 * scene for it.
 */
#include "tests/engine/actions/ActionTestSupport.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;
using actiontest::TestNode;

// Actions run by nodes of a running scene, through the director's action manager.
class ActionsOnStage : public ::testing::Test {
protected:
    void SetUp() override
    {
        Director::instance().reset();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override { Director::instance().reset(); }

    Scene* scene = nullptr;
};

TEST_F(ActionsOnStage, RemoveSelfWithCleanupEndsEveryActionOfTheNodeAndFreesIt)
{
    int deaths = 0;
    bool after = false;
    auto* node = TestNode::create(&deaths);
    scene->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { after = true; })));
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // Six frames cover the delay of 0.1 s. The removal with cleanup stops the sequence that caused
    // it, so its callback stays silent. The test clears no pool, so the node must be freed within
    // these frames.
    Director::instance().stepFrames(6);
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(after);
    EXPECT_EQ(deaths, 1);
}

TEST_F(ActionsOnStage, StopByTagFromAnotherNodesCallbackCancelsItsPendingCallback)
{
    auto* watcher = Node::create();
    auto* worker = Node::create();
    scene->addChild(watcher);
    scene->addChild(worker);
    bool finished = false;
    auto* work = Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { finished = true; }));
    work->setTag(42);
    worker->runAction(work);
    // This fires at 0.25 s, about frame 15, while the worker's callback is due at frame 30;
    // running 60 frames shows that it was cancelled and not just late.
    watcher->runAction(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { worker->stopActionByTag(42); })));
    Director::instance().stepFrames(60);
    EXPECT_FALSE(finished);
    EXPECT_EQ(worker->getNumberOfRunningActions(), 0u);
}

} // namespace
