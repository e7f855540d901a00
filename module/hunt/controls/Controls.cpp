/*
 * Builds the on-screen controls of a hunt and lays them out from the screen size. init sets the
 * mode flags and shared scales first, then calls the build methods, whose order matters because
 * the tips and counters are placed from buttons made earlier. Buttons are pictures, while the Rect
 * fields hold screen areas separately, so moving or hiding a picture leaves its area where it was.
 * Special levels and settings then hide, disable or lock parts of the finished result. The move
 * buttons can be rebuilt in a normal, vertical or mirrored layout.
 */
#include "module/hunt/controls/Controls.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "module/data/GameData.h"
#include "module/data/GameState.h"
#include "module/data/tables/GameplayDifficultyInfo.h"
#include "module/data/tables/LevelInfo.h"
#include "module/guide/TutorialLayer.h"
#include "module/hunt/controls/HudPieces.h"
#include "module/hunt/controls/HudZombieIcon.h"
#include "module/hunt/controls/InventoryItem.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/CurrencyIndicator.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ChallengeIndicator.h"
#include "module/ui/GameplayProgressBar.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/RankProgressBar.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

using engine::Rect;
using engine::Vec2;

namespace {

// The result can be null, so callers test it before reading a field.
std::shared_ptr<LevelInfo> currentLevelInfo()
{
    return LevelInfo::levelInfoForLevelNumber(static_cast<LevelNumbers>(GameState::sharedState()->levelNumber));
}

DebugVariables& tuning()
{
    return *DebugVariables::sharedVariables();
}

// Needed beside hudLayer's own visibility, because the currency counter and the counter boxes hang
// directly on this node and have to be hidden one by one.
bool hudHidden()
{
    return tuning().hideHuntControls;
}

} // namespace

std::shared_ptr<Controls> Controls::createWithScreenSize(const engine::Size& size,
                                                         const std::shared_ptr<TutorialLayer>& tutorial)
{
    return qv_engine_allocator<Controls>::allocWith(
        [&](Controls& made) { return made.initWithScreenSize(size, tutorial); });
}

std::shared_ptr<Controls> Controls::create()
{
    return qv_engine_allocator<Controls>::allocWith([](Controls& made) { return made.init(); });
}

// The size and tutorial must be stored before init runs, because init derives the whole layout
// from screenSize.
bool Controls::initWithScreenSize(const engine::Size& size, const std::shared_ptr<TutorialLayer>& tutorial)
{
    screenSize = size;
    // Shortens or stretches the height to 9/16 of the width: a width of 1600 gives 900, whatever
    // height was passed in.
    if (tuning().forceSixteenByNine)
        screenSize.height = size.width * 0.5625f;
    tutorialLayer = tutorial;
    return init();
}

Controls::~Controls() = default;

