// The missions of each player level: the table's rows and targets, scoring by sales, plants and
// purchases, the settled ratio targets, the level-up, and progress surviving a restart.

#include "tests/support/PlayerDataFixture.h"

#include "engine/scene/Director.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

#include <map>
#include <string>

namespace {

// Adds counters for the manager's two events to the player data of the base fixture. Listeners are
// added after the director reset and released before the next one, so none of them lives across a
// reset.
class MissionsTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        engine::Director::instance().reset();
        for (const char* name : {LevelProgressionInfo::kChangedEvent, LevelProgressionInfo::kMissionCompletedEvent})
            listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, [this, name] { ++events[name]; }));
    }
    void TearDown() override
    {
        listeners.clear();
        engine::Director::instance().reset();
        RulesTest::TearDown();
    }

    /// A manager built at the player level, with the events counted from here.
    std::shared_ptr<LevelProgressionInfo> managerAtLevel(int32_t level)
    {
        // The level has to be in the record before create, because the manager builds its missions
        // there. Events and saves are cleared afterwards, so a test counts only what its own calls
        // cause. Scores, targets and bases already in the record are left alone and flow into the
        // new missions.
        data->getGeneralInfo()->playerLevel = level;
        auto info = LevelProgressionInfo::create();
        events.clear();
        clearSaved();
        return info;
    }
    // Looking up an event that never fired inserts a zero, so no event reads as 0.
    int changed() { return events[LevelProgressionInfo::kChangedEvent]; }
    int completed() { return events[LevelProgressionInfo::kMissionCompletedEvent]; }

    static ProductIds productOfType(int32_t type)
    {
        // Missions name a product type while sales name a product, so this picks the product at
        // index 0 of the type.
        return ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(type), 0);
    }
    static std::string text(const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); }

    /// Only the given machines bought, at the product levels given.
    void ownMachines(const std::map<int32_t, int>& levels)
    {
        // Machines that are not named are set to not bought and level 0, so each call replaces the
        // result of the one before. An empty map leaves the player without machines.
        for (const auto& machine : data->machineDataArray()) {
            const auto found = levels.find(machine->machineId);
            machine->bought = found != levels.end();
            machine->productLevel = found != levels.end() ? static_cast<uint8_t>(found->second) : 0;
        }
    }

    /// Exactly n accessories that count (no ships) owned.
    void ownAccessories(int n)
    {
        int owned = 0;
        for (const auto& accessory : data->accessoryDataArray()) {
            const bool ship = ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory->accessoryId))->isShip;
            // The test against n uses the count before this accessory, so for n = 5 the flags are
            // set while owned runs from 0 to 4 and all later ones are cleared. A ship is always
            // set to not bought and does not raise the count.
            accessory->bought = !ship && owned < n;
            owned += accessory->bought ? 1 : 0;
        }
        // Fails when there are fewer than n accessories that are not ships, or when the player
        // data counts them differently.
        ASSERT_EQ(data->numberOfBoughtAccessories(), n);
    }

    std::map<std::string, int> events;
    std::vector<CustomListenerHandle> listeners;
};

// Levels outside the table, here 0, 106 and 107, still get one mission rather than an empty list,
// so index 0 exists at every level tested.
TEST_F(MissionsTest, EveryLevelHasItsNumberOfMissions)
{
    for (int32_t level = 0; level <= 107; ++level) {
        data->getGeneralInfo()->playerLevel = level;
        const auto missions = LevelProgressionInfo::create()->missions;
        std::size_t expected = 3;
        if (level <= 3 || level > 105)
            expected = 1;
        else if (level <= 5)
            expected = 2;
        else if (level == 43)
            expected = 4;
        EXPECT_EQ(missions.size(), expected) << "level " << level;
    }
}

