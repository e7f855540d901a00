#include "module/popups/gameplay/GameplayPopup.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<GameplayPopup> GameplayPopup::createWithGameplayPopupType(int type, const std::shared_ptr<LevelInfo>& level,
                                                                         int resurrections)
{
    auto popup = qv_engine_allocator<GameplayPopup>::allocWith([](GameplayPopup& made) { return made.init(); });
    if (!popup)
        return nullptr;
    popup->popupType = type;
    popup->levelInfo = level;
    popup->resurrectionCount = resurrections;
    return popup;
}

void GameplayPopup::animateOut()
{
    animatedOut = true;
}

void GameplayPopup::updatePlutoniumEndPosition(const engine::Vec2& position)
{
    plutoniumEndPosition = position;
}
