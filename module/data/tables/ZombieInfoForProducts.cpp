/*
 * Turns a zombie id into the template, pictures, area theme and stored-count thresholds used to
 * show that kind, and also answers its unlock level and display name. `infoWithZombieId` makes a
 * record and hands it to `initWithZombieId`, which first writes defaults over the fields and then
 * lets one helper, picked by id range or table row, replace them. The helpers rely on that reset,
 * because some leave fields such as the green icon untouched. Unlock levels and names are looked
 * up separately from the id alone and need no record.
 */
#include "module/data/tables/ZombieInfoForProducts.h"

#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"

#include <array>
#include <string>

namespace {

// Head shown for an id that no helper recognises; the other pictures then stay empty.
constexpr const char* kNoZombieHead = "gameplay_end_no_zombies_icon.png";

struct Thresholds {
    int8_t few;
    int8_t many;
};

// Regular kinds 1 to 25.
constexpr std::array<Thresholds, 25> kRegularThresholds = {{
    {4, 6}, {4, 6}, {2, 4}, {2, 4}, {2, 2},  // swamp
    {4, 6}, {4, 6}, {2, 4}, {1, 3}, {1, 1},  // beach
    {4, 6}, {4, 6}, {4, 6}, {1, 3}, {1, 1},  // snow
    {4, 6}, {4, 6}, {4, 6}, {1, 3}, {1, 1},  // city
    {4, 6}, {4, 6}, {4, 6}, {1, 3}, {1, 1},  // lagoon
}};

/// Kinds with pictures of a regular kind: super kinds, the first bosses and the christmas kinds.
struct BorrowedLookRow {
    int16_t zombieId;
    int16_t actorTemplate;
    int8_t lookOfKind;
    // When false, `machineIconGreen` keeps the empty string set by the reset.
    bool withGreenIcon;
    int8_t theme;
    Thresholds thresholds;
};

// Searched only for ids that fall outside the regular, special, mysterious and super ranges and
// that `regularKindForEliteZombieId` answers with 0. A row for any other id would have no effect.
constexpr BorrowedLookRow kBorrowedLooks[] = {
    {501, 42, 1, false, WorldThemeSwamp, {4, 6}},
    {560, 45, 4, false, WorldThemeSwamp, {1, 3}},
    {5000, 114, 8, true, WorldThemeChristmas, {2, 4}},
    {5010, 115, 18, true, WorldThemeChristmas, {4, 6}},
    {5020, 116, 7, true, WorldThemeChristmas, {4, 6}},
    {5500, 117, 7, true, WorldThemeChristmas, {4, 6}},
    {5510, 118, 7, true, WorldThemeChristmas, {4, 6}},
};

/// The super kinds 36 to 41: their template and the regular kind whose grey head and machine icons they show.
struct SuperKindRow {
    int16_t actorTemplate;
    int8_t lookOfKind;
};

// Indexed by the distance from `ZombieIdFirstSuper` without a bounds check, so row order must
// follow the ids and the table must cover the whole super range.
constexpr std::array<SuperKindRow, 6> kSuperKinds = {{{12, 1}, {15, 2}, {18, 3}, {20, 4}, {21, 5}, {22, 11}}};

struct UnlockRow {
    int8_t playerLevel;
    // Shorter rows are padded with zeros, which the lookup has to skip. Eight is the longest row
    // at present (level 10); a longer one needs a larger array.
    std::array<int16_t, 8> zombieIds;
};

// Every kind not listed unlocks at 0.
constexpr UnlockRow kUnlockLevels[] = {
    {4, {2, 4020}},
    {7, {3, 4040}},
    {10, {501, 521, 541, 3000, 3001, 3002, 3003, 3004}},
    {12, {4, 560, 4060, 5000, 5010, 5020, 5500, 5510}},
    {16, {5, 580, 4080}},
    {18, {6, 600, 4100}},
    {19, {7, 620, 4120}},
    {20, {31}},
    {22, {8, 640, 4140}},
    {26, {9, 660, 4160}},
    {30, {10, 680, 4180}},
    {32, {11, 32, 700, 4200}},
    {33, {13, 740, 4240}},
    {36, {12, 720, 4220}},
    {40, {14, 760, 4260}},
    {44, {15, 780, 4280}},
    {46, {16, 33, 800, 4300}},
    {48, {17, 820, 4320}},
    {52, {18, 840, 4340}},
    {56, {19, 860, 4360}},
    {60, {20, 880, 4380}},
    {68, {21, 34, 900, 4400}},
    {70, {22, 920, 4420}},
    {73, {23, 940, 4440}},
    {77, {24, 960, 4460}},
    {81, {25, 980, 4480}},
    {82, {26, 35}},
    {88, {27}},
    {94, {28}},
    {100, {29}},
};

// The position is the distance from `ZombieIdFirstPlutonium`, so the order must follow the ids.
constexpr std::array<const char*, 5> kPlutoniumNames = {
    "plutonium swamp", "plutonium beach", "plutonium snow", "plutonium city", "plutonium lagoon",
};

// Areas are blocks of five kinds: 5 gives (5 - 1) / 5 = 0 and 6 gives 1. This depends on the first
// `WorldThemes` values being numbered in the same order as the threshold rows.
WorldThemes areaOfRegularKind(int kind)
{
    return static_cast<WorldThemes>((kind - 1) / 5);
}

/// The head, grey head and machine icons of a picture number (a regular kind, or 101 to 104).
void applyPictures(ZombieInfoForProducts& info, int number, bool withGreenIcon, const char* greenSuffix = ".png")
{
    const std::string n = std::to_string(number);
    info.headPicture = "zombie_head_" + n + ".png";
    info.greyHeadPicture = "zombie_head_" + n + "_grey.png";
    info.machineIcon = "zombie_icon_" + n + "_on_machine.png";
    info.machineIconGrey = "zombie_icon_" + n + "_on_machine_grey.png";
    if (withGreenIcon)
        info.machineIconGreen = "zombie_icon_" + n + "_on_machine_green" + greenSuffix;
}

// Expects a kind from 1 to 25, as `kind - 1` indexes the threshold table directly.
void applyRegularKind(ZombieInfoForProducts& info, int kind)
{
    info.actorTemplate = static_cast<ActorTemplates>(actorTemplateForRegularKind(kind));
    // Kind 17 has no green machine icon.
    applyPictures(info, kind, kind != 17);
    info.theme = areaOfRegularKind(kind);
    info.fewStoredThreshold = kRegularThresholds[kind - 1].few;
    info.manyStoredThreshold = kRegularThresholds[kind - 1].many;
}

// Takes the regular kind behind the elite id, not the id itself, and shows that kind's pictures
// without a green icon.
void applyEliteKind(ZombieInfoForProducts& info, int kind)
{
    applyPictures(info, kind, false);
    info.actorTemplate = static_cast<ActorTemplates>(ActorTemplateFirstElite + kind - 1);
    info.theme = areaOfRegularKind(kind);
    Thresholds thresholds = kRegularThresholds[kind - 1];
    // Kinds 4 and 5 use lower thresholds than their regular forms: {2, 4} becomes {1, 3} and {2,
    // 2} becomes {1, 1}.
    if (kind == 4)
        thresholds = {1, 3};
    else if (kind == 5)
        thresholds = {1, 1};
    info.fewStoredThreshold = thresholds.few;
    info.manyStoredThreshold = thresholds.many;
}

void applySpecialKind(ZombieInfoForProducts& info, int zombieId)
{
    // One offset drives template, picture and theme. Offset 2, for example, gives the third
    // special template, picture number 103 and theme value 2.
    const int index = zombieId - ZombieIdFirstSpecial;
    info.actorTemplate = static_cast<ActorTemplates>(ActorTemplateFirstSpecial + index);
    // The green icons of the special kinds have a blank before the extension.
    applyPictures(info, 101 + index, true, " .png");
    info.theme = static_cast<WorldThemes>(index);
    info.fewStoredThreshold = 4;
    info.manyStoredThreshold = 6;
}

void applyMysteriousKind(ZombieInfoForProducts& info, int zombieId)
{
    const int index = zombieId - ZombieIdFirstMysterious;
    const std::string head = "zombie_head_Mysterious_" + std::to_string(index + 1) + ".png";
    info.actorTemplate = static_cast<ActorTemplates>(ActorTemplateFirstMysterious + index);
    // One picture serves as the head and as all three machine icons; only the grey head has its
    // own file.
    info.headPicture = head;
    info.machineIcon = head;
    info.machineIconGrey = head;
    info.machineIconGreen = head;
    info.greyHeadPicture = "zombie_head_Mysterious_" + std::to_string(index + 1) + "_grey.png";
    info.theme = static_cast<WorldThemes>(index);
    info.fewStoredThreshold = 1;
    info.manyStoredThreshold = 1;
    info.isMysterious = true;
}

void applySuperKind(ZombieInfoForProducts& info, int zombieId)
{
    const int index = zombieId - ZombieIdFirstSuper;
    const SuperKindRow& row = kSuperKinds[index];
    info.actorTemplate = static_cast<ActorTemplates>(row.actorTemplate);
    applyPictures(info, row.lookOfKind, false);
    // Must follow `applyPictures`, which has just set the regular kind's head. Id 41 has index 5,
    // so it shows `zombie_head_special_6.png` but keeps the grey head and machine icons of kind
    // 11.
    info.headPicture = "zombie_head_special_" + std::to_string(index + 1) + ".png";
    info.theme = WorldThemeSwamp;
    info.fewStoredThreshold = 1;
    info.manyStoredThreshold = 1;
}

// Copies the first row with this id and returns true; without a match it returns false and leaves
// the record as it was.
bool applyBorrowedLook(ZombieInfoForProducts& info, int zombieId)
{
    for (const BorrowedLookRow& row : kBorrowedLooks) {
        if (row.zombieId != zombieId)
            continue;
        info.actorTemplate = static_cast<ActorTemplates>(row.actorTemplate);
        applyPictures(info, row.lookOfKind, row.withGreenIcon);
        info.theme = static_cast<WorldThemes>(row.theme);
        info.fewStoredThreshold = row.thresholds.few;
        info.manyStoredThreshold = row.thresholds.many;
        return true;
    }
    return false;
}

} // namespace

