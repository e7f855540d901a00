// Every zombie's body: starting values, head, the one type's set-up chosen by template, then armour, marks,
// glow, draw order, jetpack, limb chains and body parts.
#include "module/hunt/zombie/Zombie.h"

#include "engine/render/Animation.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/AnalyticsHelper.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelInfo.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/hunt/actors/ActorBodyPart.h"
#include "module/hunt/controls/ChallengeIndicator.h"
#include "module/hunt/heads/ZombieHead.h"
#include "module/hunt/level/ZombieWeaponThrowSpeed.h"
#include "module/hunt/scene/AnimationPoint.h"
#include "module/hunt/scene/FrontGraphicsHolder.h"
#include "module/hunt/scene/HuntSprites.h"
#include "module/hunt/scene/IKSystem.h"
#include "module/hunt/zombie/ZombieSetupValues.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/Clock.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVLog.h"
#include "module/util/VorbelMathUtil.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace zombie_setup {

// The function-local static gives the whole program one shared set of working values. They
// describe a single body at a time: init clears them, the type's set-up has the chance to write
// them, and init reads them back. Starting a second zombie's init in the middle of another's would
// overwrite the first one's values.
WorkingValues& values()
{
    static WorkingValues shared;
    return shared;
}

// Assigns a fresh struct in place, so references already taken from values() stay valid and simply
// see the defaults again.
void reset() { values() = WorkingValues{}; }

// Scales the 31-bit draw by 2^-31, giving a value from 0 to 1. The conversion to float rounds the
// very largest draws up, so exactly 1.0 can occur and callers must not use the result as a strict
// below-one index.
float uniform() { return static_cast<float>(lrand48()) * (1.0f / 2147483648.0f); }

namespace {
std::optional<float> testRoofJumperDraw;
}

float roofJumperDraw()
{
    // The draw is made even when a test value replaces it, so forcing the outcome does not shift
    // the random sequence for the draws that follow.
    const float draw = uniform();
    return testRoofJumperDraw.value_or(draw);
}

// Passing an empty optional goes back to real random draws. The value stays in force for later
// zombies until it is changed.
void setRoofJumperDrawForTests(std::optional<float> value) { testRoofJumperDraw = value; }

// Index 1 of each limb pair is the far side. Greying those four sprites sets them apart from the
// near limbs; a limb the body does not have is skipped.
void tintFarSide(Humanoid& body)
{
    const auto grey = VorbelUtil::colorWithByte(190);
    for (const auto& far : {body.thighSprites[1], body.shinSprites[1], body.lowerArmSprites[1], body.upperArmSprites[1]})
        if (far)
            far->setColor(grey);
}

} // namespace zombie_setup

namespace {

using zombie_setup::uniform;

std::shared_ptr<engine::Sprite> sprite(const std::string& name) { return hunt_sprites::spriteOrEmpty(name); }

// A missing parent or child is quietly skipped, which lets init list every possible piece in draw
// order without checking which ones this type has.
void addTo(const std::shared_ptr<engine::Node>& parent, const std::shared_ptr<engine::Sprite>& child, int z)
{
    if (parent && child)
        parent->addChild(child.get(), z);
}

// Without a z, pieces stack in the order they are added, so the order of these calls in init is
// itself the draw order.
void addTo(const std::shared_ptr<engine::Node>& parent, const std::shared_ptr<engine::Sprite>& child)
{
    if (parent && child)
        parent->addChild(child.get());
}

engine::ActionInterval* sineInOut(engine::ActionInterval* action) { return engine::EaseSineInOut::create(action); }

/// The pulse of the crosshair hints: up to 1.15 in 0.2 s and back in 0.3 s, for ever.
engine::Action* hintPulse()
{
    return engine::RepeatForever::create(engine::Sequence::create(sineInOut(engine::ScaleTo::create(0.2f, 1.15f)),
                                                                  sineInOut(engine::ScaleTo::create(0.3f, 1.0f))));
}

// One row of the evade table: the zombie ids that share a delay range, and the ends of that range.
struct EvadeRow {
    // The list only points at its numbers. They live as long as the static table does, so an
    // EvadeRow should not be copied out of a temporary.
    std::initializer_list<int> kinds;
    int low;
    int high; // equal to low for a fixed delay
};

// An id belongs in one row only. The search does not stop at the first match, so with a duplicate
// the last row would win. Ids not listed here get 600 to 1200.
const EvadeRow kEvadeRows[] = {
    {{16, 17, 19, 20, 29, 800, 820, 860, 880, 4300, 4320, 4360, 4380}, 20000, 20000},
    {{21, 900, 4400}, 0, 0},
    {{2, 521, 4020}, 450, 900},
    {{4, 4060}, 60, 300},
    {{9, 11, 14, 24, 4160, 4200, 4260, 4460}, 120, 300},
    {{13, 4240}, 90, 270},
    {{18, 4340, 5010, 5510}, 180, 420},
    {{22, 920, 4420}, 240, 480},
    {{23, 4440}, 360, 540},
    {{3, 6, 7, 8, 10, 12, 15, 4040, 4100, 4120, 4140, 4180, 4220, 4280, 5000, 5020, 5500}, 180, 600},
};

} // namespace

