/*
 * Builds the gameplay record of a zombie from an actor template, or from a zombie id that is first
 * mapped to its template. The create overloads funnel into the longest one, and that goes through
 * updateInfoWithZombieTemplate, which can also re-template an existing record. The update stores
 * the arguments, resets most traits to defaults and then lets applyTemplateRow overwrite them from
 * the regular, elite, boss or other-kind data. Data rows are found by template, not by zombie id,
 * so a new kind needs both a row and an entry in templateForZombieId.
 */
#include "module/data/tables/ZombieInfoForGameplay.h"

#include "engine/base/Random.h"
#include "module/util/QVAllocator.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

// The values index kLaughSounds, so both lists must keep the same order.
enum Laugh : uint8_t { Yellow, Blue, Green, Pink, White };

constexpr std::array<const char*, 5> kLaughSounds = {
    "vo_zombie_laugh_yellow_01.aifc",
    "vo_zombie_laugh_blue_01.aifc",
    "vo_zombie_laugh_green_01.aifc",
    "vo_zombie_laugh_pink_01.aifc",
    "vo_zombie_laugh_white_01.aifc",
};

constexpr const char* kDefaultPicture = "zombie_end_screen_1_1.png";
constexpr const char* kDefaultWhitePicture = "zombie_end_screen_1_1_white.png";
// Starting value for both notice distances; only boss rows replace it, a few of them with 800.
constexpr float kDefaultNoticeDistance = 600.0f;
constexpr float kBossNetHoldSeconds = 5.0f;
constexpr float kEliteNetHoldSeconds = 5.0f;
constexpr float kEliteSleepSeconds = 3.0f;

/// Traits of the regular kinds 1 to 25, which their elite kinds share.
struct RegularKindRow {
    bool isSmall;
    bool isBig;
    bool canHaveSpecialFeature;
    bool canHaveArmor;
};

// Indexed by kind - 1, so rows must stay in kind order; the elite of a kind reads the same row.
constexpr std::array<RegularKindRow, 25> kRegularKinds = {{
    // small  big    special armour
    {false, false, true, true},   // 1
    {false, false, true, true},   // 2
    {false, false, true, true},   // 3
    {true, false, false, false},  // 4
    {false, true, false, false},  // 5
    {false, false, true, true},   // 6
    {false, false, false, true},  // 7
    {false, false, true, true},   // 8
    {true, false, false, false},  // 9
    {false, true, false, false},  // 10
    {false, false, true, true},   // 11
    {false, false, true, true},   // 12
    {false, false, true, true},   // 13
    {true, false, false, false},  // 14
    {false, true, false, false},  // 15
    {false, false, true, true},   // 16
    {false, false, true, false},  // 17
    {false, false, true, true},   // 18
    {true, false, false, false},  // 19
    {false, true, false, false},  // 20
    {false, false, true, true},   // 21
    {false, false, true, true},   // 22
    {false, false, true, true},   // 23
    {true, false, false, false},  // 24
    {false, true, false, false},  // 25
}};

/// Bosses, boss helpers and the christmas boss phases.
struct BossRow {
    int16_t actorTemplate;
    int16_t zombieId;
    // Differs from zombieId for the numbered bosses: template 48 has id 620 but stored id 7. The
    // helper templates 77, 78 and 79 carry the stored ids of bosses 11, 20 and 25.
    int16_t storedZombieId;
    // False for the helper templates 77 to 79, true for the other rows.
    bool countsAsCatch;
    bool canHaveSpecialFeature;
    bool canHaveArmor;
    bool isAggressive;
    float skillSeconds;
    float skillPauseSeconds;
    float skillRecoverySeconds;
    float tranquilizerSleepSeconds;
    float noticeDistance;
    // Only the middle of the file name: "1_2" becomes zombie_end_screen_1_2.png and
    // zombie_end_screen_1_2_white.png.
    const char* picture;
    Laugh laugh;
    /// Replaces the special feature passed in; 0 keeps it.
    int8_t forcedSpecialFeature;
    // Can only switch the record's flag on; false leaves the flag as it is.
    bool isBig;
};

