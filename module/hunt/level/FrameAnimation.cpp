/*
 * Looks up named frames in the shared sprite frame cache and turns them into one timed action.
 */
#include "module/hunt/level/FrameAnimation.h"

#include "engine/actions/ActionComposition.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"

namespace frame_animation {

engine::FiniteTimeAction* once(const std::vector<std::string>& frames, float delay)
{
    std::vector<engine::SpriteFrame*> known;
    for (const auto& name : frames)
        if (auto* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name))
            known.push_back(frame);
    // A single unknown name drops the whole animation: five names at 0.1 s with one missing give a
    // 0.5 s wait.
    if (known.size() != frames.size() || known.empty())
        return engine::DelayTime::create(delay * static_cast<float>(frames.size()));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(known, delay));
}

} // namespace frame_animation
