#pragma once
// The face expressions of a zombie head, told by number. A value without a name here has no expression of
// its own: it hides the face for a second and brings the default face back.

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
    /// d2 and d1 in turn: the panic idle.
    FaceTypeDLoop = 15,
    FaceTypeCLoop = 16,
};
