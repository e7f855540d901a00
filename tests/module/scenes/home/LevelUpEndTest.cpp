// The home base's side of a plant's level-up: the popup's button pressed from the scene's level-up button,
// and what the scene does with the new level (the power plant rebuilt with its info button on top, another
// plant's new pictures added to the live view).

#include "tests/module/scenes/home/HomeFixture.h"

#include "module/scenes/home/PopupHomeLvUp.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"

namespace {

class HomeLevelUpEnd : public HomeTest {
protected:
    /// Opens the level-up popup from the scene's button and taps its level-up button, as a player does.
    void levelUpThroughThePopup()
    {
        const auto look = home->buttonLooks[HomeLand::kLevelUpButton];
        ASSERT_TRUE(look && look->isVisible()) << "the scene offers the level-up";
        input().tap(1, look->convertToWorldSpace({0.0f, 0.0f}));
        step(40);
        auto popup = std::dynamic_pointer_cast<PopupHomeLvUp>(home->homeLvUpPopup);
        ASSERT_TRUE(popup) << "its button opens the popup";
        const auto button = popup->buttonWithId(PopupHomeLvUp::kLevelUpButtonId);
        ASSERT_TRUE(button && button->getContainerNode());
        const engine::Rect& rect = button->touchRect;
        input().tap(1, button->getContainerNode()->convertToWorldSpace(
                           {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2}));
        step(40);
    }
};

TEST_F(HomeLevelUpEnd, ThePowerPlantIsRebuiltAtItsNewLevelWithItsInfoButtonOnTop)
{
    data->getGeneralInfo()->cash = 5000;
    ASSERT_TRUE(showHome());
    step(30);
    ASSERT_EQ(home->currentPlant, 0);
    const int before = plant(0).plantLevel;
    levelUpThroughThePopup();
    ASSERT_EQ(plant(0).plantLevel, before + 1) << "one level for one tap";
    Homeland_PowerPlant* power = Homeland_PowerPlant::Instance();
    ASSERT_TRUE(power->plantNode);
    ASSERT_TRUE(home->powerInfoButton);
    EXPECT_EQ(home->powerInfoButton->getParent(), power->plantNode.get()) << "put back into the rebuilt plant";
    EXPECT_EQ(home->powerInfoButton->getLocalZOrder(), 1000);
    EXPECT_EQ(home->powerInfoButton->getPosition(), engine::Vec2(-145.0f, 186.0f));
}

TEST_F(HomeLevelUpEnd, AnotherPlantGainsTheNewLevelsPicturesOnItsLiveView)
{
    data->getGeneralInfo()->cash = 50000;
    for (int index = 0; index < 5; ++index)
        plant(index).plantLevel = 1;
    ASSERT_TRUE(showHome());
    step(30);
    home->currentPlant = 1;
    HomelandPlantViewBase* view = plantViewOf(1);
    ASSERT_TRUE(view && view->plantNode);
    const auto pictures = view->plantNode->getChildrenCount();
    const auto kept = view->plantNode->getChildren().empty() ? nullptr : view->plantNode->getChildren().front();
    levelUpThroughThePopup();
    ASSERT_EQ(plant(1).plantLevel, 2);
    EXPECT_GT(view->plantNode->getChildrenCount(), pictures) << "the new level's pictures are added";
    if (kept) {
        EXPECT_EQ(kept->getParent(), view->plantNode.get()) << "in place: nothing is rebuilt";
    }
}

} // namespace
