// How a juice machine is drawn: its node tree, size, zombie figures, faces, plates and labels, hint icon,
// countdown, splashes and particles, turbo colours, scroll following and the volume of its sounds.

#include "module/scenes/factory/ZombieMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionTween.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/data/tables/ProductsInfo.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/scenes/factory/KioskZombieGraphics.h"
#include "module/scenes/factory/ZombieMachineProgressBar.h"
#include "module/ui/NumberBackground.h"
#include "module/ui/ProgressBarController.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVUtils.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"
#include "module/util/TimerController.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// Shared by the shine, the ready icon and the particle explosion, all placed in the machine's own
// space, so the three stay centred on one another.
constexpr engine::Vec2 kShinePosition{-92.0f, 220.0f};
constexpr float kPlateOpacity = 0.6f;
constexpr NumberBackgroundTypes kPlateSkin = 10;

// A random draw that callers treat as lying between 0 and 1; 2 * unit() - 1 turns it into a signed
// spread around zero.
float unit() { return static_cast<float>(VorbelMathUtil::lrand48Unit()); }

// Returns the sprite even when it could not be attached: with an empty parent it simply stays
// outside the tree. The result is empty when the sprite cannot be made, so test it before calling
// anything on it.
std::shared_ptr<engine::Sprite> child(engine::Node* parent, const std::string& frame, const engine::Vec2& at = {0.0f, 0.0f},
                                      const engine::Vec2& anchor = {0.5f, 0.5f}, int z = 0)
{
    auto sprite = QVUtils::createSprite(frame, at, 1.0f, anchor);
    if (sprite && parent)
        parent->addChild(sprite.get(), z);
    return sprite;
}

