#pragma once
// What each player level unlocks (products, upgraded products, zombie kinds, equipment, features), built
// from a fixed table each time it is asked for; the level-up popup shows it and the factory reads its flag.

#include "module/util/DataNode.h"
#include "module/util/QVBase.h"

#include <cstdint>
#include <memory>
#include <vector>

/// An item a level unlocks: 2 free catching, 3 leaderboards, 4 rank, 5 challenges, 6-15 equipment, 16-53 new
/// products (type 90 + 10 x (id - 15)), 54-91 upgraded products (90 + 10 x (id - 53)), 92-116 regular zombie
/// kinds (id - 91), 118-122 mysterious zombies, 123 the first special zombie, 124-150 the late products and
/// special zombies.
using LevelupItemIds = int32_t;

class LevelProgressionData : public QVBase<engine::Node> {
public:
    /// A new node with the level's list; empty when the node fails to initialise.
    static std::shared_ptr<LevelProgressionData> levelProgressionDataForLevel(int playerLevel);
    /// Fills the list from the level's row (empty outside 1 to 105); the drone flag is always set.
    void initWithPlayerLevel(int playerLevel);

    /// The level's `LevelupItemIds`, in table order.
    std::vector<std::shared_ptr<DataNode>> unlockedItemIds;
    /// After the level-up popup closes, one searching drone finds a zombie at once.
    bool makesDroneFindZombie = false;

protected:
    LevelProgressionData() = default;
};
