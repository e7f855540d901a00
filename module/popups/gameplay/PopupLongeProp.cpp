/*
 * Builds up to two prop cards, each with one button chosen from the prop's two values, and a
 * detail view that opens over them. A button id is a base plus the card index, which buttonClicked
 * subtracts again to find the prop. Taking a prop, directly or after a video, goes through
 * takeProp and then animateOut. While detailView exists, animateOut just returns to the cards, so
 * the paths that mean to close the popup drop detailView first.
 */
#include "module/popups/gameplay/PopupLongeProp.h"

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTransform.h"
#include "engine/render/Sprite.h"
#include "module/data/GameConfig.h"
#include "module/net/FyberHelper.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

// Button types for createButtonWithType; the ids that buttonClicked receives are the separate
// ButtonIds.
constexpr int kCardVideoLook = 231;
constexpr int kCardTakeLook = 232;
constexpr int kDetailVideoLook = 233;
constexpr int kDetailTakeLook = 234;

// A missing frame gives an empty sprite at the same place, so callers can scale it, animate it or
// add children without a test.
std::shared_ptr<engine::Sprite> picture(const std::string& frame, const engine::Vec2& at)
{
    auto made = QVUtils::createSprite(frame, at);
    if (!made) {
        made = QVUtils::createSprite();
        made->setPosition(at);
    }
    return made;
}

std::shared_ptr<TextContainer> addText(engine::Node& parent, const std::string& text, float sizeScale, int alignment,
                                       const engine::Vec2& at)
{
    auto label = TextContainer::create(text, 3, sizeScale, false, 300.0f, alignment, TextContainer::kAlignMiddle);
    if (label) {
        label->setPosition(at);
        parent.addChild(label.get());
    }
    return label;
}

} // namespace

std::shared_ptr<PopupLongeProp> PopupLongeProp::create()
{
    return qv_engine_allocator<PopupLongeProp>::allocWith([](PopupLongeProp& popup) { return popup.init(); });
}

// 0.25 gives 25 and 2.7 gives 2. The small addend keeps a product that lands just under a whole
// number, such as 28.99999, from being cut to 28. A fraction below one percent, such as 0.005,
// gives 0 and so counts as no value in the card logic.
int PopupLongeProp::shownNumber(float value)
{
    if (value <= 0.0001f)
        return 0;
    if (value < 1.0f)
        return static_cast<int>(value * 100.0f + 0.0001f);
    return static_cast<int>(value);
}

// "Speed %s+%d" with 25 becomes "Speed +25". Without a number the "%d" stays in the text, and a
// "%%" is not shortened, since this is plain search and replace.
std::string PopupLongeProp::description(const std::string& format, int number, bool withNumber)
{
    std::string text = format;
    if (const auto at = text.find("%s"); at != std::string::npos)
        text.erase(at, 2);
    if (withNumber)
        if (const auto at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(number));
    return text;
}

bool PopupLongeProp::init()
{
    // These are set before the base init so that it can read them; contentRoot is used only once
    // that init has succeeded.
    popupType = kPopupType;
    popupSize = engine::Size(750, 580);
    titleString = TextManager::sharedManager()->localizedStringForKey("TEXT_LONGE_DAOJU_1");
    if (!PopupController::init())
        return false;
    choiceView = qv_adopt(engine::Node::create());
    contentRoot->addChild(choiceView.get());
    for (int i = 0; i < 2; ++i)
        buildCard(i);
    return true;
}

// Gives null for an index outside the offered list, which may hold fewer than two props; each
// caller tests for it and then does nothing.
std::shared_ptr<LongeProp> PopupLongeProp::offered(int index) const
{
    const auto& props = GameConfig::sharedData()->offeredProps();
    return index >= 0 && index < static_cast<int>(props.size()) ? props[index] : nullptr;
}

