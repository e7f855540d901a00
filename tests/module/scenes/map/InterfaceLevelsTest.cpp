// The map's fixed interface at the edges a player meets: the buttons and bars of the levels on either side of
// where they open, when the map opens and after a conversation hid and showed them again, the boss button's
// pointer by the claimed milestones, the zombie-card glow for one unseen card, the factory button's zombie
// count and the home button's sound.

#include "tests/module/scenes/map/MapFixture.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/scenes/shop/ShopScreen.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/util/SoundWrapper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds maps for players of chosen levels and reads what the interface shows. The tests build a
// new map where the level or the stored data must be read afresh.
class InterfaceLevels : public WorldMapTest {
protected:
    bool containerShown(int32_t id) const
    {
        // A missing button or container counts as not shown, so a check for hidden also passes for
        // a button the map never made.
        const auto button = map()->buttonDataWithId(id);
        return button && button->getContainerNode() && button->getContainerNode()->isVisible();
    }
    bool disabled(int32_t id) const
    {
        // A missing button counts as disabled, since neither can be tapped.
        const auto button = map()->buttonDataWithId(id);
        return !button || button->isDisabled();
    }
    /// A settled player's map at the level, run for a moment, with its boss button, challenge bar, five search
    /// bars and five zombie rows; empty when any is missing.
    WorldMap* settledMapAt(int32_t level)
    {
        // The player is settled at the level before the map is built, so that the map opens with
        // the elements of that level.
        settledPlayer(level);
        WorldMap* built = showMap();
        if (!built)
            return nullptr;
        step(10);
        // The tests index these lists up to 4 and follow these pointers without further checks, so
        // they must all be there.
        const bool whole = built->bossChallengeButton && built->challengeProgressBar && built->searchProgressBars.size() == 5
                           && built->availableZombieIcons.size() == 5;
        // Null lets the caller's assertion stop the test with a message instead of reading past a
        // short list.
        return whole ? built : nullptr;
    }
};

TEST_F(InterfaceLevels, TheBossButtonChallengeBarAndBeachBarOpenAtTheirLevels)
{
    // The levels come in pairs around each limit: 9 and 10 for the boss button, 11 and 12 for the
    // challenges, 17 and 18 for the beach.
    for (const int level : {9, 10, 11, 12, 17, 18}) {
        SCOPED_TRACE("level " + std::to_string(level));
        WorldMap* built = settledMapAt(level);
        ASSERT_TRUE(built) << "one search bar and one zombie row per area, the boss button and the challenge bar";
        EXPECT_EQ(built->bossChallengeButton->isVisible(), level >= 10);
        // The same limit as the line above seen from the other side: at 9 the button is hidden and
        // disabled, at 10 it is visible and answers.
        EXPECT_EQ(disabled(WorldMap::ButtonBossChallenge), level <= 9);
        EXPECT_EQ(built->challengeProgressBar->isVisible(), level >= 12);
        EXPECT_EQ(disabled(WorldMap::ButtonChallenges), level < 12);
        EXPECT_TRUE(built->searchProgressBars[0]->isVisible());
        EXPECT_EQ(built->searchProgressBars[1]->isVisible(), level >= 18) << "the beach's bar";
        // Lets the held map go before the next one is built. The raw pointer must not be used
        // after this.
        mapHeld.reset();
    }
}

