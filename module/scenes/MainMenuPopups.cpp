// The popups the main menu hosts: opening them over the menu and hearing them close.

#include "module/scenes/MainMenu.h"

#include "engine/events/EventListenerCustom.h"

#include "engine/events/EventCustom.h"
#include "engine/scene/Director.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"
#include "module/scenes/menu/FrontPopups.h"

// Opening a popup places it, hooks up its closing event and starts its entrance; when the closing
// event comes back, the menu takes touches again and drops its reference. The shared pointers held
// in the menu's fields are what tell the popups apart on both paths, so a caller stores the popup
// in its field before opening it. A separate static lookup turns a control's name into a point on
// the window, searching the running menu and the popups it currently holds.
void MainMenu::openPopupWithPopupController(const std::shared_ptr<PopupController>& popup)
{
    if (!popup)
        return;
    // Hosted popups keep their container at their origin, so the popup itself stands at the window's centre.
    const engine::Size window = HardwareDetection::realWinSize();
    popup->setPosition(window.width / 2.0f, window.height / 2.0f);
    addChild(popup.get(), kPopupZOrder);
    PopupController* raw = popup.get();
    // The event name is built from the popup's type, such as ANIMATED_OUT_7 for type 7, so popups
    // of one type share it; comparing the event's user data with this popup filters out the
    // others.
    popup->ownerListeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        QVUtils::sprintf("%s_%d", "ANIMATED_OUT", popup->popupType), [this, raw](engine::EventCustom* event) {
            auto* closing = static_cast<PopupController*>(event ? event->getUserData() : nullptr);
            if (closing == raw)
                _popupClosed(closing);
        }));
    if (popup == privacyConsentPopup) {
        eventListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid("EVENT_OPEN_PRIVACY", [this] { _openPrivacyTerms(); }));
    } else if (popup == privacyTermsPopup && privacyConsentPopup) {
        // The consent popup stays open beneath the terms, so its buttons are switched off until
        // _popupClosed turns them on again.
        privacyConsentPopup->disableUI();
    }
    // Comes last, so the closing listener is in place before the popup starts to move.
    popup->animateIn();
}

void MainMenu::_openPrivacyTerms()
{
    privacyTermsPopup = PopupPrivacy::create();
    if (privacyTermsPopup)
        openPopupWithPopupController(privacyTermsPopup);
}

void MainMenu::_popupClosed(PopupController* popup)
{
    // Undoes the touchEnabled = false that _accountPressed and _announcementArrived set before
    // opening.
    touchEnabled = true;
    // The dispatcher keeps the listener running now until its dispatch is over.
    popup->ownerListeners.clear();
    // Resetting a field may release the last reference, so popup is not used after its branch. A
    // popup held in no field, such as the nickname one, matches no branch and only gives touches
    // back.
    if (popup == accountPopup.get()) {
        accountPopup.reset();
    } else if (popup == announcementPopup.get()) {
        announcementPopup.reset();
    } else if (popup == privacyConsentPopup.get()) {
        privacyConsentPopup.reset();
        _updatePrivacyToggle();
    } else if (popup == privacyTermsPopup.get()) {
        privacyTermsPopup.reset();
        if (privacyConsentPopup)
            privacyConsentPopup->enableUI();
    }
}

bool MainMenu::controlWorldPosition(const std::string& name, engine::Vec2& world)
{
    auto* menu = dynamic_cast<MainMenu*>(engine::Director::instance().getRunningScene());
    if (!menu)
        return false;
    static const std::pair<const char*, int> menuButtons[] = {{"play", kPlay},           {"settings", kSettings},
                                                              {"privacy-check", kPrivacyCheck}, {"privacy-terms", kPrivacyTerms},
                                                              {"settings-close", kSettingsClose}, {"sounds", kSounds},
                                                              {"music", kMusic},         {"notifications", kNotifications},
                                                              {"account", kAccount},     {"nickname", kNickname}};
    std::shared_ptr<ButtonData> button;
    for (const auto& [control, id] : menuButtons)
        if (name == control)
            button = menu->_getButtonWithId(id);
    const std::pair<const char*, int> consentButtons[] = {{"privacy-agree", PopupPrivacyRequire::kAgreeButton},
                                                          {"privacy-refuse", PopupPrivacyRequire::kRefuseButton},
                                                          {"privacy-read", PopupPrivacyRequire::kTermsButton}};
    for (const auto& [control, id] : consentButtons)
        if (name == control && menu->privacyConsentPopup)
            button = menu->privacyConsentPopup->buttonWithId(id);
    if (name == "popup-close") {
        // The first popup that yields a close button wins, with the terms ahead of the
        // announcement and the account.
        for (PopupController* popup : {static_cast<PopupController*>(menu->privacyTermsPopup.get()),
                                       static_cast<PopupController*>(menu->announcementPopup.get()),
                                       static_cast<PopupController*>(menu->accountPopup.get())})
            // Only once it has animated in: before that it takes no tap.
            if (popup && !button && popup->ready && !popup->closing)
                button = popup->buttonWithId(PopupController::kCloseButtonId);
    }
    if (!button || !button->getContainerNode())
        return false;
    const engine::Rect& rect = button->touchRect;
    // The touch rectangle is in the container's coordinates: origin (10, 20) and size 100 x 40
    // give the centre (60, 40), which is then converted. On a false return world keeps its old
    // value.
    world = button->getContainerNode()->convertToWorldSpace({rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2});
    return true;
}