bool Controls::init()
{
    if (!engine::Node::init())
        return false;
    const float W = screenSize.width;
    const float H = screenSize.height;
    // Screens at least 1334 wide get controls a fifth larger. Offsets in this class are mostly
    // written for scale 1 and multiplied by this value or by panelScale, so a bare number in a
    // position does not grow with the screen.
    controlsScale = W >= 1334.0f ? 1.2f : 1.0f;
    // An override wins when there is one; otherwise the hardware check supplies the inset. It
    // pushes controls at the left and right edges inwards.
    notchInset = notchInsetOverride().value_or(HardwareDetection::ipXmatching());
    panelScale = controlsScale;
    const float s = controlsScale;
    const float p = panelScale;
    const float N = notchInset;
    const auto data = GameData::sharedData();
    const auto state = GameState::sharedState();
    const auto level = currentLevelInfo();

    // 1. Mode flags, default angles, counter and sign constants.
    const int playerLevel = data->playerLevel();
    // The tip is for a band of player levels: from the level where zombie armour level 1 unlocks
    // up to and including 9. If armour unlocked at 4, levels 4 to 9 would qualify.
    powerTipAllowed = playerLevel <= 9 && playerLevel >= GameplayDifficultyInfo::levelWhenZombieArmorLevel1Unlocks();
    weaponChangeTutorialPending = !data->isTutorialCompleted('M');
    challengeTutorialPending = !data->isTutorialCompleted('e');
    mysteriousLevel = level && level->mysteriousLevel == 1;
    // Both flags follow the mysterious level here. restrictedControls is read later to move the
    // shoot button outwards and to hide the weapon and jump buttons.
    mysteriousAiming = restrictedControls = mysteriousLevel;
    experimentalControls = tuning().experimentalControls;
    // Skipping the intro affects only the locking, hiding and tip delays further down; the level
    // keeps its mysterious layout.
    const bool mysteriousIntro = mysteriousLevel && !tuning().skipMysteriousIntro;
    currentChallenge = data->getCurrentChallengeDataInProgress();
    challengeBarShown = currentChallenge && !mysteriousLevel;
    defaultAngle0 = data->weaponDefaultAngleWithId(0);
    defaultAngle1 = data->weaponDefaultAngleWithId(1);
    defaultAngle2 = data->weaponDefaultAngleWithId(2);
    defaultAngle10 = data->weaponDefaultAngleWithId(10);
    pickUpSignScale = 0.7f;
    pickUpSignHiddenPosition = Vec2(0, -250);
    pickUpSignShownPosition = Vec2(0, bottomInset - 106);
    // The count is only touched while tip K is open in the right level band. It then starts at 12,
    // or at 0 once L is completed too; in other cases it keeps the value it had.
    if (powerTipAllowed && !data->isTutorialCompleted('K'))
        weakShotCount = data->isTutorialCompleted('L') ? 0 : 12;

    // 2. The node and its layers.
    setContentSize(engine::Size(1, 1));
    hudLayer = hud_pieces::node(this);
    // Hiding this one layer hides the panels and buttons below it. Anything added straight to this
    // node needs its own hiding.
    hudLayer->setVisible(!hudHidden());
    buttonLayer = hud_pieces::holder(hudLayer.get(), Vec2(0, 0));

    // 3. Pause button.
    addPauseButtonToPosition(Vec2(10 * p, H - 10 * p));

    // 4-8. Top panels.
    buildTopPanels();

    // 9. The mysterious progress strip in place of the top panel.
    if (mysteriousLevel) {
        // The strip starts 100 above the top edge, out of view, and waits for
        // showMysteriousLevelProgressbar.
        mysteriousProgressStrip = hud_pieces::node(hudLayer.get(), Vec2(W / 2, H + 100));
        mysteriousProgressStrip->setScale(p);
        if (auto plate = NumberBackground::createWithType(0, 0, 234.0f)) {
            plate->setPosition(Vec2(-134, 0));
            mysteriousProgressStrip->addChild(plate.get());
        }
        hud_pieces::sprite("Mysterious_zombie_level_lenght_stripe.png", mysteriousProgressStrip.get());
        mysteriousProgressMarker =
            hud_pieces::sprite("Mysterious_zombie_icon_bar.png", mysteriousProgressStrip.get(), Vec2(0, -2));
        // The panel is hidden but kept, so code that reads topPanel or its bars still finds them.
        if (topPanel)
            topPanel->setVisible(false);
        // With an intro pending the strip is left off screen at this point.
        if (!mysteriousIntro)
            showMysteriousLevelProgressbar(false);
    }

    // 10. Bait counter at the top left.
    baitCountBackground = NumberBackground::createWithType(0, 0, 100.0f);
    if (baitCountBackground) {
        baitCountBackground->setPosition(Vec2(240 * s, H - 50 * s));
        baitCountBackground->setVisible(false);
        hudLayer->addChild(baitCountBackground.get());
    }
    // The holder and the label sit on this node while their background sits in hudLayer, so
    // showing or hiding the bait counter means setting three parts.
    baitCountHolder = hud_pieces::holder(this, Vec2(200 * s, H - 50 * s));
    baitCountHolder->setScale(s);
    baitCountHolder->setVisible(false);
    baitCountLabel = hud_pieces::numberLabel("number_font.fnt", "10", this, Vec2(257 * s, H - 52 * s), Vec2(0, 0.5f));
    if (baitCountLabel) {
        baitCountLabel->setScale(s);
        baitCountLabel->setVisible(false);
        // The background is fitted to the sample text 10 here; a wider number needs another
        // updateWidth call.
        if (baitCountBackground)
            baitCountBackground->updateWidth(baitCountLabel->getContentSize().width);
    }

    // 11-14. Bottom-right buttons, tips, weapon buttons, counter boxes.
    const float y0 = 100 * s + bottomInset;
    // This order is required: buildTips reads the shoot button's x, and buildCounterBoxes reads
    // the positions of the trap and shoot buttons.
    buildBottomButtons(y0);
    buildTips(y0);
    buildWeaponButtons(y0);
    buildCounterBoxes();

    // 15. Edge icon stacks.
    rightIconStack = hud_pieces::node(hudLayer.get(), Vec2(W - 70 * s, H - 160 * s));
    leftIconStack = hud_pieces::node(hudLayer.get(), Vec2(70 * s, H - 160 * s));

    // 16-17. Move controls and shot constants.
    addMoveControlsToPosition(Vec2(40 * s, 60 * s + bottomInset), mysteriousLevel);
    shootThreshold = 0.3f;
    releaseCountNeeded = 3;
    shootOnRelease = true;

    // 18. Currency counters.
    currencyIndicator = CurrencyIndicator::createWithCashPosition(Vec2(W - 10 * p - N, H - 27 * p),
                                                                  Vec2(W - 10 * p - N, H - 73 * p), Vec2(0, 0),
                                                                  Vec2(0, 0), 0.0f, false);
    if (currencyIndicator) {
        // Added to this node with a high z order, so it draws above the HUD layer but does not
        // share its visibility; hence the separate check below.
        addChild(currencyIndicator, 1000);
        currencyIndicator->setVisible(!hudHidden());
    }

    // 19. Start banner texts, the spawn-point icon, the pick-up sign hidden.
    buildCatchTexts();
    createZombieIconClosestSpawnPoint();
    if (trapPickUpSign) {
        trapPickUpSign->setPosition(pickUpSignHiddenPosition);
        trapPickUpSign->setScale(pickUpSignScale);
    }

    // 20-23. Listeners.
    registerListeners();

    // 21, 22, 24. Intro levels, the bait tutorial level, mysterious levels.
    if (level && level->isTutorialLevel && !tuning().skipIntroHiding) {
        hideAndDisableEverything(true, true);
        overlayShowBlackBars(true);
    }
    if (mysteriousIntro) {
        if (!data->isTutorialCompleted('i')) {
            hideAndDisableEverything(true, true);
            overlayShowBlackBars(true);
        }
        // Set for each mysterious intro, even when tutorial i is completed and the black bars are
        // left out.
        controlsEnabled = false;
    }
    if (level && level->levelNumber == 206)
        baitPulseEnabled = true;
    // This level starts without shooting: the button is hidden and shootingEnabled is cleared as
    // well, since hiding a picture does not by itself change the shoot area.
    if (level && level->levelNumber == 205) {
        if (currencyIndicator)
            currencyIndicator->setVisible(false);
        if (shootButton)
            shootButton->setVisible(false);
        shootingEnabled = false;
    }
    if (mysteriousIntro) {
        controlsLocked = true;
        hideAndDisableControls(true, false);
        mysteriousAimTipDelay = 0.25f;
        mysteriousShootTipDelay = 0.25f;
    }

    // 25-26. The frame and the first-time conversations.
    scheduleUpdate();
    // Comes last because a conversation may hide hudLayer and the currency counter, which must
    // exist and have had their normal visibility set by then.
    startConversations();
    (void)state;
    return true;
}

