// The boss challenge popup: card states from the record, area tabs and their level gates, boss rewards and
// area milestones paid once (also when the server's reply comes late), and the way to the ranking list.

#include "tests/module/popups/challenge/ChallengeFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "module/net/GameDataNew.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/TextContainer.h"

#include <algorithm>

namespace {

// Plays the boss challenge popup against a fake server and checks what its cards, tabs, rewards,
// area milestone and ranking button do. Tests write times in milliseconds and claim flags into the
// game's own record, open the popup, press buttons, and compare the record, the balances and the
// requests sent. Boss n uses slot n-1 of the record and button n-1, while the first area's
// milestone uses slot and button 25. Boss rewards are paid on the click, but a milestone counts as
// claimed only once the server's reply has arrived. The summon popup maker and the ranking area
// are static and outlive a popup, so SetUp resets both.
class BossChallenge : public ChallengePopupTest {
protected:
    void SetUp() override
    {
        ChallengePopupTest::SetUp();
        // This pointer shares the record the popup reads, so the tests can set up a state, and see
        // a claim, through it.
        record = data->bossChallengeInfo();
        *record = BossChallengeInfo{};
        PopupBossChallenge::setSummonPopupMaker(nullptr);
        PopupBossChallenge::bossRanklistArea = -1;
    }
    void TearDown() override
    {
        // A maker set by a test can capture that test's locals by reference, so it must not remain
        // set once the test is over.
        PopupBossChallenge::setSummonPopupMaker(nullptr);
        ChallengePopupTest::TearDown();
    }
    std::shared_ptr<PopupBossChallenge> openPopup()
    {
        auto popup = PopupBossChallenge::createPopupBossChallenge(layer);
        EXPECT_TRUE(popup);
        if (popup) {
            open(popup);
            listen(popup);
        }
        return popup;
    }
    /// The card of boss n on the shown page.
    static engine::Node* card(const PopupBossChallenge& popup, int boss)
    {
        // Cards are tagged with the boss number counted from 1. The result is null when no page is
        // shown or the boss belongs to another page.
        return popup.shownPages.empty() ? nullptr : popup.shownPages.front()->getChildByTag(boss);
    }
    /// The card shows the text of the key.
    static bool showsKey(engine::Node* card, const std::string& key)
    {
        if (!card)
            return false;
        const std::string wanted = TextManager::sharedManager()->localizedStringForKey(key);
        // Only visible direct children of the card count, so a text that is present but hidden is
        // not taken as shown.
        for (engine::Node* child : card->getChildren())
            if (auto* text = dynamic_cast<TextContainer*>(child); text && text->text() == wanted && text->isVisible())
                return true;
        return false;
    }
    /// What a card shows, in short.
    static std::string cardState(const PopupBossChallenge& popup, int boss)
    {
        engine::Node* shown = card(popup, boss);
        std::string state;
        if (showsKey(shown, "TEXT_TIMED_TO_KILL"))
            state += "open";
        // Button ids count from 0, so boss 1 is claimable when button 0 exists. States that hold
        // together are joined with a plus sign, so an unexpected mixture fails the comparison
        // instead of hiding behind the first match.
        if (popup.buttonWithId(boss - 1))
            state += state.empty() ? "claimable" : "+claimable";
        if (showsKey(shown, "TEXT_ALREADY_KILL") && showsKey(shown, "TEXT_KILL_RECORD"))
            state += state.empty() ? "claimed" : "+claimed";
        return state;
    }
    void tapTab(const PopupBossChallenge& popup, int32_t area)
    {
        // The tap goes through the screen position, so it passes the popup's real touch handling.
        // An area without a tab taps nothing.
        for (const auto& tab : popup.tabs)
            if (tab->itemId == area)
                tap(popup.tabLayer->convertToWorldSpace(tab->getPosition()));
    }
    void pay(std::size_t request) { server->reply(request, R"({"jewel_nums":120})"); }
    void refuse(std::size_t request) { server->reply(request, R"({"error":{"code":"1007"}})"); }

