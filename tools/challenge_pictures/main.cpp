// Paints two challenge popups from their draw lists: `zh_challenge_pictures <source folder> <out folder>` writes
// boss_challenge.png (the swamp page with an open, a claimable and a claimed boss card and its milestone row)
// and daily_challenge.png (a new challenge with its accept and change buttons) there.

#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/popups/challenge/PopupBossChallenge.h"
#include "module/popups/challenge/PopupChallenge.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "tools/PictureSetup.h"
#include "tools/PopupPictures.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kScratch = "zh_challenge_pictures";

} // namespace

int main(int argc, char** argv)
{
    int exitCode = 0;
    const auto folders = picture_setup::startWithAssets(argc, argv, kScratch, exitCode);
    if (!folders)
        return exitCode;
    picture_setup::registerOfflineClient();

    picture_setup::runBlankScreen(1366, 768);
    const std::shared_ptr<GameData> data = picture_setup::newPlayerAtLevel(20);
    // Tutorials seen, so no conversation covers the popups.
    for (uint8_t step : {'b', 'd', 'Z'})
        data->updateTutorialAsCompleted(step);

    // Swamp bosses: the first never beaten in time, the second beaten and claimable, the third claimed.
    const auto& record = data->bossChallengeInfo();
    record->bestResults[0] = 31000;
    record->bestResults[1] = 18250;
    record->bestResults[2] = 21400;
    record->milestonesClaimed[2] = true;
    auto boss = PopupBossChallenge::createPopupBossChallenge(nullptr);
    if (boss && boss->pageMask) {
        // The placeholder of the page border's middle piece is opaque where the real one is clear: seen through here.
        for (engine::Node* child : boss->pageMask->getChildren())
            if (dynamic_cast<ScalableBgSprite*>(child) && child->getLocalZOrder() == 1 && child->getChildrenCount() > 4)
                child->getChildren()[4]->setVisible(false);
    }
    bool written = picture_setup::paintPopup(boss, folders->out + "/boss_challenge.png", 40);

    data->timeLeftForCompetitionToday();
    if (const auto challenge = data->getCurrentChallengeData()) {
        challenge->status = 0;
        challenge->changed = false;
    }
    written = written && picture_setup::paintPopup(PopupChallenge::createWithTutorialLayer(nullptr), folders->out + "/daily_challenge.png", 60);
    picture_setup::removeScratch(kScratch);
    return written ? 0 : 1;
}
