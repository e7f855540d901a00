// A hunt steered only through the HUD's buttons.
#include "engine/events/InputInjector.h"
#include "engine/platform/FileUtils.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/controls/Controls.h"
#include "module/hunt/controls/HudZombieIcon.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "tests/module/hunt/HuntFixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

engine::Vec2 centre(const engine::Rect& rect)
{
    return engine::Vec2(rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
}

} // namespace

class HuntByTouchTest : public HuntTest {
protected:
    void SetUp() override
    {
        HuntTest::SetUp();
        // A new player's record: an earlier test's player level changes what the hunt's panels show and take.
        GameData::sharedData()->resetCurrentGameProgressWithDefaultData();
        GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
        hunt_trace::setWatcher([this](const std::string& kind, const std::string&) { happenings.push_back(kind); });
    }
    void TearDown() override
    {
        hunt_trace::setWatcher(nullptr);
        if (scene)
            scene->release();
        HuntTest::TearDown();
    }
    GameScene* start()
    {
        scene = GameScene::create();
        if (!scene)
            return nullptr;
        scene->retain();
        engine::Director::instance().runWithScene(scene);
        runFrames(2);
        return scene;
    }
    static engine::InputInjector& fingers() { return *engine::Director::instance().getInputInjector(); }
    /// The harpoon on the shoot button, as the player's own set-up puts it once its guns exist.
    static void harpoonOnTheShootButton(Controls& hud)
    {
        hud.addWeaponWithId(EquipmentIdHarpoon1);
        hud.switchToWeaponWithId(EquipmentIdHarpoon1);
    }
    /// Holds the right move button for 320 frames, then lets go; the jump button, tapped twice from the 240th,
    /// takes the player over the hill on his way, where the zombie walks.
    void walkRight(const Controls& hud)
    {
        fingers().touchBegan(1, centre(hud.rightMoveRect));
        runFrames(240);
        for (int jump = 0; jump < 2; ++jump) {
            fingers().touchBegan(3, centre(hud.jumpRect));
            runFrames(15);
            fingers().touchEnded(3, centre(hud.jumpRect));
            runFrames(25);
        }
        fingers().touchEnded(1, centre(hud.rightMoveRect));
        runFrames(30);
    }
    /// Taps the shoot button, a shot every 96 frames, until a catch is noted or the attempts run out.
    void shootUntilACatch(const Controls& hud, int attempts)
    {
        for (int attempt = 0; attempt < attempts && count("catch") == 0; ++attempt) {
            fingers().touchBegan(2, centre(hud.shootRect));
            runFrames(6);
            fingers().touchEnded(2, centre(hud.shootRect));
            runFrames(90);
        }
    }
    int count(const std::string& kind) const { return static_cast<int>(std::count(happenings.begin(), happenings.end(), kind)); }

    GameScene* scene = nullptr;
    std::vector<std::string> happenings;
};

TEST_F(HuntByTouchTest, TouchesOnTheButtonsWalkAndShootAndCatchAZombie)
{
    ASSERT_NE(start(), nullptr);
    Controls& hud = *scene->controls;
    const auto player = scene->player;
    ASSERT_TRUE(player);
    harpoonOnTheShootButton(hud);
    hud.weaponChanged(EquipmentIdHarpoon1);
    // Zombies of the kind a hit takes at once, so a hit is a catch without the zombies' own rules.
    for (const auto& actor : scene->level->actors)
        if (auto* zombie = dynamic_cast<Zombie*>(actor.get())) {
            zombie->vanishesWhenHit = true;
            EXPECT_TRUE(zombie->hudIcon) << "each zombie gets its edge icon";
        }

    const float startX = player->getPositionX();
    walkRight(hud);
    EXPECT_GT(player->getPositionX(), startX + 500.0f) << "the right button walks";
    shootUntilACatch(hud, 6);
    EXPECT_GE(count("shot"), 1);
    EXPECT_GE(count("catch"), 1) << "a harpoon fired from the shoot button caught a zombie";
}

TEST_F(HuntByTouchTest, AHarpoonedZombieCountsOnceForTheMissionsUntilTheHuntEnds)
{
    // The actors named by the catch notes: a catch reported again names its actor again.
    std::set<std::string> caughtActors;
    hunt_trace::setWatcher([&](const std::string& kind, const std::string& text) {
        happenings.push_back(kind);
        if (kind == "catch")
            caughtActors.insert(text.substr(0, text.find(" by ")));
    });
    const OnlyCatchMission catches;
    const auto& mission = catches.mission;
    ASSERT_NE(start(), nullptr);
    Controls& hud = *scene->controls;
    ASSERT_TRUE(scene->player);
    harpoonOnTheShootButton(hud);
    hud.weaponChanged(EquipmentIdHarpoon1);

    walkRight(hud);
    shootUntilACatch(hud, 10);
    ASSERT_GE(count("catch"), 1) << "the harpoon caught a zombie";
    // The caught zombie is held and reeled in, and every stage looks at it again, until the hunt sees every
    // zombie accounted for (it stops there, before the results popup reports to the server).
    for (int i = 0; i < 900 && count("end") == 0; ++i)
        runFrames(1);
    EXPECT_GE(count("end"), 1);
    const int caught = static_cast<int>(caughtActors.size());
    EXPECT_EQ(count("catch"), caught) << "no actor's catch noted twice";
    EXPECT_EQ(mission->score, caught);
    EXPECT_EQ(static_cast<int>(GameState::sharedState()->caughtZombies.size()), caught);
}

TEST_F(HuntByTouchTest, ThePlayersGunSwitchArmsTheShootButton)
{
    ASSERT_NE(start(), nullptr);
    Controls& hud = *scene->controls;
    const auto player = scene->player;
    ASSERT_TRUE(player);
    // Only the weapon on the shoot button: the player takes it up in its own frame.
    harpoonOnTheShootButton(hud);
    runFrames(3);
    EXPECT_EQ(player->currentWeaponId, EquipmentIdHarpoon1);
    EXPECT_EQ(hud.selectedWeaponId, EquipmentIdHarpoon1) << "the HUD shows the gun the player holds";
    EXPECT_FALSE(hud.weaponSealed) << "a shot from the button is taken";
}
