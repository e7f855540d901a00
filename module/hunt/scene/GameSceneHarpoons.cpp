// A harpoon's joints after the step: the ropes that tie a pierced zombie to the harpoon's rope, the harpoon's
// joint in the zombie, its welds in the ground or a bait, the reel that pulls the rope in piece by piece, the
// balloon lift, the pull-outs, the decision that a shot is over and the rope's way back to the gun.
#include "module/hunt/scene/GameScene.h"

#include "module/data/GameState.h"
#include "module/data/tables/WorldThemes.h"
#include "module/hunt/actors/Humanoid.h"
#include "module/hunt/actors/Player.h"
#include "module/hunt/gear/Bait.h"
#include "module/hunt/gear/Balloon.h"
#include "module/hunt/gear/Bullet.h"
#include "module/hunt/gear/CageHook.h"
#include "module/hunt/gear/CageShip.h"
#include "module/hunt/gear/RopeDrawData.h"
#include "module/hunt/level/Level.h"
#include "module/hunt/scene/Box2dHelper.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/GameLayer.h"
#include "module/hunt/scene/HarpoonRopeJointData.h"
#include "module/hunt/scene/HuntRopes.h"
#include "module/hunt/scene/HuntTrace.h"
#include "module/hunt/scene/MiddleGraphicsHolder.h"
#include "module/hunt/zombie/Zombie.h"
#include "module/util/DebugVariables.h"
#include "module/util/FPSManager.h"
#include "module/util/QVUtils.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

using hunt_ropes::anchorDistance;
using hunt_ropes::makeRope;

b2Vec2 along(float angle, float length)
{
    return b2Vec2(length * std::cos(angle), length * std::sin(angle));
}

/// A rope piece with a body, or null.
b2Body* pieceBody(const Bullet& bullet, int index)
{
    if (index < 0 || index >= static_cast<int>(bullet.ropePieces.size()) || !bullet.ropePieces[static_cast<std::size_t>(index)])
        return nullptr;
    return bullet.ropePieces[static_cast<std::size_t>(index)]->body;
}

/// The harpoon tables carry no balloon feature: a harpoon lifts by balloon when its first catch asks for it.
bool balloonFeatureOf(const Bullet& bullet)
{
    return bullet.liftsWithBalloon;
}

} // namespace

// --- on a harpooned zombie's root part ---

void GameScene::pullCaughtZombie(Actor& actor)
{
    if (!actor.isHarpooned || !actor.isCaughtOnNetOrTrap || !actor.mainBody || actor.mainBody->GetType() != b2_dynamicBody)
        return;
    b2Vec2 force(0.0f, 40.0f);
    const auto& harpoon = actor.stuckHarpoon;
    const int weapon = harpoon ? harpoon->weaponId : -1;
    // With one of these three harpoons and a balloon whose lift is not yet under way, the pull
    // goes sideways towards the balloon: a balloon to the left gives -80. Once harpoonBalloon sets
    // balloonLiftUnderWay, the force is straight up again.
    if (harpoon && (weapon == EquipmentIdHarpoon2 || weapon == EquipmentIdHarpoon3 || weapon == EquipmentIdMysteriousHarpoonGun) &&
        !harpoon->balloonLiftUnderWay && harpoon->balloon)
        force = b2Vec2(harpoon->balloon->getPositionX() < actor.getPositionX() ? -80.0f : 80.0f, 20.0f);
    actor.mainBody->ApplyForceToCenter(force, true);
}

// Ties a pierced zombie to the rope with one short joint and six long ones. The first sets where
// it hangs, the others limit how far it can get from pieces 1 to 6.
void GameScene::tieHarpoonRopes(Actor& actor)
{
    if (!actor.harpoonRopePending)
        return;
    // Cleared before the checks, so a request that fails them is dropped and not tried again next
    // frame.
    actor.harpoonRopePending = false;
    const auto harpoon = actor.stuckHarpoon;
    auto* humanoid = dynamic_cast<Humanoid*>(&actor);
    // The rope needs its first seven pieces to hold a zombie.
    if (!harpoon || !humanoid || !actor.mainBody || !pieceBody(*harpoon, 6))
        return;
    const float height = humanoid->standingHeight;
    // Spreads the catches along the rope: the first two hang on piece 0 at x 0.5 and 0, the third
    // and fourth on piece 1 at the same two places, and a fifth gets 0.5 - 0.5 * 2 = -0.5. An
    // order below 1 counts as 1.
    const int n = std::max(actor.harpoonPierceOrder, 1);
    const int piece = n > 2 ? 1 : 0;
    const float s = static_cast<float>(n > 2 ? n - 3 : n - 1);
    b2DistanceJoint* first = makeRope(world, actor.mainBody, b2Vec2(0.0f, height / 32.0f * 0.5f), pieceBody(*harpoon, piece),
                                         b2Vec2(0.5f - 0.5f * s, 0.0f), 2.1875f);
    if (!first)
        return;
    actor.currentRopeJoint = first;
    actor.harpoonRopes.clear();
    auto record = [&](b2DistanceJoint* joint) {
        auto tie = HarpoonRopeJointData::create();
        tie->ropeJoint = joint;
        actor.harpoonRopes.push_back(tie);
    };
    record(first);
    for (int i = 1; i <= 6; ++i) {
        // The count stops reelHarpoonRope from removing a piece that still holds a zombie. Pieces
        // 1 to 5 need no null check of their own as long as pieces go from the highest index down,
        // as the reel does: a body on piece 6 then means the lower ones are there too.
        ++harpoon->ropePieces[static_cast<std::size_t>(i)]->attachedRopeJoints;
        record(makeRope(world, actor.mainBody, b2Vec2(0.0f, height / 64.0f), pieceBody(*harpoon, i), b2Vec2(0.0f, 0.0f), 15.625f));
    }
}