// Places the rank and progress panel alone in the middle, or moves it right to make room for a
// homeland panel or a challenge panel on the left. The homeland case is tested first, so a wave
// hunt shows no challenge panel even when a challenge is running.
void Controls::buildTopPanels()
{
    const float W = screenSize.width;
    const float H = screenSize.height;
    const float p = panelScale;
    const auto state = GameState::sharedState();

    topPanel = hud_pieces::node(hudLayer.get(), Vec2(W / 2, H - 120 * p));
    topPanel->setScale(p);
    rankInfoPanel = ButtonGraphics::create(139);
    if (rankInfoPanel) {
        rankInfoPanel->setPosition(Vec2(0, rankInfoPanel->lookRect.size.height / 2));
        rankInfoPanel->setVisible(false);
        rankInfoPanel->setOpacity(0);
        rankInfoPanel->setCascadeOpacityEnabled(true);
        topPanel->addChild(rankInfoPanel.get());
    }
    rankProgressBar = RankProgressBar::create();
    if (rankProgressBar) {
        rankProgressBar->setPosition(Vec2(0, 170));
        topPanel->addChild(rankProgressBar.get());
    }
    updateRankProgressBar(false);
    // Boss and wave hunts share the health bar; other hunts get a bar for zombies with a starting
    // maximum of 10.
    levelProgressBar = state->bossHunt || state->zombieWaveHunt ? GameplayProgressBar::createBossHealthbar()
                                                                : GameplayProgressBar::createZombieProgressbarWithMaxAmount(10);
    if (levelProgressBar)
        topPanel->addChild(levelProgressBar.get());
    constexpr float kGap = 46.0f;

    if (state->zombieWaveHunt) {
        homelandPanel = hud_pieces::node(hudLayer.get());
        homelandPanel->setScale(p);
        homelandDurabilityBar = GameplayProgressBar::createHomelandDurabilityBar();
        // A bar that could not be made counts as width 0, so the panels still get positions, just
        // closer together.
        const float B = homelandDurabilityBar ? homelandDurabilityBar->barWidth : 0.0f;
        if (homelandDurabilityBar) {
            homelandDurabilityBar->setPosition(Vec2(0, 70));
            homelandPanel->addChild(homelandDurabilityBar.get());
        }
        // The left panel moves 0.7 of the bar width out and the right one 0.5, each plus the gap.
        // With W = 1000, p = 1 and B = 200 they land at x = 314 and x = 646.
        homelandPanel->setPosition(Vec2(W / 2 - 0.7f * B * p - kGap * p, topPanel->getPositionY()));
        topPanel->setPosition(Vec2(W / 2 + 0.5f * B * p + kGap * p, topPanel->getPositionY()));
        if (levelProgressBar)
            levelProgressBar->setPosition(Vec2(0, 70));
    } else if (challengeBarShown) {
        challengePanel = hud_pieces::node(hudLayer.get());
        challengePanel->setScale(p);
        challengeInfoPanel = ButtonGraphics::create(140);
        // The fallback of 300 only serves the text below, which then wraps at 270.
        const float infoWidth = challengeInfoPanel ? challengeInfoPanel->lookRect.size.width : 300.0f;
        if (challengeInfoPanel) {
            challengeInfoPanel->setVisible(false);
            challengeInfoPanel->setOpacity(0);
            challengePanel->addChild(challengeInfoPanel.get());
        }
        challengeDescriptionText = TextContainer::create(currentChallenge->descriptionString(), 0, 0.35f, false,
                                                         infoWidth - 30);
        if (challengeDescriptionText) {
            challengeDescriptionText->setPosition(Vec2(0, 180));
            challengePanel->addChild(challengeDescriptionText.get());
        }
        challengeProgressBar = GameplayProgressBar::createWithChallengeData(currentChallenge, 1, true);
        const float B = challengeProgressBar ? challengeProgressBar->barWidth : 0.0f;
        const float h = challengeProgressBar ? challengeProgressBar->barHeight : 0.0f;
        if (challengeProgressBar) {
            challengeProgressBar->setPosition(Vec2(0, 70));
            challengePanel->addChild(challengeProgressBar.get());
        }
        const float panelX = W / 2 - 0.5f * B * p - kGap * p;
        challengePanel->setPosition(Vec2(panelX, topPanel->getPositionY()));
        topPanel->setPosition(Vec2(W / 2 + 0.5f * B * p + kGap * p, topPanel->getPositionY()));
        // The bar sits 70 p above a panel at H - 120 p, so its centre line is H - 50 p; the area
        // adds 40 p on both sides. With W = 1000, H = 600, p = 1, B = 200 and h = 30 the panel is
        // at 354 and the area starts at (214, 535), 280 wide and 30 high. Change the panel or bar
        // position and this has to change with it.
        challengeBarRect = Rect(panelX - 0.5f * B * p - 40 * p, H - 50 * p - 0.5f * h * p, B * p + 80 * p, h * p);
        if (levelProgressBar)
            levelProgressBar->setPosition(Vec2(0, 70));
        // The arrow exists only while the challenge tutorial is open and the bar has a button;
        // otherwise challengeTutorialArrow is not set here.
        if (challengeTutorialPending && challengeProgressBar && challengeProgressBar->buttonLook) {
            engine::Node* inner = challengeProgressBar->buttonLook->innerNode.get();
            hud_pieces::pulse(inner, 1.0f, 0.9f, 0.4f);
            // The node carries the fixed position and the arrow inside does the moving. That way
            // the absolute MoveTo targets, 14 down and back to 0, work wherever the node is put.
            challengeTutorialArrow = hud_pieces::node(challengePanel.get(), Vec2(0, 70 - 20));
            auto arrow = hud_pieces::sprite("hud_tutorial_arrow.png", challengeTutorialArrow.get(), Vec2(0, 0),
                                            Vec2(1, 0.5f));
            arrow->setRotation(-90);
            arrow->setScale(0.65f);
            arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseSineInOut::create(engine::MoveTo::create(0.6f, Vec2(0, -14))),
                engine::EaseSineInOut::create(engine::MoveTo::create(0.6f, Vec2(0, 0))))));
        }
    } else if (levelProgressBar) {
        levelProgressBar->setPosition(Vec2(0, 70));
    }
    // 8. The rank button, and the level that shows no top panel.
    updateRankButtonRect();
    const auto level = currentLevelInfo();
    // Hides whichever panels were built; the ones not used on this level are null.
    if (level && !level->rankMeterShown) {
        for (const auto& panel : {topPanel, challengePanel, homelandPanel})
            if (panel)
                panel->setVisible(false);
        // The hidden bar would otherwise keep its area on screen, so the area becomes an empty one
        // outside it.
        challengeBarRect = engine::Rect(-100, -100, 0, 0);
    }
}