TEST_F(InterfaceLevels, HidingAndShowingAgainKeepsEachElementToItsLevel)
{
    // The opening levels in area order, with 0 for the swamp, which is had from the start. The
    // others are asked of the game data, so the test follows its values.
    const int32_t opens[5] = {0, GameData::levelWhenBeachUnlocks(), GameData::levelWhenSnowUnlocks(),
                              GameData::levelWhenCityUnlocks(), GameData::levelWhenLagoonUnlocks()};
    // 0: a new player's level, where only the swamp's bar is had; 67 and 68: the lagoon's bar, the last, comes at 68.
    for (const int level : {0, 10, 11, 12, 16, 17, 18, 67, 68}) {
        SCOPED_TRACE("level " + std::to_string(level));
        WorldMap* built = settledMapAt(level);
        ASSERT_TRUE(built) << "one search bar and one zombie row per area, the boss button and the challenge bar";

        // Everything is hidden first, so that what is visible further down can only come from the
        // call that shows it again.
        built->hideAllUIElements();
        EXPECT_FALSE(built->bossChallengeButton->isVisible());
        EXPECT_FALSE(built->challengeProgressBar->isVisible());
        for (std::size_t area = 0; area < 5; ++area)
            EXPECT_FALSE(built->searchProgressBars[area]->isVisible()) << "area " << area << " hidden";

        built->showAllUIElements();
        // This limit is one level higher than when the map opens. At level 10 the button is there
        // on opening but stays hidden after a hide and show; at 11 it is there both times.
        EXPECT_EQ(built->bossChallengeButton->isVisible(), level > 10) << "shown again only above level 10";
        // The wave button follows the same pattern with its own limit: hidden at 16, shown at 17.
        EXPECT_EQ(containerShown(WorldMap::ButtonZombieWave), level > 16);
        EXPECT_EQ(built->challengeProgressBar->isVisible(), level >= 12);
        EXPECT_EQ(disabled(WorldMap::ButtonChallenges), level < 12) << "the bar answers taps from level 12";
        // An area's bar returns from its own opening level on. At 67 the last area is still left
        // out, at 68 all five bars are back.
        for (std::size_t area = 0; area < 5; ++area)
            EXPECT_EQ(built->searchProgressBars[area]->isVisible(), level >= opens[area]) << "area " << area << " shown again";
        mapHeld.reset();
    }
}

TEST_F(InterfaceLevels, TheBossButtonPointsWhileAMilestoneItLooksAtIsUnclaimed)
{
    struct Case {
        const char* name;
        int unclaimed; // 0: every milestone looked at is claimed
        bool pointer;
    };
    // Milestones 16 to 25, 29 and 30 stay unclaimed in every case: they are not looked at.
    const Case cases[] = {{"all claimed", 0, false}, {"the first", 1, true}, {"the 15th", 15, true},
                          {"the 26th", 26, true},    {"the 28th", 28, true}};
    // The player is settled once for all cases; only the milestone record changes between them,
    // and a new map is built to read it.
    settledPlayer(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& record = data->bossChallengeInfo();
        ASSERT_TRUE(record);
        // The record is the same object in each case, so it is cleared first. This also leaves
        // milestones 29 and 30 unclaimed, which the loop below does not reach.
        record->milestonesClaimed.fill(false);
        // Milestone numbers start at 1 and array places at 0. For the case 26, numbers 1 to 15, 27
        // and 28 become claimed, while 26 and 16 to 25 stay unclaimed. The value 0 matches no
        // number, so nothing looked at is left open.
        for (int flag = 1; flag <= 28; ++flag)
            record->milestonesClaimed[static_cast<std::size_t>(flag - 1)] = (flag <= 15 || flag >= 26) && flag != c.unclaimed;
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        // The state and the pointer on screen are both checked, so a right answer that is never
        // drawn would fail too.
        EXPECT_EQ(built->getBossChallengestate(), c.pointer);
        EXPECT_EQ(built->conjureHighlightIcon != nullptr, c.pointer);
        mapHeld.reset();
    }
}