// Lets optional nodes be switched without a test at each call; an empty pointer is ignored.
template <typename T>
void show(const std::shared_ptr<T>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

// Read afresh on each call, so a change of the switch reaches a label at that label's next
// refresh, not at once.
bool ZombieMachine::labelsHidden() const { return DebugVariables::sharedVariables()->hideUserInterface; }

// Takes the nodes the factory has already placed and records their resting positions and scales.
// updateSnapRatio later adds the scroll shift to the recorded countdown and cash positions, so
// those nodes must be at their final place before this runs.
void ZombieMachine::adoptLabels(const std::shared_ptr<TextContainer>& countdown, const std::shared_ptr<engine::Label>& products,
                                const std::shared_ptr<engine::Label>& cash, const std::shared_ptr<engine::Sprite>& coin)
{
    countdownText = countdown;
    productsLabel = products;
    cashLabel = cash;
    coinIcon = coin;
    if (countdownText) {
        countdownText->setVisible(false);
        countdownTextScale = countdownText->getScale();
        countdownTextBase = countdownText->getPosition();
    }
    if (cashLabel) {
        cashLabel->setVisible(false);
        cashLabelBase = cashLabel->getPosition();
    }
    if (productsLabel) {
        productsLabel->setAnchorPoint({0.0f, 0.4f});
        // Shifts relative to the current position, so adopting the same label twice would move it
        // 80. The 40 is also the lead-in that updateProductAmountLabel reserves in the plate's
        // width.
        productsLabel->setPositionX(productsLabel->getPositionX() + 40.0f);
        // The resting scale is kept because the ready animation shrinks the label for a moment and
        // has to return to it.
        productsLabelScale = productsLabel->getScale();
        productsLabelBase = productsLabel->getPosition();
    }
    if (coinIcon)
        coinIcon->setVisible(false);
}

// Builds the tree once. The record and machineInfo must be set beforehand, since both are read
// here without a test. The two groups, bought and not bought, are both built now and
// updateAppearance later switches between them, so a purchase needs no rebuild.
void ZombieMachine::buildGraphics()
{
    shine = child(this, "product_ready_shine.png", kShinePosition);
    // Scale zero hides the shine until showProductReadyAnimation grows it.
    if (shine)
        shine->setScale(0.0f);
    // The zero anchor puts the group's origin on its position, so the coordinates of its children
    // read as plain offsets from that point.
    notBoughtGroup = child(this, "empty_kiosk.png", {}, {0.0f, 0.0f});
    notBoughtPicture = child(notBoughtGroup.get(), "machine_not_bought.png", {0.0f, -36.0f});
    materialsSign = child(notBoughtGroup.get(), "machine_not_bought_materials.png", {0.0f, -4.0f});
    boughtGroup = child(this, "empty_kiosk.png", {}, {0.0f, 0.0f});
    engine::Node* group = boughtGroup.get();
    starRow = child(group, "empty_kiosk.png", {0.0f, 290.0f}, {0.0f, 0.0f});
    // A negative maximum would otherwise distort the centring; with zero the row stays empty.
    const int stars = std::max(maxUpgradeStars(), 0);
    for (int i = 0; i < stars; ++i) {
        // Centres the row and rounds up to whole units: three stars stand at -13, 0 and 13, four
        // at -19, -6, 7 and 20.
        const float x = std::ceil(13.0f * i - 6.5f * (stars - 1));
        if (auto empty = child(starRow.get(), "machine_upgrade_star_empty.png", {x, 0.0f}))
            empty->setScale(0.8f);
        // The full star lies on the empty one at the same place; updateStars toggles only the full
        // ones and the empty ones show through.
        if (auto full = child(starRow.get(), "machine_upgrade_star_full.png", {x, 0.0f})) {
            full->setScale(0.8f);
            fullStars.push_back(full);
        }
    }
    stand = child(group, "machine_stand_1.png", {0.0f, -36.0f});
    bottom = child(group, "machine_bottom_1.png", {0.0f, -7.0f});
    zombieGroup = child(group, "empty_kiosk.png", {}, {0.0f, 0.0f});
    splashGroup = child(group, "empty_kiosk.png", {}, {0.0f, 0.0f});
    presser = child(group, "machine_pump_presser_1.png", {0.0f, 124.0f});
    pumpBar = child(group, "machine_pump_bar_1.png", {0.0f, 128.0f}, {0.5f, 1.0f});
    glass = child(group, "machine_glass_1.png", {0.0f, 128.0f}, {0.5f, 1.0f});
    top = child(group, "machine_top_1.png", {0.0f, 134.0f});
    productHolder = child(group, "empty_kiosk.png", {0.0f, 145.0f}, {0.0f, 0.0f});
    productStand = child(productHolder.get(), "machine_product_stand.png", {}, {0.4857143f, 0.16363636f});
    const auto product = ProductsInfo::infoWithProductId(MachineInfo::productIdWithMachineId(machineId, record->productLevel));
    productPicture = child(productHolder.get(), product->iconFrame, engine::Vec2{0.0f, 62.0f} + product->machineIconOffset);
    if (productPicture) {
        productPicture->setRotation(10.0f);
        // Ids above 48 get 0.6, ids 39 to 48 get 0.78, lower ones full size. The larger bound has
        // to be tested first, or 49 would also end up with 0.78.
        productPicture->setScale(machineId > 48 ? 0.6f : machineId > 38 ? 0.78f : 1.0f);
    }
    juiceGauge = child(group, "empty_kiosk.png", {-90.0f, -12.0f}, {0.0f, 0.0f});
    gaugeBackground = child(juiceGauge.get(), "machine_product_progress_bg.png", {}, {0.5f, 0.0f});
    if (gaugeBackground)
        gaugeBackground->setScale(1.3f, 12.0f);
    juiceColumn = child(juiceGauge.get(), "machine_product_progress_piece.png", {}, {0.5f, 0.0f});
    columnTop = child(juiceGauge.get(), "machine_product_progress_piece_top.png", {}, {0.5f, 0.0f});
    for (const auto& piece : {juiceColumn, columnTop})
        if (piece) {
            piece->setScaleX(0.8f);
            piece->setColor(juiceColor);
        }
    // The column is anchored at its bottom edge, so raising this scale from zero makes it grow
    // upwards.
    if (juiceColumn)
        juiceColumn->setScaleY(0.0f);
    gaugeFrame = child(juiceGauge.get(), "machine_product_progress.png", {}, {0.37333333f, 0.17f});
    gaugePump = child(juiceGauge.get(), "squeezer_product_pump.png", {0.0f, 218.0f}, {0.5f, 0.13414635f});
    hintBall = child(group, "machine_hint_ball.png");
    show(hintBall, false);
    // Both plates go in at z -1 so that they lie behind the other parts of the group.
    if ((productPlate = NumberBackground::createWithType(kPlateSkin, 1, 90.0f))) {
        productPlate->updateOpacity(kPlateOpacity);
        productPlate->setPosition(0.0f, 200.0f);
        group->addChild(productPlate.get(), -1);
    }
    if ((coinPlate = NumberBackground::createWithType(kPlateSkin, 1, 90.0f))) {
        coinPlate->updateOpacity(kPlateOpacity);
        coinPlate->setPosition(0.0f, DebugVariables::sharedVariables()->machineLayout == 1 ? 288.0f : -110.0f);
        // Read back after placing, because the height depends on the layout and updateSnapRatio
        // starts from this base.
        coinPlateBase = coinPlate->getPosition();
        group->addChild(coinPlate.get(), -1);
    }
    createTimerProgressBar();
    productReadyIcon = child(this, product->iconFrame, kShinePosition);
    if (productReadyIcon)
        productReadyIcon->setScale(0.0f);
    // The icon exists only when the design names a mysterious zombie, which is why its other uses
    // test the pointer.
    if (machineInfo->mysteriousZombieId != ZombieIdNone) {
        mysteriousIcon = child(group, ZombieInfoForProducts::infoWithZombieId(machineInfo->mysteriousZombieId)->machineIcon, {45.0f, 125.0f});
        if (mysteriousIcon)
            mysteriousIcon->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 1.0f)),
                                         engine::EaseSineInOut::create(engine::ScaleTo::create(0.3f, 0.9f)), nullptr)));
    }
    // Faces of the kinds still missing; their places depend on how many kinds the machine takes.
    const std::vector<ZombieIds> kinds = kindsOf();
    // One row of x offsets per number of kinds: a single face is centred, two stand at -30 and 30,
    // three at -44, 0 and 44.
    const std::vector<std::vector<float>> places = {{0.0f}, {-30.0f, 30.0f}, {-44.0f, 0.0f, 44.0f}};
    for (int k = 0; k < 3; ++k) {
        // The face of an unused kind stays empty; show() copes with that in updateZombieFaces.
        if (kindOf(k) == ZombieIdNone)
            continue;
        std::string frame = ZombieInfoForProducts::infoWithZombieId(kindOf(k))->machineIcon;
        if (frame.empty())
            frame = "zombie_icon_1_on_machine.png";
        const auto& row = places[std::clamp(static_cast<int>(kinds.size()), 1, 3) - 1];
        // The index is the kind's slot, not its rank among the kinds in use, so a slot beyond the
        // end of the row falls back to the centre.
        const float x = k < static_cast<int>(row.size()) ? row[k] : 0.0f;
        faceIcons[k] = child(group, frame, {x, 60.0f});
    }
    capacityBar = ZombieMachineProgressBar::createWithZombieId(kindOf(0), kindOf(1), kindOf(2), capacityOf(0), capacityOf(1), capacityOf(2));
    if (capacityBar) {
        capacityBar->setPosition(0.0f, -82.0f);
        capacityBarBase = capacityBar->getPosition();
        group->addChild(capacityBar.get());
    }
    upgradeHolder = child(group, "empty_kiosk.png", {50.0f, 250.0f}, {0.0f, 0.0f});
    upgradeButton = child(upgradeHolder.get(), "machine_upgrade_button.png");
    helperIcon = child(this, "mission_pointer_icon_kiosk.png");
    if (helperIcon) {
        helperIcon->setVisible(false);
        // The sway runs for good, even while the icon is hidden, so updateMachineHelper only has
        // to set place and visibility.
        helperIcon->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, -6.0f)),
                                     engine::EaseSineInOut::create(engine::RotateTo::create(0.6f, 6.0f)), nullptr)));
    }
    // Applies the current ratio to the parts just made; until this call they have their unscaled
    // size and touchRect its default.
    updateMachineSize();
}