std::shared_ptr<ZombieInfoForProducts> ZombieInfoForProducts::infoWithZombieId(ZombieIds zombieId)
{
    std::shared_ptr<ZombieInfoForProducts> info = qv_managed_allocator<ZombieInfoForProducts>::alloc();
    info->initWithZombieId(zombieId);
    return info;
}

void ZombieInfoForProducts::initWithZombieId(ZombieIds id)
{
    // Everything is reset before a helper runs, so calling this again on a used record leaves no
    // picture or flag from the previous kind. An id without a helper keeps these values, including
    // thresholds 4 and 8.
    zombieId = id;
    actorTemplate = static_cast<ActorTemplates>(12);
    fewStoredThreshold = 4;
    manyStoredThreshold = 8;
    headPicture = kNoZombieHead;
    greyHeadPicture.clear();
    machineIcon.clear();
    machineIconGrey.clear();
    machineIconGreen.clear();
    theme = WorldThemeAll;
    isMysterious = false;

    // The ranges are tested before the elite lookup, and the borrowed looks come last. The result
    // of `applyBorrowedLook` can be ignored because a miss simply keeps the defaults.
    if (id >= ZombieIdFirstRegular && id <= ZombieIdLastRegular)
        applyRegularKind(*this, id);
    else if (id >= ZombieIdFirstSpecial && id <= ZombieIdLastSpecial)
        applySpecialKind(*this, id);
    else if (id >= ZombieIdFirstMysterious && id <= ZombieIdLastMysterious)
        applyMysteriousKind(*this, id);
    else if (id >= ZombieIdFirstSuper && id <= ZombieIdLastSuper)
        applySuperKind(*this, id);
    else if (const int kind = regularKindForEliteZombieId(id); kind != 0)
        applyEliteKind(*this, kind);
    else
        applyBorrowedLook(*this, id);
}

