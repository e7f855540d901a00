// The factory's long-range drone map button: made when the server delivered the long-range tables, in its
// corner slot, shown above level 13, kept by the interface's hiding, moved by the scroll and the popup slide,
// leaving for the long-range map when tapped and revealed at level 14 with its arrow. The community button is
// made above level 4 on every channel but "OP".

#include "tests/module/scenes/factory/FactoryFixture.h"

#include "module/data/GameConfig.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/SceneChanger.h"
#include "module/ui/ButtonGraphics.h"

namespace {

// The fixture opens the mode for every case, and those that need it closed call openMode(false)
// before entering. The button is made on entry, so tables changed during a visit would come too
// late for it.
class FactoryLongeButton : public FactoryTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the lines after it already use the player data.
        FactoryTest::SetUp();
        openMode(true);
        // An online reward claimed, so a visit that starts nothing else points at nothing.
        data->getMiscData()->onlineRewardIndex = 1;
    }
    void TearDown() override
    {
        // The configuration and the channel live in shared objects that outlast the fixture, so
        // both are put back for whatever runs next.
        GameConfig::sharedData()->resetForNewRun();
        IAPHelper::keepPlatform("");
        FactoryTest::TearDown();
    }
    /// The long-range configuration as a server reply with or without its upgrade rows leaves it.
    static void openMode(bool delivered)
    {
        const auto config = GameConfig::sharedData();
        // Rows from an earlier call would otherwise remain, and openMode(false) could not close a
        // mode that SetUp() has opened.
        config->resetForNewRun();
        config->parseConfig(delivered ? json11::Json(json11::Json::object{{"longeAct", "0,2,1,500,20,10,0,0,0.1\n"}})
                                      : json11::Json(json11::Json::object{}));
        // Confirms that the one row was accepted, or that none is left, so a wrong button later
        // cannot be blamed on the tables.
        ASSERT_EQ(config->rowsLoaded(), delivered);
    }
    // at() throws if the button was not made, so this is for visits with the mode open.
    const std::shared_ptr<ButtonGraphics>& longe() const { return factory->uiButtons.at(KioskScene::kLongeMapButton); }
    /// The world's y at snap ratio r between the counter (0) and the first row (1).
    float worldYAt(float r) const { return factory->snapPosition(0) + r * (factory->snapPosition(1) - factory->snapPosition(0)); }
};