TEST_F(InterfaceLevels, OneUnseenCardLightsTheCardButtonsNoneLeavesThemDark)
{
    settledPlayer(30);
    int32_t cards = 0;
    // The opened count is one total for all areas, so the unlocked cards of the five areas are
    // added up to compare with it.
    for (int32_t theme = 0; theme < 5; ++theme)
        cards += static_cast<int32_t>(data->arrayWithCurrentlyUnlockedZombiesWithTheme(static_cast<WorldThemes>(theme), true).size());
    // With at least one card, taking away one unseen card cannot make the opened count negative.
    ASSERT_GE(cards, 1);
    for (const int32_t unseen : {0, 1}) {
        SCOPED_TRACE(testing::Message() << unseen << " unseen");
        // The number of unseen cards is made through the opened count: with 7 cards unlocked and 1
        // unseen, 6 are stored as opened and the map must work out 1.
        data->getGeneralInfo()->openedCardCount = cards - unseen;
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        ASSERT_EQ(built->numberOfUnopenedCards(), unseen);
        // The card buttons are numbered by area from this id, so adding 0 picks the swamp's.
        const auto button = built->buttonDataWithId(WorldMap::ButtonZombieCards + 0);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->isHighlighted(), unseen >= 1);
        ASSERT_TRUE(built->unopenedCardsGlows[0] && built->unopenedCardsBadges[0]);
        EXPECT_EQ(built->unopenedCardsGlows[0]->isVisible(), unseen >= 1);
        EXPECT_EQ(built->unopenedCardsBadges[0]->isVisible(), unseen >= 1);
        std::string shown;
        // The label is found by its type among the badge's children; if there were several, the
        // text of the last would be compared.
        for (engine::Node* child : built->unopenedCardsBadges[0]->getChildren())
            if (const auto* label = dynamic_cast<engine::Label*>(child))
                shown = label->getString();
        // The text is checked at 0 as well, although the badge is hidden then.
        EXPECT_EQ(shown, std::to_string(unseen)) << "the badge counts the unseen cards";
        mapHeld.reset();
    }
}

TEST_F(InterfaceLevels, TheZombieRowPlacesEachPictureOverItsHolder)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    ASSERT_EQ(built->availableZombieIcons.size(), 5u);
    const auto data0 = GameData::sharedData();
    // The row has a place for locked zombies as well as unlocked ones, so both lists make up its
    // length.
    const std::size_t n = data0->arrayWithCurrentlyUnlockedZombiesWithTheme(WorldThemeSwamp, true).size()
                          + data0->arrayWithCurrentlyLockedZombies(WorldThemeSwamp).size();
    // Two places are the least that can show the spacing between them.
    ASSERT_GE(n, 2u);
    const auto& row = built->availableZombieIcons[0];
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE("zombie " + std::to_string(i));
        // Places are 64 apart and centred on 17. With three zombies the first stands at 0 - 64 +
        // 17 = -47, the second at 17 and the third at 81.
        const float x = 64.0f * static_cast<float>(i) - 32.0f * static_cast<float>(n - 1) + 17;
        int pictures = 0;
        int holders = 0;
        for (engine::Node* child : row->getChildren()) {
            auto* shown = dynamic_cast<engine::Sprite*>(child);
            // Only sprites exactly at this place are looked at; whatever else the row contains is
            // passed over.
            if (!shown || child->getPosition() != engine::Vec2(x, -43))
                continue;
            // A holder and its picture share the position, so the image name tells them apart.
            if (shown->getDrawName() == "world_map_empty.png") {
                ++holders;
                EXPECT_FLOAT_EQ(child->getScale(), 1.0f) << "a holder keeps its size";
            } else {
                ++pictures;
                EXPECT_FLOAT_EQ(child->getScale(), 0.8f) << "a picture is drawn smaller";
            }
        }
        // Exactly one of each: a doubled picture or a place without a holder fails here.
        EXPECT_EQ(pictures, 1);
        EXPECT_EQ(holders, 1);
    }
}

