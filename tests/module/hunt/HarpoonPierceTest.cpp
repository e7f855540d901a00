// A harpoon passes through zombies in its way until it holds its limit, and sticks in the next one.
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/scene/ContactListener.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/QVAllocator.h"
#include "tests/module/hunt/HuntFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

/// A zombie that notes how each harpoon struck it.
class StruckZombie : public Zombie {
public:
    std::vector<int> modes;

    void harpoonHitAtPosition(const engine::Vec2& position, const std::shared_ptr<Bullet>& bullet, int mode) override
    {
        modes.push_back(mode);
        Zombie::harpoonHitAtPosition(position, bullet, mode);
    }
};

class HarpoonPierceTest : public HuntTest {
public:
    void TearDown() override
    {
        nodes.clear(); // the zombies and the harpoon leave their bodies before the world goes
        HuntTest::TearDown();
    }
    std::shared_ptr<StruckZombie> zombieAt(const engine::Vec2& at)
    {
        auto zombie = qv_engine_allocator<StruckZombie>::alloc();
        zombie->info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(11));
        zombie->initWithWorld(world.get(), at, ActorKindZombie, static_cast<ActorTemplates>(11), ActorSubTypeNone, 0.0f);
        zombie->mainBody->SetGravityScale(0.0f);
        zombie->hitPoints = 1;
        nodes.push_back(zombie);
        return zombie;
    }

    ContactListener listener;
    // No gravity: only the harpoon moves.
    std::unique_ptr<b2World> world = [this] {
        auto made = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
        made->SetContactListener(&listener);
        return made;
    }();
    std::vector<std::shared_ptr<engine::Node>> nodes;
};

TEST_F(HarpoonPierceTest, AFastHarpoonPassesThroughFourZombiesAndSticksInTheFifth)
{
    // Six zombies of one hit point in a row, 100 pixels apart; the harpoon could pass through all of them.
    std::vector<std::shared_ptr<StruckZombie>> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(zombieAt({100.0f * static_cast<float>(i), 0.0f}));
    auto harpoon = Bullet::createWithWorld(world.get(), EquipmentIdHarpoon1, 0.0f, {-8.0f, 12.0f}, 0.0f, nullptr, false, 0.0f);
    nodes.push_back(harpoon);
    harpoon->damage = harpoon->piercePower = 20;
    harpoon->updateInitialSpeed(30.0f, 0.0f); // 960 pixels a second: fast enough to pass through
    harpoon->lifeFrames = 5.0f;
    for (int frame = 0; frame < 90; ++frame)
        world->Step(1.0f / 60.0f, 8, 3);

    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(row[i]->modes, (std::vector<int>{0})) << "zombie " << i << " is passed through";
    EXPECT_EQ(row[4]->modes, (std::vector<int>{1})) << "the fifth holds the harpoon";
    EXPECT_TRUE(row[5]->modes.empty()) << "the sixth is never reached";
    EXPECT_EQ(harpoon->piercedCount, 5);
}

} // namespace