// Moves the harpoon to its place in the zombie and pins it to the torso, once per request. Even a
// head hit is pinned to the torso body.
void GameScene::stickHarpoon(Actor& actor)
{
    if (!actor.harpoonStickPending)
        return;
    actor.harpoonStickPending = false;
    const auto harpoon = actor.stuckHarpoon;
    auto* humanoid = dynamic_cast<Humanoid*>(&actor);
    b2Body* torso = humanoid ? humanoid->currentTorsoBody() : nullptr;
    if (!harpoon || !harpoon->body || !torso)
        return;
    b2Body* shaft = harpoon->body;
    const float theta = shaft->GetAngle();
    b2Vec2 p;
    if (actor.harpoonInHead) {
        // A head hit pushes the shaft forward from where it is; a body hit is placed from the
        // torso plus the stored offset, so it lands right even if the zombie has moved since.
        p = shaft->GetPosition() + along(theta, actor.isMysterious ? 0.46875f : 0.3125f);
        if (actor.isMysterious) {
            // A mysterious zombie's harpoon stays inside its outline.
            const float w = humanoid->halfWidth;
            const engine::Vec2 topLeft = actor.convertToWorldSpace({-w, humanoid->torsoBaseOffsetY + humanoid->torsoHeight});
            const engine::Vec2 bottomRight = actor.convertToWorldSpace({w, humanoid->torsoBaseOffsetY + humanoid->legCircleCenterY});
            // The outline corners are brought into the game layer's space, since that is where the
            // harpoon's pixel position is compared with them.
            const engine::Vec2 tl = gameLayer ? gameLayer->convertToNodeSpace(topLeft) : topLeft;
            const engine::Vec2 br = gameLayer ? gameLayer->convertToNodeSpace(bottomRight) : bottomRight;
            // The side margin, never below 10: a halfWidth of 60 gives 20, one of 30 would give 5
            // and is raised to 10.
            const float m = std::max(0.5f * w - 10.0f, 10.0f);
            engine::Vec2 px = Box2dHelper::toPixels(p);
            // std::clamp is undefined when its lower bound exceeds the upper, which a narrow
            // outline would cause. With edges at 0 and 16 and a margin of 10 the bounds are 10 and
            // 6, so min and max put them in order.
            px.x = std::clamp(px.x, std::min(tl.x + m, br.x - m), std::max(tl.x + m, br.x - m));
            px.y = std::clamp(px.y, std::min(br.y + 5.0f, tl.y - 5.0f), std::max(br.y + 5.0f, tl.y - 5.0f));
            p = Box2dHelper::toMeters(px);
        }
    } else {
        p = torso->GetPosition() + Box2dHelper::toMeters(actor.harpoonBodyOffset) + along(theta, 0.3125f);
    }
    // Must come before the joint: Initialize takes its local anchors and reference angle from
    // where the bodies are now, and a later move would make the solver drag them back.
    shaft->SetTransform(p, theta);
    b2RevoluteJointDef pin;
    pin.Initialize(torso, shaft, shaft->GetWorldCenter());
    pin.collideConnected = false;
    pin.enableLimit = true;
    // 0.2617994 radians lets the shaft swing 15 degrees either way; the zero limit holds it rigid
    // in a mysterious zombie.
    const float limit = actor.isMysterious ? 0.0f : 0.2617994f;
    pin.lowerAngle = -limit;
    pin.upperAngle = limit;
    pin.enableMotor = false;
    b2Joint* joint = world->CreateJoint(&pin);
    // The difference matters later: harpoonReturns never sends back a harpoon in a head, and
    // harpoonPullOuts works loose only one in a body.
    if (actor.harpoonInHead) {
        harpoon->headJoint = joint;
        harpoon->inHead = true;
    } else if (actor.harpoonInBody) {
        harpoon->bodyJoint = joint;
        harpoon->inBody = true;
    }
}