// Needs boughtGroup as the parent, so it must run after that group is made. If the holder sprite
// fails, countdownGroup and countdownBar stay empty and updateCountdown skips them.
void ZombieMachine::createTimerProgressBar()
{
    countdownGroup = child(boughtGroup.get(), "empty_general_hud.png", {0.0f, -60.0f});
    if (!countdownGroup)
        return;
    countdownGroupBase = countdownGroup->getPosition();
    engine::Node* group = countdownGroup.get();
    child(group, "squeezer_progressbar_bg_border.png", {-86.0f, 0.0f}, {0.125f, 0.5f});
    // The right end reuses the left end's picture, mirrored by the negative scale.
    if (auto right = child(group, "squeezer_progressbar_bg_border.png", {86.0f, 0.0f}, {0.125f, 0.5f}))
        right->setScaleX(-1.0f);
    // The ends stand 172 apart; taking off 28 leaves 144, and dividing by 10 stretches the slice
    // 14.4 times.
    if (auto slice = child(group, "squeezer_progressbar_bg_slice.png"))
        slice->setScaleX((172.0f - 28.0f) / 10.0f);
    auto info = ProgressBarInfo::create();
    info->capWidth = 12.5f;
    info->pieceWidth = 10.0f;
    // Matches the distance between the two caps, placed at -84 and 84.
    info->maxWidth = 168.0f;
    info->leftCapSprite = child(group, "squeezer_progressbar_border.png", {-84.0f, 0.0f}, {0.21875f, 0.5f});
    info->rightCapSprite = child(group, "squeezer_progressbar_border.png", {84.0f, 0.0f}, {0.21875f, 0.5f});
    info->middleSprite = child(group, "squeezer_progressbar_slice.png", {-84.0f, 0.0f}, {0.0f, 0.5f});
    countdownBar = ProgressBarController::createWithProgressBarInfo(info);
    if (countdownBar) {
        // The bar's sprites hang in countdownGroup, not under the controller, so hiding the
        // controller does not hide them; updateCountdown shows and hides the group instead.
        countdownBar->setVisible(false);
        addChild(countdownBar);
        countdownBar->updateBarWidthInstantlyWithRatio(0.0f);
    }
    countdownGroup->setVisible(false);
}

