// Zombies netted together while a daily challenge of catching several at once runs: which catches score for which
// challenge, and the zombies' challenge pointers gathering into one that goes to the challenge bar, at 60 and 30
// frames per second.
#include "module/data/GameDataRecords.h"
#include "module/hunt/controls/Controls.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/util/TimerController.h"
#include "tests/module/hunt/scene/RunningHunt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Row {
    int zombies;
    int subType;
    bool scores;
};

class MultiCatchChallengeTest : public RunningHuntTest, public testing::WithParamInterface<std::tuple<int, Row>> {};

// The challenge of catching several at once (type 1): one alone counts for neither kind, two in one catch for its
// first kind only, three or more for both kinds. A catch that counts gathers the zombies' pointers in 0.4 s at
// their centre, where the first goes on to the challenge bar and the others vanish; one that does not sends none
// to the bar.
TEST_P(MultiCatchChallengeTest, ANetOfSeveralScoresAndGathersThePointersAsTheChallengeCounts)
{
    const int fps = std::get<0>(GetParam());
    const Row row = std::get<1>(GetParam());
    auto challenge = std::make_shared<GameDataForChallengeItem>();
    challenge->init();
    challenge->type = 1;
    challenge->subType = row.subType;
    challenge->target = 10;
    challenge->status = 4;
    challenge->startTime = TimerController::currentTimeStamp();
    GameData::sharedData()->getCompetitionInfo()->currentChallenge = challenge;
    if (auto record = GameData::sharedData()->equipmentDataWithId(EquipmentIdNetGun))
        record->upgradeLevel2 = 2; // the net holds three
    ASSERT_NE(start(fps), nullptr);
    stillZombies();
    seconds(400.0f / 60.0f);
    putPlayerAt(-1400.0f);
    seconds(0.5f);

    std::vector<std::shared_ptr<Zombie>> zombies;
    for (int i = 0; i < row.zombies; ++i)
        zombies.push_back(zombieAt(-1200.0f + 30.0f * static_cast<float>(i), kOrdinaryZombieTemplate));
    seconds(0.5f);
    std::vector<std::shared_ptr<ChallengeIndicator>> pointers;
    for (const auto& zombie : zombies) {
        ASSERT_NE(zombie, nullptr);
        ASSERT_NE(zombie->challengeIndicator, nullptr);
        pointers.push_back(zombie->challengeIndicator);
    }
    const Zombie& middle = *zombies[zombies.size() / 2];
    const engine::Vec2 from = scene->player->harpoonRopePositionFromWeapon();
    const engine::Vec2 to{middle.getPositionX() - (zombies.size() == 2 ? 15.0f : 0.0f), middle.getPositionY() + 60.0f};
    scene->player->shootBulletType(EquipmentIdNetGun, from, std::atan2(to.y - from.y, to.x - from.x));
    ASSERT_TRUE(within(fps * 5, [&] { return zombies[0]->catchRegistered; })) << "no catch";
    for (const auto& zombie : zombies)
        ASSERT_TRUE(zombie->catchRegistered) << "the net missed one: not one catch of all";

    const auto handedOver = [&](const ChallengeIndicator& pointer) {
        return pointer.getParent() == scene->controls.get();
    };
    EXPECT_EQ(challenge->score, row.scores ? 1 : 0);
    if (!row.scores) {
        // Each pointer vanishes with its zombie's catch.
        for (std::size_t i = 0; i < pointers.size(); ++i) {
            SCOPED_TRACE("zombie " + std::to_string(i));
            const auto& pointer = pointers[i];
            EXPECT_TRUE(within(fps * 10, [&] { return pointer->isRemoved || handedOver(*pointer); }))
                << "the pointer of a catch that does not count stays";
            EXPECT_FALSE(handedOver(*pointer) || pointer->isActive) << "a catch that does not count went to the bar";
            EXPECT_EQ(zombies[i]->challengeIndicator, nullptr);
        }
        return;
    }
    engine::Vec2 centre;
    for (const auto& pointer : pointers) {
        centre.x += pointer->getPositionX() / static_cast<float>(pointers.size());
        centre.y += pointer->getPositionY() / static_cast<float>(pointers.size());
    }
    for (std::size_t i = 0; i < zombies.size(); ++i)
        EXPECT_EQ(zombies[i]->challengeIndicator, nullptr) << "zombie " << i << " kept its pointer";
    // Still on their way to the centre after 0.3 s.
    seconds(0.3f);
    for (const auto& pointer : pointers) {
        EXPECT_FALSE(handedOver(*pointer)) << "handed over before it reached the centre";
        EXPECT_FALSE(pointer->isRemoved) << "gone before it reached the centre";
    }
    seconds(0.2f);
    int toTheBar = 0;
    for (const auto& pointer : pointers) {
        if (handedOver(*pointer)) {
            ++toTheBar;
            EXPECT_TRUE(pointer->isActive) << "it goes to the bar lit";
        } else {
            EXPECT_TRUE(pointer->isRemoved) << "a pointer neither went to the bar nor vanished";
            EXPECT_LT(pointer->getPosition().distance(centre), 10.0f) << "it vanished away from the centre";
        }
    }
    EXPECT_EQ(toTheBar, 1) << "one pointer for the one catch";
}

INSTANTIATE_TEST_SUITE_P(
    Catches, MultiCatchChallengeTest,
    testing::Combine(testing::Values(60, 30),
                     testing::Values(Row{1, 0, false}, Row{2, 0, true}, Row{2, 1, false}, Row{3, 0, true},
                                     Row{3, 1, true})),
    [](const testing::TestParamInfo<std::tuple<int, Row>>& info) {
        const Row& row = std::get<1>(info.param);
        return std::to_string(row.zombies) + "Zombies" + (row.subType ? "SecondKind" : "FirstKind") + "At" +
               std::to_string(std::get<0>(info.param));
    });

} // namespace
