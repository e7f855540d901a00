#pragma once
// What the challenge and event popups share: localized texts, text nodes in the popups' usual forms, formats
// of the text table filled only when their conversions are the expected ones, and the fit of the large popups.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "module/util/TextContainer.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

class PopupController;
class TutorialLayer;

namespace challenge_pieces {

std::string localized(const std::string& key);

/// A free-width text, centred both ways, at the position.
std::shared_ptr<TextContainer> text(const std::string& value, int style, float scale, const engine::Vec2& at,
                                    float maxWidth = 0.0f);

/// A value for `formatted`.
using Value = std::variant<int32_t, double, std::string>;
/// The format with the values when its conversions are exactly `signature` in order ('d' an int, 'f' a
/// floating-point number in any of %f %e %g with flags, width and precision, 's' a text; "%%" allowed);
/// otherwise the format itself, so a text-table entry can never read past the values it was given.
std::string formatted(const std::string& format, const std::string& signature, const std::vector<Value>& values);
inline std::string localizedFormat(const std::string& key, const std::string& signature, const std::vector<Value>& values)
{
    return formatted(localized(key), signature, values);
}

/// The daily challenge's and the league's fit: a phone's content scale x 0.9 with offset -26, else the window
/// height / 768 with offset -20.
void applyDeviceFit(PopupController& popup);

/// Conversation 26, 27 or 116 and the like, shown once: marks the tutorial step and shows the conversation when
/// the step was not completed yet; false when it was.
bool showTutorialOnce(const std::shared_ptr<TutorialLayer>& layer, uint8_t step, int conversation);

} // namespace challenge_pieces
