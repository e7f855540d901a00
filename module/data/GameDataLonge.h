#pragma once
// The player's progress in the staged long-range mode, exchanged with the server as JSON.

#include <cstdint>
#include <string>

#include "module/util/Json.h"

/// The long-range record held by the player record.
class GameDataLonge {
public:
    /// Reads the record from a server reply; the date "%Y%m%d" becomes that day's local midnight.
    void jsonTo(const json11::Json& json);
    /// The twelve members sent to the server.
    json11::Json to_json() const;
    /// The record's part of paying an award: clears the props and, unless the date-keeping prop is
    /// active, moves the date to today.
    void getaward();
    /// Raises an upgrade kind (`LongUpType`) by one step of 5, to at most 25; raising the extra health
    /// also empties the health carried from hunt to hunt. Other kinds change nothing.
    void levelUp(int32_t kind);
    /// A long-range hunt wears the upgrades: each of the first five levels drops by one, not below 0.
    void levelremove();

    int32_t hPower = 0;
    int32_t hRange = 0;
    int32_t jPower = 0;
    int32_t jFlytime = 0;
    int32_t addHealth = 0;
    int32_t laser = 0;
    int32_t battery = 0;
    int32_t health = 2;
    int32_t level = 0;
    int32_t stage = 1;
    /// The local midnight of the saved day.
    double date = 0;
    /// The local midnight of the day the record was last read from the server.
    double today = 1000;
    /// The level and stage of the run just ended, written by the hunt scene.
    int32_t recordedLevel = 0;
    int32_t recordedStage = 1;
    /// The active props as letters.
    std::string prop;
};
