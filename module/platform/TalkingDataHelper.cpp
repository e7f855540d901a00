/*
 * Maps three of the game's analytics reports onto the JNI layer and leaves the others empty. A
 * video report first turns its placement id into a label from a fixed table; purchases and levels
 * pass through unchanged.
 */
#include "module/platform/TalkingDataHelper.h"

#include "module/platform/JNI.h"

#include <array>

namespace {

// Labels by video placement id.
constexpr std::array<const char*, 28> kVideoPlacementLabels = {
    "未知",     "立刻发现", "榨汁加速", "工厂加速", "幸运抽奖", "免费金币", "成就加钻",
    "武器试用", "道具试用", "服装试用", "武器boss", "道具boss", "服装boss", "强化僵尸",
    "神秘商店", "后台金币", "每日签到", "等级礼包", "任务摇奖", "自动榨汁", "沼泽僵尸",
    "沙滩僵尸", "雪地僵尸", "中国城僵尸", "深水湖僵尸", "飞碟探索", "活动翻倍", "仓库提升",
};

} // namespace

const char* TalkingDataHelper::videoPlacementLabel(int placementId)
{
    // Tested before the cast to an unsigned index, where -1 would become a huge number. With 28
    // labels, id 27 is the last one accepted.
    if (placementId < 0 || placementId >= static_cast<int>(kVideoPlacementLabels.size()))
        return "";
    return kVideoPlacementLabels[static_cast<std::size_t>(placementId)];
}

void TalkingDataHelper::OnPlayVideo(int placementId)
{
    const char* label = videoPlacementLabel(placementId);
    // An empty label marks an unknown id, so 28 or -1 is sent with the label of entry 0.
    JNI::uploadUMCustomEvent("play_video", *label ? label : kVideoPlacementLabels[0]);
}

void TalkingDataHelper::onPurchase(const std::string& itemName, int count, double price) { JNI::playerConsume(itemName, count, price); }

void TalkingDataHelper::SetLevel(int level) { JNI::setPlayerLevel(level); }

void TalkingDataHelper::GameStart() {}
void TalkingDataHelper::onReward(int, const std::string&) {}
void TalkingDataHelper::OnStageBegin(const std::string&) {}
void TalkingDataHelper::OnStageCompleted(const std::string&) {}
void TalkingDataHelper::OnStageFailed(const std::string&, const std::string&) {}
void TalkingDataHelper::OnBossChallengeComplete(const std::string&, int) {}
void TalkingDataHelper::OnZombieWaveComplete(bool, int) {}
void TalkingDataHelper::OnZomieWaveResetComplete(int) {}
void TalkingDataHelper::OnCustomEvent(const std::string&) {}
