#pragma once
// The face expressions of a zombie head, told by number; the values missing here are not used.

#include <cstdint>

enum FaceTypes : int32_t {
    FaceTypeNone = -1,
    /// The normal face (a1).
    FaceTypeNormal = 0,
    /// The looping frames.
    FaceTypeLoop = 2,
    /// The c frames ending on c3.
    FaceTypeC = 3,
    FaceTypeD1 = 5,
    FaceTypeA2 = 6,
    FaceTypeD2 = 8,
    /// Only ever a default face.
    FaceTypeE1 = 9,
    FaceTypeLaugh = 12,
    FaceTypeF = 13,
    FaceTypeD2Held = 14,
    FaceTypeCLoop = 16,
};
