// The boss ranking against the stand-in server program on a free loopback port: a best time committed by the
// player is what the ranking button fetches and what the list then shows as the player's own place.

#include "tests/module/popups/challenge/ChallengeFixture.h"

#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/popups/challenge/PopupBossRanklist.h"
#include "module/util/TextContainer.h"
#include "tests/module/popups/StandInServerFixture.h"

namespace {

using RankingOnServer = OnStandInServer<ChallengePopupTest>;

TEST_F(RankingOnServer, ACommittedBestTimeIsTheListsOwnPlace)
{
    const std::string me = QVStorageCloud::sharedUtil()->userInfo.mineuserid;
    ASSERT_FALSE(me.empty());
    QVStorageCloud::sharedUtil()->userInfo.nickname = "runner";
    data->setPlayerLevel(20);
    NetDataMgr::getInstance()->bossCommit(201, 15500);
    ASSERT_TRUE(waitUntil([] { return NetDataMgr::getInstance()->pendingTelegrams().empty(); }));

    int& asked = counted("EVENT_popupBossRanklist_19");
    auto challenge = PopupBossChallenge::createPopupBossChallenge(layer);
    ASSERT_TRUE(challenge);
    open(challenge);
    for (const auto& tab : challenge->tabs)
        if (tab->itemId == BossButtonBeach)
            tap(challenge->tabLayer->convertToWorldSpace(tab->getPosition()));
    ASSERT_EQ(challenge->currentArea, BossButtonBeach);
    challenge->buttonClicked(PopupBossChallenge::kFirstRankingButton + 1);
    ASSERT_TRUE(waitUntil([&] { return asked == 1; }));
    EXPECT_EQ(PopupBossChallenge::bossRanklistArea, BossButtonBeach);

    auto list = PopupBossRanklist::create();
    ASSERT_TRUE(list);
    open(list);
    EXPECT_EQ(list->rowCount, 2);
    BossRanklistItem* own = nullptr;
    for (const auto& row : list->rows)
        if (row->getTag() == 1 && row->isVisible())
            own = row.get();
    ASSERT_TRUE(own);
    EXPECT_EQ(own->nameText->text(), "runner");
    EXPECT_EQ(own->levelText->text(), "20");
    EXPECT_EQ(own->timeText->text(), "15.50");
    EXPECT_EQ(list->myRankText->text(), "My place 1, 15.50 s");

    // The second boss has no times yet: its tab fetches an empty ranking from the server.
    tap(list->contentRoot->convertToWorldSpace(list->tabs[1]->getPosition()));
    ASSERT_TRUE(waitUntil([&] { return list->currentTab == 2; }));
    EXPECT_EQ(list->rowCount, 1);
}

} // namespace
