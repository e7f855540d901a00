#pragma once
// Actions that take no time: callbacks, visibility, placement, removal and flips.

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace engine {

/// An action of duration 0: its effect happens once, at its first step (or when a sequence reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    ActionInstant() = default;

private:
    bool _done = false;
};

/// Calls a function.
class CallFunc final : public ActionInstant {
public:
    /// An empty function makes an action that does nothing.
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    /// A copy: a callback has no inverse, and a reversed sequence still makes the call.
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    CallFunc() = default;

    std::function<void()> _function;
};

/// Calls a function with the target node.
class CallFuncN final : public ActionInstant {
public:
    /// An empty function makes an action that does nothing.
    static CallFuncN* create(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    /// A copy, as for CallFunc.
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    CallFuncN() = default;

    std::function<void(Node*)> _function;
};

/// Makes the target visible.
class Show final : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Show() = default;
};

/// Hides the target; its actions keep running.
class Hide final : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

private:
    Hide() = default;
};

/// Shows a hidden target and hides a visible one.
class ToggleVisibility final : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float t) override;

private:
    ToggleVisibility() = default;
};

/// Puts the target at a position.
class Place final : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

private:
    Place() = default;

    Vec2 _position;
};

/// Removes the target from its parent, by default with clean-up (which stops every action of the target,
/// so the rest of a sequence holding this action does not run).
class RemoveSelf final : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    /// A copy: a removal has no inverse.
    RemoveSelf* reverse() const override;
    void update(float t) override;

private:
    RemoveSelf() = default;

    bool _cleanup = true;
};

/// Sets the horizontal flip of a Flippable target.
class FlipX final : public ActionInstant {
public:
    static FlipX* create(bool flipped);

    FlipX* clone() const override;
    /// The opposite flip.
    FlipX* reverse() const override;
    void update(float t) override;

private:
    FlipX() = default;

    bool _flipped = false;
};

/// Sets the vertical flip of a Flippable target.
class FlipY final : public ActionInstant {
public:
    static FlipY* create(bool flipped);

    FlipY* clone() const override;
    /// The opposite flip.
    FlipY* reverse() const override;
    void update(float t) override;

private:
    FlipY() = default;

    bool _flipped = false;
};

} // namespace engine