std::shared_ptr<engine::Node> PopupLongeProp::addPropIcon(engine::Node& parent, const LongeProp& prop, const engine::Vec2& at)
{
    // The glow is added before the icon, so it lies behind it, and makes one full turn every five
    // seconds.
    auto glow = picture("gameplay_big_icon_glow.png", at);
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.0f, 360.0f)));
    parent.addChild(glow.get());
    auto icon = picture(QVUtils::sprintf("LongePropicon_%d.png", prop.index), at);
    parent.addChild(icon.get());
    return icon;
}

// The plain value wins when it shows at least 1. If just the second value does, the text appears
// smaller and without a number; if neither does, there is no text.
void PopupLongeProp::addDescription(engine::Node& parent, const LongeProp& prop, const engine::Vec2& at, int alignment)
{
    const int plain = shownNumber(prop.value);
    const int video = shownNumber(prop.secondValue);
    if (plain >= 1)
        addText(parent, description(prop.texts[1], plain, true), 0.4f, alignment, at);
    else if (video >= 1)
        addText(parent, description(prop.texts[1], 0, false), 0.32f, alignment, at);
}

void PopupLongeProp::buildCard(int index)
{
    const auto prop = offered(index);
    if (!prop)
        return;
    // Card 0 stands at x -170 and card 1 at x 170.
    auto card = picture("empty_popup.png", engine::Vec2(static_cast<float>(index) * 340.0f - 170.0f, -20.0f));
    choiceView->addChild(card.get());
    card->addChild(picture("longePropback1.png", engine::Vec2(0, 0)).get());
    addText(*card, prop->texts[0], 0.4f, TextContainer::kAlignCenter, engine::Vec2(0, 175));
    addText(*card, "有效期：" + prop->texts[2], 0.3f, TextContainer::kAlignCenter, engine::Vec2(0, -224));
    addPropIcon(*card, *prop, engine::Vec2(0, 75));
    addDescription(*card, *prop, engine::Vec2(-124, -50), TextContainer::kAlignLeft);

    const int plain = shownNumber(prop->value);
    const int video = shownNumber(prop->secondValue);
    // The two shown numbers pick the button. On card 1, values 0 and 2 give the video button, id
    // 201. On card 0, values 3 and 5 give the choose button, id 100, with the take look. Without a
    // second value it is the take button, id 300 or 301.
    int look = kCardTakeLook;
    int id = kCardTakeButton + index;
    if (video >= 1 && plain == 0) {
        look = kCardVideoLook;
        id = kCardVideoButton + index;
    } else if (video >= 1) {
        id = kChooseButton + index;
    }
    auto button = createButtonWithType(look, id);
    if (!button)
        return;
    // The choose button borrows the take look, so its text has to be replaced.
    if (id == kChooseButton + index)
        button->updateText("选择");
    // Made by the framework, moved onto the card.
    button->retain();
    // The extra reference holds the button while it has no parent; the release after addChild
    // gives it back.
    button->removeFromParent();
    button->setPosition(0, -150);
    card->addChild(button.get());
    button->release();
    if (id == kCardVideoButton + index)
        highlightButtonWithButtonItem(button);
}

