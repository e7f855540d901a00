/*
 * Runs the hunt's and the map's HUD widgets on a simulated clock and checks their numbers, layout
 * and side effects. Most tests drive GameplayProgressBar, which serves as zombie counter, boss
 * countdown, homeland durability bar and challenge bar, depending on the factory used. Bars are
 * put into the fixture's scene so that frames advance them, while the challenge tests move the
 * clock by hand and call updateTimeLabel themselves. Game data, game state, the random generator
 * and the scene source are shared, so tests set them up first and put back what would disturb
 * others. The remaining tests cover the challenge pointer, the rank meter and the scroll bar.
 */
#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/GlobalRankMeter.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/KioskScrollBar.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TimerController.h"
#include "UiFixture.h"
#include "tests/support/FakeServer.h"
#include "tests/support/SavedSections.h"

#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

using engine::Vec2;

class HudWidgetsTest : public UiTest {
protected:
    // The base fixture goes first. The shared progress is then reset to its defaults and loaded
    // from an empty dictionary, so records and ranks from an earlier test cannot show up here. The
    // boss hunt flag is on for all these tests.
    void SetUp() override
    {
        UiTest::SetUp();
        GameData::sharedData()->resetCurrentGameProgressWithDefaultData();
        GameData::sharedData()->updateGameProgressWithDictionary(json11::Json::object{});
        GameState::sharedState()->bossHunt = true;
    }
    void TearDown() override
    {
        // The flag lives in the shared state, so it is cleared here or it would outlive the test.
        GameState::sharedState()->bossHunt = false;
        UiTest::TearDown();
    }
    // Builds a boss bar and puts it into the scene; without that, running frames would not advance
    // its countdown.
    std::shared_ptr<GameplayProgressBar> bossBar()
    {
        auto bar = GameplayProgressBar::createBossHealthbar();
        scene->addChild(bar.get());
        return bar;
    }
    /// A zombie bar at (500, 300) in a panel, burst into its sparks; the sparks join the panel.
    std::pair<std::shared_ptr<GameplayProgressBar>, std::shared_ptr<engine::Node>> burstOfSparks()
    {
        // The bar needs a parent before it bursts, because the sparks are added beside it and not
        // inside it.
        auto bar = GameplayProgressBar::createZombieProgressbarWithMaxAmount(3);
        auto panel = qv_adopt(engine::Node::create());
        scene->addChild(panel.get());
        panel->addChild(bar.get());
        bar->setPosition(Vec2(500, 300));
        bar->particleExplosionAtPosition(Vec2(0, 0));
        return {bar, panel};
    }
    // Records the requests a test causes, so tests can read their number, path and body.
    FakeServer server;
};

TEST_F(HudWidgetsTest, TheBossCountdownRunsFromItsStartStopsAtZeroAndPausesKeepTheTime)
{
    auto bar = bossBar();
    // The largest float marks a countdown that has not started. Code that compares against zero
    // then never takes it for an expired one.
    EXPECT_EQ(bar->bossTimeLeft, std::numeric_limits<float>::max()) << "not out of time before it starts";
    seconds(1.0);
    EXPECT_EQ(bar->bossTimeLeft, std::numeric_limits<float>::max());
    bar->startBossBattleTimeCount();
    bar->update(0.0f);
    EXPECT_FLOAT_EQ(bar->bossTimeLeft, 180.0f) << "a frame of no time changes nothing (and divides nothing)";
    seconds(2.0);
    // Time passes in whole frames, so the value is compared with a tolerance of 0.05 s, about
    // three frames.
    EXPECT_NEAR(bar->bossTimeLeft, 178.0f, 0.05f);
    ASSERT_TRUE(bar->timeLabel);
    const std::string shown = bar->timeLabel->text();
    EXPECT_FALSE(shown.empty());
    bar->pauseBossBattleTimeCount();
    seconds(5.0);
    EXPECT_NEAR(bar->bossTimeLeft, 178.0f, 0.05f);
    EXPECT_EQ(bar->timeLabel->text(), shown) << "paused: the clock stands";
    bar->resumeBossBattleTimeCount();
    // About 178 s were left, so 178.5 s run past the end. The countdown must switch itself off at
    // the first frame at or below zero instead of counting on into negative time.
    seconds(178.5);
    EXPECT_LE(bar->bossTimeLeft, 0.0f);
    EXPECT_GT(bar->bossTimeLeft, -0.05f) << "stops at 0, a frame's time below it at most";
    EXPECT_FALSE(bar->bossTimerRunning);
}

