#pragma once
// A node and an action manager of the test's own, stepped frame by frame without the director.

#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTween.h"
#include "engine/actions/Flippable.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace actiontest {

constexpr float kFrame60 = 1.0f / 60.0f;
constexpr float kFrame30 = 1.0f / 30.0f;

/// A node that takes tweened values, can be flipped, and counts its destruction.
class TestNode : public engine::Node, public engine::ActionTweenDelegate, public engine::Flippable {
public:
    static TestNode* create(int* deaths = nullptr)
    {
        auto* node = new TestNode(deaths);
        node->autorelease();
        return node;
    }
    ~TestNode() override
    {
        if (_deaths)
            ++*_deaths;
    }

    void updateTweenAction(float value, const std::string& key) override { tweens.emplace_back(key, value); }
    void setFlippedX(bool flipped) override { flippedX = flipped; }
    void setFlippedY(bool flipped) override { flippedY = flipped; }
    bool isFlippedX() const override { return flippedX; }
    bool isFlippedY() const override { return flippedY; }

    std::vector<std::pair<std::string, float>> tweens;
    bool flippedX = false;
    bool flippedY = false;

private:
    explicit TestNode(int* deaths) : _deaths(deaths) {}

    int* _deaths;
};

/// Runs actions on its own manager; `frames` steps it like the director would.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = new engine::ActionManager();
        node = TestNode::create();
        node->retain();
    }
    void TearDown() override
    {
        manager->release();
        node->release();
        engine::ReleasePool::shared().clear();
    }

    /// Starts the action on the node (or another target) and returns it.
    template <typename A>
    A* run(A* action, engine::Node* target = nullptr)
    {
        manager->addAction(action, target ? target : node, false);
        return action;
    }
    /// Steps the manager n times by dt.
    void frames(int n, float dt = kFrame60)
    {
        for (int i = 0; i < n; ++i)
            manager->update(dt);
    }
    std::size_t running(const engine::Node* target = nullptr) const
    {
        return manager->getNumberOfRunningActionsInTarget(target ? target : node);
    }

    engine::ActionManager* manager = nullptr;
    TestNode* node = nullptr;
    support::LogCapture log;
};

} // namespace actiontest
