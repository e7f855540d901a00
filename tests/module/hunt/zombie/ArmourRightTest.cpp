// Which zombies keep the armour and special feature their record asks for: the armour flag decides both, as
// the random line-ups count an armoured zombie for the armour challenge by that same flag.
#include "module/data/InitialZombieInfo.h"
#include "tests/module/hunt/zombie/ZombieWorld.h"

#include <gtest/gtest.h>

namespace {

class ArmourRightTest : public ZombieWorldTest {
protected:
    std::shared_ptr<Zombie> fromRecord(const std::shared_ptr<ZombieInfoForGameplay>& info)
    {
        x += 150.0f;
        return scene->addZombieWithCoords({x, groundY() + 40.0f}, info);
    }
    float x = -1000.0f;
};

TEST_F(ArmourRightTest, TheArmourFlagKeepsOrClearsArmourAndFeature)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    struct Case {
        int templ;
        bool kept;
    };
    // Kind 7 (template 23) may wear armour but has no feature flag; kind 17 (template 33) the other way round;
    // the mysterious beach zombie (106) may wear armour; kinds 4 (20) and 8 (24) agree on both flags.
    for (const Case& c : {Case{23, true}, Case{33, false}, Case{106, true}, Case{20, false}, Case{24, true}}) {
        SCOPED_TRACE(testing::Message() << "template " << c.templ);
        const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(c.templ),
            static_cast<ZombieSpecialFeatures>(8), ZombieSecondSpecialFeatures{}, static_cast<ArmorTypes>(2),
            static_cast<ZombieDifficyltyLevel>(3), static_cast<ZombieHealthLevel>(1));
        ASSERT_NE(fromRecord(info), nullptr);
        EXPECT_EQ(static_cast<int>(info->armorType), c.kept ? 2 : 0);
        EXPECT_EQ(static_cast<int>(info->specialFeature), c.kept ? 8 : 0);
    }
}

// Two levels built around one zombie whose kind may wear armour but has no feature flag: level 220's zombie 7
// wears its armour, level 229's mysterious beach zombie carries its shield board (feature 8).
TEST_F(ArmourRightTest, TheZombiesOfTheirFixedLevelsKeepWhatTheyAreBuiltAround)
{
    ASSERT_NE(start(), nullptr);
    sendPlayerAway();
    const auto first = [](int number) {
        const auto level = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(number));
        return level->initialZombies.empty() ? nullptr : level->initialZombies.front()->zombieInfo;
    };
    const auto armoured = fromRecord(first(220));
    ASSERT_NE(armoured, nullptr);
    EXPECT_EQ(static_cast<int>(armoured->info->armorType), 2);
    EXPECT_GT(armoured->armorPoints, 0);

    const auto boarder = fromRecord(first(229));
    ASSERT_NE(boarder, nullptr);
    frames(3);
    EXPECT_EQ(static_cast<int>(boarder->info->specialFeature), 8);
    EXPECT_NE(boarder->surfboard, nullptr) << "its shield board";
}

} // namespace