TEST_F(HudWidgetsTest, TheWaveCountdownPreparesThenRunsTheWave)
{
    // 37 is set by hand so that the stored health can be told apart from the maximum.
    GameData::sharedData()->getZombieWaveData()->health = 37;
    auto bar = GameplayProgressBar::createHomelandDurabilityBar();
    scene->addChild(bar.get());
    EXPECT_EQ(bar->currentAmount, 37) << "the defence's stored health, not its maximum";
    EXPECT_EQ(bar->maxAmount, GameData::sharedData()->getHomelandDurabilityMax());
    bar->startPrepareTimeCount();
    EXPECT_FALSE(bar->waveStarted);
    // Slightly longer than the preparation, so its countdown has just run out and must have
    // stopped itself.
    seconds(20.1);
    EXPECT_LE(bar->waveTimeLeft, 0.0f);
    EXPECT_GT(bar->waveTimeLeft, -0.05f) << "stops at 0, a frame's time below it at most";
    EXPECT_FALSE(bar->waveTimerRunning);
    bar->startZombieWaveTimeCount();
    EXPECT_TRUE(bar->waveStarted);
    EXPECT_FLOAT_EQ(bar->waveTimeLeft, 180.0f);
    bar->stopZombieWaveTimeCount();
    seconds(1.0);
    // Stopping keeps the remaining time: a second later the full 180 s still stand.
    EXPECT_FLOAT_EQ(bar->waveTimeLeft, 180.0f);
}

TEST_F(HudWidgetsTest, ABeatenBossRecordsANewBestWithinItsLimitAndReportsIt)
{
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    ASSERT_TRUE(record);
    // The time is taken from what is left of 180 s: 167.5 s left means 12.5 s used, stored as
    // 12500 ms. A result is recorded when it lies within the boss's limit, inclusive, and beats
    // the stored best strictly.
    struct Case {
        int boss;
        float timeLeft;
        int slot;
        int32_t before, after;
        bool reported;
    };
    const Case cases[] = {
        {501, 167.5f, 0, 180000, 12500, true},   // 12.5 s, within 20 s
        {720, 95.0f, 11, 180000, 85000, true},   // 85 s, within 90 s
        {720, 85.0f, 11, 85000, 85000, false},   // 95 s: past the limit
        {560, 155.0f, 3, 30000, 25000, true},    // exactly the limit counts
        {560, 155.0f, 3, 25000, 25000, false},   // equal to the best does not
        {640, -0.01f, 7, 180000, 180000, false}, // after the countdown ran out
        {999, 170.0f, 0, 12500, 12500, false},   // not a timed boss
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "boss " << c.boss << " with " << c.timeLeft << " s left");
        // The stored best is written for each case, so no row depends on the result of the row
        // before it.
        record->bestResults[c.slot] = c.before;
        auto bar = bossBar();
        bar->bossTimeLeft = c.timeLeft;
        // The count before the call is also the index of the request the call may add.
        const std::size_t requests = server.count();
        bar->getBossZombieId(c.boss);
        EXPECT_EQ(record->bestResults[c.slot], c.after);
        EXPECT_EQ(server.count() > requests, c.reported);
        // EXPECT does not stop the test, so the count is checked again before a request is read
        // that might not be there.
        if (c.reported && server.count() > requests) {
            EXPECT_EQ(server.path(requests), "boss/commit");
            EXPECT_EQ(server.body(requests)["time"].int_value(), c.after);
        }
    }
    // The first request came from the first case, boss 501 in slot 0: (0 + 1) x 100 + 0 + 1 = 101.
    EXPECT_EQ(server.body(0)["type"].int_value(), 101) << "board (map + 1) x 100 + boss + 1";
}

TEST_F(HudWidgetsTest, AFreshPlayersFirstKillWithinTheLimitBecomesTheRecord)
{
    // A new player's record holds 0 for every boss: no time yet, not a time no kill can beat.
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    ASSERT_TRUE(record);
    // Makes sure that the record really starts at 0. A plain "smaller than the best" test could
    // never accept a time against that.
    ASSERT_EQ(record->bestResults[0], 0);
    auto bar = bossBar();
    bar->bossTimeLeft = 167.5f;
    const std::size_t requests = server.count();
    bar->getBossZombieId(501);
    EXPECT_EQ(record->bestResults[0], 12500);
    ASSERT_GT(server.count(), requests);
    EXPECT_EQ(server.path(requests), "boss/commit");
    // 150 s left means 30 s used, which is slower than 12.5 s and also past this boss's limit of
    // 20 s.
    bar->bossTimeLeft = 150.0f;
    bar->getBossZombieId(501);
    EXPECT_EQ(record->bestResults[0], 12500) << "a slower kill keeps the record";
}

TEST_F(HudWidgetsTest, ABossTimeThatIsNoNumberOrNeverStartedIsNoRecord)
{
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    // Converting a NaN, an infinity or a value out of range to an integer is undefined in C++, so
    // these have to be refused before the time is turned into milliseconds. The last value is the
    // mark for a countdown that has not started.
    for (float left : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()}) {
        record->bestResults[0] = 180000;
        auto bar = bossBar();
        bar->bossTimeLeft = left;
        bar->getBossZombieId(501);
        EXPECT_EQ(record->bestResults[0], 180000) << left;
        // The conversion returns an empty optional for such a value, so the caller can tell "no
        // time" from a time of 0.
        EXPECT_FALSE(GameplayProgressBar::elapsedBattleMilliseconds(left)) << left;
    }
    // None of the four values may reach the server either.
    EXPECT_EQ(server.count(), 0u);
    EXPECT_EQ(GameplayProgressBar::elapsedBattleMilliseconds(167.5f), 12500);
}