// Rows are found by their template number, so their order is free, but a template must not appear
// twice: the first match wins.
constexpr BossRow kBosses[] = {
    // template id stored catch special armour aggressive skill pause recovery sleep notice picture laugh feature big
    {42, 501, 1, true, true, true, true, 2, 6, 1.5f, 3, 800, "1_2", Yellow, 0, false},
    {43, 521, 2, true, true, true, true, 10, 8, 1.5f, 3, 800, "2_2", Blue, 0, false},
    {44, 541, 3, true, true, true, true, 3, 6, 1.5f, 3, 800, "3_2", Green, 0, false},
    {45, 560, 4, true, false, false, false, 3, 8, 1.5f, 3, 600, "4", Pink, 0, false},
    {46, 580, 5, true, true, true, true, 2, 8, 1.5f, 3, 600, "5", White, 0, false},
    {47, 600, 6, true, true, true, true, 0, 10, 0, 3, 600, "6", Yellow, 0, false},
    {48, 620, 7, true, true, true, false, 0, 6, 0, 3, 600, "7", Blue, 8, false},
    {49, 640, 8, true, true, true, true, 1, 6, 0.5f, 3, 600, "8", Green, 0, false},
    {50, 660, 9, true, true, true, true, 1.5f, 8, 0.5f, 2, 600, "9", Pink, 0, false},
    {51, 680, 10, true, true, true, true, 2, 8, 2, 3, 600, "10", White, 0, false},
    {52, 700, 11, true, true, true, true, 0, 8, 0, 3, 600, "11", Yellow, 0, false},
    {53, 720, 12, true, true, true, false, 5, 10, 2, 3, 600, "12", Blue, 8, false},
    {54, 740, 13, true, true, true, true, 1, 5, 2, 3, 600, "13", Green, 0, false},
    {55, 760, 14, true, true, true, true, 2, 10, 2, 3, 600, "14", Pink, 0, false},
    {56, 780, 15, true, true, true, true, 1, 10, 2, 3, 600, "15", White, 0, false},
    {57, 800, 16, true, true, true, true, 1, 5, 0.1f, 3, 600, "16", Yellow, 0, false},
    {58, 820, 17, true, true, true, true, 1, 8, 0.1f, 3, 600, "17", Blue, 0, false},
    {59, 840, 18, true, true, true, true, 1, 1, 0.1f, 3, 600, "18", Green, 0, false},
    {60, 860, 19, true, true, true, false, 1, 0.5f, 0.1f, 3, 600, "19", Pink, 0, false},
    {61, 880, 20, true, true, true, true, 1, 10, 0.1f, 3, 600, "20", White, 0, false},
    {62, 900, 21, true, true, true, true, 8, 15, 1.5f, 3, 600, "21", Yellow, 0, false},
    {63, 920, 22, true, true, true, true, 10, 8, 1.5f, 3, 600, "22", Blue, 0, false},
    {64, 940, 23, true, true, true, true, 1, 10, 0.1f, 3, 600, "23", Green, 0, false},
    {65, 960, 24, true, false, false, false, 1, 3, 0.1f, 3, 600, "24", Pink, 0, true},
    {66, 980, 25, true, false, false, true, 1, 7, 0.1f, 3, 600, "25", White, 0, true},
    {77, 701, 11, false, true, true, true, 2, 7, 1.5f, 3, 800, "1_2", Yellow, 0, false},
    {78, 881, 20, false, true, true, true, 0.9f, 3, 0.1f, 3, 600, "18", Green, 0, false},
    {79, 882, 25, false, true, true, true, 1, 7, 0.1f, 3, 600, "25", White, 0, false},
    {117, 5500, 5500, true, true, true, true, 1, 6, 0.1f, 3, 600, "1", White, 0, false},
    {118, 5510, 5510, true, true, true, true, 1, 6, 0.1f, 3, 600, "2", White, 0, false},
};

/// Super, plutonium, mysterious, special and christmas kinds: their own pictures over the defaults.
struct OtherKindRow {
    int16_t actorTemplate;
    // The id the record reports, which need not be the id it was created from: super kind 36 uses
    // template 67, whose record carries id 1.
    int16_t zombieId;
    int16_t storedZombieId;
    // A complete file name, unlike the fragment held in a boss row.
    const char* picture;
    const char* whitePicture;
    Laugh laugh;
    bool isSmall;
    bool isAggressive;
    bool canHaveSpecialFeature;
    bool canHaveArmor;
};

