// Equipment and accessories: text ids, stock caps by the arsenal, upgrades, aim angles, selections and
// the accessory counts.

#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/AccessoryInfo.h"
#include "module/data/tables/ItemsInfo.h"

namespace {

class EquipmentTest : public RulesTest {
protected:
    // Dereferenced without a check, so the id must exist in the record.
    GameDataForEquipment& item(int32_t id) { return *data->equipmentDataWithId(id); }
    // Sets the level of plant 4 directly, without going through an upgrade, so a test can jump to
    // any level.
    void setArsenalLevel(uint8_t level) { data->getHomeData()->plants[4]->plantLevel = level; }
};

TEST_F(EquipmentTest, ArsenalLevelCapsItsProducts)
{
    struct Case {
        uint8_t arsenalLevel;
        int32_t cap;
    };
    // The cap rises by five at levels 4, 7 and 9. The steps are not evenly spaced, so the levels
    // just before and at each one are listed.
    for (const Case c : {Case{1, 5}, Case{3, 5}, Case{4, 10}, Case{6, 10}, Case{7, 15}, Case{8, 15}, Case{9, 20}})
    {
        setArsenalLevel(c.arsenalLevel);
        for (const int32_t id : {5, 12, 18, 19, 20, 21, 24})
            EXPECT_EQ(data->getMaxAmmoForEquipmen(id), c.cap) << int(c.arsenalLevel) << " " << id;
    }
    // Level 5 caps the stock at 10, so 8 + 5 = 13 is cut to 10. The same purchase with true
    // ignores that cap and gives 10 + 5 = 15.
    setArsenalLevel(5);
    item(20).amount = 8;
    data->buyFiveAmmoForEquipment(20, 5, false);
    EXPECT_EQ(item(20).amount, 10);
    EXPECT_EQ(saved().count(GameData::kEquipmentInfoKey), 1u);
    data->buyFiveAmmoForEquipment(20, 5, true);
    EXPECT_EQ(item(20).amount, 15);
}

TEST_F(EquipmentTest, StocksStayWithinASignedByte)
{
    // 120 + 20 = 140 does not fit a signed byte, whose largest value is 127; without the clamp it
    // would wrap to a negative stock.
    item(19).amount = 120;
    data->buyOneAmmoForEquipment(19, 20);
    EXPECT_EQ(item(19).amount, 127);
    // True lifts the arsenal's cap but not the limit of the byte.
    data->buyFiveAmmoForEquipment(19, 100, true);
    EXPECT_EQ(item(19).amount, 127);
    // Using an item that has run out must leave zero, not -1.
    item(19).amount = 0;
    data->itemUsedWithEquipmentWithId(19);
    EXPECT_EQ(item(19).amount, 0);
}

TEST_F(EquipmentTest, SecondaryUpgradeBonusIsCapped)
{
    // The net gun's cap follows its first level: 4 + level x 4.
    auto& net = item(4);
    net.upgradeLevel1 = 0;
    net.amount = 4;
    data->equipmentUpgradedSecondaryWeapon1(4);
    EXPECT_EQ(net.upgradeLevel1, 1);
    // The cap uses the level after the upgrade: 4 + 1 x 4 = 8, so the bonus of 3 fits. With the
    // old level 0 the cap would be 4.
    EXPECT_EQ(net.amount, 7);
    net.amount = 7;
    data->equipmentUpgradedSecondaryWeapon1(4);
    // At level 2 the cap is 4 + 2 x 4 = 12, which the stock reaches from 7.
    EXPECT_EQ(net.amount, 12);
    for (int i = 0; i < 6; ++i)
        data->equipmentUpgradedSecondaryWeapon1(4);
    EXPECT_EQ(net.upgradeLevel1, ItemsInfo::infoWithEquipmentId(EquipmentIdNetGun)->maxUpgradeLevel1);
    // The tranquilizer gets no stock bonus.
    item(5).amount = 2;
    data->equipmentUpgradedSecondaryWeapon1(5);
    EXPECT_EQ(item(5).amount, 2);
}

TEST_F(EquipmentTest, AimAngleFollowsTheHarpoonLevel)
{
    data->updateSelectedPrimaryWeaponWithId(0);
    EXPECT_FLOAT_EQ(data->weaponDefaultAngleWithId(0), 5);
    // Five upgrades bring the angle of weapon 0 from 5 down to 3.
    for (int i = 0; i < 5; ++i)
        data->equipmentUpgradedGeneralLevel1(0);
    EXPECT_FLOAT_EQ(data->weaponDefaultAngleWithId(0), 3);
    EXPECT_FLOAT_EQ(data->weaponDefaultAngleWithId(8), 40);
    // Written straight into the record. Accessory 21 lowers the angles on top of the upgrades:
    // weapon 0 goes from 3 to 0 and weapon 8 from 40 to 30.
    data->getMiscData()->selectedAccessoryId = 21;
    EXPECT_FLOAT_EQ(data->weaponDefaultAngleWithId(0), 0);
    EXPECT_FLOAT_EQ(data->weaponDefaultAngleWithId(8), 30);
    EXPECT_FLOAT_EQ(data->weaponDefaultAngleWithId(4), 30);
}

TEST_F(EquipmentTest, SelectionsAndAccessories)
{
    EXPECT_EQ(data->getUnboughtAccessory(), 11);
    // The ship's id is looked up in the table. Zero means none was found, and the assertion then
    // stops the test before a wrong id is used.
    int32_t ship = 0;
    for (const auto& accessory : data->getAccessoryData()) {
        if (ItemsInfo::accessoryInfoWithId(static_cast<AccessoryIds>(accessory->accessoryId))->isShip)
            ship = accessory->accessoryId;
    }
    ASSERT_NE(ship, 0);
    // A known accessory is selected first, so a refused ship can be seen: the 3 stays and nothing
    // is saved. Ships have their own selection.
    data->updateSelectedAccessoryWithId(3);
    clearSaved();
    data->updateSelectedAccessoryWithId(ship);
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, 3);
    EXPECT_TRUE(saved().empty());
    data->updateSelectedShipWithId(ship);
    EXPECT_EQ(data->getMiscData()->selectedShipId, ship);

