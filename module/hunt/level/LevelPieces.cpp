/*
 * Gives moving level pieces short calls into the shared managers. The front layer, sound player
 * and game state are looked up afresh on each call and not kept here, so when one is absent the
 * caller gets an empty pointer, silence or false.
 */
#include "module/hunt/level/LevelPieces.h"

#include "module/data/GameState.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/util/FPSManager.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/SoundPlayer.h"

#include <cstdlib>

namespace level_pieces {

float ratio() { return FPSManager::sharedManager()->FPSRatio(); }

float random01() { return static_cast<float>(lrand48()) / 2147483648.0f; }

std::shared_ptr<FrontGraphicsHolder> front()
{
    return FrontGraphicsHolder::hasSharedHolder() ? FrontGraphicsHolder::sharedHolder() : nullptr;
}

void playSound(const std::string& file, float volume)
{
    if (auto player = SoundPlayer::sharedPlayer())
        player->playGlobalSoundWithFile(file, volume);
}

void playSoundAt(const std::string& file, float volume, const engine::Vec2& position)
{
    if (auto player = SoundPlayer::sharedPlayer())
        player->playGlobalSoundWithFile(file, volume, position);
}

bool matchesFrameNumber(int n)
{
    const auto state = GameState::sharedState();
    return state && state->matchesFrameNumber(n);
}

void showFrame(engine::Sprite* sprite, const std::string& frame)
{
    // A null sprite is passed over, so callers need not test their sprite first.
    if (sprite)
        VorbelUtil::changeFrameForSprite(sprite, frame);
}

} // namespace level_pieces