TEST_F(MissionsTest, TableRowsOfSeveralLevels)
{
    struct Row {
        int32_t level;
        std::size_t index;
        MissionType kind;
        int32_t target;
        int32_t id; // product type, equipment, machine or accessory by kind
        std::string title;
    };
    const Row rows[] = {
        {1, 0, MissionTypeSellCertainProductType, 1, 100, text("TEXT_MISSIONS_TITLE_CERTAIN_PRODUCT")},
        {2, 0, MissionTypeBuyItem, 1, 22, text("TEXT_MISSIONS_TITLE_BUY_JETPACK")},
        {4, 1, MissionTypeBuyItemUpgrade, 1, 0, text("TEXT_MISSIONS_TITLE_UPGRADE_HARPOON_POWER")},
        {7, 2, MissionTypeBuyDroids, 2, 0, text("TEXT_MISSIONS_TITLE_BUY_DRONE")},
        {9, 2, MissionTypeUpgradePlant, 1, 120, text("TEXT_MISSIONS_TITLE_UPGRADE_ARSENAL_2")},
        {10, 2, MissionTypeBuyItemUpgrade, 1, 22, text("TEXT_MISSIONS_TITLE_UPGRADE_JETPACK_FLYTIME")},
        {15, 2, MissionTypeBuyItem, 1, 1, text("TEXT_MISSIONS_TITLE_BUY_EQUIPMENT")},
        {18, 1, MissionTypeBuyAccessory, 1, 2, text("TEXT_MISSIONS_TITLE_BUY_ACCESSORY_HAT")},
        {41, 0, MissionTypeSellCertainProductType, 150, 100, text("TEXT_MISSIONS_TITLE_CERTAIN_PRODUCT")},
        {43, 3, MissionTypeBuyMachineUpgrade, 1, 20, text("TEXT_MISSIONS_TITLE_UPGRADE_SQUEEZER")},
        {48, 2, MissionTypeBuyItemUpgrade, 1, 2, text("TEXT_MISSIONS_TITLE_UPGRADE_HARPOON_ROPE")},
        {82, 0, MissionTypeBuyMachine, 1, 39, text("TEXT_MISSIONS_TITLE_BUY_SQUEEZER")},
        {84, 2, MissionTypeHasAccessoryNum, 6,
         0, TextManager::sharedManager()->localizedStringWithNumber("TEXT_MISSIONS_TITLE_HAVE_ACCESSORY_NUM", 6)},
        {105, 0, MissionTypeBuyMachineUpgrade, 1, 50, text("TEXT_MISSIONS_TITLE_UPGRADE_SQUEEZER")},
        {105, 1, MissionTypeSellAnyProducts, 7500, 0, text("TEXT_MISSIONS_TITLE_ANY_PRODUCT")},
        {105, 2, MissionTypeSellCertainProductType, 120, 340, text("TEXT_MISSIONS_TITLE_CERTAIN_PRODUCT")},
        {106, 0, MissionTypeNone, 1, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level) + " mission " + std::to_string(row.index));
        // The list is copied out of a manager that is gone after this statement; the copied
        // pointers keep the missions alive.
        const auto missions = managerAtLevel(row.level)->missions;
        ASSERT_LT(row.index, missions.size());
        const MissionData& mission = *missions[row.index];
        EXPECT_EQ(mission.missionType, row.kind);
        EXPECT_EQ(mission.target, row.target);
        EXPECT_EQ(mission.title, row.title);
        EXPECT_EQ(mission.displayState, 2);
        // The id column means something different for each kind, so the kind decides which field
        // is compared. Kinds without an id of their own must not carry an equipment id.
        switch (row.kind) {
        case MissionTypeSellCertainProductType:
        case MissionTypeUpgradePlant: EXPECT_EQ(mission.productType, row.id); break;
        case MissionTypeBuyItem:
        case MissionTypeBuyItemUpgrade: EXPECT_EQ(mission.equipmentId, row.id); break;
        case MissionTypeBuyMachine:
        case MissionTypeBuyMachineUpgrade: EXPECT_EQ(mission.machineId, row.id); break;
        case MissionTypeBuyAccessory: EXPECT_EQ(mission.accessoryId, row.id); break;
        default: EXPECT_EQ(mission.equipmentId, EquipmentIdNone); break;
        }
    }
    // The plant title depends on the level at creation.
    data->getGeneralInfo()->playerLevel = 30;
    // In the rows above, the same plant type had a title at player level 9. At level 30 it gets an
    // empty one.
    EXPECT_EQ(MissionData::missionDataForAnyPlantUpgrade(static_cast<ProductTypes>(120), 1)->title, "");
}