// Picks the next evade delay from the table by zombie id. The first call after init sets
// firstEvadeDelay gives a shortened delay and clears the flag; later calls use the full range.
void Zombie::resetZombieEvadeJumpDelay()
{
    // Without info the kind is 0, which no row lists, so the default range applies.
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    int low = 600;
    int high = 1200;
    for (const auto& row : kEvadeRows) {
        for (int k : row.kinds) {
            if (k == kind) {
                low = row.low;
                high = row.high;
            }
        }
    }
    // Equal ends skip the random draw and give the fixed number, 20000 or 0. Otherwise the drawn
    // number is cut to a whole one.
    evadeJumpDelay = low == high ? static_cast<float>(low)
                                 : static_cast<float>(static_cast<int>(VorbelMathUtil::randomNumberFrom(low, high)));
    if (firstEvadeDelay) {
        // The first delay is half as long: a draw of 450 becomes 225, the fixed 20000 becomes
        // 10000, and 0 stays 0.
        evadeJumpDelay = std::round(evadeJumpDelay * 0.5f);
        firstEvadeDelay = false;
        // Kind 22 drops its halved value and draws afresh from 60 to 300 for the first delay,
        // where halving its row would have given 120 to 240.
        if (kind == 22)
            evadeJumpDelay = static_cast<float>(static_cast<int>(VorbelMathUtil::randomNumberFrom(60, 300)));
    }
}

// The ragdoll gets the head's normal face, whatever face is showing at the time; without a head
// the result is null.
std::shared_ptr<engine::Sprite> Zombie::ragdollHeadPicture()
{
    return head ? head->normalFace() : nullptr;
}