// The point is the top left corner of the button at scale p, before the notch inset is added.
std::shared_ptr<engine::Sprite> Controls::addPauseButtonToPosition(const Vec2& point)
{
    const float p = panelScale;
    const float N = notchInset;
    // The area is a 66 wide button with a margin of 40 on all sides, 66 + 80 = 146. With p = 1, N
    // = 0 and the point (10, 590) it starts at (-30, 484), and its centre (43, 557) is the centre
    // of the sprite below.
    pauseRect = Rect(N + point.x - 40 * p, point.y - 66 * p - 40 * p, 146 * p, 146 * p);
    pauseButton = hud_pieces::sprite("empty_hud.png", hudLayer.get(), Vec2(N + point.x + 33 * p, point.y - 33 * p));
    pauseButton->setScale(p);
    pauseSprite = hud_pieces::sprite("pause_button.png", pauseButton.get());
    pausePressedSprite = hud_pieces::sprite("pause_button_pressed.png", pauseButton.get());
    pausePressedSprite->setVisible(false);
    return pauseButton;
}

// Makes one button of the given kind under buttonLayer and fills the fields that belong to it. The
// returned root is unscaled and the caller scales it, while the areas set here already include
// controlsScale. An unknown kind yields an empty holder.
std::shared_ptr<engine::Sprite> Controls::addSimpleButtonToPosition(const Vec2& point, int kind)
{
    const float s = controlsScale;
    auto root = hud_pieces::holder(buttonLayer.get(), point);
    // The area reaches 100 further down than the picture's square, so a thumb that slides below
    // still counts. At s = 1 and point (500, 100) it covers x 432 to 568 and y -68 to 168.
    const Rect square(point.x - 68 * s, point.y - 68 * s - 100, 136 * s, 136 * s + 100);
    switch (kind) {
    case 10: {
        baitRect = square;
        baitButtonBackground = hud_pieces::sprite("hud_item_bg.png", root.get());
        auto slot = hud_pieces::sprite("empty_hud.png", root.get(), Vec2(0, -200), Vec2(0.5f, 0.6f));
        baitIcon = hud_pieces::sprite("inventory_bait_normal.png", root.get());
        baitIcon->setVisible(false);
        // Three hidden placeholders with no item picture yet; clearing first keeps the list at
        // three if the button is made again.
        baitItemIcons.clear();
        for (int i = 0; i < 3; ++i) {
            auto icon = hud_pieces::sprite("empty_hud.png", root.get());
            icon->setVisible(false);
            baitItemIcons.push_back(icon);
        }
        (void)slot;
        break;
    }
    case 11: {
        trapRect = square;
        // A lower and flatter area than the button's own: from 55 below the point to 39 above it
        // at s = 1.
        trapPickUpRect = Rect(point.x - 68 * s, point.y - 55 * s, 136 * s, 94 * s);
        trapButtonBackground = hud_pieces::sprite("hud_item_bg.png", root.get());
        trapChallengeIndicator = ChallengeIndicator::createWithType(false);
        if (trapChallengeIndicator) {
            trapChallengeIndicator->setPosition(Vec2(40, 40));
            trapChallengeIndicator->activateIcon(true);
            trapChallengeIndicator->setVisible(false);
            root->addChild(trapChallengeIndicator.get());
        }
        // Made without a parent so that it can be added with z order 1, which puts it above the
        // background and the challenge pointer.
        trapPickUpSign = hud_pieces::sprite("pick_up_sign.png", nullptr, pickUpSignHiddenPosition, Vec2(0.5f, 0));
        trapPickUpSign->setScale(0.7f);
        root->addChild(trapPickUpSign.get(), 1);
        trapPickUpIcon = hud_pieces::sprite("inventory_trap_normal.png", trapPickUpSign.get(), Vec2(58, 12));
        trapPickUpIcon->setScale(1.3f);
        break;
    }
    case 12:
    case 13: {
        hud_pieces::sprite("weapon_changing_button.png", root.get());
        // Binding references lets one block fill either weapon's fields. Kind 12 gets three icon
        // holders and kind 13 gets five.
        auto& active = kind == 12 ? primaryWeaponActiveBackground : secondaryWeaponActiveBackground;
        active = hud_pieces::sprite("weapon_changing_button.png", root.get());
        active->setVisible(false);
        auto& icons = kind == 12 ? primaryWeaponIcons : secondaryWeaponIcons;
        icons.clear();
        for (int i = 0; i < (kind == 12 ? 3 : 5); ++i) {
            auto icon = hud_pieces::holder(root.get(), Vec2(0, 0));
            icon->setVisible(false);
            icons.push_back(icon);
        }
        // Added after the icons so that the shine is drawn over them.
        hud_pieces::sprite("weapon_changing_button_shine.png", root.get());
        break;
    }
    case 14: {
        weaponChangeContent = hud_pieces::node(root.get());
        hud_pieces::sprite("weapon_changing_button.png", weaponChangeContent.get());
        if (auto caption = hud_pieces::text("TEXT_GAMEPLAY_CHANGE_WEAPON", 0, 0.3f, 100, weaponChangeContent.get(),
                                            Vec2(0, 0)))
            caption->updateOpacity(0.5f);
        hud_pieces::sprite("weapon_changing_button_shine.png", weaponChangeContent.get());
        weaponChallengeIndicator = ChallengeIndicator::createWithType(false);
        if (weaponChallengeIndicator) {
            weaponChallengeIndicator->setPosition(Vec2(-60, 40));
            weaponChallengeIndicator->activateIcon(true);
            weaponChallengeIndicator->setVisible(false);
            root->addChild(weaponChallengeIndicator.get());
        }
        // The tip is built only while the weapon change tutorial is open, so weaponChangeTip can
        // be null for the rest of the hunt.
        if (weaponChangeTutorialPending) {
            hud_pieces::pulse(weaponChangeContent.get(), 1.0f, 0.9f, 0.4f);
            weaponChangeTip = hud_pieces::holder(root.get(), Vec2(0, 50));
            weaponChangeTip->setVisible(false);
            auto arrow = hud_pieces::sprite("hud_tutorial_arrow.png", weaponChangeTip.get(), Vec2(0, 0), Vec2(1, 0.5f));
            arrow->setScale(0.65f);
            arrow->setRotation(90);
            hud_pieces::bob(arrow.get(), Vec2(0, 10), 1.0f);
        }
        break;
    }
    case 15: {
        // The other control scheme drops the extra 100 below the button and keeps a plain square.
        shootRect = experimentalControls ? Rect(point.x - 69 * s, point.y - 69 * s, 138 * s, 138 * s)
                                         : Rect(point.x - 69 * s, point.y - 69 * s - 100, 138 * s, 138 * s + 100);
        shootFaces.clear();
        // The index into shootFaces picks the picture, so the order matters. The first and the
        // last entry use the same harpoon face, and no face is visible until one is chosen.
        for (const char* face : {"shoot_button_harpoon.png", "shoot_button_net.png", "shoot_button_tranquilizer.png",
                                 "shoot_button_freezer.png", "shoot_button_tesla.png", "shoot_button_harpoon.png"}) {
            auto sprite = hud_pieces::sprite(face, root.get());
            sprite->setVisible(false);
            shootFaces.push_back(sprite);
        }
        chargeTexts.clear();
        for (int i = 0; i < 2; ++i)
            if (auto text = TextContainer::create("\xe6\x8c\x89\xe4\xbd\x8f\xe8\x93\x84\xe5\x8a\x9b", 3, 0.4f, false, 200)) {
                text->setPosition(Vec2(0, 65));
                root->addChild(text.get());
                chargeTexts.push_back(text);
            }
        break;
    }
    default:
        break;
    }
    return root;
}