TEST_F(HudWidgetsTest, TheZombieBarGlowsOnceFullUnlessOneEscaped)
{
    auto bar = GameplayProgressBar::createZombieProgressbarWithMaxAmount(10);
    scene->addChild(bar.get());
    EXPECT_EQ(bar->amountLabel->getString(), "0/10");
    // Two equal numbers make the bar full, although it was created for 10.
    bar->updateCurrentAmount(3, 3);
    EXPECT_TRUE(bar->glowActive);
    auto escaped = GameplayProgressBar::createZombieProgressbarWithMaxAmount(10);
    scene->addChild(escaped.get());
    // The escape is reported before the bar fills, and it must keep the glow off even at 2 of 2.
    escaped->zombieEscaped();
    escaped->updateCurrentAmount(2, 2);
    EXPECT_FALSE(escaped->glowActive);
    auto boss = bossBar();
    EXPECT_EQ(boss->amountLabel->getString(), "0/0");
    // With a maximum of 0 the share 0/0 is undefined, so the fill has to handle this case without
    // dividing.
    boss->updateProgressBar(true);
    // 234 is the bar's width of 170 with 32 added at both ends; the offset below, 85 + 32 = 117,
    // is half of it.
    EXPECT_EQ(bar->buttonArea().size.width, 234.0f);
    EXPECT_EQ(bar->buttonArea().size.height, 64.0f);
    EXPECT_FLOAT_EQ(bar->leftAligmentOffset(), 170.0f / 2 + 32);
}

TEST_F(HudWidgetsTest, TheFillSpansTheBarBodyFromItsLeftEndToItsRightEnd)
{
    auto zombies = GameplayProgressBar::createZombieProgressbarWithMaxAmount(4);
    const std::shared_ptr<GameplayProgressBar> bars[] = {
        zombies, bossBar(), GameplayProgressBar::createWithChallengeData(nullptr, 0, false)};
    // The zombie bar is filled to 4 of 4; the loop then covers bars of several widths with the
    // same rule.
    zombies->updateCurrentAmount(4, 4);
    for (const auto& bar : bars) {
        SCOPED_TRACE(testing::Message() << "size " << bar->barSize);
        bar->updateProgressBar(true);
        // The body is centred at the side margin; a full fill covers it end to end.
        const float fillX = bar->fillNode->getPositionX();
        EXPECT_FLOAT_EQ(fillX, bar->sideMargin);
        // The caps are placed relative to the fill node, so its own position is added before
        // comparing with the body, which reaches half its width to either side of the margin.
        EXPECT_FLOAT_EQ(fillX + bar->fillLeftCap->getPositionX(), bar->sideMargin - bar->barWidth / 2);
        EXPECT_FLOAT_EQ(fillX + bar->fillRightCap->getPositionX(), bar->sideMargin + bar->barWidth / 2);
    }
}

TEST_F(HudWidgetsTest, ThePerfectHuntBadgeFliesToItsTargetIn297Seconds)
{
    auto bar = GameplayProgressBar::createZombieProgressbarWithMaxAmount(3);
    auto panel = qv_adopt(engine::Node::create());
    scene->addChild(panel.get());
    // The bar needs a parent of its own here, since the sparks and shards are counted among the
    // panel's children.
    panel->addChild(bar.get());
    bar->setPosition(Vec2(500, 300));
    auto target = qv_adopt(engine::Node::create());
    scene->addChild(target.get());
    const float length = bar->showPerfectHuntAnimationWithEndPosition(Vec2(800, 600), target);
    EXPECT_FLOAT_EQ(length, 2.97f);
    ASSERT_TRUE(bar->perfectBadgeNode);
    // The badge belongs to the target node from the start and waits there unseen until its moment
    // in the animation.
    EXPECT_EQ(bar->perfectBadgeNode->getParent(), target.get());
    EXPECT_FALSE(bar->perfectBadgeNode->isVisible());
    seconds(1.3);
    EXPECT_TRUE(bar->perfectBadgeNode->isVisible()) << "it bursts out at 1.27 s";
    EXPECT_FALSE(bar->iconHolder->isVisible());
    EXPECT_GT(panel->getChildrenCount(), 10u) << "the sparks and shards live beside the bar";
    seconds(1.6);
    EXPECT_NE(bar->perfectBadgeNode->getParent(), nullptr) << "still flying at 2.9 s";
    // 1.3 + 1.6 + 0.2 makes 3.1 s, past the 2.97 s the call returned.
    seconds(0.2);
    // The bar still holds the badge, so the pointer stays valid and the missing parent is what
    // shows that it has left the scene.
    EXPECT_EQ(bar->perfectBadgeNode->getParent(), nullptr) << "landed and gone";
}

TEST_F(HudWidgetsTest, EachSparkOfTheBurstDrawsItsOwnRandomNumbers)
{
    const auto [bar, panel] = burstOfSparks();
    ASSERT_EQ(panel->getChildrenCount(), 15u) << "the bar and 14 sparks";
    // One number for every draw: a spark's two offsets are drawn apart, so not every spark lies on the diagonal.
    int offDiagonal = 0;
    for (engine::Node* spark : panel->getChildren()) {
        if (spark == bar.get())
            continue;
        // Offsets are measured from the bar's position, because the bar and the sparks share the
        // panel as parent.
        const Vec2 offset = spark->getPosition() - Vec2(500, 300);
        EXPECT_LE(std::fabs(offset.x), 6.0f);
        EXPECT_LE(std::fabs(offset.y), 6.0f);
        offDiagonal += offset.x != offset.y ? 1 : 0;
    }
    // One spark off the diagonal is enough. Rounding may make two separate draws equal by chance,
    // but a single shared draw would put all 14 on it.
    EXPECT_GT(offDiagonal, 0);
}

