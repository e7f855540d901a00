/*
 * Shows mission progress as rows that are rebuilt when the player level rises and otherwise
 * refreshed in place. The board reads the current missions at creation and again on two
 * progression events, and pairs rows with missions by index. Each row turns a score and target
 * into text, a bar ratio and a completed look. Products still under way reach the ghost bars
 * alone, matched against the mission list saved by the last refresh. That list must therefore be
 * stored together with the rows it describes.
 */
#include "module/scenes/factory/LevelUpMissions.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "module/data/GameData.h"
#include "module/guide/LevelProgressionInfo.h"
#include "module/guide/MissionData.h"
#include "module/ui/ProgressBarController.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr int32_t kLastMissionLevel = 105;
// A mission's display state; the board hides a row whose mission says otherwise.
constexpr int32_t kShownMission = 2;

// The label starts with an empty text; updateCount fills it in. The result is null when the font
// label cannot be made, and callers check for that.
std::shared_ptr<engine::Label> bitmapLabel(const char* font, float scale, const engine::Vec2& anchor)
{
    auto* label = engine::Label::createWithBMFont(font, "");
    if (!label)
        return nullptr;
    auto held = qv_adopt(label);
    held->setScale(scale);
    held->setAnchorPoint(anchor);
    return held;
}

// With a null parent the sprite is still made and returned, just not attached. A null result means
// that the sprite could not be made.
std::shared_ptr<engine::Sprite> part(engine::Node* parent, const char* frame, const engine::Vec2& at, const engine::Vec2& anchor)
{
    auto sprite = QVUtils::createSprite(frame, at, 1.0f, anchor);
    if (sprite && parent)
        parent->addChild(sprite.get());
    return sprite;
}

} // namespace

// Levels 8, 13 and 19 report one home level and the levels right after them, 9, 14 and 20, report
// the other. At other levels nothing is sent. The board calls this before its own first refresh,
// so that refresh reads the missions after the report.
void reportPlantLevelToMissions()
{
    const auto data = GameData::sharedData();
    const int level = data->playerLevel();
    if (level == 8 || level == 13 || level == 19)
        LevelProgressionInfo::sharedInfo()->productPlant(static_cast<ProductIds>(3401), data->getGameDataForHomeAnyLeve());
    else if (level == 9 || level == 14 || level == 20)
        LevelProgressionInfo::sharedInfo()->productPlant(static_cast<ProductIds>(3401), data->getGameDataForHomeWeaponsLeve());
}

// --- A row ---

std::shared_ptr<LevelUpMissionItem> LevelUpMissionItem::createWithItemIcon(const std::shared_ptr<engine::Sprite>& icon, int score,
                                                                           int target, LevelUpMissionItemGraphicTypes type,
                                                                           const std::string& title)
{
    return qv_engine_allocator<LevelUpMissionItem>::allocWith(
        [&](LevelUpMissionItem& item) { return item.initWithItemIcon(icon, score, target, type, title); });
}

// For width 226 the caps sit at -113 and 113, and the middle gets scale 20.4. Taking the slice as
// 10 units wide, it spans 204 units and leaves 11 at either end for the caps. The small row, 100
// wide, gets 7.8.
void LevelUpMissionItem::addBarShape(engine::Node* parent, const char* border, const char* slice) const
{
    part(parent, border, {-width / 2.0f, 0.0f}, {2.0f / 13.0f, 0.5f});
    if (auto right = part(parent, border, {width / 2.0f, 0.0f}, {2.0f / 13.0f, 0.5f}))
        right->setScaleX(-1.0f);
    if (auto middle = part(parent, slice, {0.0f, 0.0f}, {0.5f, 0.5f}))
        middle->setScaleX((width - 22.0f) / 10.0f);
}

