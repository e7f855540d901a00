#pragma once
// The lagoon's bottom fish: it lives in a hole in the water bottom, watches the nearest zombie and the player,
// lunges up and swallows a zombie right above its hole, sinks, burps and comes back up. Its pieces sit in a
// clipping container so it hides below the bottom line.

#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

#include <memory>

namespace engine {
class Action;
}
class MaskedActorContainer;
class Zombie;

class BottomFish : public QVBase<engine::Sprite> {
public:
    /// The fish at the position with its hole's back picture in `parent` and its moving parts in `container`;
    /// empty when the sprite cannot be made.
    static std::shared_ptr<BottomFish> createWithPosition(const engine::Vec2& position, engine::Node* parent,
                                                          const std::shared_ptr<MaskedActorContainer>& container);
    static std::shared_ptr<BottomFish> create();
    ~BottomFish() override;
    bool initWithPosition(const engine::Vec2& position, engine::Node* parent,
                          const std::shared_ptr<MaskedActorContainer>& container);
    bool init() override;
    void update(float dt) override;

    /// Given each frame by the catch level.
    void updatePlayerPosition(const engine::Vec2& position) { knownPlayerPosition = position; }
    /// The nearest zombie that is neither caught nor harpooned within 1000 px, or null; a zombie right above
    /// the hole is swallowed.
    void updateClosestZombie(Zombie* zombie);
    /// The eating lunge to `height` above the rest height; nothing while eating.
    void animateFish(float height);
    void fishWentUnderground();
    void burpIfCaughtZombie();
    void comeOutOfHole();
    void readyToEatAgain() { eating = false; }
    void gamePaused();
    void gameResumed();

    bool hasClosestZombie = false;
    engine::Vec2 closestZombiePosition;
    std::shared_ptr<engine::Sprite> holeFrontSprite;
    std::shared_ptr<engine::Sprite> holeBackSprite;
    std::shared_ptr<engine::Sprite> fishSprite;
    std::shared_ptr<engine::Sprite> mouthFrontSprite;
    std::shared_ptr<engine::Sprite> mouthSprite;
    std::shared_ptr<engine::Sprite> mouthHolder;
    std::shared_ptr<engine::Sprite> fishHolder;
    /// Its position cancels the fish's, so the swallowed zombie keeps level coordinates inside it.
    std::shared_ptr<engine::Sprite> eatHolder;
    engine::Action* mouthFrontBiteAction = nullptr;
    engine::Action* mouthBiteAction = nullptr;
    engine::Action* mouthFrontGapeAction = nullptr;
    engine::Action* mouthGapeAction = nullptr;
    engine::Action* chewAction = nullptr;
    bool eating = false;
    /// Mouth frames 1 (wide open) to 5 (closed).
    int32_t targetMouthFrame = 5;
    int32_t shownMouthFrame = 5;
    /// Frames until the next mouth step.
    float mouthFrameTimer = 0.0f;
    float skewTarget = 0.0f;
    /// Pixels in the container.
    float restY = -122.0f;
    float hiddenY = -250.0f;
    engine::Vec2 knownPlayerPosition;
    std::shared_ptr<MaskedActorContainer> container;

protected:
    BottomFish() = default;
};