    std::shared_ptr<BossChallengeInfo> record;
};

TEST_F(BossChallenge, CardsFollowTheKillTimesAndClaimFlags)
{
    struct Case {
        const char* what;
        int32_t best;
        bool claimed;
        const char* state;
    };
    // Boss 1's limit is 20 s.
    const Case cases[] = {
        {"never fought", 0, false, "open"},
        {"battle ran out", 180000, false, "open"},
        {"exactly the limit", 20000, false, "claimable"},
        {"just within", 19999, false, "claimable"},
        {"one millisecond over", 20001, false, "open"},
        {"claimed", 12000, true, "claimed"},
        {"claimed, record above the limit", 25000, true, "open+claimed"},
    };
    // The limit itself still counts: 20000 ms is claimable and 20001 ms is not. A best time of 0
    // means no fight yet rather than a very fast one, so that card stays open.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record->bestResults[0] = c.best;
        record->milestonesClaimed[0] = c.claimed;
        // A new popup is made for each case because the cards are built from the record on
        // creation; opening it is not needed to read them.
        auto popup = PopupBossChallenge::createPopupBossChallenge(layer);
        ASSERT_TRUE(popup);
        EXPECT_EQ(cardState(*popup, 1), c.state);
    }
}

TEST_F(BossChallenge, BeatenInTimeIsAskedByActorTemplate)
{
    record->bestResults[11] = 90000; // boss 12: 90 s
    record->bestResults[24] = 60001; // boss 25: 60 s
    // Template numbers run 41 ahead of boss numbers: 53 is boss 12, whose 90000 ms meet the 90 s
    // limit exactly. 66 is boss 25, one millisecond over its 60 s.
    EXPECT_TRUE(PopupBossChallenge::getButtonState(53));
    EXPECT_FALSE(PopupBossChallenge::getButtonState(66));
    EXPECT_FALSE(PopupBossChallenge::getButtonState(41)) << "templates outside 42 to 66 are no bosses";
    EXPECT_FALSE(PopupBossChallenge::getButtonState(67));
    EXPECT_EQ(getindexForRankingData(500), 4);
    EXPECT_EQ(getindexForRankingData(7), 0);
}

TEST_F(BossChallenge, AreaTabsSwitchOpenAreasAndHintAtClosedOnes)
{
    data->setPlayerLevel(20); // beach open, snow closed
    record->bestResults[5] = 10000; // boss 6, the beach's first
    auto popup = openPopup();
    ASSERT_EQ(popup->currentArea, BossButtonSwamp);

    tapTab(*popup, BossButtonSwamp);
    EXPECT_EQ(popup->currentArea, BossButtonSwamp) << "the shown area's own tab does nothing";

    // The hint is added to the tab layer as a child, so the child count tells one hint from two
    // and shows when it has gone.
    const std::size_t layerChildren = popup->tabLayer->getChildrenCount();
    tapTab(*popup, BossButtonSnow);
    tapTab(*popup, BossButtonSnow);
    EXPECT_EQ(popup->currentArea, BossButtonSwamp);
    EXPECT_EQ(popup->tabLayer->getChildrenCount(), layerChildren + 1) << "two taps within two seconds show one hint";
    seconds(2.5);
    EXPECT_EQ(popup->tabLayer->getChildrenCount(), layerChildren);
    EXPECT_FALSE(popup->hintShowing);

    // A drag across the tab is no tap.
    for (const auto& tab : popup->tabs)
        if (tab->itemId == BossButtonBeach) {
            const engine::Vec2 at = popup->tabLayer->convertToWorldSpace(tab->getPosition());
            input().touchBegan(kTapFinger, at);
            frames(1);
            // The finger goes down on the middle of an open tab, so only the 35 units of movement
            // keep this from switching the area.
            input().touchMoved(kTapFinger, at + engine::Vec2(35, 0));
            frames(1);
            input().touchEnded(kTapFinger, at + engine::Vec2(35, 0));
            frames(1);
        }
    EXPECT_EQ(popup->currentArea, BossButtonSwamp);

    tapTab(*popup, BossButtonBeach);
    EXPECT_EQ(popup->currentArea, BossButtonBeach);
    ASSERT_EQ(popup->shownPages.size(), 1u);
    EXPECT_EQ(popup->pageHolder->getChildrenCount(), 1u) << "one page attached";
    EXPECT_EQ(cardState(*popup, 6), "claimable");
    // Boss 6 is the first card of the beach page, and its button id is 5.
    EXPECT_TRUE(popup->buttonWithId(5));
    EXPECT_FALSE(popup->buttonWithId(0)) << "the swamp page's buttons went with it";
    EXPECT_TRUE(popup->tabs[1]->selected);
    EXPECT_FALSE(popup->tabs[0]->selected);
}

