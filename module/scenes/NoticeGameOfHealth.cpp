#include "module/scenes/NoticeGameOfHealth.h"

NoticeGameOfHealth* NoticeGameOfHealth::create()
{
    auto* scene = new NoticeGameOfHealth();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool NoticeGameOfHealth::init()
{
    if (!Scene::init())
        return false;
    setName("NoticeGameOfHealth");
    return true;
}