// --- on the harpoon's own body ---

int GameScene::harpoonKeepCount(const Bullet& bullet) const
{
    if (bullet.balloon || bullet.piercedCount == 0)
        return 3;
    if (bullet.weaponId == EquipmentIdHarpoon3 || bullet.weaponId == EquipmentIdMysteriousHarpoonGun)
        return bullet.ropePieceCount;
    // City hunts hand a long-held harpoon's whole rope to the reel sooner.
    const float limit = GameState::sharedState()->levelTheme == WorldThemeCity ? 130.0f : 190.0f;
    return bullet.lifeFrames > limit ? bullet.ropePieceCount : 4;
}

// Glides a returning harpoon and its rope to the shooter without physics. Progress grows by 7/60
// per call at a ratio of 1, so the ninth call ends the flight.
bool GameScene::harpoonReelsBack(const std::shared_ptr<Bullet>& bullet, b2Body* body)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    bullet->reelBackProgress += ratio * 7.0f / 60.0f;
    const auto shooter = bullet->shooter.lock();
    if (bullet->reelBackProgress >= 1.0f) {
        if (shooter && shooter == player)
            player->enableShootingAndChangingWeapon();
        // The bullet is removed here, so the return must come before the code below that moves its
        // body.
        removeBullet(bullet, true);
        return false;
    }
    // An ease-in: halfway through, t is about 0.29, and it reaches 1 at the end, so the harpoon
    // starts slowly and speeds up.
    const float t = 1.0f - std::cos(bullet->reelBackProgress * kPi / 2.0f);
    // If the shooter is gone, the harpoon stays at its saved position and the rope gathers there.
    const b2Vec2 target = shooter ? Box2dHelper::toMeters(shooter->getPosition()) : bullet->savedPosition;
    const int pieces = static_cast<int>(bullet->ropePieces.size());
    if (pieces > 1)
        for (int i = 0; i + 1 < pieces; ++i)
            if (b2Body* rope = pieceBody(*bullet, i)) {
                // Each call interpolates from the position harpoonReturns saved, not from the
                // current one; otherwise the easing would be applied on top of itself.
                const b2Vec2 from = bullet->ropePieces[static_cast<std::size_t>(i)]->savedPosition;
                rope->SetTransform(from + t * (target - from), rope->GetAngle());
            }
    body->SetTransform(bullet->savedPosition + t * (target - bullet->savedPosition), body->GetAngle());
    bullet->setPosition(Box2dHelper::toPixels(body->GetPosition()));
    bullet->setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
    // The second half shrinks the harpoon, from 1 at progress 0.5 through 0.5 at 0.75 down to 0,
    // and asks for no rope. The first half draws the rope at full size.
    if (bullet->reelBackProgress > 0.5f)
        bullet->setScale(2.0f - 2.0f * bullet->reelBackProgress);
    else {
        const float theta = body->GetAngle();
        const engine::Vec2 tail = bullet->getPosition() - engine::Vec2{50.0f * std::cos(theta), 50.0f * std::sin(theta)};
        const auto* armed = dynamic_cast<HumanoidWithGuns*>(shooter.get());
        bullet->drawRopeFromPoint(tail, shooter == player && armed ? player->harpoonRopePositionFromWeapon()
                                                                   : shooter ? shooter->getPosition() : tail);
    }
    return false;
}

