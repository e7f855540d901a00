// Putting zombies into storage: quality, level, attribute and skills, counters, and the hunt's catches.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/guide/TutorialLayer.h"

#include <algorithm>
#include <vector>

namespace {

// Runs the storage rules of the shared player data on a new player and checks what ends up in
// storage, in the counters and in what is uploaded. Zombies come in by two routes: direct store
// calls that take a kind, quality, level and count, or hunt catches whose quality and level are
// drawn first and which are then handed over as a list. The draws are random, so those tests
// repeat them hundreds or thousands of times and check bounds or the set of values seen. Tutorial
// and boss hunt state is shared, so set-up clears the tutorial and tear-down ends the boss hunt.
class StoredZombieRules : public NewPlayerTest {
protected:
    void SetUp() override
    {
        NewPlayerTest::SetUp();
        TutorialLayer::setCurrentTutorial(0);
    }
    void TearDown() override
    {
        GameState::sharedState()->bossHunt = false;
        NewPlayerTest::TearDown();
    }
    StoredZombiePtr caught(int32_t kind)
    {
        auto zombie = std::make_shared<StoredZombiesDataObject>();
        zombie->zombieId = kind;
        // Quality has to be drawn before level, because the level depends on it: quality 1 stays
        // at level 1. The zombie returned is not in storage yet.
        data->storeZombieSetQuality(*zombie);
        data->storeZombieSetLevel(*zombie);
        return zombie;
    }
};

} // namespace

TEST_F(StoredZombieRules, CatchLevelsFollowThePlayerLevel)
{
    struct Case {
        int32_t playerLevel;
        int32_t highestLevel;
    };
    // The pairs sit on the steps of the level cap: player level 18 still gives only level 1, while
    // 19 already allows level 2.
    for (const Case& c : std::vector<Case>{{18, 1}, {19, 2}, {33, 3}, {47, 4}}) {
        data->getGeneralInfo()->playerLevel = c.playerLevel;
        std::map<int32_t, int> levels;
        for (int i = 0; i < 3000; ++i) {
            const StoredZombiePtr zombie = caught(3);
            // Quality 1 is kept out of the tally, so the level 1 expected below must come from a
            // zombie of higher quality. A higher cap widens the range and doesn't replace the low
            // levels.
            if (zombie->quality == 1)
                EXPECT_EQ(zombie->level, 1);
            else
                ++levels[zombie->level];
        }
        EXPECT_EQ(levels.rbegin()->first, c.highestLevel) << c.playerLevel;
        EXPECT_EQ(levels.begin()->first, 1);
    }
}

TEST_F(StoredZombieRules, QualityTwoComesWithAChanceOfOneInTen)
{
    int second = 0;
    for (int i = 0; i < 5000; ++i)
        second += caught(2)->quality == 2;
    // One in ten of 5000 draws is 500, with a standard deviation of about 21, so a margin of 100
    // on both sides practically never fails by chance.
    EXPECT_GT(second, 400);
    EXPECT_LT(second, 600);
}

TEST_F(StoredZombieRules, SkillsByQuality)
{
    // Level 7 is asked for, but quality 1 overrides it and the zombie is stored at level 1.
    const auto added = data->addZombieToStorageWithZombieID(7, 1, 7, 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->level, 1);

    std::set<int32_t> skills;
    // With 300 zombies and 12 skills, each skill is expected about 25 times if the draw is even,
    // so finding all 12 is a dependable check.
    for (const StoredZombiePtr& zombie : data->addZombieToStorageWithZombieID(4, 4, 2, 300)) {
        ASSERT_EQ(zombie->skills.size(), 1u);
        const int32_t skill = zombie->skills[0];
        ASSERT_GE(skill, 1);
        ASSERT_LE(skill, 12);
        skills.insert(skill);
        // The drawn skill is applied to a fresh object, so the stored bonuses must be exactly
        // those of that one skill, with nothing added twice.
        StoredZombiesDataObject expected;
        GameData::setZombieStatIncrease(expected, skill);
        EXPECT_EQ(zombie->statBonus, expected.statBonus);
    }
    EXPECT_EQ(skills.size(), 12u);

    data->addSpecialZombieToStorageWithZombieID(38, 1);
    const StoredZombiePtr special = data->getStoredZombies().back();
    EXPECT_EQ(special->quality, 5);
    EXPECT_EQ(special->level, 1);
    EXPECT_EQ(special->skills, (std::vector<int32_t>{16, 20}));
    // Both skills count: slot 9 holds the 0.15 of skill 20, and slot 4 the 0.2 of skill 16.
    EXPECT_FLOAT_EQ(special->statBonus[4], 0.2f);
    EXPECT_FLOAT_EQ(special->statBonus[9], 0.15f);

    const std::size_t before = data->getStoredZombies().size();
    // Kind 35 is a valid id but not one this call stores, and a count of 0 stores nothing either.
    data->addSpecialZombieToStorageWithZombieID(35, 1);
    data->addSpecialZombieToStorageWithZombieID(36, 0);
    EXPECT_EQ(data->getStoredZombies().size(), before);
}