constexpr OtherKindRow kOtherKinds[] = {
    // template id stored picture white-picture laugh small aggressive special armour
    {67, 1, 1, "zombie_special_end_screen_1.png", "zombie_end_screen_1_2_white.png", Yellow, false, false, true, true},
    {68, 2, 2, "zombie_special_end_screen_2.png", "zombie_end_screen_2_2_white.png", Blue, false, false, true, true},
    {69, 3, 3, "zombie_special_end_screen_3.png", "zombie_end_screen_3_2_white.png", Green, false, false, true, true},
    {70, 4, 4, "zombie_special_end_screen_4.png", "zombie_end_screen_4_white.png", Pink, true, false, true, true},
    {71, 4, 4, "zombie_special_end_screen_5.png", "zombie_end_screen_5_white.png", Pink, true, false, true, true},
    {72, 3000, 1, "empty.png", "empty.png", White, false, false, false, false},
    {73, 3001, 1, "empty.png", "empty.png", White, false, false, false, false},
    {74, 3002, 1, "empty.png", "empty.png", White, false, false, false, false},
    {75, 3003, 1, "empty.png", "empty.png", White, false, false, false, false},
    {76, 3004, 1, "empty.png", "empty.png", White, false, false, false, false},
    {105, 31, 31, "zombie_end_screen_Mysterious_1.png", "zombie_end_screen_Mysterious_1_white.png", White, false, false, false, true},
    {106, 32, 32, "zombie_end_screen_Mysterious_2.png", "zombie_end_screen_Mysterious_2_white.png", White, false, false, false, true},
    {107, 33, 33, "zombie_end_screen_Mysterious_3.png", "zombie_end_screen_Mysterious_3_white.png", White, false, false, false, true},
    {108, 34, 34, "zombie_end_screen_Mysterious_4.png", "zombie_end_screen_Mysterious_4_white.png", White, false, false, false, true},
    {109, 35, 35, "zombie_end_screen_Mysterious_5.png", "zombie_end_screen_Mysterious_5_white.png", White, false, false, false, true},
    {110, 26, 26, "zombie_end_screen_101_2.png", "zombie_end_screen_101_2_white.png", Yellow, false, false, true, true},
    {111, 27, 27, "zombie_end_screen_102_2.png", "zombie_end_screen_102_2_white.png", Yellow, false, false, true, true},
    {112, 28, 28, "zombie_end_screen_103_2.png", "zombie_end_screen_103_2_white.png", Pink, false, false, true, true},
    {113, 29, 29, "zombie_end_screen_104_2.png", "zombie_end_screen_104_2_white.png", Pink, false, false, true, true},
    {114, 5000, 5000, "zombie_end_screen_8.png", "zombie_end_screen_8_white.png", Green, false, true, true, true},
    {115, 5010, 5010, "zombie_end_screen_18.png", "zombie_end_screen_18_white.png", Green, false, true, true, true},
    {116, 5020, 5020, "zombie_end_screen_7.png", "zombie_end_screen_7_white.png", Blue, false, true, true, true},
    {119, 11, 11, "zombie_special_end_screen_6.png", "zombie_end_screen_11_white.png", Pink, false, false, true, true},
};

// Indexed by the armour type's value; a new type needs its amount appended here, or it counts as
// 0.
constexpr std::array<int32_t, 13> kArmorAmounts = {0, 1, 8, 6, 10, 8, 12, 6, 10, 8, 12, 15, 20};

/// The regular kind 1 to 25 that a regular template (12, 15, 18, 20 to 41) builds, or 0.
int regularKindForTemplate(int actorTemplate)
{
    // Kinds 1 to 3 have scattered templates; from kind 4 on the template is kind + 16, so 20 gives
    // 4 and 41 gives 25. The 0 for anything else tells the caller to go on looking.
    switch (actorTemplate) {
    case 12: return 1;
    case 15: return 2;
    case 18: return 3;
    default: return actorTemplate >= 20 && actorTemplate <= 41 ? actorTemplate - 16 : 0;
    }
}

/// Pictures and laugh of regular kind k; elite kinds show the same.
void applyRegularKindLook(ZombieInfoForGameplay& info, int kind)
{
    // Kinds 1 to 3 have an extra "_2" in their picture names: kind 2 uses
    // zombie_end_screen_2_2.png, kind 7 zombie_end_screen_7.png.
    const std::string stem = "zombie_end_screen_" + std::to_string(kind) + (kind <= 3 ? "_2" : "");
    info.endScreenPicture = stem + ".png";
    info.endScreenWhitePicture = stem + "_white.png";
    // The laughs repeat every five kinds in the order of Laugh: kind 8 gives 7 % 5 = 2, the green
    // one.
    info.laughSound = kLaughSounds[(kind - 1) % 5];
    const RegularKindRow& row = kRegularKinds[kind - 1];
    // The size flags are only ever raised: a record re-templated from a big boss stays big.
    if (row.isSmall)
        info.isSmallZombie = true;
    if (row.isBig)
        info.isBigZombie = true;
    // These flags are only recorded. A special feature or armour type passed in for a kind that
    // has them off stays in the record.
    info.canHaveSpecialFeature = row.canHaveSpecialFeature;
    info.canHaveArmor = row.canHaveArmor;
}