// Needs barNode, which the caller has checked. The bar is 2 units narrower than the row's bar
// background, so its caps and middle start 1 unit inside the ends. It begins at ratio 0 without a
// tween.
std::shared_ptr<ProgressBarController> LevelUpMissionItem::makeBar(const char* border, const char* slice)
{
    auto info = ProgressBarInfo::create();
    info->capWidth = 10.0f;
    info->pieceWidth = 10.0f;
    info->maxWidth = width - 2.0f;
    info->leftCapSprite = part(barNode.get(), border, {-width / 2.0f + 1.0f, 0.0f}, {3.0f / 13.0f, 0.5f});
    info->rightCapSprite = part(barNode.get(), border, {width / 2.0f - 1.0f, 0.0f}, {3.0f / 13.0f, 0.5f});
    info->middleSprite = part(barNode.get(), slice, {-width / 2.0f + 1.0f, 0.0f}, {0.0f, 0.5f});
    auto bar = ProgressBarController::createWithProgressBarInfo(info);
    if (bar) {
        bar->setVisible(false);
        barNode->addChild(bar.get());
        bar->updateBarWidthInstantlyWithRatio(0.0f);
    }
    return bar;
}

// The order matters: type and width come first because the shapes and positions are computed from
// them, and updateCount comes last because it writes to the labels, bars, overlay and check mark
// made before it.
bool LevelUpMissionItem::initWithItemIcon(const std::shared_ptr<engine::Sprite>& newIcon, int score, int target,
                                          LevelUpMissionItemGraphicTypes type, const std::string& title)
{
    if (!initWithSpriteFrameName("empty_general_hud.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    itemType = type;
    width = type == MissionItemSmall ? 100.0f : 226.0f;
    contentNode = part(this, "empty_general_hud.png", {0.0f, 0.0f}, {0.0f, 0.0f});
    if (!contentNode)
        return false;
    // Indexed by the row type, so the entries must stay in the order of the enum values: big, big
    // with title, small.
    static const char* const kBackgrounds[] = {"mission_background_big.png", "mission_background_big_with_title.png",
                                               "mission_background_small.png"};
    background = part(contentNode.get(), kBackgrounds[type], {0.0f, 0.0f}, {0.5f, 0.5f});
    barNode = part(this, "empty_general_hud.png", {barOffset, 0.0f}, {0.0f, 0.0f});
    if (barNode) {
        addBarShape(barNode.get(), "mission_progress_bg_border.png", "mission_progress_bg_slice.png");
        // The ghost bar is added before the normal bar and the overlay after both, so the real
        // progress lies over the preview and the completed look covers the two.
        ghostBar = makeBar("mission_progress_ghost_border.png", "mission_progress_ghost_slice.png");
        progressBar = makeBar("mission_progress_normal_border.png", "mission_progress_normal_slice.png");
        // The overlay covers the whole background, caps included, so a reached row reads complete end to end.
        completeOverlay = part(barNode.get(), "empty_general_hud.png", {0.0f, 0.0f}, {0.0f, 0.0f});
        if (completeOverlay) {
            addBarShape(completeOverlay.get(), "mission_progress_complete_border.png", "mission_progress_complete_slice.png");
            completeOverlay->setVisible(false);
        }
    }
    // Row types other than the titled one get an empty text here, whatever title was passed in.
    titleText = TextContainer::create(type == MissionItemBigWithTitle ? title : std::string(), TextStyles(0), 0.3f, false, 180.0f);
    if (titleText) {
        titleText->setPosition(4.0f, 30.0f);
        titleText->updateOpacity(0.6f);
        addChild(titleText);
    }
    const float labelScale = type == MissionItemSmall ? 0.3f : 0.4f;
    scoreLabel = bitmapLabel("double_font.fnt", labelScale, {1.0f, 0.5f});
    targetLabel = bitmapLabel("double_font.fnt", labelScale, {0.0f, 0.5f});
    // The labels hang on the row itself rather than on barNode, so order 3 is needed to keep them
    // above the bars.
    for (const auto& label : {scoreLabel, targetLabel})
        if (label)
            addChild(label, 3);
    updateIconSprite(newIcon);
    // The bar is shifted right by 18, so its right end lies at 113 + 18 = 131 in a big row. The
    // mark is centred 10 units inside that, at 121.
    checkMark = part(contentNode.get(), "check_mark.png", {width / 2.0f + 18.0f - 10.0f, 0.0f}, {0.5f, 0.5f});
    if (checkMark)
        checkMark->setVisible(false);
    updateCount(score, target);
    return true;
}

// Recomputes everything the row shows from one score and target. The score is clamped for display,
// so 12 of 10 shows as 10/10 and a negative score as 0. It leaves the ghost bar alone, which moves
// again at the next updateGhostCount.
void LevelUpMissionItem::updateCount(int score, int target)
{
    shownScore = std::max(std::min(score, target), 0);
    shownTarget = target;
    // A mission that asks for nothing more is shown as done: score 2 with target 0 becomes 1/1 and
    // a full bar.
    if (target == 0 && score >= 0)
        shownScore = shownTarget = 1;
    const bool reached = shownScore >= shownTarget;
    if (completeOverlay)
        completeOverlay->setVisible(reached);
    if (checkMark)
        checkMark->setVisible(reached && itemType != MissionItemSmall);
    // A reached big row dims its numbers to about half and shows the check mark. A small row keeps
    // full opacity and signals completion by the overlay alone.
    const uint8_t opacity = reached && itemType != MissionItemSmall ? 127 : 255;
    if (scoreLabel && targetLabel) {
        scoreLabel->setString(QVUtils::sprintf("%d", shownScore));
        targetLabel->setString(QVUtils::sprintf("/%d", shownTarget));
        scoreLabel->setOpacity(opacity);
        targetLabel->setOpacity(opacity);
        // Score, slash and target read as one centred text.
        const float scoreWidth = scoreLabel->getContentSize().width * scoreLabel->getScaleX();
        const float targetWidth = targetLabel->getContentSize().width * targetLabel->getScaleX();
        // The score is anchored at its right edge and the target at its left edge, and both are
        // placed at the same x. With widths 10 and 30, x is 18 - 10 = 8, so the text runs from -2
        // to 38 and its middle is 18, the centre of the bar.
        const float x = barOffset + (scoreWidth - targetWidth) / 2.0f;
        scoreLabel->setPosition(x, 0.0f);
        targetLabel->setPosition(x, 0.0f);
    }
    const float ratio = std::clamp(static_cast<float>(shownScore) / static_cast<float>(shownTarget), 0.0f, 1.0f);
    if (progressBar) {
        // The first count after creation jumps to its place, so a new row does not animate up from
        // zero. Later counts tween over 0.2 seconds.
        if (progressSet)
            progressBar->tweenBarToWidthWithRatio(ratio, 0.2f);
        else
            progressBar->updateBarWidthInstantlyWithRatio(ratio);
    }
    progressSet = true;
}

// The extra count is a total, not an increment: it replaces the previous preview and is added to
// the shown score. With 3 of 10 sold and 4 under way the ghost bar stands at 0.7. The divisor is
// at least 1, so a row with target 0 is handled too.
void LevelUpMissionItem::updateGhostCount(int extra)
{
    const float ratio = std::clamp(static_cast<float>(extra + shownScore) / static_cast<float>(std::max(shownTarget, 1)), 0.0f, 1.0f);
    if (ghostBar) {
        if (ghostSet)
            ghostBar->tweenBarToWidthWithRatio(ratio, 0.2f);
        else
            ghostBar->updateBarWidthInstantlyWithRatio(ratio);
    }
    ghostSet = true;
}

// Replaces the picture and resets its scale and place. A null icon removes the old one and leaves
// the row without a picture.
void LevelUpMissionItem::updateIconSprite(const std::shared_ptr<engine::Sprite>& newIcon)
{
    if (icon)
        icon->removeFromParent();
    icon = newIcon;
    if (!icon || !contentNode)
        return;
    contentNode->addChild(icon.get());
    icon->setScale(iconBaseScale);
    // Places the icon left of the bar's left end, by 28 units in a big row (x -123) and by 20 in a
    // small one (x -52).
    icon->setPosition(-width / 2.0f + 18.0f - (itemType == MissionItemSmall ? 20.0f : 28.0f), 0.0f);
}

// Waits half a second, swells to 1.3 times the base scale and settles back on exactly the base
// scale. The actions run on the icon sprite itself, so an icon put in by updateIconSprite
// meanwhile does not continue the bounce.
void LevelUpMissionItem::bounceItem()
{
    if (!icon)
        return;
    icon->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::EaseSineOut::create(engine::ScaleTo::create(0.2f, 1.3f * iconBaseScale)),
                                             engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, iconBaseScale)), nullptr));
}

