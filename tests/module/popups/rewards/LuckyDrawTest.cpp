// The lucky-draw board: a watched video runs the highlight round the ring until it slows and stops on the
// drawn cell, whose prize is granted once (also when the board closes mid-spin); spins count toward the
// video award, which is claimed at its target and drawn again; between videos the label counts the wait down.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "engine/base/Random.h"
#include "engine/render/Label.h"
#include "module/guide/TutorialBubble.h"
#include "module/popups/rewards/PopupLucky.h"
#include "module/util/TextContainer.h"
#include "module/util/TimerController.h"
#include "tests/support/SavedSections.h"

namespace {

// Plays the lucky-draw board as a player would: press the spin button, end the video with a result
// code, step frames until spinning drops, then compare the coins with the prize of the target
// cell. The pending award and its progress live in the shared FyberHelper, outside the board, so
// they outlast a closed board and are reset before each test. Tests that compare coins after a
// spin first open the board and then overwrite its prizes, before the spin starts.
class LuckyDraw : public RewardPopupTest {
protected:
    void SetUp() override
    {
        RewardPopupTest::SetUp();
        const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
        videos->videoAwardProgress = 0;
        // A store type of -1 means no award is pending, which makes the next opened board draw
        // one.
        videos->videoAwardStoreType = -1;
        // A fixed seed makes the draws repeatable from run to run.
        engine::setRandomSeed(11);
    }
    std::shared_ptr<PopupLucky> openBoard()
    {
        auto board = PopupLucky::create();
        open(board);
        listen(board);
        return board;
    }
    /// A coin prize in every cell, so each grant shows in the coins.
    static void coinsEverywhere(PopupLucky& board)
    {
        for (std::size_t i = 0; i < board.luckyList.entries.size(); ++i) {
            board.luckyList.entries[i]->type = 6;
            board.luckyList.entries[i]->subType = 0;
            // Amounts differ by cell, 100 for cell 0, 101 for cell 1 and so on, so the coins
            // gained also tell which cell paid.
            board.luckyList.entries[i]->num = 100 + static_cast<int32_t>(i);
        }
    }
};

TEST_F(LuckyDraw, AWatchedVideoSpinsToTheDrawnCellAndGrantsItsPrizeOnce)
{
    auto board = openBoard();
    ASSERT_GE(board->luckyList.entries.size(), 12u);
    coinsEverywhere(*board);
    const int32_t coins = data->currentCashAmount();
    press(board, PopupLucky::kSpinButtonId);
    endVideo(0);
    EXPECT_FALSE(board->spinning) << "a video closed early gives no spin";
    // The clock moves on a minute and one frame runs, so the board has seen the new time before
    // the second press.
    now += 60;
    frames(1);
    press(board, PopupLucky::kSpinButtonId);
    endVideo(1);
    ASSERT_TRUE(board->spinning);
    // The target is already fixed when the spin starts; the highlight only has to arrive there.
    const int target = board->targetCell;
    int steps = 0;
    int lastCell = board->cursorCell;
    // At 60 frames a second this allows 30 s, so a spin that never ends fails the test instead of
    // hanging it.
    for (int f = 0; f < 60 * 30 && board->spinning; ++f) {
        frames(1);
        // Adds 1 for each frame in which the highlight has moved, however far it went.
        steps += board->cursorCell != lastCell;
        lastCell = board->cursorCell;
    }
    EXPECT_FALSE(board->spinning) << "a spin lasts well under 30 s";
    EXPECT_EQ(board->cursorCell, target);
    EXPECT_GT(steps, 24) << "the highlight passes the last cell twice before it slows";
    EXPECT_GT(board->stepDelay, 0.5f);
    EXPECT_EQ(data->currentCashAmount(), coins + board->luckyList.entries[static_cast<std::size_t>(target)]->num);
    EXPECT_EQ(FyberHelper::sharedHelper()->videoAwardProgress, 1) << "only the watched video counts toward the award";
    seconds(2);
    EXPECT_EQ(data->currentCashAmount(), coins + board->luckyList.entries[static_cast<std::size_t>(target)]->num) << "once";
}

// A game killed just after the drawn prize was granted starts again from what the server holds: the prize is
// there, not left for the periodic send.
TEST_F(LuckyDraw, TheDrawnPrizeReachesTheServerAsItIsGranted)
{
    auto board = openBoard();
    coinsEverywhere(*board);
    const int32_t coins = data->currentCashAmount();
    // The record is saved before the requests are counted, so whatever the save sends stays out of
    // the range the restart reads.
    const json11::Json::object before = support::SavedSections::saveEverySection(*data);
    const std::size_t from = server->count();
    press(board, PopupLucky::kSpinButtonId);
    endVideo(1);
    ASSERT_TRUE(board->spinning);
    for (int f = 0; f < 60 * 30 && board->spinning; ++f)
        frames(1);
    const int32_t prize = board->luckyList.entries[static_cast<std::size_t>(board->targetCell)]->num;
    ASSERT_EQ(data->currentCashAmount(), coins + prize);
    // If the grant were not yet sent, the restarted game would fall back to the coins in the
    // earlier record: with a prize of 103 the total would be 103 short.
    restartFromTheServer(before, from);
    EXPECT_EQ(data->currentCashAmount(), coins + prize);
}

TEST_F(LuckyDraw, TheCoolDownLabelCountsTheWholeSecondsLeftDownToTheLastOne)
{
    auto board = openBoard();
    coinsEverywhere(*board);
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    press(board, PopupLucky::kSpinButtonId);
    endVideo(1);
    for (int f = 0; f < 60 * 30 && board->spinning; ++f)
        frames(1);
    ASSERT_FALSE(board->spinning);
    ASSERT_TRUE(board->coolDownLabel);
    const double watched = videos->lastViewTime(VideoPlacementLuckyDraw);
    ASSERT_GT(watched, 0);
    const double interval = videos->frequencyGift;
    struct Case {
        double before; // seconds before the wait is over, after the frame
        bool shown;
        int32_t secondsLeft;
    };
    // The count is of whole seconds, cut: the last second shows 1, the fraction after it nothing.
    for (const Case c : {Case{2.5, true, 2}, Case{1.5, true, 1}, Case{0.5, false, 0}, Case{-0.5, false, 0}}) {
        SCOPED_TRACE(c.before);
        // The frame below adds 1/60 s, so that much is taken off first. For 2.5 the clock ends
        // exactly 2.5 s before the wait is over, which is cut to 2.
        now = watched + interval - c.before - 1.0 / 60.0;
        frames(1);
        EXPECT_EQ(board->coolDownLabel->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(board->coolDownLabel->text(), TimerController::formatTime(c.secondsLeft, 6));
        }
    }
}

TEST_F(LuckyDraw, ClosingMidSpinStillGrantsTheDrawnPrizeOnce)
{
    auto board = openBoard();
    coinsEverywhere(*board);
    const int32_t coins = data->currentCashAmount();
    press(board, PopupLucky::kSpinButtonId);
    endVideo(1);
    const int target = board->targetCell;
    // Half a second is long enough to be under way and too short to finish, which the next line
    // confirms.
    seconds(0.5);
    ASSERT_TRUE(board->spinning);
    board->animateOut();
    // No frame runs after animateOut, so the prize must be granted within that call. The 20 s that
    // follow would expose a second grant at the spin's normal end.
    EXPECT_EQ(data->currentCashAmount(), coins + board->luckyList.entries[static_cast<std::size_t>(target)]->num);
    seconds(20);
    EXPECT_EQ(data->currentCashAmount(), coins + board->luckyList.entries[static_cast<std::size_t>(target)]->num);
}

TEST_F(LuckyDraw, TheVideoAwardIsClaimedAtItsTargetAndDrawnAgain)
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    auto board = openBoard();
    ASSERT_NE(videos->videoAwardStoreType, -1) << "a new board draws the first award";
    // The drawn award is replaced by a known one of 20000 coins, one video short of its target.
    videos->videoAwardStoreType = 6;
    videos->videoAwardSubType = 0;
    videos->videoAwardAmount = 20000;
    videos->videoAwardProgress = videos->videoAwardProgressMax - 1;
    press(board, PopupLucky::kAwardButtonId);
    EXPECT_EQ(videos->videoAwardProgress, videos->videoAwardProgressMax - 1) << "not claimable below the target";
    for (int spin = 0; spin < 2; ++spin) {
        // Calling the handler directly skips the button and its wait. Two spins from one below the
        // target would reach one above it without the cap.
        board->spinVideoEnded(1);
        seconds(30);
    }
    EXPECT_EQ(videos->videoAwardProgress, videos->videoAwardProgressMax) << "capped at the target";
    // Read after the spins, because their own prizes may have changed the coins.
    const int32_t coins = data->currentCashAmount();
    press(board, PopupLucky::kAwardButtonId);
    EXPECT_EQ(data->currentCashAmount(), coins + 20000);
    EXPECT_EQ(videos->videoAwardProgress, 0);

