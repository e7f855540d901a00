#pragma once
// The base of every loose physical item: one body, one visible graphic, the water behaviour, the age counter
// and the challenge icon. Items never move or remove themselves: the scene's body pass copies the body onto
// the item, makes the splashes it asks for and destroys the body once removeRequested is set.

#include "engine/actions/ActionTween.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"
#include "module/util/QVShared.h"

#include <box2d/box2d.h>

#include <memory>
#include <string>

class ChallengeIndicator;
class PickableItemsInfo;

class GraphicItem : public QVBase<engine::Sprite>,
                    public engine::ActionTweenDelegate,
                    public QVShared<GraphicItem> {
public:
    /// Frames an item lives before its ground-hit reaction, and where its age counter stops.
    static constexpr float kLifeFrames = 300.0f;
    static constexpr float kAgeLimit = 1000.0f;

    /// The sprite is a template: its texture, frame and scale make the graphic, its frame size (times the body
    /// scale) the body. Bounce mode 2 bounces. Empty when the item cannot be made (no world or sprite, a
    /// picture without size).
    static std::shared_ptr<GraphicItem> createWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& sprite,
                                                        const engine::Vec2& bodyScale, const engine::Vec2& position,
                                                        float angle, const b2Vec2& linearVelocity,
                                                        float angularVelocity, float friction, int bounceMode,
                                                        bool circleShape, bool interactive, bool hasWaterLevel,
                                                        float waterLevelY);
    bool initWithWorld(b2World* world, const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& bodyScale,
                       const engine::Vec2& position, float angle, const b2Vec2& linearVelocity, float angularVelocity,
                       float friction, int bounceMode, bool circleShape, bool interactive, bool hasWaterLevel,
                       float waterLevelY);
    bool init() override;
    void update(float dt) override;

    /// The item came to rest, or lived too long; the base asks for removal.
    virtual void groundHit();
    /// Called just before the scene scales a removed debris item away.
    virtual void removedFromGame();
    /// The level picked the item up; the base asks for removal.
    virtual void pickedUp();
    /// A contact at speed: 1 floor or ceiling, 2 wall.
    virtual void bounce(int direction);
    void updateTweenAction(float value, const std::string& key) override;

    void bounceFinished() { bouncing = false; }
    void addChallengeIndicator(bool active);
    void removeChallengeIndicator();
    void tweenChallengeIndicatorToHud();

    /// The body of an ordinary item or debris, at the origin; null for a picture without size.
    static b2Body* _b2BodyToWorld(b2World* world, const std::shared_ptr<engine::Sprite>& sprite,
                                  const engine::Vec2& bodyScale, float friction, int bounceMode, bool circleShape,
                                  bool interactive);
    /// The two-lobed body of a bait, sized by bodyScale.x alone.
    static b2Body* _brainBaitBodyToWorld(b2World* world, const std::shared_ptr<engine::Sprite>& sprite,
                                         const engine::Vec2& bodyScale);
    /// Places the item and makes its body; the last two arguments change nothing.
    bool _createGraphicItemWithSprite(const std::shared_ptr<engine::Sprite>& sprite, const engine::Vec2& bodyScale,
                                      const engine::Vec2& position, float angle, const b2Vec2& linearVelocity,
                                      float angularVelocity, float friction, int bounceMode, bool circleShape,
                                      bool interactive, bool unused, float unusedValue);

    std::shared_ptr<ChallengeIndicator> challengeIndicator;
    bool hasWaterLevel = false;
    float waterLevelY = 0.0f;
    bool firstUpdateDone = false;
    bool underWater = false;
    float savedAngularDamping = 0.0f;
    float savedLinearDamping = 0.0f;
    bool bouncing = false;
    bool splashOnWaterCross = false;
    bool keepGraphicUpright = false;
    bool bounceEnabled = false;
    bool interactive = false;
    bool initialised = false;
    /// Frame units lived, up to kAgeLimit.
    float ageFrames = 0.0f;
    bool explodesOnRemoval = false;
    std::shared_ptr<PickableItemsInfo> pickableInfo;
    bool splashPending = false;
    /// Metres per second at the last water crossing.
    b2Vec2 splashVelocity{0.0f, 0.0f};
    bool removeRequested = false;
    engine::Vec2 indicatorOffset;
    b2World* world = nullptr;
    /// Null once the scene has destroyed it.
    b2Body* body = nullptr;
    std::shared_ptr<engine::Sprite> graphic;

protected:
    GraphicItem() = default;
    void waterStep();
};
