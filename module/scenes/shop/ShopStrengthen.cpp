// The shop's strengthening view: a target slot, ten food slots, the prediction of the food's experience,
// the automatic food choice, the rewarded video that doubles the next strengthening, and the shop's steps
// of the strengthening tutorial.

#include "module/data/PlayerDataServer.h"
#include "module/scenes/shop/ShopScreen.h"

#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/events/EventCustom.h"
#include "module/data/GameData.h"
#include "module/guide/TutorialLayer.h"
#include "module/net/FyberHelper.h"
#include "module/net/IAPHelper.h"
#include "module/scenes/shop/PopupZombieUpgrade.h"
#include "module/scenes/shop/StrengthenSlots.h"
#include "module/scenes/shop/ZombieListDialog.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/VorbelMathUtil.h"
#include "module/scenes/shop/ShopLayout.h"

namespace {

// Passed to every video call in this view, so the availability check, the daily count and the
// playback all concern the same placement.
constexpr int32_t kUpgradePlacement = 13;
// A limit on slots, not on zombies: a pack of equal zombies takes one slot however many members it
// has.
constexpr int32_t kFoodSlots = 10;
constexpr int32_t kMaxLevel = 10;
// Lets strengthenPopupClosed find the panel again among the children of the sub-view, since no
// member keeps it.
constexpr int kPanelTag = 123;

// Places 0 to 4 mean the zombie has a job. Code that picks or releases a target checks this first
// and leaves such a zombie's place alone, so strengthening it does not take it off its work.
bool worksAtPlant(const StoredZombiesDataObject& zombie)
{
    return zombie.plant >= 0 && zombie.plant <= 4;
}

std::string text(const char* key)
{
    return TextManager::sharedManager()->localizedStringForKey(key);
}

} // namespace

