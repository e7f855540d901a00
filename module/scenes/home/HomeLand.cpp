// The home base's set-up, frame loop, snap scrolling between the plants, ambient sound, timers, leaving,
// and the delivery of a speed-up paid in an earlier run.

#include "module/scenes/home/HomeLand.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/GameState.h"
#include "module/data/tables/DroidInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/scenes/SceneChanger.h"
#include "module/scenes/home/HomelandPlantViews.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/KioskScrollBar.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/DataNode.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/SceneInput.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"

namespace {

// The scroll layer's y for plant i is kSnapBase + kSnapStep * i, so plants 0, 1 and 2 rest at
// 1610, 2206 and 2802. The step must equal the size of plantSpacing, or each further plant would
// stop a little more out of place.
constexpr float kSnapBase = 1610.0f;
constexpr float kSnapStep = 596.0f;
constexpr float kSnapSeconds = 0.5f;
constexpr float kSnapNear = 200.0f;
// Names the timer both in init, which starts it, and in onExit, which needs the same key to stop
// it.
const char* const kFactoryTimerKey = "HomeLand::FactoryTimerCallback";
const char* const kStateTimerKey = "kiosk_state_update";
const char* const kSoundKey = "HomeLand::playerHomelandsound";
const char* const kPlantIcons[] = {"resPowerIcon.png", "resSmeltingIcon.png", "reslaboratoryIcon.png", "resWaterIcon.png", "resweapons.png"};

engine::Size window() { return HardwareDetection::realWinSize(); }

} // namespace

