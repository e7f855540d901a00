// Where the hunt frames the player, and the camera's step after the world's.
#include "module/hunt/scene/GameScene.h"

#include "module/data/tables/LevelInfo.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/CameraHelper.h"
#include "module/hunt/scene/GameLayer.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/FPSManager.h"
#include "module/util/SoundPlayer.h"

#include <algorithm>
#include <cmath>

// Places the hunt's camera and moves the game layer with it. createCamera hands the same scale to
// the game layer and the camera helper and gives the helper the level's borders negated, since the
// layer shifts opposite to the view. In cameraFollowStep, calculateCameraPosition picks a point to
// look at, its negative becomes the helper's target, and the layer then copies the helper's
// position, rotation and scale. The anchor worked out at the end of a step frames the player in
// the next one.
std::shared_ptr<CameraHelper> GameScene::createCamera(bool mysterious)
{
    auto helper = CameraHelper::create();
    if (!helper)
        return nullptr;
    addChild(helper);
    helper->setVisible(false);
    double scale = HardwareDetection::contentScale();
    if (mysterious)
        scale *= 0.8;
    const float layerScale = static_cast<float>(scale);
    gameLayer->setScale(layerScale);
    helper->setScale(layerScale);
    const engine::Vec2 leftBottom = level->leftBottomBorder();
    const engine::Vec2 rightTop = level->rightTopBorder();
    helper->negLeftBottom = {-leftBottom.x, -leftBottom.y};
    helper->negRightTop = {-rightTop.x, -rightTop.y};
    if (mysterious)
        helper->negLeftBottom.x = -1500.0f - leftBottom.x;
    return helper;
}

namespace {

/// The nearest zombie within reach that is not held on screen too long, preferring those ahead of the
/// player; a zombie that just appeared takes over from one held for a while.
std::shared_ptr<Zombie> zombieToLookAt(const std::vector<std::shared_ptr<Zombie>>& zombies, const engine::Vec2& at,
                                       bool facingRight, float reach)
{
    std::shared_ptr<Zombie> best;
    float bestDistance = reach;
    bool aheadSeen = false;
    for (const auto& zombie : zombies) {
        // Written as a negated less-than, so a capturedTime that is not a number is skipped as
        // well.
        if (!(zombie->capturedTime < 120.0f))
            continue;
        const float distance = std::hypot(zombie->getPositionX() - at.x, zombie->getPositionY() - at.y);
        const bool ahead = facingRight ? zombie->getPositionX() > at.x : zombie->getPositionX() < at.x;
        // Once one zombie ahead has been met, even one out of reach, those behind are passed over.
        // The result therefore depends on list order: one behind, met earlier, stays best until
        // another replaces it.
        if (!ahead && aheadSeen)
            continue;
        if (distance < bestDistance) {
            best = zombie;
            bestDistance = distance;
        } else if (best && best->capturedTime > 20.0f && zombie->capturedTime < 1.0f && distance < reach) {
            // bestDistance keeps the replaced zombie's value, so later zombies are still measured
            // against that one.
            best = zombie;
        }
        if (ahead)
            aheadSeen = true;
    }
    return best;
}

} // namespace

