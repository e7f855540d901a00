#pragma once
// The user data of a humanoid's height joint.

#include <memory>

/// The current lower limit of the height joint, in metres.
class JointData {
public:
    /// A new record held only by shared pointers.
    static std::shared_ptr<JointData> create();

    float offset = 0.0f;

protected:
    JointData() = default;
};
