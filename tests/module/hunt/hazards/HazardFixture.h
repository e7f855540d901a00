#pragma once
// A bare level on a wide floor (top at y 0) in a real Box2D world, stepped at a chosen frame rate, for the
// level's animals and pieces.

#include "engine/scene/Scheduler.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/util/FPSManager.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <cmath>

class HazardTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        addGroundBox(engine::Rect{-1000.0f, -200.0f, 2000.0f, 200.0f});
        // The director's reset dropped the tracker's update; the ratio must follow these frames.
        FPSManager* tracker = FPSManager::sharedManager().get();
        auto* scheduler = engine::Director::instance().getScheduler();
        scheduler->unscheduleUpdate(tracker);
        scheduler->scheduleUpdate(tracker, -10, false, [tracker](float dt) { tracker->update(dt); });
        // The frame-rate ratio is smoothed over some frames: settle it at 60 after a test at 30.
        stepAt(60, 60);
    }
    void TearDown() override
    {
        FPSManager::sharedManager()->setTargetFPS(60);
        LevelTest::TearDown();
    }
    /// Steps the world and the frame's updates at the rate; the frame-rate ratio follows it.
    void stepAt(int fps, int frames)
    {
        engine::Director::instance().setAnimationInterval(1.0 / fps);
        for (int i = 0; i < frames; ++i) {
            world->Step(1.0f / static_cast<float>(fps), 8, 3);
            engine::Director::instance().mainLoop();
            GameState::sharedState()->advanceOneFrame();
        }
    }
    /// Lists the hazard with the level and in the front layer, as the placement does.
    std::shared_ptr<LevelHazard> listed(const std::shared_ptr<LevelHazard>& hazard)
    {
        if (hazard) {
            level->hazards.push_back(hazard);
            front->addBatchNodeItem(hazard, 100);
        }
        return hazard;
    }
    static bool finitePoint(const engine::Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
};