engine::Vec2 GameScene::calculateCameraPosition(bool, bool)
{
    const float scale = camera ? camera->getScale() : 1.0f;
    const engine::Size window = HardwareDetection::realWinSize();
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    // With a fixed camera or no player, the look state below is left untouched.
    if (!level->cameraFollowsPlayer || !player) {
        const engine::Vec2 focus = level->cameraPoint();
        return {(focus.x - 0.5f * window.width) * scale, (focus.y - 0.4f * window.height * scale) * scale};
    }
    const bool mysterious = levelInfo && levelInfo->mysteriousLevel != 0;
    const engine::Vec2 at = player->getPosition();
    engine::Vec2 follow{at.x, at.y - player->spriteOffsetY()};
    if (mysterious && hasWater)
        follow.y = waterSurfaceY - 100.0f;
    camera->targetOffset = {player->facingRight ? -180.0f : 180.0f, 0.0f};

    const std::shared_ptr<Zombie> best = zombieToLookAt(level->zombies, at, player->facingRight, mysterious ? 2000.0f : 1000.0f);
    bool looking = false;
    auto moveLook = [&](const engine::Vec2& point) {
        // Each step closes a tenth of the gap at ratio 1: from 0 towards 100 it goes 10, 19, 27.1.
        // With nothing to look at, lookTarget keeps its last value, so the blend can fade out from
        // there without a jump.
        lookTarget.x += 0.1f * ratio * (point.x - lookTarget.x);
        lookTarget.y += 0.1f * ratio * (point.y - lookTarget.y);
        looking = true;
    };
    if (best)
        moveLook(best->getPosition());
    else if (level->cameraFocusNode)
        moveLook(level->cameraFocusNode->getPosition());
    // At ratio 1 the look fades in over about 84 steps and out over 50, clamped to 0..1.
    if (!levelInfo->noZombieCameraFocus && looking)
        lookBlend = std::min(lookBlend + 0.012f * ratio, 1.0f);
    else
        lookBlend = std::max(lookBlend - 0.02f * ratio, 0.0f);
    camera->targetOffset.x *= 1.0f - lookBlend;
    camera->targetOffset.y *= 1.0f - lookBlend;

    const engine::Vec2 followPoint{scale * follow.x - cameraAnchor.x * window.width,
                                   scale * follow.y - cameraAnchor.y * window.height};
    // The limit is in level units, hence the division by scale. With a window 1000 wide at scale
    // 1, a target 600 ahead gives 420, cut to 350, which keeps the player in view. Only the
    // horizontal shift is limited.
    const float limit = 0.35f * window.width / scale;
    float dx = 0.7f * (lookTarget.x - at.x);
    dx = std::copysign(std::min(std::fabs(dx), limit), dx);
    const float dy = 0.7f * (lookTarget.y - at.y);
    const engine::Vec2 lookPoint{scale * (at.x + dx) - cameraAnchor.x * window.width,
                                 scale * (at.y + dy) - cameraAnchor.y * window.height};
    return {(1.0f - lookBlend) * followPoint.x + lookBlend * lookPoint.x,
            (1.0f - lookBlend) * followPoint.y + lookBlend * lookPoint.y};
}

void GameScene::cameraFollowStep()
{
    if (!camera)
        return;
    const engine::Vec2 aim = calculateCameraPosition(true, false);
    // Moving the view right means moving the layer left, so the aim is negated.
    camera->target = {-aim.x, -aim.y};
    gameLayer->setPosition(camera->getPosition());
    gameLayer->setRotation(camera->getRotation());
    gameLayer->setScale(camera->getScale());
    const engine::Size inverted = HardwareDetection::scaledWinSizeInverted();
    const engine::Vec2 position = camera->getPosition();
    const float height = level->rightTopBorder().y - level->leftBottomBorder().y - inverted.height;
    const float ratioX = inverted.width != 0.0f ? 1.0f - 2.0f * position.x / inverted.width : 0.0f;
    // A level no higher than the screen has no room to climb: the player stays at the base framing.
    const float ratioY = height != 0.0f ? (inverted.height * baseCameraAnchor.y - position.y) / height : 0.0f;
    // Slides the player's place on screen from the base to the top anchor as the layer climbs:
    // with anchors 0.4 and 0.6, a ratioY of 0.5 gives 0.5. calculateCameraPosition reads it on the
    // next step.
    cameraAnchor = {baseCameraAnchor.x, baseCameraAnchor.y + ratioY * (topCameraAnchor.y - baseCameraAnchor.y)};
    level->updateLayerPositionsWithRatio({ratioX, ratioY}, position);
    level->updateCameraPositionY(position.y, camera->getScale());
    SoundPlayer::sharedPlayer()->updateCameraPosition(level->cameraFollowsPlayer ? position : level->cameraPoint(),
                                                      camera->getScale());
}
