// Pausing, leaving and the end screens. Until the hunt's popups are built, the screens only pause the hunt
// and ask to leave; the requests are carried out by the frame loop.
#include "module/hunt/scene/GameScene.h"

#include "module/hunt/actors/Actor.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/scene/HuntTrace.h"

void GameScene::showTimeOutScreen()
{
    hunt_trace::note("end", "boss battle out of time");
    pauseGame();
}

void GameScene::showLoseingScreen()
{
    hunt_trace::note("end", "player lost");
    pauseGame();
}

void GameScene::showEndingScreen()
{
    hunt_trace::note("end", "ending screen");
    pauseGame();
}

void GameScene::pauseGame()
{
    if (isPaused)
        return;
    isPaused = true;
    if (camera)
        camera->gamePaused();
    if (level) {
        level->gamePaused();
        for (const auto& actor : level->actors)
            actor->gamePaused();
    }
}

void GameScene::resumeGame()
{
    if (!isPaused)
        return;
    isPaused = false;
    if (camera)
        camera->gameResumed();
    if (level) {
        level->gameResumed();
        for (const auto& actor : level->actors)
            actor->gameResumed();
    }
}

void GameScene::prepareShowingEndingScreen() { showEndingScreen(); }
void GameScene::playerLeftToNextLonge() { leaveToMap(); }

void GameScene::leaveToMap()
{
    leftToMap = true;
}

void GameScene::playerLeftToMap() { leaveToMap(); }
void GameScene::playerLeftToNextLevel() { leaveToNextLevel = true; }
void GameScene::debugScreenOpened() {}
void GameScene::pauseButtonPressed(bool) { pauseGame(); }
void GameScene::resumeButtonPressed() { resumeGame(); }
void GameScene::unPauseButtonPressed() { resumeGame(); }
void GameScene::playerUsedEquipment(int) {}
void GameScene::playerSuckBlood() {}

void GameScene::removeBullet(const std::shared_ptr<Bullet>& bullet, bool removeBody)
{
    if (!bullet || bullet->removed)
        return;
    bullet->removed = true;
    // The long rope's pieces carry the bullet's drawing records as user data: they go with it.
    for (const auto& piece : bullet->ropePieces) {
        if (piece && piece->body) {
            b2Body* body = piece->body;
            piece->body = nullptr;
            destroyBody(body);
        }
    }
    if (removeBody && bullet->body)
        destroyBody(bullet->body);
    bullet->removeFromParentAndCleanup(true);
}