// Brings the look in line with the record: whether the machine is bought, its product level and
// the player's level. It can be repeated freely, since it only sets frames, places and visibility
// and adds no nodes.
void ZombieMachine::updateAppearance()
{
    const int level = GameData::sharedData()->playerLevel();
    const bool hidden = labelsHidden();
    if (record->bought) {
        // The icon shows only when that zombie is unlocked, the stored zombies could not fill the
        // machine anyway, and no batch is running. updateZombieFaces applies the same rule, so
        // change both together.
        if (mysteriousIcon)
            mysteriousIcon->setVisible(isMysteriousZombieUnlocked()
                                       && !hasAllNeededZombies(GameData::sharedData()->getStoredZombies()) && !record->producing);
        show(cashLabel, !hidden);
        show(coinIcon, !hidden);
        show(boughtGroup, true);
        show(productsLabel, !hidden);
        show(notBoughtGroup, false);
        isShownAsBought = true;
        const auto product = ProductsInfo::infoWithProductId(
            ProductsInfo::productIdWithProductType(static_cast<ProductTypes>(record->productType()), record->productLevel));
        if (productPicture) {
            // The picture changes with the product level, and each product has its own offset, so
            // the position has to be set again along with the frame.
            productPicture->setSpriteFrame(product->iconFrame);
            productPicture->setPosition(engine::Vec2{0.0f, 62.0f} + product->machineIconOffset);
        }
        if (productReadyIcon)
            productReadyIcon->setSpriteFrame(product->iconFrame);
        if (bottom)
            bottom->setSpriteFrame(QVUtils::sprintf("machine_bottom_%d.png", machineInfo->machineSize));
        if (top)
            top->setSpriteFrame(QVUtils::sprintf("machine_top_%d.png", machineInfo->machineSize));
        // The star row and upgrade button are left out in layout 1 and below the upgrade level; a
        // player exactly on that level already sees them.
        if (DebugVariables::sharedVariables()->machineLayout == 1 || level < machineInfo->levelWhenCanUpgrade) {
            show(starRow, false);
            show(upgradeHolder, false);
        } else {
            show(starRow, !hidden);
            show(upgradeHolder, true);
            // At the highest level the button stays visible but fades to 102 of 255, which is 40
            // percent.
            if (upgradeButton)
                upgradeButton->setOpacity(record->productLevel < maxUpgradeStars() ? 255 : 102);
        }
    } else {
        show(boughtGroup, false);
        show(productsLabel, false);
        show(coinIcon, false);
        show(cashLabel, false);
        // The sign appears once the player's level allows building, and reaching the level exactly
        // is enough.
        show(materialsSign, level >= machineInfo->levelWhenCanBuild);
        show(notBoughtGroup, true);
        isShownAsBought = false;
    }
    updateStars();
}

// A star is full when its index is below the product level: level 2 fills indexes 0 and 1, level 0
// none.
void ZombieMachine::updateStars()
{
    for (std::size_t i = 0; i < fullStars.size(); ++i)
        fullStars[i]->setVisible(static_cast<int>(i) < record->productLevel);
}

// A face marks a kind of which nothing is loaded yet. With a mysterious zombie inside, the second
// and third faces are suppressed although their slots are empty, so mysteriousInside must be
// current; updateZombieSprites sets it before calling this.
void ZombieMachine::updateZombieFaces()
{
    for (int k = 0; k < 3; ++k)
        show(faceIcons[k], slot(k).empty() && !(mysteriousInside && k > 0));
    if (mysteriousIcon)
        mysteriousIcon->setVisible(isMysteriousZombieUnlocked() && !hasAllNeededZombies(GameData::sharedData()->getStoredZombies())
                                   && !record->producing);
}

// Brings the figures in line with the loaded zombies and lays them out. Apart from the mysterious
// case it only adds figures, so one that empties a slot must also clear that slot's figures and
// their entries in allFigures.
void ZombieMachine::updateZombieSprites()
{
    mysteriousInside = false;
    const auto& first = slot(0);
    // A special zombie counts as such only when it is alone in the first slot.
    if (first.size() == 1 && isAllowedSpecialZombie(static_cast<ZombieIds>(first.front()->zombieId))) {
        mysteriousInside = true;
        // Detach the figures before dropping the lists, because the lists are what leads to them
        // and the parent would go on drawing them. The loop below then creates the single figure
        // anew, on every call while such a zombie is inside.
        for (const auto& figure : allFigures)
            figure->removeFromParent();
        for (auto& figures : kindFigures)
            figures.clear();
        allFigures.clear();
    }
    for (int k = 0; k < 3; ++k) {
        if (mysteriousInside && k > 0)
            break;
        const auto& entries = slot(k);
        // Starts after the figures that already exist: with two figures and three entries only the
        // entry at index 2 gets a new one.
        for (std::size_t i = kindFigures[k].size(); i < entries.size(); ++i) {
            auto figure = KioskZombieGraphics::createWithZombieId(entries[i]->zombieId, false);
            if (!figure)
                continue;
            if (zombieGroup)
                zombieGroup->addChild(figure.get());
            kindFigures[k].push_back(figure);
            allFigures.push_back(figure);
        }
    }
    const int n = static_cast<int>(allFigures.size());
    // The more figures, the closer they stand. Five give a spacing of 18 and a half width of 36,
    // so their columns are -36, -18, 0, 18 and 36 before the random offset.
    const float d = 23.0f - static_cast<float>(kindFigures[0].size() + kindFigures[1].size() + kindFigures[2].size());
    const float h = std::round(d * (n - 1) / 2.0f);
    for (int i = 0; i < n; ++i) {
        const auto& figure = allFigures[i];
        engine::Vec2 place;
        if (n == 1) {
            figure->tintAsFrontZombie();
        } else if (n == 2) {
            figure->tintAsFrontZombie();
            // Two figures stand side by side without jitter: the spacing is 21, so they are at -21
            // and 21.
            place = {i == 0 ? -d : d, 0.0f};
        } else {
            // From three figures on they alternate between two rows: odd indexes in front, 5 lower
            // and drawn above, even ones behind and 5 higher.
            const bool front = i % 2 == 1;
            front ? figure->tintAsFrontZombie() : figure->tintAsBackZombie();
            if (zombieGroup)
                zombieGroup->reorderChild(figure.get(), front ? 1 : 0);
            const float base = front ? -5.0f : 5.0f;
            // The jitter is up to 3 sideways and 1 in height, rounded to whole units. It is drawn
            // again on each call, so figures already standing shuffle a little whenever one is
            // added.
            place = {d * i - h + std::round(3.0f * (2.0f * unit() - 1.0f)), base + std::round(2.0f * unit() - 1.0f)};
        }
        // A figure with a place glides to its new one; the earlier glide is stopped by its tag
        // first, or two moves would pull at the same figure. A new figure is put down directly so
        // that it does not slide in from the origin.
        if (figure->placed) {
            figure->stopActionByTag(kFigureMoveTag);
            auto* move = engine::MoveTo::create(0.1f, place);
            move->setTag(kFigureMoveTag);
            figure->runAction(move);
        } else {
            figure->setPosition(place);
            figure->placed = true;
        }
    }
    // The very first layout jumps to its size; later ones play the bounce.
    updateMachineSizeRatio(!firstLayoutDone, false);
    firstLayoutDone = true;
    updateZombieFaces();
}