void Controls::buildBottomButtons(float y0)
{
    const float W = screenSize.width;
    const float s = controlsScale;
    const float N = notchInset;
    // From left to right come trap, bait and shoot, measured from the right edge. With W = 1334, s
    // = 1.2 and N = 0 the x values are 698, 870.8 and 1042.4.
    trapButtonPosition = Vec2(W - 530 * s - N, y0);
    baitButtonPosition = Vec2(W - 386 * s - N, y0);
    if (experimentalControls) {
        baitButtonPosition = Vec2(W / 2 - 85 * s * s, 72 * s);
        trapButtonPosition = Vec2(W / 2 + 85 * s * s, 72 * s);
    }
    // Copied after the scheme's change above, so a special item takes the place the bait button
    // really has.
    specialItemButtonPosition = baitButtonPosition;
    trapButton = addSimpleButtonToPosition(trapButtonPosition, 11);
    baitButton = addSimpleButtonToPosition(baitButtonPosition, 10);
    // With restricted controls the shoot button moves out to the x of the weapon change button,
    // which is hidden in that mode.
    shootButton = addSimpleButtonToPosition(Vec2(restrictedControls ? W - 102 * s - N : W - 243 * s - N, y0), 15);
    shootButtonBaseY = y0;
    // The areas were scaled when the buttons were made; this brings the pictures to the same size.
    for (const auto& button : {trapButton, baitButton, shootButton})
        button->setScale(s);
    if (tuning().hideTrapButton)
        trapButton->setVisible(false);
}