// C++ does not fix the order in which the arguments of one call are evaluated. Draws written
// inside a single call could therefore land in different properties on different compilers, so
// each needs a statement of its own.
TEST_F(HudWidgetsTest, ASparkTakesItsNumbersInTheOrderOfItsLook)
{
    // Offsets x and y, turn, red, green, blue: the first six draws, whichever compiler built the game.
    engine::setRandomSeed(20261231);
    float r[6];
    for (float& each : r)
        each = static_cast<float>(engine::random01());
    // The same seed replays the six numbers just read. The bar and the panel are built after this
    // line, so building them must not use up a draw.
    engine::setRandomSeed(20261231);
    const auto [bar, panel] = burstOfSparks();
    ASSERT_EQ(panel->getChildrenCount(), 15u);
    // The bar was added to the panel first, so index 0 is the bar and index 1 the first spark.
    engine::Node* first = panel->getChildren().at(1);
    const auto round = [](float value) { return std::round(value); };
    // A draw from 0 to 1 is stretched to -6 to 6 and the position rounded to whole units: 0.75
    // gives 500 + 6 x 0.5 = 503.
    EXPECT_FLOAT_EQ(first->getPositionX(), round(500 + 6 * (2 * r[0] - 1)));
    EXPECT_FLOAT_EQ(first->getPositionY(), round(300 + 6 * (2 * r[1] - 1)));
    EXPECT_FLOAT_EQ(first->getRotation(), round(20 * (2 * r[2] - 1)));
    const engine::Color3B colour = first->getColor();
    // The colour channels only get darker from their base: a draw of 0.5 gives red 255 - 20 = 235.
    EXPECT_EQ(colour.r, std::lround(255 - 40 * r[3]));
    EXPECT_EQ(colour.g, std::lround(220 - 40 * r[4]));
    EXPECT_EQ(colour.b, std::lround(40 - 20 * r[5]));
}

TEST_F(HudWidgetsTest, AChallengePointerPopsOnlyOnARealChange)
{
    auto pointer = ChallengeIndicator::createWithType(true);
    scene->addChild(pointer.get());
    EXPECT_FALSE(pointer->isActive);
    EXPECT_TRUE(pointer->inactiveSprite->isVisible());
    pointer->activateIcon(false);
    EXPECT_TRUE(pointer->activeSprite->isVisible());
    EXPECT_TRUE(pointer->pointerNode->getActionByTag(ChallengeIndicator::kPopTag));
    // Lets the first pop run out, so that a tagged action found afterwards could only be a second
    // one.
    frames(20);
    pointer->activateIcon(false);
    EXPECT_FALSE(pointer->pointerNode->getActionByTag(ChallengeIndicator::kPopTag)) << "already active: no second pop";
    pointer->hideIcon();
    // Hiding stops actions by their tag, so the wobble, which has none, is not caught.
    EXPECT_EQ(pointer->pointerNode->getNumberOfRunningActions(), 2u) << "the untagged wobble keeps running";
    pointer->hideAndRemoveIcon();
    // Activating the pointer while it is on its way out must not keep it: five frames later it has
    // no parent.
    pointer->activateIcon(false);
    frames(5);
    EXPECT_EQ(pointer->getParent(), nullptr);
}

TEST_F(HudWidgetsTest, TheRankMeterShowsShareNeedleAndAreas)
{
    // Ranks of 0 mean that none is known, and the meter then shows the full 100 percent.
    GameData::sharedData()->getCompetitionInfo()->rankValues = {0, 0, 0, 0};
    auto meter = GlobalRankMeter::createWithType(true);
    scene->addChild(meter.get());
    EXPECT_FLOAT_EQ(meter->percentage, 100.0f) << "no rank known";
    EXPECT_FLOAT_EQ(meter->needle->getRotation(), -56.0f);
    struct Case {
        float share;
        int lit;
    };
    // The steps include their upper bound: a share of exactly 20 still lights all five areas,
    // while 20.5 lights four.
    for (const Case& c : {Case{20.0f, 5}, Case{20.5f, 4}, Case{85.0f, 1}}) {
        meter->percentage = c.share;
        meter->updateAppearance();
        int lit = 0;
        for (const auto& area : meter->areas)
            lit += area->getOpacity() == 255 ? 1 : 0;
        EXPECT_EQ(lit, c.lit) << c.share;
    }
    // Where the sign goes depends on the language: in front for Turkish, after a space for French,
    // directly behind for English.
    EXPECT_EQ(GlobalRankMeter::percentText(12.5f, "tr"), "%12.5");
    EXPECT_EQ(GlobalRankMeter::percentText(12.5f, "fr"), "12.5 %");
    EXPECT_EQ(GlobalRankMeter::percentText(12.5f, "en"), "12.5%");
    meter->currentRank = 1234567;
    meter->updateAppearance();
    // The digits are grouped in threes with spaces.
    EXPECT_EQ(meter->rankNumber->text(), "1 234 567");
    // The stored ranks are still all 0, so there is nothing to show.
    EXPECT_FALSE(GlobalRankMeter::showGlobalRank());
}

