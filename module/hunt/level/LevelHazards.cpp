// The level's hazards against the player: touches that hurt and throw it back, hazards that leave the level or
// die, and the coin a killed animal drops.
#include "module/hunt/level/Level.h"

#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/level/LevelHazard.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/net/GameCenterHelper.h"
#include "module/util/QVUtils.h"

#include <algorithm>

namespace {

// Zombie id that gains hit points when a little boss starfish of colour 2 touches the player.
constexpr int32_t kHealingStarfishZombie = 960;

void hazardHitEffect(const engine::Vec2& at)
{
    if (FrontGraphicsHolder::hasSharedHolder())
        FrontGraphicsHolder::sharedHolder()->addLevelHazardHitAnimation(EquipmentIdHarpoon1, at);
}

} // namespace

// Tells each hazard where the player is, then tests its touch rectangle against the player's.
// Without a player or a main body there is nothing to test, so the hazards are not updated either.
void Level::hazardPass()
{
    const auto player = getPlayer1();
    if (!player || !player->mainBody)
        return;
    const engine::Vec2 body = Box2dHelper::toPixels(player->mainBody->GetPosition());
    const engine::Rect playerRect{body.x + player->actorRect.origin.x, body.y + player->actorRect.origin.y,
                                  player->actorRect.size.width, player->actorRect.size.height};
    // The loop walks a copy of the list, so a touch that adds or removes hazards cannot upset it,
    // and the copied pointers keep each hazard alive until the pass ends.
    for (const auto& hazard : std::vector<std::shared_ptr<LevelHazard>>(hazards)) {
        if (!hazard)
            continue;
        // Position and stun state are handed over before the filters below, so a hazard that is
        // too young to hurt or already finished still gets current values.
        hazard->updatePlayerPosition(player->getPosition());
        hazard->playerStunned = player->isStunned;
        if (hazard->kind == HazardKindWolf || hazard->kind == HazardKindShark) {
            const b2Vec2 v = player->mainBody->GetLinearVelocity();
            hazard->updateProjectedPlayerPosition({v.x * Box2dHelper::kPixelsPerMetre, v.y * Box2dHelper::kPixelsPerMetre});
        }
        // A hazard cannot hurt until its aliveFrames reach 5, nor once it is killed, finished or
        // electrocuted.
        if (hazard->aliveFrames < 5.0f || hazard->killed || hazard->finished || hazard->electrocuted)
            continue;
        const engine::Rect touch{hazard->getPositionX() + hazard->touchRect.origin.x,
                                 hazard->getPositionY() + hazard->touchRect.origin.y, hazard->touchRect.size.width,
                                 hazard->touchRect.size.height};
        if (!touch.intersectsRect(playerRect))
            continue;
        // playerTouchedHazard comes last in the test, so a hazard is asked only when the player
        // can be hurt. Its answer of false cancels the touch.
        if (player->isStunned || player->stunInvincibleFrames > 0 || !hazard->playerTouchedHazard())
            continue;
        if (FrontGraphicsHolder::hasSharedHolder())
            FrontGraphicsHolder::sharedHolder()->addPlayerHitAnimationToPosition(player->getPosition(), player);
        hazardTouchedPlayer(*hazard, *player);
    }
}

