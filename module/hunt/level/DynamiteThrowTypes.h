#pragma once
// The arcs a dynamite throw takes.

#include <cstdint>

enum DynamiteThrowTypes : int32_t {
    DynamiteThrowTypeNormal = 0,
};
