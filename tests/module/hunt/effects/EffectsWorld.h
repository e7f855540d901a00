#pragma once
// The effects tests' world: the actor tests' stepped Box2D world and ground, with a front effects layer of the
// same world in the scene, and helpers that list the particles a burst left in it.

#include "module/hunt/scene/Box2dParticle.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <map>
#include <vector>

class EffectsWorldTest : public ActorWorldTest {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        holder = FrontGraphicsHolder::createWithWorld(world.get());
        scene->addChild(holder.get(), 10);
    }
    void TearDown() override
    {
        kept.clear();
        holder.reset();
        ActorWorldTest::TearDown();
    }
    /// The particles now in the effects container.
    std::vector<Box2dParticle*> particles() const
    {
        std::vector<Box2dParticle*> found;
        for (engine::Node* child : holder->frontBatchNode->getChildren())
            if (auto* particle = dynamic_cast<Box2dParticle*>(child))
                found.push_back(particle);
        return found;
    }
    /// How many particles of each type are in the effects container.
    std::map<int, int> countsByType() const
    {
        std::map<int, int> counts;
        for (Box2dParticle* particle : particles())
            ++counts[particle->particleType];
        return counts;
    }
    /// Empties the effects container.
    void clearEffects() { holder->frontBatchNode->removeAllChildrenWithCleanup(true); }
    /// A particle made and placed in the scene, held by the test.
    Box2dParticle* particle(int type, const engine::Vec2& at, const engine::Vec2& velocity,
                            const engine::Vec2& acceleration, float life, float damping, float bounce,
                            bool water = false, float waterLine = 0.0f, bool withWorld = true)
    {
        auto made = Box2dParticle::createWithWorld(withWorld ? world.get() : nullptr, type, at, velocity, acceleration,
                                                   life, damping, bounce, water, waterLine);
        if (!made)
            return nullptr;
        scene->addChild(made.get());
        kept.push_back(made);
        return made.get();
    }
    /// Frames until the particle finished (or the limit).
    int untilFinished(const Box2dParticle& made, int limit = 2000)
    {
        int count = 0;
        while (!made.isFinished && count < limit) {
            frames(1);
            ++count;
        }
        return count;
    }

    std::shared_ptr<FrontGraphicsHolder> holder;
    std::vector<std::shared_ptr<Box2dParticle>> kept;
};
