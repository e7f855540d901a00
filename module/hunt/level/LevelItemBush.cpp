/*
 * Sways up to two sprites by moving their skew towards a shared target with a damped spring step.
 * swingWithSpeed sets the target, and update, scheduled in init, follows it while letting it sink
 * back to 0.
 */
#include "module/hunt/level/LevelItemBush.h"

#include "module/util/QVAllocator.h"

std::shared_ptr<LevelItemBush> LevelItemBush::createWithFrontBush(const std::shared_ptr<engine::Sprite>& front,
                                                                  const std::shared_ptr<engine::Sprite>& back)
{
    return qv_engine_allocator<LevelItemBush>::allocWith(
        [&](LevelItemBush& made) { return made.initWithFrontBush(front, back); });
}

bool LevelItemBush::initWithFrontBush(const std::shared_ptr<engine::Sprite>& front,
                                      const std::shared_ptr<engine::Sprite>& back)
{
    if (!init())
        return false;
    frontBush = front;
    backBush = back;
    return true;
}

bool LevelItemBush::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    swingFactor = 1.0f;
    frontSwingVelocity = backSwingVelocity = swingTarget = 0.0f;
    scheduleUpdate();
    return true;
}

void LevelItemBush::update(float)
{
    if (frontBush) {
        // A tenth of the remaining distance plus nine tenths of the old velocity. From rest with a
        // target of 30 the first step is 3 degrees; with the target then at 25 the second is 2.2 +
        // 2.7 = 4.9.
        frontSwingVelocity = swingFactor * ((swingTarget - frontBush->getSkewX()) * 0.1f + frontSwingVelocity * 0.9f);
        frontBush->setSkewX(frontBush->getSkewX() + frontSwingVelocity);
    }
    if (backBush) {
        backSwingVelocity = swingFactor * ((0.75f * swingTarget - backBush->getSkewX()) * 0.1f + backSwingVelocity * 0.9f);
        backBush->setSkewX(backBush->getSkewX() + backSwingVelocity);
    }
    // A target of 12 goes to 7, 2 and then 0; snapping within 5 keeps it from flipping sign.
    if (swingTarget > 5.0f)
        swingTarget -= 5.0f;
    else if (swingTarget < -5.0f)
        swingTarget += 5.0f;
    else
        swingTarget = 0.0f;
}
