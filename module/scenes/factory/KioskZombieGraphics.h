#pragma once
// The picture of one zombie kind standing in a juice machine: the machine's presser squeezes it with a
// spring, and each press after it stood up again counts one squeeze. The machine popup, the shop and the
// plant level-up popup show the same figure unsqueezed, tinted as a front, back or silhouette figure.

#include <memory>

#include "engine/render/Sprite.h"
#include "module/data/tables/ZombieKinds.h"
#include "module/util/QVBase.h"

class KioskZombieGraphics : public QVBase<engine::Sprite> {
public:
    /// The figure of the kind; its own sprite is "empty_kiosk.png", or "empty_general_hud.png" with `hudBase`.
    /// Empty when the sprite cannot be made.
    static std::shared_ptr<KioskZombieGraphics> createWithZombieId(int32_t zombieId, bool hudBase);
    bool initWithZombieId(int32_t zombieId, bool hudBase);

    void tintAsFrontZombie();
    void tintAsBackZombie();
    void tintAsSilhouetteZombie();
    /// Follows the presser: the figure may not stand taller than the presser height allows. The first call
    /// starts the squeeze spring.
    void scaleToSqueezerPosition(float presserHeight);
    /// True once per press: the figure was armed and is now pressed to its threshold.
    bool tryExtractJuice();
    void update(float dt) override;

    /// The figure frame, height and squeeze threshold of a kind; kinds without a figure have no frame.
    struct Figure {
        const char* frame;
        float height;
        float threshold;
    };
    static Figure figureWithZombieId(int32_t zombieId);

    int32_t zombieId = 0;
    std::shared_ptr<engine::Sprite> body;
    float figureHeight = 0.0f;
    float squeezeThreshold = 0.8f;
    float targetScale = 1.0f;
    float maximumScale = 1.0f;
    float velocity = 0.0f;
    bool armed = false;
    /// The machine has placed the figure once (later places are reached with a short move).
    bool placed = false;
    bool squeezing = false;

protected:
    KioskZombieGraphics() = default;

private:
    void tint(const engine::Color3B& colour);
};
