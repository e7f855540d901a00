/*
 * Holds the one set of screen callbacks and uses them to put a warning popup on the running scene.
 * The tag check keeps repeated warnings from stacking up.
 */
#include "module/net/NetScreens.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "module/platform/HardwareDetection.h"

NetScreens& netScreens()
{
    static NetScreens screens;
    return screens;
}

bool addWarningOnce(WarningNotice notice, const std::string& text, int tag)
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // False also covers a popup already standing, so it does not mean the screen is free.
    if (!scene || scene->getChildByTag(tag) || !netScreens().makeWarning)
        return false;
    const std::shared_ptr<engine::Node> warning = netScreens().makeWarning(notice, text);
    if (!warning)
        return false;
    const engine::Size window = HardwareDetection::realWinSize();
    warning->setPosition(window.width / 2, window.height / 2);
    scene->addChild(warning.get(), tag, tag);
    return true;
}
