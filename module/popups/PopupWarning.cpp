#include "module/popups/PopupWarning.h"

#include "module/ui/ButtonGraphics.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

std::shared_ptr<PopupWarning> PopupWarning::createWithType(WarningType type)
{
    return qv_engine_allocator<PopupWarning>::allocWith([type](PopupWarning& popup) { return popup.initWithType(type); });
}

bool PopupWarning::initWithType(WarningType type)
{
    warningType = type;
    popupType = kPopupType;
    popupSize = engine::Size(540, 400);
    const TextManager* texts = TextManager::sharedManager();
    titleString = texts->localizedStringForKey("TEXT_POPUP_TITLE_ZOMBIE_CONFIRM");
    if (!PopupController::init())
        return false;
    if (auto message = TextContainer::create(texts->localizedStringForKey("TEXT_POPUP_CONTENT_HIGHSTAR_CONFIRM"), 3, 0.45f,
                                             true, 440)) {
        message->setPosition(0, 40);
        contentRoot->addChild(message.get());
    }
    struct Choice {
        int32_t id;
        const char* key;
        float x;
    };
    for (const Choice& choice : {Choice{kConfirm, "TEXT_BUTTON_ZOMBIE_STRENGTHEN_CONFIRM", 110},
                                 Choice{kCancel, "TEXT_BUTTON_CANCEL", -110}})
        if (auto button = createButtonWithType(172, choice.id)) {
            button->setPosition(choice.x, -110);
            button->updateText(texts->localizedStringForKey(choice.key));
        }
    return true;
}

void PopupWarning::buttonClicked(int32_t buttonId)
{
    if (buttonId != kConfirm && buttonId != kCancel)
        return;
    dispatchPopupEvent(buttonId == kConfirm ? "WARNING_CONFIRM" : "WARNING_CANCLE");
    animateOut();
}
