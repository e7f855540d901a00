#pragma once
// The per-level layouts the level builder applies: rows keyed by level number, ascending, in four tables.

#include <cstdint>
#include <initializer_list>
#include <span>

namespace level_catalogue {

/// What an entry switches on or off.
enum Flags : uint16_t {
    EvenTrees = 1 << 0,
    FlatGround = 1 << 1,
    /// `levelMode` 3: a fixed set of zombies, no random ones.
    FixedZombies = 1 << 2,
    Mysterious = 1 << 3,
    Tutorial = 1 << 4,
    NoZombieCameraFocus = 1 << 5,
    /// The hunt starts without the unlimited brain bait.
    LimitedBait = 1 << 6,
    NoRankMeter = 1 << 7,
    DelayedHuntEnd = 1 << 8,
};

/// The scalar values of one level. A count of 0 is derived in normal levels.
struct Entry {
    int16_t level;
    int8_t theme;
    int16_t leftBorder;
    int16_t rightBorder;
    int8_t minZombieCount;
    int8_t maxZombieCount;
    int16_t leftEndHeight;
    int16_t rightEndHeight;
    /// Added to the cage ship's height.
    int16_t shipIncrease;
    int16_t shipStartX;
    uint16_t flags;
};

/// The conversations, task list and letter of a scripted tutorial.
struct TutorialEntry {
    int16_t level;
    int8_t startConversationId;
    int8_t endConversationId;
    int8_t taskListId;
    char tutorialLetter;
};

/// Indices of listed zombies as bits: bit i is the zombie at index i.
constexpr uint8_t z(std::initializer_list<int> indices)
{
    uint8_t bits = 0;
    for (int index : indices)
        bits = static_cast<uint8_t>(bits | (1u << index));
    return bits;
}

/// One spawn position of a level, in the level's order.
struct SpawnRow {
    int16_t level;
    int16_t kind;
    int16_t x;
    int16_t y;
    int8_t variant = 0;
    /// -1 takes the kind's default.
    int8_t capacity = -1;
    uint8_t zombies = 0;
};

/// One listed zombie of a level, in the level's order.
struct ZombieRow {
    int16_t level;
    int16_t actorTemplate;
    int8_t specialFeature = 0;
    int8_t secondSpecialFeature = 0;
    int8_t armorType = 0;
    int8_t difficulty = 0;
};

/// One zombie placed at a fixed point when the level is set up.
struct InitialZombieRow {
    int16_t level;
    int16_t actorTemplate;
    int8_t specialFeature;
    int8_t secondSpecialFeature;
    int8_t armorType;
    int16_t x;
    int16_t y;
};

/// The entry a level number plays: its own, a shared one, or the first tutorial's.
const Entry& entryForLevel(int levelNumber);
/// Whether the level has an entry of its own or a shared one (the others fall back to the first tutorial's).
bool hasEntry(int levelNumber);
/// Every entry, ascending by level.
std::span<const Entry> entries();
/// The tutorial values of an entry's level, or null.
const TutorialEntry* tutorialEntryForLevel(int entryLevel);
std::span<const SpawnRow> spawnRowsForLevel(int entryLevel);
std::span<const ZombieRow> zombieRowsForLevel(int entryLevel);
std::span<const InitialZombieRow> initialZombieRowsForLevel(int entryLevel);

} // namespace level_catalogue
