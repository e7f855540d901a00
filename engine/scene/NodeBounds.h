#pragma once
// Bounds of a node together with everything it draws below it.

#include "engine/base/Geometry.h"

namespace engine {

class Node;

/// The box, in the node's parent space, around the node's own content rectangle (when it has an area) and
/// the cascade boxes of its visible children. Hidden children and empty boxes add nothing; a node that
/// shows nothing answers a rectangle of size 0.
Rect getCascadeBoundingBox(const Node* node);

} // namespace engine