// Settles a shot once it has hit: welds it to what it struck, starts the reel and reports a catch
// or a miss. harpoonStep calls it only while isStuck is unset, so it runs once per shot.
void GameScene::harpoonStops(const std::shared_ptr<Bullet>& bullet, b2Body* body)
{
    if (!bullet->multiCatchShown) {
        bullet->multiCatchShown = true;
        if (FrontGraphicsHolder::hasSharedHolder())
            frontGraphics->checkMultiCatchChallengeAnimationFromZombies(bullet->caughtActors);
    }
    const float theta = body->GetAngle();
    bool welded = false;
    if (bullet->sticksAtHitPoint && bullet->stuckInGround && level->groundBody) {
        // The body goes to the recorded hit point before the weld, which fixes whatever pose it
        // finds. The anchor lies 0.46875 ahead along the shaft.
        body->SetTransform(Box2dHelper::toMeters(bullet->hitPoint), theta);
        b2WeldJointDef weld;
        weld.Initialize(body, level->groundBody, body->GetPosition() + along(theta, 0.46875f));
        weld.collideConnected = false;
        bullet->groundWeld = world->CreateJoint(&weld);
        bullet->harpoonStuck();
        welded = true;
    }
    if (Bait* bait = bullet->harpoonedBait; bait && bait->body && !bullet->baitWeld) {
        body->SetTransform(bait->body->GetPosition(), theta);
        b2WeldJointDef weld;
        weld.Initialize(body, bait->body, body->GetPosition());
        weld.collideConnected = false;
        bullet->baitWeld = world->CreateJoint(&weld);
        welded = true;
    }
    if ((welded || bullet->piercedCount > 0) && bullet->ropePieces.size() > 1)
        for (std::size_t i = 0; i + 1 < bullet->ropePieces.size(); ++i)
            if (b2Body* rope = bullet->ropePieces[i] ? bullet->ropePieces[i]->body : nullptr)
                if (b2Fixture* fixture = rope->GetFixtureList()) {
                    // A rope with something on its end is made four times as dense, 0.5 becoming
                    // 2. SetDensity alone leaves the body's mass unchanged, hence ResetMassData.
                    fixture->SetDensity(fixture->GetDensity() * 4.0f);
                    rope->ResetMassData();
                }
    // Both flags are set before the debug switch can return, so the shot still counts as stopped
    // and its rope is reeled in when catches are not registered.
    bullet->isStuck = true;
    bullet->isReelingIn = true;
    if (!DebugVariables::sharedVariables()->harpoonCatchRegistered)
        return;
    bullet->lifeTimeRatio = 1.0f;
    const auto shooter = bullet->shooter.lock();
    const bool byPlayer = shooter && shooter == player;
    if (bullet->piercedCount != 0) {
        // A balloon catch is left out here because harpoonBalloon reports it later as a balloon
        // lift; reporting both would count the zombies twice.
        if (byPlayer && !bullet->liftsWithBalloon) {
            level->zombiesCaught(bullet->caughtActors, CatchTypeHarpoon, static_cast<EquipmentIds>(bullet->weaponId));
            player->makeFace(static_cast<FaceTypes>(6));
        }
    } else {
        // Any stop without a pierced zombie is a miss, even one in the ground or a bait. This flag
        // is what lets harpoonReturns bring the harpoon back.
        bullet->missed = true;
        if (byPlayer && !level->zombies.empty() && !player->isStationaryLevel)
            player->makeFace(static_cast<FaceTypes>(7));
    }
}

// Turns a reeled-in catch into a balloon lift: wait until the rope is short enough, create the
// balloon at the player, hang the rope on it and report the catch.
void GameScene::harpoonBalloon(const std::shared_ptr<Bullet>& bullet)
{
    if (!bullet->liftsWithBalloon)
        return;
    const int hanging = bullet->ropePieceCount - bullet->removedPieces;
    if (bullet->piercedCount >= 1 && hanging < harpoonKeepCount(*bullet)) {
        // Set only on a later pass, when a balloon already hangs on the rope and the reel has gone
        // below three pieces. It ends the sideways pull in pullCaughtZombie.
        if (bullet->balloon)
            bullet->balloonLiftUnderWay = true;
        if (balloonFeatureOf(*bullet) && !bullet->balloonPending && !bullet->balloonAttached && bullet->hasHit) {
            // A countdown of 0 runs out in this same call, so the balloon follows at once.
            bullet->balloonCountdown = 0.0f;
            bullet->balloonPending = true;
        }
    }
    if (!bullet->balloonPending || !player)
        return;
    bullet->balloonCountdown -= FPSManager::sharedManager()->FPSRatio();
    if (bullet->balloonCountdown > 0.0f)
        return;
    bullet->balloonAttached = true;
    bullet->balloonPending = false;
    bullet->lifeTimeRatio = 1.0f;
    // The player may shoot again from here on, as the balloon takes over the rope.
    player->activateReloadDelay();
    player->enableShootingAndChangingWeapon();
    auto balloon = Balloon::createWithWorld(world, player->getPosition() + engine::Vec2{0.0f, 40.0f});
    if (!balloon || !balloon->balloonBody)
        return;
    middleGraphics->addBatchNodeItem(balloon, 8);
    // Cuts the rope's long tie to the player, which would otherwise hold the catch back.
    if (player->currentLongRope)
        destroyJoint(player->currentLongRope);
    balloon->balloonBody->SetAwake(true);
    balloon->balloonBody->SetLinearVelocity(b2Vec2(player->facingRight ? 5.0f : -5.0f, 5.0f));
    // Looks for the highest piece that still has a body, the loose end left by the reel. With 17
    // of 20 pieces gone that is piece 2. The last entry of ropePieces is left out, as in the other
    // rope loops.
    for (int i = static_cast<int>(bullet->ropePieces.size()) - 2; i >= 0; --i) {
        b2Body* rope = pieceBody(*bullet, i);
        if (!rope)
            continue;
        b2RevoluteJointDef tie;
        tie.Initialize(balloon->balloonBody, rope, balloon->balloonBody->GetWorldCenter());
        // Replaces the anchors Initialize worked out, so the rope's end hangs below the balloon's
        // centre instead of being pinned where it happens to be.
        tie.localAnchorA = b2Vec2(0.0f, -0.625f);
        tie.localAnchorB = b2Vec2(-0.5f, 0.0f);
        tie.collideConnected = false;
        world->CreateJoint(&tie);
        break;
    }
    bullet->balloon = balloon;
    player->makeFace(static_cast<FaceTypes>(6));
    level->zombiesCaught(bullet->caughtActors, CatchTypeBalloonLift, static_cast<EquipmentIds>(bullet->weaponId));
    // Lets runEndOfLevelSequence move its clock again; it waits as long as a lift is pending.
    balloonLiftPending = false;
}