TEST_F(InterfaceLevels, TheFactoryButtonsCountShrinksWithItsDigitsAndHidesAtZero)
{
    struct Case {
        int32_t stored;
        const char* text;
        float scale;
    };
    // The cases sit on both sides of a new digit: 9 keeps the scale 0.5, 10 and 99 have 0.4, and
    // 100 has 0.3. The smaller scale keeps longer numbers within the background.
    const Case cases[] = {{0, "0", 0.5f}, {1, "1", 0.5f}, {9, "9", 0.5f}, {10, "10", 0.4f}, {99, "99", 0.4f}, {100, "100", 0.3f}};
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    ASSERT_TRUE(built->zombieCountLabel && built->zombieCountBackground);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto zombie = std::make_shared<StoredZombiesDataObject>();
        zombie->storedMark = c.stored;
        zombie->zombieId = 1;
        // The whole store is replaced by one entry, so the total equals the number of the case and
        // nothing adds up from one case to the next.
        data->replaceStoredZombiesWithArray({zombie});
        // One map serves all cases, so the label is refreshed by hand after the store has changed.
        built->updateTotalZombiesCount();
        EXPECT_EQ(built->zombieCountLabel->getString(), c.text);
        EXPECT_FLOAT_EQ(built->zombieCountLabel->getScale(), c.scale);
        EXPECT_EQ(built->zombieCountBackground->isVisible(), c.stored != 0);
    }
}

TEST_F(InterfaceLevels, TheHomeButtonPlaysItsSoundOnlyForACountAboveZero)
{
    settledPlayer(30);
    for (const int32_t count : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "count " << count);
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        ASSERT_FALSE(built->homeButtonHighlighted) << "no resources wait at the start";
        // Sounds from building the map are stopped first, so that they are not mistaken for one
        // started by the update.
        SoundPlayer::sharedPlayer()->stopAllSounds();
        built->updateButtonToHomeCouldGetRes(count);
        // The highlight comes on even for a count of 0; only the sound depends on the count.
        EXPECT_TRUE(built->homeButtonHighlighted);
        // The test hears nothing, so it takes the sound file being cached as the sign that it was
        // played.
        EXPECT_EQ(qv::SoundWrapper::isCached("zombies_found_01.aifc"), count > 0);
        SoundPlayer::sharedPlayer()->stopAllSounds();
        mapHeld.reset();
    }
}

TEST_F(InterfaceLevels, TheDroneShopButtonOpensTheDronesAndTheShopButtonTheShopsMenu)
{
    settledPlayer(30);
    struct Case {
        int32_t id;
        int view;
    };
    // A new map is built for each button, because the first tap leaves the shop open on its map.
    for (const Case c : {Case{WorldMap::ButtonDroidShop, SHOP_VIEW_DRONES}, Case{WorldMap::ButtonShop, SHOP_VIEW_MAIN_MENU}}) {
        SCOPED_TRACE("button " + std::to_string(c.id));
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        step(10);
        built->buttonReleased(built->buttonDataWithId(c.id));
        // No step runs between the release and this check, so the shop must exist as soon as the
        // button has been handled.
        ASSERT_TRUE(built->shopScreen);
        EXPECT_EQ(built->shopScreen->currentView, c.view);
        mapHeld.reset();
    }
}

TEST_F(InterfaceLevels, AMysteriousZombieOfTheFirstOrLastAreaScrollsTheMapThere)
{
    settledPlayer(100);
    for (const int32_t area : {0, 4}) {
        SCOPED_TRACE("area " + std::to_string(area));
        // The last area is static and outlives a map, so it is set before each build. Starting in
        // the middle makes area 0 a scroll one way and area 4 a scroll the other.
        WorldMap::lastWorldTheme = 2;
        WorldMap* built = showMap();
        ASSERT_TRUE(built);
        step(10);
        // Confirms the start, since a map already standing at the target would pass without
        // scrolling.
        ASSERT_EQ(built->currentAreaIndex, 2);
        ASSERT_EQ(built->lastAreaIndex, 4);
        built->openMysteriousZombiePopupWithTheme(area, nullptr);
        // The index changes at once, while the picture needs the steps below to arrive.
        EXPECT_EQ(built->currentAreaIndex, area);
        step(60);
        // The areas lie side by side and the node moves left to show later ones: area 0 leaves it
        // at its start, area 4 moves it four widths from there.
        EXPECT_FLOAT_EQ(built->areasNode->getPositionX(), built->mapStartX - static_cast<float>(area) * built->areaWidth);
        EXPECT_TRUE(built->mysteriousZombiesPopup);
        mapHeld.reset();
    }
}

} // namespace
