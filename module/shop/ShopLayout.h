#pragma once
// The fitting rule of the shop's full-screen popups: their content follows the window height, phones get
// a little less, and the recording switch fixes one scale for captures.

#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupController.h"
#include "module/util/DebugVariables.h"

inline void applyShopPopupFit(PopupController& popup)
{
    if (DebugVariables::sharedVariables()->recording) {
        popup.popupScale = 0.85f;
        popup.openOffset = engine::Vec2(0, 0);
    } else if (HardwareDetection::platformType() == HardwareDetection::kPlatformPhone) {
        popup.popupScale = HardwareDetection::contentScale() * 0.9f;
        popup.openOffset = engine::Vec2(0, -26);
    } else {
        popup.popupScale = HardwareDetection::realWinSize().height / 768.0f;
        popup.openOffset = engine::Vec2(0, -20);
    }
}