// The mission of level 3 asks for one batch of machine 1, so its target grows with that machine's
// product level. This differs from the ratio targets, which can only fall once they are settled.
TEST_F(MissionsTest, BatchTargetFollowsTheMachineWhileTheScoreStays)
{
    auto info = managerAtLevel(3);
    const auto machine = data->machineDataWithIdNumber(1);
    ASSERT_TRUE(machine);
    machine->productLevel = 0;
    // The manager was built before the product level was set to 0, so the missions are built again
    // to take their target from it.
    info->updateCurrentMissions();
    const int32_t first = info->missions[0]->target;
    EXPECT_EQ(first, info->productCountWithMachineId(static_cast<MachineIds>(1), 0));
    info->productSold(productOfType(100), 3);
    machine->productLevel = 3;
    // The upgrade builds the missions anew. The 3 products sold are still there afterwards because
    // the score is kept in the player's record, not only in the mission.
    info->machineUpgraded(static_cast<MachineIds>(1));
    EXPECT_GT(info->missions[0]->target, first);
    EXPECT_EQ(info->missions[0]->target, info->productCountWithMachineId(static_cast<MachineIds>(1), 3));
    EXPECT_EQ(info->missions[0]->score, 3);
}

TEST_F(MissionsTest, RatioTargetsFromThePlayersMachines)
{
    auto info = managerAtLevel(15);
    // Batches of 60, 40, 40 and 20: the three biggest sum to 140.
    ownMachines({{1, 5}, {2, 3}, {3, 4}, {4, 1}});
    // Checks the batch sizes that the expected targets are worked out from, so a changed machine
    // table fails here and not as a puzzling target further down.
    ASSERT_EQ(info->productCountWithMachineId(static_cast<MachineIds>(1), 5), 60);
    ASSERT_EQ(info->productCountWithMachineId(static_cast<MachineIds>(4), 1), 20);
    struct Case {
        float ratio;
        int32_t target;
    };
    // Steps of 10 up to 500 (210 and 490 are no multiples of 20), of 50 above.
    for (const Case c : {Case{3.0f, 420}, Case{1.5f, 210}, Case{3.5f, 490}, Case{11.0f, 1550}, Case{3.5714f, 500},
                         Case{3.5786f, 500}, Case{3.75f, 550}, Case{0.0f, 10}, Case{-2.0f, 10}}) {
        // The target is 140 times the ratio, brought to the nearest step. 3.5786 gives about 501,
        // which falls back to 500; 3.75 gives 525, which goes up to 550; 11 gives 1540, which
        // becomes 1550. A ratio of zero or less ends at the smallest target, 10.
        EXPECT_EQ(info->anyProductTargetWithRatio(c.ratio), c.target) << "ratio " << c.ratio;
    }
    ownMachines({});
    // With no machine there is no batch to multiply, and the smallest target holds again.
    EXPECT_EQ(info->anyProductTargetWithRatio(3.0f), 10);

    // A type's target: one batch of its machine without the bonus, bought or not.
    ownMachines({});
    // Machine 2 stays unbought but still sets the target: its batch of 20 at product level 1,
    // times 2, is 40.
    data->machineDataWithIdNumber(2)->productLevel = 1;
    const auto type2 = static_cast<ProductTypes>(data->machineDataWithIdNumber(2)->productType());
    EXPECT_EQ(info->productTargetWithRatio(2.0f, type2), 40);
    EXPECT_EQ(info->productTargetWithRatio(0.0f, type2), 10);
    // 30 at a ratio of 3 means that a batch of 10 is assumed for this type.
    EXPECT_EQ(info->productTargetWithRatio(3.0f, static_cast<ProductTypes>(9990)), 30);
}

