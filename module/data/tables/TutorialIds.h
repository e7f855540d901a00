#pragma once
// Ids of the tutorial conversations and task lists that levels and scenes open.

#include <cstdint>

/// A tutorial conversation; 0 is none.
enum ConversationId : int32_t {
    ConversationIdNone = 0,
};

/// A tutorial task list; 0 is none.
enum TaskListId : int32_t {
    TaskListIdNone = 0,
};
