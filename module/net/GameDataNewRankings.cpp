/*
 * Keeps the boss-challenge rankings by map and boss. RankingData appends a reply's page to the
 * list and replaces the player's own row, then CheckLocalBossTime compares the local best with the
 * server's time. A faster best within the limit is committed through NetDataMgr and placed by
 * mineRankupdate, which sorts, cuts and renumbers the list. The own row can also be an entry of
 * the list, as one shared object. Pages only append, so asking for the same page again repeats its
 * rows unless clearRankings ran in between.
 */
#include "module/net/GameDataNew.h"

#include <algorithm>
#include <array>

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/net/NetDataMgr.h"
#include "module/net/QVStorageCloud.h"
#include "module/util/QVLog.h"

namespace {

/// Rows kept after a local update.
constexpr std::size_t kMostRankRows = 50;
/// Rows one page may add; a page is a screenful, so anything beyond is a faulty reply.
constexpr std::size_t kMostPageRows = 200;
/// A boss challenge lasts 180 s; this is the time of one not beaten.
constexpr float kUnbeatenTime = 180000.0f;

/// The slowest best time (milliseconds, inclusive) that may be sent, by map and boss.
constexpr std::array<std::array<int32_t, GameDataNew::kRankingBosses>, GameDataNew::kRankingMaps> kTimeLimits = {{
    {19999, 24999, 24999, 24999, 39999},
    {29999, 29999, 39999, 49999, 59999},
    {39999, 89999, 44999, 49999, 59999},
    {49999, 49999, 49999, 39999, 59999},
    {59999, 59999, 59999, 59999, 59999},
}};

bool isChallenge(int32_t map, int32_t boss)
{
    return map >= 0 && map < GameDataNew::kRankingMaps && boss >= 0 && boss < GameDataNew::kRankingBosses;
}

QVRankingPtr ownRowOfPlayer()
{
    auto row = std::make_shared<QVRankingData>();
    row->userId = QVStorageCloud::sharedUtil()->userInfo.mineuserid;
    return row;
}

} // namespace

const std::vector<QVRankingPtr>& GameDataNew::rankings(int32_t map, int32_t boss) const
{
    // Static, so the reference returned for an invalid pair stays valid after the call.
    static const std::vector<QVRankingPtr> kNone;
    return isChallenge(map, boss) ? _rankings[map][boss] : kNone;
}

QVRankingPtr GameDataNew::ownRankRow(int32_t map, int32_t boss) const
{
    return isChallenge(map, boss) ? _ownRankRows[map][boss] : nullptr;
}

void GameDataNew::clearRankings()
{
    for (auto& map : _rankings)
        for (auto& rows : map)
            rows.clear();
    for (auto& map : _ownRankRows)
        for (auto& own : map)
            own.reset();
}

void GameDataNew::RankingData(int32_t map, int32_t boss, const json11::Json& reply)
{
    if (!isChallenge(map, boss)) {
        qv::log("ranking page for map %d, boss %d ignored", map, boss);
        return;
    }
    std::vector<QVRankingPtr>& rows = _rankings[map][boss];
    std::size_t added = 0;
    for (const json11::Json& element : reply["rankingForClients"].array_items()) {
        // Only rows really added count towards the limit; skipped elements do not.
        if (added == kMostPageRows) {
            qv::log("ranking page: rows past %zu dropped", kMostPageRows);
            break;
        }
        if (!element.is_object()) {
            qv::log("ranking page: a row that is not an object is skipped");
            continue;
        }
        auto row = std::make_shared<QVRankingData>();
        row->jsonTo(element);
        rows.push_back(std::move(row));
        ++added;
    }

    QVRankingPtr own = ownRowOfPlayer();
    // The slot and `own` share one row, so what jsonTo reads below, and a faster local time after
    // it, reach the slot too.
    _ownRankRows[map][boss] = own;
    const json11::Json& self = reply["self"];
    if (self.is_object()) {
        own->jsonTo(self);
        // The row holds seconds, while local records and limits are in milliseconds.
        CheckLocalBossTime(map, boss, own->time * 1000.0f);
    } else {
        CheckLocalBossTime(map, boss, kUnbeatenTime);
    }
}

void GameDataNew::CheckLocalBossTime(int32_t map, int32_t boss, float serverTime)
{
    if (!isChallenge(map, boss))
        return;
    const int32_t best = GameData::sharedData()->bossChallengeInfo()->bestResults[static_cast<std::size_t>(map * kRankingBosses + boss)];
    // A record never written holds 0, which is no time at all: sending it would top the ranking.
    if (best <= 0 || best > kTimeLimits[map][boss] || static_cast<float>(best) >= serverTime)
        return;
    // Codes count maps and boss numbers from 1: map 2, boss 3 gives 304. A best of 41000 there is
    // within the limit of 49999 and, if the server has 45 s, is sent.
    NetDataMgr::getInstance()->bossCommit((map + 1) * 100 + boss + 1, best);
    mineRankupdate(map, boss, static_cast<float>(best));
}

void GameDataNew::mineRankupdate(int32_t map, int32_t boss, float time)
{
    if (!isChallenge(map, boss))
        return;
    // A reference, so a row made here is also kept in the slot.
    QVRankingPtr& own = _ownRankRows[map][boss];
    if (!own)
        own = ownRowOfPlayer();
    own->time = time / 1000.0f;

    std::vector<QVRankingPtr>& rows = _rankings[map][boss];
    // Matching by user id keeps the player from appearing twice when a page already listed them.
    const auto mine = std::find_if(rows.begin(), rows.end(), [&own](const QVRankingPtr& row) { return row->userId == own->userId; });
    if (mine != rows.end())
        (*mine)->time = own->time;
    else
        rows.push_back(own);

    std::sort(rows.begin(), rows.end(), [](const QVRankingPtr& a, const QVRankingPtr& b) { return a->time < b->time; });
    // Cutting after the sort drops the slowest rows; a player's row cut here still remains in the
    // own slot.
    if (rows.size() > kMostRankRows)
        rows.resize(kMostRankRows);
    int32_t rank = 1;
    for (const QVRankingPtr& row : rows)
        row->rank = rank++;
}
