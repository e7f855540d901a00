// The mysterious-zombie markers, the drone shop element and the draw order of map items.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/data/tables/DroidInfo.h"
#include "module/scenes/map/WorldMapMarkers.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/TextContainer.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kBeach = 1;

// The data can only add hunts here, so the difference to the present count is added: going from 3
// to 5 adds 2, and a lower target adds a negative number.
void setPerfectHunts(const std::shared_ptr<GameData>& data, int32_t count)
{
    data->addPerfectHuntsForTheme(static_cast<WorldThemes>(kBeach), count - data->perfectHuntsForTheme(static_cast<WorldThemes>(kBeach)));
}

} // namespace

// One marker is taken through its states by changing the player data under it and calling
// refreshContent, which reads level and hunts again. At the unlock level 3 hunts of 5 count, and 5
// make it active.
TEST_F(WorldMapTest, AMarkerShowsLockedCountingActiveOrCaught)
{
    const int32_t unlock = GameData::levelWhenMysteriousLevelForThemeUnlocks(static_cast<WorldThemes>(kBeach));
    settledPlayer(unlock);
    setPerfectHunts(data, 3);
    auto marker = MysteriousZombiesOnMap::createWithPosition({100, 100}, kBeach);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->isCounting());
    EXPECT_FALSE(marker->isActive());
    ASSERT_TRUE(marker->markerTitle);
    EXPECT_EQ(marker->markerTitle->text(), "3/5");

    setPerfectHunts(data, 5);
    // The second refresh is deliberate: pictures added without removing the old ones would raise
    // the child count checked below.
    marker->refreshContent();
    marker->refreshContent();
    EXPECT_TRUE(marker->isActive());
    EXPECT_FALSE(marker->markerTitle) << "an active marker has no title";
    EXPECT_FLOAT_EQ(marker->glowNode->getScaleY(), 0.7f);
    EXPECT_EQ(marker->getChildrenCount(), 2u) << "a refresh leaves one set of pictures";

    // The five hunts are still on record, so this shows that a level below the unlock wins over a
    // full count.
    setLevel(unlock - 1);
    marker->refreshContent();
    EXPECT_TRUE(marker->isLocked());
    EXPECT_FALSE(marker->isActive());
}

// The draw order comes from the height on the map: both results fit 3000 - y, so y 100 gives 2900
// and lies in front of y 200 with 2800. It is read only after update has run on both markers.
TEST_F(WorldMapTest, ItemsLowerOnTheMapDrawInFront)
{
    settledPlayer(30);
    auto parent = qv_adopt(engine::Node::create());
    auto high = MysteriousZombiesOnMap::createWithPosition({0, 200}, 0);
    auto low = MysteriousZombiesOnMap::createWithPosition({0, 100}, 0);
    ASSERT_TRUE(parent && high && low);
    parent->addChild(high.get());
    parent->addChild(low.get());
    GameState::sharedState()->frameNumber = 5;
    low->update(0);
    high->update(0);
    EXPECT_EQ(low->getLocalZOrder(), 2900);
    EXPECT_EQ(high->getLocalZOrder(), 2800);
}

TEST_F(WorldMapTest, TheDroneShopButtonShowsOnlyWhileADroneCanBeBought)
{
    settledPlayer(6);
    auto early = DroidShopElement::createWithBuyButtonGraphics(ButtonGraphics::create(35));
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->buyButtonGraphics->isVisible()) << "below level 7 the shop button stays hidden";

    setLevel(30);
    auto button = ButtonGraphics::create(35);
    ASSERT_TRUE(button);
    auto element = DroidShopElement::createWithBuyButtonGraphics(button);
    ASSERT_TRUE(element);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FLOAT_EQ(element->normalDroidIcon->getPositionX(), -button->lookRect.size.width - 60);
    // Purchases go straight into the data, so the element has to be told through updateState
    // afterwards. Each loop relies on a purchase raising the count of its kind.
    while (data->currentDroidCountForDroidType(DroidTypeNormal) < DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal))
        data->droidBoughtWithType(DroidTypeNormal, false);
    while (data->currentDroidCountForDroidType(DroidTypeBoss) < DroidInfo::maxDroidCountWithDroidType(DroidTypeBoss))
        data->droidBoughtWithType(DroidTypeBoss, false);
    element->updateState();
    EXPECT_FALSE(button->isVisible()) << "every kind at its most";
    // With the button hidden the icon moves right by the button's width, from -width - 60 to -60,
    // and takes the free place.
    EXPECT_FLOAT_EQ(element->normalDroidIcon->getPositionX(), -60);
    const std::string most = std::to_string(DroidInfo::maxDroidCountWithDroidType(DroidTypeNormal));
    EXPECT_EQ(element->normalDroidCountLabel->getString(), most + "/" + most);
}
