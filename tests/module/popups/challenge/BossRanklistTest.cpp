// The boss kill-time ranking list: rows recycled over the cached ranking, the player's own row and place as
// the account has them now, boss tabs that fetch first, and the text-table formats it fills.

#include "tests/module/popups/challenge/ChallengeFixture.h"

#include "module/net/GameDataNew.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/popups/challenge/PopupBossRanklist.h"
#include "module/ui/ScrollController.h"
#include "module/util/TextContainer.h"

namespace {

/// A ranking page of `rows` players ("p1", "p2", ...), one second apart from 10 s, and the caller's own row.
json11::Json page(int rows, const json11::Json& self = nullptr)
{
    json11::Json::array list;
    // Times are in milliseconds: player 1 gets 9000 + 1000 * 1 = 10000, which a row shows as
    // 10.00. The level is 10 plus the place, so it can't be mistaken for the place in a check.
    for (int i = 1; i <= rows; ++i)
        list.push_back(json11::Json::object{{"rank", i}, {"nickname", "p" + std::to_string(i)}, {"userId", "id" + std::to_string(i)},
                                            {"level", 10 + i}, {"time", 9000 + 1000 * i}});
    return json11::Json::object{{"rankingForClients", list}, {"self", self}};
}

// Tests put a page into the GameDataNew cache before they create a popup, because the list reads
// the cache while it is built. Those about fetching leave a tab uncached and answer its request
// through the fake server.
class BossRanklist : public ChallengePopupTest {
protected:
    void SetUp() override
    {
        // The base set-up clears the cached rankings, so no page from an earlier test is left for
        // this one.
        ChallengePopupTest::SetUp();
        // create() takes no area, so the list depends on this static. It outlives a test, and
        // OnlyAnAreaMakesAList leaves 600 in it, hence the fresh value here.
        PopupBossChallenge::bossRanklistArea = BossButtonBeach;
        // The name and level differ from those in the ranking pages, so a check can tell the
        // account's values from the page's.
        QVStorageCloud::sharedUtil()->userInfo.nickname = "me now";
        data->setPlayerLevel(40);
    }
    std::shared_ptr<PopupBossRanklist> openList()
    {
        auto popup = PopupBossRanklist::create();
        // EXPECT with a null check stands here because ASSERT macros return without a value and so
        // don't compile in a function that returns one.
        EXPECT_TRUE(popup);
        if (popup)
            open(popup);
        return popup;
    }
    /// The recycled row showing list row i, if one does.
    static BossRanklistItem* rowAt(const PopupBossRanklist& popup, int i)
    {
        // A row's tag is its list index. Index 0 is the header, so the player in place n is found
        // at index n.
        for (const auto& row : popup.rows)
            if (row->getTag() == i && row->isVisible())
                return row.get();
        return nullptr;
    }
    void tapTab(const PopupBossRanklist& popup, int k)
    {
        // Tabs count from 1 and the vector from 0, so tab 2 is tabs[1]. The tap goes through real
        // touch input, which lets a locked popup refuse it.
        tap(popup.contentRoot->convertToWorldSpace(popup.tabs[static_cast<std::size_t>(k - 1)]->getPosition()));
    }
};

TEST_F(BossRanklist, AnEmptyRankingShowsTheHeaderAndTheOwnPlace)
{
    // The second argument counts tabs from 0: this page belongs to tab 1, just as the page fetched
    // by tab 4 is later read with rankings(1, 3).
    GameDataNew::sharedData()->RankingData(1, 0, page(0, json11::Json::object{{"rank", 3}, {"userId", "u1"}, {"time", 12340}}));
    auto popup = openList();
    // The header is counted too: no players + 1 = 1.
    EXPECT_EQ(popup->rowCount, 1);
    BossRanklistItem* header = rowAt(*popup, 0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->placeText->text(), "名次");
    EXPECT_EQ(header->timeText->text(), "打败时间");
    EXPECT_FALSE(rowAt(*popup, 1));
    EXPECT_EQ(popup->myRankText->text(), "My place 3, 12.34 s");
    EXPECT_EQ(popup->tabs.size(), 5u);
    EXPECT_EQ(popup->currentTab, 1);
}

TEST_F(BossRanklist, TheOwnPlaceNeedsAPlaceBelowAHundred)
{
    // A place counts from 1 to 99. 0 and 100 are the values just outside, and the time of 40000 ms
    // still shows as 40.00 s.
    for (int place : {0, 100, 250}) {
        SCOPED_TRACE(place);
        GameDataNew::sharedData()->clearRankings();
        GameDataNew::sharedData()->RankingData(1, 0, page(1, json11::Json::object{{"rank", place}, {"userId", "u1"}, {"time", 40000}}));
        auto popup = PopupBossRanklist::create();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->myRankText->text(), "Not in the list, 40.00 s");
    }
}