TEST_F(HudWidgetsTest, TheScrollBarFitsItsDotsAndKeepsTheHandleOnTheTravel)
{
    auto bar = KioskScrollBar::create();
    scene->addChild(bar.get());
    bar->setPosition(Vec2(100, 500));
    ASSERT_TRUE(bar->buttonDataForHandleWithId(7));
    // Six dots have five gaps of 40, which makes 200 and fits into 300. With eleven dots below,
    // the spacing matches 300 / 11 = 27.3 cut to 27, and ten gaps make 270.
    bar->updateAppearanceWithTotalCount(6, 0, 300);
    EXPECT_FLOAT_EQ(bar->dotSpacing, 40.0f);
    EXPECT_FLOAT_EQ(bar->currentHeight(), 200.0f);
    bar->updateAppearanceWithTotalCount(11, 0, 300);
    EXPECT_FLOAT_EQ(bar->dotSpacing, 27.0f);
    // The dots shrink with their spacing, but at half the rate: 0.5 + 0.5 x 27 / 40 = 0.8375.
    EXPECT_FLOAT_EQ(bar->dots.front()->getScale(), 0.8375f);
    EXPECT_FLOAT_EQ(bar->currentHeight(), 270.0f);
    EXPECT_EQ(bar->dots.size(), 11u);
    // Drag positions are in scene coordinates. The bar's top is at 500, so 900 lies 400 above it
    // and is held at 0; -900 would be -1400 from the top and is held at the last dot, -270.
    bar->dragPositionUpdated(Vec2(100, 900));
    EXPECT_FLOAT_EQ(bar->handleHolder->getPositionY(), 0.0f) << "above the top";
    bar->dragPositionUpdated(Vec2(100, -900));
    EXPECT_FLOAT_EQ(bar->handleHolder->getPositionY(), -270.0f) << "below the last dot";
    EXPECT_FLOAT_EQ(bar->ratioFromHandlePosition(), 1.0f);
    bar->updateHandlePositionWithRatio(1.5f);
    // Dragging keeps the handle on the travel, but this call does not: 1.5 x -270 = -405. A caller
    // has to pass a ratio between 0 and 1 itself.
    EXPECT_FLOAT_EQ(bar->handleHolder->getPositionY(), -405.0f) << "not clamped";
    // With no dot or a single one the travel is 0 and a division would be undefined, so both cases
    // have fixed answers: 0 without dots and 1 with one.
    bar->updateAppearanceWithTotalCount(0, 0, 300);
    EXPECT_FLOAT_EQ(bar->ratioFromHandlePosition(), 0.0f);
    bar->updateAppearanceWithTotalCount(1, 0, 300);
    EXPECT_FLOAT_EQ(bar->ratioFromHandlePosition(), 1.0f);
    bar->handlePressed();
    EXPECT_TRUE(bar->isDragging);
    bar->handleReleased();
    EXPECT_FALSE(bar->isDragging);
}

namespace {

// Makes a challenge at 4 of 10 with one pending point, started at the current time and with 12 s
// to run. The tests count their seconds from these 12.
std::shared_ptr<GameDataForChallengeItem> challengeWithStatus(int32_t status, double)
{
    auto item = std::make_shared<GameDataForChallengeItem>();
    item->init();
    item->status = status;
    item->target = 10;
    item->score = 4;
    item->points = 1;
    item->startTime = TimerController::currentTimeStamp();
    item->timeLimit = 12;
    return item;
}

} // namespace

TEST_F(HudWidgetsTest, TheChallengeBarShowsThePiecesOfItsStatus)
{
    // Lists which pieces are visible for a status. The last two inputs besides it are whether the
    // reward is claimed and whether the bar is shown in the hunt; the same status can look
    // different there.
    struct Case {
        int32_t status;
        bool claimed, inGame;
        bool title, time, amount, dayTime, glow;
    };
    const Case cases[] = {
        {0, false, false, false, false, false, false, true},  // new: the glow and the pointer
        {4, false, true, true, true, true, false, false},     // in progress
        {2, true, false, false, false, false, true, false},   // success with the reward claimed
        {3, false, true, false, false, false, false, false},  // failed in game: only the look
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status);
        auto item = challengeWithStatus(c.status, now);
        item->rewardClaimed = c.claimed;
        auto bar = GameplayProgressBar::createWithChallengeData(item, 1, c.inGame);
        ASSERT_TRUE(bar);
        scene->addChild(bar.get());
        EXPECT_EQ(bar->titleLabel->isVisible(), c.title);
        EXPECT_EQ(bar->timeLabel->isVisible(), c.time);
        EXPECT_EQ(bar->amountLabel->isVisible(), c.amount);
        EXPECT_EQ(bar->dayTimeLabel->isVisible(), c.dayTime);
        EXPECT_EQ(bar->glowSprite->isVisible(), c.glow);
        // Creating the bar is enough to use up the pending point; no update was called.
        EXPECT_EQ(item->points, 0) << "the layout clears the pending score";
    }
    auto big = GameplayProgressBar::createWithChallengeData(challengeWithStatus(0, now), 2, false);
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->timeLabel->isVisible() && big->amountLabel->isVisible()) << "the big bar shows its clock whatever the status";
    EXPECT_FALSE(big->glowSprite->isVisible());
    // A bar without an item must still be built, with its icon and its button look in place.
    auto empty = GameplayProgressBar::createWithChallengeData(nullptr, 0, false);
    ASSERT_TRUE(empty);
    EXPECT_FLOAT_EQ(empty->barIcon->getScale(), 0.8f * empty->iconBaseScale) << "the big pointer at 0.8";
    ASSERT_TRUE(empty->buttonLook && empty->buttonLook->iconNode);
    // The icon and the pointer sit in different layers of the look: the icon in its icon node, the
    // pointer directly in the inner node.
    EXPECT_EQ(empty->barIcon->getParent(), empty->buttonLook->iconNode.get()) << "the icon in the look's top layer";
    EXPECT_EQ(empty->challengePointerIcon->getParent(), empty->buttonLook->innerNode.get());
}