// Prepares the hint arrows and leaves them invisible. Each tip has a holder that fixes its place
// and a content node that bobs and scales inside it. English uses finished pictures, and other
// languages put a localized text on an arrow.
void Controls::buildTips(float y0)
{
    const bool english = TextManager::isEnglish();
    powerTip = hud_pieces::holder(buttonLayer.get(), Vec2(shootButton->getPositionX(), y0 + 70));
    powerTip->setVisible(false);
    mysteriousAimTip = hud_pieces::holder(buttonLayer.get(), Vec2(200, y0 + 70));
    mysteriousAimTip->setVisible(false);
    // Returns the text along with the arrow, because a caller that turns the arrow has to turn the
    // text back. The text may be null.
    auto tipWithText = [](engine::Node* parent, const char* key) {
        auto content = hud_pieces::holder(parent, Vec2(0, 0));
        hud_pieces::sprite("power_tip_arrow_2.png", content.get(), Vec2(0, 0), Vec2(0.5f, 0));
        auto text = TextContainer::create(TextManager::sharedManager()->localizedStringForKey(key), 0, 0.25f, false,
                                          82, 64, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
        if (text) {
            text->setPosition(Vec2(0, 76));
            content->addChild(text.get());
        }
        return std::make_pair(std::static_pointer_cast<engine::Node>(content), text);
    };
    if (mysteriousLevel) {
        if (english) {
            powerTipContent = hud_pieces::sprite("tip_arrow_Mysterious_gameplay_shoot.png", powerTip.get(), Vec2(0, 0),
                                                 Vec2(0.5f, 0));
            mysteriousAimTipContent = hud_pieces::sprite("tip_arrow_Mysterious_gameplay_aim.png", mysteriousAimTip.get(),
                                                         Vec2(0, 0), Vec2(0.5f, 0));
            mysteriousAimTipContent->setRotation(90);
        } else {
            powerTipContent = tipWithText(powerTip.get(), "TEXT_GAMEPLAY_MYSTERIOUS_TOOLTIP_SHOOT").first;
            auto aim = tipWithText(mysteriousAimTip.get(), "TEXT_GAMEPLAY_MYSTERIOUS_TOOLTIP_AIM");
            mysteriousAimTipContent = aim.first;
            mysteriousAimTipContent->setRotation(90);
            // The content was turned by 90 degrees, so -90 on the text inside keeps it readable.
            if (aim.second)
                aim.second->setRotation(-90);
        }
    } else if (english) {
        powerTipContent = hud_pieces::sprite("power_tip_arrow.png", powerTip.get(), Vec2(0, 0), Vec2(0.5f, 0));
    } else {
        powerTipContent = tipWithText(powerTip.get(), "TEXT_GAMEPLAY_HOLD_FOR_MORE_POWER").first;
    }
    if (powerTipContent) {
        // Scale 0 as well as the hidden holder: showing the tip takes both making the holder
        // visible and scaling the content up.
        powerTipContent->setScale(0.0f);
        hud_pieces::bob(powerTipContent.get(), Vec2(0, 10), 1.0f);
    }
    // This content is made only on mysterious levels, although its holder exists on all of them.
    if (mysteriousAimTipContent) {
        mysteriousAimTipContent->setScale(0.0f);
        hud_pieces::bob(mysteriousAimTipContent.get(), Vec2(10, 0), 1.0f);
    }
}

void Controls::buildWeaponButtons(float y0)
{
    const float W = screenSize.width;
    const float s = controlsScale;
    const float N = notchInset;
    // The two weapon buttons and the change button share one spot above the shoot row. The change
    // button is made last and so lies on top.
    const Vec2 at(W - N - 102 * s, y0 + 98 * s);
    primaryWeaponButton = addSimpleButtonToPosition(at, 12);
    secondaryWeaponButton = addSimpleButtonToPosition(at, 13);
    weaponChangeButton = addSimpleButtonToPosition(at, 14);
    if (experimentalControls) {
        // Side by side in the scheme's change area at the bottom left, instead of stacked over the shoot button.
        primaryWeaponButton->setPosition(Vec2(290 * s / 4, 70 * s));
        // A quarter and three quarters along a strip 290 s wide: at s = 1 the centres are x = 72.5
        // and x = 217.5. The change button is not moved.
        secondaryWeaponButton->setPosition(Vec2(290 * s * 3 / 4, 70 * s));
    }
    for (const auto& button : {primaryWeaponButton, secondaryWeaponButton, weaponChangeButton}) {
        button->setScale(s);
        if (restrictedControls)
            button->setVisible(false);
    }
    // An empty area far off screen, so no touch can land on the change button until a real area is
    // set.
    weaponChangeRect = Rect(-10000, -10000, 0, 0);
}

// Hands its parts back through the reference arguments, so one method serves both the trap and the
// weapon counter. weaponCountLabelScale must be set before the call because the label takes its
// scale from it.
std::shared_ptr<engine::Sprite> Controls::makeCounterBox(std::shared_ptr<engine::Sprite>& background,
                                                         std::shared_ptr<engine::Sprite>& emptyBackground,
                                                         std::shared_ptr<engine::Label>& label)
{
    auto box = hud_pieces::holder(this, Vec2(0, 0));
    box->setScale(controlsScale);
    background = hud_pieces::sprite("ammo_count_bg.png", box.get());
    emptyBackground = hud_pieces::sprite("ammo_count_bg_no_ammo.png", box.get());
    // Both backgrounds lie on the same spot and the empty one starts hidden; switching means
    // changing the two together. Its opacity of 102 is 40 percent of 255.
    emptyBackground->setVisible(false);
    emptyBackground->setOpacity(102);
    label = hud_pieces::numberLabel("number_font.fnt", "", box.get(), Vec2(0, 0), Vec2(0.5f, 0.5f));
    if (label)
        label->setScale(weaponCountLabelScale);
    // The box hangs on this node and not on hudLayer, so the layer's visibility does not cover it.
    if (hudHidden())
        box->setVisible(false);
    return box;
}

void Controls::buildCounterBoxes()
{
    const float s = controlsScale;
    weaponCountLabelScale = 0.7f;
    trapCountBox = makeCounterBox(trapCountBackground, trapCountEmptyBackground, trapCountLabel);
    weaponCountBox = makeCounterBox(weaponCountBackground, weaponCountEmptyBackground, weaponCountLabel);
    // The boxes lean towards each other, up and right from trap, up and left from shoot. At s = 1
    // in the normal layout they stand at x = W - 474 and W - 299, less the notch inset. The
    // positions are also kept in fields, apart from the boxes themselves.
    trapCountBoxPosition = trapButton->getPosition() + Vec2(56 * s, 44 * s);
    weaponCountBoxPosition = shootButton->getPosition() + Vec2(-56 * s, 44 * s);
    trapCountBox->setPosition(trapCountBoxPosition);
    weaponCountBox->setPosition(weaponCountBoxPosition);
}

// Prepares the start banner and hides it as a whole through catchTextNode. Which line fields are
// filled depends on language and level, so code that animates them has to expect null.
void Controls::buildCatchTexts()
{
    const float W = screenSize.width;
    const float H = screenSize.height;
    catchTextNode = hud_pieces::node(hudLayer.get(), Vec2(W / 2, 0.65f * H));
    catchTextNode->setScale(panelScale);
    catchTextNode->setVisible(false);
    // Returning a plain Node lets the text lines share the fields that hold picture sprites in
    // English.
    auto textLine = [&](const char* key) -> std::shared_ptr<engine::Node> {
        return hud_pieces::text(key, 13, 1.8f, W - 400, catchTextNode.get(), Vec2(0, 0));
    };
    if (TextManager::isEnglish()) {
        catchTextLine1 = hud_pieces::sprite("catch_text_1.png", catchTextNode.get());
        catchTextLine2 = hud_pieces::sprite(mysteriousLevel ? "catch_Mysterious_text_2.png" : "catch_text_2.png",
                                            catchTextNode.get());
        // A third line exists only for English on a mysterious level.
        if (mysteriousLevel)
            catchTextLine3 = hud_pieces::sprite("catch_Mysterious_text_3.png", catchTextNode.get());
    } else if (mysteriousLevel) {
        // One localized title replaces the separate lines here, so the second and third line stay
        // empty.
        catchTextLine1 = textLine("TEXT_GAMEPLAY_CATCH_MYSTERIOUS_TITLE");
    } else {
        catchTextLine1 = textLine("TEXT_GAMEPLAY_INTRO_TEXT_FIRST_LINE");
        catchTextLine2 = textLine("TEXT_GAMEPLAY_INTRO_TEXT_SECOND_LINE");
    }
    // The countdown digits exist on mysterious levels only. They are stacked on one spot, and the
    // hidden parent keeps them out of sight.
    if (mysteriousLevel) {
        countdownDigit1 = hud_pieces::sprite("catch_Mysterious_number_1.png", catchTextNode.get());
        countdownDigit2 = hud_pieces::sprite("catch_Mysterious_number_2.png", catchTextNode.get());
        countdownDigit3 = hud_pieces::sprite("catch_Mysterious_number_3.png", catchTextNode.get());
    }
}

// Connects touches, key releases and two named events to methods of this class. The callbacks
// capture a plain this and do not keep the HUD alive, so none may fire after it is gone.
// Node-bound handles are kept in listeners, the named ones in customListeners.
void Controls::registerListeners()
{
    auto touch = engine::EventListenerTouchAllAtOnce::create();
    // The all-at-once listener delivers several fingers together, so one can hold a move button
    // while another shoots.
    touch->onTouchesBegan = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesBegan(touches, event);
    };
    touch->onTouchesMoved = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesMoved(touches, event);
    };
    touch->onTouchesEnded = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesEnded(touches, event);
    };
    touch->onTouchesCancelled = [this](const std::vector<engine::Touch*>& touches, engine::Event* event) {
        onTouchesCancelled(touches, event);
    };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(touch, this));
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        onKeyReleased(static_cast<int>(code), event);
    };
    listeners.push_back(QVUtils::addEventListenerWithSceneGraphPriority(keys, this));
    customListeners.push_back(
        QVUtils::addCustomEventListenerCallWithVoid("DID_ENTER_BACKGROUND", [this] { enteredBackground(); }));
    customListeners.push_back(
        QVUtils::addCustomEventListenerCallWithVoid("TUTORIAL_BUBBLE_HIDDEN", [this] { tutorialLayerAnimatedOut(); }));
}