void PopupLongeProp::initget()
{
    const auto prop = offered(selectedProp);
    if (!prop)
        return;
    choiceView->setVisible(false);
    // The cards are hidden and also moved far away, not destroyed. animateOut has to undo both to
    // bring them back.
    choiceView->setPositionX(100000.0f);
    detailView = qv_adopt(engine::Node::create());
    contentRoot->addChild(detailView.get());
    if (auto panel = ScalableBgSprite::createWithEmptySpriteName("empty_general_hud.png", "generic_button_bg", 580, 190, 24, 0)) {
        panel->tintToColor(engine::Color3B(100, 124, 126));
        panel->setPosition(0, 50);
        detailView->addChild(panel.get());
    }
    // Added before the prop's glow and icon at the same point, so it forms their background.
    auto back = picture("longeback.png", engine::Vec2(-147, 48));
    back->setScale(1.5f);
    detailView->addChild(back.get());
    addPropIcon(*detailView, *prop, engine::Vec2(-147, 48));
    addText(*detailView, prop->texts[0], 0.4f, TextContainer::kAlignLeft, engine::Vec2(-20, 89));
    addDescription(*detailView, *prop, engine::Vec2(-20, 0), TextContainer::kAlignLeft);
    // Both ways to take the prop are built without looking at the values, because the choose
    // button appears just on cards where both numbers are at least 1.
    for (const auto& [look, id, y] : {std::tuple{kDetailTakeLook, kDetailTakeButton, -110.0f},
                                      std::tuple{kDetailVideoLook, kDetailVideoButton, -210.0f}}) {
        auto button = createButtonWithType(look, id);
        if (!button)
            continue;
        button->retain();
        button->removeFromParent();
        button->setPosition(0, y);
        detailView->addChild(button.get());
        button->release();
        if (id == kDetailVideoButton)
            highlightButtonWithButtonItem(button);
    }
}

void PopupLongeProp::takeProp(int index, bool video)
{
    if (const auto prop = offered(index))
        GameConfig::sharedData()->longePropAdd(prop->index, video);
}

void PopupLongeProp::watchVideoFor(int index)
{
    auto videos = FyberHelper::sharedHelper();
    // With no video ready the click has no effect and the popup stays as it is.
    if (!videos->canPlayAdWithPlacementId(kVideoPlacement))
        return;
    // The callback holds this reference, so the popup outlives the video even if it is removed
    // meanwhile. The index is captured by value, so a later change of selectedProp does not alter
    // which prop is given.
    auto keep = qv_adopt(static_cast<PopupLongeProp*>(this));
    videos->playAdWithPlacementId(kVideoPlacement, [keep, index](qv::FyberEndType end) {
        // The next video is requested however this one ended; the prop is given only for end value
        // 1 and while the popup is not closing.
        FyberHelper::sharedHelper()->cacheAdForPlacementId(kVideoPlacement);
        if (end != 1 || keep->closing)
            return;
        keep->takeProp(index, true);
        // From the detail view the popup closes instead of going back to the cards.
        if (keep->detailView) {
            keep->detailView->removeFromParentAndCleanup(true);
            keep->detailView.reset();
        }
        keep->animateOut();
    });
}

void PopupLongeProp::buttonClicked(int32_t buttonId)
{
    if (buttonId == kDetailTakeButton) {
        takeProp(selectedProp, false);
        // With detailView gone, animateOut closes the popup instead of returning to the cards.
        if (detailView) {
            detailView->removeFromParentAndCleanup(true);
            detailView.reset();
        }
        animateOut();
    } else if (buttonId == kDetailVideoButton) {
        // The detail view stays open here; it goes away in the video's callback, and only if the
        // prop is given.
        watchVideoFor(selectedProp);
    } else if (buttonId >= kCardTakeButton && buttonId < kCardTakeButton + 2) {
        takeProp(buttonId - kCardTakeButton, false);
        animateOut();
    } else if (buttonId >= kCardVideoButton && buttonId < kCardVideoButton + 2) {
        watchVideoFor(buttonId - kCardVideoButton);
    } else if (buttonId >= kChooseButton && buttonId < kChooseButton + 2) {
        selectedProp = buttonId - kChooseButton;
        initget();
    }
}

void PopupLongeProp::animateOut()
{
    if (detailView) {
        // Back to the cards; the popup stays.
        for (int id : {kDetailTakeButton, kDetailVideoButton})
            removeButtonWithId(id);
        detailView->removeFromParentAndCleanup(true);
        detailView.reset();
        choiceView->setPositionX(0);
        choiceView->setVisible(true);
        return;
    }
    // A second call during closing ends here, so the ending screen is not requested again.
    if (closing)
        return;
    QVUtils::dispatchCustomEvent("SHOW_ENDING_SCREEN");
    PopupController::animateOut();
}
