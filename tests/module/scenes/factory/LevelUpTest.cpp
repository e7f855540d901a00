// The factory's level-up after its popup has closed: each new level starts its own tutorial or reveals its
// button, and a level-up that closes while the zombie-usage tutorial waits for its product starts nothing.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include <functional>

#include "module/scenes/factory/KioskGraphics.h"
#include "module/ui/ButtonGraphics.h"

namespace {

// levelUp() takes the player's own route through sign and popup instead of calling the follow-up
// directly, so what a new level starts is seen as a result of the popup's closing. The level must
// be set and the factory entered before it is called.
class FactoryLevelUp : public FactoryTest {
protected:
    /// Meets the level's missions, taps the level-up sign and lets the popup close.
    void levelUp()
    {
        completeMissions();
        ASSERT_TRUE(LevelProgressionInfo::sharedInfo()->areAllMissionsCompleted());
        pressButton(KioskScene::kLevelUpButton);
        ASSERT_TRUE(factory->levelUpPopup);
        closePopup(factory->levelUpPopup);
        ASSERT_FALSE(factory->levelUpPopup);
    }
};

// Each case names the level left, so the tutorial belongs to the next one: from 1 the player
// reaches 2 and the jetpack tutorial starts. The predicates read the scene right after the popup
// has closed.
TEST_F(FactoryLevelUp, EachNewLevelStartsItsTutorialOnceThePopupHasClosed)
{
    const struct {
        int from;
        const char* what;
        std::function<bool(const KioskScene&)> started;
    } cases[] = {
        {1, "the jetpack tutorial", [](const KioskScene& s) { return s.jetpackTutorial; }},
        {2, "free catching", [](const KioskScene& s) { return s.freeCatchingTutorial; }},
        {4, "the machine upgrade intro", [](const KioskScene& s) { return s.machineUpgradeIntro; }},
        {6, "conversation 90", [](const KioskScene& s) { return s.tutorialLayer->conversationId == 90 && TutorialLayer::isCurrentTutorial('o'); }},
        {9, "conversation 95", [](const KioskScene& s) { return s.tutorialLayer->conversationId == 95 && TutorialLayer::isCurrentTutorial('q'); }},
        {10, "the black market's button", [](const KioskScene& s) {
             return s.uiButtons.at(KioskScene::kBlackMarketButton)->isVisible() && !s.tutorialLayer->conversationRunning;
         }},
        {16, "nothing: level 17's conversation was had", [](const KioskScene& s) { return !s.tutorialLayer->conversationRunning; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data->setPlayerLevel(c.from);
        ASSERT_TRUE(enter());
        // The level is compared first, so at() is not reached in the other cases, where the button
        // may not exist.
        EXPECT_FALSE(c.from == 10 && factory->uiButtons.at(KioskScene::kBlackMarketButton)->isVisible()) << "hidden up to level 10";
        levelUp();
        EXPECT_EQ(data->playerLevel(), c.from + 1);
        EXPECT_TRUE(c.started(*factory));
        factory.reset();
        // The current tutorial is static and outlives the factory; left set, it would reach into
        // the next case.
        TutorialLayer::setCurrentTutorial(0);
    }
}

// The second completeMissions() runs between the tap and the closing. The missions it meets are
// the new level's, and the closing popup finds them done and raises the sign again.
TEST_F(FactoryLevelUp, TheOldLevelsSignGoesAndANewLevelWithItsMissionsDoneRaisesItAgain)
{
    for (const bool newLevelDone : {false, true}) {
        SCOPED_TRACE(newLevelDone ? "the new level's missions are done" : "the new level's missions are open");
        data->setPlayerLevel(7);
        ASSERT_TRUE(enter());
        completeMissions();
        factory->showLevelUpGraphics();
        ASSERT_TRUE(factory->levelUpButton->isVisible());
        pressButton(KioskScene::kLevelUpButton);
        ASSERT_TRUE(factory->levelUpPopup);
        if (newLevelDone)
            completeMissions();
        closePopup(factory->levelUpPopup);
        EXPECT_EQ(data->playerLevel(), 8);
        EXPECT_EQ(factory->levelUpButton->isVisible(), newLevelDone);
        // The graphics keep their own flag for the sign, which must agree with the button's
        // visibility.
        EXPECT_EQ(factory->kioskGraphics->levelUpHidden, !newLevelDone);
        factory.reset();
    }
}

// The same step from level 1 to 2 starts the jetpack tutorial in the table above, so here the
// waiting flag is what holds it back. The level itself still rises.
TEST_F(FactoryLevelUp, ALevelUpClosingWhileTheZombieUsageTutorialWaitsStartsNothing)
{
    data->setPlayerLevel(1);
    ASSERT_TRUE(enter());
    factory->waitingForFirstProduct = true;
    levelUp();
    EXPECT_EQ(data->playerLevel(), 2);
    EXPECT_FALSE(factory->jetpackTutorial) << "no level tutorial";
    EXPECT_TRUE(factory->popupOpen) << "the scene stays as the tutorial left it";
}

} // namespace
