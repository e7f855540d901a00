#pragma once
// One finger on the screen, from touch-down to lift.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

/// A touch with a stable id while the finger is down; locations are in window points, origin bottom left.
class Touch : public Ref {
public:
    explicit Touch(int id, const Vec2& location) : _id(id), _start(location), _previous(location), _location(location) {}

    /// The id the window gave the finger; stable from began to ended or cancelled.
    int getID() const { return _id; }
    /// Where the touch is now.
    const Vec2& getLocation() const { return _location; }
    /// Where the touch was before the last move.
    const Vec2& getPreviousLocation() const { return _previous; }
    /// Where the touch began.
    const Vec2& getStartLocation() const { return _start; }
    /// Movement of the last move.
    Vec2 getDelta() const { return _location - _previous; }
    /// Where the touch is now in view points: origin top left, y downwards (Director::convertToGL undoes it).
    Vec2 getLocationInView() const;
    /// Where the touch was before the last move, in view points.
    Vec2 getPreviousLocationInView() const;
    /// Where the touch began, in view points.
    Vec2 getStartLocationInView() const;

    /// Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location)
    {
        _previous = _location;
        _location = location;
    }

private:
    int _id;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

} // namespace engine
