// A hunt refused for a full storage opens the shortage popup: below the largest capacity it offers 200 more
// places, at the largest capacity (4000) it only says the storage is at its limit.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/scenes/map/PopupDroid.h"
#include "module/scenes/shop/PopupNotEnoughResources.h"
#include "module/ui/ButtonData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

bool showsText(engine::Node* node, const std::string& wanted)
{
    bool found = false;
    const std::function<void(engine::Node*)> walk = [&](engine::Node* at) {
        if (auto* text = dynamic_cast<TextContainer*>(at); text && text->text() == wanted)
            found = true;
        for (engine::Node* child : at->getChildren())
            walk(child);
    };
    walk(node);
    return found;
}

} // namespace

class StorageFullPopup : public WorldMapTest {
protected:
    void SetUp() override
    {
        WorldMapTest::SetUp();
        settledPlayer(30);
        data->updateTutorialAsCompleted('2'); // the storage tutorial was had: the popup itself opens
        drone = data->getDroidData(DroidTypeNormal).front();
        drone->updateCurrentTheme(1);
        drone->hasFoundZombies = true;
        ASSERT_TRUE(showMap());
        step(5);
    }
    /// One more zombie stored, one record each as the hunts store them, than the capacity holds.
    void overfill(int32_t capacity)
    {
        std::vector<StoredZombiePtr> zombies;
        for (int32_t i = 0; i <= capacity; ++i) {
            auto zombie = std::make_shared<StoredZombiesDataObject>();
            zombie->zombieId = 1;
            zombie->serial = i + 1;
            zombies.push_back(zombie);
        }
        data->replaceStoredZombiesWithArray(zombies);
        data->getGeneralInfo()->zombieCapacity = capacity;
    }
    /// Go on the drone's launch popup; the shortage popup the map opened, or empty.
    std::shared_ptr<PopupNotEnoughResources> pressGo()
    {
        const auto popup = openDronePopup();
        if (!popup)
            return nullptr;
        popup->buttonClicked(PopupDroid::ButtonGo);
        step(40);
        return std::dynamic_pointer_cast<PopupNotEnoughResources>(map()->notEnoughResourcesPopup);
    }

    std::shared_ptr<GameDataForDroids> drone;
};

TEST_F(StorageFullPopup, BelowTheLargestCapacityItOffersMorePlacesAndAtItOnlySaysSo)
{
    struct Case {
        int32_t capacity;
        bool atLimit;
    };
    for (const Case c : {Case{3999, false}, Case{4000, true}}) {
        overfill(c.capacity);
        const auto popup = pressGo();
        ASSERT_TRUE(popup) << c.capacity;
        EXPECT_EQ(popup->currencyType, 9);
        EXPECT_EQ(popup->titleString, c.atLimit ? "僵尸已达上限" : TextManager::sharedManager()->localizedStringForKey("TEXT_HINT_WAREHOUSE_FULL"))
            << c.capacity;
        ASSERT_TRUE(popup->capacityText);
        EXPECT_EQ(popup->capacityText->text(), std::to_string(c.capacity + 1) + '/' + std::to_string(c.capacity));
        ASSERT_TRUE(popup->capacityText->label());
        EXPECT_EQ(popup->capacityText->label()->getColor(), (engine::Color3B{255, 0, 0})) << "full: red";
        EXPECT_EQ(showsText(popup.get(), TextManager::sharedManager()->localizedStringForKey("TEXT_ZOMBIE_MAX_DES")), c.atLimit)
            << c.capacity;
        // Below the limit one offer, by video or for premium; at the limit nothing but the close button.
        const bool offer = popup->buttonWithId(PopupNotEnoughResources::kCapacityForPremium) ||
                           popup->buttonWithId(PopupNotEnoughResources::kCapacityForVideo);
        EXPECT_EQ(offer, !c.atLimit) << c.capacity;
        EXPECT_EQ(static_cast<bool>(popup->mainButton), !c.atLimit) << c.capacity;
        EXPECT_TRUE(popup->buttonWithId(PopupController::kCloseButtonId)) << c.capacity;

        popup->animateOut();
        step(40);
        if (map()->droidPopup)
            map()->droidPopup->animateOut();
        step(40);
    }
}
