/*
 * Shows one needed resource as an icon, an amount text and a bar that has an unfinished and a
 * complete look. The factory methods store which icon to use and then run build(), which creates
 * the sprites once. After that updateCurrentAmount() just changes the text, the bar's ratio and
 * which layers are visible. The progress bar is a child of the ghost layer, so hiding that layer
 * hides the bar with it.
 */
#include "module/scenes/shop/MachinePartsProgress.h"

#include "module/ui/ProgressBarController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"

namespace {

constexpr const char* kIcons[] = {"resPowerIcon.png", "resSmeltingIcon.png", "reslaboratoryIcon.png", "resWaterIcon.png"};
// Shared by the frame borders and the bar's own end caps, so both kinds of end piece hang from the
// same point of their sprites.
constexpr float kEndAnchor = 0.15384616f;

} // namespace

std::shared_ptr<MachinePartsProgress> MachinePartsProgress::createFactoryProduct(FactoryProductType type)
{
    // The type is stored before build() runs, since build() reads it to choose the icon.
    return qv_engine_allocator<MachinePartsProgress>::allocWith([type](MachinePartsProgress& item) {
        item.productType = type;
        return item.build();
    });
}

std::shared_ptr<MachinePartsProgress> MachinePartsProgress::createFactoryProduct(const std::string& iconFrame, float scale)
{
    return qv_engine_allocator<MachinePartsProgress>::allocWith([&](MachinePartsProgress& item) {
        // A non-empty frame name wins over the part and product icons in build().
        item.freeIconName = iconFrame;
        item.iconScale = scale;
        return item.build();
    });
}

std::shared_ptr<MachinePartsProgress> MachinePartsProgress::createWithMachinePartId(int32_t part)
{
    return qv_engine_allocator<MachinePartsProgress>::allocWith([part](MachinePartsProgress& item) {
        item.partId = part;
        return item.build();
    });
}

// Builds a frame from one border picture used twice, at -42 and 42, with a stretched slice
// between. The frame is attached to this node and returned so that it can be shown or hidden as a
// whole; a missing piece is left out.
std::shared_ptr<engine::Sprite> MachinePartsProgress::barFrame(const char* border, const char* slice)
{
    auto frame = QVUtils::createSprite("empty_general_hud.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    if (!frame)
        return nullptr;
    addChild(frame.get());
    if (auto left = QVUtils::createSprite(border, engine::Vec2(-42, 0), 1.0f, engine::Vec2(kEndAnchor, 0.5f)))
        frame->addChild(left.get());
    if (auto right = QVUtils::createSprite(border, engine::Vec2(42, 0), 1.0f, engine::Vec2(kEndAnchor, 0.5f))) {
        // Mirrors the left end's picture to make the right end.
        right->setScaleX(-1);
        frame->addChild(right.get());
    }
    if (auto middle = QVUtils::createSprite(slice)) {
        middle->setScaleX(6.2f);
        frame->addChild(middle.get());
    }
    return frame;
}

bool MachinePartsProgress::build()
{
    if (!initWithSpriteFrameName("empty_general_hud.png"))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    normalBackground = barFrame("mission_progress_bg_border.png", "mission_progress_bg_slice.png");
    completeBackground = barFrame("machine_parts_progress_complete_border.png", "machine_parts_progress_complete_slice.png");
    ghostBackground = QVUtils::createSprite("empty_general_hud.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    addChild(ghostBackground.get());
    auto info = ProgressBarInfo::create();
    info->capWidth = 11;
    info->pieceWidth = 10;
    // The distance between the frame ends at -42 and 42, so a full bar spans the frame.
    info->maxWidth = 84;
    info->leftCapSprite = QVUtils::createSprite("machine_parts_progress_ghost_border.png", engine::Vec2(0, 0), 1.0f,
                                                engine::Vec2(kEndAnchor, 0.5f));
    info->rightCapSprite = QVUtils::createSprite("machine_parts_progress_ghost_border.png", engine::Vec2(0, 0), 1.0f,
                                                 engine::Vec2(kEndAnchor, 0.5f));
    info->middleSprite = QVUtils::createSprite("machine_parts_progress_ghost_slice.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0.5f));
    bar = ProgressBarController::createWithProgressBarInfo(info);
    if (bar) {
        ghostBackground->addChild(bar.get());
        // Starts empty; the owner's first updateCurrentAmount() sets the real ratio.
        bar->updateBarWidthInstantlyWithRatio(0);
    }
    std::string icon = freeIconName;
    if (icon.empty()) {
        // A part id from 0 to 3 goes before the product type. If neither is in range, as with the
        // default -1, there is no icon.
        const int32_t index = partId >= 0 && partId <= 3 ? partId : productType;
        icon = index >= 0 && index <= 3 ? kIcons[index] : "";
    }
    iconAt = engine::Vec2(-60, 0);
    if (!icon.empty())
        if (auto sprite = QVUtils::createSprite(icon, iconAt, iconScale))
            addChild(sprite.get());
    amountLabel = TextContainer::create("0", 0, 0.3f, true, 164, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (amountLabel)
        addChild(amountLabel.get());
    checkMark = QVUtils::createSprite("check_mark.png", engine::Vec2(47, 0), 0.7f);
    if (checkMark)
        addChild(checkMark.get());
    return true;
}

// Thousands are cut, not rounded: 12999 of 15000 gives "12k/15k". 500 of 20000 gives "500/20k",
// while 12000 of 5000 stays "12000/5000", because a small need keeps both numbers in full.
std::string MachinePartsProgress::amountText(int32_t a, int32_t b)
{
    if (a >= 10000 && b >= 10000)
        return QVUtils::sprintf("%dk/%dk", a / 1000, b / 1000);
    if (a > 9999 || b < 10000)
        return QVUtils::sprintf("%d/%d", a, b);
    return QVUtils::sprintf("%d/%dk", a, b / 1000);
}

void MachinePartsProgress::updateCurrentAmount(int32_t current, int32_t needed)
{
    if (amountLabel)
        amountLabel->updateText(amountText(current, needed));
    // Having exactly the needed amount is complete, and so is a need of 0.
    if (current >= needed) {
        ghostBackground->setVisible(false);
        if (completeBackground)
            completeBackground->setVisible(true);
        if (checkMark)
            checkMark->setVisible(true);
    } else if (needed > 0) {
        ghostBackground->setVisible(true);
        if (completeBackground)
            completeBackground->setVisible(false);
        if (checkMark)
            checkMark->setVisible(false);
        // The casts keep the fraction: 5 of 20 gives 0.25, where whole numbers would give 0. The
        // test for a need above 0 rules out a division by zero.
        if (bar)
            bar->updateBarWidthInstantlyWithRatio(static_cast<float>(current) / static_cast<float>(needed));
    }
}
