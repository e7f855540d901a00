// The arsenal's product view at its edges: the produce button at the stock limit and at the price, a tap on
// a tab, the guided production's top-up, the worker texts the arsenal and the other plants show, and the
// worker places by plant level.

#include "tests/module/scenes/shop/ShopFixture.h"

#include "module/scenes/shop/FacWeaponsTabBtn.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/ui/BuyButton.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/TextContainer.h"
#include "module/util/QVUtils.h"
#include "module/util/TextManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Opens the worker dialog of plant 4, brings stock and smelting to an edge value, rebuilds the
// product view and reads back the button, tabs and texts. The plant level is written before the
// dialog is created, and stock and smelting before the view is rebuilt or the button clicked. The
// later tests go on to the worker view and compare the arsenal's wording and worker places with
// those of the other plants. The unlocked products and the tabs are static members of the dialog,
// so they are read without an instance.
constexpr int32_t kNetGunAmmo = 11;

class ZombieListArsenalEdgesTest : public ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        ZombieListDialog::noAnmiateOut = false;
    }
    void TearDown() override
    {
        // The tutorial is set through a static call, so the step chosen by the guided production
        // test would otherwise still be in force for the next test.
        TutorialLayer::setCurrentTutorial(0);
        ShopTest::TearDown();
    }
    // A failed ASSERT in this helper returns only from the helper, and the calling test runs on.
    void openArsenal(uint8_t level = 1)
    {
        data->getHomeData()->plants[4]->plantLevel = level;
        dialog = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_MASTER, 4);
        ASSERT_TRUE(dialog);
        open(dialog);
    }
    // An item without an entry gives -1, which the callers' check for a price above 0 turns into a
    // clear failure.
    int32_t priceOf(int32_t item) const
    {
        const auto found = ZombieListDialog::unlockedArsenalProducts().find(item);
        return found == ZombieListDialog::unlockedArsenalProducts().end() ? -1 : found->second.smeltingPrice;
    }
    // Smelting can only be added to here, so the difference to the wanted amount is added: with 30
    // in store and 15 wanted, that is -15.
    void setSmelting(int32_t amount) { data->addMachinekSmelting(amount - data->currentMachinekSmelting()); }

    std::shared_ptr<ZombieListDialog> dialog;
};

// The net gun ammunition (11) has a stock limit of 0 outside the guided production, so its button always shows
// the full stock; a level-2 arsenal sells the tranquilizer ammunition (12), whose limit follows the arsenal.
constexpr int32_t kTranquilizerAmmo = 12;

TEST_F(ZombieListArsenalEdgesTest, TheProduceButtonIsLitAtExactlyThePriceAndRefusedAtTheStockLimit)
{
    openArsenal(2);
    const int32_t price = priceOf(kTranquilizerAmmo);
    const int32_t limit = data->getMaxAmmoForEquipmen(kTranquilizerAmmo);
    ASSERT_GT(price, 0);
    ASSERT_GT(limit, 0);
    const std::string produce = TextManager::sharedManager()->localizedStringForKey("TEXT_BUTTON_ARSENAL_PRODUCE");
    const std::string full = TextManager::sharedManager()->localizedStringForKey("TEXT_ARSENAL_ZOMBIE_NUMBER_MAX");
    struct Case {
        int32_t stock;
        int32_t smelting;
        bool enabled;
        bool highlighted;
    };
    // The stock limit disables the button, while too little smelting only takes its highlight
    // away. The cases sit one below, at and one above the price, and one below and at the limit.
    const Case cases[] = {{limit - 1, price, true, true},
                          {limit - 1, price - 1, true, false},
                          {limit - 1, price + 1, true, true},
                          {limit, price, false, false},
                          {0, price, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stock " << c.stock << " of " << limit << ", smelting " << c.smelting
                                        << " for " << price);
        data->equipmentDataWithId(kTranquilizerAmmo)->amount = static_cast<int8_t>(c.stock);
        setSmelting(c.smelting);
        // The view is rebuilt after stock and smelting are written, and the button is looked up
        // afterwards, so the checks never read the button state of the previous case.
        dialog->WeaponsSubViewWithEquipmentIds(kTranquilizerAmmo);
        const auto button = dialog->buttonWithId(ZombieListDialog::kArsenalProduce);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isDisabled(), !c.enabled);
        EXPECT_EQ(button->isHighlighted(), c.highlighted);
        std::vector<std::string> labels;
        // The button's label is found by its place among the text holder's direct children.
        // Comparing the whole list with a single text also fails when a label of the previous case
        // is left behind.
        for (engine::Node* node : dialog->textHolder->getChildren())
            if (auto* label = dynamic_cast<TextContainer*>(node))
                if (label->getPosition().x == 190 && label->getPosition().y > -22)
                    labels.push_back(label->text());
        EXPECT_EQ(labels, std::vector<std::string>{c.enabled ? produce : full});
    }
}