// Builds the body in a fixed order: defaults first, then the type's set-up, which may replace
// them, then everything derived from the result. Moving a step across the type's set-up changes
// which value wins. Returns false only when the base class fails.
bool Zombie::init()
{
    if (!Humanoid::init())
        return false;
    // Must come before the type's set-up, or this zombie would inherit offsets, ratios and flags
    // left by the one built before it.
    zombie_setup::reset();
    auto& v = zombie_setup::values();
    throwsWeaponAtPlayer = false;
    defaultTranquilizerRatio = 6.0f;

    // Stage 1: the starting values, in their order.
    const auto state = GameState::sharedState();
    levelInfo = LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(state->levelNumber));
    // Drawn before the reseed below, so this phase continues the earlier random sequence, while
    // the draws after the reseed start from the clock's seed.
    randomPhase = uniform();
    // The generator is reseeded from the clock, through the clock seam so a fixed clock repeats a hunt.
    srand48(static_cast<long>(qv::clockSeconds()));
    miscData = GameData::sharedData()->getMiscData();
    effectScaleLimit = 1.0f;
    // Has to be set before resetZombieEvadeJumpDelay runs further down, since that call uses up
    // the flag to shorten the first delay.
    firstEvadeDelay = true;
    mayIgnorePlayerOnce = true;
    eatenBaitIds.clear();
    state->spawnedZombieCount += 1;
    tranquilizerRatio = 1.0f;
    visibilityCheckFrame = -1;
    jetThrust = 0.0f;
    // Missing info counts as difficulty 1 and so gets the longest calm time, 20. Difficulty 4
    // gives 14, and 5 or more gives 10.
    const int difficulty = info ? static_cast<int>(info->difficulty) : 1;
    calmTimeAfterSpawn = difficulty >= 5 ? 10.0f : (difficulty == 4 ? 14.0f : 20.0f);
    calmTime = 200.0f;
    resetZombieEvadeJumpDelay();
    armAnimationReset = 0;
    challengeIconOffsetY = 60.0f;
    catchHelperTextOffsetY = catchIndicatorOffsetY = 100.0f;
    healthBarOffsetY = -50.0f;
    growlTimer = std::round(uniform() * 50.0f + 50.0f);
    // The cast drops the fraction, so a draw of 0.5 gives 22.5 and then 22.
    stuckLimit = static_cast<float>(static_cast<int>(uniform() * 5.0f + 20.0f));
    startHitPoints = 1;
    hitsTaken = 0;
    head = ZombieHead::createWithZombieInfo(info, false);
    headNode = head;
    runSpeed = uniform() * 0.2f + 7.9f;
    const int kind = info ? static_cast<int>(info->zombieId) : 0;
    // A base speed only: 4.5 to 5.0 for kinds above 10, 3.5 to 4.0 for the rest. The type's ratio
    // and the debug factor are multiplied in after the set-up.
    walkSpeed = kind > 10 ? uniform() * 0.5f + 4.5f : uniform() * 0.5f + 3.5f;
    stepLengthRatio = stepHeightRatio = 1.0f;
    armIKSmoothing = 0.1f;
    legFriction = 0.6f;
    ragdollMass = 1.0f;

    // The throw by special feature.
    const int feature = info ? static_cast<int>(info->specialFeature) : 0;
    // The mask 0x3cfc has bits 2 to 7 and 10 to 13 set, and those features throw. For example,
    // feature 8 shifts to an even number and does not. The test against 13 comes first to keep the
    // shift small.
    if (feature <= 13 && ((0x3cfc >> feature) & 1))
        throwsWeaponAtPlayer = true;
    // A kind of attack is chosen even for zombies that do not throw. Feature 4 is in the mask but
    // has no case of its own, so it takes the default, dynamite.
    switch (feature) {
    case 2: attackKind = ThrownWeaponHammer; break;
    case 3:
        // The same hammer, thrown fast.
        attackKind = ThrownWeaponHammer;
        weaponThrowSpeed = ZombieWeaponThrowSpeedFast;
        break;
    case 5: attackKind = ThrownWeaponSnowball; break;
    case 6: attackKind = ThrownWeaponSilverware; break;
    case 7: attackKind = 3; break;
    case 10: attackKind = ThrownWeaponJellyfish; break;
    case 11:
        attackKind = ThrownWeaponBubble;
        throwHeld = instantThrow = true;
        break;
    case 12: attackKind = ThrownWeaponDynamiteVariant; break;
    case 13: attackKind = ThrownWeaponSoundWaveSecond; break;
    default:
        // Second feature 5 holds the throw and makes no draw. Otherwise one draw gives about a
        // quarter of the zombies both a held and an instant throw, so this branch also affects how
        // many random numbers are used.
        attackKind = ThrownWeaponDynamite;
        if (info && static_cast<int>(info->secondSpecialFeature) == 5)
            throwHeld = true;
        else if (uniform() < 0.25f)
            throwHeld = instantThrow = true;
        break;
    }
    if (info && info->isBoss)
        meleeReachFactor = 1.5f;
    splitZombies.clear();
    // Set after the reset and before the type's set-up, so a type that writes its own scale wins.
    // It is read back when the glow is built.
    v.plutoniumScale = engine::Vec2{0.7f, 1.0f};

    // Stage 2: the type's set-up.
    const int templ = static_cast<int>(actorTemplate);
    // Each range is shifted to the number its set-up method expects. Here 12, 15 and 18 become 1,
    // 2 and 3, and below 20 to 41 become 4 to 25, continuing the same count.
    if (templ == 12 || templ == 15 || templ == 18) {
        setUpRegularType(templ == 12 ? 1 : (templ == 15 ? 2 : 3));
    } else if (templ >= 20 && templ <= 41) {
        setUpRegularType(templ - 16);
    } else if (isBossTemplate(templ)) {
        // These two throw bubbles whatever their special feature chose above. It is written before
        // setUpBossType, so that method still has the last word.
        if (templ == 66 || templ == 79) {
            throwsWeaponAtPlayer = true;
            attackKind = ThrownWeaponBubble;
        }
        setUpBossType(templ);
    } else if (templ >= 80 && templ <= 104) {
        // Templates 80 to 104 become elite types 1 to 25. The boss test comes earlier in the
        // chain, so a template that passes it never gets here.
        setUpEliteType(templ - 79);
    } else if (templ >= 110 && templ <= 113) {
        // Templates 110 to 113 become 101 to 104.
        setUpSpecialType(templ - 9);
    } else if (isOtherBodyTemplate(templ)) {
        setUpOtherType(templ);
    } else {
        // The listed templates are expected to share the common body and take it silently. Any
        // other number is logged first and then gets the same body, so an unknown template still
        // yields a complete zombie.
        if (templ != 13 && templ != 14 && templ != 16 && templ != 17 && templ != 19 && !(templ >= 0 && templ <= 11) &&
            !(templ >= 67 && templ <= 71))
            qv::log("zombie template %d has no body of its own: the practice dummy's", templ);
        ZombieInit_Other();
    }

    // Stage 3: read the working values back.
    if (jumpsFromRoofs) {
        roofJumpsLeft = static_cast<int32_t>(VorbelMathUtil::randomNumberFrom(1, 5));
        // Raised before it is copied, so the default speed includes the extra 1.
        jumpSpeed += 1.0f;
        defaultJumpSpeed = jumpSpeed;
        if (zombie_setup::roofJumperDraw() < zombie_setup::kRoofJumperChance)
            roofJumper = true;
        resetTresholdToJumpFromRoof();
        // This clears the feature in info itself, so whoever else holds the same info sees the
        // change too.
        if (info && static_cast<int>(info->secondSpecialFeature) == 1)
            info->updateSecondSpecialFeature(ZombieSecondSpecialFeatures{});
    }
    // Type 0, also used when info is missing, means no armour. Inside the block below info is
    // therefore known to be set.
    armorType = info ? static_cast<int32_t>(info->armorType) : 0;
    if (armorType >= 1 && armorType <= 12) {
        // Every piece gets the same offset and scale from the type's set-up, so front, broken and
        // back pictures line up when one replaces another.
        auto place = [&v](const std::shared_ptr<engine::Sprite>& s) {
            if (!s)
                return;
            s->setPosition(v.armorOffet);
            s->setScale(v.armorScale);
        };
        // Type 12 uses the empty picture for each piece: it has armour points like the others but
        // shows nothing.
        const std::string base = armorType == 12 ? "" : "zombie_armor_" + std::to_string(armorType) + "_";
        auto piece = [&](const char* suffix) { return sprite(armorType == 12 ? "empty.png" : base + suffix); };
        armorSprites[0] = piece("front.png");
        place(armorSprites[0]);
        armorSprites[1] = piece("front_broken1.png");
        place(armorSprites[1]);
        // Only types 5 and 6 have a second broken stage. For the others slot 2 is not filled here,
        // and the code that adds the pieces skips an empty slot.
        if (armorType == 5 || armorType == 6) {
            armorSprites[2] = piece("front_broken2.png");
            place(armorSprites[2]);
        }
        armorSprites[3] = piece("back.png");
        place(armorSprites[3]);
        hasArmor = true;
        armorPoints = maxArmorPoints = ZombieInfoForGameplay::armorAmountWithArmorType(info->armorType);
    }
    if (feature == 8 || feature == 14)
        maySurf = true;
    if (feature == 1)
        stealsBait = true;
    // Checked after the type's set-up, because both the throwing flag and the weapon sprite can be
    // settled there. A thrower without a weapon sprite does not count as armed.
    if (throwsWeaponAtPlayer && weaponSprite)
        hasThrowWeapon = true;
    helmetSprite = head ? head->headwearSprite : nullptr;

    // The marks go into the shared front layer and not onto the zombie. When no holder exists they
    // are still created, but are not attached to it.
    const bool front = FrontGraphicsHolder::hasSharedHolder();
    auto frontItem = [front](const std::shared_ptr<engine::Node>& node) {
        if (front && node)
            FrontGraphicsHolder::sharedHolder()->addFrontUIItem(node);
    };
    challengeIndicator = ChallengeIndicator::createWithType(true);
    if (challengeIndicator) {
        challengeIndicator->setScale(1.0f);
        challengeIndicator->setVisible(false);
        frontItem(challengeIndicator);
    }
    const auto data = GameData::sharedData();
    if (hasArmor && data->shouldAddChallengeIconForArmor())
        showActiveChallengeIcon(true);
    if (data->shouldAddChallengeIconForHeadshot())
        showDeactiveChallengeIcon(true);
    if (data->shouldAddChallengeIconForNailToGround() && !harpoonCannotNail && !isPlutoniumZombie)
        showDeactiveChallengeIcon(true);
    if (data->shouldAddChallengeIconForScareZombies() && !(info && info->isBoss))
        showDeactiveChallengeIcon(true);
    if (data->shouldAddChallengeIconForMulticatch() && !isPlutoniumZombie)
        showDeactiveChallengeIcon(true);
    // The equipment has to be stored before the last call, which refreshes the icon for it.
    if (data->shouldAddChallengeIconForCatchWithCertainEquipment()) {
        showDeactiveChallengeIcon(true);
        challengeNeedsEquipment = true;
        challengeEquipment = data->challengeActiveForEquipment();
        updateChallengeIconForEquipment();
    }
    // The small test comes first and decides alone: a zombie flagged both small and big follows
    // the small-zombie challenge.
    if (info && info->isSmallZombie ? data->shouldAddChallengeIconForCatchingSmallZombies()
                                    : (info && info->isBigZombie && data->shouldAddChallengeIconForCatchingBigZombies()))
        showActiveChallengeIcon(true);

    noticeMark = sprite("zombie_notice_mark.png");
    if (noticeMark) {
        noticeMark->setAnchorPoint({0.5f, 0.2972973f});
        noticeMark->setVisible(false);
        frontItem(noticeMark);
    }
    // An empty picture used as a holder: the sprite that can show something is added below as its
    // child, with its own scale and opacity.
    awareMark = sprite("empty.png");
    if (awareMark) {
        awareMark->setAnchorPoint({0.0f, 0.0f});
        awareMark->setVisible(false);
        frontItem(awareMark);
    }
    crosshairHint = sprite("zombie_hint_crosshair.png");
    bossCrosshairHint = sprite("zombie_hint_crosshair_boss.png");
    for (const auto& [hint, shown] : {std::pair{crosshairHint, kindShowsCrosshairHint()},
                                      std::pair{bossCrosshairHint, kindShowsBossCrosshairHint()}}) {
        if (!hint)
            continue;
        frontItem(hint);
        // 153 out of 255 is 60 percent opacity.
        hint->setOpacity(153);
        // A hint its kind never shows would pulse unseen every frame of the zombie's life.
        if (shown)
            hint->runAction(hintPulse());
        // Both hints start hidden, including one whose pulse is already running.
        hint->setVisible(false);
    }
    awareMarkSprite = sprite("empty.png");
    if (awareMarkSprite && awareMark) {
        awareMark->addChild(awareMarkSprite.get());
        awareMarkSprite->setAnchorPoint({0.5f, 0.2972973f});
        awareMarkSprite->setScale(0.5f);
        awareMarkSprite->setOpacity(0);
    }
    randomPhase2 = uniform();
    const float speedFactor = DebugVariables::sharedVariables()->zombieSpeedFactor;
    // The ratios come from the type's set-up, so this must follow it. A base of 4.75 with a ratio
    // of 1.2 and a debug factor of 1 gives 5.7.
    walkSpeed *= v.movementSpeedRatio * speedFactor;
    runSpeed *= v.movementSpeedRunningRatio * speedFactor;
    if (templ == 45)
        runSpeed = static_cast<float>(static_cast<double>(runSpeed) * 1.2);
    // Taken after every factor, including the extra one for template 45, so the top speed equals
    // the final running speed.
    maxSpeed = runSpeed;

    const bool elite = info && info->isElite;
    if (isPlutoniumZombie || elite) {
        AnalyticsHelper::trackSpawnedPlutoniumZombieWithTheme(levelInfo ? levelInfo->theme : WorldThemeSwamp);
        // The holder carries the stretch and the child the animation. The pulse sets the child's
        // scale outright, so on a single sprite it would wipe out the stretch; this way the glow
        // also turns inside an outline that stays upright.
        shineSprite = sprite("empty.png");
        if (shineSprite) {
            shineSprite->setAnchorPoint({0.0f, 0.0f});
            shineSprite->setPosition(0.0f, standingHeight * 0.5f);
            shineSprite->setScale(v.plutoniumScale.x, v.plutoniumScale.y);
            addChild(shineSprite.get(), 20);
            if (auto glow = sprite("plutonium_zombie_shine.png")) {
                shineSprite->addChild(glow.get());
                // Three endless actions run side by side on the glow: a full turn every 4 seconds,
                // a size pulse between 0.9 and 1.0, and a fade between 108 and 144.
                glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(4.0f, 360.0f)));
                glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    sineInOut(engine::ScaleTo::create(0.5f, 1.0f)), sineInOut(engine::ScaleTo::create(0.5f, 0.9f)))));
                glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    sineInOut(engine::FadeTo::create(0.5f, 144)), sineInOut(engine::FadeTo::create(0.5f, 108)))));
            }
        }
    }

    // Stage 3: the draw order.
    const auto body = upperBodyNode;
    auto& legNear = thighSprites[0];
    auto& legFar = thighSprites[1];
    auto& footNear = shinSprites[0];
    auto& footFar = shinSprites[1];
    auto& shoulderNear = upperArmSprites[0];
    auto& shoulderFar = upperArmSprites[1];
    auto& armNear = lowerArmSprites[0];
    auto& armFar = lowerArmSprites[1];
    // The accessory is added at one of two places: here, behind the torso, or after the torso and
    // head when the flag asks for it on top.
    if (accessorySprite && !v.addAccessoryTopOfTorso)
        addTo(body, accessorySprite);
    // The back plate goes in before the torso and sends the near leg behind as well, except for
    // template 41. This must happen before nearLegZ is worked out from the flag.
    if (armorSprites[3]) {
        addTo(body, armorSprites[3]);
        if (templ != 41)
            v.legsBehindTorso = true;
    }
    // The near leg gets z 1 to sit behind the torso or z 4 to sit in front. A left wing forces the
    // low value whatever the type asked for.
    int nearLegZ = v.legsBehindTorso ? 1 : 4;
    if (leftWing) {
        v.legsBehindTorso = true;
        nearLegZ = 1;
    }
    const auto self = std::static_pointer_cast<engine::Node>(std::static_pointer_cast<Zombie>(sharedSelf()));
    // Whichever part is added last ends up on top, so the two branches mirror each other: shin,
    // tail pieces 4 to 2, thigh, or the reverse. The far leg follows the same flag further down.
    if (v.legsOnTopOfFeet) {
        addTo(self, footNear, nearLegZ);
        for (const auto& tail : {tailSprite4, tailSprite3, tailSprite2})
            addTo(self, tail, nearLegZ);
        addTo(self, legNear, nearLegZ);
    } else {
        addTo(self, legNear, nearLegZ);
        for (const auto& tail : {tailSprite2, tailSprite3, tailSprite4})
            addTo(self, tail, nearLegZ);
        addTo(self, footNear, nearLegZ);
    }
    if (v.shouldersOnTopOfArms) {
        addTo(body, armFar);
        addTo(body, shoulderFar);
    } else {
        addTo(body, shoulderFar);
        addTo(body, armFar);
    }
    addTo(body, leftWing);
    std::shared_ptr<engine::Sprite> jetpack;
    if (canFly) {
        jetpackFlame = sprite("empty.png");
        // The defaults serve a flyer with no branch below. Its jetpack keeps the sprite's own
        // position because placed stays false, and template 118 changes only the picture and keeps
        // the flame at 11, 13.
        const char* picture = "zombie_9_jetpack_back.png";
        engine::Vec2 flamePosition{11.0f, 13.0f};
        bool placed = false;
        engine::Vec2 jetpackPosition;
        if (templ == 35 || templ == 98) {
            picture = "zombie_19_jetpack.png";
            flamePosition = {17.0f, 15.0f};
            jetpackPosition = {-17.0f, 2.0f};
            placed = true;
            effectScaleLimit = 2.0f;
        } else if (templ == 50) {
            picture = "boss_9_jetpack_back.png";
            flamePosition = {22.0f, 26.0f};
        } else if (templ == 75) {
            picture = "zombie_p4_jetpack.png";
            flamePosition = {18.0f, 13.0f};
            jetpackPosition = {-18.0f, 0.0f};
            placed = true;
            effectScaleLimit = 2.0f;
        } else if (templ == 118) {
            picture = "boss_9_jetpack_back.png";
        } else if (templ == 60) {
            picture = "boss_19_glider.png";
            flamePosition = {100.0f, -15.0f};
            jetpackPosition = {-34.0f, 4.0f};
            placed = true;
            effectScaleLimit = 2.0f;
        }
        jetpack = sprite(picture);
        if (jetpackFlame) {
            jetpackFlame->setAnchorPoint({0.5f, 1.0f});
            // Zero scale means no flame is seen at spawn, although its animation already runs.
            jetpackFlame->setScale(0.0f);
            jetpackFlame->setPosition(flamePosition);
            if (templ == 60)
                jetpackFlame->setVisible(false);
        }
        // Template 60 hides the jetpack flame and gets a motor with its own flame on each foot.
        if (templ == 60)
            addFootMotors();
        if (jetpack) {
            if (placed)
                jetpack->setPosition(jetpackPosition);
            // Sharing the torso's anchor makes the jetpack register on the same point as the
            // torso; the front piece added later does the same.
            if (torsoSprite)
                jetpack->setAnchorPoint(torsoSprite->getAnchorPoint());
            addTo(body, jetpack);
            if (jetpackFlame) {
                // The negative z puts the flame behind the jetpack picture.
                jetpack->addChild(jetpackFlame.get(), -1);
                // Frames missing from the cache are left out, and with none at all no animation is
                // started. The full four frames loop every 0.2 seconds.
                std::vector<engine::SpriteFrame*> frames;
                for (int i = 1; i <= 4; ++i)
                    if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
                            "jetpack_flame_" + std::to_string(i) + ".png"))
                        frames.push_back(frame);
                if (!frames.empty())
                    jetpackFlame->runAction(engine::RepeatForever::create(
                        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.05f))));
            }
        }
    }
    if (v.headBehindTorso) {
        addTo(body, head);
        addTo(body, torsoSprite);
    } else {
        addTo(body, torsoSprite);
        addTo(body, head);
    }
    if (accessorySprite && v.addAccessoryTopOfTorso)
        addTo(body, accessorySprite);
    addTo(body, v.torsoDecoration);
    // These templates have a jetpack in two halves. The back was added before the torso and the
    // front goes on after it, so the torso sits between them.
    if (canFly && (templ == 25 || templ == 50 || templ == 118 || templ == 60)) {
        const char* front = templ == 25 ? "zombie_9_jetpack_front.png"
                            : templ == 60 ? "boss_19_jetpack_front.png" : "boss_9_jetpack_front.png";
        if (auto piece = sprite(front)) {
            if (torsoSprite)
                piece->setAnchorPoint(torsoSprite->getAnchorPoint());
            addTo(body, piece);
        }
    }
    if (v.legsOnTopOfFeet) {
        addTo(self, footFar);
        addTo(self, legFar);
    } else {
        addTo(self, legFar);
        addTo(self, footFar);
    }
    addTo(body, wingThird);
    addTo(body, armorSprites[0]);
    // The broken stages lie over the intact front plate, hidden from the start.
    for (const auto& stage : {armorSprites[1], armorSprites[2]}) {
        addTo(body, stage);
        if (stage)
            stage->setVisible(false);
    }
    if (v.shouldersOnTopOfArms) {
        // The near arm gets z 4 so that it stays over the torso and armour, and over the wing and
        // decoration added after it without a z.
        addTo(body, armNear, 4);
        addTo(body, shoulderNear, 4);
    } else {
        addTo(body, shoulderNear, 4);
        addTo(body, armNear, 4);
    }
    addTo(body, rightWing);
    addTo(body, v.topTorsoDecoration);

    // Limb chains and animation points.
    auto legPosition = [](const std::shared_ptr<engine::Sprite>& s) { return s ? s->getPosition() : engine::Vec2{}; };
    // The resting target lies straight below the hip, 2 units past the leg's full length, so a
    // standing leg is stretched out. With a hip at height 40 and lengths 20 and 18, the target is
    // at 40 - 40 = 0.
    defaultFootTargets[0] = legPosition(legNear) - engine::Vec2{0.0f, v.legLengthRight + v.footLengthRight + 2.0f};
    defaultFootTargets[1] = legPosition(legFar) - engine::Vec2{0.0f, v.legLengthLeft + v.footLengthLeft + 2.0f};
    for (std::size_t i = 0; i < 2; ++i) {
        // The values 0 and 0.5 set the two legs apart, so they do not move in step. The arm points
        // below use the same pair.
        legPoints[i] = AnimationPoint::createWithDefaultPosition(defaultFootTargets[i], false, i == 0 ? 0.0f : 0.5f);
        if (legPoints[i]) {
            addChild(legPoints[i].get());
            legPoints[i]->setPosition(defaultFootTargets[i]);
        }
    }
    updateWalkAnimationForWalking(true);
    const float radius = info && info->isBoss ? 60.0f : 30.0f;
    // Four points on a diamond around the shoulder, twice as wide for bosses. The time and bezier
    // lists below need one entry for each of them.
    const std::vector<engine::Vec2> armWaypoints{{radius, 0.0f}, {0.0f, -radius}, {-radius, 0.0f}, {0.0f, radius}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& shoulder = upperArmSprites[i];
        armSwingPoints[i] = AnimationPoint::createWithDefaultPosition(legPosition(shoulder), false, i == 0 ? 0.0f : 0.5f);
        if (!armSwingPoints[i])
            continue;
        armSwingPoints[i]->updateWaypointsArray(armWaypoints);
        armSwingPoints[i]->updateWaypointTimesArray({0.0f, 0.33f, 0.66f, 1.0f});
        armSwingPoints[i]->updateBezierArray({false, false, false, false});
        addChild(armSwingPoints[i].get());
        armSwingPoints[i]->setPosition(legPosition(shoulder));
    }
    const float legLengths[2][2] = {{v.legLengthRight, v.footLengthRight}, {v.legLengthLeft, v.footLengthLeft}};
    for (std::size_t i = 0; i < 2; ++i) {
        legIKSystems[i] = IKSystem::create();
        if (!legIKSystems[i])
            continue;
        // The flag is negated for legs but used as it is for arms, so with the same setting knees
        // and elbows bend in opposite directions.
        const bool inverted = !(i == 0 ? v.invertLegLeft : v.invertLegRight);
        // Joints are added from the hip outwards, with the same lengths that placed the resting
        // foot targets; changing one without the other would bend or overstretch the standing leg.
        legIKSystems[i]->addJoint(thighSprites[i], legLengths[i][0], inverted, 85.0f, 180.0f);
        legIKSystems[i]->addJoint(shinSprites[i], legLengths[i][1], inverted, 150.0f, 0.0f);
        legIKSystems[i]->smoothingRatio = 0.8f;
        addChild(legIKSystems[i].get());
    }
    const float armLengths[2][2] = {{v.shoulderLengthRight, v.armLengthRight},
                                    {v.shoulderLengthLeft, v.armLengthLeft}};
    const engine::Vec2 armTargets[2] = {{38.0f, 12.0f}, {31.0f, 18.0f}};
    for (std::size_t i = 0; i < 2; ++i) {
        armIKSystems[i] = IKSystem::create();
        if (!armIKSystems[i])
            continue;
        const bool inverted = i == 0 ? v.invertArmLeft : v.invertArmRight;
        armIKSystems[i]->addJoint(upperArmSprites[i], armLengths[i][0], inverted, 85.0f, 180.0f);
        armIKSystems[i]->addJoint(lowerArmSprites[i], armLengths[i][1], inverted, 150.0f, 0.0f);
        // The arm chains hang on the upper body and the leg chains on the zombie, each under the
        // same node as the limbs it moves, so targets and limbs share one coordinate space.
        if (body)
            body->addChild(armIKSystems[i].get());
        armIKSystems[i]->setTargetPoint(armTargets[i]);
        armIKSystems[i]->smoothingRatio = 0.1f;
    }
    changeDefaultFace(static_cast<FaceTypes>(6));
    updateMovementSpeed(0.0f);

    auto owner = std::static_pointer_cast<Actor>(sharedSelf());
    // The main body is registered as the root before the torso, which is attached to it as a child
    // part.
    if (mainBody)
        setupRootActorBodyPartWithOwner(owner, mainBody, owner);
    if (torsoBody)
        setupChildActorBodyPartWithOwner(owner, ActorBodyKindTorso, torsoBody, mainBody, upperBodyNode);

    isChasingPlayer = false;
    // Elites count as bosses here, so exactly one of the two flags is set by this test.
    if (info && (info->isBoss || info->isElite))
        isBossZombie = true;
    else
        isRegularZombie = true;
    // Comes last because choosing a first action needs the finished body, speeds and flags.
    decideWhatToDoNext();
    return true;
}

