/*
 * Builds the fixed parts of both slots once, in init, then switches each slot between an empty and
 * a filled look by showing, hiding or replacing parts. Both init methods end in clearButton, so
 * the empty look is the starting state as well as the one to return to. changeButtonWithData fills
 * a slot from a stored zombie. The target slot clears itself first and keeps no pointer to the
 * zombie, while the food slot overwrites its parts in place and holds the zombie until it is
 * cleared or given another.
 */
#include "module/scenes/shop/StrengthenSlots.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/tables/ZombieInfoForGameplay.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/shop/ShopLayout.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

// A bare parent for parts that are handled as a group: a starHolder is emptied in one call at each
// change, and changeHolder is shown or hidden with its button look and label together.
std::shared_ptr<engine::Sprite> emptyHolder(const engine::Vec2& at)
{
    return QVUtils::createSprite("empty_popup.png", at, 1.0f, engine::Vec2(0, 0));
}

// Takes any node type and passes over a null one, since a part whose creation failed stays null
// and the slot works on without it.
template <typename Node>
void show(const std::shared_ptr<Node>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

std::shared_ptr<UpgradeZombieButton> UpgradeZombieButton::create()
{
    return qv_engine_allocator<UpgradeZombieButton>::allocWith([](UpgradeZombieButton& slot) { return slot.init(); });
}

bool UpgradeZombieButton::init()
{
    // While the flag is set, init goes straight to the sprite's own init, so a call made during
    // the frame set-up does not build the parts a second time.
    if (settingUpSprite)
        return engine::Sprite::init();
    if (!initOnFrame(*this, settingUpSprite, "empty_popup.png"))
        return false;
    container = emptyHolder(engine::Vec2(0, 0));
    addChild(container.get());
    titleText = TextContainer::create("", 3, 0.5f, true, 400, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (titleText)
        container->addChild(titleText.get());
    starHolder = emptyHolder(engine::Vec2(80, 110));
    container->addChild(starHolder.get());
    // Stands at the same place and scale as the zombie's picture, so the filled slot shows the
    // picture exactly where the outline was.
    silhouette = QVUtils::createSprite("zombie_end_screen_1_2_white.png", engine::Vec2(0, -20), 2.0f);
    if (silhouette) {
        silhouette->setColor({88, 88, 88});
        container->addChild(silhouette.get());
    }
    addIcon = QVUtils::createSprite("add_currency_icon.png", engine::Vec2(50, -144), 1.5f);
    if (addIcon)
        container->addChild(addIcon.get());
    changeHolder = emptyHolder(engine::Vec2(90, -144));
    container->addChild(changeHolder.get());
    if (auto look = ButtonGraphics::create(173))
        changeHolder->addChild(look.get());
    if (auto label = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_BUTTON_CHANGE_ZOMBIE"), 3, 0.35f,
                                           true, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle)) {
        label->setPosition(0, -30);
        changeHolder->addChild(label.get());
    }
    glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(0, -20), 1.5f);
    if (glow) {
        glow->setOpacity(229);
        glow->setColor({178, 178, 178});
        // One full turn takes 10 seconds, gathering speed from rest, and ends at the angle it
        // began with, so the repeat shows no jump. The action is started only here; later changes
        // merely show or hide the glow.
        glow->runAction(engine::RepeatForever::create(engine::EaseSineIn::create(engine::RotateBy::create(10, 360))));
        container->addChild(glow.get());
    }
    shadow = QVUtils::createSprite("shop_item_shadow.png", engine::Vec2(0, -131));
    if (shadow) {
        shadow->setScaleX(0.7f);
        shadow->setScaleY(0.4f);
        container->addChild(shadow.get());
    }
    // Comes last because it sets the visibility of the parts built above and empties starHolder
    // without a null check.
    clearButton();
    return true;
}

void UpgradeZombieButton::changeButtonWithData(const StoredZombiePtr& zombie)
{
    // Clearing first removes the former picture and stars, so a slot can be changed from one
    // zombie straight to another. With a null zombie the slot simply stays empty.
    clearButton();
    if (!zombie)
        return;
    show(silhouette, false);
    show(addIcon, false);
    show(changeHolder, true);
    show(glow, true);
    show(shadow, true);
    const TextManager* texts = TextManager::sharedManager();
    if (titleText) {
        titleText->updateText(QVUtils::sprintf("%s%d  %s", texts->localizedStringForKey("TEXT_LEVEL_TEXT").c_str(), zombie->level,
                                               ZombieInfoForProducts::zombieNameWithId(static_cast<ZombieIds>(zombie->zombieId)).c_str()));
        // The stars share the title's height of 110 and start at x 100 (holder at 80 plus 20), so
        // the name is set 35 to the left. clearButton moves the title back to 0.
        titleText->setPosition(-35, 110);
    }
    // clearButton has already reset picture, so when no gameplay info is found it is still null
    // and nothing is added below.
    if (const auto look = ZombieInfoForGameplay::createWithZombieId(static_cast<ZombieIds>(zombie->zombieId)))
        picture = QVUtils::createSprite(look->endScreenPicture, engine::Vec2(0, -20), 2.0f);
    if (picture)
        container->addChild(picture.get());
    // Stars run to the right in steps of 23: quality 3 puts them at 20, 43 and 66 within the
    // holder. A quality of 0 adds none.
    for (int i = 0; i < zombie->quality; ++i)
        if (auto star = QVUtils::createSprite("zombie_card_star.png", engine::Vec2(20 + 23.0f * i, 0)))
            starHolder->addChild(star.get());
}

