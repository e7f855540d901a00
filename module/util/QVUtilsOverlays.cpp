// The toast and the waiting layer: overlays on the running scene, shared for the whole run.
#include "module/util/QVUtils.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"

namespace {

constexpr int kOverlayZOrder = 1000;

// The toast of the last call while it is in its first second. A toast whose scene left before that
// second ended no longer counts, so a scene change cannot block every later toast.
std::shared_ptr<TextContainer>& busyToast()
{
    static std::shared_ptr<TextContainer> toast;
    return toast;
}

// The parts shared by every show and hide. `layer` and `touchBlocker` live from one show to the
// next hide, and a non-empty `layer` is what disPlayLoader takes as "already up". `spinner` is
// made once and afterwards only hidden or moved.
struct WaitingLayer {
    std::shared_ptr<engine::LayerColor> layer;
    ListenerHandle touchBlocker;
    std::shared_ptr<engine::Sprite> spinner;
};

WaitingLayer& waitingLayer()
{
    static WaitingLayer shared;
    return shared;
}

engine::Vec2 windowCentre()
{
    const engine::Size size = engine::Director::instance().getWinSize();
    return engine::Vec2{size.width * 0.5f, size.height * 0.5f};
}

// The spinner joins the running scene, turning; it follows later scenes when shown again.
void placeSpinner(engine::Sprite& spinner)
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // A spinner already in the running scene is left alone, so repeated shows do not stack a
    // second turning action on it.
    if (!scene || spinner.getParent() == scene)
        return;
    spinner.removeFromParentAndCleanup(true);
    scene->addChild(&spinner, kOverlayZOrder);
    // One full turn of 360 degrees per second, repeated without end.
    spinner.runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360.0f)));
}

void showLayer(WaitingLayer& shared)
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    // Alpha 0 makes the layer invisible: it is there to give the touch listener a place in the
    // scene, not to dim the picture.
    shared.layer = qv_adopt(engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}));
    if (!shared.layer)
        return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on, a claimed touch goes no further to
    // listeners behind this one.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    shared.touchBlocker = QVUtils::addEventListenerWithSceneGraphPriority(listener, shared.layer);
    scene->addChild(shared.layer.get(), kOverlayZOrder);
}

// Needs a non-empty `layer`, which disPlayLoader checks. The listener is unregistered while the
// layer it is attached to still exists.
void hideLayer(WaitingLayer& shared)
{
    shared.touchBlocker.reset();
    shared.layer->removeFromParentAndCleanup(true);
    shared.layer.reset();
}

} // namespace

void displayTipsMsg(const std::string& text)
{
    std::shared_ptr<TextContainer>& busy = busyToast();
    if (busy && busy->isRunning())
        return;
    busy.reset();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    std::shared_ptr<TextContainer> toast = TextContainer::create(text, 0, 0.5f, false, 600.0f,
                                                                 TextContainer::kAlignCenter,
                                                                 TextContainer::kAlignMiddle);
    if (!toast)
        return;
    // The fade below acts on the container alone; cascading opacity carries it to the nodes
    // inside.
    QVUtils::setCascadeOpacityEnabledForAllChildren(toast, true);
    toast->setPosition(windowCentre());
    scene->addChild(toast.get(), kOverlayZOrder);
    // Runs alongside the sequence below, which removes the toast after 2 seconds (1 waiting, 1
    // fading), so the 5-second rise is cut off before its full 50 units.
    toast->runAction(engine::EaseOut::create(engine::MoveBy::create(5.0f, engine::Vec2{0.0f, 50.0f}), 3.0f));
    // The slot is freed after the first second while the toast is still fading, so a new toast may
    // appear over the old one. From then on the scene's own reference keeps the fading toast
    // alive. The callback goes through busyToast() and captures nothing, so the action does not
    // hold the toast it runs on.
    toast->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                                              engine::CallFunc::create([] { busyToast().reset(); }),
                                              engine::FadeOut::create(1.0f), engine::RemoveSelf::create(true)));
    busy = toast;
}

void disPlayLoader(int flag)
{
    WaitingLayer& shared = waitingLayer();
    if (flag != 0 && !shared.layer)
        showLayer(shared);
    else if (flag == 0 && shared.layer)
        hideLayer(shared);

    if (!shared.spinner) {
        // Made on the first call, even one that hides. If the image is missing the pointer stays
        // empty and the next call tries again, while the touch layer works without it.
        shared.spinner = QVUtils::createSprite("small_loader_icon.png", windowCentre());
        if (shared.spinner) {
            shared.spinner->setVisible(false);
            placeSpinner(*shared.spinner);
        }
    }
    if (!shared.spinner)
        return;
    // Shown again after a scene change, the spinner must first move over from the scene it was
    // last in.
    if (flag != 0)
        placeSpinner(*shared.spinner);
    shared.spinner->setVisible(flag != 0);
}

bool loaderShown()
{
    const WaitingLayer& shared = waitingLayer();
    // A layer still held but attached to an earlier scene does not count, since it blocks nothing
    // in the running one.
    return shared.layer && shared.layer->getParent() == engine::Director::instance().getRunningScene();
}
