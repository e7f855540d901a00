// The seven-day sign-in: the day of the player's cycle is granted once a day, missed days stay lost, a new
// cycle clears the claims, a video doubles, and a premium day is marked before its grant goes out and freed
// again only when the server refuses it.

#include "tests/module/popups/rewards/RewardPopupFixture.h"

#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/rewards/PopupRegister.h"

namespace {

class SignIn : public RewardPopupTest {
protected:
    void SetUp() override
    {
        RewardPopupTest::SetUp();
        data->getMiscData()->createdTime = static_cast<int32_t>(now);
        data->getMiscData()->signInDay = 0;
        data->getMiscData()->signInValueB = 0;
    }
    void onDay(int day) { now = kStartTime + day * 86400.0; }
    std::shared_ptr<PopupRegister> openCalendar()
    {
        auto popup = PopupRegister::create(layer);
        open(popup);
        return popup;
    }
    /// The calendar opened on a day and that day pressed: the popup, the server's count before the press, and
    /// the grants the press sent.
    struct Claim {
        std::shared_ptr<PopupRegister> popup;
        std::size_t sent = 0;
        std::vector<std::size_t> grants;
    };
    Claim claimDay(int day)
    {
        onDay(day);
        Claim claim{openCalendar(), server->count(), {}};
        press(claim.popup, day);
        claim.grants = requestsOf("titan/zeus", claim.sent);
        return claim;
    }
    int32_t mask() const { return data->getMiscData()->signInDay; }
    int zombiesOfKind(int kind) const
    {
        int n = 0;
        for (const auto& zombie : data->getStoredZombies())
            n += zombie->zombieId == kind;
        return n;
    }

    std::shared_ptr<TutorialLayer> layer = TutorialLayer::create();
};

TEST_F(SignIn, OnlyTodaysDayIsClaimedAndOnce)
{
    onDay(3);
    auto popup = openCalendar();
    for (int d = 0; d < 3; ++d)
        EXPECT_TRUE(popup->buttonWithId(d)->isDisabled()) << "missed day " << d;
    EXPECT_FALSE(popup->buttonWithId(3)->isDisabled());
    const std::size_t sent = server->count();
    press(popup, 4);
    press(popup, 2);
    EXPECT_TRUE(requestsOf("titan/zeus", sent).empty()) << "other days do nothing";
    EXPECT_EQ(mask(), 0);

    press(popup, 3);
    std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grantAmount(grants[0]), 100);
    EXPECT_EQ(server->body(grants[0])["reward"].string_value(), "signIn");
    payGrant(grants[0]);
    EXPECT_EQ(mask(), 1 << 3);
    EXPECT_TRUE(popup->buttonWithId(3)->isDisabled());
    press(popup, 3);
    EXPECT_EQ(requestsOf("titan/zeus", sent).size(), 1u) << "claimed once";

    popup->removeFromParent();
    auto again = openCalendar();
    EXPECT_TRUE(again->cells[3]->claimedMark);
    EXPECT_FALSE(PopupRegister::todayClaimable());
}

TEST_F(SignIn, TheCycleWrapsAfterSevenDaysAndClearsTheClaims)
{
    struct Case {
        int day;
        int index;
    };
    for (const Case& c : {Case{0, 0}, Case{6, 6}, Case{7, 0}, Case{13, 6}, Case{15, 1}})
        EXPECT_EQ((onDay(c.day), data->checkHowManyDays()), c.index) << "day " << c.day;

    onDay(0);
    auto first = openCalendar();
    const int32_t resources = data->currentMachinePart1Amount();
    press(first, 0);
    EXPECT_EQ(mask(), 1);
    EXPECT_EQ(data->currentMachinePart1Amount(), resources + 200);
    EXPECT_EQ(layer->rewardAmount, 200) << "the overlay shows the four-resource reward";

    first->removeFromParent();
    onDay(7);
    auto next = openCalendar();
    EXPECT_EQ(mask(), 0) << "a new cycle clears the claims";
    press(next, 0);
    EXPECT_EQ(mask(), 1);
    EXPECT_EQ(data->currentMachinePart1Amount(), resources + 400);
}