// The bar makes sense only while zombies can still be loaded, so a full or running machine hides
// it. Counts and capacities are copied in first, because the redraw at the end relies on them.
void ZombieMachine::updateCapacityLabel(int32_t justAdded)
{
    if (!capacityBar)
        return;
    if (labelsHidden() || isMachineFull() || record->producing) {
        capacityBar->setVisible(false);
        return;
    }
    capacityBar->setVisible(true);
    for (int k = 0; k < 3; ++k) {
        capacityBar->counts[k] = static_cast<int>(slot(k).size());
        capacityBar->capacities[k] = capacityOf(k);
    }
    capacityBar->updateAppearance(justAdded);
}

// Idle, the labels show a whole batch; running, what is still to come. With 10 products, 3 counted
// off and a price of 5 they read 7 and 35 while running, 10 and 50 when idle.
void ZombieMachine::updateProductAmountLabel()
{
    const int n = machineInfo->productAmount;
    const int price = unitPrice();
    const bool running = record->producing;
    // The floor keeps the labels from going negative if the counter ever passes the batch size.
    const int left = running ? std::max(n - record->machineValueA, 0) : n;
    const engine::Color3B colour = running ? engine::Color3B{153, 255, 102} : engine::Color3B{230, 230, 230};
    if (productsLabel) {
        productsLabel->setString(QVUtils::sprintf("%d", left));
        productsLabel->setColor(colour);
    }
    if (cashLabel) {
        cashLabel->setString(QVUtils::sprintf("%d", left * price));
        cashLabel->setColor(colour);
    }
    if (productPlate) {
        // Uses the resting scale rather than the current one, because the ready animation may be
        // shrinking the label at this moment and the plate would come out too narrow.
        const float labelWidth = productsLabel ? productsLabel->getContentSize().width * productsLabelScale : 0.0f;
        const float w = 40.0f + labelWidth + 16.0f;
        productPlate->updateWidth(w);
        // The centre moves with the width so that the left edge stays at 0: a label 24 wide gives
        // a plate of 80 centred at 40.
        productPlate->setPositionX(w / 2.0f);
    }
    // Must follow the new cash text, whose width it measures.
    cashLabelUpdated();
}

// Fits the plate to the cash text and works out where text and coin go on it. A text 34 wide gives
// a plate of 100 and offsets of -2 and 27. Only the offsets are stored here; the nodes move at the
// next updateSnapRatio.
void ZombieMachine::cashLabelUpdated()
{
    const float w = (cashLabel ? cashLabel->getContentSize().width * cashLabel->getScaleX() : 0.0f) + 66.0f;
    if (coinPlate)
        coinPlate->updateWidth(w);
    cashOffsetX = w / 2.0f - 52.0f;
    coinOffsetX = w / 2.0f - 23.0f;
}

void ZombieMachine::updateMachineHelper(MachineHelperType type)
{
    // Kept, so the machine's own refreshes (a load, a batch's start and end, a purchase) show the hint the
    // scene chose as it fits the machine now.
    helperType = type;
    if (!helperIcon)
        return;
    // Cleared first so that a factor from the previous hint cannot linger. At 0 the icon keeps its
    // place while scrolling, at 1 it shifts along with the plates and bars.
    helperScrollFactor = 0.0f;
    bool visible = false;
    engine::Vec2 place;
    switch (type) {
    case MachineHelperUpgrade:
        if (record->bought) {
            visible = true;
            if (DebugVariables::sharedVariables()->machineLayout == 1) {
                // In the column with index 2 the hint goes to the left side of the machine, in
                // others to the right.
                place = {column == 2 ? -82.0f : 82.0f, -112.0f};
                helperScrollFactor = 1.0f;
            } else if (upgradeHolder) {
                // updateSnapRatio does not shift the upgrade button, so the hint beside it keeps
                // the factor 0.
                place = upgradeHolder->getPosition() + engine::Vec2{30.0f, 20.0f};
            }
        }
        break;
    case MachineHelperLoad:
        if (record->bought && !record->producing) {
            visible = true;
            // Sits 25 above the capacity bar, measured from the bar's base rather than its
            // scrolled position, since the scroll shift is added separately.
            place = {0.0f, capacityBarBase.y + (capacityBar ? capacityBar->barHeight() : 0.0f) + 25.0f};
            helperScrollFactor = 1.0f;
        }
        break;
    case MachineHelperBuild:
        visible = true;
        place = {0.0f, 40.0f};
        helperScrollFactor = 1.0f;
        break;
    default: break;
    }
    // The base must be stored as well as the position, or the next scroll step would put the icon
    // back at the previous hint's place.
    helperIconBase = place;
    helperIcon->setPosition(place);
    helperIcon->setVisible(visible && !labelsHidden());
}