TEST_F(HudWidgetsTest, TheChallengeTimerTurnsRedForTheLastMinute)
{
    const engine::Color3B orange{255, 106, 54}, red{255, 50, 50}, white{255, 255, 255};
    // Red begins at exactly 60 s, and 61 is still orange. The colours belong to a running
    // challenge: a finished one stays white even with 30 s on its limit.
    const struct {
        int32_t status, timeLimit;
        engine::Color3B colour;
    } cases[] = {{4, 61, orange}, {4, 60, red}, {4, 1, red}, {2, 30, white}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << ", " << c.timeLimit << " s left");
        auto item = challengeWithStatus(c.status, now);
        // Set before the bar is created, since creation already lays out the clock.
        item->timeLimit = c.timeLimit;
        auto bar = GameplayProgressBar::createWithChallengeData(item, 1, true);
        ASSERT_TRUE(bar && bar->timeLabel && bar->timeLabel->label());
        scene->addChild(bar.get());
        bar->updateTimeLabel();
        const engine::Color3B shown = bar->timeLabel->label()->getColor();
        EXPECT_EQ(std::tuple(shown.r, shown.g, shown.b), std::tuple(c.colour.r, c.colour.g, c.colour.b));
    }
}

TEST_F(HudWidgetsTest, TheClockUpdateThatFailsAChallengeSavesTheRecordAndARunningOneDoesNot)
{
    auto item = challengeWithStatus(4, now);
    auto bar = GameplayProgressBar::createWithChallengeData(item, 1, false);
    ASSERT_TRUE(bar);
    scene->addChild(bar.get());
    // Marks the point from which saves are counted, after the bar has been built, so that saves
    // made during its creation do not matter.
    support::SavedSections::mark();
    bar->updateTimeLabel();
    EXPECT_FALSE(support::SavedSections::has(GameData::kCompetitionInfoKey)) << "12 s left: nothing changed to save";
    // One second more than the limit of 12, so the next update finds the challenge expired. The
    // update itself changes the status and saves it.
    now += 13;
    bar->updateTimeLabel();
    EXPECT_EQ(item->status, 3) << "the clock failed it";
    EXPECT_TRUE(support::SavedSections::has(GameData::kCompetitionInfoKey));
}

TEST_F(HudWidgetsTest, TheTimePlateFollowsTheClockOnlyWhenItsSecondsChange)
{
    auto item = challengeWithStatus(4, now);
    item->timeLimit = 100;
    auto bar = GameplayProgressBar::createWithChallengeData(item, 1, false);
    ASSERT_TRUE(bar && bar->timeBackground && bar->timeLabel);
    scene->addChild(bar.get());
    // Gives the width to request for the label's present text: its drawn width less 8, divided by
    // the plate's own scale. It reads the label when called, so it has to be called again once the
    // text has changed.
    const auto fitted = [&bar] {
        return (bar->timeLabel->getContentSize().width * bar->timeLabel->getScaleX() - 8) / bar->timeBackground->getScaleX();
    };
    bar->updateTimeLabel();
    // A plate set wide by hand stays so while the seconds stand, and fits the label again once they move.
    bar->timeBackground->updateWidth(300);
    // 300 is far wider than the text needs and serves as a marker: if the width is unchanged after
    // an update, no new layout took place.
    const float wide = bar->timeBackground->currentWidth();
    bar->updateTimeLabel();
    EXPECT_FLOAT_EQ(bar->timeBackground->currentWidth(), wide) << "the same second: no new layout";
    now += 1;
    bar->updateTimeLabel();
    EXPECT_LT(bar->timeBackground->currentWidth(), wide);
    bar->timeBackground->updateWidth(fitted());
    // Measured with the text of the second before. The plate is then widened again, and the next
    // second has to bring it back to this width, which relies on both texts being equally wide.
    const float expected = bar->timeBackground->currentWidth();
    bar->timeBackground->updateWidth(300);
    now += 1;
    bar->updateTimeLabel();
    EXPECT_FLOAT_EQ(bar->timeBackground->currentWidth(), expected);
}