// Works a harpoon loose from the ground, or from a zombie that is still alive in a boss or wave
// hunt. Either needs a strong pull or a long wait, kept up for a while.
void GameScene::harpoonPullOuts(const std::shared_ptr<Bullet>& bullet, b2Body* body)
{
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const float theta = body->GetAngle();
    if (bullet->groundWeld) {
        bullet->stuckTime += ratio;
        // Asked with the frame's time rather than its inverse: the pull-out's 0.06 is tuned to that small figure,
        // so a harpoon comes out of the ground under a strong pull or after two seconds, not under its own rope.
        const float force = bullet->groundWeld->GetReactionForce(ratio * 0.016667f).Length();
        // At a ratio of 1 a steady strong pull frees the harpoon on the 11th call. Without one,
        // the wait passes 120 on call 121 and the harpoon comes free on call 131. A pull that
        // slackens before then starts pullTime from zero again.
        if (force > 0.06f || bullet->stuckTime > 120.0f) {
            bullet->pullTime += ratio;
            if (bullet->pullTime > 10.0f) {
                bullet->harpoonUnstuck();
                destroyJoint(bullet->groundWeld);
                // The joint no longer exists, so the pointer must go too, or the next frame would
                // ask a destroyed joint for its force.
                bullet->groundWeld = nullptr;
                // Sends the harpoon backwards out of its hole, against the direction it points.
                body->SetLinearVelocity(-15.0f * along(theta, 1.0f));
            }
        } else {
            bullet->pullTime = 0.0f;
        }
    }
    const auto state = GameState::sharedState();
    // Only a zombie with at least one hit point left shakes the harpoon off; a beaten one stays on
    // it. In other hunts a body hit holds. The timers are the same two the ground weld uses.
    if (bullet->inBody && bullet->bodyJoint && (state->bossHunt || state->zombieWaveHunt) && bullet->stuckActor &&
        bullet->stuckActor->hitPoints >= 1) {
        bullet->stuckTime += 1.0f;
        const float force = bullet->bodyJoint->GetReactionForce(ratio * 0.016667f).Length();
        if (force > 0.06f || bullet->stuckTime > 120.0f) {
            bullet->pullTime += 1.0f;
            if (bullet->pullTime > 10.0f) {
                bullet->harpoonUnstuck();
                destroyJoint(bullet->bodyJoint);
                bullet->bodyJoint = nullptr;
                bullet->inBody = false;
                // Drops the harpoon's hold on the zombie along with the joint.
                bullet->stuckActor.reset();
                body->SetLinearVelocity(-15.0f * along(theta, 1.0f));
            }
        } else {
            bullet->pullTime = 0.0f;
        }
    }
}

