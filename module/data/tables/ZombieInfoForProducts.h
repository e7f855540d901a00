#pragma once
// A zombie kind as the factory, the shop and the lists show it.

#include "module/data/tables/ActorTemplates.h"
#include "module/data/tables/WorldThemes.h"
#include "module/data/tables/ZombieKinds.h"

#include <cstdint>
#include <memory>
#include <string>

/// Pictures, area and body template of a zombie kind, and the stored counts at which random groups offer
/// it less often. Every call builds a fresh record; a plain shared record, never shown itself.
class ZombieInfoForProducts {
public:
    /// The record of any kind; kinds without a row keep the defaults.
    static std::shared_ptr<ZombieInfoForProducts> infoWithZombieId(ZombieIds zombieId);
    /// Sets the defaults, then the kind's row.
    void initWithZombieId(ZombieIds zombieId);
    /// The player level from which the kind is available; 0 means from the start.
    static int32_t levelWhenZombieUnlocksWithZombieId(ZombieIds zombieId);
    /// The kind's localised display name; empty for kinds without one.
    static std::string zombieNameWithId(ZombieIds zombieId);

    ZombieIds zombieId = ZombieIdNone;
    ActorTemplates actorTemplate = ActorTemplateNone;
    /// Below this stored count the random groups treat the kind as few stored.
    int32_t fewStoredThreshold = 0;
    /// From this stored count up the kind counts as many stored.
    int32_t manyStoredThreshold = 0;
    std::string headPicture;
    std::string greyHeadPicture;
    std::string machineIcon;
    std::string machineIconGrey;
    WorldThemes theme = WorldThemeSwamp;
    bool isMysterious = false;
    std::string machineIconGreen;

protected:
    ZombieInfoForProducts() = default;
};