    // Type 9 is paid through a server request, unlike the coins above, so progress may drop only
    // once the reply grants it.
    videos->videoAwardStoreType = 9;
    videos->videoAwardAmount = 50;
    videos->videoAwardProgress = videos->videoAwardProgressMax;
    const std::size_t sent = server->count();
    press(board, PopupLucky::kAwardButtonId);
    const std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(server->body(grants[0])["reward"].string_value(), "videoAward");
    refuseGrant(grants[0]);
    EXPECT_EQ(videos->videoAwardProgress, videos->videoAwardProgressMax) << "a refused grant leaves the award to claim";

    // Paid after the board has closed: spent all the same, and the next board shows a fresh award.
    const std::size_t again = server->count();
    press(board, PopupLucky::kAwardButtonId);
    const std::vector<std::size_t> retry = requestsOf("titan/zeus", again);
    ASSERT_EQ(retry.size(), 1u);
    board->animateOut();
    seconds(1);
    // The test gives up its own pointer before the reply arrives, so the payment has to be settled
    // without help from an open board.
    board.reset();
    payGrant(retry[0]);
    EXPECT_EQ(videos->videoAwardProgress, 0);
    EXPECT_EQ(videos->videoAwardStoreType, -1) << "the paid award is no longer pending";
    auto next = openBoard();
    EXPECT_NE(videos->videoAwardStoreType, -1) << "the next board draws one";
}

TEST_F(LuckyDraw, TheBubblesTextTellsAboutTheDrawInItsWarmYellow)
{
    auto board = openBoard();
    const TutorialBubble* bubble = nullptr;
    // Only direct children of the content root are searched.
    for (engine::Node* child : board->contentRoot->getChildren())
        if (const auto* found = dynamic_cast<const TutorialBubble*>(child))
            bubble = found;
    // The child count is checked before front() is called, which is undefined on an empty
    // container.
    ASSERT_TRUE(bubble && bubble->textHolder && bubble->textHolder->getChildrenCount() > 0);
    const auto* about = dynamic_cast<const TextContainer*>(bubble->textHolder->getChildren().front());
    ASSERT_TRUE(about && about->label());
    const engine::Color3B colour = about->label()->getColor();
    EXPECT_EQ(colour.r, 241);
    EXPECT_EQ(colour.g, 196);
    EXPECT_EQ(colour.b, 94);
}

} // namespace