TEST_F(MissionsTest, SettledRatioTargetOnlyFalls)
{
    // The machines have to be cleared before the manager is built, because building it settles the
    // target and stores it in the record.
    ownMachines({});
    auto info = managerAtLevel(15);
    EXPECT_EQ(info->missions[0]->target, 10);
    EXPECT_EQ(data->getGeneralInfo()->anyProductMissionTarget, 10);
    ownMachines({{1, 5}});
    // Machine 1 at level 5 has a batch of 60, which would ask for far more than 10. The smaller
    // stored target wins, so buying a machine never makes a running mission harder.
    info->machineBought(static_cast<MachineIds>(1));
    EXPECT_EQ(info->missions[0]->target, 10);

    // A level-up settles afresh; then a smaller set of machines lowers the stored target.
    data->getGeneralInfo()->playerLevel = 17;
    // The new level does not keep the stored 10: the batch of 60 times this level's ratio of 4
    // gives 240.
    info->playerLevelUpped();
    EXPECT_EQ(info->missions[0]->target, 240);
    ownMachines({{1, 1}});
    // The batch is now 20, and 20 times 4 is 80. That is below the stored 240, so both the mission
    // and the record go down.
    info->machineBought(static_cast<MachineIds>(1));
    EXPECT_EQ(info->missions[0]->target, 80);
    EXPECT_EQ(data->getGeneralInfo()->anyProductMissionTarget, 80);
}

// Level 1 asks for one product of type 100, so the first sale reaches the target.
TEST_F(MissionsTest, SaleToTheTargetCompletesOnce)
{
    auto info = managerAtLevel(1);
    EXPECT_FALSE(info->areAllMissionsCompleted());
    info->productSold(productOfType(100), 1);
    EXPECT_TRUE(info->missions[0]->isCompleted);
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(completed(), 1);
    // Saves were cleared when the manager was built, so this entry can only come from the sale.
    EXPECT_TRUE(saved().count(GameData::kGeneralInfoKey));
    EXPECT_TRUE(info->areAllMissionsCompleted());
    // Sales after completion still add to the score, 1 + 2 = 3, without a cap at the target, but
    // they send neither event again.
    info->productSold(productOfType(100), 2);
    EXPECT_EQ(info->missions[0]->score, 3);
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(completed(), 1);
}

TEST_F(MissionsTest, SaleCountsForItsTypeAndForAnyProduct)
{
    auto info = managerAtLevel(81); // sell any 3000, sell 400 x4, sell 350 x4
    info->productSold(productOfType(400), 25);
    EXPECT_EQ(info->missions[0]->score, 25);
    EXPECT_EQ(info->missions[1]->score, 25);
    EXPECT_EQ(info->missions[2]->score, 0);
    // One sale counted for two missions, and each of them sends its own changed event.
    EXPECT_EQ(changed(), 2);
    EXPECT_EQ(completed(), 0);
    EXPECT_EQ(data->getGeneralInfo()->missionScores[1], 25);
}

TEST_F(MissionsTest, PlantLevelCompletesAtTheThresholdOfTheLevel)
{
    auto info = managerAtLevel(8); // plant 120 first
    // The second argument is the plant's new level and becomes the score. A score of 1 already
    // equals the target of 1, yet nothing completes, because this hook compares the plant level
    // with the threshold of the player level, which is 2 at level 8.
    info->productPlant(static_cast<ProductIds>(3401), 1);
    EXPECT_EQ(info->missions[0]->score, 1);
    EXPECT_FALSE(info->missions[0]->isCompleted);
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(completed(), 0);
    info->productPlant(static_cast<ProductIds>(3401), 2);
    EXPECT_TRUE(info->missions[0]->isCompleted);
    EXPECT_EQ(completed(), 1);
    // The score of 2 meets target 1, so the next rebuild marks it done as well.
    info->updateCurrentMissions();
    EXPECT_TRUE(info->missions[0]->isCompleted);
}