// The resting size comes from the capacities of the first two kinds: 4 and 2 give (6 - 1) / 10 =
// 0.5. A touch adds 0.12 and a zombie dragged over another 0.12, so both together make 0.74. The
// floor covers a total capacity of 0.
void ZombieMachine::updateMachineSizeRatio(bool instant, bool quick)
{
    float target = std::max(0.0f, (capacityOf(0) + capacityOf(1) - 1) / 10.0f);
    if (touched)
        target += 0.12f;
    if (draggedOver)
        target += 0.12f;
    tweenMachineSizeToRatio(target, instant, quick);
}

// Ends the running size tween and starts from the current ratio, so an interrupted change carries
// on without a jump. The intermediate values arrive through updateTweenAction.
void ZombieMachine::tweenMachineSizeToRatio(float ratio, bool instant, bool quick)
{
    stopActionByTag(kSizeTweenTag);
    if (instant) {
        sizeRatio = ratio;
        updateMachineSize();
        return;
    }
    sizeTweenStarted = true;
    engine::Action* tween = nullptr;
    // The quick form goes straight to the target in 0.15 seconds. The other overshoots by 0.15
    // first: a change from 0.3 to 0.5 rises to 0.65 in 0.1 seconds, then settles in 0.2.
    if (quick)
        tween = engine::EaseSineOut::create(engine::ActionTween::create(0.15f, "_machineSizeRatio", sizeRatio, ratio));
    else
        tween = engine::Sequence::create(
            engine::EaseSineOut::create(engine::ActionTween::create(0.1f, "_machineSizeRatio", sizeRatio, ratio + 0.15f)),
            engine::EaseSineIn::create(engine::ActionTween::create(0.2f, "_machineSizeRatio", ratio + 0.15f, ratio)), nullptr);
    tween->setTag(kSizeTweenTag);
    runAction(tween);
}

// Turns the ratio into scales and the touch area. Ratio 0 gives half width and 0.85 height, ratio
// 1 full size; at 0.5 they are 0.75 and 0.925, and the touch area runs 150 wide from -75. The area
// is derived here so that it follows the drawn width.
void ZombieMachine::updateMachineSize()
{
    const float r = sizeRatio;
    const float wide = 0.5f + 0.5f * r;
    const float tall = 0.85f + 0.15f * r;
    if (top) {
        top->setPosition(0.0f, 134.0f);
        top->setScale(wide, tall);
    }
    if (productHolder)
        productHolder->setPosition(0.0f, 145.0f);
    if (bottom)
        bottom->setScale(wide, tall);
    if (glass) {
        glass->setPosition(0.0f, 128.0f);
        // Only the width follows the ratio; the height factor is fixed at about 0.865.
        glass->setScale(wide, 128.0f / 148.0f);
    }
    if (pumpBar) {
        pumpBar->setPosition(0.0f, 128.0f);
        pumpBar->setScaleX(wide);
    }
    if (presser)
        presser->setScale(wide, tall);
    touchRect = {-(100.0f + 100.0f * r) / 2.0f, -50.0f, 100.0f + 100.0f * r, 200.0f};
}

void ZombieMachine::touchedAtWorldPosition(const engine::Vec2& point)
{
    touched = true;
    lastTouchPoint = convertToNodeSpace(point);
    updateMachineSizeRatio(false, true);
}

void ZombieMachine::touchMovedAtWorldPosition(const engine::Vec2& point) { lastTouchPoint = convertToNodeSpace(point); }

void ZombieMachine::touchEnded()
{
    touched = false;
    updateMachineSizeRatio(false, true);
}

// The draggedOver test lets the growth start once on entering instead of restarting with each drag
// event. A full machine does not react.
void ZombieMachine::draggedZombieOverWithId(ZombieIds zombieId)
{
    if ((zombieId == kindOf(0) || zombieId == kindOf(1)) && !draggedOver && !isMachineFull()) {
        draggedOver = true;
        updateMachineSizeRatio(false, true);
    }
}

void ZombieMachine::draggedZombieOutWithId(ZombieIds zombieId)
{
    if ((zombieId == kindOf(0) || zombieId == kindOf(1)) && draggedOver && !isMachineFull()) {
        draggedOver = false;
        updateMachineSizeRatio(false, true);
    }
}

// Clears the flag whatever the zombie, also when the drop has just filled the machine and
// draggedZombieOutWithId would ignore it. No tween starts here; the size follows at the next
// updateMachineSizeRatio.
void ZombieMachine::stoppedDraggingZombieWithId(ZombieIds) { draggedOver = false; }

