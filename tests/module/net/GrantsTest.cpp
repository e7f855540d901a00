// Reward entries granted through the account mirror into the player record, and their icons.

#include "tests/support/PlayerDataFixture.h"

#include <array>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/QVStoreData.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/net/GameDataNew.h"
#include "module/util/QVUtils.h"

namespace {

// Hands reward entries to the account mirror and compares the player record before and after. The
// type of an entry picks the kind of reward, while its sub type picks a resource, an item or a
// mode. Whether the amount and the multiplier count depends on the kind, so the tests pass
// multipliers above 1 even where they must have no effect. The icon test at the end needs no
// player and looks only at the entry.
class Grants : public NewPlayerTest {
protected:
    static QVStoreData entry(int32_t type, int32_t subType, int32_t num)
    {
        QVStoreData made;
        made.type = type;
        made.subType = subType;
        made.num = num;
        return made;
    }
    GameDataNew& mirror() { return *GameDataNew::sharedData(); }
    /// The four plant resources and the coins.
    std::array<int32_t, 5> wealth() const
    {
        // The order must match the slots of the gain arrays below, since the two are compared by
        // index.
        const auto& home = *data->getHomeData();
        return {home.power, home.smelting, home.laboratory, home.water, data->getGeneralInfo()->cash};
    }
    std::size_t storedOfKind(int32_t zombieId) const
    {
        std::size_t count = 0;
        for (const auto& zombie : data->getStoredZombies())
            count += zombie->zombieId == zombieId;
        return count;
    }
};

} // namespace

TEST_F(Grants, ResourcesAndCoinsGrowByTheEntryTimesTheMultiplier)
{
    struct Case {
        int32_t type, subType, num, times;
        std::array<int32_t, 5> gain; // power, smelting, laboratory, water, coins
    };
    // Type 0 raises the one resource its sub type names, so 5 times 2 for sub type 1 adds 10 to
    // smelting. Type 1 raises all four at once, and type 6 pays coins. The rows with zeros only
    // are sub types that give nothing.
    const std::vector<Case> cases{
        {0, 0, 5, 1, {5, 0, 0, 0, 0}},
        {0, 1, 5, 2, {0, 10, 0, 0, 0}},
        {0, 2, 30, 2, {0, 0, 60, 0, 0}},
        {0, 3, 4, 3, {0, 0, 0, 12, 0}},
        {0, 4, 5, 1, {0, 0, 0, 0, 0}},
        {1, 0, 7, 2, {14, 14, 14, 14, 0}},
        {1, 1, 7, 2, {0, 0, 0, 0, 0}},
        {6, 0, 40, 3, {0, 0, 0, 0, 120}},
        {6, 2, 40, 3, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Gains pile up from case to case, so each one is measured against the wealth just before
        // it.
        const auto before = wealth();
        // The result is true even for sub types that add nothing: it tells that the type is
        // handled here, not that something was gained.
        EXPECT_TRUE(mirror().getProduct(entry(c.type, c.subType, c.num), c.times));
        const auto after = wealth();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], c.gain[i]) << "type " << c.type << " sub type " << c.subType << " slot " << i;
    }
}

TEST_F(Grants, TheGoldBagPaysByPlayerLevelWhateverAmountAndTimes)
{
    // Both edges of every band: 1-10, 11-20, 21-30, 31-40, 41-50, 51-60, 61-106.
    const std::vector<std::pair<int32_t, int32_t>> bands{{1, 200},   {10, 200},  {11, 500},  {20, 500},  {21, 1000},
                                                         {30, 1000}, {31, 2000}, {40, 2000}, {41, 3000}, {45, 3000},
                                                         {50, 3000}, {51, 4000}, {60, 4000}, {61, 5000}, {106, 5000}};
    for (const auto& [level, coins] : bands) {
        data->setPlayerLevel(level);
        const int32_t before = data->getGeneralInfo()->cash;
        // An amount of 7 times 3 would give 21 if it counted. At level 1 the bag pays 200 all the
        // same.
        mirror().getProduct(entry(6, 1, 7), 3);
        EXPECT_EQ(data->getGeneralInfo()->cash - before, coins) << level;
    }
}

TEST_F(Grants, ZombiesAreStoredByKindOrConjuredFromABag)
{
    QVStoreData zombies = entry(2, ZombieIdFirstRegular, 2);
    zombies.quality = 3;
    zombies.level = 4;
    const std::size_t before = storedOfKind(ZombieIdFirstRegular);
    // Switched off first, so that the check below proves the grant itself turns it on.
    mirror().setShowGrantedZombies(false);
    mirror().getProduct(zombies, 2);
    // Two zombies times the multiplier 2 make four, all of the kind in the sub type.
    EXPECT_EQ(storedOfKind(ZombieIdFirstRegular) - before, 4u);
    ASSERT_EQ(mirror().grantedZombies().size(), 4u);
    EXPECT_EQ(mirror().grantedZombies()[0]->quality, 3);
    EXPECT_EQ(mirror().grantedZombies()[0]->level, 4);
    EXPECT_TRUE(mirror().showGrantedZombies());

    const std::size_t storedBefore = data->getStoredZombies().size();
    mirror().getProduct(entry(3, 0, 1), 3);
    // The list holds only the latest grant: 3 zombies and not 7, while the store keeps growing.
    EXPECT_EQ(mirror().grantedZombies().size(), 3u);
    EXPECT_EQ(data->getStoredZombies().size() - storedBefore, 3u);
}

