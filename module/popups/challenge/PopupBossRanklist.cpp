/*
 * Builds a popup of five boss tabs above a scrolled ranking read from the GameDataNew cache. init
 * makes a fixed set of rows once, and the scroll area hands them to dynamicUpdateCallback, which
 * takes a row's tag as its list index. A tap on another tab redraws from the cache or first asks
 * the server, and both ways end in the same tab switch followed by refreshList. Tabs count from 1
 * and boss indexes from 0, so cache lookups use the tab number minus 1.
 */
#include "module/popups/challenge/PopupBossRanklist.h"

#include "module/data/ErrorNetMsg.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

using challenge_pieces::localized;

namespace {

// Makes one text column centred on x in the row's own space. The result is null when the text
// cannot be created, and updeteInfo skips such a column.
std::shared_ptr<TextContainer> rowText(engine::Node* row, float x)
{
    auto text = TextContainer::create("", 3, 0.35f, true, 48, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (text) {
        text->setPosition(x, 0);
        row->addChild(text.get());
    }
    return text;
}

} // namespace

// --- Rows ---

std::shared_ptr<BossRanklistItem> BossRanklistItem::create()
{
    return qv_engine_allocator<BossRanklistItem>::allocWith([](BossRanklistItem& row) { return row.init(); });
}

bool BossRanklistItem::init()
{
    // The engine's frame set-up calls init again: that inner call is the plain sprite's.
    if (settingUp)
        return engine::Sprite::init();
    if (!challenge_pieces::initOnEmptyFrame(*this, settingUp))
        return false;
    rowStripe = popup_pieces::spriteOrEmpty("zranklistback.png", engine::Vec2(0, 0));
    rowStripe->setScale(2.0f);
    placeText = rowText(this, 80);
    nameText = rowText(this, 240);
    levelText = rowText(this, 440);
    timeText = rowText(this, 640);
    return true;
}

// Index 0 is answered before the cache is read, so the header also appears above an empty ranking.
// Index 3 reads cached[2]; an index past the end or a null entry is turned away before anything is
// dereferenced.
void BossRanklistItem::updeteInfo(int32_t a, int32_t b, int32_t i)
{
    // The order here must match the order of the values given to fill: place, name, level, time.
    const std::array<std::shared_ptr<TextContainer>, 4> texts{placeText, nameText, levelText, timeText};
    const auto fill = [&texts](const std::array<std::string, 4>& values, const engine::Color3B& colour) {
        for (std::size_t k = 0; k < texts.size(); ++k)
            if (texts[k]) {
                texts[k]->updateText(values[k]);
                texts[k]->updateColor(colour);
            }
    };
    if (i == 0) {
        fill({"名次", "游戏名", "等级", "打败时间"}, engine::Color3B(255, 255, 0));
        return;
    }
    const auto& cached = GameDataNew::sharedData()->rankings(a, b);
    if (i < 1 || static_cast<std::size_t>(i) > cached.size() || !cached[static_cast<std::size_t>(i - 1)])
        return;
    const QVRankingData& row = *cached[static_cast<std::size_t>(i - 1)];
    const auto& account = QVStorageCloud::sharedUtil()->userInfo;
    // The player's own row shows the account as it is now, not the server's copy.
    const bool own = !account.mineuserid.empty() && row.userId == account.mineuserid;
    // Level and name are swapped for the player's own row, while place and kill time still come
    // from the cached entry. A time of 83.5 is printed as 83.50.
    const int32_t level = own ? GameData::sharedData()->playerLevel() : row.level;
    const std::string& name = own ? account.nickname : row.nickname;
    fill({std::to_string(i), name, std::to_string(level), QVUtils::sprintf("%.2f", static_cast<double>(row.time))}, engine::Color3B(255, 255, 255));
}

// --- The popup ---

const std::array<int32_t, 5>& PopupBossRanklist::bossesOfArea(int32_t areaIndex)
{
    // One line per area in tab order. The table is static, so the returned reference stays valid
    // after the call.
    static const std::array<std::array<int32_t, 5>, 5> kBosses{{
        {501, 521, 541, 560, 580},
        {600, 620, 640, 660, 680},
        {700, 720, 740, 760, 780},
        {800, 820, 840, 860, 880},
        {900, 920, 940, 960, 980},
    }};
    // An index outside 0 to 4 falls back to the first area instead of reading past the table.
    return kBosses[static_cast<std::size_t>(areaIndex >= 0 && areaIndex < 5 ? areaIndex : 0)];
}

std::shared_ptr<PopupBossRanklist> PopupBossRanklist::create()
{
    return qv_engine_allocator<PopupBossRanklist>::allocWith([](PopupBossRanklist& popup) { return popup.init(); });
}

int32_t PopupBossRanklist::areaIndex() const { return getindexForRankingData(PopupBossChallenge::bossRanklistArea); }

bool PopupBossRanklist::init()
{
    const int32_t area = PopupBossChallenge::bossRanklistArea;
    // The area must be a whole hundred, because the tab number 1 to 5 is later added to it to form
    // the id sent to bossRanking.
    if (area < BossButtonSwamp || area > BossButtonLagoon || area % 100 != 0)
        return false;
    if (!initBossChallengeFrame(*this))
        return false;
    tabWidth = 149;
    tabHeight = 67;

    const challenge_pieces::FramedScrollArea list = challenge_pieces::addFramedScrollArea(*this, kListWidth, kListHeight, kListHeight / 2 - 60, false);
    if (!list.mask)
        return false;
    listMask = list.mask;
    listHolder = list.holder;
    listScroll = list.scroll;
    if (listScroll) {
        listScroll->cellSize = kRowHeight;
        listScroll->cellsPerStep = 1;
        listScroll->cellCallback = [this](engine::Ref* row) { dynamicUpdateCallback(row); };
    }

    tabs.clear();
    const auto& bosses = bossesOfArea(areaIndex());
    for (int32_t k = 1; k <= 5; ++k) {
        auto tab = BossChallengeTabBtn::createWithItemId(k);
        if (!tab)
            continue;
        if (k == 1)
            tab->seltab();
        contentRoot->addChild(tab.get(), 100);
        // The x comes from k, not from the number of tabs made, so a tab that fails to load leaves
        // a gap and the others keep their places: -326, -162, 2, 166 and 330.
        tab->setPosition(-326 + 164 * (k - 1), 176);
        if (tab->tabLabel)
            tab->tabLabel->updateText(ZombieInfoForProducts::zombieNameWithId(static_cast<ZombieIds>(bosses[static_cast<std::size_t>(k - 1)])));
        tabs.push_back(tab);
    }
    currentTab = 1;

    // The 360 high window shows six rows of 60, so eight leave two spare for rows that are partly
    // scrolled in.
    for (int i = 0; i < kRecycledRows; ++i) {
        auto row = BossRanklistItem::create();
        if (!row)
            continue;
        // The stripe is a sibling of the row, not its child, so that the medals at depth 5 can
        // draw between stripe and text. Its position and visibility therefore have to be set
        // separately from the row's.
        listHolder->addChild(row->rowStripe.get(), 0);
        listHolder->addChild(row.get(), 10);
        if (listScroll)
            listScroll->addScrollCell(row.get());
        rows.push_back(row);
    }
    // These heights fall on list rows 1 to 3, whose centres are -90, -150 and -210. As children of
    // the holder the medals scroll with the rows.
    const std::array<std::pair<const char*, float>, 3> medals{{{"zranklist_1.png", -92}, {"zranklist_2.png", -152}, {"zranklist_3.png", -212}}};
    for (const auto& [frame, y] : medals)
        listHolder->addChild(popup_pieces::spriteOrEmpty(frame, engine::Vec2(80, y)).get(), 5);

    myRankText = TextContainer::create(challenge_pieces::localizedFormat("TEXT_SECONDS_MY_RANK", "df", {0, 0.0}), 3, 0.35f, true, 48,
                                       TextContainer::kAlignRight, TextContainer::kAlignMiddle);
    if (myRankText) {
        myRankText->setPosition(360, -275);
        contentRoot->addChild(myRankText.get(), 5);
    }
    refreshList();
    return true;
}

void PopupBossRanklist::refreshList()
{
    const int32_t a = areaIndex();
    const int32_t b = currentTab - 1;
    const auto mirror = GameDataNew::sharedData();
    // The extra row is the header: 50 ranked players give 51 rows and a content height of 3060.
    // The count is stored before the scroll area is updated because dynamicUpdateCallback checks
    // tags against it.
    rowCount = static_cast<int32_t>(mirror->rankings(a, b).size()) + 1;
    if (listScroll) {
        listScroll->updateContentSize(engine::Size(800, static_cast<float>(rowCount) * kRowHeight));
        listScroll->updateFirst(-1);
    }
    const QVRankingPtr own = mirror->ownRankRow(a, b);
    if (!own || !myRankText)
        return;
    const double seconds = static_cast<double>(own->time);
    // A place is named for ranks 1 to 99; with rank 0 or 100 the text gives the time alone.
    if (own->rank >= 1 && own->rank <= 99)
        myRankText->updateText(challenge_pieces::localizedFormat("TEXT_SECONDS_MY_RANK", "df", {own->rank, seconds}));
    else
        myRankText->updateText(challenge_pieces::localizedFormat("TEXT_SECONDS_MY_RANK_2", "f", {seconds}));
}

void PopupBossRanklist::dynamicUpdateCallback(engine::Ref* cell)
{
    auto* row = dynamic_cast<BossRanklistItem*>(cell);
    if (!row)
        return;
    const int32_t i = row->getTag();
    // With short rankings there are more recycled rows than list entries, so the surplus is hidden
    // together with its stripes.
    if (i < 0 || i >= rowCount) {
        row->setVisible(false);
        if (row->rowStripe)
            row->rowStripe->setVisible(false);
        return;
    }
    // Rows hang downwards from the holder's origin and are placed by their centres: row 0 at -30,
    // row 1 at -90.
    const float y = -kRowHeight * static_cast<float>(i) - kRowHeight / 2;
    row->setVisible(true);
    row->setPosition(0, y);
    if (row->rowStripe) {
        row->rowStripe->setVisible(i % 2 == 0);
        row->rowStripe->setPosition(413, y);
    }
    row->updeteInfo(areaIndex(), currentTab - 1, i);
}

BossChallengeTabBtn* PopupBossRanklist::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    return tabAtPoint(tabs, *contentRoot, point, tabWidth, tabHeight);
}

