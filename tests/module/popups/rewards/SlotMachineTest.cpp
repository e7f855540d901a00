// The slot machines: the prize draws and the no-win rule, the rolls stopping on their results with their
// bounce at 60 and 30 frames a second, the pull, the collection, the doubling, and a close after the pull.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/popups/rewards/PopupSlotMachine.h"
#include "module/popups/rewards/SlotPrizes.h"
#include "module/popups/rewards/SlotRoll.h"
#include "tests/support/SavedSections.h"

#include <deque>
#include <set>

namespace {

// A symbol of the given type with its amount overwritten; the rule's tests care about the type
// alone and leave the amount at 0. Each call has to yield an object of its own, because a machine
// is rigged with several coin prizes that must keep different amounts.
SlotPrizePtr prizeOf(int32_t type, int32_t amount = 0)
{
    SlotPrizePtr prize = slot_prizes::symbol(type);
    prize->amount = amount;
    return prize;
}

using SlotPrizes = RewardPopupTest;

TEST_F(SlotPrizes, TheNoWinRuleLeavesAtMostOneNoWinAndNeverRedrawsTheFirst)
{
    // `redraws` is what the draw function hands out, in order, whenever the rule asks for a
    // replacement. In {N, N, C} with redraws {N, C} the second prize is replaced by another
    // no-win, so it is drawn again and ends as coins: {N, C, C}. The last two cases hold one
    // no-win and must ask for nothing.
    struct Case {
        std::vector<int32_t> drawn;
        std::deque<int32_t> redraws;
        std::vector<int32_t> kept;
    };
    const int32_t N = SlotPrizeNoWin, C = SlotPrizeCoins;
    const std::vector<Case> cases{
        {{N, N, N}, {C, C}, {N, C, C}},
        {{N, N, C}, {N, C}, {N, C, C}},
        {{C, N, N}, {N, C}, {C, N, C}},
        {{N, C, N}, {C}, {N, C, C}},
        {{C, C, N}, {}, {C, C, N}},
        {{C, N, C}, {}, {C, N, C}},
    };
    for (const Case& c : cases) {
        std::vector<SlotPrizePtr> prizes;
        for (int32_t type : c.drawn)
            prizes.push_back(prizeOf(type));
        const SlotPrizePtr first = prizes[0];
        std::deque<int32_t> redraws = c.redraws;
        // Once the planned redraws are used up the function answers coins, so a rule that draws
        // until it gets something else still comes to an end.
        slot_prizes::applyNoWinRule(prizes, [&] {
            const int32_t type = redraws.empty() ? C : redraws.front();
            if (!redraws.empty())
                redraws.pop_front();
            return prizeOf(type);
        });
        // Compares the pointers, not the types: the first prize must stay the very object that was
        // drawn, even when it is a no-win.
        EXPECT_EQ(prizes[0], first);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(prizes[i]->prizeType, c.kept[i]) << "case " << c.drawn[0] << c.drawn[1] << c.drawn[2] << " prize " << i;
        // A redraw left over would mean the rule accepted a second no-win or stopped asking too
        // early.
        EXPECT_TRUE(redraws.empty()) << "every planned redraw was asked for";
    }

    // The table feeds the rule by hand; this part checks that real draws pass through it as well.
    // The fixed seed makes a failure repeatable.
    srand48(99);
    for (int i = 0; i < 500; ++i) {
        int noWins = 0;
        for (const auto& prize : slot_prizes::drawResults())
            noWins += prize->prizeType == SlotPrizeNoWin;
        ASSERT_LE(noWins, 1);
    }
}

TEST_F(SlotPrizes, ResultDrawsSplitAndCoinsFollowTheAreasReached)
{
    srand48(5);
    constexpr int kDraws = 20000;
    // Indexing the map starts a missing kind at 0, so a kind that never came up is reported as a
    // wrong share below.
    std::map<int32_t, int> kinds;
    for (int i = 0; i < kDraws; ++i)
        ++kinds[slot_prizes::randomPrize(false)->prizeType];
    // The three shares add up to 1, which leaves other kinds no room beyond the tolerance. With
    // 20000 draws the standard deviation of a share is at most about 0.0035, so 0.015 is more than
    // four of them wide.
    EXPECT_NEAR(kinds[SlotPrizeNoWin] / double(kDraws), 0.2, 0.015);
    EXPECT_NEAR(kinds[SlotPrizeZombies] / double(kDraws), 0.25, 0.015);
    EXPECT_NEAR(kinds[SlotPrizeCoins] / double(kDraws), 0.55, 0.015);

    struct Case {
        int32_t level;
        std::set<int32_t> amounts;
    };
    const int32_t city = GameData::levelWhenThemeUnlocks(WorldThemeCity);
    const int32_t snow = GameData::levelWhenThemeUnlocks(WorldThemeSnow);
    const int32_t beach = GameData::levelWhenThemeUnlocks(WorldThemeBeach);
    // The coin table changes one level after a theme unlocks, not at the unlock itself: at level
    // `beach` the amounts still run from 100 to 750, at `beach + 1` from 250 to 2000. Both sides
    // of each of the three borders are tried.
    for (const Case& c : {Case{1, {100, 250, 500, 750}}, Case{beach, {100, 250, 500, 750}}, Case{beach + 1, {250, 500, 1000, 2000}},
                          Case{snow, {250, 500, 1000, 2000}}, Case{snow + 1, {400, 750, 1500, 3000}}, Case{city, {400, 750, 1500, 3000}},
                          Case{city + 1, {500, 1000, 2000, 5000}}}) {
        data->setPlayerLevel(c.level);
        std::set<int32_t> seen;
        // About 55% of the draws are coins, some 1100 of 2000, so each of the four amounts is
        // practically certain to turn up. Comparing whole sets then catches a missing amount as
        // well as one from another level's table.
        for (int i = 0; i < 2000; ++i)
            if (const SlotPrizePtr prize = slot_prizes::randomPrize(false); prize->prizeType == SlotPrizeCoins)
                seen.insert(prize->amount);
        EXPECT_EQ(seen, c.amounts) << "level " << c.level;
    }
}

TEST_F(SlotPrizes, AZombieResultIsOneOrTwoOfAScarceKindAndTwoToFourOfAnyOther)
{
    // The scarce kinds by their actor template; every kind is open at a high level.
    const std::set<int> scarceTemplates{20, 25, 30, 35, 40, 70, 71, 21, 41, 65, 66};
    data->setPlayerLevel(400);
    std::map<bool, std::set<int32_t>> amounts;
    std::set<bool> kindsSeen;
    srand48(17);
    for (int i = 0; i < 20000; ++i) {
        const SlotPrizePtr prize = slot_prizes::randomPrize(false);
        if (prize->prizeType != SlotPrizeZombies)
            continue;
        const auto info = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(prize->zombieId));
        ASSERT_TRUE(info);
        const bool scarce = scarceTemplates.count(static_cast<int>(info->actorTemplate)) > 0;
        // The template list above is a second, independent statement of what is scarce;
        // `isScarceKind` has to agree with it for each zombie drawn before the amounts are sorted
        // by it.
        ASSERT_EQ(slot_prizes::isScarceKind(prize->zombieId), scarce) << "zombie " << prize->zombieId;
        amounts[scarce].insert(prize->amount);
    }
    EXPECT_EQ(amounts[true], (std::set<int32_t>{1, 2}));
    EXPECT_EQ(amounts[false], (std::set<int32_t>{2, 3, 4}));
}