TEST_F(HudWidgetsTest, TheBadgesIconShakesThirteenTimesOnTwoDrawsEach)
{
    auto bar = GameplayProgressBar::createZombieProgressbarWithMaxAmount(3);
    ASSERT_TRUE(bar && bar->barIcon);
    scene->addChild(bar.get());
    // The shake's draws come from the hunt's shared generator: a draw more or less moves every later one.
    engine::setRandomSeed(41);
    // Seeded after the bar was built, so just the draws of this call count. A null target is
    // accepted.
    bar->showPerfectHuntAnimationWithEndPosition(Vec2(800, 600), nullptr);
    const double next = engine::random01();
    engine::setRandomSeed(41);
    // Thirteen shakes with two draws each use up 26 numbers, so the 27th number after the same
    // seed has to equal the one drawn after the animation was set up.
    for (int i = 0; i < 26; ++i)
        engine::random01();
    EXPECT_EQ(engine::random01(), next);
}

TEST_F(HudWidgetsTest, EachChallengeBarSizeHasItsWidthAndMargin)
{
    // The expected layout for each size: bar width and side margin, the button look, the positions
    // of amount and clock, and the scales of clock and icon.
    const struct {
        int size;
        float width, margin;
        ButtonGraphicTypes look;
        float amountX, plateY, timeScale, iconScale;
    } cases[] = {{0, 140.0f, 20.0f, 94, 22.0f, -40.0f, 0.35f, 0.75f},
                 {1, 170.0f, 30.0f, 94, 30.0f, -40.0f, 0.35f, 0.75f},
                 {2, 200.0f, 30.0f, 95, 30.0f, -44.0f, 0.45f, 1.0f}};
    for (const auto& c : cases) {
        auto bar = GameplayProgressBar::createWithChallengeData(challengeWithStatus(4, now), c.size, false);
        ASSERT_TRUE(bar);
        EXPECT_FLOAT_EQ(bar->barWidth, c.width) << "size " << c.size;
        EXPECT_FLOAT_EQ(bar->sideMargin, c.margin) << "size " << c.size;
        // The small bar's touch area reaches three margins further right.
        ASSERT_TRUE(bar->buttonLook);
        // Size 0 gives 140 + 5 x 20 = 240, size 1 gives 170 + 2 x 30 = 230 and size 2 gives 200 +
        // 2 x 30 = 260.
        EXPECT_FLOAT_EQ(bar->buttonLook->lookRect.size.width, c.width + (c.size == 0 ? 5 : 2) * c.margin) << "size " << c.size;
        EXPECT_EQ(bar->buttonLook->lookType, c.look) << "size " << c.size;
        ASSERT_TRUE(bar->amountLabel && bar->timeLabel);
        EXPECT_FLOAT_EQ(bar->amountLabel->getPositionX(), c.amountX) << "size " << c.size;
        EXPECT_FLOAT_EQ(bar->timeLabel->getPositionY(), c.plateY) << "size " << c.size;
        EXPECT_FLOAT_EQ(bar->timeLabel->sizeScale(), c.timeScale) << "size " << c.size;
        EXPECT_FLOAT_EQ(bar->iconBaseScale, c.iconScale) << "size " << c.size;
    }
}

TEST_F(HudWidgetsTest, TheHuntsChallengeBarTicksLoudlyFromNineSecondsAndTheMapsAtOnce)
{
    // Replaces the source the bars ask for the current scene; 2 stands for the hunt here, 3 and 4
    // for the map.
    GameplayProgressBar::setCurrentSceneSource([] { return 2; });
    auto item = challengeWithStatus(4, now);
    auto bar = GameplayProgressBar::createWithChallengeData(item, 1, true);
    scene->addChild(bar.get());
    // The challenge has 12 s, so two seconds later 10 are left, one too many for the ticking to
    // start.
    now += 2.0;
    bar->updateTimeLabel();
    EXPECT_FALSE(bar->tickingStarted) << "10 seconds left";
    now += 1.0;
    bar->updateTimeLabel();
    EXPECT_TRUE(bar->tickingStarted) << "9 seconds left";

    for (const int mapScene : {3, 4}) {
        GameplayProgressBar::setCurrentSceneSource([mapScene] { return mapScene; });
        auto onMap = GameplayProgressBar::createWithChallengeData(challengeWithStatus(4, now), 0, false);
        scene->addChild(onMap.get());
        // The update made during creation must stay quiet; the ticking may begin with the next
        // one.
        EXPECT_FALSE(onMap->tickingStarted) << "nothing ticks on the very first update";
        onMap->updateTimeLabel();
        EXPECT_TRUE(onMap->tickingStarted) << "scene " << mapScene;
    }
    auto big = GameplayProgressBar::createWithChallengeData(challengeWithStatus(4, now), 2, false);
    big->updateTimeLabel();
    EXPECT_FALSE(big->tickingSound) << "a big bar never ticks";
    // The source is set on the class and not on a bar, so it would stay in force for later tests.
    GameplayProgressBar::setCurrentSceneSource(nullptr);

    now += 20.0;
    bar->updateTimeLabel();
    EXPECT_EQ(item->status, 3) << "the clock failed the challenge";
    // Failing ends the ticking as well: the bar has let go of its sound.
    EXPECT_FALSE(bar->tickingSound);
}