// Copies a boss row over the defaults. Helpers and christmas bosses come through here as well, so
// they too are marked as bosses and get the boss net time.
void applyBossRow(ZombieInfoForGameplay& info, const BossRow& row)
{
    info.isBoss = true;
    // Bosses are caught and lifted on their own, never with a tesla chain's or a group's catch.
    info.staysOutOfGroupCatches = true;
    info.netHoldSeconds = kBossNetHoldSeconds;
    info.zombieId = static_cast<ZombieIds>(row.zombieId);
    info.storedZombieId = static_cast<ZombieIds>(row.storedZombieId);
    info.countsAsCatch = row.countsAsCatch;
    info.canHaveSpecialFeature = row.canHaveSpecialFeature;
    info.canHaveArmor = row.canHaveArmor;
    info.isAggressive = row.isAggressive;
    info.skillSeconds = row.skillSeconds;
    info.skillPauseSeconds = row.skillPauseSeconds;
    info.skillRecoverySeconds = row.skillRecoverySeconds;
    info.tranquilizerSleepSeconds = row.tranquilizerSleepSeconds;
    info.noticeDistance = row.noticeDistance;
    // The row holds a single distance, which serves both fields; setting only one would leave the
    // other at the default 600.
    info.noticeDistanceMirrored = row.noticeDistance;
    info.endScreenPicture = std::string("zombie_end_screen_") + row.picture + ".png";
    info.endScreenWhitePicture = std::string("zombie_end_screen_") + row.picture + "_white.png";
    info.laughSound = kLaughSounds[row.laugh];
    // Runs after the caller's feature has been stored, so a forced value wins: template 48 ends up
    // with feature 8 whatever was passed in.
    if (row.forcedSpecialFeature != 0)
        info.specialFeature = static_cast<ZombieSpecialFeatures>(row.forcedSpecialFeature);
    if (row.isBig)
        info.isBigZombie = true;
}

// Copies a row of the other kinds over the defaults. Skill times, notice distances and the elite
// and boss flags are not part of these rows and keep the values set before.
void applyOtherKindRow(ZombieInfoForGameplay& info, const OtherKindRow& row)
{
    info.zombieId = static_cast<ZombieIds>(row.zombieId);
    info.storedZombieId = static_cast<ZombieIds>(row.storedZombieId);
    info.endScreenPicture = row.picture;
    info.endScreenWhitePicture = row.whitePicture;
    info.laughSound = kLaughSounds[row.laugh];
    if (row.isSmall)
        info.isSmallZombie = true;
    info.isAggressive = row.isAggressive;
    info.canHaveSpecialFeature = row.canHaveSpecialFeature;
    info.canHaveArmor = row.canHaveArmor;
}

/// Applies the template's own row; templates without one leave the defaults.
void applyTemplateRow(ZombieInfoForGameplay& info, int actorTemplate)
{
    // A draw below 0.5 picks the first subtype, otherwise the second. The ids, pictures and laugh
    // stay at the defaults, and the result can differ each time the template is applied.
    if (actorTemplate == ActorTemplateVariedBody) {
        info.actorSubType = engine::random01() < 0.5 ? ActorSubTypeFirst : ActorSubTypeSecond;
        return;
    }
    // These templates differ from the defaults only in having no idle actions; they still report
    // the first regular kind as their id.
    if (actorTemplate >= 3 && actorTemplate <= 8) {
        info.hasIdleActions = false;
        return;
    }
    // The init statement limits kind to this test; 0 means that the template is not a regular one.
    if (const int kind = regularKindForTemplate(actorTemplate); kind != 0) {
        info.zombieId = static_cast<ZombieIds>(kind);
        info.storedZombieId = static_cast<ZombieIds>(kind);
        applyRegularKindLook(info, kind);
        return;
    }
    if (actorTemplate >= ActorTemplateFirstElite && actorTemplate <= ActorTemplateLastElite) {
        const int kind = actorTemplate - ActorTemplateFirstElite + 1;
        // Elite ids lie 20 apart. The third elite template is kind 3, with id ZombieIdFirstElite +
        // 40 and stored id 3, so an elite is stored under its regular kind.
        info.zombieId = static_cast<ZombieIds>(ZombieIdFirstElite + 20 * (kind - 1));
        info.storedZombieId = static_cast<ZombieIds>(kind);
        applyRegularKindLook(info, kind);
        // Net and sleep times are set for elites here but not for regular kinds, although both
        // share their look and traits.
        info.isElite = true;
        info.netHoldSeconds = kEliteNetHoldSeconds;
        info.tranquilizerSleepSeconds = kEliteSleepSeconds;
        return;
    }
    for (const BossRow& row : kBosses) {
        if (row.actorTemplate == actorTemplate) {
            applyBossRow(info, row);
            return;
        }
    }
    // Reached only when no boss row matched; a template missing here too leaves the record with
    // its defaults.
    for (const OtherKindRow& row : kOtherKinds) {
        if (row.actorTemplate == actorTemplate) {
            applyOtherKindRow(info, row);
            return;
        }
    }
}

