#pragma once
// The floating tip a refusal or a notice puts over the running scene.

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/util/TextContainer.h"

#include <optional>
#include <string>

/// The tip's text; none when no tip floats (a tip of no text is still one).
inline std::optional<std::string> floatingTip()
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return {};
    for (engine::Node* child : scene->getChildren())
        if (auto* toast = dynamic_cast<TextContainer*>(child); toast && child->getLocalZOrder() == 1000)
            return toast->text();
    return {};
}