// Scans the rows in order and returns the level of the first one holding the id: 4060 is found in
// the row for level 12. A result of 0 covers both kinds open from the start and unknown ids.
int32_t ZombieInfoForProducts::levelWhenZombieUnlocksWithZombieId(ZombieIds zombieId)
{
    for (const UnlockRow& row : kUnlockLevels) {
        for (int16_t id : row.zombieIds) {
            // Without the zero test, id 0 would match the padding of the first row and unlock at
            // level 4.
            if (id != 0 && id == zombieId)
                return row.playerLevel;
        }
    }
    return 0;
}

// Builds a text key from the id range and has `TextManager` resolve it. Plutonium names are
// returned straight from the table, and an id that fits no case gives an empty string; neither
// reaches the text manager. Special kinds are numbered from 101, mysterious and super kinds from
// 1, so the second super kind uses `TEXT_SUPER_ZOMBIE_NAME_2`.
std::string ZombieInfoForProducts::zombieNameWithId(ZombieIds zombieId)
{
    std::string key;
    if (zombieId >= ZombieIdFirstRegular && zombieId <= ZombieIdLastRegular)
        key = "TEXT_ZOMBIE_NAME_" + std::to_string(zombieId);
    else if (zombieId >= ZombieIdFirstSpecial && zombieId <= ZombieIdLastSpecial)
        key = "TEXT_ZOMBIE_NAME_" + std::to_string(101 + zombieId - ZombieIdFirstSpecial);
    else if (zombieId >= ZombieIdFirstMysterious && zombieId <= ZombieIdLastMysterious)
        key = "TEXT_ZOMBIE_NAME_MYSTERIOUS_" + std::to_string(1 + zombieId - ZombieIdFirstMysterious);
    else if (zombieId >= ZombieIdFirstSuper && zombieId <= ZombieIdLastSuper)
        key = "TEXT_SUPER_ZOMBIE_NAME_" + std::to_string(1 + zombieId - ZombieIdFirstSuper);
    else if (const int boss = bossNumberForZombieId(zombieId); boss != 0)
        key = "TEXT_BOSS_CARD_NAME_" + std::to_string(boss);
    else if (zombieId >= ZombieIdFirstPlutonium && zombieId <= ZombieIdLastPlutonium)
        return kPlutoniumNames[zombieId - ZombieIdFirstPlutonium];
    else
        return {};
    return TextManager::sharedManager()->localizedStringForKey(key);
}
