// The long-range prop offer: the numbers its cards show, the description filled without reading the server's
// text as a format, the detail view and its way back, and the one "SHOW_ENDING_SCREEN" of every close.

#include "tests/module/popups/gameplay/GameplayPopupFixture.h"

#include "engine/events/EventKeyboard.h"
#include "module/data/GameConfig.h"
#include "module/data/GameDataLonge.h"
#include "module/net/FyberHelper.h"
#include "module/popups/gameplay/PopupLongeProp.h"
#include "module/ui/ButtonData.h"

namespace {

// Two tests call the popup's static functions directly, and the fixture tests drive a real popup
// over a fresh run with two offered props. Each fixture test writes value and secondValue into the
// offered props before opening, because the cards choose their buttons from those numbers. Taps or
// direct buttonClicked calls then act on the popup. The outcome is read from the config's
// activeProps list and from endings, which a listener raises on each SHOW_ENDING_SCREEN event.
TEST(PopupLongePropNumbers, ShowFractionsAsPercentagesAndSmallValuesAsNone)
{
    struct Case {
        float value;
        int shown;
    };
    // Values between 0 and 1 are shown as percentages, others as whole numbers with the fraction
    // dropped. So 0.25 gives 25 and 2.7 gives 2, while 0.0001 is a hundredth of a percent and
    // gives 0. Exactly 1.0 belongs to the whole numbers and gives 1, not 100.
    for (const Case& c : std::vector<Case>{{0.0f, 0}, {0.0001f, 0}, {0.25f, 25}, {0.5f, 50}, {1.0f, 1}, {3.0f, 3}, {2.7f, 2}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PopupLongeProp::shownNumber(c.value), c.shown);
    }
}

TEST(PopupLongePropNumbers, TheDescriptionFillsOnlyItsTextAndNumberPlaces)
{
    // Unlike in printf, "%%" stays two characters; the "%s" place is filled with nothing.
    EXPECT_EQ(PopupLongeProp::description("%sHarpoon +%d%%", 25, true), "Harpoon +25%%");
    // With false as the last argument the "%d" place is left as it stands, but "%s" is still
    // emptied.
    EXPECT_EQ(PopupLongeProp::description("%sHarpoon +%d", 25, false), "Harpoon +%d");
    // Only the first "%s" is emptied and the second stays in the text, just as "%n" and "%x" do.
    EXPECT_EQ(PopupLongeProp::description("%n%s%s%d %x", 3, true), "%n%s3 %x") << "nothing else is read as a format";
    EXPECT_EQ(PopupLongeProp::description("Plain text", 3, true), "Plain text");
}

class LongeProps : public GameplayPopupTest {
protected:
    void SetUp() override
    {
        GameplayPopupTest::SetUp();
        config = GameConfig::sharedData();
        config->resetForNewRun();
        config->parseConfig(json11::Json::object{});
        data->loadLongData();
        *data->longData() = GameDataLonge{};
        data->longData()->stage = 1;
        // Draws until the config reports success; the cap of 400 turns a draw that never succeeds
        // into a failed assertion below instead of an endless loop.
        for (int i = 0; i < 400 && !config->LongeGetProp(); ++i) {
        }
        ASSERT_EQ(config->offeredProps().size(), 2u) << "the tables offer props at the first level";
        // The callback captures this, so the handle is kept in the fixture and TearDown resets it
        // while the fixture still exists.
        closes = QVUtils::addCustomEventListenerCallWithVoid("SHOW_ENDING_SCREEN", [this] { ++endings; });
    }
    void TearDown() override
    {
        // The host is shared by later tests, so the one installed by the video test must not
        // outlive it.
        FyberHelper::setVideoHost({});
        closes.reset();
        config->resetForNewRun();
        GameplayPopupTest::TearDown();
    }
    std::shared_ptr<PopupLongeProp> openPopup()
    {
        auto popup = PopupLongeProp::create();
        open(popup);
        return popup;
    }