// --- The board ---

std::shared_ptr<LevelUpMissions> LevelUpMissions::createWithMissionGraphicsType(LevelUpMissionGraphicsTypes type)
{
    return qv_engine_allocator<LevelUpMissions>::allocWith([&](LevelUpMissions& board) { return board.initWithMissionGraphicsType(type); });
}

bool LevelUpMissions::initWithMissionGraphicsType(LevelUpMissionGraphicsTypes type)
{
    if (!initWithSpriteFrameName("empty_general_hud.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    layout = type;
    containerNode = part(this, "empty_general_hud.png", {0.0f, 0.0f}, {0.0f, 0.0f});
    const auto text = [](const char* key) { return TextManager::sharedManager()->localizedStringForKey(key); };
    if (layout == LevelUpMissionsFull && containerNode) {
        titleNode = part(containerNode.get(), "missions_ribbon_no_text.png", {0.0f, 0.0f}, {0.5f, 0.5f});
        if (titleNode)
            if (auto title = TextContainer::create(text("TEXT_KIOSK_MISSIONS_TITLE"), TextStyles(0), 0.5f, false, 160.0f)) {
                title->setPosition(8.0f, 16.0f);
                title->updateColor({243, 243, 230});
                titleNode->addChild(title.get());
            }
    }
    // The level star and its number share this point, which depends on the layout.
    const engine::Vec2 starAt = layout == LevelUpMissionsCompact ? engine::Vec2{30.0f, -24.0f} : engine::Vec2{-100.0f, 22.0f};
    if (containerNode) {
        // In English the star picture is used as it is. Other languages take the star without text
        // and lay a localized title on it.
        if (TextManager::isEnglish()) {
            levelStar = part(containerNode.get(), "level_bg_star.png", starAt, {0.5f, 0.5f});
        } else if ((levelStar = part(containerNode.get(), "level_bg_star_no_text.png", starAt, {0.5f, 0.5f}))) {
            if (auto title = TextContainer::create(text("TEXT_KIOSK_CURRENT_LEVEL_TITLE"), TextStyles(9), 0.3f, false, 62.0f, 1, 2)) {
                title->setPosition(0.0f, 11.0f);
                title->updateColor({243, 243, 230});
                levelStar->addChild(title.get());
            }
        }
        // Added after the star, so the number is drawn on top of it. Its text is set when
        // updateStatus first sees a level above shownLevel.
        if ((levelLabel = bitmapLabel("number_font.fnt", 0.9f, {0.5f, 0.5f}))) {
            levelLabel->setPosition(starAt);
            containerNode->addChild(levelLabel.get());
        }
    }
    // Must be set before the listeners and the first refresh, since updateStatus reads the
    // missions through it.
    levelProgression = LevelProgressionInfo::sharedInfo();
    // The callbacks capture this without owning the board, so they must not run after it is gone.
    // Their handles are kept in the board's listeners.
    for (const char* name : {LevelProgressionInfo::kChangedEvent, LevelProgressionInfo::kMissionCompletedEvent})
        listeners.push_back(QVUtils::addCustomEventListenerCallWithVoid(name, [this] { updateStatus(); }));
    reportPlantLevelToMissions();
    updateStatus();
    return true;
}

// Works in two passes: a rebuild when the level has risen, then a refresh of score, icon and
// visibility that also covers rows just built. shownLevel starts at 0, so the first call at level
// 1 or higher builds the rows.
void LevelUpMissions::updateStatus()
{
    const auto missions = levelProgression->currentMissionArray();
    const int level = GameData::sharedData()->playerLevel();
    const LevelUpMissionItemGraphicTypes rowType = layout == LevelUpMissionsFull ? MissionItemBigWithTitle : MissionItemSmall;
    // While the level stays the same, rows are neither added nor removed, even if the number of
    // missions changes.
    if (shownLevel < level) {
        shownLevel = level;
        if (levelLabel)
            levelLabel->setString(QVUtils::sprintf("%d", level));
        for (const auto& row : rows)
            row->removeFromParent();
        rows.clear();
        for (std::size_t i = 0; i < missions.size(); ++i) {
            const auto& mission = missions[i];
            // Scores are shown relative to the mission's base: score 12, target 15 and base 10
            // read as 2/5. The refresh below must subtract the same base.
            auto row = LevelUpMissionItem::createWithItemIcon(MissionData::iconForMissionData(mission), mission->score - mission->baseScore,
                                                              mission->target - mission->baseScore, rowType, mission->title);
            if (!row)
                continue;
            addChild(row);
            const float index = static_cast<float>(i);
            // Full rows stack downwards at y -66, -138, -210; compact rows run to the right at x
            // 146, 306, 466.
            row->setPosition(layout == LevelUpMissionsFull ? engine::Vec2{0.0f, -72.0f * index - 66.0f}
                                                            : engine::Vec2{160.0f * index + 146.0f, -24.0f});
            rows.push_back(row);
        }
    }
    // The production updates look up mission types here, so it must describe the same missions as
    // the rows.
    shownMissions = missions;
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t i = 0; i < rows.size() && i < missions.size(); ++i) {
        const auto& mission = missions[i];
        rows[i]->updateCount(mission->score - mission->baseScore, mission->target - mission->baseScore);
        rows[i]->updateIconSprite(MissionData::iconForMissionData(mission));
        // The row is hidden, not removed, so the indexes stay the same and it can reappear at a
        // later refresh.
        rows[i]->setVisible(level <= kLastMissionLevel && mission->displayState == kShownMission);
    }
}

// The count is the whole number of products of this type under way, since updateGhostCount
// replaces the earlier preview. Rows whose mission is not about this product type are left as they
// are.
void LevelUpMissions::updateProductsInProductionWithType(ProductTypes type, int count)
{
    for (std::size_t i = 0; i < rows.size() && i < shownMissions.size(); ++i)
        if (shownMissions[i]->missionType == MissionTypeSellCertainProductType && shownMissions[i]->productType == type)
            rows[i]->updateGhostCount(count);
}

// Serves the missions that accept any product, with the count taken over all types.
void LevelUpMissions::updateTotalProductCountInProduction(int count)
{
    for (std::size_t i = 0; i < rows.size() && i < shownMissions.size(); ++i)
        if (shownMissions[i]->missionType == MissionTypeSellAnyProducts)
            rows[i]->updateGhostCount(count);
}

// Gives null for an index without a row, so callers asking for the second or third mission must
// expect null.
std::shared_ptr<engine::Node> LevelUpMissions::rowAt(std::size_t index) const
{
    return index < rows.size() ? std::static_pointer_cast<engine::Node>(rows[index]) : nullptr;
}

// The content node carries the background, icon and check mark, but not the bars or the number
// labels.
std::shared_ptr<engine::Node> LevelUpMissions::contentAt(std::size_t index) const
{
    return index < rows.size() ? std::static_pointer_cast<engine::Node>(rows[index]->contentNode) : nullptr;
}
