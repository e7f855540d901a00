/*
 * Builds a tab from layers laid over each other. createWithItemId hands the plant to
 * initWithItemId, which stores it and calls init; init makes the base sprite and then adds, from
 * back to front, the background and borders, the shine, the icon over its shadow, the level marks
 * and perhaps the pointer. A sprite piece that can't be made is left out, and only a failed base
 * sprite fails the set-up. The level and the pointer are read once from GameData and show the
 * state at that moment.
 */
#include "module/scenes/home/FactoryTabButton.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/popups/UpgradeBlock.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

const char* plantIconFrame(int32_t plant)
{
    static const char* const kIcons[] = {"resPowerIcon.png", "resSmeltingIcon.png", "reslaboratoryIcon.png", "resWaterIcon.png",
                                         "resweapons.png"};
    return plant >= 0 && plant <= 4 ? kIcons[plant] : "";
}

std::shared_ptr<FactoryTabButton> FactoryTabButton::createWithItemId(int32_t plant)
{
    return qv_engine_allocator<FactoryTabButton>::allocWith([plant](FactoryTabButton& tab) { return tab.initWithItemId(plant); });
}

bool FactoryTabButton::initWithItemId(int32_t kind)
{
    // Stored first, because init picks the plant's record and icon by it.
    plant = kind;
    return init();
}

bool FactoryTabButton::init()
{
    // The sprite's own set-up calls init again: that inner call is the plain sprite's.
    if (settingUp)
        return engine::Sprite::init();
    // Without this mark the nested init would come back to the full set-up and recurse without
    // end.
    settingUp = true;
    const bool sprite = initWithSpriteFrameName("empty_popup.png");
    settingUp = false;
    if (!sprite)
        return false;
    setAnchorPoint({0.0f, 0.0f});
    container = qv_adopt(engine::Node::create());
    container->setAnchorPoint({0.0f, 0.0f});
    addChild(container);
    const auto piece = [this](const char* prefix) {
        auto bg = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", prefix, 178, 164, 50, 0);
        if (bg)
            container->addChild(bg.get());
        return bg;
    };
    background = piece("tab_button_color");
    if (background) {
        background->updateOpacity(1.0f);
        background->tintToColor({65, 65, 63});
    }
    border = piece("tab_button_border");
    pressedBorder = piece("tab_button_pressed_border");

    auto shineHolder = qv_adopt(engine::Node::create());
    addChild(shineHolder);
    selectionShine = ScalableBgSprite::createWithEmptySpriteName("empty_popup.png", "tab_button_shine", 142, 128, 24, 0);
    if (selectionShine) {
        shineHolder->addChild(selectionShine.get());
        selectionShine->updateDimensionsWithWidth(154, 74);
        selectionShine->setPosition({0.0f, 33.0f});
        selectionShine->updateOpacity(0.25f);
        selectionShine->setVisible(true);
    }

    const auto record = GameData::sharedData()->plantData(plant);
    // A plant without a record shows as level 1 and gets no pointer.
    const int level = record ? record->plantLevel : 1;
    // The icon's own frame in black at opacity 51 of 255, a fifth, set 3 right and 4 down; added
    // first so that the icon covers it.
    iconShadow = QVUtils::createSprite(plantIconFrame(plant), {3.0f, 12.0f}, 0.55f);
    if (iconShadow) {
        iconShadow->setOpacity(51);
        iconShadow->setColor({0, 0, 0});
        addChild(iconShadow);
    }
    icon = QVUtils::createSprite(plantIconFrame(plant), {0.0f, 16.0f}, 0.55f);
    if (icon)
        addChild(icon);
    if (auto marks = UpgradeProgressBar::createWithCurrentLevel(level, 9, 100)) {
        marks->setPosition({0.0f, -38.0f});
        marks->setScale(0.8f);
        addChild(marks);
    }
    if (record && record->canLevelUp) {
        pointer = QVUtils::createSprite("mission_pointer_icon_hud.png", {50.0f, 50.0f});
        if (pointer) {
            using namespace engine;
            addChild(pointer);
            // The angles are absolute, so the pointer swings between -6 and 6 degrees, 0.6 seconds
            // each way.
            pointer->runAction(RepeatForever::create(Sequence::create(EaseSineInOut::create(RotateTo::create(0.6f, -6.0f)),
                                                                      EaseSineInOut::create(RotateTo::create(0.6f, 6.0f)))));
        }
    }
    return true;
}

// Flips the shine instead of setting it, and the shine starts visible, so callers must call this
// once for each change of selection; a second call undoes the first.
void FactoryTabButton::toggleSelectionShine()
{
    if (selectionShine)
        selectionShine->setVisible(!selectionShine->isVisible());
}
