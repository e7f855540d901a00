// The map opens the real daily challenge, boss challenge, ranking and mysterious zombie popups, and carries a
// confirmed challenge change out once the question has closed.

#include "tests/module/scenes/map/MapFixture.h"

#include "module/net/GameDataNew.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/popups/challenge/PopupBossRanklist.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/popups/challenge/PopupMysteriousZombiesOnMap.h"
#include "module/ui/ButtonData.h"

#include <gtest/gtest.h>

namespace {

// Opens the challenge popups on a shown map and follows how one gives way to the next and comes
// back. Each test settles a level 30 player, opens a popup through the map, and runs frames before
// casting the map's popup field to the concrete type. Closing takes frames too, and the map's
// field is checked only after them. `buttonOfKind` serves the change press: it returns the first
// button of that kind, or null when the popup has none.
std::shared_ptr<ButtonData> buttonOfKind(const PopupController& popup, int32_t kind)
{
    for (const auto& button : popup.buttons)
        if (button->buttonKind == kind)
            return button;
    return nullptr;
}

class MapChallengePopups : public WorldMapTest {
protected:
    /// Asks for a change on the map's open challenge popup and answers the question.
    void askForChange(WorldMap* built, bool confirm)
    {
        auto* challenge = dynamic_cast<PopupChallenge*>(built->challengePopup.get());
        // A failed assertion leaves only this helper, which must return void for it; the calling
        // test goes on.
        ASSERT_TRUE(challenge);
        challenge->buttonClicked(PopupChallenge::kActionButtonId, nullptr, buttonOfKind(*challenge, PopupChallenge::kChangeKind));
        step(30);
        auto* question = dynamic_cast<PopupConfirmNewChallenge*>(built->newChallengeConfirmPopup.get());
        ASSERT_TRUE(question);
        // The refusal closes the question without pressing any of its buttons.
        if (confirm)
            question->buttonClicked(PopupConfirmNewChallenge::kConfirmButtonId);
        else
            question->animateOut();
        step(60);
        EXPECT_FALSE(built->newChallengeConfirmPopup);
        EXPECT_TRUE(challenge->isVisible()) << "the challenge popup is back either way";
    }
};

TEST_F(MapChallengePopups, AChallengeChangesOnlyAfterAConfirmedQuestion)
{
    settledPlayer(30);
    data->timeLeftForCompetitionToday();
    const auto item = data->getCurrentChallengeData();
    ASSERT_TRUE(item);
    // A known start, set before the map is shown, so that the later values can only come from the
    // confirmed change.
    item->status = 0;
    item->changed = false;
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    built->openChallenges();
    step(30);
    auto* challenge = dynamic_cast<PopupChallenge*>(built->challengePopup.get());
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->popupType, 12);

    // Refused first, on the same popup, to show that a refusal alters nothing and leaves the
    // change button usable for the second question.
    askForChange(built, false);
    EXPECT_EQ(item->status, 0);
    EXPECT_FALSE(item->changed);

    askForChange(built, true);
    EXPECT_EQ(item->status, 1);
    EXPECT_TRUE(item->changed);
    EXPECT_FALSE(challenge->changeButton->isVisible());
}

TEST_F(MapChallengePopups, TheBossChallengeGivesWayToItsRankingAndComesBack)
{
    settledPlayer(30);
    // The rankings sit in a shared object, so leftovers go first. The list then holds no other
    // players, and the player's own result is added separately.
    GameDataNew::sharedData()->clearRankings();
    GameDataNew::sharedData()->RankingData(0, 0, json11::Json::object{{"rankingForClients", json11::Json::array{}}, {"self", nullptr}});
    GameDataNew::sharedData()->mineRankupdate(0, 0, 15000.0f);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // Goes through the map's own button handling instead of calling an opener directly.
    built->buttonReleased(built->buttonDataWithId(WorldMap::ButtonBossChallenge));
    step(30);
    auto* boss = dynamic_cast<PopupBossChallenge*>(built->bossChallengePopup.get());
    ASSERT_TRUE(boss);
    boss->buttonClicked(PopupBossChallenge::kFirstRankingButton);
    step(30);
    auto* list = dynamic_cast<PopupBossRanklist*>(built->bossRankListPopup.get());
    ASSERT_TRUE(list);
    // The boss popup is hidden, not closed, so `boss` stays valid and can reappear once the
    // ranking has gone.
    EXPECT_FALSE(boss->isVisible());
    list->animateOut();
    step(60);
    EXPECT_FALSE(built->bossRankListPopup);
    EXPECT_TRUE(boss->isVisible());
}

TEST_F(MapChallengePopups, AMarkerOpensItsAreasMysteriousZombie)
{
    settledPlayer(30);
    WorldMap* built = showMap();
    ASSERT_TRUE(built);
    // The theme number is passed on as it is: 2 must arrive in the popup as `WorldThemeSnow`.
    built->openMysteriousZombiePopupWithTheme(2, nullptr);
    step(30);
    auto* popup = dynamic_cast<PopupMysteriousZombiesOnMap*>(built->mysteriousZombiesPopup.get());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->theme, WorldThemeSnow);
    EXPECT_EQ(popup->popupType, 27);
}

} // namespace
