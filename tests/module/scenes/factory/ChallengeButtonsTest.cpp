// The factory's challenge bar opens the daily challenge and its rank button the league ladder; a change asked
// for on the challenge is carried out only when its question was confirmed, and every closing gives the scene
// its touches back.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupCompetition.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/ui/ButtonData.h"

namespace {

class FactoryChallenges : public FactoryTest {};

TEST_F(FactoryChallenges, TheRankButtonOpensTheLeagueLadder)
{
    data->setPlayerLevel(20);
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kRankButton);
    ASSERT_TRUE(dynamic_cast<PopupCompetition*>(factory->competitionPopup.get()));
    EXPECT_FALSE(factory->uiTouchEnabled);
    closePopup(factory->competitionPopup);
    EXPECT_FALSE(factory->competitionPopup);
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
}

TEST_F(FactoryChallenges, AConfirmedQuestionChangesTheChallengeAndItComesBack)
{
    data->setPlayerLevel(20);
    data->timeLeftForCompetitionToday();
    const auto item = data->getCurrentChallengeData();
    ASSERT_TRUE(item);
    item->status = 0;
    item->changed = false;
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kChallengeButton);
    auto* challenge = dynamic_cast<PopupChallenge*>(factory->challengePopup.get());
    ASSERT_TRUE(challenge);
    seconds(0.5);

    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        std::shared_ptr<ButtonData> change;
        for (const auto& button : challenge->buttons)
            if (button->buttonKind == PopupChallenge::kChangeKind)
                change = button;
        ASSERT_TRUE(change);
        challenge->buttonClicked(PopupChallenge::kActionButtonId, nullptr, change);
        frames(1);
        auto* question = dynamic_cast<PopupConfirmNewChallenge*>(factory->newChallengeConfirmPopup.get());
        ASSERT_TRUE(question);
        seconds(0.5);
        if (confirm)
            question->buttonClicked(PopupConfirmNewChallenge::kConfirmButtonId);
        else
            question->animateOut();
        seconds(1.0);
        EXPECT_FALSE(factory->newChallengeConfirmPopup);
        EXPECT_TRUE(challenge->isVisible());
        EXPECT_EQ(item->status, confirm ? 1 : 0);
        EXPECT_EQ(item->changed, confirm);
    }
    closePopup(factory->challengePopup);
    EXPECT_FALSE(factory->challengePopup);
    EXPECT_FALSE(factory->popupOpen);
}

} // namespace
