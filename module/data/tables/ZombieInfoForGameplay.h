#pragma once
// The gameplay record every hunt zombie is made from, built in code from a body template.

#include "module/data/tables/ActorTemplates.h"
#include "module/data/tables/ZombieKinds.h"

#include <array>
#include <memory>
#include <string>

/// One zombie's gameplay parameters. Holders share one record, so a setter called by one holder (the
/// zombie dropping its broken armour) is seen by all. Every factory call builds a fresh record.
class ZombieInfoForGameplay {
public:
    /// A new record with the template applied and every modifier 0.
    static std::shared_ptr<ZombieInfoForGameplay> createWithZombieTemplate(ActorTemplates actorTemplate);
    /// A new record; difficulty and health grade 0 (drawn at spawn).
    static std::shared_ptr<ZombieInfoForGameplay> createWithZombieTemplate(ActorTemplates actorTemplate,
        ZombieSpecialFeatures specialFeature, ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType);
    /// A new record; health grade 0 (drawn at spawn).
    static std::shared_ptr<ZombieInfoForGameplay> createWithZombieTemplate(ActorTemplates actorTemplate,
        ZombieSpecialFeatures specialFeature, ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType,
        ZombieDifficyltyLevel difficulty);
    /// A new record with every value given.
    static std::shared_ptr<ZombieInfoForGameplay> createWithZombieTemplate(ActorTemplates actorTemplate,
        ZombieSpecialFeatures specialFeature, ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType,
        ZombieDifficyltyLevel difficulty, ZombieHealthLevel healthLevel);
    /// The record of a zombie kind, made from the kind's template; empty for a kind without one
    /// (mysterious and plutonium kinds are made from their templates directly).
    static std::shared_ptr<ZombieInfoForGameplay> createWithZombieId(ZombieIds zombieId);

    /// Applies a template to this record (the same as `updateInfoWithZombieTemplate`).
    void initWithZombieTemplate(ActorTemplates actorTemplate, ZombieSpecialFeatures specialFeature,
        ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType, ZombieDifficyltyLevel difficulty,
        ZombieHealthLevel healthLevel);
    /// Fills the record from the template. Keeps the small and big flags, the skill recovery, net hold and
    /// sleep seconds of what the record held before; resets everything else.
    void updateInfoWithZombieTemplate(ActorTemplates actorTemplate, ZombieSpecialFeatures specialFeature,
        ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType, ZombieDifficyltyLevel difficulty,
        ZombieHealthLevel healthLevel);

    void updateArmor(ArmorTypes value) { armorType = value; }
    void updateSpecialFeature(ZombieSpecialFeatures value) { specialFeature = value; }
    void updateSecondSpecialFeature(ZombieSecondSpecialFeatures value) { secondSpecialFeature = value; }
    void updateDifficulty(ZombieDifficyltyLevel value) { difficulty = value; }
    void updateHealthLevel(ZombieHealthLevel value) { healthLevel = value; }
    void updateHalloweenMask(bool value) { hasHalloweenMask = value; }
    /// Kept for callers that describe a zombie while debugging; it shows nothing.
    void printDescription() const {}

    /// Armour points of an armour type; 0 for types without armour.
    static int32_t armorAmountWithArmorType(ArmorTypes armorType);

    /// How many zombies of a kind to add to a random group, given the number of kinds in the caller's list
    /// of unlocked kinds of the area; reads the player's zombie-count bonus and draws from `lrand48`.
    static int32_t zombieCountWithZombieId(ZombieIds zombieId, int listSize, ZombieCountModifiers modifier);
    /// The kind's weight in weighted random picks; 0 for kinds that are never picked.
    static float zombieRandomProbability(ZombieIds zombieId);

    std::string endScreenPicture;
    std::string endScreenWhitePicture;
    std::string laughSound;
    bool countsAsCatch = false;
    bool canHaveSpecialFeature = false;
    bool canHaveArmor = false;
    bool hasIdleActions = false;
    bool isSmallZombie = false;
    bool isBigZombie = false;
    bool isElite = false;
    bool isBoss = false;
    bool isAggressive = false;
    float skillSeconds = 0.0f;
    float skillPauseSeconds = 0.0f;
    float skillRecoverySeconds = 0.0f;
    float netHoldSeconds = 0.0f;
    float tranquilizerSleepSeconds = 0.0f;
    ActorTemplates actorTemplate = ActorTemplateNone;
    ActorSubTypes actorSubType = ActorSubTypeNone;
    ZombieDifficyltyLevel difficulty = ZombieDifficultyDrawn;
    ZombieHealthLevel healthLevel = ZombieHealthDrawn;
    ZombieIds zombieId = ZombieIdNone;
    ZombieIds storedZombieId = ZombieIdNone;
    ArmorTypes armorType = ArmorTypeNone;
    ZombieSpecialFeatures specialFeature = ZombieSpecialFeatureNone;
    ZombieSecondSpecialFeatures secondSpecialFeature = ZombieSecondSpecialFeatureNone;
    float noticeDistance = 0.0f;
    float noticeDistanceMirrored = 0.0f;
    bool hasHalloweenMask = false;
    /// Kept out of the tesla chain's catches and of group lifts, or only of group lifts (the nets link neither).
    /// No template sets the second yet: it stays false.
    bool staysOutOfGroupCatches = false;
    bool staysOutOfGroupLifts = false;
    /// A harpoon catch of this zombie goes up by balloon.
    bool liftsByBalloon = false;
    /// The design's two cliff-return flags, told apart nowhere: either sends the zombie back up from a cliff
    /// pit's bottom instead of out of the hunt. No template sets them.
    std::array<bool, 2> cliffReturn{};
    bool climbsBackFromCliff() const { return cliffReturn[0] || cliffReturn[1]; }
    /// Quality (1 to 5) and level of the stored zombie made for this catch, written by the storing rules.
    int32_t quality = 1;
    int32_t level = 1;

protected:
    ZombieInfoForGameplay() = default;
};