// Pulls in the outermost remaining piece and removes it once it is close. With 20 pieces and 3
// gone that is index 16; each removal makes the next lower piece the active one.
void GameScene::reelHarpoonRope(const std::shared_ptr<Bullet>& bullet)
{
    const int active = bullet->ropePieceCount - bullet->removedPieces - 1;
    if (!bullet->isReelingIn || active < 0)
        return;
    const auto& piece = bullet->ropePieces[static_cast<std::size_t>(active)];
    if (!piece || !piece->body)
        return;
    const auto hook = std::dynamic_pointer_cast<CageHook>(bullet->cageHook.lock());
    b2Body* balloonBody = bullet->balloon ? bullet->balloon->balloonBody : nullptr;
    // The first call for a piece only ties it, at its present distance so that nothing jerks;
    // pulling starts with the next call. The holder is the hook if there is one, then the balloon,
    // then the player, and without any of them the rope waits.
    if (!piece->reelRope) {
        const auto shooter = bullet->shooter.lock();
        b2Body* holder = nullptr;
        b2Vec2 anchor(0.0f, 0.0f);
        if (hook && hook->body) {
            holder = hook->body;
            anchor = b2Vec2(0.0f, -0.78125f);
        } else if (balloonBody) {
            holder = balloonBody;
            anchor = b2Vec2(0.0f, -0.46875f);
        } else if (shooter && shooter == player && !bullet->attachedToCage) {
            holder = player->mainBody;
            anchor = b2Vec2(0.0f, 0.15625f);
        }
        if (!holder)
            return;
        piece->reelRope = makeRope(world, holder, anchor, piece->body, b2Vec2(0.0f, 0.0f),
                                      (holder->GetWorldPoint(anchor) - piece->body->GetPosition()).Length());
        return;
    }
    b2DistanceJoint* reel = piece->reelRope;
    // Points from the piece to its holder, so the force grows with distance: 2 units away at a
    // strength of 150 gives 300.
    const b2Vec2 d = reel->GetAnchorA() - reel->GetAnchorB();
    float strength = 150.0f;
    // An empty harpoon uses the adjustable strength, halved under water. A hook overrides either
    // with 500.
    if (bullet->piercedCount == 0) {
        strength = DebugVariables::sharedVariables()->ropePullStrength * 1000.0f;
        if (hasWater && bullet->getPositionY() < waterSurfaceY)
            strength *= 0.5f;
    }
    if (hook)
        strength = 500.0f;
    // A rope handed to the cage gets no force; it comes in only through the shortening below.
    if (!bullet->attachedToCage && piece->body->GetType() == b2_dynamicBody) {
        if (!balloonBody) {
            piece->body->ApplyForceToCenter(strength * d, true);
        } else {
            // The balloon and the rope pull on each other. The piece gets no more force from a
            // speed of 14 on, and the balloon no more sideways force beyond 20 in that direction.
            // A sinking balloon feels no vertical pull from the rope.
            if (piece->body->GetLinearVelocity().Length() < 14.0f)
                piece->body->ApplyForceToCenter(80.0f * d, true);
            b2Vec2 lift = -30.0f * d;
            const b2Vec2 v = balloonBody->GetLinearVelocity();
            if ((lift.x > 0.0f && v.x > 20.0f) || (lift.x < 0.0f && v.x < -20.0f))
                lift.x = 0.0f;
            if (v.y < 0.0f)
                lift.y = 0.0f;
            balloonBody->ApplyForceToCenter(lift, true);
        }
    }
    // Shortens by 0.3 a call but never below the real distance, so the limit follows the piece
    // instead of yanking it. From 5.0 with the piece 4.0 away it becomes 4.7; with the piece 4.9
    // away, 4.9.
    const float length = std::max(reel->GetMaxLength() - 0.3f, anchorDistance(reel));
    reel->SetMaxLength(std::max(length, b2_linearSlop));
    const int hanging = bullet->ropePieceCount - bullet->removedPieces;
    // The keep count stops the reel early enough that pieces 0 and 1, where the catches hang, stay
    // on any rope of at least three pieces. A harpoon in a head with no pierced zombie counted
    // keeps its rope as it is.
    const bool mayRemove = hanging >= harpoonKeepCount(*bullet) && !(bullet->piercedCount == 0 && bullet->inHead);
    // A balloon takes pieces in from 5.0 away, other holders only from 0.9. A piece with zombie
    // ropes on it waits until those are gone.
    if (!mayRemove || length >= (balloonBody ? 5.0f : 0.9f) || piece->attachedRopeJoints > 0)
        return;
    // Box2D destroys a body's joints along with it, so the player's long rope is taken off first
    // if it holds this piece.
    if (player && player->currentLongRope &&
        (player->currentLongRope->GetBodyA() == piece->body || player->currentLongRope->GetBodyB() == piece->body))
        destroyJoint(player->currentLongRope);
    b2Body* gone = piece->body;
    // Cleared before the body is destroyed, so that nothing reached from destroyBody finds it
    // through the piece. The reel rope dies with the body, hence its own reset below.
    piece->body = nullptr;
    destroyBody(gone);
    piece->reelRope = nullptr;
    piece->setVisible(false);
    ++bullet->removedPieces;
    if (active >= 1)
        if (const auto& next = bullet->ropePieces[static_cast<std::size_t>(active - 1)]; next && next->body)
            next->joint = nullptr;
}