/// The template a zombie kind is made from; false for kinds without one.
bool templateForZombieId(int zombieId, int& actorTemplate)
{
    // No zombie is a valid request: it answers true, so createWithZombieId returns a record
    // instead of null.
    if (zombieId == ZombieIdNone) {
        actorTemplate = ActorTemplateNone;
        return true;
    }
    if (zombieId >= ZombieIdFirstRegular && zombieId <= ZombieIdLastRegular) {
        actorTemplate = actorTemplateForRegularKind(zombieId);
        return true;
    }
    if (zombieId >= ZombieIdFirstSpecial && zombieId <= ZombieIdLastSpecial) {
        actorTemplate = ActorTemplateFirstSpecial + zombieId - ZombieIdFirstSpecial;
        return true;
    }
    // The last super kind is excluded because its template does not follow on: kinds 36 to 40 give
    // 67 to 71, but 41 uses 119, set in the switch below. Template 72 belongs to another kind.
    if (zombieId >= ZombieIdFirstSuper && zombieId < ZombieIdLastSuper) {
        actorTemplate = 67 + zombieId - ZombieIdFirstSuper;
        return true;
    }
    // Bosses 1 to 25 use templates 42 to 66.
    if (const int boss = bossNumberForZombieId(zombieId); boss != 0) {
        actorTemplate = ActorTemplateFirstBoss + boss - 1;
        return true;
    }
    // The inverse of the elite branch in applyTemplateRow: kind 3 gives the third elite template,
    // which leads back to the same kind.
    if (const int kind = regularKindForEliteZombieId(zombieId); kind != 0) {
        actorTemplate = ActorTemplateFirstElite + kind - 1;
        return true;
    }
    switch (zombieId) {
    case ZombieIdLastSuper: actorTemplate = 119; return true;
    case 78: actorTemplate = 78; return true;
    case ZombieIdBossHelper1: actorTemplate = 77; return true;
    case ZombieIdBossHelper3: actorTemplate = 79; return true;
    case ZombieIdChristmas1: actorTemplate = 114; return true;
    case ZombieIdChristmas2: actorTemplate = 115; return true;
    case ZombieIdChristmas3: actorTemplate = 116; return true;
    case ZombieIdChristmasBoss1: actorTemplate = 117; return true;
    case ZombieIdChristmasBoss2: actorTemplate = 118; return true;
    default: return false;
    }
}

} // namespace

std::shared_ptr<ZombieInfoForGameplay> ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates actorTemplate)
{
    // Passes the "none" values for features and armour and the "drawn" values for difficulty and
    // health level. The record keeps these as given; no draw for them happens here.
    return createWithZombieTemplate(actorTemplate, ZombieSpecialFeatureNone, ZombieSecondSpecialFeatureNone,
        ArmorTypeNone, ZombieDifficultyDrawn, ZombieHealthDrawn);
}

std::shared_ptr<ZombieInfoForGameplay> ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates actorTemplate,
    ZombieSpecialFeatures specialFeature, ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType)
{
    return createWithZombieTemplate(actorTemplate, specialFeature, secondSpecialFeature, armorType,
        ZombieDifficultyDrawn, ZombieHealthDrawn);
}

std::shared_ptr<ZombieInfoForGameplay> ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates actorTemplate,
    ZombieSpecialFeatures specialFeature, ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType,
    ZombieDifficyltyLevel difficulty)
{
    return createWithZombieTemplate(actorTemplate, specialFeature, secondSpecialFeature, armorType, difficulty,
        ZombieHealthDrawn);
}

