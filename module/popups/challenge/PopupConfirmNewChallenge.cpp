/*
 * Asks a yes-or-no question and leaves the answer in a flag for whoever opened it. Init lays out
 * the button, the text and the icon around the popup's centre; the one handled button sets the
 * flag and starts the closing animation. Nothing about the challenge itself is changed here.
 */
#include "module/popups/challenge/PopupConfirmNewChallenge.h"

#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/QVAllocator.h"

using challenge_pieces::localized;

std::shared_ptr<PopupConfirmNewChallenge> PopupConfirmNewChallenge::create()
{
    return qv_engine_allocator<PopupConfirmNewChallenge>::allocWith([](PopupConfirmNewChallenge& popup) { return popup.init(); });
}

bool PopupConfirmNewChallenge::init()
{
    popupType = kPopupType;
    titleString = localized("TEXT_CHALLENGE_CHANGE_CHALLENGE_TITLE");
    popupSize = engine::Size(500, 480);
    if (!PopupController::init())
        return false;
    const float w = popupSize.width, h = popupSize.height;
    // Measured from the popup's lower edge, with half the button's height added, so the gap of 30
    // stays the same for a look of another height.
    if (auto confirm = createButtonWithType(109, kConfirmButtonId))
        confirm->setPosition(0, -h / 2 + confirm->lookRect.size.height / 2 + 30);
    if (auto description = TextContainer::create(localized("TEXT_CHALLENGE_CHANGE_CHALLENGE_DESCRIPTION"), 3, 0.45f, false, w - 60)) {
        description->setPosition(0, -10);
        contentRoot->addChild(description.get());
    }
    auto shine = popup_pieces::spriteOrEmpty("gameplay_end_plutonium_shine.png", engine::Vec2(0, 90));
    shine->setScale(1.35f);
    shine->setOpacity(191);
    contentRoot->addChild(shine.get());
    auto pointer = popup_pieces::spriteOrEmpty("challenge_pointer_icon_big.png", shine->getPosition());
    contentRoot->addChild(pointer.get());
    return true;
}

void PopupConfirmNewChallenge::buttonClicked(int32_t buttonId)
{
    // A second tap during the closing animation is ignored, so animateOut isn't started twice.
    if (buttonId != kConfirmButtonId || closing)
        return;
    // Set before the animation starts, so the answer is in place whenever the opener reads it.
    confirmed = true;
    animateOut();
}