    const int32_t bought = data->numberOfBoughtAccessories();
    data->buyAccessoryWithId(11, true);
    EXPECT_EQ(data->numberOfBoughtAccessories(), bought + 1);
    EXPECT_NE(data->getUnboughtAccessory(), 11);
    EXPECT_EQ(saved().count(GameData::kAccessoryInfoKey), 1u);
    data->unlockAllAccessories();
    // With everything bought there is no unbought accessory left to offer, and the call answers 2.
    EXPECT_EQ(data->getUnboughtAccessory(), 2);
    EXPECT_EQ(data->totalNumberOfAccessories(), data->numberOfBoughtAccessories());
}

TEST_F(EquipmentTest, TextIdTranslations)
{
    // Negative ids are regular results of this translation.
    EXPECT_EQ(GameData::stringIdTranslatedEquipmentId("eM"), -1);
    EXPECT_EQ(GameData::stringIdTranslatedEquipmentId("eF"), -3);
    EXPECT_EQ(GameData::stringIdTranslatedPropId("eT"), 24);
    EXPECT_EQ(GameData::stringIdTranslatedPlayLevel("zb4"), 48);
    // An unknown level text gives 0 instead of an error.
    EXPECT_EQ(GameData::stringIdTranslatedPlayLevel("xx"), 0);
    EXPECT_TRUE(GameData::isValidEquipmentIdString("eV"));
    EXPECT_FALSE(GameData::isValidEquipmentIdString("eU"));
    EXPECT_FALSE(GameData::isValidEquipmentIdString("eP"));
    // The static translation gives 0 for this text while the lookup on the record gives 30, so one
    // cannot stand in for the other.
    EXPECT_EQ(GameData::stringIdTranslatedAccessoryId("aj"), 0);
    EXPECT_EQ(data->accessoryIdWithIdString("aj"), 30);
    EXPECT_EQ(GameData::stringIdTranslatedAccessoryId("ar"), 42);
    EXPECT_FALSE(GameData::isValidAccessoryIdString("ad"));
    EXPECT_TRUE(GameData::isValidAccessoryIdString("ae"));
    EXPECT_EQ(GameData::getAccessoryExtraLifeById(33), 10);
    EXPECT_EQ(GameData::getAccessoryExtraLifeById(43), 0);
    // Ids without extra lives, negative ones included, give 0.
    EXPECT_EQ(GameData::getAccessoryExtraLifeById(-1), 0);
}

} // namespace