// Goes through all levels, so a plant mission that turns up at another level, or is missing from a
// threshold level, is noticed as well.
TEST_F(MissionsTest, EveryLevelWithAPlantMissionCompletesItAtItsOwnThresholdOnly)
{
    // Player levels 8 and 9 need plant level 2, 13 and 14 level 3, 19 and 20 level 4; elsewhere a plant scores
    // but completes nothing.
    const std::map<int32_t, int> thresholds = {{8, 2}, {9, 2}, {13, 3}, {14, 3}, {19, 4}, {20, 4}};
    std::map<int32_t, int> seen;
    for (int32_t level = 1; level <= 105; ++level) {
        // A new level starts from empty score slots, as a level-up leaves them.
        data->getGeneralInfo()->missionScores = {};
        auto info = managerAtLevel(level);
        // The size of the list stands for not found, as no mission can have that index.
        std::size_t index = info->missions.size();
        for (std::size_t i = 0; i < info->missions.size(); ++i)
            if (info->missions[i]->missionType == MissionTypeUpgradePlant)
                index = i;
        if (index == info->missions.size())
            continue;
        SCOPED_TRACE("player level " + std::to_string(level));
        // The reference stays good because productPlant scores the mission in place. A call that
        // builds the missions anew would replace the object behind it.
        const MissionData& mission = *info->missions[index];
        const auto found = thresholds.find(level);
        if (found == thresholds.end()) {
            // Plant level 9 is above every threshold in the map, so it would complete the mission
            // if this player level had one of them.
            info->productPlant(static_cast<ProductIds>(3401), 9);
            EXPECT_FALSE(mission.isCompleted);
            EXPECT_EQ(completed(), 0);
            continue;
        }
        seen[level] = found->second;
        info->productPlant(static_cast<ProductIds>(3401), found->second - 1);
        EXPECT_FALSE(mission.isCompleted) << "one below the threshold";
        EXPECT_EQ(completed(), 0);
        EXPECT_EQ(changed(), 1);
        info->productPlant(static_cast<ProductIds>(3401), found->second);
        EXPECT_TRUE(mission.isCompleted) << "at the threshold";
        EXPECT_EQ(completed(), 1);
    }
    // The loop skips levels without a plant mission, so without this check a threshold level that
    // had lost its mission would go unnoticed.
    EXPECT_EQ(seen, thresholds) << "each threshold level has its plant mission";
}

TEST_F(MissionsTest, ProgressSurvivesARestart)
{
    auto info = managerAtLevel(6); // sell any 30 first
    info->productSold(productOfType(100), 12);
    const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
    // Wipes the live data between saving and loading, so the 12 sold can only come back out of the
    // saved sections.
    data->resetCurrentGameProgressWithDefaultData();
    data->updateGameProgressWithDictionary(json11::Json(sections));
    // The level decides which missions are built, so the stored score means nothing unless the
    // level has come back too.
    ASSERT_EQ(data->playerLevel(), 6);

    auto restarted = LevelProgressionInfo::create();
    EXPECT_EQ(restarted->missions[0]->score, 12);
    EXPECT_FALSE(restarted->missions[0]->isCompleted);
    // Drops whatever was sent while the new manager was built. The 18 sold next bring the score to
    // 12 + 18 = 30, the target.
    events.clear();
    restarted->productSold(productOfType(100), 18);
    EXPECT_TRUE(restarted->missions[0]->isCompleted);
    EXPECT_EQ(completed(), 1);
}

