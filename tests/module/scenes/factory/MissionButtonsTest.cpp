// The missions board's rows as buttons: a tap on a row leads to where its mission is made (a shop view, the
// machine's row, the home base's level-up); a done mission's row leads nowhere.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/GameState.h"
#include "module/guide/MissionData.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/shop/ShopScreen.h"

#include <vector>

namespace {

// Puts chosen missions on the factory's missions board, presses their rows and checks which road
// the scene took: the shop opened at a view, the factory scrolled, or another scene was asked for.
// One test taps the row on the screen through its touch rectangle, the other hands `buttonPressed`
// a button made from an id. The mission array belongs to the shared `LevelProgressionInfo` and
// outlives the scene, so both tests put the old missions back before they drop the factory. Scene
// changes are caught by an observer.
class FactoryMissionButtons : public FactoryTest {};

TEST_F(FactoryMissionButtons, ATapOnARowLeadsWhereItsMissionIsMade)
{
    // A row names one outcome, and the checks below test all the roads against it, so a row also
    // proves that the other roads were not taken.
    enum class Leads { Shop, Scroll, HomeBase, Nowhere };
    const struct {
        const char* what;
        std::shared_ptr<MissionData> mission;
        Leads leads;
        // Compared only when the shop has opened; in the other rows the value is a filler.
        ShopViews view;
    } rows[] = {
        {"a gun", MissionData::missionDataForBuyingItem(EquipmentIdNetGun), Leads::Shop, SHOP_VIEW_EQUIPMENT},
        {"a gun's upgrade", MissionData::missionDataForBuyingItemUpgrade(EquipmentIdHarpoon1, 1, MissionUpgradeTypePower), Leads::Shop,
         SHOP_VIEW_EQUIPMENT},
        // Opened on the consumables, the shop then selects the item, which moves it to its equipment view.
        {"a special bait", MissionData::missionDataForBuyingItem(EquipmentIdTranquilizerBait), Leads::Shop, SHOP_VIEW_EQUIPMENT},
        {"a machine", MissionData::missionDataForBuyingMachine(static_cast<MachineIds>(2)), Leads::Shop, SHOP_VIEW_SQUEEZERS},
        {"a machine's upgrade", MissionData::missionDataForBuyingMachineUpgrade(static_cast<MachineIds>(1), 2), Leads::Shop,
         SHOP_VIEW_SQUEEZERS},
        {"an accessory", MissionData::missionDataForBuyingAccessory(AccessoryIdFirst), Leads::Shop, SHOP_VIEW_EXTRAS},
        {"a drone", MissionData::missionDataForBuyingDroidWithCount(2), Leads::Shop, SHOP_VIEW_DRONES},
        {"any sales", MissionData::missionDataForSellAnyProductsWithCount(5), Leads::Scroll, SHOP_VIEW_MAIN_MENU},
        {"a plant's level", MissionData::missionDataForAnyPlantUpgrade(static_cast<ProductTypes>(0), 1), Leads::HomeBase,
         SHOP_VIEW_MAIN_MENU},
        {"done", MissionData::missionDataForBuyingDroidWithCount(2), Leads::Nowhere, SHOP_VIEW_MAIN_MENU},
    };
    std::vector<int32_t> requested;
    SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
    // A shared pointer runs its deleter even when it holds null, so this cleans up at the end of
    // the test, also when an assertion leaves early. Being declared after `requested`, it removes
    // the observer before the vector it refers to is gone.
    const std::shared_ptr<void> quiet(nullptr, [](void*) {
        SceneChanger::setObserver({});
        GameState::sharedState()->openHomeLevelUp = false;
    });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.mission);
        ASSERT_TRUE(enter());
        // Cleared after entering, so that the comparison sees only what the tap asked for.
        requested.clear();
        GameState::sharedState()->openHomeLevelUp = false;
        seconds(1.0);
        auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
        ASSERT_FALSE(missions.empty());
        const auto kept = missions[0];
        missions[0] = row.mission;
        // The "done" row has the same kind of mission as the drone row, so completion alone makes
        // the difference between the shop and nothing.
        row.mission->isCompleted = row.leads == Leads::Nowhere;
        const auto button = factory->missionButtons[0];
        ASSERT_TRUE(button && button->getContainerNode());
        // The rectangle is in the space of the button's container, so its middle has to be
        // converted to world coordinates before the tap.
        const engine::Rect& rect = button->touchRect;
        // Kept for the comparison below, which accepts either an action still running or a
        // position already changed, as a scroll may be at either stage after a tenth of a second.
        const float scrolled = factory->scrollNode->getPositionY();
        tapAt(button->getContainerNode()->convertToWorldSpace({rect.midX(), rect.midY()}));
        seconds(0.1);
        EXPECT_EQ(static_cast<bool>(factory->shopScreen), row.leads == Leads::Shop);
        if (factory->shopScreen) {
            EXPECT_EQ(factory->shopScreen->currentView, row.view);
        }
        EXPECT_EQ(factory->scrollNode->getNumberOfRunningActions() > 0 || factory->scrollNode->getPositionY() != scrolled,
                  row.leads == Leads::Scroll)
            << "the view scrolls only for a sales mission";
        // Compares the whole list: exactly one request for the home base, and none at all on the
        // other roads.
        EXPECT_EQ(requested, row.leads == Leads::HomeBase ? std::vector<int32_t>{SCENE_HOME_BASE} : std::vector<int32_t>{});
        EXPECT_EQ(GameState::sharedState()->openHomeLevelUp, row.leads == Leads::HomeBase) << "the home base opens its level-up";
        missions[0] = kept;
        factory.reset();
        frames(2);
    }
}

