#pragma once
// A physics object of a level (a box, a crate, a barrel) with hit points and damage pictures: each hit lowers
// its hit points and shows the matching damage state; a breakable one is destroyed when they run out; a hit
// pushes a dynamic one. The body carries the object as its user data.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

class LevelObject : public QVBase<engine::Sprite> {
public:
    /// A static or dynamic body with one circle or box fixture of the rectangle's size in points; solid (the
    /// detail filter) when `a`, `b` and `c` all hold, else debris that only meets the ground. Null without a
    /// world or for a size that is not a positive number.
    static b2Body* b2BodyToWorld(b2World* world, bool circle, const engine::Rect& rect, float friction, bool isStatic,
                                 float mass, bool a, bool b, bool c);
    static b2Body* b2BodyToWorld(b2World* world, const engine::Rect& rect, float friction, bool isStatic, float mass,
                                 bool a, bool b, bool c);
    /// The tag, the two value lists and the unnamed flags are not used. Empty without a body.
    static std::shared_ptr<LevelObject> createWithObjectBody(b2Body* body, int32_t tag, int32_t kind,
                                                             const engine::Vec2& position,
                                                             const std::vector<std::string>& frames,
                                                             const std::vector<float>& values, bool breakable,
                                                             int32_t hitpoints, bool, bool needsStrongHit, bool,
                                                             const std::vector<float>& moreValues);
    ~LevelObject() override;
    bool init() override;
    bool initWithObjectBody(b2Body* body, int32_t kind, const engine::Vec2& position,
                            const std::vector<std::string>& frames, bool breakable, int32_t hitpoints,
                            bool needsStrongHit);
    /// Shows the frame of the state, kept within the frames there are.
    void changeGraphicsToState(int32_t state);
    void applyDamage(int32_t amount, bool strong);
    /// The damage, then (unless destroyed) the push and the red flash.
    void applyDamage(int32_t amount, bool strong, const b2Vec2& offset, float speed, const b2Vec2& direction);
    void applySpeedWithContactPoint(const b2Vec2& offset, float speed, const b2Vec2& direction);
    void resetTint();

    int32_t maxHitpoints = 0;
    int32_t hitpoints = 0;
    /// From intact to most damaged.
    std::vector<std::string> stateFrames;
    int32_t graphicState = 0;
    /// 7 keeps the given position; 3 never changes its picture; 6 is no obstacle for actors.
    int32_t objectKind = 0;
    bool isStatic = false;
    bool destroyed = false;
    bool tintOnHit = false;
    bool breakable = false;
    bool needsStrongHit = false;
    std::shared_ptr<engine::Sprite> stateSprite;
    b2Body* body = nullptr;
    b2World* world = nullptr;

protected:
    LevelObject() = default;
};