// These missions keep no count of their own: the hook only starts a new look at the record. Each
// test step therefore changes the record first and calls the hook afterwards.
TEST_F(MissionsTest, StateMissionsAreReadFromThePlayersRecords)
{
    // Level 49: sell any x11, buy the flying trap (a special item), harpoon 3's rope to 2.
    auto info = managerAtLevel(49);
    EXPECT_TRUE(info->missions[1]->isCompleted) << "special items count as bought";
    const auto harpoon = data->equipmentDataWithId(EquipmentIdHarpoon3);
    ASSERT_TRUE(harpoon);
    harpoon->upgradeLevel2 = 1;
    info->itemUpgraded(EquipmentIdHarpoon3);
    EXPECT_EQ(info->missions[2]->score, 1);
    EXPECT_FALSE(info->missions[2]->isCompleted);
    events.clear();
    harpoon->upgradeLevel2 = 2;
    info->itemUpgraded(EquipmentIdHarpoon3);
    EXPECT_TRUE(info->missions[2]->isCompleted);
    // The trap and the rope are both met, and every pass over the record announces both: 2 after
    // this call and 4 after the next. A sale, in contrast, announces its mission only once.
    EXPECT_EQ(completed(), 2) << "every met mission is announced again";
    info->itemUpgraded(EquipmentIdHarpoon3);
    EXPECT_EQ(completed(), 4);
}

TEST_F(MissionsTest, AMachineUpgradeMissionIsDoneAtExactlyItsTargetLevel)
{
    auto info = managerAtLevel(43); // mission 3: the squeezer (machine 20) upgraded
    ASSERT_EQ(info->missions[3]->missionType, MissionTypeBuyMachineUpgrade);
    // The level to reach is in levelTarget; the plain target of this mission is 1, as the table
    // rows show. The score is the machine's current level.
    const int32_t target = info->missions[3]->levelTarget;
    // Keeps target - 1 from going negative. ownMachines stores the level in an unsigned byte,
    // where -1 would turn into 255.
    ASSERT_GE(target, 1);
    // Each upgrade builds the missions again: they are read anew after it.
    for (const auto& [level, done] : {std::pair{target - 1, false}, std::pair{target, true}}) {
        SCOPED_TRACE(testing::Message() << "machine level " << level << " of " << target);
        ownMachines({{20, level}});
        info->machineUpgraded(static_cast<MachineIds>(20));
        EXPECT_EQ(info->missions[3]->score, level);
        EXPECT_EQ(info->missions[3]->isCompleted, done);
        // Met missions are announced on each rebuild, so these counts also show that no other
        // mission of the level is met in either pass.
        EXPECT_EQ(completed(), done ? 1 : 0);
    }
}

TEST_F(MissionsTest, EachMissionKeepsItsScoreAndTargetInItsOwnSlotOfThePlayersRecord)
{
    // Level 33: a sale of one type at each of the indexes 0, 1 and 2 (types 260, 240, 170). Stored targets
    // below the computed ones hold, so each mission shows the one of its own slot.
    const auto general = data->getGeneralInfo();
    // Set before the manager is built, since that is when stored targets are read. Three different
    // values are needed, as equal ones would hide a mix-up of the slots.
    general->productMissionTargets = {11, 12, 13};
    auto info = managerAtLevel(33);
    ASSERT_EQ(info->missions.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(info->missions[i]->missionType, MissionTypeSellCertainProductType) << i;
        EXPECT_EQ(info->missions[i]->target, static_cast<int32_t>(11 + i)) << "mission " << i;
    }
    const int32_t types[] = {260, 240, 170};
    for (std::size_t i = 0; i < 3; ++i)
        info->productSold(productOfType(types[i]), static_cast<int>(i) + 1);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(general->missionScores[i], static_cast<int32_t>(i) + 1) << "slot " << i;
    EXPECT_EQ(general->missionScores[4], 0) << "the shared last slot holds none of them";
}

TEST_F(MissionsTest, OwnAccessoriesScoreIsCappedAtTheTarget)
{
    auto info = managerAtLevel(84); // own 6 accessories last
    ownAccessories(5);
    // The score is the number of accessories owned, read from the player data, so the id passed in
    // does not matter.
    info->accessoryBought(AccessoryIdNone);
    EXPECT_EQ(info->missions[2]->score, 5);
    EXPECT_FALSE(info->missions[2]->isCompleted);
    ownAccessories(6);
    info->accessoryBought(AccessoryIdNone);
    EXPECT_TRUE(info->missions[2]->isCompleted);
    EXPECT_EQ(info->missions[2]->score, 6);
    ownAccessories(8);
    info->accessoryBought(AccessoryIdNone);
    // 8 are owned but the score stays at the target of 6, unlike a sales score, which runs past
    // its target.
    EXPECT_EQ(info->missions[2]->score, 6);
}