std::shared_ptr<ZombieInfoForGameplay> ZombieInfoForGameplay::createWithZombieTemplate(ActorTemplates actorTemplate,
    ZombieSpecialFeatures specialFeature, ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType,
    ZombieDifficyltyLevel difficulty, ZombieHealthLevel healthLevel)
{
    std::shared_ptr<ZombieInfoForGameplay> info = qv_managed_allocator<ZombieInfoForGameplay>::alloc();
    info->initWithZombieTemplate(actorTemplate, specialFeature, secondSpecialFeature, armorType, difficulty, healthLevel);
    return info;
}

// Null for an id without a template, so callers must check the result. Features, armour,
// difficulty and health level take the defaults of the shortest template overload.
std::shared_ptr<ZombieInfoForGameplay> ZombieInfoForGameplay::createWithZombieId(ZombieIds zombieId)
{
    int actorTemplate = ActorTemplateNone;
    if (!templateForZombieId(zombieId, actorTemplate))
        return nullptr;
    return createWithZombieTemplate(static_cast<ActorTemplates>(actorTemplate));
}

void ZombieInfoForGameplay::initWithZombieTemplate(ActorTemplates actorTemplate, ZombieSpecialFeatures specialFeature,
    ZombieSecondSpecialFeatures secondSpecialFeature, ArmorTypes armorType, ZombieDifficyltyLevel difficulty,
    ZombieHealthLevel healthLevel)
{
    // A new record and a re-templated one are filled by the same code, so a default changed there
    // applies to both.
    updateInfoWithZombieTemplate(actorTemplate, specialFeature, secondSpecialFeature, armorType, difficulty, healthLevel);
}

void ZombieInfoForGameplay::updateInfoWithZombieTemplate(ActorTemplates actorTemplate,
    ZombieSpecialFeatures specialFeatureValue, ZombieSecondSpecialFeatures secondSpecialFeatureValue,
    ArmorTypes armorTypeValue, ZombieDifficyltyLevel difficultyValue, ZombieHealthLevel healthLevelValue)
{
    // The parameter hides the field of the same name, hence the explicit this.
    this->actorTemplate = actorTemplate;
    actorSubType = ActorSubTypeNone;
    hasHalloweenMask = false;
    specialFeature = specialFeatureValue;
    secondSpecialFeature = secondSpecialFeatureValue;
    armorType = armorTypeValue;
    difficulty = difficultyValue;
    healthLevel = healthLevelValue;

    // These resets clear what a previous template left behind and must come before the row is
    // applied: a boss turned into a regular kind would otherwise keep isBoss and its skill times.
    countsAsCatch = true;
    canHaveSpecialFeature = true;
    canHaveArmor = true;
    hasIdleActions = true;
    isElite = false;
    isBoss = false;
    staysOutOfGroupCatches = false;
    staysOutOfGroupLifts = false;
    liftsByBalloon = false;
    isAggressive = false;
    skillSeconds = 0.0f;
    skillPauseSeconds = 0.0f;
    // Templates that set no id of their own, such as the varied body, therefore report the first
    // regular kind, with the matching default pictures and the yellow laugh.
    zombieId = ZombieIdFirstRegular;
    storedZombieId = ZombieIdFirstRegular;
    endScreenPicture = kDefaultPicture;
    endScreenWhitePicture = kDefaultWhitePicture;
    laughSound = kLaughSounds[Yellow];
    noticeDistance = kDefaultNoticeDistance;
    noticeDistanceMirrored = kDefaultNoticeDistance;

    // Has to follow the stored arguments and the defaults, since a row replaces only part of them
    // and may override the special feature.
    applyTemplateRow(*this, actorTemplate);

    // Only the varied body chooses a subtype in its row; the others arrive here with none and get
    // the first.
    if (actorSubType == ActorSubTypeNone)
        actorSubType = ActorSubTypeFirst;
}

int32_t ZombieInfoForGameplay::armorAmountWithArmorType(ArmorTypes armorType)
{
    // A value outside the table yields 0 instead of reading past its end. Type 2 gives 8 and type
    // 12 gives 20, while 13 or a negative value gives 0.
    if (armorType < 0 || static_cast<std::size_t>(armorType) >= kArmorAmounts.size())
        return 0;
    return kArmorAmounts[armorType];
}
