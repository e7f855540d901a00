// Taps, the back key and the paid orders of the level-end popup: each leave sends its event once, a revival
// or a reward is paid once whatever the server and the player do meanwhile, and a reply after the popup
// closed leaves it alone.

#include "tests/module/popups/gameplay/GameplayPopupFixture.h"

#include "engine/events/EventKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameDataForRankInfo.h"
#include "module/net/FyberHelper.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

using Buttons = GameplayPopupTest;

// A successful answer to account/jewelConsume. Its figures are fixed and not worked out from the
// order: the revival that asks for 20 gets the same body.
constexpr const char* kConsumeOk = R"({"jewel_nums":90,"cum_consume":10})";

TEST_F(Buttons, EachLeaveSendsItsEventOnceAndLocksThePopup)
{
    // The button is given by number, and the event is the one name that must be counted for it.
    struct Case {
        int type;
        int32_t button;
        const char* event;
    };
    // The wave case has to stay last, because the check after the loop reads the counts it leaves
    // behind.
    for (const Case& c : std::vector<Case>{{GameplayPopup::kPaused, 0, "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {GameplayPopup::kBossOutOfTime, 0, "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {GameplayPopup::kLevelEnded, 2, "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {GameplayPopup::kLevelEnded, 3, "GAMEPLAY_POPUP_LEAVE_TO_KIOSK"},
                                           {GameplayPopup::kLongeLevelWon, 12, "PLAY_POPUP_LEAVE_TO_LONG"},
                                           {GameplayPopup::kZombieWaveWon, 200, "GAMEPLAY_POPUP_LEAVE_TO_NEXT_WAVE"}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", button " << c.button);
        sent.clear();
        // The pause popup opens without a level, the other kinds with the plain one.
        auto popup = showType(c.type, c.type == GameplayPopup::kPaused ? nullptr : plainLevel());
        ASSERT_TRUE(popup);
        // This tap comes with no time passed since the popup opened, so it must be swallowed and
        // not saved up for later.
        tapId(*popup, c.button);
        EXPECT_EQ(sent[c.event], 0) << "locked until the opening ends";
        seconds(3);
        tapId(*popup, c.button);
        // The second tap lands on a popup that has already sent its leave. The count of 1 below
        // covers both taps.
        tapId(*popup, c.button);
        EXPECT_EQ(sent[c.event], 1);
        EXPECT_TRUE(popup->buttonsLocked);
        seconds(1);
        popup->removeFromParentAndCleanup(true);
    }
    // The counters are cleared at the start of each case, so this 1 belongs to the wave case
    // alone.
    EXPECT_EQ(sent["GAMEPLAY_POPUP_Resurrection"], 1) << "the next wave also closes its popup";
}

TEST_F(Buttons, TheBackKeyAfterALeaveSendsNothingMore)
{
    // The back key is not held by the button lock, so a leave must itself refuse to go twice: the hunt
    // counts a completed level on each leave to the map, and a pause left to the map must not resume.
    struct Case {
        int type;
        int32_t button;
        const char* event;
    };
    for (const Case& c : std::vector<Case>{{GameplayPopup::kLevelEnded, 2, "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {GameplayPopup::kLevelEnded, 3, "GAMEPLAY_POPUP_LEAVE_TO_KIOSK"},
                                           {GameplayPopup::kPaused, 0, "GAMEPLAY_POPUP_LEAVE_TO_MAP"}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", button " << c.button);
        sent.clear();
        // The level number decides where the back key leads from an ended level, so it is pinned
        // to an ordinary level here.
        GameState::sharedState()->levelNumber = 3;
        auto popup = showType(c.type, c.type == GameplayPopup::kPaused ? nullptr : plainLevel());
        ASSERT_TRUE(popup);
        seconds(3);
        tapId(*popup, c.button);
        input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
        // Pressed twice, so that a guard that lets one extra press through is caught as well.
        input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
        seconds(1);
        // The sum runs over every counted event, so an unexpected one fails the test even when the
        // expected count is right. A pause that left to the map and then resumed would give 2.
        int total = 0;
        for (const auto& [name, count] : sent)
            total += count;
        EXPECT_EQ(sent[c.event], 1);
        EXPECT_EQ(total, 1) << "neither a second leave nor a resume";
        EXPECT_TRUE(popup->getParent()) << "it stays until the scene changes";
        popup->removeFromParentAndCleanup(true);
    }
}

// Follows one finger through press, drag and release, then uses the same popup again to show that
// an abandoned press neither clicks nor leaves the buttons locked.
TEST_F(Buttons, ResumeClosesThePausePopupAndAFingerDraggedOffClicksNothing)
{
    auto popup = showType(GameplayPopup::kPaused);
    ASSERT_TRUE(popup);
    seconds(1);
    // The exit button, which no highlight pulses.
    const auto exit = popup->buttonWithId(GameplayPopup::kExitButton);
    const engine::Vec2 on = screenPoint(exit->getContainerNode());
    input().touchBegan(1, on);
    // The pressed look takes some frames to show, so the scale is compared only after they have
    // run.
    frames(10);
    EXPECT_TRUE(exit->pressed);
    EXPECT_LT(exit->getButtonNode()->getScale(), exit->normalScale) << "the pressed look";
    // 400 units up is well clear of the button while the finger is still down. The release happens
    // there too, so it must not count as a click.
    input().touchMoved(1, on + engine::Vec2(0, 400));
    frames(10);
    EXPECT_FALSE(exit->pressed) << "the look comes back off the button";
    EXPECT_FLOAT_EQ(exit->getButtonNode()->getScale(), exit->normalScale);
    input().touchEnded(1, on + engine::Vec2(0, 400));
    frames(2);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_LEAVE_TO_MAP"], 0);
    // No finger may stay on record after its release, even when it ended away from the button it
    // began on.
    EXPECT_TRUE(popup->touchPoints.empty());

    tapId(*popup, GameplayPopup::kResumeButton);
    seconds(0.5);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_ANIMATED_OUT"], 1);
    // Resuming shares the closing step with a revival but must not announce one.
    EXPECT_EQ(sent["GAMEPLAY_POPUP_Resurrection"], 0);
    EXPECT_FALSE(popup->getParent()) << "closed and removed";
}

// Checks which event, if any, the back key sends for each kind of popup. A null event in the table
// means the key must do nothing at all.
TEST_F(Buttons, TheBackKeyActsByTheCurrentKind)
{
    struct Case {
        int type;
        int levelNumber;
        const char* event;
    };
    // Two rows differ only in the level number: an ended level 3 goes to the map, and 206 goes to
    // the kiosk.
    for (const Case& c : std::vector<Case>{{GameplayPopup::kPaused, 3, "GAMEPLAY_POPUP_ANIMATED_OUT"},
                                           {GameplayPopup::kLevelEnded, 3, "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {GameplayPopup::kLevelEnded, 206, "GAMEPLAY_POPUP_LEAVE_TO_KIOSK"},
                                           {GameplayPopup::kLongeStageComplete, 3, "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {GameplayPopup::kBossOutOfTime, 3, nullptr},
                                           {GameplayPopup::kZombieWaveLost, 3, nullptr}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " on level " << c.levelNumber);
        sent.clear();
        GameState::sharedState()->levelNumber = c.levelNumber;
        auto popup = showType(c.type, c.type == GameplayPopup::kPaused ? nullptr : plainLevel());
        ASSERT_TRUE(popup);
        // Short enough that the opening is still running and the buttons are still locked when the
        // key arrives.
        seconds(0.1);
        input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
        seconds(1);
        int total = 0;
        for (const auto& [name, count] : sent)
            total += count;
        // The guard is needed because a null name cannot be turned into the map's string key.
        if (c.event) {
            EXPECT_EQ(sent[c.event], 1) << "the back key works while the buttons are locked";
        }
        EXPECT_EQ(total, c.event ? 1 : 0);
        popup->removeFromParentAndCleanup(true);
    }
}

// Takes one revival through a refused order and a paid one. The lock must hold while a reply is
// pending, open again after an error, and pay out once even if the success arrives twice.
TEST_F(Buttons, ARevivalIsPaidOnceWhateverTheServerAndThePlayerDo)
{
    setPremium(100);
    auto popup = show(GameplayPopup::createWithGameplayPopupType(GameplayPopup::kLost, 1));
    ASSERT_TRUE(popup);
    seconds(1.5);
    // Two taps and the back key come before any frame runs, so only a lock taken at the first tap
    // can keep this to a single order.
    tapId(*popup, GameplayPopup::kResurrectionButton);
    tapId(*popup, GameplayPopup::kResurrectionButton);
    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(2);
    ASSERT_EQ(requestsOf("account/jewelConsume"), 1u) << "one order while its reply is pending";
    // The index is kept because a later request moves what lastRequestOf returns, and the two
    // orders are compared below.
    const std::size_t order = lastRequestOf("account/jewelConsume");
    EXPECT_EQ(server->body(order)["jewel_nums"].int_value(), 20);

    server->reply(order, R"({"error":{"code":"1004","message":"Not enough plutonium."}})");
    frames(2);
    EXPECT_FALSE(popup->buttonsLocked) << "an error lets the player try again";
    EXPECT_EQ(sent["GAMEPLAY_POPUP_Resurrection"], 0);

    tapId(*popup, GameplayPopup::kResurrectionButton);
    ASSERT_EQ(requestsOf("account/jewelConsume"), 2u);
    const std::size_t second = lastRequestOf("account/jewelConsume");
    // A new try after a refusal is a new order with its own id, not the old one sent again.
    EXPECT_NE(server->body(second)["order_id"].string_value(), server->body(order)["order_id"].string_value());
    server->reply(second, kConsumeOk);
    // The same reply is delivered again to imitate a repeated answer. The revival count below must
    // still be 1.
    server->reply(second, kConsumeOk);
    seconds(0.5);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_Resurrection"], 1);
    // The back key pressed during the pending order was dropped, not held until the reply.
    EXPECT_EQ(sent["GAMEPLAY_POPUP_LEAVE_TO_MAP"], 0);
}

TEST_F(Buttons, ARevivalWithoutTheBalanceSendsNoOrder)
{
    // A balance of 9 is short of what this revival costs.
    setPremium(9);
    auto popup = show(GameplayPopup::createWithGameplayPopupType(GameplayPopup::kLost, 0));
    ASSERT_TRUE(popup);
    seconds(1.5);
    tapId(*popup, GameplayPopup::kResurrectionButton);
    // Calling the handler directly skips the touch path, so the refusal does not rest on the tap
    // having missed.
    popup->buttonClicked(GameplayPopup::kResurrectionButton);
    frames(2);
    EXPECT_EQ(requestsOf("account/jewelConsume"), 0u);
}

TEST_F(Buttons, AReplyAfterThePopupClosedLeavesItAlone)
{
    setPremium(100);
    // Declared outside the block, because the reply is sent after the popup's own pointer has gone
    // out of scope.
    std::size_t order = 0;
    {
        auto popup = show(GameplayPopup::createWithGameplayPopupType(GameplayPopup::kLost, 0));
        ASSERT_TRUE(popup);
        seconds(1.5);
        tapId(*popup, GameplayPopup::kResurrectionButton);
        order = lastRequestOf("account/jewelConsume");
        // The hunt scene goes away with its popup while the order runs.
        popup->removeFromParentAndCleanup(true);
        // The fixture holds a reference as well. Without this line the popup would outlive the
        // block, and the reply would meet a live object instead of a closed one.
        shown.clear();
    }
    frames(2);
    server->reply(order, kConsumeOk);
    seconds(1);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_Resurrection"], 0);
}

// Walks the price limit of the paid retry, which is 50: a balance of 60 buys, 49 does not, and 50
// does. The request count runs on through all three steps, so it goes 1, 1, 2.
TEST_F(Buttons, APaidRetryOfAFailedMysteriousLevelAsksTheServerOnce)
{
    // One zombie spawned and none caught makes the level a failed one.
    huntCaught({}, 1);
    setPremium(60);
    auto popup = showType(GameplayPopup::kLevelEnded, mysteriousLevel());
    ASSERT_TRUE(popup);
    seconds(3);
    tapId(*popup, GameplayPopup::kRetryButton);
    tapId(*popup, GameplayPopup::kRetryButton);
    ASSERT_EQ(requestsOf("product/buy"), 1u);
    const std::size_t order = lastRequestOf("product/buy");
    EXPECT_EQ(server->body(order)["product_id"].string_value(), "product0241");
    // 60 less the price of 50 leaves the 10 reported here.
    server->reply(order, R"({"jewel_nums":10,"cum_consume":50})");
    frames(2);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_RETRY_LEVEL"], 1);
    EXPECT_TRUE(popup->getParent()) << "the popup stays until the scene restarts the level";

    // Set anew, because the paid retry has just changed the balance.
    setPremium(49);
    auto poor = showType(GameplayPopup::kLevelEnded, mysteriousLevel());
    seconds(3);
    // The first popup is still in the scene at the same place, so the handler is called on this
    // one directly instead of tapping a point they share.
    poor->buttonClicked(GameplayPopup::kRetryButton);
    EXPECT_EQ(requestsOf("product/buy"), 1u) << "short of the price: only the click";

    setPremium(50);
    auto exact = showType(GameplayPopup::kLevelEnded, mysteriousLevel());
    seconds(3);
    exact->buttonClicked(GameplayPopup::kRetryButton);
    EXPECT_EQ(requestsOf("product/buy"), 2u) << "exactly the price pays for the retry";
}

// The popup's orders carry no button of their own: a recovered order of this screen delivers nothing, whatever
// was pressed, so the value on file is 0 for the revival and the retry alike.
TEST_F(Buttons, TheRevivalAndTheRetryFileTheirOrdersWithTheValueZero)
{
    struct Case {
        const char* name;
        // Opening is a function because each case prepares its own state, and it must run inside
        // the loop, after the balance is set.
        std::function<std::shared_ptr<GameplayPopup>()> open;
        int32_t button;
    };
    const std::vector<Case> cases{
        {"revival", [this] { return show(GameplayPopup::createWithGameplayPopupType(GameplayPopup::kLost, 0)); },
         GameplayPopup::kResurrectionButton},
        {"retry",
         [this] {
             // Runs only when this case opens, so the revival case before it sees no spawned
             // zombie from here.
             huntCaught({}, 1);
             return showType(GameplayPopup::kLevelEnded, mysteriousLevel());
         },
         GameplayPopup::kRetryButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setPremium(100);
        auto popup = c.open();
        ASSERT_TRUE(popup);
        seconds(3);
        // Neither order is ever answered, so the first may still be on file during the second
        // case. Comparing with the earlier size works either way.
        const std::size_t before = data->pendingOrders().size();
        tapId(*popup, c.button);
        // Checked straight after the tap with no frame in between, so filing cannot be left to a
        // later step.
        ASSERT_EQ(data->pendingOrders().size(), before + 1) << "the order is on file before it leaves";
        const auto& order = data->pendingOrders().back();
        EXPECT_EQ(order->screenCode, GameplayPopup::kOrderScreenCode);
        EXPECT_EQ(order->buttonId, 0);
        popup->removeFromParentAndCleanup(true);
    }
}

TEST_F(Buttons, ARetryBoughtStaysLockedSoItIsNotBoughtTwice)
{
    huntCaught({}, 1);
    // The balance is deliberately generous: 150 remains after the first retry, enough for another
    // at 50. Only the lock, and not a lack of funds, can then stop a second order.
    setPremium(200);
    auto popup = showType(GameplayPopup::kLevelEnded, mysteriousLevel());
    ASSERT_TRUE(popup);
    seconds(3);
    tapId(*popup, GameplayPopup::kRetryButton);
    ASSERT_EQ(requestsOf("product/buy"), 1u);
    server->reply(lastRequestOf("product/buy"), R"({"jewel_nums":150,"cum_consume":50})");
    frames(2);
    ASSERT_EQ(sent["GAMEPLAY_POPUP_RETRY_LEVEL"], 1);
    EXPECT_TRUE(popup->buttonsLocked) << "locked until the scene restarts the level";
    // The lock has to hold against both a tap and the back key, since the key does not go through
    // the buttons.
    tapId(*popup, GameplayPopup::kRetryButton);
    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(2);
    EXPECT_EQ(requestsOf("product/buy"), 1u) << "the balance still covers it, but it is bought once";
    EXPECT_EQ(sent["GAMEPLAY_POPUP_RETRY_LEVEL"], 1);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_LEAVE_TO_MAP"], 0) << "a retry under way is not left by the back key";
}

// controlWorldPosition reports whether a named control can be tapped now and fills in its point.
// The test asks during the opening, during the count, once the button is up, and again after the
// leave.
TEST_F(Buttons, AScriptFindsTheWayOutOnlyOnceItCanBeTapped)
{
    // A host script presses these by name; a point handed out early would be a tap on nothing, and one
    // after the leave would be a second leave.
    struct Case {
        const char* control;
        const char* event;
    };
    for (const Case& c : std::vector<Case>{{"results-map", "GAMEPLAY_POPUP_LEAVE_TO_MAP"},
                                           {"results-factory", "GAMEPLAY_POPUP_LEAVE_TO_KIOSK"}}) {
        SCOPED_TRACE(c.control);
        sent.clear();
        // huntCaught adds to the arrays, so without this reset the second case would hold four
        // caught zombies instead of two.
        GameState::sharedState()->resetZombieArrays();
        huntCaught({kUnlockedZombie, kUnlockedZombie});
        auto popup = showType(GameplayPopup::kLevelEnded, plainLevel());
        ASSERT_TRUE(popup);
        engine::Vec2 at;
        EXPECT_FALSE(GameplayPopup::controlWorldPosition(c.control, at)) << "locked through the opening";
        frames(40);
        EXPECT_FALSE(GameplayPopup::controlWorldPosition(c.control, at)) << "the buttons wait for the count";
        int waited = 0;
        // Steps one frame at a time to catch the first moment the button is offered. The limit of
        // 600 turns a button that never appears into a failure instead of an endless loop.
        while (!GameplayPopup::controlWorldPosition(c.control, at) && waited < 600) {
            frames(1);
            ++waited;
        }
        ASSERT_LT(waited, 600) << "the button never came up";
        EXPECT_TRUE(popup->buttonsShown);
        // Tapped on the very frame the point is first given, which shows that it is usable at once
        // and not merely announced.
        tap(at);
        EXPECT_EQ(sent[c.event], 1);
        EXPECT_FALSE(GameplayPopup::controlWorldPosition(c.control, at)) << "gone once left";
        popup->removeFromParentAndCleanup(true);
    }
    sent.clear();
    auto pause = showType(GameplayPopup::kPaused);
    ASSERT_TRUE(pause);
    seconds(3);
    engine::Vec2 at;
    EXPECT_FALSE(GameplayPopup::controlWorldPosition("results-map", at)) << "a pause has no such button";
    // Part of a name must not match a control.
    EXPECT_FALSE(GameplayPopup::controlWorldPosition("results", at));
    ASSERT_TRUE(GameplayPopup::controlWorldPosition("pause-exit", at)) << "the pause's way out";
    tap(at);
    EXPECT_EQ(sent["GAMEPLAY_POPUP_LEAVE_TO_MAP"], 1);
    EXPECT_FALSE(GameplayPopup::controlWorldPosition("pause-exit", at)) << "gone once left";
}

// Opens the rank-up popup without letting time pass, so each test chooses how far into the screen
// it acts.
class RankUp : public GameplayPopupTest {
protected:
    void SetUp() override
    {
        GameplayPopupTest::SetUp();
        huntCaught({kUnlockedZombie});
        popup = showType(GameplayPopup::kLevelEndedRankUp, plainLevel());
        // A fatal failure during set-up keeps the test body from running, so the tests may use
        // popup without checking it again.
        ASSERT_TRUE(popup);
        // Replaces the amount the popup worked out for itself, so the expected sums do not depend
        // on the rank tables.
        popup->rankRewardAmount = 5;
    }
    void TearDown() override
    {
        // The video host is set through a static call and would otherwise carry over into later
        // tests.
        FyberHelper::setVideoHost({});
        GameplayPopupTest::TearDown();
    }
    std::shared_ptr<GameplayPopup> popup;
};

TEST_F(RankUp, TheClaimWaitsForItsButtonAndSendsThePlainReward)
{
    // At 1.5 s the screen is showing but cannot be claimed yet, so the key must neither pay nor
    // skip ahead.
    seconds(1.5);
    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(2);
    EXPECT_TRUE(plutoniumSent.empty()) << "the buttons have not arrived";
    seconds(3);
    ASSERT_TRUE(popup->rankUpScreenActive);
    // Which button is highlighted depends on whether the screen offers a video: the video button
    // if it does, the close button if not.
    EXPECT_TRUE(popup->buttonWithId(popup->rankUpVideoButton ? GameplayPopup::kRankUpVideoButton
                                                              : GameplayPopup::kRankUpCloseButton)
                    ->isHighlighted());
    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    frames(2);
    // Comparing the whole list checks the amount and the count together: two key presses must give
    // a single 5, not 5 and 5.
    EXPECT_EQ(plutoniumSent, std::vector<int>{5});
    seconds(2);
    // The results reuse the same popup object, whose type changes from the rank-up kind once the
    // reward is claimed.
    EXPECT_EQ(popup->popupType, GameplayPopup::kLevelEnded) << "the results follow";
    EXPECT_FALSE(popup->rankUpScreen->isVisible());
}

TEST_F(RankUp, EachBadgeIsDrawnOverItsRanksBackground)
{
    // Answers false when the node is not a sprite or the wanted frame is not loaded, so missing
    // artwork fails the test instead of passing unnoticed.
    const auto shows = [](engine::Node* node, const std::string& frame) {
        auto* picture = dynamic_cast<engine::Sprite*>(node);
        auto* wanted = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
        return picture && wanted && picture->isFrameDisplayed(wanted);
    };
    const auto before = GameDataForRankInfo::createWithStatus(false);
    const auto after = GameDataForRankInfo::createWithStatus(true);
    ASSERT_TRUE(before && after);
    // The old badge is compared with the rank read as status false, the new one with status true.
    for (const auto& [badge, rank] : {std::pair{popup->oldRankBadge, before}, std::pair{popup->newRankBadge, after}}) {
        ASSERT_TRUE(badge);
        const auto& layers = badge->getChildren();
        // The size is asserted first because the two layers are then read by index.
        ASSERT_EQ(layers.size(), 2u);
        // Children draw in the order they were added: the wood, metal or gold ground first.
        EXPECT_TRUE(shows(layers[0], rank->badgeFrameFile)) << rank->badgeFrameFile;
        EXPECT_TRUE(shows(layers[1], rank->badgeFile)) << rank->badgeFile;
    }
}

TEST_F(RankUp, TheStarBurstScattersTwelveStarsThatGoAgain)
{
    ASSERT_TRUE(popup->rankUpScreen);
    // The screen already has children, so the stars are recognised as those added after this
    // count.
    const std::size_t before = popup->rankUpScreen->getChildrenCount();
    popup->addParticleExplosionAtPosition(engine::Vec2(0, 0));
    const auto& children = popup->rankUpScreen->getChildren();
    ASSERT_EQ(children.size(), before + 12);
    // Counts the stars whose x and y differ. If one value served for both, all twelve would lie on
    // the diagonal and this would stay 0.
    int offTheDiagonal = 0;
    for (std::size_t i = before; i < children.size(); ++i) {
        const engine::Vec2 at = children[i]->getPosition();
        EXPECT_LE(std::abs(at.x), 6.0f);
        EXPECT_LE(std::abs(at.y), 6.0f);
        offTheDiagonal += std::abs(at.x - at.y) > 1e-4f;
    }
    EXPECT_GT(offTheDiagonal, 0) << "a star's x and y start apart";
    seconds(1.2);
    // Returning to the exact earlier count shows that the burst leaves no star behind and takes
    // none of the screen's own children with it.
    EXPECT_EQ(popup->rankUpScreen->getChildrenCount(), before) << "every star removes itself";
}

TEST_F(RankUp, TheNewBadgesShineTurnsFromTheStartOfTheScreen)
{
    // The check below applies to a rank that is not the top one, so this condition is confirmed
    // first.
    ASSERT_FALSE(popup->isTopRank) << "a new player has ranks to climb";
    ASSERT_TRUE(popup->rankBadgeShine);
    // Still growing to its full size at 1.8 s: it turns while it grows, not only once it has settled.
    seconds(1.8);
    // More than 100 degrees by 1.8 s can only be reached if turning began well before this moment.
    EXPECT_GT(popup->rankBadgeShine->getRotation(), 100.0f);
    EXPECT_GT(popup->rankBadgeShine->getScale(), 0.0f);
}

TEST_F(RankUp, ANoRewardRankSendsNoPlutonium)
{
    // Overrides the 5 from set-up. A reward of 0 must send no event at all, since an event
    // carrying 0 would still add an entry to the list.
    popup->rankRewardAmount = 0;
    seconds(5);
    popup->buttonClicked(GameplayPopup::kRankUpCloseButton);
    seconds(2);
    EXPECT_TRUE(plutoniumSent.empty());
}

TEST_F(RankUp, AWatchedVideoDoublesTheRewardOnceEvenWithTheBackKeyMeanwhile)
{
    // Installs a host made of plain callbacks, so no real video is needed. The end of the video is
    // reported by hand further down.
    FyberHelper::setVideoHost({[] {}, [] { return 4; }, [] {}, [] {}});
    // The helper is shared, and view times left by an earlier test could keep this video from
    // playing.
    FyberHelper::sharedHelper()->forgetViewTimes();
    // Whether a video may play is decided outside this test, so a refusal skips it instead of
    // failing it. TearDown still runs and removes the host.
    if (!FyberHelper::sharedHelper()->canPlayAdWithPlacementId(GameplayPopup::kRankUpVideoPlacement))
        GTEST_SKIP() << "no video can play for this player";
    seconds(5);
    ASSERT_TRUE(popup->rankUpScreenActive);
    popup->buttonClicked(GameplayPopup::kRankUpVideoButton);
    FyberHelper::sharedHelper()->rewardedVideoControllerVideoEnded(1);
    frames(2);
    ASSERT_EQ(requestsOf("designation/finish"), 1u);
    // Both ways of taking the plain reward are tried while the report is pending. If either
    // worked, a 5 would be sent here and the doubled amount would follow it.
    input().keyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    popup->buttonClicked(GameplayPopup::kRankUpCloseButton);
    frames(2);
    EXPECT_TRUE(plutoniumSent.empty()) << "the claim waits for the report";
    server->reply(lastRequestOf("designation/finish"), R"({"jewel_nums":110})");
    frames(2);
    // Twice the 5 from set-up, in one entry: the doubled reward replaces the plain one and is not
    // added to it.
    EXPECT_EQ(plutoniumSent, std::vector<int>{10});
}

} // namespace
