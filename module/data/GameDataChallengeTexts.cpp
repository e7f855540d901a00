// Texts, tracking names and icon frames of a daily challenge, and the hunt's challenge-icon flags.

#include "module/data/GameData.h"

#include "module/data/GameState.h"
#include "module/util/TextManager.h"

namespace {

struct ChallengeLook {
    /// Completes the "TEXT_CHALLENGE_..._" keys; empty for no text.
    const char* keyEnding;
    const char* trackingName;
    const char* iconFrame;
};

constexpr ChallengeLook kOtherLook = {"", "Undefined", "empty_general_hud.png"};

ChallengeLook lookOf(int32_t type, int32_t subType)
{
    switch (type) {
    case 1:
        return subType == 1 ? ChallengeLook{"TRIPLE_CATCH", "Triple", "challenge_icon_multicatch_3.png"}
                            : ChallengeLook{"DOUBLE_CATCH", "Double", "challenge_icon_multicatch_2.png"};
    case 2: return {"WILD_ANIMALS", "Animals", "challenge_icon_hazards.png"};
    case 3: return {"HEADSHOTS", "Headshots", "challenge_icon_headshots.png"};
    case 4: return {"ZOMBIE_ARMORS", "Armor", "challenge_icon_break_armors.png"};
    case 5:
        switch (subType) {
        case 4: return {"NET_GUN", "Net", "challenge_icon_equipment_netgun.png"};
        case 5: return {"TRANQUILIZER", "Tranquilizer", "challenge_icon_equipment_tranquilizer.png"};
        case 6: return {"TESLA_GUN", "TeslaGun", "challenge_icon_equipment_teslagun.png"};
        case 7: return {"ZOMBIE_TRAP", "NormalTrap", "challenge_icon_equipment_trap.png"};
        case 8: return {"TESLA_TRAP", "TeslaTrap", "challenge_icon_equipment_teslatrap.png"};
        case 9: return {"FREEZER_GUN", "Undefined", "challenge_icon_equipment_freezergun.png"};
        default: return {"", "Undefined", "challenge_icon_equipment_harpoon.png"};
        }
    case 6: return {"PERFECT_HUNTS", "Perfect", "challenge_icon_perfect_hunt.png"};
    case 7: return {"SMALL_ZOMBIES", "SmallZombies", "challenge_icon_catch_small_zombies.png"};
    case 8: return {"BIG_ZOMBIES", "BigZombies", "challenge_icon_catch_big_zombies.png"};
    case 9: return {"GET_STUNNED", "Stun", "challenge_icon_get_stunned.png"};
    case 10: return {"NAIL_TO_GROUND", "Nail", "challenge_icon_nail_zombies.png"};
    case 11: return {"COLLECT_COINS", "Coins", "challenge_icon_collect_coins.png"};
    case 12: return {"SQUEEZER_PARTS", "Parts", "challenge_icon_collect_parts.png"};
    case 13: return {"SCARE_ZOMBIES", "Scare", "challenge_icon_scare_zombies.png"};
    case 14: return {"FEED_BRAINS", "Brains", "challenge_icon_feed_brains.png"};
    default: return kOtherLook;
    }
}

/// The localised text of the key prefix and the type's ending; "-" for a type without a look.
std::string challengeText(int32_t type, int32_t subType, const char* prefix)
{
    if (type < 1 || type > 14)
        return "-";
    const ChallengeLook look = lookOf(type, subType);
    if (look.keyEnding[0] == '\0')
        return "";
    return TextManager::sharedManager()->localizedStringForKey(std::string(prefix) + look.keyEnding);
}

/// The equipment of a type-5 challenge by its sub-type; -3 for none.
int32_t challengeEquipmentOf(int32_t subType)
{
    switch (subType) {
    case 4: return 4;
    case 5: return 5;
    case 6: return 7;
    case 7: return 20;
    case 8: return 21;
    case 9: return 8;
    default: return -3;
    }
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
    switch (status) {
    case 1: return "CHANGED";
    case 2: return "SUCCESS";
    case 3: return "FAILED";
    case 4: return "IN PROGRESS";
    case 5: return "CANCELED";
    default: return "NEW";
    }
}

std::string GameDataForChallengeItem::difficultyNameString() const
{
    return difficulty == 2 ? "Hard" : "Normal";
}

void GameData::resetChallengeIcons()
{
    _challengeIcons.fill(false);
    _challengeEquipment = -3;
    if (GameState::sharedState()->zombieWaveHunt)
        return;
    const auto challenge = getCurrentChallengeDataInProgress();
    if (!challenge || challenge->type < 1 || challenge->type > 14)
        return;
    _challengeIcons[static_cast<std::size_t>(challenge->type)] = true;
    if (challenge->type == 5)
        _challengeEquipment = challengeEquipmentOf(challenge->subType);
}

bool GameData::challengeIconShown(int32_t type) const
{
    return isAnyChallengeRunning() && _challengeIcons[static_cast<std::size_t>(type)];
}

int32_t GameData::challengeActiveForEquipment() const
{
    return isAnyChallengeRunning() ? _challengeEquipment : -3;
}
