#pragma once
// The zombie figure drawn inside a juice machine, as far as the shop's machine picture draws it: the
// kind's figure on its own base sprite, tinted as a zombie in front or behind.

#include <memory>

#include "engine/render/Sprite.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

class KioskZombieGraphics : public QVBase<engine::Sprite> {
public:
    /// The figure of the kind; with `onMachineBase` false its base sprite is "empty_kiosk.png".
    static std::shared_ptr<KioskZombieGraphics> createWithZombieId(int32_t zombieId, bool onMachineBase)
    {
        return qv_engine_allocator<KioskZombieGraphics>::allocWith([&](KioskZombieGraphics& figure) {
            if (!figure.initWithSpriteFrameName(onMachineBase ? "kiosk_zombie_base.png" : "empty_kiosk.png"))
                return false;
            figure.zombieId = zombieId;
            figure.body = QVUtils::createSprite(ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(zombieId))->machineIcon);
            if (figure.body)
                figure.addChild(figure.body.get());
            return true;
        });
    }
    void tintAsBackZombie() { tint({190, 190, 190}); }
    void tintAsFrontZombie() { tint({255, 255, 255}); }

    int32_t zombieId = 0;
    std::shared_ptr<engine::Sprite> body;

protected:
    KioskZombieGraphics() = default;

private:
    void tint(const engine::Color3B& colour)
    {
        setColor(colour);
        if (body)
            body->setColor(colour);
    }
};