TEST_F(BossChallenge, ACoinRewardIsPaidOnceAndItsIconRefreshesTheCountersWhenItLands)
{
    record->bestResults[0] = 15000;
    const int32_t cash = data->currentCashAmount();
    auto popup = openPopup();
    press(popup, 0);
    EXPECT_EQ(data->currentCashAmount(), cash + 1500);
    EXPECT_TRUE(record->milestonesClaimed[0]);
    EXPECT_EQ(cardState(*popup, 1), "claimed");
    EXPECT_FALSE(popup->buttonWithId(0));
    // The card has lost its button, so the click is sent straight to the handler. The claim itself
    // must refuse to pay twice, not just the missing button.
    popup->buttonClicked(0);
    EXPECT_EQ(data->currentCashAmount(), cash + 1500) << "a claimed reward pays nothing more";

    // The coins are credited on the press, but the counters are told only when the flying icon
    // lands, between 1.0 and 1.5 seconds later.
    seconds(1.0);
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 0);
    seconds(0.5);
    EXPECT_EQ(events["CASH_AMOUNT_UPDATED"], 1);
}

TEST_F(BossChallenge, ABossRewardAndAnAreaMilestoneStayClaimedAfterARestart)
{
    for (int boss = 0; boss < 5; ++boss)
        record->bestResults[static_cast<std::size_t>(boss)] = 15000;
    // The loop starts at 1, which leaves only boss 1 unclaimed. Claiming it completes the area and
    // makes the milestone available.
    for (int boss = 1; boss < 5; ++boss)
        record->milestonesClaimed[static_cast<std::size_t>(boss)] = true;
    // The record as saved before a claim, then what the claim saves; the game starts again from that.
    json11::Json::object saved = support::SavedSections::saveEverySection(*data);
    // Marking here separates the full snapshot from later saves, so a restart adds only what the
    // claim itself wrote.
    support::SavedSections::mark();
    const auto restart = [&] {
        for (const auto& [key, text] : support::SavedSections::pairs())
            saved[key] = text;
        support::SavedSections::mark();
        // Progress goes back to defaults before loading, so a claim can survive only through the
        // saved sections and not through leftovers in memory.
        data->resetCurrentGameProgressWithDefaultData();
        data->updateGameProgressWithDictionary(saved);
        ASSERT_TRUE(data->bossChallengeInfo());
    };

    auto popup = openPopup();
    press(popup, 0);
    ASSERT_EQ(cardState(*popup, 1), "claimed");
    popup->animateOut();
    seconds(1.0);
    restart();
    // The balance is read again after the reload and already contains the reward, so the repeated
    // click must leave it unchanged.
    int32_t cash = data->currentCashAmount();
    popup = openPopup();
    EXPECT_EQ(cardState(*popup, 1), "claimed");
    popup->buttonClicked(0);
    EXPECT_EQ(data->currentCashAmount(), cash) << "the reward was paid before the restart";

    // The request count taken before the press lets requestsOf skip everything sent earlier.
    const std::size_t from = server->count();
    press(popup, 25);
    const auto sent = requestsOf("boss/XChallenge", from);
    ASSERT_EQ(sent.size(), 1u);
    pay(sent[0]);
    frames(1);
    ASSERT_EQ(popup->milestoneButton->lookType, 183);
    popup->animateOut();
    seconds(1.0);
    restart();
    popup = openPopup();
    EXPECT_EQ(popup->milestoneButton->lookType, 183) << "the milestone shows claimed";
    const std::size_t after = server->count();
    popup->buttonClicked(25);
    EXPECT_TRUE(requestsOf("boss/XChallenge", after).empty()) << "the milestone is not asked for again";
}