/// A roll alone in the scene, its container's height recorded each frame.
class SlotRolls : public RewardPopupTest {
protected:
    // Runs one roll from start to rest at the given frame length. The bounds are the same for
    // every rate, so a bounce whose size depended on the frame length would show here.
    void runRoll(double frameSeconds)
    {
        engine::Director::instance().setAnimationInterval(frameSeconds);
        SlotPrizePtr result = prizeOf(SlotPrizeCoins, 500);
        auto light = SlotMachineLight::create();
        auto roll = SlotRoll::createWithPrize(result, light, false);
        ASSERT_TRUE(roll);
        scene->addChild(roll.get());
        scene->addChild(light.get());
        roll->startRolling();
        std::vector<float> heights;
        const auto step = [&] {
            // The test clock and the director move together, by the same amount, so code that
            // reads the time and code that counts frames see the same spin.
            now += frameSeconds;
            engine::Director::instance().stepFrames(1);
            heights.push_back(roll->container->getPositionY());
        };
        for (int i = 0; i < 40; ++i)
            step();
        EXPECT_FLOAT_EQ(roll->speed, 30) << "top speed";
        roll->stopRolling();
        int stepped = 0;
        // The cap turns a roll that never settles into a failed assertion instead of an endless
        // loop.
        while (!roll->ended && stepped < 1000) {
            step();
            ++stepped;
        }
        ASSERT_TRUE(roll->ended);
        EXPECT_FLOAT_EQ(roll->container->getPositionY(), roll->restPosition);
        EXPECT_FLOAT_EQ(roll->restPosition, -1530);
        EXPECT_EQ(roll->getPrizeInfo(), result);
        // The item is a child position inside the moving container, so the two heights must cancel
        // out: with the container at -1530 the result has to sit at 1530.
        EXPECT_FLOAT_EQ(roll->resultItem->getPositionY() + roll->restPosition, 0) << "the result stands at the centre";
        // The low point is sought in all frames since the stop, the high point only in the later
        // half of them, so that a height from early in the stop cannot pass for the swing back.
        const float lowest = *std::min_element(heights.end() - stepped, heights.end());
        const float highest = *std::max_element(heights.end() - stepped / 2, heights.end());
        EXPECT_LT(lowest, roll->restPosition - 4) << "the bounce overshoots below the rest";
        EXPECT_GT(highest, roll->restPosition + 5) << "and swings back above it";
        frames(2);
        EXPECT_TRUE(light->on) << "the lock light is lit";
        scene->removeChild(roll.get(), true);
        scene->removeChild(light.get(), true);
        // The director is shared by all tests, so the usual frame length is put back for those
        // that follow.
        engine::Director::instance().setAnimationInterval(1.0 / 60);
    }
};

