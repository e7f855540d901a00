/*
 * Gives every reporting call an empty body, so callers compile and link as usual while nothing is
 * sent, stored or logged. The parameters are unnamed because none is read, and texts come by
 * reference, so passing a std::string copies nothing.
 */
#include "module/platform/TalkingDataController.h"

void TalkingDataController::init(const std::string&, const std::string&) {}
void TalkingDataController::onReward(int, const std::string&) {}
void TalkingDataController::OnPurchase(const std::string&, int, double) {}
void TalkingDataController::SetLevel(int) {}
void TalkingDataController::OnStageBegin(const std::string&) {}
void TalkingDataController::OnStageCompleted(const std::string&) {}
void TalkingDataController::OnStageFailed(const std::string&, const std::string&) {}
void TalkingDataController::OnBossChallengeComplete(const std::string&, int) {}
void TalkingDataController::OnZombieWaveComplete(bool, int) {}
void TalkingDataController::OnZomieWaveResetComplete(int) {}
void TalkingDataController::OnCustomEvent(const std::string&) {}