TEST_F(BossChallenge, EveryBossPaysItsOwnRewardOfCoinsAmmunitionOrAZombie)
{
    PopupBossChallenge::setSummonPopupMaker([](int32_t, const std::vector<StoredZombiePtr>&) { return RecordingPopup::create(8); });
    // Boss, then coins; or the ammunition's item and amount; or the zombie's kind (0: any), quality and level.
    struct Reward {
        int boss;
        // Unused columns are 0. The row for boss 22 pays 10 of item 15, and the row for boss 25
        // gives a zombie of any kind with quality 4 and level 1.
        int32_t coins, item, amount, kind, quality, level;
    };
    const Reward rewards[] = {
        {1, 1500, 0, 0, 0, 0, 0},  {5, 3000, 0, 0, 0, 0, 0},   {6, 4500, 0, 0, 0, 0, 0},   {10, 9000, 0, 0, 0, 0, 0},
        {11, 15000, 0, 0, 0, 0, 0}, {15, 30000, 0, 0, 0, 0, 0}, {16, 20000, 0, 0, 0, 0, 0}, {20, 40000, 0, 0, 0, 0, 0},
        {21, 30000, 0, 0, 0, 0, 0}, {4, 0, 4, 5, 0, 0, 0},     {9, 0, 20, 5, 0, 0, 0},     {14, 0, 7, 5, 0, 0, 0},
        {22, 0, 15, 10, 0, 0, 0},   {3, 0, 0, 0, 4, 2, 2},     {8, 0, 0, 0, 9, 2, 3},      {13, 0, 0, 0, 14, 2, 4},
        {18, 0, 0, 0, 19, 2, 6},    {23, 0, 0, 0, 24, 2, 6},   {25, 0, 0, 0, 0, 4, 1},
    };
    for (const Reward& r : rewards)
        record->bestResults[static_cast<std::size_t>(r.boss - 1)] = 1000;
    auto popup = openPopup();
    for (const Reward& r : rewards) {
        SCOPED_TRACE("boss " + std::to_string(r.boss));
        const int32_t cash = data->currentCashAmount();
        // The stock is emptied first, so the amount found afterwards is the reward alone.
        if (r.item)
            data->equipmentDataWithId(r.item)->amount = 0;
        const std::size_t stored = data->getStoredZombies().size();
        // A zombie reward leaves the buttons locked while its summon popup is up, and nothing
        // closes that popup here, so input is switched on again before the next claim.
        popup->enableButtons();
        // Most of these bosses are not on the shown page and have no button there, so the handler
        // is called directly.
        popup->buttonClicked(r.boss - 1);
        EXPECT_TRUE(record->milestonesClaimed[static_cast<std::size_t>(r.boss - 1)]);
        EXPECT_EQ(data->currentCashAmount(), cash + r.coins);
        if (r.item) {
            // Within the stock's cap, as any ammunition bought.
            EXPECT_EQ(data->equipmentDataWithId(r.item)->amount, std::min(r.amount, data->getMaxAmmoForEquipmen(r.item)));
        }
        // Quality, not kind, marks a zombie row, because boss 25 has kind 0. The assertion stops
        // the test before back() could be called on an empty list.
        ASSERT_EQ(data->getStoredZombies().size(), stored + (r.quality ? 1u : 0u));
        if (r.quality) {
            const auto& zombie = data->getStoredZombies().back();
            if (r.kind) {
                EXPECT_EQ(zombie->zombieId, r.kind);
            }
            EXPECT_EQ(zombie->quality, r.quality);
            EXPECT_EQ(zombie->level, r.level);
        }
    }
}

TEST_F(BossChallenge, AZombieRewardShowsTheSummonResultAndHoldsTheButtonsUntilItCloses)
{
    std::shared_ptr<RecordingPopup> summon;
    std::size_t shownZombies = 0;
    // The maker keeps references to summon and shownZombies, so both are declared before it and
    // live until the test body ends.
    PopupBossChallenge::setSummonPopupMaker([&](int32_t type, const std::vector<StoredZombiePtr>& zombies) {
        EXPECT_EQ(type, 1);
        shownZombies = zombies.size();
        summon = RecordingPopup::create(8);
        return summon;
    });
    record->bestResults[2] = 1000; // boss 3: a stored zombie
    const std::size_t stored = data->getStoredZombies().size();
    auto popup = openPopup();
    press(popup, 2);
    ASSERT_TRUE(summon);
    EXPECT_EQ(shownZombies, 1u);
    EXPECT_EQ(data->getStoredZombies().size(), stored + 1);
    EXPECT_EQ(data->getStoredZombies().back()->zombieId, 4);
    // The zombie must already be in the store, with nothing left waiting in the granted list.
    EXPECT_TRUE(GameDataNew::sharedData()->grantedZombies().empty());
    EXPECT_EQ(summon->getParent(), popup->contentRoot.get());
    EXPECT_TRUE(popup->inputDisabled);
    // The summon popup gets half a second to come in before it is told to leave; the buttons
    // return only after it has finished closing.
    seconds(0.5);
    summon->animateOut();
    seconds(1.0);
    EXPECT_FALSE(popup->inputDisabled);

    // A beach boss's zombie comes after its page was rebuilt, the same way.
    record->bestResults[7] = 1000; // boss 8
    // Dropping the first summon popup means the assertion below can pass only if the maker runs
    // again.
    summon.reset();
    popup->buttonClicked(7);
    ASSERT_TRUE(summon);
    EXPECT_TRUE(record->milestonesClaimed[7]);
    EXPECT_EQ(data->getStoredZombies().back()->zombieId, 9);
}