    std::shared_ptr<GameConfig> config;
    CustomListenerHandle closes;
    int endings = 0;
};

TEST_F(LongeProps, TheDetailViewTakesThePlainValueAndTheBackKeyReturnsToTheCards)
{
    const auto prop = config->offeredProps()[1];
    prop->value = 0.25f;
    prop->secondValue = 0.5f;
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->buttonWithId(PopupLongeProp::kChooseButton + 1)) << "both values: the card offers a choice";
    tapButton(popup->buttonWithId(PopupLongeProp::kChooseButton + 1));
    ASSERT_TRUE(popup->detailView);
    EXPECT_FALSE(popup->choiceView->isVisible());

    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(2);
    EXPECT_FALSE(popup->detailView) << "back to the cards";
    EXPECT_TRUE(popup->choiceView->isVisible());
    // Leaving the detail view is not a close, so no ending may be counted yet.
    EXPECT_EQ(endings, 0);

    tapButton(popup->buttonWithId(PopupLongeProp::kChooseButton + 1));
    const std::size_t active = config->activeProps().size();
    tapButton(popup->buttonWithId(PopupLongeProp::kDetailTakeButton));
    seconds(1);
    // The size is asserted first because the next line calls back(), which needs a non-empty list.
    ASSERT_EQ(config->activeProps().size(), active + 1);
    EXPECT_EQ(config->activeProps().back(), prop);
    EXPECT_FALSE(prop->secondForm) << "taken with the plain value";
    EXPECT_EQ(endings, 1);
}

TEST_F(LongeProps, ACardOfOneValueActsAtOnceAndEveryCloseEndsOnce)
{
    const auto free = config->offeredProps()[0];
    free->value = 2.0f;
    free->secondValue = 0.0f;
    const auto videoOnly = config->offeredProps()[1];
    videoOnly->value = 0.0f;
    videoOnly->secondValue = 3.0f;
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->buttonWithId(PopupLongeProp::kCardTakeButton + 0));
    EXPECT_TRUE(popup->buttonWithId(PopupLongeProp::kCardVideoButton + 1));
    // Button ids are a base plus the card's index, so this is the video button of the second card.
    popup->buttonClicked(PopupLongeProp::kCardVideoButton + 1);
    frames(2);
    EXPECT_EQ(endings, 0) << "no video: the tap does nothing";

    const std::size_t active = config->activeProps().size();
    tapButton(popup->buttonWithId(PopupLongeProp::kCardTakeButton + 0));
    // A second close is requested right after the take; together they may still add only one
    // ending.
    popup->animateOut();
    seconds(1);
    EXPECT_EQ(config->activeProps().size(), active + 1);
    EXPECT_EQ(endings, 1);
}

TEST_F(LongeProps, AVideoWatchedFromTheDetailViewTakesTheVideoValueAndCloses)
{
    FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [] {}});
    FyberHelper::sharedHelper()->forgetViewTimes();
    // Even with a host installed the helper may refuse to play, and then the steps below could not
    // be reached.
    if (!FyberHelper::sharedHelper()->canPlayAdWithPlacementId(PopupLongeProp::kVideoPlacement))
        GTEST_SKIP() << "no video can play for this player";
    const auto prop = config->offeredProps()[0];
    prop->value = 1.0f;
    prop->secondValue = 2.0f;
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    popup->buttonClicked(PopupLongeProp::kChooseButton + 0);
    ASSERT_TRUE(popup->detailView);
    const std::size_t active = config->activeProps().size();

    popup->buttonClicked(PopupLongeProp::kDetailVideoButton);
    // The argument tells how the video ended: 0 means it was broken off, 1 below means it was
    // watched through.
    FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(0);
    frames(2);
    EXPECT_EQ(config->activeProps().size(), active) << "a video not watched to the end grants nothing";
    EXPECT_TRUE(popup->detailView);

    popup->buttonClicked(PopupLongeProp::kDetailVideoButton);
    FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(1);
    seconds(1);
    ASSERT_EQ(config->activeProps().size(), active + 1);
    EXPECT_TRUE(config->activeProps().back()->secondForm) << "the video value";
    EXPECT_EQ(endings, 1) << "closed, not back to the cards";
}

} // namespace