TEST_F(SlotRolls, ARollStopsOnItsResultWithItsBounceAtSixtyFramesASecond) { runRoll(1.0 / 60); }
TEST_F(SlotRolls, ARollStopsOnItsResultWithItsBounceAtThirtyFramesASecond) { runRoll(1.0 / 30); }

// Drives a whole machine through taps. A spin runs as open, rig the results, wait about 1.3 s for
// the lever, tap to pull, wait about 7.2 s for the rolls to stop and the prizes to become
// claimable, tap to collect. The same tap does each job; the machine's state decides which.
class SlotMachine : public RewardPopupTest {
protected:
    std::shared_ptr<PopupSlotMachine> openMachine()
    {
        srand48(321);
        auto machine = PopupSlotMachine::create();
        open(machine);
        listen(machine);
        return machine;
    }
    void tapAnywhere() { tap(engine::Vec2(300, 200)); }
    /// Makes the rolls' results known prizes.
    static void rigResults(const std::shared_ptr<PopupSlotMachine>& machine, const std::vector<SlotPrizePtr>& results)
    {
        // Swapping the prizes after opening bypasses the draw and its no-win rule, so a test can
        // set up results a draw would not give, such as two no-wins. It must happen before the
        // spin pays.
        for (std::size_t k = 0; k < 3; ++k)
            machine->rolls[k]->resultItem->prize = results[k];
    }
};