// Shifts the hanging parts by 50 per row of distance: row 3 seen from position 2.5 gives an offset
// of -0.5 and a shift of -25. Each place is computed from its stored base, not from the current
// position, so repeated calls do not drift.
void ZombieMachine::updateSnapRatio(float snapRatio)
{
    scrollOffset = snapRatio - static_cast<float>(rowIndex);
    const float shift = scrollOffset * 50.0f;
    const engine::Vec2 up{0.0f, shift};
    if (coinPlate)
        coinPlate->setPosition(coinPlateBase + up);
    if (cashLabel)
        cashLabel->setPosition(cashLabelBase + engine::Vec2{cashOffsetX, shift});
    // The coin is placed from the cash label's base, not its own, which keeps the two side by side
    // as the text changes width.
    if (coinIcon)
        coinIcon->setPosition(cashLabelBase + engine::Vec2{coinOffsetX, shift});
    if (capacityBar)
        capacityBar->setPosition(capacityBarBase + up);
    if (countdownText)
        countdownText->setPosition(countdownTextBase + up);
    if (countdownGroup)
        countdownGroup->setPosition(countdownGroupBase + up);
    if (helperIcon)
        helperIcon->setPosition(helperIconBase + engine::Vec2{0.0f, shift * helperScrollFactor});
    // Visibility set here also decides whether splashes, mysterious particles and the ready
    // animation are started at all.
    setVisible(scrollOffset >= -1.2f && scrollOffset <= 1.2f);
    // Rows out of view cost no visit: their labels and build button go with the machine.
    if (labelHolder)
        labelHolder->setVisible(isVisible());
}

// Volume falls in a straight line with the distance from the row in view: full at 0, half at 0.4,
// silent from 0.8 on. With a popup open, half volume becomes 0.075.
void ZombieMachine::playSoundWithSoundName(const std::string& soundName, float volume)
{
    if (scrollOffset <= -0.8f || scrollOffset >= 0.8f)
        return;
    float factor = std::min(1.0f, 1.0f - std::fabs(scrollOffset) / 0.8f);
    if (soundsDimmed)
        factor *= 0.15f;
    if (factor > 0.0f)
        SoundPlayer::sharedPlayer()->playGlobalSoundWithFile(soundName, factor * volume);
}

// Red and blue follow the phase while green stays full, which gives a green pulse: phase 0 yields
// 50, phase 1 yields 100. The phase must keep the sum within 0 to 255 for the cast.
void ZombieMachine::updateCurrentColor()
{
    const auto c = static_cast<uint8_t>(50.0f + 50.0f * turboPhase);
    for (const auto& part : {bottom, top, presser, productStand, stand, gaugeFrame, glass})
        if (part)
            part->setColor({c, 255, c});
}

// The parts must be the same as in updateCurrentColor, or one of them would stay green after the
// turbo ends.
void ZombieMachine::showNonBoostedGraphics()
{
    for (const auto& part : {bottom, top, presser, productStand, stand, gaugeFrame, glass})
        if (part)
            part->setColor({255, 255, 255});
}

void ZombieMachine::updateCountdown()
{
    const bool running = record->producing;
    const bool hidden = labelsHidden();
    if (!running) {
        show(countdownGroup, false);
        show(countdownText, false);
        return;
    }
    const double total = std::max(machineInfo->productionSeconds, 0);
    const double elapsed = elapsedBatchTime();
    // The text is rebuilt only while the machine is in view; the bar below is kept up to date
    // regardless.
    if (countdownText && isVisible()) {
        if (record->boosted) {
            countdownText->updateText(TextManager::sharedManager()->localizedStringForKey("TEXT_MACHINE_TURBO_MODE"));
            countdownText->updateColor({255, 200, 0});
        } else {
            // The cut to whole seconds plus 1 rounds the remaining time up: 59.6 seconds left show
            // as 60, and the last half second as 1 rather than 0.
            countdownText->updateText(TimerController::formatTime(static_cast<int>(total - elapsed) + 1));
            countdownText->updateColor({255, 255, 255});
        }
        countdownText->setScale(countdownTextScale);
    }
    // The bar empties as the batch proceeds: 30 of 90 seconds leave about 0.67. A batch time of 0
    // is caught to avoid dividing by it.
    if (countdownBar)
        countdownBar->updateBarWidthWithRatio(total > 0 ? static_cast<float>(1.0 - elapsed / total) : 0.0f);
    show(countdownGroup, !hidden);
    show(countdownText, !hidden);
}

void ZombieMachine::addJuiceSplashToGlass()
{
    // Besides machines out of view, draws below 0.4 are dropped, so splashes come irregularly even
    // when this is called at a steady pace.
    if (!isVisible() || !splashGroup || unit() < 0.4f)
        return;
    auto splash = QVUtils::createSprite(QVUtils::sprintf("juice_splash_%d.png", 1 + static_cast<int>(lrand48() % 3)));
    if (!splash)
        return;
    // The sign has to be repeated in the scale steps below, otherwise a mirrored splash would turn
    // over while growing.
    const float mirror = lrand48() % 2 == 0 ? -1.0f : 1.0f;
    splash->setScale(0.2f);
    splash->setScaleX(splash->getScaleX() * mirror);
    // The spread widens with the machine: at ratio 0.5 splashes fall between -55 and 55.
    const float x = (2.0f * unit() - 1.0f) * (50.0f * sizeRatio + 30.0f);
    const float y = 40.0f - 20.0f * unit();
    splash->setPosition(x, y);
    splash->setColor(juiceColor);
    splash->setOpacity(204);
    splashGroup->addChild(splash.get());
    const float t = 0.75f + 0.25f * unit();
    const float u = 0.2f + 0.8f * unit();
    // The splash pops up in 0.1 seconds, then narrows, sinks and fades over the same time u.
    // Removing itself at the end keeps splashGroup from filling up.
    splash->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, mirror * t, t),
        engine::EaseSineIn::create(engine::Spawn::create(engine::ScaleTo::create(u, mirror * 0.3f, t + 0.1f),
                                                         engine::MoveBy::create(u, {0.0f, -10.0f - 10.0f * unit()}),
                                                         engine::FadeTo::create(u, 0), nullptr)),
        engine::RemoveSelf::create(), nullptr));
}