TEST_F(BossRanklist, TheOwnRowShowsTheAccountAsItIsNow)
{
    json11::Json::array list{json11::Json::object{{"rank", 1}, {"nickname", "old name"}, {"userId", "u1"}, {"level", 3}, {"time", 15500}},
                             json11::Json::object{{"rank", 2}, {"nickname", "bob"}, {"userId", "u7"}, {"level", 22}, {"time", 16000}}};
    // There is no "self" entry here, so the own row has to be recognised in the list by its user
    // id, "u1". Name and level then come from the account, while the time stays the page's 15500
    // ms.
    GameDataNew::sharedData()->RankingData(1, 0, json11::Json::object{{"rankingForClients", list}});
    auto popup = openList();
    BossRanklistItem* own = rowAt(*popup, 1);
    BossRanklistItem* other = rowAt(*popup, 2);
    ASSERT_TRUE(own && other);
    EXPECT_EQ(own->nameText->text(), "me now");
    EXPECT_EQ(own->levelText->text(), "40");
    EXPECT_EQ(own->timeText->text(), "15.50");
    EXPECT_EQ(other->nameText->text(), "bob");
    EXPECT_EQ(other->levelText->text(), "22");
    EXPECT_EQ(other->placeText->text(), "2");
}

TEST_F(BossRanklist, EightRowsServeALongListAndStripesStartWithTheHeader)
{
    GameDataNew::sharedData()->RankingData(1, 0, page(20));
    auto popup = openList();
    EXPECT_EQ(popup->rowCount, 21);
    EXPECT_EQ(popup->rows.size(), 8u);
    // 20 players and the header make 21 rows of 60, 1260 in all. Less the 360 of the view, 900 are
    // left to scroll.
    EXPECT_FLOAT_EQ(popup->listScroll->scrollRange.y, 21 * 60.0f - 360.0f);
    // Six rows fill the view of 360 and a seventh is ready below it. Rows hang down from the top
    // edge with their centres in mid-row, so row 3 sits at -60 * 3 - 30 = -210.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        BossRanklistItem* row = rowAt(*popup, i);
        ASSERT_TRUE(row);
        EXPECT_FLOAT_EQ(row->getPositionY(), -60.0f * i - 30.0f);
        EXPECT_EQ(row->rowStripe->isVisible(), i % 2 == 0);
    }
    EXPECT_EQ(rowAt(*popup, 3)->placeText->text(), "3") << "the place is the list position";

    // A list shorter than the ring hides the rows past its end.
    GameDataNew::sharedData()->clearRankings();
    GameDataNew::sharedData()->RankingData(1, 0, page(2));
    auto shortList = PopupBossRanklist::create();
    int shown = 0;
    for (const auto& row : shortList->rows)
        shown += row->isVisible() ? 1 : 0;
    // The header and two players use 3 of the 8 rows, and the other five must be hidden.
    EXPECT_EQ(shown, 3);
}

