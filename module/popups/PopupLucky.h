#pragma once
// The lucky-draw popup. For now only the piece-id rule that the long-range award shares with it.

#include <cstdint>

/// The lucky-draw popup.
class PopupLucky {
public:
    /// The special-zombie part id (5 to 8) of a reward entry's sub type 0 to 3; any other sub type gives 5.
    static int32_t getZombieChipIdBySubType(int32_t subType);
};
