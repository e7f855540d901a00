#pragma once
// A fresh director for each engine test, and a node that records what happens to it.

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enginetest {

/// Resets the director before and after each test, so no scene, callback or listener leaks across.
class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }

    engine::Director& director() { return engine::Director::instance(); }

    /// Life-cycle and callback records; a member, so that nodes the reset tears down can still write.
    std::vector<std::string> log;
};

/// A fresh director already running an empty scene.
class RunningSceneTest : public DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        scene = engine::Scene::create();
        director().runWithScene(scene);
    }

    engine::Scene* scene = nullptr;
};

/// A node that draws one named quad and appends its life-cycle calls to a shared log.
class Probe : public engine::Node {
public:
    static Probe* create(const std::string& name, std::vector<std::string>* log = nullptr, int* deaths = nullptr)
    {
        auto* probe = new Probe(log, deaths);
        probe->setName(name);
        probe->autorelease();
        return probe;
    }
    ~Probe() override
    {
        if (_deaths)
            ++*_deaths;
    }

    void onEnter() override
    {
        Node::onEnter();
        record("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        record("enterDone");
    }
    void onExitTransitionDidStart() override
    {
        Node::onExitTransitionDidStart();
        record("exitStart");
    }
    void onExit() override
    {
        Node::onExit();
        record("exit");
    }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override
    {
        engine::DrawCommand command;
        command.node = this;
        command.transform = transform;
        command.name = getName();
        renderer.addCommand(command);
    }

private:
    Probe(std::vector<std::string>* log, int* deaths) : _log(log), _deaths(deaths) {}
    void record(const char* what)
    {
        if (_log)
            _log->push_back(getName() + " " + what);
    }

    std::vector<std::string>* _log;
    int* _deaths;
};

/// The names in the last frame's draw list, in draw order.
inline std::vector<std::string> drawnNames()
{
    std::vector<std::string> names;
    for (const auto& command : engine::Director::instance().getRenderer()->commands())
        names.push_back(command.name);
    return names;
}

} // namespace enginetest