TEST_F(SignIn, EachDayShowsItsRewardAndTheLocalDaysGrantIt)
{
    struct Shown {
        const char* title;
        const char* picture;
        const char* amount;
        const char* flown;
        bool turning;
    };
    // The seventh day has a fixed title of its own, not a text key.
    const Shown shown[] = {
        {"TEXT_REG_WEEK_1", "Registeres1.png", "200", "", false},
        {"TEXT_REG_WEEK_2", "Registecash1.png", "5000", "currency_shop_coins_1.png", false},
        {"TEXT_REG_WEEK_3", "accessories_nazha_tab.png", nullptr, "", true},
        {"TEXT_REG_WEEK_4", "Registerdiamond.png", "100", "premium_amount_icon_currency.png", false},
        {"TEXT_REG_WEEK_5", "Registezombie.png", "", "zombie_graphics_11.png", true},
        {"TEXT_REG_WEEK_6", "Registeres2.png", "500", "", false},
        {"", "Registerdiamond.png", "150", "premium_amount_icon_currency.png", true},
    };
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE("day " + std::to_string(d));
        const auto reward = PopupRegister::rewardOfDay(d);
        EXPECT_STREQ(reward.titleKey, shown[d].title);
        EXPECT_STREQ(reward.picture, shown[d].picture);
        if (shown[d].amount) {
            EXPECT_EQ(reward.amountText, shown[d].amount);
        }
        EXPECT_STREQ(reward.flown ? reward.flown : "", shown[d].flown);
        EXPECT_EQ(reward.turningGlow, shown[d].turning);
    }

    // The days granted here, not by the server: resources to each of the four plants, coins, a zombie.
    const auto resources = [this] {
        return std::vector<int32_t>{data->currentMachinePart1Amount(), data->currentMachinePart2Amount(),
                                    data->currentMachinePart3Amount(), data->currentMachinekSmelting()};
    };
    struct Grant {
        int day;
        int32_t resources, coins, zombies;
    };
    for (const Grant& g : {Grant{0, 200, 0, 0}, Grant{1, 0, 5000, 0}, Grant{4, 0, 0, 1}, Grant{5, 500, 0, 0}}) {
        SCOPED_TRACE("day " + std::to_string(g.day));
        onDay(g.day);
        auto popup = openCalendar();
        const auto before = resources();
        const int32_t coins = data->currentCashAmount();
        const int zombies = zombiesOfKind(11);
        const std::size_t stored = data->getStoredZombies().size();
        press(popup, g.day);
        EXPECT_EQ(mask() & (1 << g.day), 1 << g.day);
        const auto after = resources();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] + g.resources) << "resource " << i;
        EXPECT_EQ(data->currentCashAmount(), coins + g.coins);
        EXPECT_EQ(zombiesOfKind(11), zombies + g.zombies);
        ASSERT_EQ(data->getStoredZombies().size(), stored + static_cast<std::size_t>(g.zombies));
        if (g.zombies) {
            EXPECT_EQ(data->getStoredZombies().back()->quality, 3);
            EXPECT_EQ(data->getStoredZombies().back()->level, 1);
        }
        popup->removeFromParent();
    }
}

TEST_F(SignIn, ADoubledDayGrantsTwice)
{
    onDay(4);
    auto popup = openCalendar();
    press(popup, PopupRegister::kVideoButtonId);
    endVideo(0);
    EXPECT_FALSE(popup->doubled) << "a video closed early changes nothing";
    press(popup, PopupRegister::kVideoButtonId);
    endVideo(1);
    EXPECT_TRUE(popup->doubled);
    const int before = zombiesOfKind(11);
    press(popup, 4);
    EXPECT_EQ(zombiesOfKind(11), before + 2);

    popup->removeFromParent();
    onDay(6);
    auto sunday = openCalendar();
    press(sunday, PopupRegister::kVideoButtonId);
    endVideo(1);
    const std::size_t sent = server->count();
    press(sunday, 6);
    const std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_EQ(grantAmount(grants[0]), 300);
}

