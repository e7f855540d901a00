/*
 * Gives a challenge popup its shared set-up steps: texts, screen fit, a clipped scroll area,
 * one-time tutorial talks and the empty-frame start of sprite subclasses. These are free functions
 * with no state of their own; they change the popup or sprite passed in, and the tutorial step
 * lives in the shared game data. addFramedScrollArea works on the popup's content node, so the
 * popup's own init has to run before it.
 */
#include "module/popups/challenge/ChallengePieces.h"

#include "module/data/GameData.h"
#include "module/guide/TutorialLayer.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupController.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/util/TextManager.h"


namespace challenge_pieces {

std::string localized(const std::string& key) { return TextManager::sharedManager()->localizedStringForKey(key); }

std::shared_ptr<TextContainer> text(const std::string& value, int style, float scale, const engine::Vec2& at, float maxWidth)
{
    // A width of 0 or less picks the overload without a limit, so the text stays on one free line.
    auto node = maxWidth > 0.0f ? TextContainer::create(value, style, scale, false, maxWidth) : TextContainer::create(value, style, scale, false);
    if (node)
        node->setPosition(at);
    return node;
}

void applyDeviceFit(PopupController& popup)
{
    if (HardwareDetection::platformType() == popup_pieces::kPhone) {
        popup.popupScale = HardwareDetection::contentScale() * 0.9f;
        popup.openOffset.y = -26;
    } else {
        // A window 1536 high gives a scale of 2.
        popup.popupScale = HardwareDetection::realWinSize().height / 768.0f;
        popup.openOffset.y = -20;
    }
}

FramedScrollArea addFramedScrollArea(PopupController& popup, float width, float height, float top, bool horizontal)
{
    FramedScrollArea area;
    area.mask = popup.addMaskedContainerWithMaskedRect(engine::Rect(1, -height, width - 1, height));
    if (!area.mask)
        return area;
    popup.contentRoot->addChild(area.mask.get(), 1);
    area.mask->setPosition(-width / 2, top);
    area.holder = popup_pieces::holderSprite();
    area.mask->addChild(area.holder.get(), 1);

    auto info = ScrollInfo::create();
    info->horizontal = horizontal;
    info->vertical = !horizontal;
    info->centreSmallContent = false;
    info->reverseVertical = false;
    info->viewSize = engine::Size(0, height);
    const engine::Vec2 at = area.mask->getPosition();
    // Read from the mask's position, so the mask must be placed first; it hangs down from its top
    // edge, hence y less the height.
    info->touchRect = engine::Rect(at.x, at.y - height, width, height);
    info->defaultPosition = area.holder->getPosition();
    info->hostNode = area.mask;
    info->contentNode = area.holder;
    area.scroll = popup.addScrollControllerWithScrollInfo(info, engine::Size(0, 0));
    if (area.scroll)
        area.scroll->updateContentSize(engine::Size(479, 0));

    for (int style : {5, 4}) {
        auto box = popup.createBoxedAreaWithType(style, engine::Vec2(0, 0), width, height, -1);
        if (!box)
            continue;
        // Leaving the old parent drops that parent's reference; the extra one keeps the box alive
        // until the mask holds it.
        box->retain();
        box->removeFromParent();
        area.mask->addChild(box.get(), style == 5 ? 1 : 0);
        box->release();
        box->setPosition(width / 2, -height / 2);
    }
    return area;
}

bool showTutorialOnce(const std::shared_ptr<TutorialLayer>& layer, uint8_t step, int conversation)
{
    const auto data = GameData::sharedData();
    if (data->isTutorialCompleted(step))
        return false;
    // Marked before the layer is tested, so without a layer the step still counts as completed and
    // the result is true.
    data->updateTutorialAsCompleted(step);
    if (layer)
        layer->showConversationWithId(conversation, 1);
    return true;
}

bool initOnEmptyFrame(engine::Sprite& sprite, bool& settingUp)
{
    // Must be set before the frame set-up, whose nested init call reads it.
    settingUp = true;
    const bool made =
        sprite.engine::Sprite::initWithSpriteFrameName(popup_pieces::kEmptyFrame) || sprite.engine::Sprite::init();
    settingUp = false;
    return made;
}

} // namespace challenge_pieces