// Returns an autoreleased scene, so the caller must hand it on to be run or retain it before the
// pool is drained. A scene whose init fails is deleted here, so the destructor must also work on a
// half-built one.
HomeLand* HomeLand::create()
{
    auto* scene = new HomeLand();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The callback set in buildButtons captures this scene. An empty one takes its place here, as a
// later refresh would otherwise call into a destroyed object.
HomeLand::~HomeLand()
{
    GameData::sharedData()->setHomeRefreshCallback([](int) {});
}

// The order of the steps matters. buildCounters reads the places of buttons made in buildButtons,
// the plants take the indicators made in buildCounters, and the info buttons hang on plant nodes
// made by addLaboratoryToPosition. The level-up and tutorial checks come last, because they may
// scroll the ground or start a conversation and need the finished tree.
bool HomeLand::init()
{
    if (!engine::Scene::init())
        return false;
    setName("HomeLand");
    // Runs before any plant record is read, so the buttons and plants below are built from the
    // repaired data.
    GameData::sharedData()->repairHomeData();

    listeners.push_back(scene_input::listenForTouches(this, &HomeLand::onTouchBegan, &HomeLand::onTouchMoved,
                                                      &HomeLand::onTouchEnded, &HomeLand::onTouchCancelled));

    const bool phone = HardwareDetection::platformType() == 2;
    screenMargin = phone ? 4.0f : 10.0f;
    buttons.reserve(20);
    bgScrollEnabled = true;
    touchesEnabled = true;
    firstPlantY = phone ? -504.0f : -440.0f;
    // Negative because the plants go downwards: with the first at -440, the second stands at -440
    // - 596 = -1036. Raising the scroll layer by one snap step therefore brings the next plant to
    // the same place on the screen.
    plantSpacing = -596.0f;
    currentPlant = 0;
    for (int i = 0; i < kPlantCount; ++i)
        snapPositions.push_back(DataNode::dataWithFloat(kSnapBase + kSnapStep * static_cast<float>(i)));

    const engine::Size w = window();
    // The root layer carries the centring and the content scale, and the scroll layer inside it is
    // the one that moves. uiLayer is added to the scene itself, so its buttons neither scroll nor
    // scale with the ground.
    rootLayer = qv_adopt(engine::Node::create());
    rootLayer->setPosition({w.width / 2, 0.0f});
    rootLayer->setScale(HardwareDetection::contentScale());
    addChild(rootLayer.get());
    scrollLayer = qv_adopt(engine::Node::create());
    scrollLayer->setPosition({0.0f, snapPosition(currentPlant)});
    rootLayer->addChild(scrollLayer.get());
    plantLayer = qv_adopt(engine::Node::create());
    plantLayer->setPosition({0.0f, -768.0f});
    scrollLayer->addChild(plantLayer.get());
    undergroundSprite = QVUtils::createSprite("empty_homeland.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (undergroundSprite) {
        plantLayer->addChild(undergroundSprite.get());
        // Tiles stand 400 apart, in four columns from x -600 to 600 and twelve rows from y 0 down
        // to -4400. They are added before the slots and plants, which share this parent and so are
        // drawn over them.
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 12; ++j) {
                if (auto tile = QVUtils::createSprite("underground_pattern_homeland.png", {400.0f * i - 600.0f, -400.0f * j}, 1.0f, {0.5f, 1.0f}))
                    undergroundSprite->addChild(tile.get());
            }
        }
    }
    uiLayer = qv_adopt(engine::Node::create());
    uiLayer->setAnchorPoint({0.0f, 0.0f});
    uiLayer->setPosition({0.0f, 0.0f});
    addChild(uiLayer.get());

    buildButtons();
    buildCounters();
    for (int plant = 0; plant < kPlantCount; ++plant)
        addLaboratoryToPosition({0.0f, firstPlantY + plantSpacing * static_cast<float>(plant)}, plant);
    // createUIButtonWithId hangs a look on uiLayer, so each info button is moved to its plant's
    // node to scroll along with it. Only the parent changes: the entry in buttons and the id stay
    // as they were.
    for (int plant = 0; plant < kPlantCount; ++plant) {
        auto look = createUIButtonWithId(kFirstInfoButton + plant, 40);
        HomelandPlantViewBase* view = plantViewOf(plant);
        if (!look || !view || !view->plantNode)
            continue;
        // Covers the moment between the two parents, when neither holds a reference; the release
        // after addChild balances it.
        look->retain();
        look->removeFromParentAndCleanup(false);
        view->plantNode->addChild(look.get(), 1000);
        look->release();
        look->setPosition(plant == kArsenal ? engine::Vec2{-125.0f, 186.0f} : engine::Vec2{-145.0f, 186.0f});
        if (plant == 0)
            powerInfoButton = look;
    }

    scrollBar = KioskScrollBar::create();
    if (scrollBar) {
        uiLayer->addChild(scrollBar.get());
        // The handle joins the same list as the other buttons, so buttonDataWithId finds it by its
        // id too.
        if (auto handle = scrollBar->buttonDataForHandleWithId(kScrollBarHandle))
            buttons.push_back(handle);
        scrollBar->setPosition({w.width - 33.0f - HardwareDetection::ipXmatching(), w.height / 2});
        updateScrollBar();
    }

    tutorialLayer = TutorialLayer::create();
    if (tutorialLayer) {
        addChild(tutorialLayer.get(), 2000);
        customListeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(TutorialLayer::kBubbleHiddenEvent, [this] { tutorialLayerAnimatedOut(); }));
        tutorialLayer->setVisible(false);
    }
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) { onKeyReleased(code, event); };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(keys, this));

    buildCountdownPanel();
    engine::Director::instance().getScheduler()->schedule([this](float dt) { FactoryTimerCallback(dt); }, this, 0.5f, engine::kRepeatForever, 0.0f,
                                                          false, kFactoryTimerKey);
    scheduleUpdate();
    leftSceneopenHomeLvUp();
    chooseTutorialAtSetUp();
    return true;
}

// Starts one conversation at most. The 'n' tutorial scrolls first, so currentPlant is already the
// arsenal when its conversation opens, though the ground is still on its way.
void HomeLand::chooseTutorialAtSetUp()
{
    if (!tutorialLayer)
        return;
    if (TutorialLayer::isCurrentTutorial('m')) {
        popUpOpened();
        tutorialLayer->showConversationWithId(82, 1);
    } else if (TutorialLayer::isCurrentTutorial('n')) {
        popUpOpened();
        tweenBgToOffset(kArsenal);
        tutorialLayer->showConversationWithId(87, 1);
    } else if (TutorialLayer::isCurrentTutorial('0')) {
        popUpOpened();
        tutorialLayer->showConversationWithId(120, 1);
    }
}

// Makes the visible look and its touch record as a pair under one id: buttonLooks gives the first,
// buttonDataWithId the second. Ids must be unique, since a repeat would replace the look while the
// search still found the older record. Returns null when the look can't be made, so callers check
// the result.
std::shared_ptr<ButtonGraphics> HomeLand::createUIButtonWithId(int32_t buttonId, int look)
{
    auto graphics = ButtonGraphics::create(look);
    if (!graphics)
        return nullptr;
    uiLayer->addChild(graphics.get());
    // Hides the graphics only; the touch record below is made either way.
    if (DebugVariables::sharedVariables()->hideUserInterface)
        graphics->hideButtonGraphics();
    auto button = ButtonData::create();
    button->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, buttonId, 0);
    buttons.push_back(button);
    buttonLooks[buttonId] = graphics;
    return graphics;
}