TEST_F(HudWidgetsTest, AHuntsChallengeBarFollowsItsItemsScoreAndStatusEveryFifthFrame)
{
    auto item = challengeWithStatus(4, now);
    auto bar = GameplayProgressBar::createWithChallengeData(item, 1, true);
    ASSERT_TRUE(bar && bar->amountLabel && bar->timeLabel);
    scene->addChild(bar.get());
    ASSERT_EQ(bar->currentAmount, 4);
    // A reference into the shared state, so the frame number can be set directly; the old value is
    // put back at the end.
    auto& frame = GameState::sharedState()->frameNumber;
    const int32_t kept = frame;
    item->score = 7;
    // 4 is not a multiple of 5, so this update passes the new score by; at 5 it is picked up.
    frame = 4;
    bar->update(0.0f);
    EXPECT_EQ(bar->currentAmount, 4) << "only every fifth frame looks";
    frame = 5;
    bar->update(0.0f);
    EXPECT_EQ(bar->currentAmount, 7);
    EXPECT_EQ(bar->amountLabel->getString(), "7/10");
    EXPECT_TRUE(bar->timeLabel->isVisible());
    item->status = 3;
    // The frame number is still 5, so this update looks at the item again and finds the new
    // status.
    bar->update(0.0f);
    EXPECT_FALSE(bar->timeLabel->isVisible()) << "failed in the hunt: the bar takes the failed look at once";
    frame = kept;
}

TEST_F(HudWidgetsTest, ACountdownsClockSitsByItsBarsSizeAndShowsNoTimeBeforeItStarts)
{
    auto boss = bossBar();
    auto wave = GameplayProgressBar::createHomelandDurabilityBar();
    scene->addChild(wave.get());
    // The boss's bar is the big one, with the bigger and lower clock.
    const struct {
        std::shared_ptr<GameplayProgressBar> bar;
        float timeY, timeScale;
    } bars[] = {{boss, -44.0f, 0.45f}, {wave, -34.0f, 0.3f}};
    for (const auto& [bar, timeY, timeScale] : bars) {
        ASSERT_TRUE(bar && bar->timeLabel);
        EXPECT_FLOAT_EQ(bar->timeLabel->getPositionY(), timeY);
        EXPECT_FLOAT_EQ(bar->timeLabel->sizeScale(), timeScale);
        // Formatting the largest float would give a meaningless time, so the mark has to be
        // recognised and the label left empty.
        bar->updateTimeLabel();
        EXPECT_EQ(bar->timeLabel->text(), "") << "the largest float is the not-started mark, no time";
    }
}

TEST_F(HudWidgetsTest, TheChallengeClockPulsesOnceEachSecondItCounts)
{
    auto bar = GameplayProgressBar::createWithChallengeData(challengeWithStatus(4, now), 1, true);
    ASSERT_TRUE(bar && bar->timeLabel);
    scene->addChild(bar.get());
    bar->updateTimeLabel();
    // The clock remembers the second it last showed. Without that, an update in every frame would
    // start a new pulse each time.
    bar->updateTimeLabel();
    EXPECT_EQ(bar->timeLabel->getNumberOfRunningActions(), 0u) << "the same second: no pulse";
    now += 1.0;
    bar->updateTimeLabel();
    EXPECT_EQ(bar->timeLabel->getNumberOfRunningActions(), 1u) << "a new second pulses";
}

TEST_F(HudWidgetsTest, AChallengeTicksOnlyWithAWholeSecondLeftAndKeepsTickingUntilZero)
{
    // The ticking needs at least one whole second left. In the hunt, scene 2, it also needs fewer
    // than ten; on the map, scene 4, one second is enough and zero is not.
    const struct {
        int scene, secondsLeft;
        bool ticks;
    } cases[] = {{2, 10, false}, {2, 9, true}, {2, 1, true}, {2, 0, false}, {4, 1, true}, {4, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << c.scene << ", " << c.secondsLeft << " s left");
        GameplayProgressBar::setCurrentSceneSource([scene = c.scene] { return scene; });
        auto item = challengeWithStatus(4, now);
        item->timeLimit = c.secondsLeft;
        auto bar = GameplayProgressBar::createWithChallengeData(item, 1, true);
        ASSERT_TRUE(bar);
        scene->addChild(bar.get());
        item->status = 4; // the clock may have failed it; the bar reads the status it had before
        bar->updateTimeLabel();
        EXPECT_EQ(bar->tickingStarted, c.ticks);
        EXPECT_EQ(static_cast<bool>(bar->tickingSound), c.ticks);
        // With a single second left, the next one ends the ticking, so just the case with more
        // time can be followed further.
        if (c.ticks && c.secondsLeft > 1) {
            now += 1.0;
            bar->updateTimeLabel();
            EXPECT_TRUE(bar->tickingSound) << "a second later it still ticks";
        }
    }
    GameplayProgressBar::setCurrentSceneSource(nullptr);
}