TEST_F(SignIn, ARefusedPremiumDayStaysClaimable)
{
    auto [popup, sent, grants] = claimDay(6);
    ASSERT_EQ(grants.size(), 1u);
    refuseGrant(grants[0]);
    EXPECT_EQ(mask(), 0);
    EXPECT_FALSE(popup->buttonWithId(6)->isDisabled());
    press(popup, 6);
    grants = requestsOf("titan/zeus", sent);
    ASSERT_EQ(grants.size(), 2u);
    payGrant(grants[1]);
    EXPECT_EQ(mask(), 1 << 6);
}

TEST_F(SignIn, ARefusedPremiumDayIsSavedUnclaimed)
{
    // The mark went out before the grant; a refusal that only cleared memory would leave the saved record
    // with the day claimed, and a game closed before its next save would never offer the day again.
    for (const int day : {3, 6}) {
        SCOPED_TRACE(day);
        data->getMiscData()->signInDay = 0;
        const auto [popup, sent, grants] = claimDay(day);
        ASSERT_EQ(grants.size(), 1u);
        refuseGrant(grants[0]);
        popup->removeFromParent();
        NetDataMgr::getInstance()->Uploaddata();

        std::string saved;
        for (const std::size_t upload : requestsOf("data/upload", sent))
            if (server->body(upload)["pairs"][GameData::kMiscDataKey].is_string())
                saved = server->body(upload)["pairs"][GameData::kMiscDataKey].string_value();
        ASSERT_FALSE(saved.empty());
        // A fresh load of that text, over a memory that still holds the day claimed.
        data->getMiscData()->signInDay = 1 << day;
        data->updateGameProgressWithDictionary(json11::Json::object{{GameData::kMiscDataKey, saved}});
        EXPECT_EQ(mask(), 0) << "the record as saved";
    }
}

TEST_F(SignIn, ARefusedPremiumDayReachesTheServerUnclaimedAtOnce)
{
    // The mark was sent before the grant; a game killed after the refusal, before the periodic send, must come
    // back with the day free again rather than claimed and never paid.
    for (const int day : {3, 6}) {
        SCOPED_TRACE("day " + std::to_string(day));
        data->getMiscData()->signInDay = 0;
        onDay(day);
        auto popup = openCalendar();
        const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
        const std::size_t from = server->count();
        press(popup, day);
        const std::vector<std::size_t> grants = requestsOf("titan/zeus", from);
        ASSERT_EQ(grants.size(), 1u);
        refuseGrant(grants[0]);
        popup->removeFromParent();
        restartFromTheServer(sections, from);
        EXPECT_EQ(mask(), 0);
        EXPECT_TRUE(PopupRegister::todayClaimable());
    }
}

TEST_F(SignIn, APremiumDayIsMarkedAndSavedBeforeItsGrantGoesOut)
{
    // A game closed before the grant's answer sends the same grant again at its next start, and the server
    // pays it once; that start must not offer the day again, or a second grant would pay it twice.
    for (const int day : {3, 6}) {
        data->getMiscData()->signInDay = 0;
        const auto [popup, sent, grants] = claimDay(day);
        ASSERT_EQ(grants.size(), 1u) << "day " << day;
        EXPECT_EQ(mask(), 1 << day) << "marked while the grant is out, day " << day;
        const std::vector<std::size_t> saves = requestsOf("data/upload", sent);
        ASSERT_FALSE(saves.empty()) << "the mark is sent at once, day " << day;
        EXPECT_LT(saves.front(), grants[0]) << "the mark goes out before the grant, day " << day;

        popup->removeFromParent();
        auto again = openCalendar();
        EXPECT_TRUE(again->buttonWithId(day)->isDisabled()) << "day " << day;
        EXPECT_FALSE(PopupRegister::todayClaimable()) << "day " << day;
        payGrant(grants[0]);
        EXPECT_EQ(mask(), 1 << day) << "day " << day;
        again->removeFromParent();
    }
}

