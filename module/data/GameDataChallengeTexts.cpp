// Texts, tracking names and icon frames of a daily challenge, and the hunt's challenge-icon flags.

#include "module/data/GameData.h"

#include <iterator>

#include "module/data/ChallengeEquipment.h"
#include "module/data/GameState.h"
#include "module/util/TextManager.h"

namespace {

// Pointers to string literals, so a row is copied cheaply and outlives the program's use of it.
// None may be null: challengeText reads the first character of keyEnding without checking, and the
// others are turned into std::string.
struct ChallengeLook {
    /// Completes the "TEXT_CHALLENGE_..._" keys; empty for no text.
    const char* keyEnding;
    const char* trackingName;
    const char* iconFrame;
};

// What lookOf returns for a type with no row, such as 0 or 15. The tracking name and icon rely on
// it, since their methods don't check the type's range first.
constexpr ChallengeLook kOtherLook = {"", "Undefined", "empty_general_hud.png"};

/// Looks by type and sub-type; a sub-type of -1 stands for every other sub-type of its type.
struct LookRow {
    int32_t type;
    int32_t subType;
    ChallengeLook look;
};
constexpr int32_t kAnySubType = -1;
// Order matters, because lookOf takes the first match: a row with a specific sub-type must stand
// before its type's kAnySubType row. Type 1 with sub-type 1 gets TRIPLE_CATCH, while sub-type 0
// passes over that row and gets DOUBLE_CATCH.
constexpr LookRow kLooks[] = {
    {1, 1, {"TRIPLE_CATCH", "Triple", "challenge_icon_multicatch_3.png"}},
    {1, kAnySubType, {"DOUBLE_CATCH", "Double", "challenge_icon_multicatch_2.png"}},
    {2, kAnySubType, {"WILD_ANIMALS", "Animals", "challenge_icon_hazards.png"}},
    {3, kAnySubType, {"HEADSHOTS", "Headshots", "challenge_icon_headshots.png"}},
    {4, kAnySubType, {"ZOMBIE_ARMORS", "Armor", "challenge_icon_break_armors.png"}},
    {5, 4, {"NET_GUN", "Net", "challenge_icon_equipment_netgun.png"}},
    {5, 5, {"TRANQUILIZER", "Tranquilizer", "challenge_icon_equipment_tranquilizer.png"}},
    {5, 6, {"TESLA_GUN", "TeslaGun", "challenge_icon_equipment_teslagun.png"}},
    {5, 7, {"ZOMBIE_TRAP", "NormalTrap", "challenge_icon_equipment_trap.png"}},
    {5, 8, {"TESLA_TRAP", "TeslaTrap", "challenge_icon_equipment_teslatrap.png"}},
    {5, 9, {"FREEZER_GUN", "Undefined", "challenge_icon_equipment_freezergun.png"}},
    {5, kAnySubType, {"", "Undefined", "challenge_icon_equipment_harpoon.png"}},
    {6, kAnySubType, {"PERFECT_HUNTS", "Perfect", "challenge_icon_perfect_hunt.png"}},
    {7, kAnySubType, {"SMALL_ZOMBIES", "SmallZombies", "challenge_icon_catch_small_zombies.png"}},
    {8, kAnySubType, {"BIG_ZOMBIES", "BigZombies", "challenge_icon_catch_big_zombies.png"}},
    {9, kAnySubType, {"GET_STUNNED", "Stun", "challenge_icon_get_stunned.png"}},
    {10, kAnySubType, {"NAIL_TO_GROUND", "Nail", "challenge_icon_nail_zombies.png"}},
    {11, kAnySubType, {"COLLECT_COINS", "Coins", "challenge_icon_collect_coins.png"}},
    {12, kAnySubType, {"SQUEEZER_PARTS", "Parts", "challenge_icon_collect_parts.png"}},
    {13, kAnySubType, {"SCARE_ZOMBIES", "Scare", "challenge_icon_scare_zombies.png"}},
    {14, kAnySubType, {"FEED_BRAINS", "Brains", "challenge_icon_feed_brains.png"}},
};

ChallengeLook lookOf(int32_t type, int32_t subType)
{
    for (const LookRow& row : kLooks) {
        if (row.type == type && (row.subType == subType || row.subType == kAnySubType))
            return row.look;
    }
    return kOtherLook;
}

/// The localised text of the key prefix and the type's ending; "-" for a type without a look.
std::string challengeText(int32_t type, int32_t subType, const char* prefix)
{
    // The bounds repeat the types covered by kLooks, so a type 15 would need both a row there and
    // a higher limit here, and also in resetChallengeIcons.
    if (type < 1 || type > 14)
        return "-";
    const ChallengeLook look = lookOf(type, subType);
    // Reached by type 5 with a sub-type outside 4 to 9. Returning early avoids looking up the bare
    // prefix as a key.
    if (look.keyEnding[0] == '\0')
        return "";
    return TextManager::sharedManager()->localizedStringForKey(std::string(prefix) + look.keyEnding);
}

// Marks "no equipment"; challengeActiveForEquipment also returns it while no challenge is running.
constexpr int32_t kNoEquipment = -3;

/// The equipment of a type-5 challenge by its sub-type.
int32_t challengeEquipmentOf(int32_t subType)
{
    const EquipmentChallenge* row = equipmentChallengeOf(subType);
    return row ? row->equipmentId : kNoEquipment;
}

} // namespace