TEST_F(SlotMachine, ThePullStopsTheRollsInTurnAndATapCollects)
{
    auto machine = openMachine();
    rigResults(machine, {prizeOf(SlotPrizeCoins, 500), prizeOf(SlotPrizeNoWin), prizeOf(SlotPrizeCoins, 250)});
    tapAnywhere();
    EXPECT_FALSE(machine->leverPulled) << "the lever is armed only after the sign has come on";
    seconds(1.3); // 1.65 s after the opening
    ASSERT_TRUE(machine->leverArmed);
    tapAnywhere();
    ASSERT_TRUE(machine->leverPulled);
    tapAnywhere();
    const int32_t coins = data->currentCashAmount();
    // -1 stands for "still turning", since 0 is a valid time for the first frame. Each roll's time
    // is written once, on the first frame it is seen ended.
    std::array<double, 3> endedAt{-1, -1, -1};
    for (double t = 0; t < 8.0; t += 1.0 / 60) {
        frames(1);
        for (std::size_t k = 0; k < 3; ++k)
            if (endedAt[k] < 0 && machine->rolls[k]->ended)
                endedAt[k] = t;
        if (t < 6.9) {
            EXPECT_FALSE(machine->prizesClaimable) << t;
        }
    }
    EXPECT_EQ(data->currentCashAmount(), coins) << "taps during the spin do nothing";
    ASSERT_TRUE(endedAt[0] > 2 && endedAt[0] < endedAt[1] && endedAt[1] < endedAt[2] && endedAt[2] < 7.5)
        << endedAt[0] << " " << endedAt[1] << " " << endedAt[2];
    EXPECT_TRUE(machine->prizesClaimable);
    tapAnywhere();
    // 500 + 0 + 250: the no-win adds nothing.
    EXPECT_EQ(data->currentCashAmount(), coins + 750);
    EXPECT_TRUE(machine->rolls[1]->resultItem) << "the no-win symbol stays in its window";
    seconds(2.1);
    EXPECT_EQ(events["START_ANIMATING_OUT"], 1) << "the machine closes by itself after the flights";
    EXPECT_GE(events["CASH_AMOUNT_UPDATED"], 0);
}

TEST_F(SlotMachine, ADoubleVideoDoublesWhatThePlayerReceives)
{
    auto machine = openMachine();
    ASSERT_TRUE(machine->doubleButton) << "the channel shows ads";
    rigResults(machine, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeCoins, 200), prizeOf(SlotPrizeCoins, 300)});
    seconds(1.3);
    tapAnywhere();
    seconds(7.2);
    ASSERT_TRUE(machine->prizesClaimable);
    ASSERT_TRUE(machine->doubleButton->isVisible());
    const int32_t coins = data->currentCashAmount();
    press(machine, PopupSlotMachine::kDoubleButtonId);
    // A tap elsewhere would collect at this point, so the button has to keep its press to itself;
    // otherwise the prizes would be paid before the video could double them.
    EXPECT_TRUE(machine->prizesClaimable) << "a tap on the double button does not collect";
    endVideo(1);
    EXPECT_EQ(machine->prizeMultiplier, 2);
    tapAnywhere();
    // (100 + 200 + 300) * 2 = 1200.
    EXPECT_EQ(data->currentCashAmount(), coins + 1200);
}

TEST_F(SlotMachine, ClosingAfterThePullStillGrantsTheResultsOnce)
{
    auto machine = openMachine();
    rigResults(machine, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeCoins, 200), prizeOf(SlotPrizeNoWin)});
    const int32_t coins = data->currentCashAmount();
    machine->animateOut();
    EXPECT_EQ(data->currentCashAmount(), coins) << "closed before the pull: nothing was won";

    auto second = openMachine();
    rigResults(second, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeCoins, 200), prizeOf(SlotPrizeNoWin)});
    seconds(1.3);
    tapAnywhere();
    // Three seconds into the spin the prizes are not yet claimable, so the payment below can come
    // only from the closing.
    seconds(3);
    second->animateOut();
    EXPECT_EQ(data->currentCashAmount(), coins + 300);
    // Runs past the moment the rolls would have stopped by themselves, where a second grant would
    // show up.
    seconds(6);
    EXPECT_EQ(data->currentCashAmount(), coins + 300) << "granted once";
}

