/*
 * Shows a warning with two buttons and reports the player's choice as a popup event.
 * createWithType sets size, scale and offset for the device, runs the base setup and then fills in
 * the texts and buttons. A press arrives in buttonClicked, which sends one event and starts the
 * closing animation.
 */
#include "module/popups/PopupWarning.h"

#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

std::shared_ptr<PopupWarning> PopupWarning::createWithType(WarningType type)
{
    return qv_engine_allocator<PopupWarning>::allocWith([type](PopupWarning& popup) { return popup.initWithType(type); });
}

bool PopupWarning::initWithType(WarningType type)
{
    popupType = kPopupType;
    warningType = type;
    popupSize = engine::Size(573, 350);
    const engine::Size window = HardwareDetection::realWinSize();
    // The layout is drawn for a height of 768, so a window 1536 high gives a scale of 2.
    popupScale = window.height / 768.0f;
    openOffset.y = -20;
    // Recording takes precedence over the phone layout, and type 1 below overrides the scale and
    // offset of both.
    if (DebugVariables::sharedVariables()->recording) {
        popupScale = 0.85f;
        openOffset.y = 0;
    } else if (HardwareDetection::platformType() == popup_pieces::kPhone) {
        popupScale = HardwareDetection::contentScale() * 0.9f;
        openOffset.y = -26;
    }
    if (type == 1) {
        // Opened inside the asking dialog: centred on that dialog's origin.
        popupScale = 1.0f;
        openOffset = engine::Vec2(-window.width / 2, -window.height / 2);
    }
    if (!PopupController::init())
        return false;
    // createDesc adds to contentRoot, so it runs only once the base setup has succeeded.
    createDesc();
    return true;
}

void PopupWarning::createDesc()
{
    const TextManager* texts = TextManager::sharedManager();
    const bool known = warningType == 1;
    updateTitleText(known ? texts->localizedStringForKey("TEXT_POPUP_TITLE_ZOMBIE_CONFIRM") : "");
    // The label may fail to be created; the popup then opens without its message but can still be
    // answered.
    if (auto message = TextContainer::create(known ? texts->localizedStringForKey("TEXT_POPUP_CONTENT_HIGHSTAR_CONFIRM") : "", 3, 0.5f,
                                             false, 500, 0, TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        message->setPosition(0, 10);
        contentRoot->addChild(message.get());
    }
    confirmButton = createButtonWithType(175, kConfirm);
    if (confirmButton)
        confirmButton->setPosition(-132, -102);
    cancelButton = createButtonWithType(176, kCancel);
    if (cancelButton)
        cancelButton->setPosition(132, -102);
}

void PopupWarning::buttonClicked(int32_t buttonId)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    // Other button ids and repeated answers stop here, after the click sound has already played.
    if ((buttonId != kConfirm && buttonId != kCancel) || answered || closing)
        return;
    // One answer per warning, even when a second finger lands before the closing animation ends.
    answered = true;
    dispatchPopupEvent(buttonId == kConfirm ? "WARNING_CONFIRM" : "WARNING_CANCLE");
    animateOut();
}