TEST_F(BossChallenge, TheFifthClaimOpensTheMilestoneWhichTheServerGrantsOnce)
{
    for (int boss = 0; boss < 5; ++boss)
        record->bestResults[static_cast<std::size_t>(boss)] = 1000;
    for (int boss = 0; boss < 4; ++boss)
        record->milestonesClaimed[static_cast<std::size_t>(boss)] = true;
    auto popup = openPopup();
    // The milestone button has three looks here: 182 while bosses are still unclaimed, 181 when it
    // can be claimed and 183 once claimed. Button 25 exists only in the claimable state.
    EXPECT_EQ(popup->milestoneButton->lookType, 182);
    EXPECT_FALSE(popup->buttonWithId(25));

    // The fifth card lies beyond the page's visible part.
    popup->buttonClicked(4);
    EXPECT_EQ(popup->milestoneButton->lookType, 181);
    ASSERT_TRUE(popup->buttonWithId(25));

    const std::size_t from = server->count();
    press(popup, 25);
    // No reply has been given yet, so this press falls into the time when the request is still
    // running.
    press(popup, 25);
    const auto sent = requestsOf("boss/XChallenge", from);
    ASSERT_EQ(sent.size(), 1u) << "the first press locks the buttons";
    EXPECT_EQ(server->body(sent[0])["map"].string_value(), "map1");
    EXPECT_TRUE(popup->inputDisabled);

    // The claim flag, the new look and the premium balance of 120 all come from this reply; the
    // frame after it lets the popup take it in.
    pay(sent[0]);
    frames(1);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_TRUE(record->milestonesClaimed[25]);
    EXPECT_EQ(popup->milestoneButton->lookType, 183);
    EXPECT_FALSE(popup->buttonWithId(25));
    EXPECT_EQ(GameDataNew::sharedData()->currentPremiumCurrencyAmount(), 120);
    EXPECT_GE(events["CASH_AMOUNT_UPDATED"], 1);
}

TEST_F(BossChallenge, ARefusedMilestoneStaysClaimable)
{
    for (int boss = 0; boss < 5; ++boss) {
        record->bestResults[static_cast<std::size_t>(boss)] = 1000;
        record->milestonesClaimed[static_cast<std::size_t>(boss)] = true;
    }
    auto popup = openPopup();
    const std::size_t from = server->count();
    press(popup, 25);
    const auto sent = requestsOf("boss/XChallenge", from);
    ASSERT_EQ(sent.size(), 1u);
    refuse(sent[0]);
    frames(1);
    // The flag is not set on sending, so a refusal has nothing to undo: the button stays and input
    // comes back for another try.
    EXPECT_FALSE(record->milestonesClaimed[25]);
    EXPECT_FALSE(popup->inputDisabled);
    EXPECT_EQ(popup->milestoneButton->lookType, 181);
    EXPECT_TRUE(popup->buttonWithId(25));
}

