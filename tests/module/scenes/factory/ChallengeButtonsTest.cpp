// The factory's challenge bar opens the daily challenge and its rank button the league ladder; a change asked
// for on the challenge is carried out only when its question was confirmed, and every closing gives the scene
// its touches back. In the city event's weeks an event button opens the event banner.

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/popups/challenge/PopupBreltoEvent.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/popups/challenge/PopupCompetition.h"
#include "module/popups/challenge/PopupConfirmNewChallenge.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/GameplayProgressBar.h"
#include "tests/support/LocalNoon.h"

namespace {

// Opens the factory's challenge and league popups through their buttons and follows each until it
// closes. While a popup is open, its slot in the factory is filled and the interface takes no
// touches; closing it empties the slot and undoes both. The two intro tests add that closing the
// popup an arrow points at ends the intro as well.
class FactoryChallenges : public FactoryTest {};

TEST_F(FactoryChallenges, TheChallengeBarsButtonStandsInItsSlotOfTheTopRowAndItsTouchCoversTheBar)
{
    data->setPlayerLevel(20);
    ASSERT_TRUE(enter());
    const auto& bar = factory->challengeBar;
    ASSERT_TRUE(bar && bar->buttonLook);
    ASSERT_TRUE(factory->topRowOrder.count(KioskScene::kChallengeButton));
    const auto& activity = factory->uiButtons.at(KioskScene::kActivityButton);
    const float w = activity->lookRect.size.width;
    const float slot = static_cast<float>(factory->topRowOrder.at(KioskScene::kChallengeButton));
    // The bar's round button takes the place a button of its slot would, right of the sign-in button.
    const float slotCentre = activity->getPositionX() + slot * w;
    // The look's position is relative to the bar, so it is converted before it is compared with
    // positions in the row.
    const float lookX = bar->convertToWorldSpace(bar->buttonLook->getPosition()).x;
    EXPECT_NEAR(lookX, slotCentre, 6.0f);
    const auto& sign = factory->uiButtons.at(KioskScene::kRegisterButton);
    // Half the bar's height serves as the radius of its round button. The left edge of that button
    // may reach at most 6 units over the sign-in button's right edge.
    EXPECT_GT(lookX - bar->barHeight / 2, sign->getPositionX() + sign->lookRect.size.width / 2 - 6.0f)
        << "the bar's button keeps clear of the sign-in button";

    const auto button = factory->buttonDataWithId(KioskScene::kChallengeButton);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->touchRect, bar->buttonArea());
}

TEST_F(FactoryChallenges, TheFactorysChallengeBarIsTheMediumOne)
{
    // The world map shows the small bar; the factory the medium one, as the hunt does.
    data->setPlayerLevel(20);
    ASSERT_TRUE(enter());
    const auto& bar = factory->challengeBar;
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->barSize, 1);
    EXPECT_FLOAT_EQ(bar->barWidth, 170.0f);
    EXPECT_FLOAT_EQ(bar->sideMargin, 30.0f);
    // The medium size is shared with the hunt, but the bar must not take itself for one inside a
    // game.
    EXPECT_FALSE(bar->inGame);
}

