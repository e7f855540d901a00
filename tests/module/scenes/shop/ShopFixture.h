#pragma once
// A shop opened on a running scene with a new player, and the shop's events counted.

#include "module/data/GameDataRecords.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/scenes/shop/ShopTabButton.h"
#include "tests/module/popups/PopupFixture.h"

#include <functional>

class ShopTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        TutorialLayer::setCurrentTutorial(0);
        TutorialLayer::tuStep = 0;
        TutorialLayer::noTouch = false;
        LevelProgressionInfo::sharedInfo()->missions.clear();
        // A grant of an earlier test would put the next summon popup in granted mode.
        GameDataNew::sharedData()->setShowGrantedZombies(false);
        // On the scene above the popups, as the scenes keep theirs: a layer off the scene would take
        // touches before or after the popup by where the two happened to be allocated.
        layer = TutorialLayer::create();
        ASSERT_TRUE(layer);
        scene->addChild(layer.get(), 2000);
    }
    void TearDown() override
    {
        TutorialLayer::setCurrentTutorial(0);
        LevelProgressionInfo::sharedInfo()->missions.clear();
        shop.reset();
        PopupTest::TearDown();
    }

    /// The shop on the view (and tab), open and counted.
    void openShop(ShopViews view, TabButtons tab = 0)
    {
        shop = ShopScreen::createWithShopViewId(view, layer, tab);
        ASSERT_TRUE(shop);
        listen(shop, {"ANIMATED_OUT", "CASH_AMOUNT_UPDATED", "NOT_ENOUGH_RESOURCES", "CHANGED_VIEW", "MACHINE_BOUGHT"});
        open(shop);
    }
    void press(int32_t buttonId)
    {
        const auto button = shop->buttonWithId(buttonId);
        ASSERT_TRUE(button) << "no button " << buttonId;
        tapButton(button);
    }
    /// Taps the tutorial layer's conversation away, as a player must before the popup below takes touches
    /// again; false when none was running or it did not end.
    bool closeConversation()
    {
        if (!layer->conversationRunning)
            return false;
        for (int i = 0; i < 180 && !layer->bubbleClickable; ++i)
            frames(1);
        tap(engine::Vec2(10, 10));
        seconds(0.5);
        return !layer->conversationRunning && !layer->bubblesShown;
    }
    /// A tap on the strip's tab.
    void tapTab(TabButtons tab)
    {
        const auto button = shop->tabButtonWithId(tab);
        ASSERT_TRUE(button) << "no tab " << tab;
        tap(screenPoint(button));
    }
    /// Replaces the storage with the zombies, in this order, each with a serial of its own.
    void store(std::vector<StoredZombiePtr> zombies)
    {
        for (const auto& zombie : zombies)
            data->setStoreZombieOnlyID(*zombie);
        data->replaceStoredZombiesWithArray(zombies);
    }
    std::shared_ptr<GameDataForEquipment> equipment(int32_t id) const { return data->equipmentDataWithId(id); }
    std::vector<TabButtons> stripTabs() const
    {
        std::vector<TabButtons> tabs;
        for (const auto& tab : shop->tabButtons)
            tabs.push_back(tab->tabId);
        return tabs;
    }
    /// An open mission of the kind about the item, with a target of 1.
    static std::shared_ptr<MissionData> mission(MissionType type, int32_t item)
    {
        std::shared_ptr<MissionData> made;
        switch (type) {
        case MissionTypeBuyItem: made = MissionData::missionDataForBuyingItem(static_cast<EquipmentIds>(item)); break;
        case MissionTypeBuyItemUpgrade:
            made = MissionData::missionDataForBuyingItemUpgrade(static_cast<EquipmentIds>(item), 1, MissionUpgradeTypePower);
            break;
        case MissionTypeBuyAccessory: made = MissionData::missionDataForBuyingAccessory(static_cast<AccessoryIds>(item)); break;
        case MissionTypeBuyMachine: made = MissionData::missionDataForBuyingMachine(static_cast<MachineIds>(item)); break;
        case MissionTypeBuyMachineUpgrade:
            made = MissionData::missionDataForBuyingMachineUpgrade(static_cast<MachineIds>(item), 1);
            break;
        default: made = MissionData::missionDataForNoMission(); break;
        }
        if (made) {
            made->target = 1;
            made->score = 0;
        }
        return made;
    }

    /// Whether the button is highlighted when `open` builds the shop with this one mission open.
    bool highlightedWithMission(const std::shared_ptr<MissionData>& only, const std::function<void()>& open, int32_t buttonId)
    {
        auto& missions = LevelProgressionInfo::sharedInfo()->missions;
        missions = {only};
        open();
        const auto button = shop ? shop->buttonWithId(buttonId) : nullptr;
        missions.clear();
        EXPECT_TRUE(button) << "no button " << buttonId;
        return button && button->isHighlighted();
    }

    std::shared_ptr<TutorialLayer> layer;
    std::shared_ptr<ShopScreen> shop;
};