TEST_F(ZombieListArsenalEdgesTest, ATapOnAnotherTabShowsItsItemAndATapOnTheShownTabChangesNothing)
{
    // Level 2 unlocks the items of the first two tabs, so both have a price to compare.
    openArsenal(2);
    const auto& tabs = ZombieListDialog::arsenalTabs();
    ASSERT_GE(tabs.size(), 2u);
    ASSERT_EQ(dialog->shownWeaponItem, tabs[0]->itemId);
    tap(screenPoint(tabs[1]));
    EXPECT_EQ(dialog->shownWeaponItem, tabs[1]->itemId);
    EXPECT_FALSE(tabs[1]->shine->isVisible()) << "the shown tab has no shine";
    EXPECT_TRUE(tabs[0]->shine->isVisible());
    ASSERT_TRUE(dialog->arsenalBuyButton);
    EXPECT_EQ(dialog->arsenalBuyButton->price, priceOf(tabs[1]->itemId));
    tap(screenPoint(tabs[1]));
    EXPECT_EQ(dialog->shownWeaponItem, tabs[1]->itemId);
    EXPECT_FALSE(tabs[1]->shine->isVisible());
    tap(screenPoint(tabs[0]));
    EXPECT_EQ(dialog->shownWeaponItem, tabs[0]->itemId);
    EXPECT_EQ(dialog->arsenalBuyButton->price, priceOf(tabs[0]->itemId));
}

TEST_F(ZombieListArsenalEdgesTest, TheGuidedProductionTopsUpAShortSmeltingAndLeavesAFullerOne)
{
    // Set before the dialog opens, so that the net gun ammunition has a stock limit above 0 and
    // can be produced.
    TutorialLayer::setCurrentTutorial('n');
    openArsenal(1);
    const int32_t price = priceOf(kNetGunAmmo);
    ASSERT_GT(price, 5);
    // At a price of 10, the first round starts with 5 and must end with 10, and the second starts
    // with 15 and must keep 15. The click itself therefore takes no smelting away.
    for (const int32_t smelting : {price - 5, price + 5}) {
        SCOPED_TRACE(testing::Message() << "smelting " << smelting << " for " << price);
        setSmelting(smelting);
        // The value -2 is no row index, so finding it unchanged would mean that the callback never
        // ran.
        int chosen = -2;
        dialog->arsenalCallback = [&chosen](int32_t row) { chosen = row; };
        dialog->WeaponsSubViewWithEquipmentIds(kNetGunAmmo);
        dialog->buttonClicked(ZombieListDialog::kArsenalProduce);
        EXPECT_EQ(chosen, 0) << "the net gun ammunition's first row";
        EXPECT_EQ(data->currentMachinekSmelting(), std::max(smelting, price));
        // The click has left the product view, so the next round needs a newly opened dialog,
        // which also gets its own callback bound to that round's variable.
        dialog->removeFromParentAndCleanup(true);
        openArsenal(1);
    }
}

