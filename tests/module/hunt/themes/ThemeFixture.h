#pragma once
// A hunt of one theme level in a real Box2D world, with the ground probes the theme tests share.

#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/hunt/level/CatchLevel.h"
#include "module/util/DebugVariables.h"
#include "tests/module/hunt/HuntFixture.h"

#include <box2d/box2d.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

class ThemeTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        // The player record seeds lrand48 from the clock when it is first made; the layouts draw from it.
        GameData::sharedData();
        srand48(1);
        DebugVariables::sharedVariables()->extraInitialZombies = 0;
        GameState::sharedState()->spawnedZombies.clear();
    }
    void TearDown() override
    {
        auto variables = DebugVariables::sharedVariables();
        variables->swampTestLevel = false;
        variables->testLevelBounds = false;
        variables->fogFrozen = false;
        variables->restoreLayoutSwitches();
        GameState::sharedState()->zombiesToCatch = 0;
        HuntTest::TearDown();
    }
    /// The hunt of the level number with the middle of its zombie range, run for one frame.
    GameScene* start(int levelNumber)
    {
        auto& director = engine::Director::instance();
        if (director.getRunningScene()) {
            // One hunt at a time: the last one goes with a fresh director.
            director.reset();
            if (FrontGraphicsHolder::hasSharedHolder())
                FrontGraphicsHolder::sharedHolder()->gameSceneRemoved();
            engine::PlaceholderAssets::instance().setEnabled(true);
            director.getOpenGLView()->setDesignResolutionSize(1136, 640, engine::ResolutionPolicy::FIXED_HEIGHT);
        }
        GameState::sharedState()->spawnedZombies.clear();
        GameState::sharedState()->updateLevelNumberWithNumber(levelNumber);
        const auto info = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(levelNumber));
        GameState::sharedState()->zombiesToCatch = (info->minZombieCount + info->maxZombieCount + 1) / 2;
        GameScene* scene = GameScene::create();
        if (scene) {
            engine::Director::instance().runWithScene(scene);
            runFrames(1);
        }
        return scene;
    }
    static CatchLevel& catchLevel(GameScene* scene) { return static_cast<CatchLevel&>(*scene->level); }

    /// The top of the level's ground polygons under x (the highest hit of a ray from far above), if any.
    static std::optional<float> groundTopAt(const Level& level, float x, float fromY = 3000.0f)
    {
        struct Probe : b2RayCastCallback {
            const b2Body* ground;
            std::optional<float> top;
            float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override
            {
                if (fixture->GetBody() != ground || fixture->GetType() != b2Shape::e_polygon)
                    return -1.0f;
                top = point.y * 32.0f;
                return fraction;
            }
        } probe;
        probe.ground = level.groundBody;
        level.world->RayCast(&probe, b2Vec2(x / 32.0f, fromY / 32.0f), b2Vec2(x / 32.0f, -2000.0f / 32.0f));
        return probe.top;
    }
    /// The point lies inside one of the level's ground polygons.
    static bool insideGround(const Level& level, const engine::Vec2& point)
    {
        const b2Vec2 at(point.x / 32.0f, point.y / 32.0f);
        for (b2Fixture* f = level.groundBody->GetFixtureList(); f; f = f->GetNext())
            if (f->GetType() == b2Shape::e_polygon && f->TestPoint(at))
                return true;
        return false;
    }
    static int polygonCount(const Level& level)
    {
        int count = 0;
        for (b2Fixture* f = level.groundBody->GetFixtureList(); f; f = f->GetNext())
            count += f->GetType() == b2Shape::e_polygon ? 1 : 0;
        return count;
    }
    /// Every dynamic body lies within the world's border edges.
    /// Every dynamic body lies inside the world, but those of `skipped`.
    static bool bodiesInsideTheWorld(const Level& level, std::string* which, const std::set<const b2Body*>& skipped = {})
    {
        const float margin = GameState::sharedState()->zombieWaveHunt ? 500.0f : 100.0f;
        for (const b2Body* body = level.world->GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_dynamicBody || skipped.count(body))
                continue;
            const b2Vec2 p = body->GetPosition();
            const float x = p.x * 32.0f;
            const float y = p.y * 32.0f;
            if (!(x >= level.leftBorder - margin && x <= level.rightBorder + margin && y >= -512.0f && y <= 2048.0f)) {
                if (which)
                    *which = '(' + std::to_string(x) + ", " + std::to_string(y) + ")";
                return false;
            }
        }
        return true;
    }
};