// Starts the first-time conversations of special hunts. A tutorial is marked completed as soon as
// its conversation is started, so leaving early does not bring it back next time.
void Controls::startConversations()
{
    const auto data = GameData::sharedData();
    const auto state = GameState::sharedState();
    if (state->bossHunt && !data->isTutorialCompleted('y')) {
        overlayShowConversation(97, 1);
        // The currency counter is not part of hudLayer, so hiding the HUD for this conversation
        // takes both calls.
        if (currencyIndicator)
            currencyIndicator->setVisible(false);
        hudLayer->setVisible(false);
        TutorialLayer::setCurrentTutorial('y');
        data->updateTutorialAsCompleted('y');
    } else if (state->zombieWaveHunt && !data->isTutorialCompleted('t')) {
        overlayShowConversation(100, 1);
        data->updateTutorialAsCompleted('t');
        TutorialLayer::setCurrentTutorial('t');
    }
    // A separate test and not another else: this level's conversation depends only on the level
    // number and its own flag.
    if (state->levelNumber == 238 && !data->isTutorialCompleted('4')) {
        overlayShowConversation(128, 1);
        data->updateTutorialAsCompleted('4');
    }
}

void Controls::removeMoveControls()
{
    // The loop goes over the addresses of the fields because reset has to clear the members; a
    // list of shared pointers would only clear copies. The sprite fields inside the buttons are
    // left alone and get replaced when the next layout is built.
    for (auto* button : {&leftMoveButton, &rightMoveButton, &jumpButton}) {
        if (*button)
            (*button)->removeFromParent();
        button->reset();
    }
}

// Lays out the move and jump buttons around a point near the bottom left, areas first and pictures
// from them. On mysterious levels the same fields serve as up and down: the left button becomes up
// and the right one down.
void Controls::addMoveControlsToPosition(const Vec2& point, bool mysterious)
{
    // Clearing first allows a new layout at any time without leaving the old buttons behind.
    removeMoveControls();
    const float W = screenSize.width;
    const float s = controlsScale;
    const float N = notchInset;
    const float h = 60 * s;
    const float g = 160 * s;
    const float x = point.x;
    const float y = point.y;
    if (!mysterious) {
        // The area runs h past the picture to the left and g below it, to catch thumbs at the
        // screen edge. With s = 1, N = 0 and the point (40, 60) it covers x -20 to 154 and y -100
        // to 170, and the right area starts at 154 with no gap.
        leftMoveRect = Rect(N + x - h, y - g, h + 114 * s, g + 110 * s);
        rightMoveRect = Rect(N + leftMoveRect.origin.x + leftMoveRect.size.width, y - g, h + 122 * s + 20, g + 110 * s);
        jumpRect = Rect(W - N - 124 * s - h + 20 * s, y - g, 2 * h + 124 * s, g + 105 * s);
        if (experimentalControls) {
            // Screen-edge strips and the upper half; the sprites below stay hidden.
            const float H = screenSize.height;
            leftMoveRect = Rect(N, 0, 200, H);
            rightMoveRect = Rect(W - 200 - N, 0, 200, H);
            jumpRect = Rect(N, H / 2, W, H);
        }
    } else {
        // Up and down are stacked and meet at y + 110 s. For the point (40, 60) at s = 1, up
        // covers y 170 to 280 and down covers -50 to 170.
        leftMoveRect = Rect(N + x - h, y + 110 * s, 2 * h + 122 * s, 110 * s);
        rightMoveRect = Rect(N + x - h, y - 110 * s, 2 * h + 122 * s, 220 * s);
        jumpRect = Rect(W - N - 124 * s - h + 20 * s, y, 2 * h + 124 * s, 105 * s);
    }
    const Rect& left = leftMoveRect;
    const Rect& right = rightMoveRect;
    if (!mysterious) {
        // Adding h and g back undoes the extra margin of the area. In the example above this is
        // (162, 100), and the picture's right-edge anchor makes it extend left from there.
        leftMoveButton = hud_pieces::sprite("empty_hud.png", buttonLayer.get(),
                                            Vec2(left.origin.x + h + 122 * s, left.origin.y + g + 40 * s), Vec2(0, 0));
        leftMoveSprite = hud_pieces::sprite("move_button_left.png", leftMoveButton.get(), Vec2(0, 0), Vec2(1, 0.5f));
        leftMovePressedSprite =
            hud_pieces::sprite("move_button_left_pressed.png", leftMoveButton.get(), Vec2(0, 0), Vec2(1, 0.5f));
        rightMoveButton = hud_pieces::sprite("empty_hud.png", buttonLayer.get(),
                                             Vec2(right.origin.x + 6 * s, right.origin.y + g + 40 * s), Vec2(0, 0.5f));
        rightMoveSprite = hud_pieces::sprite("move_button_right.png", rightMoveButton.get(), Vec2(0, 0), Vec2(0, 0.5f));
        rightMovePressedSprite =
            hud_pieces::sprite("move_button_right_pressed.png", rightMoveButton.get(), Vec2(0, 0), Vec2(0, 0.5f));
    } else {
        leftMoveButton = hud_pieces::sprite("empty_hud.png", buttonLayer.get(),
                                            Vec2(left.origin.x + h + 6 * s, left.origin.y + 40 * s), Vec2(0, 1));
        leftMoveSprite = hud_pieces::sprite("controlbutton_up_Mysteriousgameplay.png", leftMoveButton.get(), Vec2(0, 0),
                                            Vec2(0, 0.5f));
        leftMovePressedSprite = hud_pieces::sprite("controlbutton_up_Mysteriousgameplay_pressed.png",
                                                   leftMoveButton.get(), Vec2(0, 0), Vec2(0, 0.5f));
        rightMoveButton = hud_pieces::sprite(
            "empty_hud.png", buttonLayer.get(),
            Vec2(right.origin.x + h + 6 * s, right.origin.y + right.size.height / 2 + 40 * s), Vec2(0, 0));
        rightMoveSprite = hud_pieces::sprite("controlbutton_down_Mysteriousgameplay.png", rightMoveButton.get());
        rightMovePressedSprite =
            hud_pieces::sprite("controlbutton_down_Mysteriousgameplay_pressed.png", rightMoveButton.get());
    }
    // The normal jump area starts g below the point and the mysterious one at the point itself, so
    // only the first needs lifting. Either way the button's y ends up at y + 40 s.
    const float jumpLift = mysterious ? 0.0f : g;
    jumpButton = hud_pieces::sprite("empty_hud.png", buttonLayer.get(),
                                    Vec2(jumpRect.origin.x + 62 * s, jumpRect.origin.y + jumpLift + 40 * s));
    finishMoveButtons();
    // removeMoveControls does not touch this sign, so it is made once and outlives later layouts.
    if (!confusedSign) {
        confusedSign = hud_pieces::sprite("zombie_confused_des.png", buttonLayer.get(), Vec2(2.5f * h + 6 * s, g + 40 * s));
        confusedSign->setVisible(false);
    }
}

