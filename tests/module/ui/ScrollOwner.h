#pragma once
// A screen that owns scroll areas as popups do: a touch that begins on an area drives it, each move saves the
// previous position before writing the new one, and the lift hands the glide back.

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"

#include <memory>
#include <vector>

class ScrollOwner {
public:
    explicit ScrollOwner(engine::Node* stage)
    {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            for (const auto& area : areas) {
                if (area->isTouchDisabled() || area->hasTouchPoint() ||
                    !area->touchRect.containsPoint(touch->getLocation()))
                    continue;
                current = TouchPointInfo::create(touch->getLocation());
                current->touch = touch;
                area->addTouchPointForScrolling(current);
                driven = area;
                return true;
            }
            return false;
        };
        listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            current->saveLastPoint();
            current->currentPoint = touch->getLocation();
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
            driven->removeCurrentTouchPoint();
            driven = nullptr;
            current = nullptr;
        };
        listener->onTouchCancelled = listener->onTouchEnded;
        engine::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, stage);
    }

    std::vector<std::shared_ptr<ScrollController>> areas;
    std::shared_ptr<TouchPointInfo> current;
    std::shared_ptr<ScrollController> driven;
};
