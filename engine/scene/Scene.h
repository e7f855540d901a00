#pragma once
// The root of a running tree: the director runs one scene at a time.

#include "engine/scene/Node.h"

namespace engine {

/// A node that fills the window and roots a tree the director can run.
class Scene : public Node {
public:
    /// A new scene the size of the window, in the release pool.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

} // namespace engine
