#pragma once
// Engine action tags and z-orders shared by the toolkit and the screens built on it. A new action of a
// kind first stops the running one by its tag.

namespace uitags {

/// Progress-bar ratio tween.
constexpr int kProgressBarTween = 111;
/// Scroll return and snap tween.
constexpr int kScrollTween = 876;
/// Button highlight pulse.
constexpr int kButtonHighlight = 877;
/// Button press and release scaling.
constexpr int kButtonPress = 878;
/// Nine-piece background opacity tween.
constexpr int kBackgroundOpacityTween = 884;

/// Z-order of a popup on the hub scenes.
constexpr int kPopupZOrder = 800;
/// Z-order and tag of the in-game message dialog on the running scene (one at a time).
constexpr int kDialogZOrder = 999;
constexpr int kDialogTag = 999;

/// Button id that closes a popup.
constexpr int kCloseButtonId = 12000;
/// Button id of a popup's call to action.
constexpr int kCallToActionButtonId = 1200012;

} // namespace uitags