// Calls seltab on both the tab being left and the one entered, so currentTab may be overwritten
// only after the loop.
void PopupBossRanklist::WeaponsSubViewWithActivityIds(int32_t tab)
{
    for (const auto& shown : tabs)
        if ((currentTab >= 0 && shown->itemId == currentTab) || shown->itemId == tab)
            shown->seltab();
    currentTab = tab;
}

void PopupBossRanklist::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    // A finger that moved 30 units or more was scrolling the list and does not count as a tap on a
    // tab.
    if (!touchPoint || inputDisabled || touchPoint->startPoint.distance(touchPoint->currentPoint) >= 30)
        return;
    BossChallengeTabBtn* tab = tabButtonAtTouchPoint(touchPoint->currentPoint);
    if (!tab || tab->itemId == currentTab)
        return;
    // Kept apart from currentTab so that a failed request leaves the shown tab and its list as
    // they were.
    pendingTab = tab->itemId;
    const auto switchTab = [](PopupBossRanklist& popup) {
        popup_pieces::playSound("menu_select.aifc");
        popup.WeaponsSubViewWithActivityIds(popup.pendingTab);
        popup.refreshList();
    };
    // An empty cached list counts as not fetched, so a boss without entries is asked for again on
    // a later tap.
    if (!GameDataNew::sharedData()->rankings(areaIndex(), pendingTab - 1).empty()) {
        switchTab(*this);
        return;
    }
    disableButtons();
    // The reply may arrive after the popup has gone, so the callback holds a weak reference and
    // also gives up when the popup is closing or off the scene.
    qv_weak<PopupController> weak = weakSelf();
    NetDataMgr::getInstance()->bossRanking(PopupBossChallenge::bossRanklistArea + pendingTab, 0, 50, [weak, switchTab](const ErrorNetMsg& outcome) {
        auto held = std::static_pointer_cast<PopupBossRanklist>(weak.lock());
        if (!held || held->closing || !held->getParent())
            return;
        // Comes before the outcome is checked, so the buttons work again after a failed request
        // too.
        held->enableButtons();
        if (outcome.kind != 0) {
            displayTipsMsg(outcome.message);
            return;
        }
        switchTab(*held);
    });
}
