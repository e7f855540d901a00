// The net gun's chain in a real world: flight, opening, landing, catching through its sensors and going idle.
#include "module/data/GameDataRecords.h"
#include "module/hunt/scene/CapturingNet.h"
#include "module/hunt/scene/ContactListener.h"
#include "tests/module/hunt/actors/ActorWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>

namespace {

class NetTest : public ActorWorldTest {
protected:
    void SetUp() override
    {
        ActorWorldTest::SetUp();
        world->SetContactListener(&contacts);
        groundAt(0.0f);
    }
    void TearDown() override
    {
        world->SetContactListener(nullptr);
        ActorWorldTest::TearDown();
    }
    std::shared_ptr<CapturingNet> fire(const engine::Vec2& at, float degrees, float speed = 20.0f, bool water = false,
                                       float surface = 0.0f)
    {
        auto net = CapturingNet::createWithWorld(world.get(), at, degrees * 0.017453292f, speed, water, surface);
        if (net)
            scene->addChild(net.get(), 12);
        return net;
    }
    /// The net gun's record holds this many zombies in one net.
    static void netHolds(int count)
    {
        if (auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdNetGun))
            record->upgradeLevel2 = static_cast<uint8_t>(count - 1);
    }
    ContactListener contacts;
};

TEST_F(NetTest, Explore)
{
    settle(60);
    netHolds(3);
    std::vector<std::shared_ptr<TestHumanoid>> zombies;
    for (float x : {220.0f, 260.0f, 300.0f})
        zombies.push_back(humanoidAt({x, 40.0f}));
    frames(30);
    auto net = fire({40.0f, 120.0f}, 0.0f);
    ASSERT_TRUE(net);
    for (int i = 0; i < 300; ++i) {
        frames(1);
        if (i % 10 == 0)
            std::printf("%d: net (%.1f, %.1f) v %.2f caught %zu all %d fin %d\n", i, net->getPositionX(),
                        net->getPositionY(), net->centreBody ? net->centreBody->GetLinearVelocity().Length() : -1.0f,
                        net->caughtZombies.size(), net->allCaught, net->isFinished);
    }
}

} // namespace
