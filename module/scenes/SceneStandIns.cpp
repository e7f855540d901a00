#include "module/scenes/SceneStandIns.h"

#include "module/popups/rewards/RewardPopups.h"

#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/LevelNumbers.h"
#include "module/guide/TutorialLayer.h"
#include "module/scenes/SceneChanger.h"
#include "module/platform/HardwareDetection.h"
#include "module/platform/MiscWrapper.h"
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
    qv::log("scene %s left", getName().c_str());
    Scene::onExit();
}

KioskScene* KioskScene::create()
{
    KioskScene* scene = makeStandIn<KioskScene>("KioskScene", "Factory");
    if (scene) {
        scene->arrivedFromMenu = qv::MiscWrapper::firstTimeToGame;
        qv::MiscWrapper::firstTimeToGame = false;
        scene->initTutorials();
        scene->addDronesButton();
    }
    return scene;
}

void KioskScene::addDronesButton()
{
    // The drones button of the bottom-right corner leaves for the world map.
    const engine::Size win = HardwareDetection::realWinSize();
    engine::Node* button = engine::Label::createWithTTF("Drones", "FZY4JW.TTF", 32.0f);
    if (!button)
        return;
    button->setName("control:drones");
    button->setPosition(win.width - 90, 50);
    addChild(button, 10);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [button](engine::Touch* touch, engine::Event*) {
        return touch->getLocation().distance(button->getPosition()) < 80;
    };
    touches->onTouchEnded = [button](engine::Touch* touch, engine::Event*) {
        if (touch->getLocation().distance(button->getPosition()) < 80)
            SceneChanger::sharedChanger()->changeScene(SCENE_WORLD_MAP);
    };
    touchListener = QVUtils::addEventListenerWithSceneGraphPriority(touches, this);
}

void KioskScene::initTutorials()
{
    tutorialLayer = TutorialLayer::create();
    if (!tutorialLayer)
        return;
    addChild(tutorialLayer.get(), 2000);
    listeners.push_back(QVUtils::addCustomEventListenerCallWithEventCustom(
        TutorialLayer::kBubbleHiddenEvent, [this](engine::EventCustom* event) {
            if (event->getUserData() == tutorialLayer.get())
                tutorialLayerAnimatedOut();
        }));
    const auto data = GameData::sharedData();
    if (!data)
        return;
    if (data->playerLevel() > 1) {
        data->updateTutorialAsCompleted('C');
        data->updateTutorialAsCompleted('D');
    }
    if (!data->isTutorialCompleted('C')) {
        // The introduction stays current through the first hunt; coming back from it ends the introduction.
        if (!TutorialLayer::isCurrentTutorial('C') || !data->isTutorialCompleted('A')) {
            TutorialLayer::setCurrentTutorial('C');
            scheduleOnce([this](float) { tutorialLayer->showConversationWithId(1, 1); }, 1.0f, "kioskIntro");
            return;
        }
        kioskIntroFinished();
    }
    if (!data->isTutorialCompleted('D')) {
        TutorialLayer::setCurrentTutorial('D');
        scheduleOnce([this](float) { tutorialLayer->showConversationWithId(6, 1); }, 1.0f, "zombieUsage");
        return;
    }
    // No conversation of the road is due: the level-up, or the day's sign-in.
    scheduleOnce([this](float) { reward_popups::showArrivalPopups({this, nullptr, nullptr, tutorialLayer, nullptr}); }, 1.0f,
                 "arrivalPopups");
}

void KioskScene::kioskIntroFinished()
{
    if (const auto data = GameData::sharedData())
        data->updateTutorialAsCompleted('C');
    TutorialLayer::setCurrentTutorial(0);
}

void KioskScene::tutorialLayerAnimatedOut()
{
    switch (tutorialLayer->conversationId) {
    case 1:
        GameState::sharedState()->levelNumber = LevelNumberFirstTutorial;
        SceneChanger::sharedChanger()->changeScene(SCENE_HUNT);
        break;
    case 6: tutorialLayer->showConversationWithId(7, 1); break;
    case 7:
        // The first production in a machine reports the task.
        tutorialLayer->showTaskList(TaskListIdZombieUsage);
        break;
    default: break;
    }
}

HuntStandIn* HuntStandIn::create() { return makeStandIn<HuntStandIn>("HuntStandIn", "Hunt"); }