TEST_F(ZombieListArsenalEdgesTest, TheArsenalsWorkerViewTellsTimesAndThePlantsTellOutputAndPercent)
{
    const TextManager* texts = TextManager::sharedManager();
    const auto key = [texts](const char* name) { return texts->localizedStringForKey(name); };
    openArsenal(2);
    setSmelting(priceOf(kTranquilizerAmmo));
    // An empty stock lies below the limit, and the smelting equals the price, so the production is
    // accepted and the dialog moves on to its worker view.
    data->equipmentDataWithId(kTranquilizerAmmo)->amount = 0;
    dialog->WeaponsSubViewWithEquipmentIds(kTranquilizerAmmo);
    dialog->buttonClicked(ZombieListDialog::kArsenalProduce);
    ASSERT_EQ(dialog->plantState, 2);
    const GameData::ProductionPreview arsenal = data->getProductionPrepare(4, dialog->selectedZombies, dialog->chosenProductIndex);
    // The preview's fields change their meaning with the plant: minutes needed and minutes saved
    // for the arsenal, yield and work duration for the others.
    EXPECT_EQ(arsenal.yieldOrMinutes, 120);
    EXPECT_EQ(dialog->plantOutputText->text(), texts->localizedStringWithNumber("TEXT_ARSENAL_REQUIRED_TIME", 120));
    EXPECT_EQ(dialog->plantDurationText->text(),
              texts->localizedStringWithNumber("TEXT_ARSENAL_SHORTEN_TIME", arsenal.cycleOrSavedMinutes));
    // The lambda returns a string by value, and its buffer lives until the end of the full
    // expression, which covers the formatting call.
    EXPECT_EQ(dialog->plantSkillText->text(), QVUtils::sprintf("%s +%d", key("TEXT_PLANT_SKILL_UP").c_str(), arsenal.bonus));
    EXPECT_EQ(dialog->plantOthersText->getPosition(), engine::Vec2(22, -220));
    EXPECT_EQ(dialog->plantDurationText->getPosition(), engine::Vec2(22, -270));
    dialog->removeFromParentAndCleanup(true);

    dialog = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_STRENGTH, 0);
    ASSERT_TRUE(dialog);
    open(dialog);
    const GameData::ProductionPreview plant = data->getProductionPrepare(0, dialog->selectedZombies, dialog->chosenProductIndex);
    EXPECT_EQ(dialog->plantOutputText->text(),
              QVUtils::sprintf("%s%d", key("TEXT_PLANT_PRODUCTION_5_MIN").c_str(), plant.yieldOrMinutes));
    EXPECT_EQ(dialog->plantDurationText->text(),
              texts->localizedStringWithNumber("TEXT_PLANT_WORK_DURATION", plant.cycleOrSavedMinutes));
    // The doubled percent sign prints one percent sign, which the arsenal's bonus does not carry.
    EXPECT_EQ(dialog->plantSkillText->text(), QVUtils::sprintf("%s +%d%%", key("TEXT_PLANT_SKILL_UP").c_str(), plant.bonus));
    EXPECT_EQ(dialog->plantOthersText->getPosition(), engine::Vec2(25, -220));
    EXPECT_EQ(dialog->plantDurationText->getPosition(), engine::Vec2(25, -270));
}

// The power plant is plant 0, the lowest the level reader takes: its places follow its level like any plant's.
TEST_F(ZombieListArsenalEdgesTest, EachPlantOffersTheWorkerPlacesOfItsOwnLevel)
{
    struct Case {
        int32_t plant;
        uint8_t level;
        int32_t places;
    };
    // A plant has one place more than its level: level 1 gives 2 places and level 9 gives 10.
    for (const Case& c : {Case{0, 1, 2}, Case{0, 3, 4}, Case{0, 9, 10}, Case{3, 4, 5}}) {
        // The level is a byte, which a stream would print as a character, so it is widened to int
        // first.
        SCOPED_TRACE(testing::Message() << "plant " << c.plant << " at level " << int{c.level});
        data->getHomeData()->plants[static_cast<std::size_t>(c.plant)]->plantLevel = c.level;
        dialog = ZombieListDialog::createWithListViewType(ZOMBIE_LIST_PLANT_WORKERS, layer, ORDER_BY_STRENGTH, c.plant);
        ASSERT_TRUE(dialog);
        open(dialog);
        EXPECT_EQ(dialog->maxSelectCount, c.places);
        ASSERT_TRUE(dialog->countText);
        EXPECT_EQ(dialog->countText->text(), QVUtils::sprintf("0 / %d", c.places));
        dialog->removeFromParentAndCleanup(true);
    }
}

} // namespace