// Throws 6 to 8 particles outwards in random directions, 50 to 70 units far. Each removes itself,
// so the caller has nothing to clean up.
void ZombieMachine::particleBurst(engine::Node* parent, const engine::Vec2& at, const engine::Color3B& colour, bool eased)
{
    if (!parent)
        return;
    const int count = 6 + static_cast<int>(lrand48() % 3);
    for (int i = 0; i < count; ++i) {
        auto particle = QVUtils::createSprite("product_ready_particle.png", at);
        if (!particle)
            return;
        particle->setRotation((2.0f * unit() - 1.0f) * 20.0f);
        particle->setScale(0.0f);
        particle->setColor(colour);
        parent->addChild(particle.get());
        const float t = 0.3f + 0.3f * unit();
        const float reach = 50.0f + 20.0f * unit();
        const float angle = 6.2831853f * unit();
        engine::FiniteTimeAction* fade = engine::FadeTo::create(eased ? 0.25f : 0.1f, 0);
        // Both forms of the fade must fit one variable, hence the base type; the cast holds
        // because the object was just made by FadeTo, which is an interval action.
        if (eased)
            fade = engine::EaseSineOut::create(static_cast<engine::ActionInterval*>(fade));
        // Growing, flying and fading run at once. For a flight of 0.5 seconds the fade starts at
        // 0.3: the plain one ends at 0.4, removing the particle before it arrives, the eased one
        // at 0.55, just after.
        particle->runAction(engine::Spawn::create(
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, 0.7f + 0.3f * unit())),
            engine::EaseOut::create(engine::MoveTo::create(t, at + engine::Vec2{reach * std::cos(angle), reach * std::sin(angle)}), 3.0f),
            engine::Sequence::create(engine::DelayTime::create(std::max(t - 0.2f, 0.0f)), fade, engine::RemoveSelf::create(), nullptr),
            nullptr));
    }
}

void ZombieMachine::addMysteriousParticles()
{
    if (isVisible())
        particleBurst(zombieGroup.get(), {0.0f, 40.0f}, juiceColor, true);
}

void ZombieMachine::showParticleExplosion() { particleBurst(this, kShinePosition, {255, 255, 255}, false); }

// Does nothing out of view, and such a product is not counted in productReadyCount either.
// Products that follow before hideProductReadyAnimation repeat the explosion, the pump squeeze and
// the label's dip, but not the shine.
void ZombieMachine::showProductReadyAnimation()
{
    if (!isVisible())
        return;
    const bool first = productReadyCount == 0;
    productReadyAnimationOn = true;
    productReadyCount += 1;
    // The delayed call runs as an action of this very node, which is why capturing the bare
    // pointer is enough.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { showParticleExplosion(); }),
                                       nullptr));
    if (gaugePump) {
        // Drops a squeeze still under way, so the new one does not fight it over the scale.
        gaugePump->stopAllActions();
        gaugePump->runAction(engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.15f, 1.2f, 0.55f)),
                                                      engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, 1.0f, 1.0f)),
                                                      nullptr));
    }
    if (first && shine) {
        shine->stopAllActions();
        shine->runAction(engine::Spawn::create(
            engine::RotateBy::create(1.0f, 100.0f),
            engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.4f, 1.4f)),
                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.4f, 0.0f)), nullptr),
            nullptr));
    }
    if (productsLabel) {
        productsLabel->stopAllActions();
        // Ends on the stored resting scale, so a dip cut short by the next product still comes
        // back to the right size.
        productsLabel->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.05f), engine::EaseSineOut::create(engine::ScaleTo::create(0.07f, 0.8f * productsLabelScale)),
            engine::EaseSineInOut::create(engine::ScaleTo::create(0.12f, productsLabelScale)), nullptr));
    }
    // Set anew for each product, so a quick series keeps the display up until 60 frames after the
    // last one.
    productReadyFramesLeft = 60.0f;
}

// Resetting the count makes the next product a first one again, with the shine.
void ZombieMachine::hideProductReadyAnimation()
{
    productReadyAnimationOn = false;
    productReadyCount = 0;
    if (productReadyIcon)
        productReadyIcon->runAction(engine::EaseSineIn::create(engine::ScaleTo::create(0.3f, 0.0f)));
}

// The icon's box is expressed in its parent's space, so the world point is converted to
// boughtGroup before the test. The box follows the pulsing scale, and a hidden icon is never hit.
bool ZombieMachine::isPointOnMysteriousIcon(const engine::Vec2& point) const
{
    if (!mysteriousIcon || !mysteriousIcon->isVisible() || !boughtGroup)
        return false;
    return mysteriousIcon->getBoundingBox().containsPoint(boughtGroup->convertToNodeSpace(point));
}
