#pragma once
// What the challenge and event popups share: localized texts, text nodes in the popups' usual forms, formats
// of the text table filled only when their conversions are the expected ones, and the fit of the large popups.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "module/popups/CheckedFormat.h"
#include "module/util/TextContainer.h"

#include <memory>
#include <string>
#include <vector>

class MaskedContainer;
class PopupController;
class ScrollController;
class TutorialLayer;
namespace engine {
class Sprite;
}

namespace challenge_pieces {

std::string localized(const std::string& key);

/// A free-width text, centred both ways, at the position.
std::shared_ptr<TextContainer> text(const std::string& value, int style, float scale, const engine::Vec2& at,
                                    float maxWidth = 0.0f);

using Value = checked_format::Value;
using checked_format::formatted;
inline std::string localizedFormat(const std::string& key, const std::string& signature, const std::vector<Value>& values)
{
    return formatted(localized(key), signature, values);
}

/// The daily challenge's and the league's fit: a phone's content scale x 0.9 with offset -26, else the window
/// height / 768 with offset -20.
void applyDeviceFit(PopupController& popup);

/// The clipped, scrolled page of the boss challenge and its ranking list: a mask of width x height in the content
/// node with its top-left corner at (-width / 2, top), the holder the scroll area moves, and the framed boxes of
/// styles 5 and 4 moved from the frame layer into the mask.
struct FramedScrollArea {
    std::shared_ptr<MaskedContainer> mask;
    std::shared_ptr<engine::Sprite> holder;
    std::shared_ptr<ScrollController> scroll;
};
FramedScrollArea addFramedScrollArea(PopupController& popup, float width, float height, float top, bool horizontal);

/// Conversation 26, 27 or 116 and the like, shown once: marks the tutorial step and shows the conversation when
/// the step was not completed yet; false when it was.
bool showTutorialOnce(const std::shared_ptr<TutorialLayer>& layer, uint8_t step, int conversation);

/// Sets a sprite subclass up on the empty frame (a plain sprite without it) from inside its own `init`: the
/// engine's frame set-up calls `init` again, and `settingUp` tells that call to answer with the plain sprite's.
bool initOnEmptyFrame(engine::Sprite& sprite, bool& settingUp);

} // namespace challenge_pieces
