/*
 * Draws an upgrade button whose level is a row of gold stars lying over an equal row of empty
 * ones, and switches it between three looks by visibility alone. Initialisation creates the nodes
 * that the later calls show, hide or move, so it has to run first. Changing the star maximum
 * throws both rows away and builds new ones, after which the gold count has to be applied again.
 * Each of the three state methods sets all six nodes involved, so they can follow one another in
 * any order.
 */
#include "module/ui/MachineBuildButton.h"

#include "engine/render/Sprite.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/UiTexts.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

#include <cmath>

namespace {

constexpr ButtonGraphicTypes kLookWithoutArrow = 18;
constexpr float kStarScale = 0.8f;
constexpr float kWidestStarRow = 142.0f;
/// Levels above this have no unlock text of their own: the plate shows alone.
constexpr int kHighestUnlockLevelShown = 82;

} // namespace

std::shared_ptr<MachineBuildButton> MachineBuildButton::createWithUpgradeButtonType(ButtonGraphicTypes look,
                                                                                    int maxStars)
{
    std::shared_ptr<MachineBuildButton> button = qv_engine_allocator<MachineBuildButton>::alloc();
    if (button->engine::Node::init())
        button->initWithUpgradeButtonType(look, maxStars);
    return button;
}

// Adds an empty star and then a gold one at the same place, so that hiding the gold star uncovers
// the empty one. A star whose frame is missing is skipped in its own list only.
void MachineBuildButton::addStarPair(float x, float scaleX)
{
    for (auto* list : {&emptyStars, &goldenStars}) {
        const char* frame = list == &emptyStars ? "small_upgrade_star_empty.png" : "small_upgrade_star_full.png";
        std::shared_ptr<engine::Sprite> star = QVUtils::createSprite(frame, engine::Vec2(x, 0.0f), kStarScale);
        if (!star)
            continue;
        // Overrides just the horizontal scale; the height stays at 0.8 when a long row is
        // narrowed.
        star->setScaleX(scaleX);
        if (iconNode)
            iconNode->addChild(star.get());
        list->push_back(star);
    }
}

void MachineBuildButton::initWithUpgradeButtonType(ButtonGraphicTypes look, int n)
{
    ButtonGraphics::initWithType(look);
    buildLook = look;
    goldenStars.clear();
    emptyStars.clear();
    starSpacing = 13.0f;
    starRowOffset = 15.0f;
    if (look == kLookWithoutArrow) {
        // With no arrow to the left, the star row is centred on the button instead of being pushed
        // 15 to the right.
        starRowOffset = 0.0f;
    } else {
        // A shorter row draws the arrow inwards: x is -37 for 5 stars and -24 for 3.
        upgradeIcon = QVUtils::createSprite("upgrade_icon.png", engine::Vec2((5 - n) * 13 * 0.5f - 37.0f, 0.0f), 0.8f);
        if (upgradeIcon && iconNode)
            iconNode->addChild(upgradeIcon.get());
    }
    // Spreads the stars evenly around the row offset and rounds up to whole units: 4 stars at
    // offset 15 start from -4.5 and land on -4, 9, 22 and 35.
    for (int i = 0; i < n; ++i)
        addStarPair(std::ceil(starRowOffset + 13.0f * i - (n - 1) * 6.5f), kStarScale);

    plateWidth = 140.0f;
    plateHeight = 70.0f;
    unlockPlate = ScalableBgSprite::createWithEmptySpriteName("empty_general_hud.png", "generic_button_bg", plateWidth,
                                                              plateHeight, 24.0f, 0.0f);
    // The plate is added before the unlock text so that the text is drawn on top of it. Both are
    // children of the button itself and stay visible when the inner, icon and caption nodes are
    // hidden.
    if (unlockPlate) {
        addChild(unlockPlate);
        unlockPlate->tintToColor(engine::Color3B(0, 0, 0));
        unlockPlate->updateOpacity(0.3f);
    }
    unlockText = TextContainer::create("", 3, 0.28f, true, 118.0f, 0.0f, TextContainer::kAlignCenter,
                                       TextContainer::kAlignMiddle);
    if (unlockText)
        addChild(unlockText);
    buyText = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_SHOP_BUY_ITEM"), 3, 0.4f,
                                    true, 118.0f, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    // As a child of the caption node, the buy text shows only while that node is visible too.
    if (buyText && captionNode)
        captionNode->addChild(buyText.get());
}

void MachineBuildButton::updateMaxStarsCount(int n)
{
    // The stars must leave their parent before the lists are cleared, or the old row would remain
    // on the button under the new one.
    for (const auto* list : {&emptyStars, &goldenStars})
        for (const std::shared_ptr<engine::Sprite>& star : *list)
            star->removeFromParent();
    emptyStars.clear();
    goldenStars.clear();

    // Up to 10 stars keep the full step of 13. For 12, the row of 156 is over 142, so the shrink
    // is about 0.91, the step round(11.83) = 12 and the horizontal star scale about 0.73.
    const float shrink = n * 13.0f > kWidestStarRow ? kWidestStarRow / (n * 13.0f) : 1.0f;
    const float step = std::round(shrink * 13.0f);
    for (int i = 0; i < n; ++i)
        addStarPair(std::ceil(step * i - (n - 1) * 0.5f * step + starRowOffset), shrink * kStarScale);
    if (upgradeIcon)
        upgradeIcon->setPosition((5 - n) * step * 0.5f - 37.0f, 0.0f);
    // The body grows with the row, and looks with an arrow get 32 more: 12 stars at step 12 give
    // 144 + 58 = 202.
    updateWidth(n * step + (buildLook == kLookWithoutArrow ? 26.0f : 58.0f), 52.0f);
}

void MachineBuildButton::updateGoldenStarsToCount(int count)
{
    // A count of zero or less hides every gold star, and one beyond the row shows them all. The
    // empty stars are left alone.
    for (std::size_t i = 0; i < goldenStars.size(); ++i)
        goldenStars[i]->setVisible(static_cast<int>(i) < count);
}

void MachineBuildButton::updateAsNormal()
{
    for (engine::Node* node : {innerNode.get(), iconNode.get(), captionNode.get()})
        if (node)
            node->setVisible(true);
    for (engine::Node* node : {static_cast<engine::Node*>(unlockText.get()), static_cast<engine::Node*>(buyText.get()),
                               static_cast<engine::Node*>(unlockPlate.get())})
        if (node)
            node->setVisible(false);
}

void MachineBuildButton::updateAsNotBought()
{
    // The caption node has to be shown along with the buy text it holds.
    for (engine::Node* node : {innerNode.get(), captionNode.get(), static_cast<engine::Node*>(buyText.get())})
        if (node)
            node->setVisible(true);
    for (engine::Node* node :
         {iconNode.get(), static_cast<engine::Node*>(unlockText.get()), static_cast<engine::Node*>(unlockPlate.get())})
        if (node)
            node->setVisible(false);
}

void MachineBuildButton::updateAsUnlockedAtLevel(int level)
{
    for (engine::Node* node :
         {innerNode.get(), iconNode.get(), captionNode.get(), static_cast<engine::Node*>(buyText.get())})
        if (node)
            node->setVisible(false);
    if (unlockPlate)
        unlockPlate->setVisible(true);
    if (unlockText) {
        unlockText->updateText(formattedWithLevel("TEXT_KIOSK_SQUEEZER_UNLOCKS_AT_LEVEL", level));
        // The text is refreshed even when it stays hidden: level 82 shows it, level 83 leaves the
        // bare plate.
        unlockText->setVisible(level <= kHighestUnlockLevelShown);
    }
}
