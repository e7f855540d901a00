// What a caught zombie becomes in storage: elites, bosses and the super kinds are kept as the regular kind
// they are built on, never under their hunt id.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/ActorTemplates.h"
#include "module/data/tables/ZombieInfoForGameplay.h"

namespace {

// Follows a caught zombie from its hunt template into the player's storage. For each row the test
// builds the zombie's info, hands it to the shared GameState, which keeps one list for the results
// and one for storage, and then adds the storage list to the player data. The two lists may carry
// different ids for the same catch. The fixture clears the hunt state afterwards, since GameState
// outlives a test.
class CaughtKinds : public NewPlayerTest {
protected:
    void TearDown() override
    {
        GameState::sharedState()->bossHunt = false;
        GameState::sharedState()->levelStarted();
        NewPlayerTest::TearDown();
    }
};

TEST_F(CaughtKinds, AHuntsCatchIsStoredAsItsRegularKind)
{
    struct Case {
        const char* name;
        int actorTemplate;
        bool bossHunt;
        int32_t huntId;
        int32_t storedKind;
    };
    // The last row has the same id in both columns: its template differs from the regular one, but
    // its hunt id is already the regular kind.
    const Case cases[] = {
        {"regular kind 1", 12, false, 1, 1},
        {"first elite", ActorTemplateFirstElite, false, 4000, 1},
        {"last elite", ActorTemplateLastElite, false, 4480, 25},
        {"first boss", ActorTemplateFirstBoss, true, 501, 1},
        {"boss of kind 24", 65, true, 960, 24},
        {"super kind on kind 11", 119, false, 11, 11},
    };
    data->getGeneralInfo()->playerLevel = 90;
    const auto state = GameState::sharedState();
    for (const Case& c : cases) {
        // Starting a level empties the caught lists, which is why exactly one stored zombie is
        // expected in every round.
        state->levelStarted();
        state->bossHunt = c.bossHunt;
        const auto info = ZombieInfoForGameplay::createWithZombieTemplate(static_cast<ActorTemplates>(c.actorTemplate));
        ASSERT_TRUE(info) << c.name;
        ASSERT_EQ(info->zombieId, c.huntId) << c.name;
        state->addCaughtZombie(info);
        ASSERT_EQ(state->caughtStoredZombies.size(), 1u) << c.name;
        EXPECT_EQ(state->caughtStoredZombies.back()->zombieId, c.storedKind) << c.name;
        EXPECT_EQ(state->caughtZombies.back()->zombieId, c.huntId) << c.name << ": the results still show the hunt's zombie";

        // Read anew for each row, because three rows end up as kind 1 and its count grows from one
        // to the next.
        const int32_t before = data->getZombieCountWithZombieId(c.storedKind);
        data->addZombiesToStorageWithZombieInfo(state->caughtStoredZombies);
        EXPECT_EQ(data->getZombieCountWithZombieId(c.storedKind), before + 1) << c.name;
        // Where the ids differ nothing may be stored under the hunt id: the last elite adds one to
        // kind 25 and leaves 4480 at zero. Where they are equal this is the same count as above.
        EXPECT_EQ(data->getZombieCountWithZombieId(c.huntId), c.huntId == c.storedKind ? before + 1 : 0) << c.name;
    }
}

} // namespace
