#pragma once
// The search drones: their pictures, how many the player may own, what the next one costs, and how long
// a drone searches an area before it finds zombies.

#include "module/data/tables/CurrencyTypes.h"
#include "module/data/tables/DroidTypes.h"
#include "module/data/tables/WorldThemes.h"

#include <cstdint>
#include <memory>
#include <string>

/// The pictures of a drone kind (sprite frame names). Every call builds a fresh record.
class DroidInfo {
public:
    /// The pictures of a kind; the level is not used.
    static std::shared_ptr<DroidInfo> droidInfoWithDroidType(DroidTypes droidType, int level);
    /// How many drones of the kind the player may own; boss drones grow with the areas reached.
    static int32_t maxDroidCountWithDroidType(DroidTypes droidType);
    /// Price of the next drone when the player owns `ownedCount` of the kind.
    static int32_t droidCostWithDroidType(DroidTypes droidType, int ownedCount);
    /// Currency of that price.
    static CurrencyTypes droidCostCurrencyTypeWithDroidType(DroidTypes droidType, int ownedCount);
    /// Server item code of a premium purchase of that drone; empty when none.
    static std::string droidCostJewelProductID(DroidTypes droidType, int ownedCount);
    static std::string droidIconFrameWithDroidType(DroidTypes droidType);
    /// Premium floor of the price to finish a search at once.
    static int32_t minimumZombieFindCost(DroidTypes droidType);
    /// Seconds one search of the kind takes on the area; 0 for kinds and areas without searches.
    static float zombieFindIntervalWithDroidType(DroidTypes droidType, WorldThemes theme);

    std::string iconBaseFrame;
    std::string radarIconFrame;
    std::string name;
    std::string baseFrame;
    std::string landedBaseFrame;
    std::string motorFrame;
    std::string flameFrame;
    std::string poleHoleFrame;
    std::string pole1Frame;
    std::string pole2Frame;
    std::string radarFrame;
    int32_t radarStyle = 0;

protected:
    DroidInfo() = default;
};

/// One drone's search of an area, for the player data's question of which drone finishes next.
class DroidSearchInfo {
public:
    /// A new search with the area's interval, nothing left and nothing found.
    static std::shared_ptr<DroidSearchInfo> searchInfoWithDroidType(DroidTypes droidType, WorldThemes theme);
    /// Sets the kind, the area and its interval.
    void initWithDroidType(DroidTypes droidType, WorldThemes theme);

    DroidTypes droidType = DroidTypeNone;
    WorldThemes theme = WorldThemeSwamp;
    /// Whole seconds until the search finds zombies.
    int32_t secondsLeft = 0;
    float interval = 0.0f;
    bool found = false;

protected:
    DroidSearchInfo() = default;
};