TEST_F(BossChallenge, AMilestoneReplyAfterTheCloseIsKeptAndNeverAskedTwice)
{
    for (int boss = 0; boss < 5; ++boss) {
        record->bestResults[static_cast<std::size_t>(boss)] = 1000;
        record->milestonesClaimed[static_cast<std::size_t>(boss)] = true;
    }
    // Holding this pointer keeps the closed popup alive, so the test can check what the late reply
    // does to it.
    auto first = openPopup();
    const std::size_t from = server->count();
    press(first, 25);
    // The back key closes it while the request runs.
    first->onKeyReleased(static_cast<int>(engine::EventKeyboard::KeyCode::KEY_BACK), nullptr);
    seconds(0.5);
    ASSERT_TRUE(first->closing);

    auto second = PopupBossChallenge::createPopupBossChallenge(layer);
    open(second);
    press(second, 25);
    // The count was taken before the first popup's press, so a single request covers the presses
    // in both popups.
    const auto sent = requestsOf("boss/XChallenge", from);
    ASSERT_EQ(sent.size(), 1u) << "a milestone already asked for is not asked again";
    // The pending mark belongs to the class and not to one popup, which is how the second popup
    // knows of the first one's request. Index 0 is the first area.
    EXPECT_TRUE(PopupBossChallenge::milestoneRequestPending(0));

    // Counted after the close and before the reply, so any rebuild caused by the reply would show
    // as a difference.
    const std::size_t firstChildren = first->contentRoot->getChildrenCount();
    pay(sent[0]);
    frames(1);
    EXPECT_FALSE(PopupBossChallenge::milestoneRequestPending(0));
    EXPECT_TRUE(record->milestonesClaimed[25]) << "the grant the server made is kept";
    EXPECT_EQ(first->contentRoot->getChildrenCount(), firstChildren) << "the closed popup is not rebuilt";
    EXPECT_EQ(first->milestoneButton->lookType, 181);
}

TEST_F(BossChallenge, TheRankingOpensFromTheCacheOrAfterItsFirstPage)
{
    // This is a reference to a running counter, so it is taken before the first press and reads 2
    // after the second opening.
    int& asked = counted("EVENT_popupBossRanklist_19");
    auto popup = openPopup();
    const std::size_t from = server->count();
    press(popup, 35);
    const auto sent = requestsOf("boss/ranking", from);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(server->body(sent[0])["type"].int_value(), 101);
    EXPECT_EQ(server->body(sent[0])["end"].int_value(), 50);
    // The list must not open before its first page has arrived; until then the popup only locks
    // its buttons.
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(popup->inputDisabled);
    server->reply(sent[0], R"({"rankingForClients":[{"rank":1,"nickname":"ann","userId":"u9","level":30,"time":12340}],"self":null})");
    frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(PopupBossChallenge::bossRanklistArea, BossButtonSwamp);
    ASSERT_EQ(GameDataNew::sharedData()->rankings(0, 0).size(), 1u);
    seconds(0.5);
    EXPECT_FALSE(popup->isVisible()) << "minimized while the list is shown";

    // Cached now: the next opening asks nothing.
    popup->maximizePopup();
    seconds(0.5);
    const std::size_t again = server->count();
    press(popup, 35);
    EXPECT_TRUE(requestsOf("boss/ranking", again).empty());
    EXPECT_EQ(asked, 2);
}

TEST_F(BossChallenge, AClaimedBossShowsAGreyCopyOfItsPicture)
{
    auto* image = engine::Image::create();
    ASSERT_TRUE(image->initWithColor(4, 2, engine::Color4B(200, 100, 50, 255)));
    auto* texture = new engine::Texture2D();
    ASSERT_TRUE(texture->initWithImage(image));
    auto source = qv_adopt(engine::Sprite::createWithTexture(texture));
    // The sprite holds its own reference to the texture, so the test gives up the one it got from
    // new.
    texture->release();
    ASSERT_TRUE(source);
    auto grey = PopupBossChallenge::MakeSpiteGray(source);
    ASSERT_TRUE(grey);
    EXPECT_FALSE(grey->getParent());
    engine::Image* pixels = grey->getTexture() ? grey->getTexture()->getImage() : nullptr;
    ASSERT_TRUE(pixels);
    // The picture has a single colour, so any pixel would do; (1, 1) lies inside its 4 by 2 size.
    const engine::Color4B at = pixels->pixelAt(1, 1);
    // 0.1 x 200 + 0.6 x 100 + 0.3 x 50 = 95.
    EXPECT_EQ(at.r, 95);
    EXPECT_EQ(at.g, 95);
    EXPECT_EQ(at.b, 95);
    // Only the colour channels are mixed; alpha keeps its value.
    EXPECT_EQ(at.a, 255);
}

} // namespace