void UpgradeZombieButton::clearButton()
{
    if (picture)
        picture->removeFromParent();
    picture.reset();
    starHolder->removeAllChildren();
    show(silhouette, true);
    show(addIcon, true);
    show(changeHolder, false);
    show(glow, false);
    show(shadow, false);
    if (titleText) {
        titleText->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_BUTTON_ZOMBIE_STRENGTHEN_SELECTED"));
        titleText->setPosition(0, 110);
    }
}

std::shared_ptr<FeedZombieButton> FeedZombieButton::create()
{
    return qv_engine_allocator<FeedZombieButton>::allocWith([](FeedZombieButton& slot) { return slot.init(); });
}

bool FeedZombieButton::init()
{
    if (settingUpSprite)
        return engine::Sprite::init();
    if (!initOnFrame(*this, settingUpSprite, "empty_popup.png"))
        return false;
    container = emptyHolder(engine::Vec2(0, 0));
    addChild(container.get());
    slotLook = ButtonGraphics::create(142);
    if (slotLook)
        container->addChild(slotLook.get());
    starHolder = emptyHolder(engine::Vec2(55, 50));
    container->addChild(starHolder.get());
    levelText = TextContainer::create("", 3, 0.35f, true, 100, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
    if (levelText) {
        levelText->setPosition(-68, 50);
        container->addChild(levelText.get());
    }
    // Half the slot's width less 10 puts the badge just inside the top right corner: the fallback
    // width of 148 gives 64 on both axes.
    const float s = slotLook ? slotLook->lookRect.size.width : 148;
    countBadge = QVUtils::createSprite("zombie_list_zombie_count_bg.png", engine::Vec2(s / 2 - 10, s / 2 - 10));
    if (countBadge) {
        container->addChild(countBadge.get(), 1000);
        countText = TextContainer::create("", 3, 0.35f, true, 48, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
        if (countText) {
            countText->setPosition(countBadge->getContentSize().width / 2, countBadge->getContentSize().height / 2);
            countBadge->addChild(countText.get());
        }
    }
    clearButton();
    return true;
}

// Replaces the icon kept in the slot's button look. The old sprite must leave its parent before
// the pointer is overwritten, or it would stay on screen under the new one. The new sprite goes
// under iconNode when the look has one, otherwise under the look itself.
void FeedZombieButton::setIcon(const std::string& frame, float scale, uint8_t opacity)
{
    if (!slotLook)
        return;
    if (slotLook->icon)
        slotLook->icon->removeFromParent();
    slotLook->icon = QVUtils::createSprite(frame, engine::Vec2(0, 0), scale);
    if (slotLook->icon) {
        slotLook->icon->setOpacity(opacity);
        (slotLook->iconNode ? slotLook->iconNode.get() : static_cast<engine::Node*>(slotLook.get()))->addChild(slotLook->icon.get());
    }
}

void FeedZombieButton::changeButtonWithData(const StoredZombiePtr& shown, int32_t count)
{
    zombie = shown;
    if (!shown)
        return;
    if (levelText) {
        levelText->updateText(TextManager::sharedManager()->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", shown->level));
        levelText->setVisible(true);
    }
    starHolder->removeAllChildren();
    // Unlike the target slot's, these stars grow to the left from the holder: quality 3 gives 0,
    // -23 and -46.
    for (int i = 0; i < shown->quality; ++i)
        if (auto star = QVUtils::createSprite("zombie_card_star.png", engine::Vec2(-23.0f * i, 0), 0.8f))
            starHolder->addChild(star.get());
    setIcon(ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(shown->zombieId))->headPicture, 1.0f, 255);
    if (slotLook)
        slotLook->hideSecondaryIcon();
    // A count of 1 or less hides the badge, and the number with it as its child, so the text needs
    // an update only for a pack.
    const bool pack = count >= 2;
    show(countBadge, pack);
    if (pack && countText)
        countText->updateText(QVUtils::sprintf("%d", count));
}

void FeedZombieButton::clearButton()
{
    zombie.reset();
    show(levelText, false);
    starHolder->removeAllChildren();
    setIcon("gameplay_end_zombie_icon_empty.png", 1.5f, 127);
    if (slotLook)
        slotLook->showSecondaryIcon();
    show(countBadge, false);
}