std::string GameDataForChallengeItem::titleString() const
{
    return challengeText(type, subType, "TEXT_CHALLENGE_TITLE_");
}

std::string GameDataForChallengeItem::descriptionString() const
{
    return challengeText(type, subType, "TEXT_CHALLENGE_DESCRIPTION_");
}

std::string GameDataForChallengeItem::titleLabelForProgressBar() const
{
    // The freezer gun has no short title.
    if (type == 5 && subType == 9)
        return "";
    return challengeText(type, subType, "TEXT_CHALLENGE_SHORT_TITLE_");
}

std::string GameDataForChallengeItem::trackingNameString() const
{
    return lookOf(type, subType).trackingName;
}

std::string GameDataForChallengeItem::iconFrameName() const
{
    return lookOf(type, subType).iconFrame;
}

std::string GameDataForChallengeItem::statusString() const
{
    // The position is the status number, so the order must follow ChallengeStatus: 0 gives NEW, 3
    // gives FAILED. A status outside the list falls back to NEW.
    constexpr const char* kStatusNames[] = {"NEW", "CHANGED", "SUCCESS", "FAILED", "IN PROGRESS", "CANCELED"};
    return status >= 0 && status < static_cast<int32_t>(std::size(kStatusNames)) ? kStatusNames[status] : kStatusNames[0];
}

std::string GameDataForChallengeItem::difficultyNameString() const
{
    return difficulty == 2 ? "Hard" : "Normal";
}

// Clears everything first, so each early return leaves no icon set. It reads the challenge in
// progress, so it has to run after the status has changed.
void GameData::resetChallengeIcons()
{
    _challengeIcons.fill(false);
    _challengeEquipment = kNoEquipment;
    if (GameState::sharedState()->zombieWaveHunt)
        return;
    const auto challenge = getCurrentChallengeDataInProgress();
    if (!challenge || challenge->type < 1 || challenge->type > 14)
        return;
    // The type itself is the index, so type 14 needs an array of at least 15 entries.
    _challengeIcons[static_cast<std::size_t>(challenge->type)] = true;
    if (challenge->type == 5)
        _challengeEquipment = challengeEquipmentOf(challenge->subType);
}

bool GameData::challengeIconShown(int32_t type) const
{
    // Checks the running state at each call, so icons vanish as soon as the challenge succeeds or
    // fails, without another resetChallengeIcons.
    return isAnyChallengeRunning() && _challengeIcons[static_cast<std::size_t>(type)];
}

int32_t GameData::challengeActiveForEquipment() const
{
    return isAnyChallengeRunning() ? _challengeEquipment : kNoEquipment;
}