// Swaps the two directions: the right button now stands on the left and the left one beside it,
// pictures and areas together. The areas reach only h below the point, not the deeper margin of
// the normal layout.
void Controls::addReverseMoveControlsToPosition(const Vec2& point)
{
    removeMoveControls();
    const float W = screenSize.width;
    const float s = controlsScale;
    const float N = notchInset;
    const float h = 60 * s;
    const float x = point.x;
    const float y = point.y;
    // With s = 1, N = 0 and the point (40, 60) this covers x -20 to 154 and y 0 to 170, and the
    // left area follows from 154 to 356.
    rightMoveRect = Rect(N + x - h, y - h, h + 114 * s, h + 110 * s);
    leftMoveRect = Rect(N + rightMoveRect.origin.x + rightMoveRect.size.width, y - h, h + 122 * s + 20, h + 110 * s);
    jumpRect = Rect(W - N - 124 * s - h + 20 * s, y - h, 2 * h + 124 * s, 2 * h + 23 * s);
    leftMoveButton = hud_pieces::sprite(
        "empty_hud.png", buttonLayer.get(),
        Vec2(leftMoveRect.origin.x + h + 122 * s, leftMoveRect.origin.y + h + 40 * s), Vec2(0, 0));
    leftMoveSprite = hud_pieces::sprite("move_button_left.png", leftMoveButton.get(), Vec2(0, 0), Vec2(1, 0.5f));
    leftMovePressedSprite = hud_pieces::sprite("move_button_left_pressed.png", leftMoveButton.get(), Vec2(0, 0), Vec2(1, 0.5f));
    rightMoveButton = hud_pieces::sprite(
        "empty_hud.png", buttonLayer.get(),
        Vec2(rightMoveRect.origin.x + 36 * s, rightMoveRect.origin.y + h + 40 * s), Vec2(0, 0.5f));
    rightMoveSprite = hud_pieces::sprite("move_button_right.png", rightMoveButton.get(), Vec2(0, 0), Vec2(0, 0.5f));
    rightMovePressedSprite =
        hud_pieces::sprite("move_button_right_pressed.png", rightMoveButton.get(), Vec2(0, 0), Vec2(0, 0.5f));
    jumpButton = hud_pieces::sprite("empty_hud.png", buttonLayer.get(),
                                    Vec2(jumpRect.origin.x + 62 * s, jumpRect.origin.y + h + 40 * s));
    finishMoveButtons();
}

// Both layouts must have set the three buttons and the left and right pressed sprites before this
// call, since they are used without a null test.
void Controls::finishMoveButtons()
{
    // The jump sprites join the holder both layouts placed; then the looks every move layout shares.
    jumpSprite = hud_pieces::sprite(jumpBlocked ? "move_button_jump_gray.png" : "move_button_jump.png", jumpButton.get());
    jumpPressedSprite = hud_pieces::sprite("move_button_jump_pressed.png", jumpButton.get());
    leftMovePressedSprite->setVisible(false);
    rightMovePressedSprite->setVisible(false);
    jumpPressedSprite->setVisible(false);
    // The flags record which pressed pictures are showing. The new ones start hidden, so flags
    // left over from the old buttons would no longer match.
    leftPressShown = rightPressShown = jumpPressShown = false;
    for (const auto& button : {leftMoveButton, rightMoveButton, jumpButton}) {
        button->setScale(controlsScale);
        // The other scheme works with the screen areas alone, so its pictures exist but stay
        // hidden.
        if (experimentalControls)
            button->setVisible(false);
    }
    if (restrictedControls)
        jumpButton->setVisible(false);
}

void Controls::hidePauseButtonPermanently()
{
    // The button is moved away and not removed, so pauseButton stays valid for other code. The
    // area has to move too, or the empty corner would still react.
    if (pauseButton)
        pauseButton->setPosition(Vec2(-1000, -1000));
    pauseRect = Rect(-1000, -1000, 0, 0);
}