// Builds the view afresh: food strip, target slot, then the panel with prediction and buttons. The
// prediction starts at zero, but a target chosen earlier is kept and drawn again. The sub-view
// container and the overlay must exist already.
void ShopScreen::createZombieStrengthenViewContent()
{
    predictedEx = 0;
    predictedLevelUps = 0;
    for (BoxedAreaTypes style : {4, 5})
        if (auto box = createBoxedAreaWithType(style, engine::Vec2(0, -213), kStripWidth, kStripHeight, -1)) {
            box->removeFromParent();
            overlayNode->addChild(box.get());
        }
    if (auto label = TextContainer::create(text("TEXT_ZOMBIE_STRENGTHEN_FEED_ZOMBIE_LABEL"), 3, 0.5f, true, 200,
                                           TextContainer::kAlignLeft, TextContainer::kAlignMiddle)) {
        label->setAnchorPoint(engine::Vec2(0, 0));
        label->setPosition(-390, -95);
        subViewContainer->addChild(label.get());
    }
    // Old slots have to go first, because a new slot takes its place in the strip from the number
    // of slots already there.
    removeFeedZombieButtons();
    for (int32_t i = 0; i < kFoodSlots; ++i)
        addEmptyFeedZombieButton();
    // During this tutorial the strip neither scrolls nor reacts to taps at first;
    // strengthenPopupClosed makes the slots touchable again from step 2 on.
    if (TutorialLayer::isCurrentTutorial('p')) {
        if (tabStripScroll)
            tabStripScroll->disableTouch();
        feedButtonsTouchable = false;
    }

    auto holder = QVUtils::createSprite("empty_popup.png", engine::Vec2(-205, 90), 1.0f, engine::Vec2(0, 0));
    subViewContainer->addChild(holder.get());
    // Remembered for startStrengthenTutorial, which points its arrow here.
    upgradeSlotPosition = holder->getPosition();
    upgradeZombieButton = UpgradeZombieButton::create();
    if (upgradeZombieButton) {
        holder->addChild(upgradeZombieButton.get());
        if (upgradeZombie)
            upgradeZombieButton->changeButtonWithData(upgradeZombie);
    }
    auto target = ButtonData::create();
    target->updateButtonWithSize(VorbelMathUtil::centeredRectFromWidth(300, 326), holder, holder, shopbutton::kStrengthenTarget);
    addButtonData(target);

    auto panel = QVUtils::createSprite("empty_popup.png", engine::Vec2(205, 60), 1.0f, engine::Vec2(0, 0));
    panel->setTag(kPanelTag);
    subViewContainer->addChild(panel.get());
    // Takes the box away from the parent it was created under and hangs it on the panel, so its
    // position is read relative to the panel.
    const auto boxOnPanel = [&](BoxedAreaTypes style, const engine::Vec2& at, float width, float height) {
        if (auto box = createBoxedAreaWithType(style, at, width, height, -1)) {
            box->removeFromParent();
            panel->addChild(box.get());
        }
    };
    boxOnPanel(1, engine::Vec2(0, 0), 350, 300);
    boxOnPanel(2, engine::Vec2(0, 0), 350, 300);
    // With ads on, the boxes give up space on the right for the video button: 160 wide around -70
    // covers -150 to 10. Without ads, 270 around 0 covers -135 to 135. The labels start at the
    // matching left edge, so these numbers must be changed together.
    const bool ads = IAPHelper::isShowAd();
    const float boxWidth = ads ? 160 : 270;
    const float boxX = ads ? -70 : 0;
    boxOnPanel(6, engine::Vec2(boxX, 85), boxWidth, 40);
    boxOnPanel(6, engine::Vec2(boxX, 5), boxWidth, 40);
    const auto number = [&](float y) {
        auto shown = TextContainer::create("0", 1, 0.5f, true, ads ? 140.0f : 250.0f,
                                           ads ? TextContainer::kAlignLeft : TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
        if (shown) {
            shown->setPosition(ads ? -90.0f : 0.0f, y);
            panel->addChild(shown.get());
        }
        return shown;
    };
    exText = number(85);
    levelUpText = number(5);
    for (const auto& [key, y] : {std::pair{"TEXT_ZOMBIE_STRENGTHEN_EXLABEL", 125.0f}, std::pair{"TEXT_ZOMBIE_STRENGTHEN_LEVELUPLABEL", 45.0f}})
        if (auto label = TextContainer::create(text(key), 3, 0.4f, true, 200, TextContainer::kAlignLeft, TextContainer::kAlignMiddle)) {
            label->setAnchorPoint(engine::Vec2(0, 0));
            label->setPosition(ads ? -150.0f : -135.0f, y);
            panel->addChild(label.get());
        }
    // Same move as for the boxes, for buttons that createButtonWithType has already attached
    // elsewhere. The position is set after the move because it is meant relative to the panel.
    const auto onPanel = [&](const std::shared_ptr<engine::Node>& node, const engine::Vec2& at) {
        if (!node)
            return;
        node->removeFromParent();
        panel->addChild(node.get());
        node->setPosition(at);
    };
    onPanel(createButtonWithType(40, shopbutton::kStrengthenHelp), engine::Vec2(ads ? -245.0f : -175.0f, 85));
    // These two buttons are assembled by hand: an empty holder carries the look and, above it at
    // z-order 10, the caption. The touch area of 150 by 70 belongs to the same holder, so it
    // follows wherever the holder is placed.
    for (const auto& [id, key, x] : {std::tuple{shopbutton::kStrengthenAutoChoice, "TEXT_BUTTON_STRENGTHEN_AUTO_SELECT", -85.0f},
                                     std::tuple{shopbutton::kStrengthenExecute, "TEXT_BUTTON_ZOMBIE_STRENGTHEN_EXECUTION", 85.0f}}) {
        auto buttonHolder = QVUtils::createSprite("empty_popup.png", engine::Vec2(x, -80), 1.0f, engine::Vec2(0, 0));
        panel->addChild(buttonHolder.get());
        if (auto look = ButtonGraphics::create(143))
            buttonHolder->addChild(look.get());
        if (auto label = TextContainer::create(text(key), 0, 0.4f, true, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle))
            buttonHolder->addChild(label.get(), 10);
        auto button = ButtonData::create();
        button->updateButtonWithSize(VorbelMathUtil::centeredRectFromWidth(150, 70), buttonHolder, buttonHolder, id);
        addButtonData(button);
    }
    // Rebuilding the view drops a doubling that has not been used yet.
    exMultiplier = 1;
    videoButtonGraphics = createButtonWithType(205, shopbutton::kStrengthenVideo);
    onPanel(videoButtonGraphics, engine::Vec2(90, 60));
    if (videoButtonGraphics) {
        videoCountText = TextContainer::create("", 11, 0.35f, true, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
        // The counter hangs on the button's caption node if it has one and otherwise on the button
        // graphics, so it moves with the button either way.
        if (videoCountText) {
            videoCountText->updateColor({255, 228, 0});
            videoCountText->setPosition(0, -40);
            (videoButtonGraphics->captionNode ? videoButtonGraphics->captionNode.get() : static_cast<engine::Node*>(videoButtonGraphics.get()))
                ->addChild(videoCountText.get());
        }
        refreshVideoCounter();
        const bool playable = FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kUpgradePlacement);
        // The drawing and the touch target are separate objects, so both must be switched off. The
        // button is created even without ads and then hidden, which lets the later code use it
        // without asking about ads.
        if (!ads || !playable) {
            videoButtonGraphics->showDisabledState();
            buttonWithId(shopbutton::kStrengthenVideo)->disableButton();
        }
        if (!ads)
            videoButtonGraphics->setVisible(false);
    }
    updateExAndLevel();
}

// Shows the views left out of the daily limit: a limit of 5 with 2 views today reads 3/5. It does
// nothing while the counter text has not been created.
void ShopScreen::refreshVideoCounter()
{
    if (!videoCountText)
        return;
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    const int32_t limit = videos->ZombieUpgradeLimit;
    videoCountText->updateText(QVUtils::sprintf("%d/%d", limit - videos->viewsToday(kUpgradePlacement), limit));
}

// Appends one slot at the end of the strip. Its index is the slot count before it is added, so the
// first sits at the gap plus half a cell and each further one kStripHeight to the right. The strip
// is then grown to the new count.
void ShopScreen::addEmptyFeedZombieButton()
{
    auto slot = FeedZombieButton::create();
    if (!slot || !tabStripContent)
        return;
    const float n = static_cast<float>(feedZombieButtons.size());
    tabStripContent->addChild(slot.get());
    slot->setPosition(kTabGap + kTabCellWidth / 2 + kStripHeight * n, -83);
    feedZombieButtons.push_back(slot);
    growTabStrip(feedZombieButtons.size());
}

// Takes the slots out of the scene as well as the list, then resets the strip, so the next slot
// added starts at index 0 again.
void ShopScreen::removeFeedZombieButtons()
{
    for (const auto& slot : feedZombieButtons)
        slot->removeFromParent();
    feedZombieButtons.clear();
    resetTabStrip();
}

// The point is converted into the space of the strip's content, so the test still fits after
// scrolling. The cell size is widened by 6 for the hit test, and the result is null when no slot
// is hit.
std::shared_ptr<FeedZombieButton> ShopScreen::feedZombieButtonAtTouchPoint(const engine::Vec2& point) const
{
    if (!tabStripContent)
        return nullptr;
    return firstNodeAt(feedZombieButtons, tabStripContent->convertToNodeSpace(point), kTabCellWidth + 6, kTabCellHeight + 6);
}

// Only copies the two predicted values into the texts, so callers update those members first.
void ShopScreen::updateExAndLevel()
{
    if (exText)
        exText->updateText(QVUtils::sprintf("%d", predictedEx));
    if (levelUpText)
        levelUpText->updateText(QVUtils::sprintf("%d", predictedLevelUps));
}

// Gives the target and the food back: marks and places are cleared on the shared zombie objects
// before the pointers are dropped. A target with a job keeps its place. Slot graphics and the
// prediction on screen are not touched here.
void ShopScreen::clearZombieUpgradeData()
{
    if (upgradeZombie) {
        if (!worksAtPlant(*upgradeZombie))
            upgradeZombie->plant = -1;
        upgradeZombie->selected = false;
    }
    upgradeZombie.reset();
    for (const auto& food : feedZombies)
        food->plant = -1;
    feedZombies.clear();
}

// Handles the target dialog's result, which arrives as the event's user data and must be a
// ZombieListDialog. Input is switched on again before the check, so an event without a dialog does
// not leave the screen blocked.
void ShopScreen::confirmUpgradeZombie(engine::EventCustom* event)
{
    auto* dialog = event ? static_cast<ZombieListDialog*>(event->getUserData()) : nullptr;
    inputDisabled = false;
    if (!dialog)
        return;
    // The old target is released before the new one is marked. If the player picks the same zombie
    // again, its marks are cleared here and set again below.
    if (upgradeZombie) {
        if (!worksAtPlant(*upgradeZombie))
            upgradeZombie->plant = -1;
        upgradeZombie->selected = false;
        if (upgradeZombieButton)
            upgradeZombieButton->clearButton();
    }
    if (dialog->selectedZombies.empty()) {
        upgradeZombie.reset();
        return;
    }
    upgradeZombie = dialog->selectedZombies.front();
    // A zombie without a job gets the dialog's code as its place; one that works in a plant keeps
    // its plant and is marked by the selected flag alone.
    if (!worksAtPlant(*upgradeZombie))
        upgradeZombie->plant = dialog->assignmentCode;
    upgradeZombie->selected = true;
    // The target never feeds on itself, and no food slot goes on showing it.
    const auto eaten = std::remove(feedZombies.begin(), feedZombies.end(), upgradeZombie);
    // Must be worked out before the erase, which makes both iterators invalid.
    const bool wasFood = eaten != feedZombies.end();
    if (wasFood) {
        feedZombies.erase(eaten, feedZombies.end());
        for (const auto& slot : feedZombieButtons)
            if (slot->zombie == upgradeZombie)
                slot->clearButton();
    }
    if (upgradeZombieButton)
        upgradeZombieButton->changeButtonWithData(upgradeZombie);
    const std::shared_ptr<GameData> data = GameData::sharedData();
    // wasFood covers the case where the new target was the only food. The list is then empty, yet
    // the old prediction still includes that zombie and has to be computed again.
    if (!feedZombies.empty() || wasFood)
        predictedEx = data->ExGet(upgradeZombie, feedZombies);
    // The level gain depends on the target itself, so it is recomputed even when the experience
    // stays the same.
    predictedLevelUps = data->LevelGet(upgradeZombie, predictedEx);
    updateExAndLevel();
}

void ShopScreen::confirmFeedZombies(engine::EventCustom* event)
{
    auto* dialog = event ? static_cast<ZombieListDialog*>(event->getUserData()) : nullptr;
    if (dialog)
        updateFeedZombies(std::vector<StoredZombiePtr>(dialog->selectedZombies));
}

// Replaces the food with the given list and redraws the slots. Quality-1 zombies are handled as
// whole packs, one slot with a count each, and the others as single zombies in the slots after
// them. Places, slots and prediction are all brought in line before it returns.
void ShopScreen::updateFeedZombies(const std::vector<StoredZombiePtr>& list)
{
    inputDisabled = false;
    // The old food is released first; otherwise a zombie missing from the new list would remain
    // marked as food.
    for (const auto& food : feedZombies)
        food->plant = -1;
    for (const auto& slot : feedZombieButtons)
        slot->clearButton();
    feedZombies = list;
    // A quality-1 target can sit in a pack of its own kind: it is never its own food, nor shown or counted as food.
    feedZombies.erase(std::remove(feedZombies.begin(), feedZombies.end(), upgradeZombie), feedZombies.end());
    const std::shared_ptr<GameData> data = GameData::sharedData();
    const int32_t kind = upgradeZombie ? upgradeZombie->zombieId : 0;
    std::vector<std::vector<StoredZombiePtr>> chosenPacks;
    std::size_t slot = 0;
    // The loop works on copies of the packs, so taking the target out does not change what was
    // returned. The mark on the first member stands for the whole pack. A pack that held nothing
    // but the target is skipped.
    for (auto pack : data->getQualityOneLevelOneZombieCount(kind)) {
        if (pack.empty() || !pack.front()->listSelected || chosenPacks.size() >= static_cast<std::size_t>(kFoodSlots))
            continue;
        pack.erase(std::remove(pack.begin(), pack.end(), upgradeZombie), pack.end());
        if (pack.empty())
            continue;
        while (slot >= feedZombieButtons.size())
            addEmptyFeedZombieButton();
        feedZombieButtons[slot++]->changeButtonWithData(pack.front(), static_cast<int32_t>(pack.size()));
        chosenPacks.push_back(pack);
    }
    // The list may already contain members of the chosen packs. Dropping the quality-1 entries
    // here and adding whole packs at the end keeps a zombie from being counted twice. A chosen
    // pack of 6 uses one slot and adds 6 entries.
    feedZombies.erase(std::remove_if(feedZombies.begin(), feedZombies.end(), [](const StoredZombiePtr& z) { return z->quality == 1; }),
                      feedZombies.end());
    // Single zombies continue at the slot index where the packs stopped.
    for (const auto& food : feedZombies) {
        if (slot >= static_cast<std::size_t>(kFoodSlots))
            break;
        while (slot >= feedZombieButtons.size())
            addEmptyFeedZombieButton();
        feedZombieButtons[slot++]->changeButtonWithData(food, 1);
        food->plant = zombieplace::kFood;
    }
    for (const auto& pack : chosenPacks)
        for (const auto& member : pack) {
            member->plant = zombieplace::kFood;
            feedZombies.push_back(member);
        }
    // Computed only now, when the pack members are back in the list and so are part of the
    // experience.
    predictedEx = data->ExGet(upgradeZombie, feedZombies);
    if (upgradeZombie)
        predictedLevelUps = data->LevelGet(upgradeZombie, predictedEx);
    updateExAndLevel();
}

// Shows a short message that removes itself. Both actions run side by side: it rises 50 in two
// seconds while it waits one second, fades for one and is removed, so the movement and the fade
// end together.
void ShopScreen::showFloatingHint(const char* key)
{
    auto hint = TextContainer::create(text(key), 0, 0.5f, true, 600, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (!hint)
        return;
    // The fade changes the opacity of the hint node; without cascading, the children that draw the
    // text would stay fully visible.
    QVUtils::setCascadeOpacityEnabledForAllChildren(hint, true);
    contentRoot->addChild(hint.get(), 1000);
    hint->runAction(engine::EaseOut::create(engine::MoveBy::create(2, engine::Vec2(0, 50)), 3));
    hint->runAction(engine::Sequence::create(engine::DelayTime::create(1), engine::FadeOut::create(1), engine::RemoveSelf::create()));
}

// Opens the food list when a slot is tapped. The target is checked before the position, so without
// a target a tap shows the hint wherever it lands.
void ShopScreen::strengthenViewTapped(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (!feedButtonsTouchable || !touchPoint)
        return;
    if (!upgradeZombie) {
        showFloatingHint("TEXT_HINT_STRENGTHEN_AUTO_SELECT");
        return;
    }
    if (feedZombieButtonAtTouchPoint(touchPoint->currentPoint)) {
        openPopupWithPopupController(ZombieListDialog::createWithListViewType(ZOMBIE_LIST_FEED, tutorialLayer, ORDER_BY_LEVEL, upgradeZombie));
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("menu_select.aifc", 0.8f);
    }
}

void ShopScreen::strengthenButtonPressed(int32_t buttonId)
{
    switch (buttonId) {
    case shopbutton::kStrengthenHelp: {
        const auto button = buttonWithId(buttonId);
        if (button && button->getContainerNode())
            addAccessoryHelpText(text("TEXT_ZOMBIE_STRENGTHEN_INTRO"), button->getContainerNode()->convertToWorldSpace(engine::Vec2(-44, 0)));
        break;
    }
    case shopbutton::kStrengthenAutoChoice:
        if (!upgradeZombie) {
            showFloatingHint("TEXT_HINT_STRENGTHEN_AUTO_SELECT");
            break;
        }
        // Clearing listSelected matters as much as the place: updateFeedZombies takes a pack as
        // chosen by that mark, so an old one would bring the former pack back beside the automatic
        // choice.
        for (const auto& food : feedZombies) {
            food->plant = -1;
            food->listSelected = false;
        }
        feedZombies.clear();
        for (const auto& slot : feedZombieButtons)
            slot->clearButton();
        updateFeedZombies(GameData::sharedData()->GetStroedZombiesForFeedZombies(upgradeZombie->zombieId));
        break;
    case shopbutton::kStrengthenTarget:
        openPopupWithPopupController(
            ZombieListDialog::createWithListViewType(ZOMBIE_LIST_UPGRADE_TARGET, tutorialLayer, ORDER_BY_LEVEL, upgradeZombie));
        break;
    case shopbutton::kStrengthenExecute: strengthenNow(); break;
    case shopbutton::kStrengthenVideo: playDoubleExperienceVideo(); break;
    default: break;
    }
}

// Feeds the chosen food to the target, resets the view and opens the result popup. With no target
// or no food that part is skipped. At level 10 only a hint appears, and the food and a pending
// doubling are kept.
void ShopScreen::strengthenNow()
{
    const std::shared_ptr<GameData> data = GameData::sharedData();
    if (upgradeZombie && !feedZombies.empty()) {
        if (upgradeZombie->level >= kMaxLevel) {
            showFloatingHint("TEXT_HINT_STRENGTHEN_MAX_LEVEL");
        } else {
            // A copy of the values, not of the pointer: the popup needs the state from before the
            // strengthening next to the target as it is afterwards.
            auto before = std::make_shared<StoredZombiesDataObject>(*upgradeZombie);
            data->StoredZombiesReinforcement(upgradeZombie, feedZombies, exMultiplier);
            feedZombies.clear();
            // One video doubles one strengthening. With the doubling used up, the video button
            // becomes available again if another video can be played.
            exMultiplier = 1;
            for (const auto& slot : feedZombieButtons)
                slot->clearButton();
            if (FyberHelper::sharedHelper()->canPlayAdWithPlacementId(kUpgradePlacement)) {
                if (auto button = buttonWithId(shopbutton::kStrengthenVideo))
                    button->enableButton();
                if (videoButtonGraphics)
                    videoButtonGraphics->showEnabledState();
            }
            predictedEx = 0;
            predictedLevelUps = 0;
            updateExAndLevel();
            data->saveZombieData();
            // The experience (doubled by a video or not) goes now, with the food it took.
            PlayerDataServer::sendGrantNow();
            openPopupWithPopupController(PopupZombieUpgrade::createWithZombieData(before, upgradeZombie));
            if (upgradeZombieButton)
                upgradeZombieButton->changeButtonWithData(upgradeZombie);
            SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("_rank_up.aifc", 1.0f);
        }
    }
    // The last tutorial step ends here. The tutorial is marked complete, the current one and its
    // step are reset, and the buttons that strengthenPopupClosed disabled are enabled again.
    if (TutorialLayer::isCurrentTutorial('p') && TutorialLayer::tuStep == 4) {
        if (tutorialLayer)
            tutorialLayer->removeUiDragFingerContainer(TutorialLayer::kArrowTag);
        data->updateTutorialAsCompleted('p');
        TutorialLayer::setCurrentTutorial('0');
        TutorialLayer::tuStep = 0;
        for (int32_t id : {shopbutton::kStrengthenTarget, shopbutton::kStrengthenAutoChoice})
            if (auto button = buttonWithId(id))
                button->enableButton();
        if (tutorialLayer)
            tutorialLayer->showConversationWithId(94, 1);
    }
}

// Asks for availability again at the moment of the tap, since it may have changed after the button
// was drawn.
void ShopScreen::playDoubleExperienceVideo()
{
    const std::shared_ptr<FyberHelper> videos = FyberHelper::sharedHelper();
    if (!videos->canPlayAdWithPlacementId(kUpgradePlacement))
        return;
    // The callback uses this screen after the method has returned. The captured owner keeps it
    // alive until then, even if the player closes the shop meanwhile.
    std::shared_ptr<PopupController> keep = qv_adopt<PopupController>(this);
    videos->playAdWithPlacementId(kUpgradePlacement, [this, keep](qv::FyberEndType result) {
        // Only an end result of 1 earns the doubling. The factor is set to 2 rather than
        // multiplied, so it cannot build up. The counter is refreshed for other results too.
        if (result == 1) {
            exMultiplier = 2;
            if (auto button = buttonWithId(shopbutton::kStrengthenVideo))
                button->disableButton();
            if (videoButtonGraphics)
                videoButtonGraphics->showDisabledState();
        }
        refreshVideoCounter();
    });
}

// Prepares the arrow at the target slot but leaves it hidden while the conversation is on screen.
// The step moves to 2 even without a tutorial layer.
void ShopScreen::startStrengthenTutorial()
{
    if (tutorialLayer) {
        tutorialLayer->showConversationWithId(93, 1);
        tutorialLayer->showUiArrowAtPosition(subViewContainer->convertToWorldSpace(upgradeSlotPosition), UIArrowRotation180, 50);
        tutorialLayer->vsbleUiDragFingerContainer(TutorialLayer::kArrowTag, false);
    }
    TutorialLayer::tuStep = 2;
}

// Puts the tutorial back on track after a popup closes, by the current step. It reads the step
// without advancing it, and leaves enabled only what the step needs.
void ShopScreen::strengthenPopupClosed()
{
    if (!TutorialLayer::isCurrentTutorial('p') || !tutorialLayer)
        return;
    const auto disable = [this](int32_t id) {
        if (auto button = buttonWithId(id))
            button->disableButton();
    };
    // The points passed in are panel coordinates. (85, -80) is where the holder of the strengthen
    // button sits, so moving that button means changing these points as well.
    const auto panelPoint = [this](const engine::Vec2& at) {
        engine::Node* panel = subViewContainer ? subViewContainer->getChildByTag(kPanelTag) : nullptr;
        return panel ? panel->convertToWorldSpace(at) : at;
    };
    switch (TutorialLayer::tuStep) {
    case 1:
        if (menuButtonGraphics)
            tutorialLayer->showUiArrowAtPosition(menuButtonGraphics->convertToWorldSpace(engine::Vec2(0, 0)), UIArrowRotation180, 50);
        break;
    case 2:
        disable(shopbutton::kStrengthenTarget);
        feedButtonsTouchable = true;
        tutorialLayer->showUiArrowAtPosition(panelPoint(engine::Vec2(85, -80)), UIArrowRotation90, 50);
        break;
    // With the target and the automatic choice both disabled, the player is led to the first food
    // slot.
    case 3:
        disable(shopbutton::kStrengthenTarget);
        disable(shopbutton::kStrengthenAutoChoice);
        feedButtonsTouchable = true;
        if (!feedZombieButtons.empty())
            tutorialLayer->showUiArrowAtPosition(feedZombieButtons.front()->convertToWorldSpace(engine::Vec2(0, 0)), UIArrowRotation90, 50);
        break;
    // The arrow leads to the strengthen button; pressing it at this step lets strengthenNow finish
    // the tutorial.
    case 4:
        disable(shopbutton::kStrengthenAutoChoice);
        feedButtonsTouchable = true;
        tutorialLayer->showUiArrowAtPosition(panelPoint(engine::Vec2(85, -80)), UIArrowRotation90, 50);
        break;
    default: break;
    }
}