// The periodic send is up to 10 s away: a game killed just after the spin's grant starts again from what the
// server holds, and must hold the prizes, claimed, doubled or settled when the machine closed.
TEST_F(SlotMachine, TheSpinsPrizesReachTheServerAsTheyAreGranted)
{
    enum How { kClaimed, kDoubled, kClosedAfterThePull };
    for (const How how : {kClaimed, kDoubled, kClosedAfterThePull}) {
        SCOPED_TRACE(testing::Message() << "case " << how);
        auto machine = openMachine();
        rigResults(machine, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeCoins, 200), prizeOf(SlotPrizeNoWin)});
        seconds(1.3);
        tapAnywhere();
        seconds(how == kClosedAfterThePull ? 3 : 7.2);
        const int32_t coins = data->currentCashAmount();
        // The snapshot and the request count are both taken before the grant. The restart then
        // starts from the unpaid state, and the prizes can come back only through what was sent
        // from here on.
        const json11::Json::object before = support::SavedSections::saveEverySection(*data);
        const std::size_t from = server->count();
        if (how == kClosedAfterThePull) {
            machine->animateOut();
        } else {
            ASSERT_TRUE(machine->prizesClaimable);
            if (how == kDoubled) {
                press(machine, PopupSlotMachine::kDoubleButtonId);
                endVideo(1);
            }
            tapAnywhere();
        }
        // 100 + 200 + 0, doubled in the video case.
        const int32_t won = how == kDoubled ? 600 : 300;
        ASSERT_EQ(data->currentCashAmount(), coins + won);
        restartFromTheServer(before, from);
        EXPECT_EQ(data->currentCashAmount(), coins + won) << "the server holds the prizes";
        seconds(3);
        machine->removeFromParent();
    }
}

// The daily challenge's claim opens the machine: the claim reaches the server in the send of the spin's prizes,
// never before (a kill between would leave it claimed and unpaid); a machine closed unpulled leaves it claimable.
TEST_F(SlotMachine, AChallengeClaimIsSentWithItsSpinsPrizes)
{
    const auto challenge = data->getCurrentChallengeData();
    ASSERT_TRUE(challenge);
    challenge->status = 2;
    // Leaves the claim waiting rather than made: `rewardClaimed` stays false until a spin pays,
    // and closing an unpulled machine drops the wait, which is why the claim is placed again for
    // the next machine.
    data->challengeRewardClaimedWithData(challenge);
    auto unpulled = openMachine();
    unpulled->animateOut();
    EXPECT_FALSE(data->isChallengeClaimWaiting());
    EXPECT_FALSE(challenge->rewardClaimed) << "closed unpulled: nothing paid, nothing claimed";
    seconds(1);
    unpulled->removeFromParent();

    data->challengeRewardClaimedWithData(challenge);
    auto machine = openMachine();
    rigResults(machine, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeCoins, 200), prizeOf(SlotPrizeNoWin)});
    seconds(1.3);
    tapAnywhere();
    seconds(7.2);
    ASSERT_TRUE(machine->prizesClaimable);
    EXPECT_FALSE(challenge->rewardClaimed) << "the spin has not paid yet";
    const int32_t coins = data->currentCashAmount();
    // What a periodic send during the spin carries: the challenge unclaimed.
    const json11::Json::object before = support::SavedSections::saveEverySection(*data);
    const std::size_t from = server->count();
    tapAnywhere();
    EXPECT_TRUE(challenge->rewardClaimed);
    EXPECT_FALSE(data->isChallengeClaimWaiting());
    restartFromTheServer(before, from);
    // Fetched anew, because the restart loads the data again and the earlier pointer need not be
    // the current record.
    ASSERT_TRUE(data->getCurrentChallengeData());
    EXPECT_TRUE(data->getCurrentChallengeData()->rewardClaimed) << "the claim went with the prizes";
    EXPECT_EQ(data->currentCashAmount(), coins + 300);
    seconds(3);
    machine->removeFromParent();

    // Pulled, then closed before the take: the closing settles the prizes, and the claim with them, once.
    const auto next = data->getCurrentChallengeData();
    ASSERT_TRUE(next);
    // The spin before left the challenge claimed; it is made claimable again for the last case.
    next->rewardClaimed = false;
    next->status = 2;
    data->challengeRewardClaimedWithData(next);
    auto closed = openMachine();
    rigResults(closed, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeNoWin), prizeOf(SlotPrizeNoWin)});
    seconds(1.3);
    tapAnywhere();
    seconds(3);
    EXPECT_FALSE(next->rewardClaimed) << "the rolls still turn";
    const int32_t held = data->currentCashAmount();
    closed->animateOut();
    seconds(6);
    EXPECT_TRUE(next->rewardClaimed) << "the settled spin paid the claim";
    EXPECT_FALSE(data->isChallengeClaimWaiting());
    EXPECT_EQ(data->currentCashAmount(), held + 100) << "paid once";
    closed->removeFromParent();
}

