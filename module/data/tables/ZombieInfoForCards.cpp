/*
 * Turns a zombie id into a finished collection card. cardContentForZombieId finds the id's family
 * and composes picture names, text keys, stars and an area index from it; initWithZombieId then
 * looks the keys up in the text manager and takes tint and area name from kAreas. The star tables
 * are indexed by position within a family, so each table must stay in id order and as long as its
 * family.
 */
#include "module/data/tables/ZombieInfoForCards.h"

#include "module/data/tables/WorldThemes.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextManager.h"

#include <array>
#include <string>

namespace {

constexpr int32_t kDefaultStars = 3;

// Rows are indexed by the theme value, 0 to 4, so their order must follow WorldThemes.
struct AreaRow {
    engine::Color3B color;
    const char* textKey;
};

// Swamp, beach, snow, city, lagoon.
constexpr std::array<AreaRow, 5> kAreas = {{
    {{194, 247, 255}, "TEXT_WORLD_MAP_LEVEL_THEME_SWAMP"},
    {{255, 246, 224}, "TEXT_WORLD_MAP_LEVEL_THEME_BEACH"},
    {{190, 210, 255}, "TEXT_WORLD_MAP_LEVEL_THEME_SNOW"},
    {{240, 180, 200}, "TEXT_WORLD_MAP_LEVEL_THEME_CITY"},
    {{205, 190, 255}, "TEXT_WORLD_MAP_LEVEL_THEME_LAGOON"},
}};

// Indexed by kind - 1: kind 7 reads the second beach entry, 2 stars.
constexpr std::array<int8_t, 25> kRegularStars = {
    2, 3, 4, 2, 5,  // swamp
    3, 2, 2, 1, 4,  // beach
    2, 3, 2, 1, 4,  // snow
    2, 3, 2, 1, 4,  // city
    2, 3, 2, 1, 4,  // lagoon
};
constexpr std::array<int8_t, 4> kSpecialStars = {3, 3, 4, 4};
constexpr int8_t kMysteriousStars = 5;
constexpr std::array<int8_t, 6> kSuperStars = {2, 3, 4, 2, 2, 2};
constexpr std::array<int8_t, 25> kBossStars = {
    1, 3, 2, 2, 3,  // swamp
    3, 3, 3, 3, 4,  // beach
    4, 3, 4, 4, 3,  // snow
    3, 3, 4, 4, 5,  // city
    2, 3, 2, 1, 4,  // lagoon
};

constexpr std::array<const char*, 5> kMysteriousCardKeys = {
    "TEXT_MYSTERIOUS_CARD_SWAMP", "TEXT_MYSTERIOUS_CARD_BEACH", "TEXT_MYSTERIOUS_CARD_SNOW",
    "TEXT_MYSTERIOUS_CARD_CITY", "TEXT_MYSTERIOUS_CARD_LAGOON",
};
// Title pictures of the super kinds 36 to 41.
constexpr std::array<int8_t, 6> kSuperTitleNumbers = {1, 4, 3, 2, 5, 6};

/// Pictures, text keys, stars and area of one card.
struct CardContent {
    std::string graphicsPicture;
    std::string titlePicture;
    std::string cardKey;
    std::string tasteKey;
    std::string nameKey;
    int stars = kDefaultStars;
    // Stays -1 only while no family has matched; it must not be used as an index into kAreas.
    int area = -1;
};

// Tries the id families in turn and fills the card by position, so the braces must follow the
// field order of CardContent. Answers false, with the card untouched, for an id outside all of
// them.
bool cardContentForZombieId(int zombieId, CardContent& card)
{
    if (zombieId >= ZombieIdFirstRegular && zombieId <= ZombieIdLastRegular) {
        const std::string k = std::to_string(zombieId);
        // Five kinds make up an area: kind 7 gives (7 - 1) / 5 = 1, the beach.
        card = {"zombie_graphics_" + k + ".png", "zombie_title_" + k + ".png", "TEXT_ZOMBIE_CARD_" + k,
            "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_" + k, "TEXT_ZOMBIE_NAME_" + k, kRegularStars[zombieId - 1],
            (zombieId - 1) / 5};
        return true;
    }
    if (zombieId >= ZombieIdFirstSpecial && zombieId <= ZombieIdLastSpecial) {
        const int index = zombieId - ZombieIdFirstSpecial;
        // Pictures and keys of these kinds count from 101: kind 28 has index 2 and uses 103, 4
        // stars and the snow area.
        const std::string n = std::to_string(101 + index);
        card = {"zombie_graphics_" + n + ".png", "zombie_title_" + n + ".png", "TEXT_ZOMBIE_CARD_" + n,
            "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_" + n, "TEXT_ZOMBIE_NAME_" + n, kSpecialStars[index], index};
        return true;
    }
    if (zombieId >= ZombieIdFirstMysterious && zombieId <= ZombieIdLastMysterious) {
        const int index = zombieId - ZombieIdFirstMysterious;
        const std::string n = std::to_string(index + 1);
        card = {"zombie_graphics_Mysterious_" + n + ".png", "zombie_title_Mysterious_" + n + ".png",
            kMysteriousCardKeys[index], "TEXT_ZOMBIE_CARD_ZOMBIE_MYSTERIOUS_TASTE_" + n,
            "TEXT_ZOMBIE_NAME_MYSTERIOUS_" + n, kMysteriousStars, index};
        return true;
    }
    if (zombieId >= ZombieIdFirstSuper && zombieId <= ZombieIdLastSuper) {
        // The title number comes from its own table while the rest uses the position: kind 37 has
        // index 1, so graphics 5star_2 but special title 4. Its name key is TEXT_ZOMBIE_NAME_2,
        // which regular kind 2 uses too.
        const int index = zombieId - ZombieIdFirstSuper;
        const std::string m = std::to_string(index + 1);
        card = {"zombie_graphics_5star_" + m + ".png",
            "zombie_special_title_" + std::to_string(kSuperTitleNumbers[index]) + ".png",
            "TEXT_SUPER_ZOMBIE_NAME_DESC_" + m, "TEXT_SUPER_ZOMBIE_CARD_SKILL_" + m, "TEXT_ZOMBIE_NAME_" + m,
            kSuperStars[index], WorldThemeSwamp};
        return true;
    }
    // Boss 7 reads entry 6, 3 stars, and area (7 - 1) / 5 = 1, the beach.
    if (const int boss = bossNumberForZombieId(zombieId); boss != 0) {
        const std::string n = std::to_string(boss);
        card = {"zombie_graphics_boss_" + n + ".png", "boss_title_" + n + ".png", "TEXT_BOSS_CARD_" + n,
            "TEXT_BOSS_CARD_BOSS_SKILL_" + n, "TEXT_BOSS_CARD_NAME_" + n, kBossStars[boss - 1], (boss - 1) / 5};
        return true;
    }
    return false;
}

} // namespace

std::shared_ptr<ZombieInfoForCards> ZombieInfoForCards::infoWithZombieId(ZombieIds zombieId)
{
    std::shared_ptr<ZombieInfoForCards> info = qv_managed_allocator<ZombieInfoForCards>::alloc();
    if (!info->initWithZombieId(zombieId))
        return nullptr;
    return info;
}

bool ZombieInfoForCards::initWithZombieId(ZombieIds id)
{
    zombieId = id;
    stars = kDefaultStars;
    CardContent card;
    // A kind without a card keeps the other fields as they are; the empty texts and black tint are
    // those of a new record.
    if (!cardContentForZombieId(id, card))
        return true;
    const TextManager* texts = TextManager::sharedManager();
    graphicsPicture = card.graphicsPicture;
    titlePicture = card.titlePicture;
    cardText = texts->localizedStringForKey(card.cardKey);
    tasteText = texts->localizedStringForKey(card.tasteKey);
    nameText = texts->localizedStringForKey(card.nameKey);
    stars = card.stars;
    themeColor = kAreas[card.area].color;
    themeText = texts->localizedStringForKey(kAreas[card.area].textKey);
    return true;
}