TEST_F(FactoryChallenges, TheRankButtonOpensTheLeagueLadder)
{
    data->setPlayerLevel(20);
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kRankButton);
    ASSERT_TRUE(dynamic_cast<PopupCompetition*>(factory->competitionPopup.get()));
    EXPECT_FALSE(factory->uiTouchEnabled);
    // The slot itself is passed, and it has to be empty afterwards: the factory must let go of the
    // popup, not merely hide it.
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
    // Sets a known starting point, an unchanged challenge with status 0, so that what confirming
    // writes can be told apart from it.
    item->status = 0;
    item->changed = false;
    ASSERT_TRUE(enter());
    pressButton(KioskScene::kChallengeButton);
    auto* challenge = dynamic_cast<PopupChallenge*>(factory->challengePopup.get());
    ASSERT_TRUE(challenge);
    seconds(0.5);

    // Declining comes first because it must leave the challenge as it was; confirming sets status
    // to 1 and changed to true. Both passes use the same open challenge popup.
    for (bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        std::shared_ptr<ButtonData> change;
        // The button is looked up by kind and fetched again in each pass, so the second pass does
        // not rely on data from before the first question.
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
        // The question needs time to leave. Only then is its slot empty and the challenge visible
        // again.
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

TEST_F(FactoryChallenges, TheRankIntroEndsWhenTheLadderItPointsAtCloses)
{
    data->setPlayerLevel(6);
    // Removes the mark of a completed introduction, so that the rank intro can run; the challenge
    // intro below does the same with 'b'.
    data->completedTutorials()->erase('Z');
    ASSERT_TRUE(enter());
    factory->showRankIntro();
    ASSERT_TRUE(factory->rankIntroRunning);
    ASSERT_TRUE(factory->buttonDataWithId(KioskScene::kRankButton)->isHighlighted());
    ASSERT_TRUE(factory->tutorialLayer->arrowShown);
    pressButton(KioskScene::kRankButton);
    ASSERT_TRUE(factory->competitionPopup);
    EXPECT_FALSE(factory->tutorialLayer->arrowShown) << "the arrow goes as the ladder it points at opens";
    closePopup(factory->competitionPopup);
    EXPECT_FALSE(factory->rankIntroRunning);
    EXPECT_FALSE(factory->buttonDataWithId(KioskScene::kRankButton)->isHighlighted()) << "the rank area stops pulsing";
    EXPECT_FALSE(factory->uiHidden) << "the interface comes back";
    // The three mission areas have consecutive ids, and all of them must be usable again once the
    // intro has ended.
    for (int32_t id = KioskScene::kMissionButtonFirst; id < KioskScene::kMissionButtonFirst + 3; ++id) {
        EXPECT_FALSE(factory->buttonDataWithId(id)->isDisabled()) << "mission area " << id;
    }
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
    EXPECT_TRUE(factory->bgTouchEnabled);
}

TEST_F(FactoryChallenges, TheChallengeIntroEndsWhenTheChallengeItPointsAtCloses)
{
    data->setPlayerLevel(12);
    data->completedTutorials()->erase('b');
    ASSERT_TRUE(enter());
    factory->showChallengeIntro();
    ASSERT_TRUE(factory->challengeIntroRunning);
    ASSERT_TRUE(factory->buttonDataWithId(KioskScene::kChallengeButton)->isHighlighted());
    // The arrow points up at the bar's clickable look, at the bar's left end.
    const TutorialLayer& layer = *factory->tutorialLayer;
    ASSERT_TRUE(layer.arrowShown);
    // The arrow is placed in world coordinates, so the look's position inside the bar has to be
    // converted before the two are compared.
    const engine::Vec2 look = factory->challengeBar->convertToWorldSpace(factory->challengeBar->buttonLook->getPosition());
    EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionX(), look.x);
    EXPECT_FLOAT_EQ(layer.arrowHolder->getPositionY(), look.y);
    EXPECT_FLOAT_EQ(layer.arrowHolder->getRotation(), -90.0f);
    EXPECT_FLOAT_EQ(layer.arrowOffset, 50.0f);
    pressButton(KioskScene::kChallengeButton);
    ASSERT_TRUE(factory->challengePopup);
    EXPECT_FALSE(layer.arrowShown) << "the arrow goes as the challenge it points at opens";
    closePopup(factory->challengePopup);
    EXPECT_FALSE(factory->challengeIntroRunning);
    EXPECT_FALSE(factory->buttonDataWithId(KioskScene::kChallengeButton)->isHighlighted()) << "the challenge area stops pulsing";
    EXPECT_FALSE(factory->uiHidden) << "the interface comes back";
    EXPECT_FALSE(factory->buttonDataWithId(KioskScene::kRankButton)->isDisabled()) << "and the rank area the intro turned off";
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
}

class FactoryEventBanner : public FactoryTest {
protected:
    /// The fixed clock at local noon of a calendar day.
    void setDate(int year, int month, int day) { now = support::localNoon(year, month, day); }
};

TEST_F(FactoryEventBanner, InTheEventWeeksItsButtonOpensTheBannerOnceAndTheSceneComesBack)
{
    // The date has to be set before entering, because the event button is there only when the
    // factory is opened within the event's weeks.
    setDate(2019, 10, 30);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(factory->buttonDataWithId(KioskScene::kEventButton));
    // Remembers the button's resting place, to which it must return exactly after the banner
    // closes.
    const engine::Vec2 home = factory->uiButtonPositions[KioskScene::kEventButton];
    tapAt(buttonPoint(KioskScene::kEventButton));
    auto* banner = dynamic_cast<PopupBreltoEvent*>(factory->breltoEventPopup.get());
    ASSERT_TRUE(banner) << "the tap opens the banner into its slot";
    EXPECT_EQ(banner->eventCity, PopupBreltoEvent::kGuangzhou);
    EXPECT_TRUE(factory->popupOpen);
    EXPECT_FALSE(factory->uiTouchEnabled);
    EXPECT_FALSE(data->needShowBreltoEvent()) << "shown in this run";
    // The banner is still open, so this press must leave the slot alone; comparing the pointers
    // shows that the popup was not replaced.
    pressButton(KioskScene::kEventButton);
    EXPECT_EQ(factory->breltoEventPopup.get(), banner) << "a second press opens no second banner";

    closePopup(factory->breltoEventPopup);
    EXPECT_FALSE(factory->breltoEventPopup);
    EXPECT_FALSE(factory->popupOpen);
    EXPECT_TRUE(factory->uiTouchEnabled);
    // The slide back takes time after the popup is gone, so the position is read half a second
    // later.
    seconds(0.5);
    EXPECT_EQ(factory->uiButtons[KioskScene::kEventButton]->getPosition(), home) << "the button slid back";
}

TEST_F(FactoryEventBanner, OutsideTheEventWeeksThereIsNoButtonAndNoBanner)
{
    // The first date lies just past the event weeks. The second is the day and month of the test
    // above one year later, so the year has to count too.
    for (const auto& [year, month, day] : {std::tuple{2019, 11, 4}, std::tuple{2020, 10, 30}}) {
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day));
        setDate(year, month, day);
        ASSERT_TRUE(enter());
        EXPECT_FALSE(factory->buttonDataWithId(KioskScene::kEventButton));
        // The press is sent although the button is missing, and it must open nothing.
        pressButton(KioskScene::kEventButton);
        EXPECT_FALSE(factory->breltoEventPopup);
        EXPECT_FALSE(factory->popupOpen);
    }
}

} // namespace