TEST_F(StoredZombieRules, TheSkillTableRaisesOneBonusEach)
{
    struct Case {
        int32_t skill;
        int index;
        float amount;
    };
    for (const Case& c : std::vector<Case>{{1, 2, 0.1f}, {5, 6, 0.05f}, {6, 11, 1}, {12, 17, 1}, {17, 7, 0.15f},
                                           {20, 9, 0.15f}, {21, 0, 0.1f}, {24, 1, 0.04f}}) {
        StoredZombiesDataObject zombie;
        GameData::setZombieStatIncrease(zombie, c.skill);
        // All 18 slots are compared, so a skill that also raised a second bonus would fail here.
        for (int i = 0; i < 18; ++i)
            EXPECT_FLOAT_EQ(zombie.statBonus[i], i == c.index ? c.amount : 0.0f) << c.skill << " " << i;
    }
    // Skills 25 and 0 lie just outside the table and must leave the bonuses untouched. One object
    // takes both, so a change by either shows.
    StoredZombiesDataObject none;
    GameData::setZombieStatIncrease(none, 25);
    GameData::setZombieStatIncrease(none, 0);
    EXPECT_EQ(none.statBonus, StoredZombiesDataObject{}.statBonus);
}

TEST_F(StoredZombieRules, TheAttributeTutorialFixesTheAttribute)
{
    TutorialLayer::setCurrentTutorial('o');
    for (const StoredZombiePtr& zombie : data->addZombieToStorageWithZombieID(2, 2, 2, 50))
        EXPECT_EQ(zombie->attribute, 1);
    TutorialLayer::setCurrentTutorial(0);
    std::set<int32_t> attributes;
    // With the tutorial off, 200 draws are ample to meet all five attributes, 0 to 4.
    for (const StoredZombiePtr& zombie : data->addZombieToStorageWithZombieID(2, 2, 2, 200))
        attributes.insert(zombie->attribute);
    EXPECT_EQ(attributes, (std::set<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(StoredZombieRules, CountersRiseOncePerCallAndTotalsByZombie)
{
    const auto& general = *data->getGeneralInfo();
    data->addZombieToStorageWithZombieID(3, 2, 1, 4);
    // One call storing four zombies raises storedTotal by 1 and the zombie total by 4. A call with
    // count 0 raises neither.
    EXPECT_EQ(general.storedTotal, 1);
    EXPECT_EQ(data->zombiesStoredTotal(), 4);
    data->addZombieToStorageWithZombieID(3, 2, 1, 0);
    EXPECT_EQ(general.storedTotal, 1);

    const auto info = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(5));
    data->addZombieToStorageWithZombieInfo(info, 3);
    EXPECT_EQ(general.storedTotal, 2);
    EXPECT_EQ(data->zombiesStoredTotal(), 7);
    // The info passed in and the last zombie stored from it must agree on quality and level.
    EXPECT_EQ(info->quality, data->getStoredZombies().back()->quality);
    EXPECT_EQ(info->level, data->getStoredZombies().back()->level);
    EXPECT_TRUE(support::SavedSections::has(GameData::kZombieDataKey));
    EXPECT_TRUE(support::SavedSections::has(GameData::kGeneralInfoKey));
}

TEST_F(StoredZombieRules, AHuntsLockedCatchesAreDroppedButCounted)
{
    data->getGeneralInfo()->playerLevel = 1;
    const auto locked = static_cast<ZombieIds>(25);
    // Guards the premise: if kind 25 were unlocked at level 1, nothing would be dropped and the
    // counts below would mean nothing.
    ASSERT_GT(ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(locked), 1);
    std::vector<StoredZombiePtr> catches{caught(1), caught(25), caught(1)};
    const std::size_t before = data->getStoredZombies().size();
    data->addZombiesToStorageWithZombieInfo(catches);
    EXPECT_EQ(data->getStoredZombies().size(), before + 2);
    EXPECT_EQ(data->zombiesStoredFromHunts(), 3);
    // Unlike a direct store call, a hunt raises storedTotal once per zombie kept: 2 here, while
    // the hunt counter takes all 3 catches.
    EXPECT_EQ(data->getGeneralInfo()->storedTotal, 2);
}

TEST_F(StoredZombieRules, AHuntsCatchesReachTheServerWithItsCoins)
{
    data->getGeneralInfo()->playerLevel = 32;
    // The coins picked up in the hunt went out with a periodic send before it ended.
    const int32_t cash = data->getGeneralInfo()->cash;
    data->addCashWithAmount(40, true);
    NetDataMgr::getInstance()->Uploaddata();
    data->addZombiesToStorageWithZombieInfo({caught(1), caught(2)});

    // The game is ended now, before the next periodic send: what comes back is what the server got.
    json11::Json::object onServer;
    for (std::size_t i = 0; i < server->count(); ++i)
        if (server->path(i) == "data/upload") {
            const json11::Json body = server->body(i);
            // Uploads are merged in the order sent, so a later text for a key replaces the earlier
            // one and keys sent only once survive.
            for (const auto& [key, text] : body["pairs"].object_items())
                onServer[key] = text;
        }
    data->updateGameProgressWithDictionary(json11::Json(onServer));
    EXPECT_EQ(data->getGeneralInfo()->cash, cash + 40);
    ASSERT_EQ(data->getStoredZombies().size(), 2u);
    // The storage keeps its own order (by the catches' drawn qualities), so only which zombies came back counts.
    std::vector<int> ids;
    for (const auto& zombie : data->getStoredZombies())
        ids.push_back(static_cast<int>(zombie->zombieId));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    EXPECT_EQ(data->zombiesStoredFromHunts(), 2);
    EXPECT_EQ(data->getGeneralInfo()->storedTotal, 2);
}

TEST_F(StoredZombieRules, BossHuntsUseTheBossRules)
{
    GameState& state = *GameState::sharedState();
    state.bossHunt = true;
    state.levelStarted();
    data->getGeneralInfo()->playerLevel = 80;
    std::map<int32_t, int> qualities;
    for (int i = 0; i < 4000; ++i) {
        state.addCaughtZombie(ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(3)));
        // This reference points into the catch list and is good only until the next catch is
        // added, so it is fetched anew each round.
        const StoredZombiePtr& zombie = state.caughtStoredZombies.back();
        ++qualities[zombie->quality];
        if (zombie->quality == 1) {
            ASSERT_EQ(zombie->level, 1);
        }
        // Boss hunts cap the level at 3 even for player level 80, although ordinary catches
        // already reach 4 at player level 47.
        ASSERT_LE(zombie->level, 3);
        ASSERT_EQ(state.caughtZombies.back()->quality, zombie->quality);
    }
    // The size is checked before the lookups below, since indexing a map adds a missing key and
    // would hide an absent quality.
    EXPECT_EQ(qualities.size(), 3u);
    EXPECT_GT(qualities[1], 2800);
    EXPECT_LT(qualities[1], 3200);
    EXPECT_LT(qualities[3], 120);
    // Starting a level empties the catches; the count of exactly ten below relies on that too.
    state.levelStarted();
    EXPECT_TRUE(state.caughtStoredZombies.empty());

    // A caught boss hands ten random boss zombies to the catch list.
    data->bossZombieIds() = {4, 9};
    data->addZombieToStorageForBoss(nullptr);
    ASSERT_EQ(state.caughtZombies.size(), 10u);
    for (const auto& zombie : state.caughtZombies)
        EXPECT_TRUE(zombie->zombieId == 4 || zombie->zombieId == 9);
}

TEST_F(StoredZombieRules, StorageListOperations)
{
    data->replaceStoredZombiesWithArray({});
    data->addZombieToStorageWithZombieID(2, 2, 3, 1);
    data->addZombieToStorageWithZombieID(3, 3, 1, 1);
    data->addZombieToStorageWithZombieID(4, 2, 5, 1);
    data->sortStoredZombies();
    std::vector<int32_t> order;
    for (const auto& zombie : data->getStoredZombies())
        order.push_back(zombie->zombieId);
    // Quality decides first, so kind 3 leads with quality 3. Of the two with quality 2, kind 4 at
    // level 5 comes before kind 2 at level 3.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 2}));

    auto same = std::make_shared<StoredZombiesDataObject>();
    same->zombieId = 4;
    // The mark is cleared on the old entry, so reading 1 afterwards proves the entry was really
    // replaced while the size stayed at 3.
    data->getStoredZombieDataWithZombieId(4)->storedMark = 0;
    data->replaceStoredZombieWithDataObject(same);
    EXPECT_EQ(data->getStoredZombies().size(), 3u);
    EXPECT_EQ(data->getStoredZombieDataWithZombieId(4)->storedMark, 1);
    auto invalid = std::make_shared<StoredZombiesDataObject>();
    invalid->zombieId = 30;
    data->replaceStoredZombieWithDataObject(invalid);
    EXPECT_EQ(data->getStoredZombies().size(), 3u);

    for (int32_t kind : {1, 29, 31, 35, 5000, 5010, 5020})
        EXPECT_TRUE(GameData::isValidZombieId(kind)) << kind;
    // The valid ids have gaps: 30 is refused between 29 and 31, and 36 right after 35.
    for (int32_t kind : {0, 30, 36, 41, 4999, 5030})
        EXPECT_FALSE(GameData::isValidZombieId(kind)) << kind;
}