TEST_F(SlotMachine, TheObserverHearsEachResultOnceWithTheAmountGiven)
{
    std::vector<std::string> heard;
    // The observer is set on the class, not on one machine, and holds a reference to the local
    // `heard`. It therefore hears both machines below and has to be taken off before the test
    // returns.
    SlotMachineBase::setObserver([&heard](const std::string& note) { heard.push_back(note); });
    auto machine = openMachine();
    rigResults(machine, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeNoWin), prizeOf(SlotPrizeCoins, 300)});
    seconds(1.3);
    tapAnywhere();
    seconds(3);
    machine->animateOut();
    seconds(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"slot machine granted coins 100", "slot machine granted coins 300"}))
        << "a spin closed before its collecting tap is heard once, as it is granted; a no-win gave nothing";

    heard.clear();
    auto doubled = openMachine();
    rigResults(doubled, {prizeOf(SlotPrizeCoins, 100), prizeOf(SlotPrizeMachinePart, 1), prizeOf(SlotPrizeNoWin)});
    // `prizeOf` sets just the type and amount, so the part's id is added by hand. The amount of 1
    // is doubled to 2, which gives the note its two 2s: one the id, the other the amount received.
    doubled->rolls[1]->resultItem->prize->machinePartId = 2;
    seconds(1.3);
    tapAnywhere();
    seconds(7.2);
    ASSERT_TRUE(doubled->prizesClaimable);
    press(doubled, PopupSlotMachine::kDoubleButtonId);
    endVideo(1);
    tapAnywhere();
    seconds(3);
    SlotMachineBase::setObserver(nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"slot machine granted coins 200", "slot machine granted machine part 2 2"}))
        << "a doubled spin is heard with what the player received";
}

TEST_F(SlotMachine, TheNewYearMachineNeedsItsPartsAndClosesOnlyBetweenSpins)
{
    auto machine = PopupSlotNewYear::create();
    open(machine);
    listen(machine);
    seconds(1.5);
    ASSERT_TRUE(machine->leverArmed);
    // The point is given in the content's own coordinates and converted, so the tap does not
    // depend on where the machine is placed on the screen.
    tap(machine->contentRoot->convertToWorldSpace(engine::Vec2(350, 100)));
    EXPECT_FALSE(machine->leverPulled) << "without three new-year parts nothing happens";
    press(machine, PopupSlotNewYear::kCloseButtonId);
    seconds(0.5);
    EXPECT_EQ(events["START_ANIMATING_OUT"], 1);

    int premium = 0;
    // Draws straight from the machine, which the test still holds after its closing; no spin is
    // needed.
    for (int i = 0; i < 5000; ++i)
        premium += machine->randomPrize()->prizeType == SlotPrizePremium;
    EXPECT_EQ(premium, 0) << "no premium currency without activity 91";
}

} // namespace