TEST_F(SignIn, APremiumDayIsOneGrantHoweverOftenItIsClaimed)
{
    // Killed before the day's mark reached the server, the game starts again with the day unmarked and offers it
    // again; the second claim must be the same grant, which the server pays once.
    const auto grantIdOfClaim = [&](int day) {
        onDay(day);
        auto popup = openCalendar();
        const std::size_t sent = server->count();
        press(popup, day % 7);
        const std::vector<std::size_t> grants = requestsOf("titan/zeus", sent);
        popup->removeFromParent();
        if (grants.size() != 1u)
            return std::string("(") + std::to_string(grants.size()) + " grants)";
        payGrant(grants[0]);
        return server->body(grants[0])["grant_id"].string_value();
    };
    const std::string first = grantIdOfClaim(3);
    ASSERT_EQ(mask(), 1 << 3);
    data->getMiscData()->signInDay = 0; // the server's copy from before the claim
    EXPECT_EQ(grantIdOfClaim(3), first) << "claimed again after a restart";

    // Every other premium day is a grant of its own: the other day of the cycle, the same day of the next
    // cycle, and the same day of a calendar started a week later (a progress reset).
    std::vector<std::string> ids{first, grantIdOfClaim(6), grantIdOfClaim(10), grantIdOfClaim(13)};
    data->getMiscData()->createdTime += 7 * 86400;
    ids.push_back(grantIdOfClaim(10));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_FALSE(ids[i].empty() || ids[i][0] == '(') << "claim " << i << ": " << ids[i];
        EXPECT_LE(ids[i].size(), 64u) << "the server takes grant ids of up to 64 characters";
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(ids[i], ids[j]) << "claims " << j << " and " << i;
    }
}

TEST_F(SignIn, TheThirdDayGivesTheCostumeUntilItIsOwned)
{
    onDay(2);
    EXPECT_STREQ(PopupRegister::rewardOfDay(2).picture, "accessories_nazha_tab.png");
    auto popup = openCalendar();
    const int32_t coins = data->currentCashAmount();
    press(popup, 2);
    EXPECT_TRUE(data->accessoryDataWithId(37)->bought);
    EXPECT_EQ(data->getMiscData()->selectedAccessoryId, 37);
    EXPECT_EQ(data->currentCashAmount(), coins);
    EXPECT_STREQ(PopupRegister::rewardOfDay(2).picture, "Registecash2.png");
    EXPECT_EQ(PopupRegister::rewardOfDay(2).amountText, "20000");
}

} // namespace

TEST_F(SignIn, ALocalDaysClaimReachesTheServerWithItsPrizeAsItIsMade)
{
    // A game killed just after the claim starts again from what the server holds: the day claimed, its
    // prize kept, nothing to claim a second time.
    const auto held = [this] {
        return std::vector<int32_t>{data->currentMachinePart1Amount(), data->currentCashAmount(), zombiesOfKind(11)};
    };
    struct Day {
        int day;
        std::vector<int32_t> gained;
    };
    for (const Day& d : {Day{0, {200, 0, 0}}, Day{1, {0, 5000, 0}}, Day{4, {0, 0, 1}}}) {
        SCOPED_TRACE("day " + std::to_string(d.day));
        data->getMiscData()->signInDay = 0;
        onDay(d.day);
        auto popup = openCalendar();
        const std::vector<int32_t> before = held();
        const json11::Json::object sections = support::SavedSections::saveEverySection(*data);
        const std::size_t from = server->count();
        press(popup, d.day);
        EXPECT_EQ(requestsOf("data/upload", from).size(), 1u) << "sent with the claim, not 10 s later";
        popup->removeFromParent();
        restartFromTheServer(sections, from);
        EXPECT_EQ(mask(), 1 << d.day);
        const std::vector<int32_t> after = held();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i], before[i] + d.gained[i]) << "holding " << i;
        auto again = openCalendar();
        press(again, d.day);
        EXPECT_EQ(held(), after) << "the day is not paid twice";
        again->removeFromParent();
    }
}