TEST_F(Grants, ItemsAccessoriesAndPlayerLevel)
{
    // An equipment item's stock is raised without a cap but stays within its byte.
    std::shared_ptr<GameDataForEquipment> equipment;
    for (const auto& item : data->equipmentDataArray()) {
        if (GameData::isEquipment(item->equipmentId)) {
            equipment = item;
            break;
        }
    }
    // The loop may find no equipment item; the assertion stops the test before the null pointer is
    // used.
    ASSERT_TRUE(equipment);
    equipment->amount = 3;
    mirror().getProduct(entry(4, equipment->equipmentId, 2), 3);
    // 3 in stock plus 2 times 3 makes 9.
    EXPECT_EQ(equipment->amount, 9);
    mirror().getProduct(entry(4, equipment->equipmentId, 100), 2);
    // 9 plus 200 would be 209, which does not fit a signed byte, so the stock stops at 127 instead
    // of turning negative.
    EXPECT_EQ(equipment->amount, 127);
    // The changed stock is also queued for upload under its own key, with no upload called here.
    EXPECT_TRUE(NetDataMgr::getInstance()->pendingUploadBatch()->body["pairs"].object_items().count(GameData::kEquipmentInfoKey));
    // Granting an item the player has no record of changes nothing and does not crash.
    mirror().getProduct(entry(4, 99, 1), 1);

    int told = 0;
    const CustomListenerHandle listener = QVUtils::addCustomEventListenerCallWithVoid("al", [&] { ++told; });
    const auto accessory = data->accessoryDataWithId(5);
    ASSERT_TRUE(accessory);
    // The sub type is the accessory's id. It is bought and selected once, and listeners hear one
    // event, despite the amount of 9 and the multiplier of 4.
    mirror().getProduct(entry(5, 5, 9), 4);
    EXPECT_TRUE(accessory->bought);
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, 5);
    EXPECT_EQ(told, 1);

    // Mode 0 raises, mode 1 sets; the multiplier is not applied and the level stays within its range.
    data->setPlayerLevel(10);
    // The level goes from 10 to 12; with the multiplier of 5 applied it would be 20.
    mirror().getProduct(entry(8, 0, 2), 5);
    EXPECT_EQ(data->playerLevel(), 12);
    mirror().getProduct(entry(8, 1, 30), 5);
    EXPECT_EQ(data->playerLevel(), 30);
    // 30 plus 500 is cut to the top level, 106. The unknown mode 2 after it must leave that level
    // alone.
    mirror().getProduct(entry(8, 0, 500), 1);
    EXPECT_EQ(data->playerLevel(), 106);
    mirror().getProduct(entry(8, 2, 3), 1);
    EXPECT_EQ(data->playerLevel(), 106);
}

TEST_F(Grants, ServerKindsAndUnknownTypesGrantNothingHere)
{
    // Sends off whatever is pending first, so that a batch found at the end could only come from
    // the calls below.
    NetDataMgr::getInstance()->Uploaddata();
    const std::size_t sent = server->count();
    const auto before = wealth();
    for (const int32_t type : {7, 9, 10, -1})
        EXPECT_FALSE(mirror().getProduct(entry(type, 0, 5), 1)) << type;
    EXPECT_EQ(wealth(), before);
    EXPECT_FALSE(NetDataMgr::getInstance()->pendingUploadBatch());
    EXPECT_EQ(server->count(), sent);
}

TEST(RewardEntryIcons, FollowTypeAndSubType)
{
    struct Case {
        int32_t type, subType;
        const char* icon;
        float scale;
    };
    // Besides known pairs the table holds sub types out of range, which fall back to a general
    // icon: 7 for type 0, 4 for type 3 and 999 for type 4. For type 3 the picture number is one
    // above the sub type, so 1 gives bag 2.
    const std::vector<Case> cases{
        {0, 2, "reslaboratoryIcons.png", 0.7f},
        {0, 7, "activity_icon_resource.png", 1.0f},
        {1, 0, "activity_icon_resource.png", 1.0f},
        {2, -5, "gameplay_end_no_zombies_icon.png", 1.0f},
        {3, 1, "zombies_gift_bag_2.png", 1.0f},
        {3, 4, "currency_shop_coins_1.png", 1.0f},
        {4, 999, "equipment_icon_trap.png", 0.5f},
        {6, 1, "activity_icon_glod_bag.png", 0.7f},
        {7, 2, "activity_icon_special_zombie_part_4.png", 1.0f},
        {7, 3, "activity_icon_special_zombie_part_3.png", 1.0f},
        {9, 0, "premium_amount_icon_currency.png", 1.0f},
        {12, 0, "currency_shop_coins_1.png", 1.0f},
    };
    for (const Case& c : cases) {
        // A fresh entry for each case keeps the scale of the case before from hiding one that was
        // not set.
        QVStoreData made;
        // The call returns the icon's name and sets iconScale on the entry as well, so it must
        // come before the scale is checked.
        EXPECT_EQ(made.initProductName(c.type, c.subType), c.icon) << c.type << "/" << c.subType;
        EXPECT_FLOAT_EQ(made.iconScale, c.scale) << c.type << "/" << c.subType;
    }
}