// Picks the effect by littleBoss, kind and starfish colour, then throws the player back in each
// case. A hazard without littleBoss takes the default stun whatever its kind.
void Level::hazardTouchedPlayer(LevelHazard& hazard, Player& player)
{
    hunt_trace::note("hazard", QVUtils::sprintf("kind %d touched the player", hazard.kind));
    const bool starfish = hazard.kind == HazardKindStarfish;
    if (!hazard.littleBoss) {
        player.stunActor(StunReasonDefault);
    } else if (starfish && hazard.starfishColour == 2) {
        // This colour does not stun the player. It gives 20 hit points to each zombie with the
        // healing id, capped at its maximum: 90 of 100 becomes 100, not 110.
        for (const auto& zombie : zombies) {
            if (!zombie || !zombie->info || zombie->info->zombieId != kHealingStarfishZombie)
                continue;
            zombie->hitPoints = std::min(zombie->maxHitPoints, zombie->hitPoints + 20);
            QVUtils::dispatchCustomEvent(QVUtils::sprintf("BOSS_GET_HIT%d", zombie->actorNumber), zombie.get());
        }
    } else if (starfish && hazard.starfishColour == 1) {
        player.stunActor(StunReasonLittleBoss);
    } else if (starfish) {
        player.PlayerShowly(0.5f, 5.0f);
    } else if (hazard.kind == HazardKindJellyfish) {
        auto state = GameState::sharedState();
        // The timer is -1 while the layer is shown and the player is stunned, and is set to 4 only
        // after both calls, so neither of them sees the 4.
        state->viewLayerTimer = -1.0f;
        showViewlayer();
        player.stunActor(StunReasonLittleBoss);
        state->viewLayerTimer = 4.0f;
    } else {
        player.stunActor(StunReasonLittleBoss);
    }
    // These two kinds are used up by one touch. They are marked finished rather than killed, so
    // checkHazardsToBeRemoved takes them away without counting a kill or dropping a coin.
    if (hazard.littleBoss && (starfish || hazard.kind == HazardKindJellyfish)) {
        hazard.finished = true;
        hazardHitEffect(hazard.getPosition());
    }
    // The throw counts as a jump already made, with isJumping off, and these fields are set before
    // the jump animation starts.
    player.hasJumped = true;
    player.isJumping = false;
    player.jumpFrames = 10;
    player.showJumpingAnimation();
    if (b2Body* body = player.mainBody; body && body->GetType() != b2_staticBody) {
        // The sideways push is added to the present speed and the upward speed is replaced. A
        // player running right at 4 into a hazard on its right leaves at -6 sideways and 10
        // upwards, however fast it was falling. At equal x the push goes right.
        const bool hazardOnTheRight = hazard.getPositionX() > player.getPositionX();
        body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x + (hazardOnTheRight ? -10.0f : 10.0f), 10.0f));
        body->SetAwake(true);
    }
}

// Takes finished and killed hazards out of the list; electrocuted ones are left alone. Only a
// killed hazard that is not also finished counts as a kill, reaches the achievements and may drop
// a coin.
void Level::checkHazardsToBeRemoved()
{
    for (std::size_t i = 0; i < hazards.size(); ++i) {
        // This copy of the pointer keeps the hazard alive after its entry is erased.
        const auto hazard = hazards[i];
        if (!hazard || hazard->electrocuted)
            continue;
        // There is no test against the top, so a hazard may fly above the level and come back. One
        // killed outside the borders becomes finished here and so earns nothing.
        if (hazard->removeOutsideLevel &&
            (hazard->getPositionX() < leftBorder || hazard->getPositionX() > rightBorder || hazard->getPositionY() < bottomBorder))
            hazard->finished = true;
        if (!hazard->finished && !hazard->killed)
            continue;
        if (!hazard->finished) {
            ++animalsKilled;
            if (const auto achievements = GameCenterHelper::sharedHelper())
                achievements->animalKilled();
            if (!hazard->littleBoss)
                dropItemsFromLevelHazard(hazard);
            hazardHitEffect(hazard->getPosition());
        }
        // Zombies hear about the lost mount before it is removed from the world.
        if (hazardKindCarriesRiders(hazard->kind))
            animalMountRemovedFromWorld(hazard);
        hazard->removeFromWorld();
        hazards.erase(hazards.begin() + static_cast<std::ptrdiff_t>(i));
        // The next entry has moved into slot i. At i = 0 the unsigned index wraps round and the
        // loop's increment brings it back to 0.
        --i;
    }
}

void Level::animalMountRemovedFromWorld(const std::shared_ptr<LevelHazard>& hazard)
{
    hunt_trace::note("hazard", QVUtils::sprintf("mount of kind %d left the level", hazard ? hazard->kind : -1));
    if (!hazard)
        return;
    // A copy is walked here too, so a zombie's reaction may change the zombies list.
    for (const auto& zombie : std::vector<std::shared_ptr<Zombie>>(zombies))
        if (zombie)
            zombie->animalMountRemovedFromWorld(hazard);
}

void Level::dropItemsFromLevelHazard(const std::shared_ptr<LevelHazard>& hazard)
{
    if (!hazard || (levelInfo && levelInfo->mysteriousLevel == 1))
        return;
    // The coin is worth 10 in the swamp, 20 at the beach and 30 in other themes. Without level
    // info the swamp value applies.
    const int theme = levelInfo ? static_cast<int>(levelInfo->theme) : WorldThemeSwamp;
    const int value = theme == WorldThemeSwamp ? 10 : theme == WorldThemeBeach ? 20 : 30;
    dropCoinAtPosition(hazard->getPosition(), value);
}