// Moves the rope's loose end from its present holder to the cage hook. It does nothing without a
// hook body, a living shooter or a piece left to tie.
void GameScene::handRopeToHook(const std::shared_ptr<Bullet>& bullet)
{
    const int active = bullet->ropePieceCount - bullet->removedPieces - 1;
    const auto hook = std::dynamic_pointer_cast<CageHook>(bullet->cageHook.lock());
    if (active < 0 || !hook || !hook->body || !bullet->shooter.lock())
        return;
    const auto& piece = bullet->ropePieces[static_cast<std::size_t>(active)];
    if (!piece || !piece->body)
        return;
    // The old reel rope has to go first, or the piece would be held by both holders at once.
    if (piece->reelRope)
        destroyJoint(piece->reelRope);
    // The same point on the hook that reelHarpoonRope uses, again tied at the present distance to
    // avoid a jerk.
    const b2Vec2 anchor(0.0f, -0.78125f);
    piece->reelRope = makeRope(world, hook->body, anchor, piece->body, b2Vec2(0.0f, 0.0f),
                                  (hook->body->GetWorldPoint(anchor) - piece->body->GetPosition()).Length());
    bullet->attachedToCage = true;
}

// Decides whether a missed harpoon is near enough, or reeled in far enough, to go home, and
// prepares that flight. On true the caller must stop for this frame, as the bullet may be gone or
// its joints cut.
bool GameScene::harpoonReturns(const std::shared_ptr<Bullet>& bullet, b2Body* body)
{
    if (!bullet->missed || bullet->inHead)
        return false;
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    const auto shooter = bullet->shooter.lock();
    bool back = false;
    // A shooter other than the player must have the harpoon within 100 for more than 10 frames'
    // worth of time, or have all but two pieces reeled in.
    if (shooter && shooter != player) {
        if (shooter->getPosition().distance(bullet->getPosition()) < 100.0f) {
            bullet->returnTime += ratio;
            back = bullet->returnTime > 10.0f || bullet->removedPieces >= bullet->ropePieceCount - 2;
        }
    } else if (player && player->isStationaryLevel) {
        // On a stationary level this gun's harpoon stays out for 30 frames after its hit, however
        // near it is.
        const bool fresh = bullet->weaponId == EquipmentIdMysteriousHarpoonGun && bullet->lifeFrames - bullet->hitFrame <= 30.0f;
        if (!fresh && player->getPosition().distance(bullet->getPosition()) <= 420.0f) {
            bullet->returnTime += 4.0f * ratio;
            back = bullet->returnTime > 4.0f || bullet->removedPieces >= bullet->ropePieceCount - 5;
        }
    } else if (player && player->getPosition().distance(bullet->getPosition()) < 140.0f) {
        // At a ratio of 1 the time reads 2, 4, 6, so the third call in range sends it back; the
        // stationary case adds 4 and needs two. With 20 pieces, 15 removed is also enough.
        bullet->returnTime += 2.0f * ratio;
        back = bullet->returnTime > 4.0f || bullet->removedPieces >= bullet->ropePieceCount - 5;
    }
    // A limited life runs down at any distance and brings the harpoon back by itself.
    if (bullet->lifeLimited) {
        bullet->lifeLeft -= ratio;
        back = back || bullet->lifeLeft <= 0.0f;
    }
    if (!back)
        return false;
    // A harpoon on a balloon has no rope to the gun, so it is removed on the spot, with no flight
    // and no ammunition returned.
    if (bullet->balloon) {
        removeBullet(bullet, true);
        return true;
    }
    // The ammunition is credited as the flight starts; shooting is enabled again only when
    // harpoonReelsBack ends it.
    if (player && Bullet::isHarpoon(bullet->weaponId))
        player->addWeaponAmmoWithId(static_cast<EquipmentIds>(bullet->weaponId), 1);
    hunt_trace::note("return", QVUtils::sprintf("harpoon of weapon %d back to the gun", bullet->weaponId));
    bullet->isReelingBack = true;
    bullet->harpoonUnstuck();
    // These saved positions, here and for each piece below, are the starting points
    // harpoonReelsBack interpolates from.
    bullet->savedPosition = body->GetPosition();
    // Destroying a joint unlinks its edge, so the head of the list is read anew each time;
    // stepping on from a destroyed edge would read freed memory. Any joint left would fight the
    // scripted flight.
    while (b2JointEdge* edge = body->GetJointList())
        destroyJoint(edge->joint);
    for (std::size_t i = 0; i + 1 < bullet->ropePieces.size(); ++i) {
        const auto& piece = bullet->ropePieces[i];
        if (!piece || !piece->body)
            continue;
        piece->savedPosition = piece->body->GetPosition();
        for (b2Fixture* fixture = piece->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            b2Filter filter = fixture->GetFilterData();
            // Zero category and mask bits stop the rope from touching anything on its way home;
            // the harpoon's own fixtures get the same below.
            filter.categoryBits = 0;
            filter.maskBits = 0;
            fixture->SetFilterData(filter);
        }
    }
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2Filter filter = fixture->GetFilterData();
        filter.categoryBits = 0;
        filter.maskBits = 0;
        fixture->SetFilterData(filter);
    }
    return true;
}

