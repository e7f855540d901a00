#pragma once
// Ids of the tutorials, conversations, task lists and tasks that levels and scenes name, and the looks the
// tutorial overlay takes by number.

#include <cstdint>

/// A tutorial: one printable byte, '0'-'7', 'A'-'Z' or 'a'-'z'; 0 is none. Ids are names, not an order.
inline constexpr bool isTutorialId(uint8_t id)
{
    return (id >= '0' && id <= '7') || (id >= 'A' && id <= 'Z') || (id >= 'a' && id <= 'z');
}

/// A tutorial conversation; 0 is none. Scripts exist for 1 to 19, 21 to 28, 30 to 79 and 81 to 131.
enum ConversationId : int32_t {
    ConversationIdNone = 0,
};

/// A tutorial task list; 0 is none.
enum TaskListId : int32_t {
    TaskListIdNone = 0,
    TaskListIdHarpoon = 1,
    TaskListIdBaits = 2,
    TaskListIdNetGun = 3,
    TaskListIdZombieUsage = 4,
};

/// A task of a list: 1 and 3 harpoon, 4 to 11 baits, 12 stored-zombie usage, 13 and 14 net gun; 2 is unused.
enum TaskId : int32_t {
    TaskIdNone = 0,
    TaskIdFirst = 1,
    TaskIdLast = 14,
};

/// The speech bubble's shape: spike on the left, on the right, or narrow with its spike near the middle.
enum BubbleTypes : int32_t {
    BubbleTypeLeft = 0,
    BubbleTypeRight = 1,
    BubbleTypeNarrow = 2,
};

/// Where the pointing arrow points, as a clockwise turn of its holder: 1 = 180 degrees, 2 = 225, 3 = -90,
/// 4 = -45, 5 = 0 (the arrow left of its point, pointing right), 6 = 45, 7 = 90, 8 = 220, any other 135.
enum UIArrowRotationType : int32_t {
    UIArrowRotation135 = 0,
    UIArrowRotation180 = 1,
    UIArrowRotation225 = 2,
    UIArrowRotationMinus90 = 3,
    UIArrowRotationMinus45 = 4,
    UIArrowRotation0 = 5,
    UIArrowRotation45 = 6,
    UIArrowRotation90 = 7,
    UIArrowRotation220 = 8,
};
