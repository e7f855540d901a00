/*
 * Checks the card record looked up for a zombie id: its pictures, localised texts, star count and
 * area tint. One test walks a table of kinds that have a card, the other a list of ids that have
 * none and get a default record. Expected texts are stored as keys and resolved through the shared
 * text manager during the test, so the table does not depend on the wording of a language.
 */
#include "tests/support/PlayerDataFixture.h"

#include "module/data/tables/ZombieInfoForCards.h"

#include "module/util/TextManager.h"

#include <gtest/gtest.h>

namespace {

// The unnamed namespace keeps this helper local to its source file, so another test file can
// define the same name without a link clash.
std::string text(const std::string& key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

struct CardCase {
    int zombieId;
    const char* graphics;
    const char* title;
    const char* cardKey;
    const char* tasteKey;
    const char* nameKey;
    int stars;
    const char* areaKey;
    // The tint goes with areaKey: rows that share an area also share the colour, so a new row for
    // a known area should repeat both.
    engine::Color3B tint;
};

DATA_TEST(ZombieInfoForCards, Rows)
{
    // The number in a picture name or key is not always the id. Kind 29 uses 104, and boss 880
    // uses (880 - 500) / 20 + 1 = 20. Kinds 37 and 39 use 2 and 4 for the graphics but 4 and 2 for
    // the title, so the title number cannot be derived from the graphics number.
    const CardCase cases[] = {
        {1, "zombie_graphics_1.png", "zombie_title_1.png", "TEXT_ZOMBIE_CARD_1", "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_1",
            "TEXT_ZOMBIE_NAME_1", 2, "TEXT_WORLD_MAP_LEVEL_THEME_SWAMP", {194, 247, 255}},
        {9, "zombie_graphics_9.png", "zombie_title_9.png", "TEXT_ZOMBIE_CARD_9", "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_9",
            "TEXT_ZOMBIE_NAME_9", 1, "TEXT_WORLD_MAP_LEVEL_THEME_BEACH", {255, 246, 224}},
        {25, "zombie_graphics_25.png", "zombie_title_25.png", "TEXT_ZOMBIE_CARD_25", "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_25",
            "TEXT_ZOMBIE_NAME_25", 4, "TEXT_WORLD_MAP_LEVEL_THEME_LAGOON", {205, 190, 255}},
        {29, "zombie_graphics_104.png", "zombie_title_104.png", "TEXT_ZOMBIE_CARD_104",
            "TEXT_ZOMBIE_CARD_ZOMBIE_TASTE_104", "TEXT_ZOMBIE_NAME_104", 4, "TEXT_WORLD_MAP_LEVEL_THEME_CITY",
            {240, 180, 200}},
        {34, "zombie_graphics_Mysterious_4.png", "zombie_title_Mysterious_4.png", "TEXT_MYSTERIOUS_CARD_CITY",
            "TEXT_ZOMBIE_CARD_ZOMBIE_MYSTERIOUS_TASTE_4", "TEXT_ZOMBIE_NAME_MYSTERIOUS_4", 5,
            "TEXT_WORLD_MAP_LEVEL_THEME_CITY", {240, 180, 200}},
        {37, "zombie_graphics_5star_2.png", "zombie_special_title_4.png", "TEXT_SUPER_ZOMBIE_NAME_DESC_2",
            "TEXT_SUPER_ZOMBIE_CARD_SKILL_2", "TEXT_ZOMBIE_NAME_2", 3, "TEXT_WORLD_MAP_LEVEL_THEME_SWAMP",
            {194, 247, 255}},
        {39, "zombie_graphics_5star_4.png", "zombie_special_title_2.png", "TEXT_SUPER_ZOMBIE_NAME_DESC_4",
            "TEXT_SUPER_ZOMBIE_CARD_SKILL_4", "TEXT_ZOMBIE_NAME_4", 2, "TEXT_WORLD_MAP_LEVEL_THEME_SWAMP",
            {194, 247, 255}},
        {41, "zombie_graphics_5star_6.png", "zombie_special_title_6.png", "TEXT_SUPER_ZOMBIE_NAME_DESC_6",
            "TEXT_SUPER_ZOMBIE_CARD_SKILL_6", "TEXT_ZOMBIE_NAME_6", 2, "TEXT_WORLD_MAP_LEVEL_THEME_SWAMP",
            {194, 247, 255}},
        {501, "zombie_graphics_boss_1.png", "boss_title_1.png", "TEXT_BOSS_CARD_1", "TEXT_BOSS_CARD_BOSS_SKILL_1",
            "TEXT_BOSS_CARD_NAME_1", 1, "TEXT_WORLD_MAP_LEVEL_THEME_SWAMP", {194, 247, 255}},
        {600, "zombie_graphics_boss_6.png", "boss_title_6.png", "TEXT_BOSS_CARD_6", "TEXT_BOSS_CARD_BOSS_SKILL_6",
            "TEXT_BOSS_CARD_NAME_6", 3, "TEXT_WORLD_MAP_LEVEL_THEME_BEACH", {255, 246, 224}},
        {880, "zombie_graphics_boss_20.png", "boss_title_20.png", "TEXT_BOSS_CARD_20", "TEXT_BOSS_CARD_BOSS_SKILL_20",
            "TEXT_BOSS_CARD_NAME_20", 5, "TEXT_WORLD_MAP_LEVEL_THEME_CITY", {240, 180, 200}},
        {980, "zombie_graphics_boss_25.png", "boss_title_25.png", "TEXT_BOSS_CARD_25", "TEXT_BOSS_CARD_BOSS_SKILL_25",
            "TEXT_BOSS_CARD_NAME_25", 4, "TEXT_WORLD_MAP_LEVEL_THEME_LAGOON", {205, 190, 255}},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.zombieId);
        const auto card = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(c.zombieId));
        // A fatal check, because the lines below dereference the card.
        ASSERT_TRUE(card);
        // The card keeps the id that was asked for, even where its texts borrow another kind's
        // name, as 37 does with the name of kind 2.
        EXPECT_EQ(card->zombieId, c.zombieId);
        EXPECT_EQ(card->graphicsPicture, c.graphics);
        EXPECT_EQ(card->titlePicture, c.title);
        EXPECT_EQ(card->cardText, text(c.cardKey));
        EXPECT_EQ(card->tasteText, text(c.tasteKey));
        EXPECT_EQ(card->nameText, text(c.nameKey));
        EXPECT_EQ(card->stars, c.stars);
        EXPECT_EQ(card->themeText, text(c.areaKey));
        EXPECT_EQ(card->themeColor, c.tint);
    }
}

DATA_TEST(ZombieInfoForCards, KindsWithoutACardStillGetOne)
{
    // The ids include kinds used elsewhere, such as 4000 and 5000, as well as 0 and 9999, which is
    // past the others.
    for (int zombieId : {0, 30, 701, 881, 3000, 4000, 5000, 5500, 9999}) {
        SCOPED_TRACE(zombieId);
        const auto card = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(zombieId));
        // A lookup without a match still returns a record, so callers cannot use null to detect a
        // missing card. The empty picture and texts show it, whereas three stars also occur on a
        // real card, that of kind 37.
        ASSERT_TRUE(card);
        EXPECT_EQ(card->stars, 3);
        EXPECT_EQ(card->themeColor, engine::Color3B(0, 0, 0));
        EXPECT_EQ(card->graphicsPicture, "");
        EXPECT_EQ(card->nameText, "");
        EXPECT_EQ(card->themeText, "");
    }
}

} // namespace