// Being made and being shown are separate. The tables decide the first, so level 20 without them
// has no button at all, while level 13 with them has a hidden one.
TEST_F(FactoryLongeButton, TheServersTablesOpenTheModeAndTheButtonStandsLeftOfTheBlackMarketFromLevelFourteen)
{
    const struct {
        bool delivered;
        int level;
        bool made, shown;
    } cases[] = {{false, 20, false, false}, {true, 13, true, false}, {true, 14, true, true}, {true, 40, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tables " << c.delivered << ", level " << c.level);
        openMode(c.delivered);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        ASSERT_EQ(static_cast<bool>(factory->buttonDataWithId(KioskScene::kLongeMapButton)), c.made);
        EXPECT_EQ(factory->uiButtons.count(KioskScene::kLongeMapButton), c.made ? 1u : 0u);
        if (c.made) {
            EXPECT_EQ(longe()->isVisible(), c.shown);
            EXPECT_EQ(longe()->getName(), "control:longe");
            const engine::Size win = HardwareDetection::realWinSize();
            const float w = longe()->lookRect.size.width;
            const float h = longe()->lookRect.size.height;
            const float m = factory->uiMargin;
            const float n = HardwareDetection::ipXmatching();
            // With a window 1000 wide, no inset, a margin of 10 and a look 100 wide, the button's
            // x is 1000 - 20 - 250 = 730. The black market then stands one width further right, at
            // 830.
            EXPECT_FLOAT_EQ(factory->uiButtonPositions.at(KioskScene::kLongeMapButton).x, win.width - n - 2 * m - 2.5f * w);
            EXPECT_FLOAT_EQ(factory->uiButtonPositions.at(KioskScene::kLongeMapButton).y, m + h / 2);
            // One look to the left of the black market, whose own width is the same.
            EXPECT_FLOAT_EQ(factory->uiButtonPositions.at(KioskScene::kBlackMarketButton).x -
                                factory->uiButtonPositions.at(KioskScene::kLongeMapButton).x,
                            w);
        }
        factory.reset();
    }
}

TEST_F(FactoryLongeButton, HidingTheInterfaceKeepsItAndShowingItShowsItOnlyAboveLevelThirteen)
{
    for (const int level : {13, 14}) {
        SCOPED_TRACE(level);
        data->setPlayerLevel(level);
        ASSERT_TRUE(enter());
        const bool before = longe()->isVisible();
        factory->hideAllUIElements();
        EXPECT_EQ(longe()->isVisible(), before) << "stays as it is";
        // At level 14 the button is still visible after the hiding, so it is hidden by hand to
        // make the showing do some work.
        longe()->setVisible(false);
        factory->showAllUIElements();
        EXPECT_EQ(longe()->isVisible(), level > 13);
        factory.reset();
    }
}

// The scroll and the popup treat the hidden button differently. At level 13 the scroll leaves it
// at home, but the popup moves it by 200 at both levels. The scroll's slide is complete at ratio
// 0.3 or soon after: 0.15 gives -150 and a whole row -300.
TEST_F(FactoryLongeButton, TheScrollTakesItDownAboveLevelThirteenAndAPopupSlidesItDownAndBack)
{
    for (const int level : {13, 14}) {
        SCOPED_TRACE(level);
        data->setPlayerLevel(level);
        ASSERT_TRUE(enter());
        const engine::Vec2 home = factory->uiButtonPositions.at(KioskScene::kLongeMapButton);
        for (const auto& [r, slide] : {std::pair{0.0f, 0.0f}, std::pair{0.15f, -150.0f}, std::pair{1.0f, -300.0f}}) {
            SCOPED_TRACE(r);
            factory->scrollNode->setPositionY(worldYAt(r));
            frames(1);
            EXPECT_NEAR(longe()->getPositionY(), home.y + (level > 13 ? slide : 0.0f), 0.1f);
            EXPECT_FLOAT_EQ(longe()->getPositionX(), home.x);
        }
        // Back at the counter the scroll's share is 0, so the 200 points measured next are the
        // popup's alone.
        factory->scrollNode->setPositionY(worldYAt(0.0f));
        frames(1);
        factory->popUpOpened();
        // Half a second lets the slide finish before the position is read; the slide back gets the
        // same time.
        seconds(0.5);
        EXPECT_NEAR(longe()->getPositionY(), home.y - 200.0f, 0.1f);
        factory->allPopupsClosed();
        seconds(0.5);
        EXPECT_NEAR(longe()->getPositionY(), home.y, 0.1f);
        factory.reset();
    }
}

TEST_F(FactoryLongeButton, ATapLeavesTheFactoryForTheLongRangeMapFromLevelFourteen)
{
    std::vector<int32_t> requested;
    SceneChanger::setObserver([&requested](int32_t id, bool) { requested.push_back(id); });
    // The pointer is null, but a shared_ptr still runs its deleter, so the observer is removed
    // even when an ASSERT leaves early. Declared after the vector, it is destroyed first, and the
    // observer cannot write to a vector that is gone.
    const std::shared_ptr<void> quiet(nullptr, [](void*) { SceneChanger::setObserver({}); });
    for (const int level : {13, 14}) {
        SCOPED_TRACE(level);
        requested.clear();
        data->setPlayerLevel(level);
        ASSERT_TRUE(enter());
        // Below level 14 the hidden button takes no touch.
        tapAt(buttonPoint(KioskScene::kLongeMapButton));
        const bool leaves = level > 13;
        // The requested scene and hasLeftScene are checked together: a tap that counts must both
        // ask for the map and leave the factory.
        EXPECT_EQ(requested, leaves ? std::vector<int32_t>{SCENE_LONGE_MAP} : std::vector<int32_t>{});
        EXPECT_EQ(factory->hasLeftScene, leaves);
        factory.reset();
    }
}

// Completed tutorial '3' stands for the visit to the map. It decides about the arrow alone; the
// button is revealed either way. Each pass looks at two ways in, the level-up from 13 and a plain
// entry at 14.
TEST_F(FactoryLongeButton, LevelFourteenRevealsItWithTheArrowForThreeSecondsUntilTheMapWasVisited)
{
    for (const bool visited : {false, true}) {
        SCOPED_TRACE(visited ? "the map was visited" : "the map was never visited");
        if (visited)
            data->updateTutorialAsCompleted('3');
        else
            data->completedTutorials()->erase('3');
        data->setPlayerLevel(13);
        ASSERT_TRUE(enter());
        ASSERT_FALSE(longe()->isVisible());
        completeMissions();
        pressButton(KioskScene::kLevelUpButton);
        ASSERT_TRUE(factory->levelUpPopup);
        closePopup(factory->levelUpPopup);
        ASSERT_EQ(data->playerLevel(), 14);
        EXPECT_TRUE(longe()->isVisible());
        EXPECT_EQ(factory->tutorialLayer->arrowShown, !visited);
        if (!visited) {
            // At the button's home, turned 45 degrees, 80 points off.
            ASSERT_TRUE(factory->tutorialLayer->arrowHolder);
            EXPECT_EQ(factory->tutorialLayer->arrowHolder->getPosition(), factory->uiButtonPositions.at(KioskScene::kLongeMapButton));
            EXPECT_FLOAT_EQ(factory->tutorialLayer->arrowHolder->getRotation(), 45.0f);
            EXPECT_FLOAT_EQ(factory->tutorialLayer->arrowOffset, 80.0f);
        }
        seconds(3.0);
        EXPECT_FALSE(factory->tutorialLayer->arrowShown) << "hidden 3 s later";
        factory.reset();

        // A visit at level 14 points at it the same way.
        ASSERT_TRUE(enter());
        EXPECT_EQ(factory->tutorialLayer->arrowShown, !visited);
        seconds(3.5);
        EXPECT_FALSE(factory->tutorialLayer->arrowShown);
        factory.reset();
    }
}

// The follow-up is called directly, without missions or popup, so the level is all that changes
// between the two checks. The step to 14 proves that the call does reveal the button once the
// level is high enough.
TEST_F(FactoryLongeButton, ALevelUpToThirteenKeepsItHidden)
{
    data->setPlayerLevel(12);
    ASSERT_TRUE(enter());
    ASSERT_FALSE(longe()->isVisible());
    data->setPlayerLevel(13);
    factory->levelUpFollowUp();
    EXPECT_FALSE(longe()->isVisible()) << "a level short";
    data->setPlayerLevel(14);
    factory->levelUpFollowUp();
    EXPECT_TRUE(longe()->isVisible());
}

// Level and tutorial are the ones that bring up the arrow in the case above, so the absent tables
// are the one reason left for not pointing.
TEST_F(FactoryLongeButton, WithoutTheModeLevelFourteenPointsAtNothing)
{
    openMode(false);
    data->completedTutorials()->erase('3');
    data->setPlayerLevel(14);
    ASSERT_TRUE(enter());
    EXPECT_FALSE(factory->tutorialLayer->arrowShown);
}

// The channel and the level must both allow the button. "OP" at level 30 shows that no higher
// level makes up for the channel, and level 4 on the empty channel shows that the channel does not
// make up for the level.
TEST_F(FactoryLongeButton, TheCommunityButtonIsMadeAboveLevelFourOnEveryChannelButOP)
{
    const struct {
        const char* channel;
        int level;
        bool made;
    } cases[] = {{"", 5, true}, {"YJ", 5, true}, {"OP", 5, false}, {"OP", 30, false}, {"", 4, false}, {"OP", 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel \"" << c.channel << "\", level " << c.level);
        // The channel is set before entering, because the button is made or left out then.
        // TearDown() empties it again.
        IAPHelper::keepPlatform(c.channel);
        data->setPlayerLevel(c.level);
        ASSERT_TRUE(enter());
        EXPECT_EQ(static_cast<bool>(factory->buttonDataWithId(KioskScene::kCommunityButton)), c.made);
        factory.reset();
    }
}

} // namespace
