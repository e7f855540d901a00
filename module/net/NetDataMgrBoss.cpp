// Boss challenges, their rankings and the server-held premium grants.

#include <algorithm>
#include <cstdlib>

#include "module/data/GameData.h"
#include "module/data/PlayerDataRandom.h"
#include "module/net/GameDataNew.h"
#include "module/net/NetDataMgr.h"

namespace {

/// The highest position a grant character is drawn with.
constexpr int kHighestGrantPosition = 60;

// Shared by the requests whose handlers pass jewel_nums on as the new balance. Without this need,
// a reply lacking the number would be read as 0.
std::vector<NetDataTelegram::Need> balanceNeeds()
{
    return {{"jewel_nums", json11::Json::NUMBER}};
}

} // namespace

void NetDataMgr::bossXChallenge(int areaIndex, Completion completion)
{
    // Areas count from 0 in the game but from 1 in the request, so areaIndex 0 is sent as "map1".
    sendHttpPostTelegram(request("boss/XChallenge", {{"map", "map" + std::to_string(areaIndex + 1)}},
                                 &NetDataMgr::bossXChallengeSucceed, &NetDataMgr::bossXChallengeFail,
                                 std::move(completion), balanceNeeds()));
}

void NetDataMgr::bossXChallengeSucceed(const json11::Json& reply, const Telegram&)
{
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
}

bool NetDataMgr::bossXChallengeFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

// The level is read when the request is built, so it is the player's level at commit time. No
// completion is passed, so no caller waits for the outcome.
void NetDataMgr::bossCommit(int rankingCode, int time)
{
    sendHttpPostTelegram(request("boss/commit",
                                 {{"type", rankingCode}, {"level", GameData::sharedData()->playerLevel()}, {"time", time}},
                                 &NetDataMgr::bossCommitSucceed, &NetDataMgr::bossCommitFail, nullptr));
}

void NetDataMgr::bossCommitSucceed(const json11::Json&, const Telegram&)
{
}

bool NetDataMgr::bossCommitFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::bossRanking(int rankingCode, int start, int end, Completion completion)
{
    // Remembered because bossRankingSucceed works out where the ranking belongs from this code,
    // not from the reply.
    _rankingCode = rankingCode;
    sendHttpPostTelegram(request("boss/ranking", {{"type", rankingCode}, {"start", start}, {"end", end}},
                                 &NetDataMgr::bossRankingSucceed, &NetDataMgr::bossRankingFail, std::move(completion)));
}

void NetDataMgr::bossRankingSucceed(const json11::Json& reply, const Telegram&)
{
    // The code packs two numbers counted from 1: the hundreds give the first index and the last
    // two digits the second. Code 203 becomes 203 / 100 - 1 = 1 and 203 % 100 - 1 = 2. Both parts
    // must be at least 1, since code 200 would give a second index of -1.
    GameDataNew::sharedData()->RankingData(_rankingCode / 100 - 1, _rankingCode % 100 - 1, reply);
}

bool NetDataMgr::bossRankingFail(const ErrorNetMsg&, const Telegram&)
{
    return true;
}

void NetDataMgr::titanHades()
{
    // Neither a failure handler nor a completion is given, so this class does nothing of its own
    // when the request fails.
    sendHttpPostTelegram(request("titan/hades", {}, &NetDataMgr::titanHadesSucceed, nullptr, nullptr, balanceNeeds()));
}

void NetDataMgr::titanHadesSucceed(const json11::Json& reply, const Telegram&)
{
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
}

// Spells the amount as random characters whose positions in _grantAlphabet add up to it. For 100,
// draws of 45 and then 55 give two characters. The same amount can thus yield different codes of
// different lengths, and zero or a negative amount yields an empty one.
std::string NetDataMgr::grantCode(int amount) const
{
    PlayerDataRandom::seedOnce();
    std::string code;
    int remaining = amount;
    while (remaining > 0) {
        // The smaller of the remainder and the cap keeps the sum from passing the amount, and the
        // + 1 lets a draw reach that limit itself. A draw of 0 adds a character but leaves the
        // remainder as it was. The alphabet must cover positions 0 to 60.
        const int position = PlayerDataRandom::below(std::min(remaining, kHighestGrantPosition) + 1);
        code.push_back(_grantAlphabet[static_cast<std::size_t>(position)]);
        remaining -= position;
    }
    return code;
}

// Pass an existing grantId to repeat a grant under the same id; an empty one makes a new grant. An
// empty rewardKind leaves "reward" out of the request altogether.
void NetDataMgr::titanHermes(Completion completion, int amount, const std::string& rewardKind, const std::string& grantId)
{
    // The grant id lets the server pay a grant sent again after a lost reply only once.
    json11::Json::object members{{"code", grantCode(amount)}, {"grant_id", grantId.empty() ? newGrantId() : grantId}};
    if (!rewardKind.empty())
        members["reward"] = rewardKind;
    // The path must match the one grantTelegram tests for, since that picks the titanHermes
    // handlers over the piece ones. The grant is also written to file there, before it is sent.
    sendHttpPostTelegram(grantTelegram("titan/zeus", std::move(members), std::move(completion)));
}

void NetDataMgr::titanHermesSucceed(const json11::Json& reply, const Telegram& telegram)
{
    // Takes the answered grant out of the saved file, so the next start does not send it again.
    settleGrant(telegram);
    GameDataNew::sharedData()->updateCurrentPremiumCurrencyAmount(reply["jewel_nums"].int_value());
}

bool NetDataMgr::titanHermesFail(const ErrorNetMsg& error, const Telegram& telegram)
{
    // A refusal settles the grant and returns true. Error kinds 2 and 3, or an ended session, keep
    // it for the next resend and return false.
    return keepGrantForResend(error, telegram);
}