std::shared_ptr<ButtonData> HomeLand::buttonDataWithId(int32_t buttonId) const
{
    for (const auto& button : buttons) {
        if (button->buttonId == buttonId)
            return button;
    }
    return nullptr;
}

void HomeLand::buildButtons()
{
    const engine::Size w = window();
    const float m = screenMargin;
    const float n = HardwareDetection::ipXmatching();
    // Saves the rest place as well as setting it, because tweenBgToOffset later moves some buttons
    // away and needs the way back.
    const auto place = [this](int32_t id, const std::shared_ptr<ButtonGraphics>& look, const engine::Vec2& at) {
        if (!look)
            return;
        look->setPosition(at);
        buttonRests[id] = at;
    };
    // A missing look counts as size zero, so a position can be worked out for it before place
    // drops it.
    const auto size = [](const std::shared_ptr<ButtonGraphics>& look) { return look ? look->lookRect.size : engine::Size(); };

    auto droids = createUIButtonWithId(kDroidButton, 0);
    // Positions are those of the look's centre, hence the halved sizes: on a window 1000 wide with
    // n 0 and margin 4, a look 100 wide gets x = 1000 - 4 - 50 = 946.
    place(kDroidButton, droids, {w.width - n - m - size(droids).width / 2, m + size(droids).height / 2});
    if (droids) {
        createDroidProgressBarToNode(droids);
        // Zombies found before the scene opened are shown without the sound. Otherwise the bar is
        // filled from the real time left at once, so the 50 percent set when it was made is not
        // seen.
        if (GameData::sharedData()->droidsHaveFoundZombies())
            updateDroidButtonToZombiesFound(false);
        else
            updateDroidProgressBar();
    }
    auto shop = createUIButtonWithId(kShopButton, 36);
    place(kShopButton, shop, {m + n + size(shop).width / 2, m + size(shop).height / 2});
    auto back = createUIButtonWithId(kBackButton, 73);
    place(kBackButton, back, {m + n + size(back).width / 2, w.height - m - size(back).height / 2});
    auto lucky = createUIButtonWithId(kLuckyButton, 9);
    place(kLuckyButton, lucky, {w.width - n - m - size(lucky).width / 2, w.height - m - size(lucky).height / 2});
    auto speedUp = createUIButtonWithId(kSpeedUpButton, 169);
    place(kSpeedUpButton, speedUp, {m + n + size(speedUp).width / 2, m + w.height / 2 + 0.6f * size(speedUp).height});
    if (speedUp) {
        speedUpPriceLabel = TextContainer::create("999", 11, 0.35f, false, 200, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
        if (speedUpPriceLabel) {
            speedUpPriceLabel->setPosition({-30.0f, 10.0f});
            speedUp->innerNode->addChild(speedUpPriceLabel.get());
        }
    }
    // This button exists only when ads are on and the player's level allows it, so code that uses
    // its look must check for an empty one.
    if (IAPHelper::isShowAd() && GameData::sharedData()->playerLevel() >= GameData::sharedData()->levelWhenCanFreePlantProduct()) {
        auto video = createUIButtonWithId(kVideoButton, 129);
        place(kVideoButton, video, {m + n + size(video).width / 2, m + w.height / 2 - 0.6f * size(video).height - 20});
        if (video) {
            video->setName("control:plant-video");
            videoWaitLabel = TextContainer::create("999", 11, 0.35f, false, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
            videoCountLabel = TextContainer::create("", 11, 0.35f, false, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
            for (const auto& [label, y] : {std::pair{videoWaitLabel, 25.0f}, std::pair{videoCountLabel, -25.0f}}) {
                if (!label)
                    continue;
                label->setPosition({0.0f, y});
                label->updateColor({255, 228, 0});
                video->innerNode->addChild(label.get());
            }
            const auto helper = FyberHelper::sharedHelper();
            const int32_t limit = helper->dailyLimit(VideoPlacementPlantBoost);
            // Shows the views left, not those used: a limit of 5 with 2 seen today reads 3/5.
            if (videoCountLabel)
                videoCountLabel->updateText(QVUtils::sprintf("%d/%d", limit - helper->viewsToday(VideoPlacementPlantBoost), limit));
        }
    }
    auto levelUp = createUIButtonWithId(kLevelUpButton, 166);
    // The level-up button stands beside the shop button, measured from the shop's saved rest
    // place, or from 0 when there is no shop button.
    const float x5 = buttonRests.count(kShopButton) ? buttonRests[kShopButton].x : 0.0f;
    place(kLevelUpButton, levelUp, {m + x5 + size(levelUp).width, m + size(levelUp).height / 2});
    if (levelUp) {
        GameData::sharedData()->setHomeRefreshCallback([this](int value) { getNewResback(value); });
        // The new button starts unlit; a mark kept from an earlier visit would leave it unlit for good.
        lvUpHighlightShown = false;
        updateCouldHomeLandLvup(GameData::sharedData()->plantCouldLvup(currentPlant));
    }
}

void HomeLand::createDroidProgressBarToNode(const std::shared_ptr<ButtonGraphics>& look)
{
    droidBarContainer = QVUtils::createSprite("empty_general_hud.png", {0.0f, 0.0f}, 1.0f, {0.0f, 0.0f});
    if (!droidBarContainer)
        return;
    look->captionNode->addChild(droidBarContainer.get(), 10);
    if (auto background = QVUtils::createSprite("button_droid_progress_bg.png", {0.0f, 0.0f}, 0.75f))
        droidBarContainer->addChild(background.get());
    if (auto full = QVUtils::createSprite("button_droid_progress_full.png")) {
        droidProgressTimer = qv_adopt(engine::ProgressTimer::create(full.get()));
        if (droidProgressTimer) {
            droidProgressTimer->setType(engine::ProgressTimer::Type::BAR);
            // A midpoint on the left edge, with a change rate of 1 across and 0 upwards, makes the
            // bar grow from left to right only.
            droidProgressTimer->setMidpoint({0.0f, 0.5f});
            droidProgressTimer->setBarChangeRate({1.0f, 0.0f});
            droidProgressTimer->setPercentage(50.0f);
            droidProgressTimer->setScale(0.75f);
            droidBarContainer->addChild(droidProgressTimer.get());
        }
    }
    droidLabel = TextContainer::create("", 0, 0.3f, false, look->lookRect.size.width - 20);
    if (droidLabel) {
        droidLabel->setPosition({0.0f, -17.0f});
        droidLabel->setScale(0.75f);
        droidBarContainer->addChild(droidLabel.get());
    }
}

// Each indicator is placed from the edges of a corner button, the cash to the left of the lucky
// button and the resources to the right of the back button. Those buttons must already stand in
// their places; without its button an indicator is not made and its member stays empty.
void HomeLand::buildCounters()
{
    const engine::Size w = window();
    const float m = screenMargin;
    const auto lucky = buttonLooks[kLuckyButton];
    const auto back = buttonLooks[kBackButton];
    if (lucky) {
        const engine::Vec2 p = lucky->getPosition();
        const engine::Size s = lucky->lookRect.size;
        cashIndicator = CurrencyIndicator::createWithCashPosition({p.x - s.width / 2 - 6, p.y + s.height / 2 - 23}, {p.x - s.width / 2 - 6, p.y - s.height / 2 + 43},
                                                                  {0.0f, 0.0f}, {w.width - 2 * m, p.y + s.height / 2 - 23}, 2 * m, false);
        if (cashIndicator)
            uiLayer->addChild(cashIndicator.get());
    }
    if (back) {
        const engine::Vec2 p = back->getPosition();
        const engine::Size s = back->lookRect.size;
        const engine::Vec2 at{p.x + s.width / 2 + 6, p.y + s.height / 2 - 23};
        resourceIndicator = CurrencyIndicator::createWithCashPosition(at, at, {0.0f, 0.0f}, {2 * m, p.y + s.height / 2 - 23}, 2 * m, true);
        if (resourceIndicator)
            uiLayer->addChild(resourceIndicator.get());
    }
}

void HomeLand::buildCountdownPanel()
{
    const engine::Size w = window();
    countdownPanel = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "tab_button_color", 550, 100, 50, 0);
    if (!countdownPanel)
        return;
    uiLayer->addChild(countdownPanel.get());
    countdownPanel->setAnchorPoint({0.0f, 0.0f});
    countdownPanel->updateOpacity(0.7f);
    countdownPanel->tintToColor({65, 65, 63});
    countdownPanelRest = {w.width / 2 + 70, screenMargin + 40};
    countdownPanel->setPosition(countdownPanelRest);
    // Labels are children of the panel and x is measured from it, so they move along with the
    // panel.
    const auto label = [this](const std::string& words, float x) {
        auto text = TextContainer::create(words, 3, 0.4f, false);
        if (text) {
            text->setAnchorPoint({0.0f, 0.0f});
            text->setPosition({x, 0.0f});
            countdownPanel->addChild(text.get());
        }
        return text;
    };
    const TextManager* texts = TextManager::sharedManager();
    productionTitleLabel = label(texts->localizedStringForKey("TEXT_PLANT_PRODUCTION_1_MIN"), -195);
    productionLabel = label("", -115);
    productIcon = QVUtils::createSprite(kPlantIcons[0], {-55.0f, 0.0f}, 0.5f);
    if (productIcon)
        countdownPanel->addChild(productIcon.get());
    countdownTitleLabel = label(texts->localizedStringForKey("TEXT_PLANT_COUNTDOWN"), 125);
    countdownLabel = label("", 175);
    if (countdownLabel)
        countdownLabel->updateColor({255, 228, 0});
}

// Puts the slot picture down first and the plant over it at the same position. The slot stays in
// plantSlots even when the plant has no view or record, but it gets its tag only once the plant's
// node is built.
void HomeLand::addLaboratoryToPosition(const engine::Vec2& position, int plant)
{
    auto slot = QVUtils::createSprite("underground_laboratory_homeland.png", position);
    if (!slot || !undergroundSprite)
        return;
    undergroundSprite->addChild(slot.get());
    plantSlots.push_back(slot);
    HomelandPlantViewBase* view = plantViewOf(plant);
    const auto record = GameData::sharedData()->plantData(plant);
    if (!view || !record)
        return;
    // Plant 0 is built through the power plant's own call, the others through the common base
    // class.
    auto node = plant == 0 ? Homeland_PowerPlant::Instance()->CreatePowerPlantHome(record->plantLevel) : view->CreatePlantHomeWithLv(record->plantLevel);
    if (!node)
        return;
    undergroundSprite->addChild(node.get());
    node->setPosition(position);
    slot->setTag(plant);
    view->setCurrencyIndicator(plant == kArsenal ? cashIndicator : resourceIndicator);
}

// A number out of range is clamped, so -1 reads as plant 0. While the list is still empty the
// answer is the first plant's position.
float HomeLand::snapPosition(int plant) const
{
    const int index = std::clamp(plant, 0, kPlantCount - 1);
    return snapPositions.empty() ? kSnapBase : snapPositions[static_cast<std::size_t>(index)]->floatValue();
}

// The reverse of snapPosition, with fractions between two plants: y 2504 lies between 2206 and
// 2802 and gives 1 + 298 / 596 = 1.5. Beyond either end the result stays at the first or last
// plant's number.
float HomeLand::snapRatioWithPosY(float y) const
{
    if (y <= snapPosition(0))
        return 0.0f;
    for (int i = 0; i < kPlantCount - 1; ++i) {
        const float low = snapPosition(i);
        const float high = snapPosition(i + 1);
        if (y < high)
            return static_cast<float>(i) + (y - low) / (high - low);
    }
    return static_cast<float>(kPlantCount - 1);
}

void HomeLand::update(float)
{
    // The count is tested before it is raised, so from 0 the values 0 to 3 pass by and the popup
    // opens on the fifth update. The mark is cleared before the call, so one request opens it
    // once.
    if (weaponsLvUpPending && weaponsLvUpFrames++ > 3) {
        weaponsLvUpPending = false;
        weaponsLvUpFrames = 0;
        openWeaponsLvUp();
    }
    // The same wait of five updates; the request is dropped even when there is no tutorial layer
    // to show it.
    if (conversationPending && conversationFrames++ > 3) {
        conversationPending = false;
        conversationFrames = 0;
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(87, 1);
    }
    // Started from the first frame, with the mark keeping later frames from scheduling it again.
    if (!stateTimerStarted) {
        schedule([this](float) { updateKioskState(); }, 5.0f, kStateTimerKey);
        stateTimerStarted = true;
    }
    updateDroidProgressBar();
    updateADButton();
    updateCountdownPanel();
    if (speedUpPriceLabel)
        speedUpPriceLabel->updateText(QVUtils::sprintf("%d", GameData::sharedData()->priceSpeedUpProduction(currentPlant)));
    if (auto speedUp = buttonLooks[kSpeedUpButton]) {
        if (GameData::sharedData()->CheckCanSpeedUp(currentPlant))
            speedUp->showEnabledState();
        else
            speedUp->showDisabledState();
    }
    if (scrollBar) {
        const float s0 = snapPosition(0);
        const float s4 = snapPosition(kPlantCount - 1);
        // One side leads at a time. While the handle is dragged, the ground closes 40 percent of
        // the gap on each frame, so 100 points become 60 and then 36; otherwise the handle follows
        // the ground. Doing both at once would make them chase each other.
        if (scrollBar->isDragging) {
            const float target = s0 + (s4 - s0) * scrollBar->ratioFromHandlePosition();
            scrollLayer->setPositionY(scrollLayer->getPositionY() + (target - scrollLayer->getPositionY()) * 0.4f);
        } else {
            // Turns the plant number into a share of the whole way: with five plants, 1.5 becomes
            // 1.5 / 4 = 0.375.
            scrollBar->updateHandlePositionWithRatio(std::clamp(snapRatioWithPosY(scrollLayer->getPositionY()) / (kPlantCount - 1), 0.0f, 1.0f));
        }
    }
}

// Fits the bar between the droid and lucky buttons, whose touch heights it reads; a missing button
// counts as 0. The length must be set before the position, which uses currentHeight. With heights
// of 100 and 80 the shift from the middle is (100 - 160) / 2 = -30.
void HomeLand::updateScrollBar()
{
    if (!scrollBar)
        return;
    const engine::Size w = window();
    const auto droids = buttonDataWithId(kDroidButton);
    const auto lucky = buttonDataWithId(kLuckyButton);
    const float h1 = droids ? droids->touchRect.size.height : 0.0f;
    const float h2 = lucky ? lucky->touchRect.size.height : 0.0f;
    scrollBar->updateAppearanceWithTotalCount(kPlantCount, kPlantCount, w.height - HardwareDetection::ipXmatching() - (screenMargin + 40 + 1.6f * h1));
    scrollBar->setPositionY(std::round((h1 - 2 * h2) / 2) + std::round(w.height / 2 + scrollBar->currentHeight() / 2));
}

// currentPlant changes at once and not on arrival, so the price, the speed-up state and the
// highlight belong to the target while the ground is still moving.
void HomeLand::tweenBgToOffset(int plant, bool)
{
    using namespace engine;
    currentPlant = std::clamp(plant, 0, kPlantCount - 1);
    // Also drops the earlier move's pending bgTweenComplete, so of several quick moves only the
    // last one reports its end.
    scrollLayer->stopAllActions();
    const float target = snapPosition(currentPlant);
    const float distance = std::fabs(target - scrollLayer->getPositionY());
    // Near moves take a matching share of the time: 50 points take 50 / 200 * 0.5 = 0.125 seconds,
    // and 200 points or more take the full 0.5.
    const float seconds = distance < kSnapNear ? distance / kSnapNear * kSnapSeconds : kSnapSeconds;
    scrollLayer->runAction(Sequence::create(EaseSineOut::create(MoveTo::create(seconds, {scrollLayer->getPositionX(), target})),
                                            CallFunc::create([this] { bgTweenComplete(); })));
    for (const int32_t id : {kSpeedUpButton, kVideoButton}) {
        if (!buttonLooks[id])
            continue;
        // The target is worked out from the saved rest place and not from where the button is now,
        // so repeated calls don't add up. At the arsenal both buttons go 200 to the left.
        const engine::Vec2 rest = buttonRests[id];
        tweenCurrencyElement(buttonLooks[id], currentPlant == kArsenal ? engine::Vec2{rest.x - 200.0f, rest.y} : rest);
    }
    updateCouldHomeLandLvup(GameData::sharedData()->plantCouldLvup(currentPlant));
}

// Removes the sound still waiting from the last plant before scheduling a new one, so that quick
// arrivals leave a single loop, which first sounds a second later.
void HomeLand::bgTweenComplete()
{
    unschedule(kSoundKey);
    scheduleOnce([this](float dt) { playerHomelandsound(dt); }, 1.0f, kSoundKey);
}

// Each play schedules the next one 2 seconds later under the same key, so the loop runs until that
// key is unscheduled. The plant is read anew on each play, so the sound follows currentPlant even
// before a new move ends.
void HomeLand::playerHomelandsound(float)
{
    static const char* const kSounds[] = {"wpn_tesla_shock_1.ogg", "mud_gulb_01.aifc", "kiosk_customer_leave_01.aifc", "amb_juice_lab.ogg",
                                          "_slotmachine_power_on.aifc"};
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(kSounds[std::clamp(currentPlant, 0, kPlantCount - 1)], 2.0f);
    scheduleOnce([this](float dt) { playerHomelandsound(dt); }, 2.0f, kSoundKey);
}

// An unchanged flag returns at once, so calling this often doesn't restart the highlight. The mark
// is set only after the button and its look are found, so a call that comes too early leaves it
// alone and a later one can still take effect.
void HomeLand::updateCouldHomeLandLvup(bool flag)
{
    if (flag == lvUpHighlightShown)
        return;
    const auto button = buttonDataWithId(kLevelUpButton);
    const auto look = buttonLooks[kLevelUpButton];
    if (!button || !button->getContainerNode() || !look)
        return;
    lvUpHighlightShown = flag;
    if (flag) {
        button->highlightButton();
        look->updateBgColor(ButtonGraphics::highlightColor());
        look->updateBgOpacity(1.0f);
    } else {
        button->stopHighlightingButton();
        look->updateBgOpacity(0.0f);
    }
}

// Called on every frame, and does nothing once the found state is shown, since the bar is hidden
// by then.
void HomeLand::updateDroidProgressBar()
{
    if (zombiesFoundShown)
        return;
    const auto droid = GameData::sharedData()->nextDroidToFindZombies();
    if (!droid || droid->found) {
        updateDroidButtonToZombiesFound(true);
        return;
    }
    if (droidLabel)
        droidLabel->updateText(TimerController::formatTime(droid->secondsLeft));
    if (droidProgressTimer) {
        // An interval of 0 becomes 1 to keep the division valid. With an interval of 600 and 150
        // seconds left, the bar stands at (1 - 0.25) * 100 = 75.
        const float length = droid->interval > 0 ? droid->interval : 1.0f;
        float percent = std::floor((1.0f - static_cast<float>(droid->secondsLeft) / length) * 100.0f);
        if (percent > 99.0f && percent < 100.0f)
            percent = 99.0f;
        droidProgressTimer->setPercentage(std::clamp(percent, 0.0f, 100.0f));
    }
}

// The mark lets the change through once, so the highlight isn't restarted and the sound isn't
// repeated by later frames.
void HomeLand::updateDroidButtonToZombiesFound(bool sound)
{
    if (zombiesFoundShown)
        return;
    zombiesFoundShown = true;
    if (auto look = buttonLooks[kDroidButton]) {
        look->changeIconToSecondary();
        if (auto button = buttonDataWithId(kDroidButton))
            button->highlightButton();
        look->updateBgColor(ButtonGraphics::highlightColor());
        look->updateBgOpacity(1.0f);
        look->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_UI_BUTTON_ZOMBIES_FOUND"));
    }
    if (droidBarContainer)
        droidBarContainer->setVisible(false);
    if (sound)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("zombies_found_01.aifc", 1.0f);
}

// Brings the scene up to date after a plant's level has risen. The record is read here, so it must
// already hold the new level.
void HomeLand::faclvupend(int plant)
{
    const auto record = GameData::sharedData()->plantData(plant);
    if (record && plant == 0) {
        Homeland_PowerPlant* power = Homeland_PowerPlant::Instance();
        power->ResetPlayPowerAniamtions2(record->plantLevel);
        // Checked and used after the reset, so the info button goes onto the node the view holds
        // now, at the same offset as in init.
        if (powerInfoButton && power->plantNode) {
            powerInfoButton->removeFromParentAndCleanup(false);
            power->plantNode->addChild(powerInfoButton.get(), 1000);
            powerInfoButton->setPosition({-145.0f, 186.0f});
        }
    } else if (record) {
        if (HomelandPlantViewBase* view = plantViewOf(plant))
            view->addImgForLvUp(record->plantLevel);
    }
    // Asks about the plant in view, which need not be the one that was just levelled.
    updateCouldHomeLandLvup(GameData::sharedData()->plantCouldLvup(currentPlant));
    cashAmountUpdated();
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("level_up_main.aifc", 1.0f);
}

// Runs every half second wherever the ground is scrolled to, so the smelter is driven while
// another plant is in view.
void HomeLand::FactoryTimerCallback(float)
{
    Homeland_SmelterPlant* smelter = Homeland_SmelterPlant::Instance();
    smelter->actupdete();
    smelter->actupdete2();
    smelter->actupdete3();
}

// Reads the cash on both sides of the catch-up and passes on the difference: 100 before and 130
// after sends 30 to the indicator. No gain, or a loss, sends nothing.
void HomeLand::updateKioskState()
{
    const auto data = GameData::sharedData();
    const int32_t before = data->currentCashAmount();
    data->updateKioskSceneDataToCurrentTime();
    const int32_t after = data->currentCashAmount();
    if (after > before && cashIndicator)
        cashIndicator->addCash(after - before, 0.5f);
}

// openHomeLevelUp is a one-time request kept in the shared state; it is cleared at the end so that
// the next visit doesn't open the popup again.
void HomeLand::leftSceneopenHomeLvUp()
{
    GameState* state = GameState::sharedState().get();
    if (!state->openHomeLevelUp)
        return;
    const int level = GameData::sharedData()->playerLevel();
    // At these levels the ground scrolls to the arsenal and the popup is left to update through
    // weaponsLvUpPending, instead of opening during set-up.
    if (level == 9 || level == 14 || level == 20) {
        tweenBgToOffset(kArsenal);
        weaponsLvUpPending = true;
    } else {
        openHomeLvUp();
    }
    state->openHomeLevelUp = false;
}

// Keys other than back are left to other listeners, while back is stopped here so that none of
// them acts on the same press. The plants are told to leave before the scene change is asked for.
void HomeLand::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event)
{
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    if (event)
        event->stopPropagation();
    leftFromScene();
    SceneChanger::sharedChanger()->changeScene(SCENE_FACTORY);
}

void HomeLand::leftFromScene()
{
    for (int plant = 0; plant < kPlantCount; ++plant) {
        if (HomelandPlantViewBase* view = plantViewOf(plant))
            view->leftsence();
    }
    // With the list emptied and both flags lowered, a touch that arrives while the scenes change
    // finds no button to press.
    buttons.clear();
    QVUtils::setUserInteractionEnabled(this, 0);
    touchesEnabled = false;
    bgScrollEnabled = false;
}

// Input is turned on only when the way in has ended, so the scene can't be used while it is still
// appearing.
void HomeLand::onEnterTransitionDidFinish()
{
    engine::Scene::onEnterTransitionDidFinish();
    QVUtils::setUserInteractionEnabled(this, 1);
}

void HomeLand::onExit()
{
    // This timer was set directly on the director's scheduler, so it is taken off there with the
    // same key and target.
    engine::Director::instance().getScheduler()->unschedule(kFactoryTimerKey, this);
    // A hint still rising ends with the tree below, and so would its own clearing of the mark.
    arsenalHintShown = false;
    // A copy, because removeChild changes the scene's own list while the loop runs.
    const auto children = getChildren();
    for (engine::Node* child : children) {
        child->removeAllChildrenWithCleanup(true);
        removeChild(child, true);
    }
    removeAllChildrenWithCleanup(true);
    engine::Scene::onExit();
}

// These are plain flags and not a counter, so one call undoes any number of disableUITouching
// calls.
void HomeLand::enableUITouching()
{
    touchesEnabled = true;
    bgScrollEnabled = true;
}

// Lowers the input flags only; update and the timers run on.
void HomeLand::disableUITouching()
{
    touchesEnabled = false;
    bgScrollEnabled = false;
}

// The order's itemId is the plant's number. An order ends in one of two ways: the speed-up itself
// while the plant can still take it, or a grant of product when it no longer can. An empty order
// is ignored.
void HomeLand::orderBoughtSucceed(const ProductOrderPtr& order)
{
    if (!order)
        return;
    const auto data = GameData::sharedData();
    const int32_t plant = order->itemId;
    if (!data->CheckCanSpeedUp(plant)) {
        // The premium was spent: what the speed-up would have brought goes to the stock instead.
        const int32_t given = data->grantSpeedUpAfterItsCycle(plant);
        // Logs the amount that grantSpeedUpAfterItsCycle returned, so that an order settled this
        // way can be told from a normal speed-up.
        qv::log("HomeLand: paid speed-up of plant %d found again after its cycle ended; %d of its product given instead",
                plant, given);
        return;
    }
    data->ToSpeedUpProductionBack(plant, true);
}