TEST_F(FactoryMissionButtons, EachRowsTwoButtonsPressTheirOwnRowsMission)
{
    ASSERT_TRUE(enter());
    std::vector<int32_t> ids;
    for (const auto& button : factory->buttons)
        if (button->buttonKind == KioskScene::kMissionButton)
            ids.push_back(button->buttonId);
    EXPECT_EQ(ids, (std::vector<int32_t>{17, 18, 19, 20, 21, 22})) << "three rows, two buttons each";
    factory.reset();
    frames(2);

    // Ids 17 to 19 and 20 to 22 are the three rows' two buttons each (the row and its icon).
    const struct {
        int32_t id;
        // False means that the view must scroll instead, which is the middle row's sales mission.
        bool shop;
        ShopViews view;
    } cases[] = {{17, true, SHOP_VIEW_EQUIPMENT}, {20, true, SHOP_VIEW_EQUIPMENT}, {18, false, SHOP_VIEW_MAIN_MENU},
                 {21, false, SHOP_VIEW_MAIN_MENU}, {19, true, SHOP_VIEW_DRONES},   {22, true, SHOP_VIEW_DRONES}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(enter());
        seconds(1.0);
        auto& missions = LevelProgressionInfo::sharedInfo()->currentMissionArray();
        // A copy, not a reference: the next statement replaces the whole shared array, and this is
        // what restores it.
        const auto kept = missions;
        missions = {MissionData::missionDataForBuyingItem(EquipmentIdNetGun), MissionData::missionDataForSellAnyProductsWithCount(5),
                    MissionData::missionDataForBuyingDroidWithCount(2)};
        const float scrolled = factory->scrollNode->getPositionY();
        // Carries just the id and the kind, so the test shows that these two are enough to find
        // the mission.
        auto button = ButtonData::create();
        button->buttonId = c.id;
        button->buttonKind = KioskScene::kMissionButton;
        factory->buttonPressed(button);
        seconds(0.1);
        ASSERT_EQ(static_cast<bool>(factory->shopScreen), c.shop);
        if (factory->shopScreen) {
            EXPECT_EQ(factory->shopScreen->currentView, c.view);
        }
        EXPECT_EQ(factory->scrollNode->getNumberOfRunningActions() > 0 || factory->scrollNode->getPositionY() != scrolled, !c.shop)
            << "the sales mission's row scrolls the view";
        missions = kept;
        factory.reset();
        frames(2);
    }
}

} // namespace
