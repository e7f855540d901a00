/*
 * Shows the health advice in the middle of the window and the publication lines near its bottom,
 * then hands over to the main menu. init() lays out both texts and starts a one-shot timer; when
 * that fires, the scene record is switched to the main menu and the director fades to it. Nothing
 * here waits for input.
 */
#include "module/scenes/NoticeGameOfHealth.h"

#include "engine/scene/Director.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/MainMenu.h"
#include "module/scenes/SceneChanger.h"
#include "module/util/TextContainer.h"

namespace {

constexpr const char* kAdvice = "《健康游戏忠告》\n\n抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
                                "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。";
// The edition's own publication facts.
constexpr const char* kPublication = "批准文号：新广出审[2026]0001号       出版物号：ISBN 978-7-0000-0000-0\n"
                                     "著作权人：Quenvari Studio  出版单位：Talvessa Publishing\n"
                                     "文网游备字: 〔2026〕M-RPG 0001号";

} // namespace

NoticeGameOfHealth* NoticeGameOfHealth::create()
{
    auto* scene = new NoticeGameOfHealth();
    return engine::autoreleaseIfInitialized(scene, scene->init());
}

bool NoticeGameOfHealth::init()
{
    if (!Scene::init())
        return false;
    setName("NoticeGameOfHealth");
    const engine::Size win = HardwareDetection::realWinSize();
    // The text box is 120 narrower than the window and centred, which leaves 60 free at either
    // side. A text that cannot be created is skipped, and the scene still goes on to the menu.
    if (const auto advice = TextContainer::create(kAdvice, 0, 0.6f, false, win.width - 120.0f, TextContainer::kAlignCenter,
                                                  TextContainer::kAlignMiddle)) {
        advice->setPosition(win.width / 2.0f, win.height / 2.0f);
        addChild(advice.get());
    }
    if (const auto line = TextContainer::create(kPublication, 0, 0.35f, false, win.width - 120.0f, TextContainer::kAlignCenter,
                                                TextContainer::kAlignMiddle)) {
        line->setPosition(win.width / 2.0f, 40.0f);
        addChild(line.get());
    }
    scheduleOnce(
        [](float) {
            // Written before MainMenu::create(), so that code reading the scene record while the
            // menu is being built already finds the menu's id.
            SceneInfo::sharedInfo()->currentScene = SCENE_MAIN_MENU;
            if (engine::Scene* menu = MainMenu::create())
                engine::Director::instance().replaceSceneWithFade(menu, kFadeIntoMenu, engine::Color3B::black());
        },
        kShowTime, "NoticeGameOfHealth");
    return true;
}