TEST_F(BossRanklist, ATabWithoutItsRankingFetchesItFirst)
{
    GameDataNew::sharedData()->RankingData(1, 0, page(2));
    auto popup = openList();
    const std::size_t from = server->count();
    tapTab(*popup, 2);
    // This tap comes while the request for tab 2 is unanswered, so it must send nothing.
    tapTab(*popup, 3);
    const auto sent = requestsOf("boss/ranking", from);
    ASSERT_EQ(sent.size(), 1u) << "the buttons stay locked until the reply";
    EXPECT_EQ(server->body(sent[0])["type"].int_value(), 202);
    EXPECT_EQ(popup->currentTab, 1);

    // A refusal keeps the shown tab.
    server->reply(sent[0], R"({"error":{"code":"1001"}})");
    frames(1);
    EXPECT_EQ(popup->currentTab, 1);
    EXPECT_FALSE(popup->inputDisabled);

    tapTab(*popup, 2);
    // The count still starts at `from`, so the refused request is again[0] and the retry is
    // again[1].
    const auto again = requestsOf("boss/ranking", from);
    ASSERT_EQ(again.size(), 2u);
    server->reply(again[1], page(5).dump());
    frames(1);
    EXPECT_EQ(popup->currentTab, 2);
    EXPECT_TRUE(popup->tabs[1]->selected);
    EXPECT_FALSE(popup->tabs[0]->selected);
    // Five players and the header.
    EXPECT_EQ(popup->rowCount, 6);

    // Cached now: back to the first tab without a request.
    tapTab(*popup, 1);
    EXPECT_EQ(requestsOf("boss/ranking", from).size(), 2u);
    EXPECT_EQ(popup->currentTab, 1);
}

TEST_F(BossRanklist, AReplyAfterTheCloseLeavesTheListAlone)
{
    auto popup = openList();
    // Taken after opening, so that just the requests caused by the tab tap are counted.
    const std::size_t from = server->count();
    tapTab(*popup, 4);
    const auto sent = requestsOf("boss/ranking", from);
    ASSERT_EQ(sent.size(), 1u);
    popup->animateOut();
    // Lets the closing animation run out before the reply arrives. The local pointer keeps the
    // popup alive, so its fields can still be read afterwards.
    seconds(0.5);
    server->reply(sent[0], page(3).dump());
    frames(1);
    EXPECT_EQ(popup->currentTab, 1);
    EXPECT_EQ(GameDataNew::sharedData()->rankings(1, 3).size(), 3u) << "the cache still takes the page";
}

TEST_F(BossRanklist, OnlyAnAreaMakesAList)
{
    for (int32_t area : {-1, 0, 150, 600}) {
        PopupBossChallenge::bossRanklistArea = area;
        EXPECT_FALSE(PopupBossRanklist::create()) << area;
    }
}

// The signature has one letter for each value: f, d or s. If the format's conversions differ from
// it in kind or number, the format comes back unfilled, so no conversion ever reads a value of
// another type or one that isn't there. A doubled percent sign takes no value.
TEST(ChallengeFormats, AFormatIsFilledOnlyWithTheConversionsItWasGiven)
{
    using challenge_pieces::formatted;
    struct Case {
        const char* format;
        const char* signature;
        std::vector<challenge_pieces::Value> values;
        const char* expected;
    };
    // "%d and %d" with one value is returned as it is, as are %n, a width taken from an argument
    // and a string with a width. A precision such as %.1f is accepted.
    const Case cases[] = {
        {"%.1f s", "f", {20.0}, "20.0 s"},
        {"place %d, %.2f s", "df", {3, 12.5}, "place 3, 12.50 s"},
        {"%d%% done", "d", {40}, "40% done"},
        {"%s", "s", {std::string("ann")}, "ann"},
        {"%d", "f", {2.0}, "%d"},
        {"%s s", "d", {5}, "%s s"},
        {"%d and %d", "d", {5}, "%d and %d"},
        {"plain", "d", {5}, "plain"},
        {"%n", "d", {1}, "%n"},
        {"%*d", "d", {1}, "%*d"},
        {"%10s", "s", {std::string("x")}, "%10s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatted(c.format, c.signature, c.values), c.expected) << c.format;
}

} // namespace