// Draws the rope from the harpoon's tail to whatever holds its other end. The holders are tested
// in order because the shooter usually still exists when a balloon or the cage has taken over.
void GameScene::drawHarpoonRope(const std::shared_ptr<Bullet>& bullet)
{
    const float theta = bullet->body ? bullet->body->GetAngle() : 0.0f;
    const float back = bullet->weaponId == EquipmentIdMysteriousHarpoonGun ? 61.0f : 50.0f;
    const engine::Vec2 tail = bullet->getPosition() - engine::Vec2{back * std::cos(theta), back * std::sin(theta)};
    const auto hook = std::dynamic_pointer_cast<CageHook>(bullet->cageHook.lock());
    const auto shooter = bullet->shooter.lock();
    // With no holder at all the rope has no length.
    engine::Vec2 end = tail;
    if (bullet->balloon) {
        // A quarter turn back makes the direction point down from an upright balloon: at angle 0
        // the offset is (0, -reach). The hook below works the same way with 15.
        const float a = (bullet->balloon->balloonBody ? bullet->balloon->balloonBody->GetAngle() : 0.0f) - kPi / 2.0f;
        const float reach = 0.6f * bullet->balloon->getScale();
        end = bullet->balloon->getPosition() + engine::Vec2{reach * std::cos(a), reach * std::sin(a)};
    } else if (hook && hook->getParent()) {
        const float a = (hook->body ? hook->body->GetAngle() : 0.0f) - kPi / 2.0f;
        // The hook's position is relative to its parent, so the parent's is added to reach the
        // bullet's space.
        end = hook->getParent()->getPosition() + hook->getPosition() + engine::Vec2{15.0f * std::cos(a), 15.0f * std::sin(a)};
    } else if (bullet->attachedToCage && level->cageShip && level->cageShip->hook) {
        end = level->cageShip->getPosition() + level->cageShip->hook->getPosition() - engine::Vec2{0.0f, 15.0f};
    } else if (shooter && shooter == player) {
        end = player->harpoonRopePositionFromWeapon();
    } else if (shooter) {
        end = shooter->getPosition();
    }
    bullet->drawRopeFromPoint(tail, end);
}

// One harpoon's frame after the physics step. The order counts: the stop starts the reel, the reel
// removes pieces, and the return reads how many are gone before the rope is drawn.
bool GameScene::harpoonStep(const std::shared_ptr<Bullet>& bullet, b2Body* body)
{
    // A harpoon on its way home has no joints left and is moved by hand, so none of the steps
    // below apply.
    if (bullet->isReelingBack)
        return harpoonReelsBack(bullet, body);
    const float ratio = FPSManager::sharedManager()->FPSRatio();
    // A negative hitFrame means not yet noted, so only the first frame after the hit is kept.
    // harpoonReturns measures the harpoon's age from it.
    if (bullet->hasHit && bullet->hitFrame < 0.0f)
        bullet->hitFrame = bullet->lifeFrames;
    const auto tied = static_cast<int32_t>(bullet->caughtActors.size());
    if (bullet->piercedCount >= 1 && tied < bullet->piercedCount) {
        // The pierced zombies join the catch as their hits end; the stop waits for them a while.
        bullet->pierceWait += ratio;
        if (bullet->pierceWait > 30.0f)
            bullet->piercedCount = tied;
    }
    // Tested again after the count may have dropped, so the stop can follow in this same frame.
    const bool waitOver = !(bullet->piercedCount >= 1 && static_cast<int32_t>(bullet->caughtActors.size()) < bullet->piercedCount);
    if (bullet->hasHit && !bullet->isStuck && waitOver)
        harpoonStops(bullet, body);
    harpoonBalloon(bullet);
    // The steps above call into the level and the player; if the bullet has lost its body by now,
    // the body passed in must not be used.
    if (!bullet->body)
        return false;
    // The sprite follows the body before the return check, which measures distances from the
    // bullet's position.
    bullet->setPosition(Box2dHelper::toPixels(body->GetPosition()));
    bullet->setRotation(-body->GetAngle() * Box2dHelper::kDegreesPerRadian);
    bullet->transformBullet();
    harpoonPullOuts(bullet, body);
    if (bullet->isReelingIn)
        reelHarpoonRope(bullet);
    if (harpoonReturns(bullet, body))
        return false;
    drawHarpoonRope(bullet);
    return false;
}