TEST_F(MissionsTest, LevelUpStartsTheNewLevelsMissions)
{
    auto info = managerAtLevel(6);
    // Fills score slot 0 at level 6, so the zero expected after the level-up proves that it was
    // cleared.
    info->productSold(productOfType(100), 30);
    // Tops the drones up to 2 whatever number a new player starts with.
    while (data->currentDroidCountForDroidType(DroidTypeNormal) < 2)
        data->droidBoughtWithType(DroidTypeNormal, false);
    data->getGeneralInfo()->productMissionTargets = {7, 7, 7};
    // The player data has to be at the new level before the manager hears of it, because it builds
    // the missions for the level it finds there.
    data->playerLeveledUp();
    ASSERT_EQ(data->playerLevel(), 7);
    events.clear();
    clearSaved();
    info->playerLevelUpped();
    // Level 7: buy machine 3, harpoon rope to 1, own 2 drones.
    EXPECT_EQ(data->getGeneralInfo()->missionScores[0], 0);
    EXPECT_EQ(data->getGeneralInfo()->productMissionTargets, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_TRUE(info->missions[2]->isCompleted);
    // The 2 drones owned beforehand are kept as the base, although they already meet the target. A
    // finished upgrade track behaves differently and keeps no base.
    EXPECT_EQ(info->missions[2]->baseScore, 2);
    EXPECT_EQ(data->getGeneralInfo()->missionBaseScores[2], 2);
    EXPECT_EQ(info->missions[0]->baseScore, 0);
    EXPECT_TRUE(saved().count(GameData::kGeneralInfoKey));
}

TEST_F(MissionsTest, ALevelCountsItsUpgradeMissionsFromTheLevelReachedBeforeIt)
{
    // Level 24, mission 2: machine 9 to level 2; level 49, mission 2: harpoon 3's rope to 2. A track already at
    // its target keeps no base.
    const struct {
        int32_t level;
        int reached;
        int32_t base;
    } cases[] = {{24, 1, 1}, {24, 2, 0}, {49, 1, 1}, {49, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", reached " << c.reached);
        // The record is shared by all four cases, so a base left by one would otherwise show up in
        // the next.
        data->getGeneralInfo()->missionBaseScores.fill(0);
        // Only the track that the case is about gets a level; the other one is put back to 0.
        ownMachines({{9, c.level == 24 ? c.reached : 0}});
        data->equipmentDataWithId(EquipmentIdHarpoon3)->upgradeLevel2 = c.level == 49 ? c.reached : 0;
        auto info = managerAtLevel(c.level);
        // The level is already in the record, so this call only does the work of a level-up: it
        // takes the base from the track. Machine 9 at level 1 of 2 gives a base of 1, and at 2 of
        // 2 it gives 0.
        info->playerLevelUpped();
        EXPECT_EQ(info->missions[2]->baseScore, c.base);
        EXPECT_EQ(data->getGeneralInfo()->missionBaseScores[2], c.base);
        // The next start reads the base back from the record.
        EXPECT_EQ(LevelProgressionInfo::create()->missions[2]->baseScore, c.base);
    }
}

// Above level 105 the list holds one mission of no kind, which none of the hooks may touch.
TEST_F(MissionsTest, AboveTheLastLevelNothingScores)
{
    auto info = managerAtLevel(106);
    ASSERT_EQ(info->missions.size(), 1u);
    info->productSold(productOfType(100), 50);
    info->zombieCaught(ZombieIdNone, EquipmentIdHarpoon1);
    info->productPlant(static_cast<ProductIds>(3401), 9);
    info->testUpdateAllMissionScore();
    // Neither counter can be negative, so a sum of 0 means that neither event was sent.
    EXPECT_EQ(changed() + completed(), 0);
    EXPECT_EQ(info->missions[0]->score, 0);
    EXPECT_EQ(data->getGeneralInfo()->missionScores, (std::array<int32_t, 5>{}));
    // The placeholder has target 1 and score 0, so it is never met and the level never counts as
    // finished.
    EXPECT_FALSE(info->areAllMissionsCompleted());
}

// The other side of the limit tested above: 105 still belongs to the table, so a sale has to reach
// both the mission and its slot.
TEST_F(MissionsTest, AtTheLastLevelMissionsStillScore)
{
    auto info = managerAtLevel(105); // mission 1: sell any 7500
    ASSERT_EQ(info->missions[1]->missionType, MissionTypeSellAnyProducts);
    info->productSold(productOfType(100), 5);
    EXPECT_EQ(info->missions[1]->score, 5);
    EXPECT_EQ(data->getGeneralInfo()->missionScores[1], 5);
}

TEST_F(MissionsTest, BuyingTheMissionsMachineOrAccessoryCompletesIt)
{
    const struct {
        int32_t level;
        std::size_t index;
        void (*buy)(GameData&);
    } cases[] = {
        {82, 0, [](GameData& d) { d.machineDataWithIdNumber(39)->bought = true; }},
        {18, 1, [](GameData& d) { d.accessoryDataWithId(static_cast<AccessoryIds>(2))->bought = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // Takes machine 39 away, so the first check of the squeezer case really starts from a
        // machine that is not bought.
        ownMachines({});
        auto info = managerAtLevel(c.level);
        EXPECT_FALSE(info->missions[c.index]->isCompleted) << "not bought yet";
        c.buy(*data);
        // The purchase was written straight into the record and no hook was called, so the
        // missions have to be built again to see it.
        info->updateCurrentMissions();
        EXPECT_TRUE(info->missions[c.index]->isCompleted);
        EXPECT_EQ(info->missions[c.index]->score, 1);
    }
}

TEST_F(MissionsTest, AStoredScoreOfExactlyTheTargetIsCompletedOnTheNextStart)
{
    // Level 1: sell one product of type 100.
    data->getGeneralInfo()->missionScores[0] = 1;
    auto info = managerAtLevel(1);
    ASSERT_EQ(info->missions[0]->target, 1);
    EXPECT_TRUE(info->missions[0]->isCompleted);
}

TEST_F(MissionsTest, CatchMissionCountsEachCatch)
{
    // No level asks for catches, but the hook serves such a mission all the same.
    auto info = managerAtLevel(1);
    // The sales factory is used only to get a mission with a target of 2; the next line turns it
    // into a catch mission.
    auto catching = MissionData::missionDataForSellAnyProductsWithCount(2);
    catching->missionType = MissionTypeCatchZombies;
    // Replaces the list of level 1. Nothing after this may rebuild the missions, or the catch
    // mission would be lost.
    info->missions = {catching};
    info->zombieCaught(ZombieIdNone, EquipmentIdHarpoon1);
    EXPECT_EQ(catching->score, 1);
    EXPECT_EQ(changed(), 0);
    info->zombieCaught(ZombieIdNone, EquipmentIdHarpoon1);
    EXPECT_TRUE(catching->isCompleted);
    EXPECT_EQ(completed(), 1);
    info->zombieCaught(ZombieIdNone, EquipmentIdHarpoon1);
    EXPECT_EQ(changed(), 2);
    // The third catch is past the target of 2 and must not complete the mission a second time.
    EXPECT_EQ(completed(), 1);
}

TEST_F(MissionsTest, MetMissionsCountAsCompletedWithoutTheFlag)
{
    auto info = managerAtLevel(41);
    for (std::size_t i = 0; i < info->missions.size(); ++i) {
        // Puts each mission into a state where only its numbers say it is done.
        // areAllMissionsCompleted has to compare score and target itself and not rely on the flag
        // alone.
        info->missions[i]->isCompleted = false;
        info->missions[i]->score = info->missions[i]->target;
    }
    EXPECT_TRUE(info->areAllMissionsCompleted());
}

} // namespace
