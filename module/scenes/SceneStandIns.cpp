/*
 * Builds a plain scene with its title in the middle of the window and logs when it is entered and
 * left. HuntStandIn::create passes a node name and a title through makeStandIn to initWithTitle.
 */
#include "module/scenes/SceneStandIns.h"

#include "engine/render/Label.h"
#include "module/platform/HardwareDetection.h"
#include "module/util/QVLog.h"

namespace {

template <typename T>
T* makeStandIn(const char* name, const char* title)
{
    auto* scene = new T();
    return engine::autoreleaseIfInitialized(scene, scene->initWithTitle(name, title));
}

} // namespace

bool SceneStandIn::initWithTitle(const std::string& name, const std::string& title)
{
    if (!Scene::init())
        return false;
    setName(name);
    const engine::Size win = HardwareDetection::realWinSize();
    // The label is optional: without it the scene is still valid and can be entered.
    if (engine::Label* label = engine::Label::createWithTTF(title, "FZY4JW.TTF", 40.0f)) {
        label->setPosition(win.width / 2.0f, win.height / 2.0f);
        addChild(label);
    }
    return true;
}

void SceneStandIn::onEnter()
{
    Scene::onEnter();
    qv::log("scene %s entered", getName().c_str());
}

void SceneStandIn::onExit()
{
    // Logged before the base class leaves, the reverse of the order in onEnter.
    qv::log("scene %s left", getName().c_str());
    Scene::onExit();
}

HuntStandIn* HuntStandIn::create() { return makeStandIn<HuntStandIn>("HuntStandIn", "Hunt"); }
