#pragma once
// One row of a boss-challenge ranking.

#include <cstdint>
#include <memory>
#include <string>

#include "module/util/Json.h"

/// A ranking row: place, player and kill time.
struct QVRankingData {
    /// 1 for the fastest.
    int32_t rank = 0;
    std::string nickname;
    /// The player's user id on the game server.
    std::string userId;
    int32_t level = 0;
    /// Kill time in seconds.
    float time = 0;

    /// Fills the row; "time" comes in milliseconds. A missing key reads 0 or empty.
    void jsonTo(const json11::Json& json)
    {
        rank = json["rank"].int_value();
        nickname = json["nickname"].string_value();
        userId = json["userId"].string_value();
        level = json["level"].int_value();
        time = static_cast<float>(json["time"].number_value() / 1000.0);
    }
};
using QVRankingPtr = std::shared_ptr<QVRankingData>;