// Gives each foot a motor with a flame, parented foot, motor, flame, so both follow the leg's
// movement. init calls it for template 60, after the shins exist.
void Zombie::addFootMotors()
{
    // The motor and flame are written through references into the members passed in, so the zombie
    // keeps hold of both.
    auto motor = [](const std::shared_ptr<engine::Sprite>& foot, std::shared_ptr<engine::Sprite>& body,
                    std::shared_ptr<engine::Sprite>& flame, int flameZ) {
        body = sprite("vehicle_motor_1.png");
        if (!body)
            return;
        if (foot)
            foot->addChild(body.get(), -1);
        body->setPosition(25, 12);
        body->setRotation(-90.0f);
        // Scale and rotation pass on to the flame as a child: its own 0.8 shows as 0.8 x 0.4 =
        // 0.32 of the picture's size.
        body->setScale(0.4f);
        // Only the width pulses, between 0.4 and 0.368, which is 92 percent; the height stays at
        // 0.4. The flame's pulse uses the same 0.25 and 0.35 second steps, so the two stay
        // together.
        body->runAction(engine::RepeatForever::create(engine::Sequence::create(
            sineInOut(engine::ScaleTo::create(0.25f, 0.4f, 0.4f)), sineInOut(engine::ScaleTo::create(0.35f, 0.368f, 0.4f)))));
        flame = sprite("vehicle_flame.png");
        if (!flame)
            return;
        body->addChild(flame.get(), flameZ);
        flame->setScale(0.8f);
        const auto size = body->getContentSize();
        // Centred on the motor and 26 units down, measured in the motor's own space before its
        // scale and quarter turn are applied.
        flame->setPosition(size.width / 2.0f, size.height / 2.0f - 26.0f);
        flame->runAction(engine::RepeatForever::create(engine::Sequence::create(
            sineInOut(engine::ScaleTo::create(0.25f, 0.8f)), sineInOut(engine::ScaleTo::create(0.35f, 0.64f)))));
    };
    motor(shinSprites[0], vehicleMotorSprite, vehicleFlameSprite, -1);
    motor(shinSprites[1], vehicleMotorSprite2, vehicleFlameSprite2, -2);
}
