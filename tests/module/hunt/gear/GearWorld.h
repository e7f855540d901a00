#pragma once
// A level in a real Box2D world with the hunt's gravity and contact listener, stepped at 60 or 30 frames per
// second. After each step a small body pass keeps the scene's contract with loose items: it copies each body
// onto its item and, for an item that asks for removal, notes the blast it asks for and destroys the body.

#include "engine/platform/FileUtils.h"
#include "module/hunt/gear/GraphicItem.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/scene/GameScene.h"
#include "tests/module/hunt/level/LevelFixture.h"

#include <cmath>
#include <functional>
#include <vector>

class GearWorldTest : public LevelTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The countdown labels' font.
        engine::FileUtils::instance().addSearchPath(std::string(ZH_SOURCE_DIR) + "/assets/placeholder");
        world->SetGravity(b2Vec2(0.0f, GameScene::kGravity));
        world->SetContactListener(&listener);
        settle(GetParam());
    }
    void TearDown() override
    {
        world->SetContactListener(nullptr);
        kept.clear();
        LevelTest::TearDown();
    }
    void settle(int framesPerSecond)
    {
        fps = framesPerSecond;
        for (int i = 0; i < 120; ++i)
            FPSManager::sharedManager()->update(1.0f / static_cast<float>(fps));
        engine::Director::instance().setAnimationInterval(1.0 / fps);
    }
    float ratio() const { return FPSManager::sharedManager()->FPSRatio(); }
    /// Frames that last the frame units (1/60 s each) at the test's rate.
    int unitsToFrames(float units) const { return static_cast<int>(std::ceil(units * static_cast<float>(fps) / 60.0f)); }
    void frame()
    {
        FPSManager::sharedManager()->update(1.0f / static_cast<float>(fps));
        const auto settings = GameScene::stepSettingsForRatio(ratio());
        world->Step(settings.timeStep, settings.velocityIterations, settings.positionIterations);
        bodyPass();
        engine::Director::instance().mainLoop();
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }
    /// Frames until the test holds, at most the limit; the count run, or -1 when it never held.
    int framesUntil(int limit, const std::function<bool()>& test)
    {
        for (int n = 0; n <= limit; ++n) {
            if (test())
                return n;
            frame();
        }
        return -1;
    }
    /// Keeps the item alive and in the scene for the test.
    template <typename T>
    std::shared_ptr<T> keep(std::shared_ptr<T> item)
    {
        if (item) {
            if (!item->getParent())
                scene->addChild(item.get());
            kept.push_back(item);
        }
        return item;
    }
    /// Every live node of the kind that owns a body.
    template <typename T>
    std::vector<T*> bodiesOf()
    {
        std::vector<T*> found;
        for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
            if (auto* node = dynamic_cast<T*>(Box2dHelper::nodeFromBody(b)))
                found.push_back(node);
        return found;
    }
    /// Ground of the level from x -1000 to 1000 with its top at the height.
    void groundTopAt(float top) { addGroundBox(engine::Rect{-1000.0f, top - 40.0f, 2000.0f, 40.0f}); }

    void bodyPass()
    {
        b2Body* body = world->GetBodyList();
        while (body) {
            b2Body* next = body->GetNext();
            auto* item = dynamic_cast<GraphicItem*>(Box2dHelper::nodeFromBody(body));
            if (item) {
                item->setPosition(Box2dHelper::toPixels(body->GetPosition()));
                if (!item->keepGraphicUpright && item->graphic)
                    item->graphic->setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
                if (item->removeRequested) {
                    if (item->explodesOnRemoval)
                        blasts.push_back(item->getPosition());
                    removed.push_back(item);
                    item->removedFromGame();
                    world->DestroyBody(body);
                    item->body = nullptr;
                }
            }
            body = next;
        }
    }

    ContactListener listener;
    int fps = 60;
    std::vector<std::shared_ptr<engine::Node>> kept;
    std::vector<engine::Vec2> blasts;
    std::vector<GraphicItem*> removed;
};
