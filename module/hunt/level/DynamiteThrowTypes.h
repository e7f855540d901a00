#pragma once
// The arcs a dynamite throw takes; values above 4 throw like 3.

#include <cstdint>

enum DynamiteThrowTypes : int32_t {
    DynamiteThrowTypeNormal = 0,
    DynamiteThrowTypeFar = 1,
    DynamiteThrowTypeLob = 2,
    DynamiteThrowTypeHigh = 3,
    DynamiteThrowTypeNear = 4,
};
