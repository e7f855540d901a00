/*
 * Builds the row cards of the zombie list and the level buttons beside it. A card's node tree is
 * made once by create(), with the check mark, stars, at-work band and count badge hidden;
 * updeteInfo() then fills those same nodes for whichever zombie the row stands for. The selection
 * lives in two places, the row's own flag and the zombie record's list mark: select() flips the
 * flag and can copy it to the record, while updeteInfo() brings the flag in line with the record.
 * A level button gets its texts at creation, and setActivate() later changes just its flag and
 * colour.
 */
#include "module/scenes/shop/ZombieListScrollButton.h"

#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForProducts.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/VorbelUtil.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

constexpr engine::Color3B kCardColour{95, 96, 90};
constexpr engine::Color3B kSelectedColour{91, 105, 140};

// The index into this table is also the stat number given to GameData::baseStatOfZombie and the
// index into kStatPlaces and statTexts, so reordering one of them means reordering the others.
constexpr const char* kStatKeys[5] = {"TEXT_ZOMBIE_PROPERTY_STR", "TEXT_ZOMBIE_PROPERTY_PWR", "TEXT_ZOMBIE_PROPERTY_INT",
                                      "TEXT_ZOMBIE_PROPERTY_AGI", "TEXT_ZOMBIE_PROPERTY_MST"};
// Places relative to the stat panel: three texts at y 13 and two at y -13, in columns 53 or 54
// apart.
constexpr engine::Vec2 kStatPlaces[5] = {{-77, 13}, {-23, 13}, {30, 13}, {-77, -13}, {-23, -13}};

std::shared_ptr<ScalableBgSprite> rowBox(const char* emptyFrame, const char* prefix, float width, float height)
{
    return ScalableBgSprite::createWithEmptySpriteName(emptyFrame, prefix, width, height, 16, 0.0f);
}

} // namespace

// Several ids share a picture, for example 1 and 13. An id without a picture yields an empty
// string, not null, because updeteInfo() builds a std::string straight from the result and that
// needs a valid pointer.
const char* ZombieListScrollButton::skillIconFrame(int32_t skill)
{
    switch (skill) {
    case 1: case 13: return "zombie_skill_electric.png";
    case 2: case 14: return "zombie_skill_super_metal.png";
    case 3: case 15: return "zombie_skill_water.png";
    case 4: case 16: return "zombie_skill_plutonium.png";
    case 5: case 17: case 18: case 19: case 20: case 22: case 24: return "zombie_skill_time_reduce.png";
    case 6: return "zombie_skill_net_num.png";
    case 7: return "zombie_skill_tranquilizer_num.png";
    case 8: return "zombie_skill_tranquilizer_bait_num.png";
    case 9: return "zombie_skill_trap_num.png";
    case 10: return "zombie_skill_super_bait_num.png";
    case 11: return "zombie_skill_tesla_num.png";
    case 12: return "zombie_skill_flying_trap_num.png";
    case 21: case 23: return "zombie_skill_time_all.png";
    default: return "";
    }
}

std::shared_ptr<ZombieListScrollButton> ZombieListScrollButton::create()
{
    // The constructor is protected and build() is private, so outside code gets its rows here; the
    // lambda may call build() because it is written inside a member function.
    return qv_engine_allocator<ZombieListScrollButton>::allocWith([](ZombieListScrollButton& row) { return row.build(); });
}

// Makes the nodes once. Texts that depend on the zombie stay blank or hold a placeholder until
// updeteInfo() runs.
bool ZombieListScrollButton::build()
{
    if (!engine::Sprite::init())
        return false;
    // select() toggles, so the flag has to start in step with the look built below: plain card
    // colour and hidden check mark.
    selected = false;
    contentNode = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    addChild(contentNode.get());
    cardNode = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    contentNode->addChild(cardNode.get());
    background = rowBox("empty_general_hud.png", "popup_box_color", kWidth, kHeight);
    if (background) {
        background->tintToColor(kCardColour);
        cardNode->addChild(background.get());
    }
    if (auto border = rowBox("empty_general_hud.png", "popup_box_border", kWidth, kHeight))
        cardNode->addChild(border.get());
    if (auto strip = rowBox("empty_popup.png", "popup_box_color", 191, 43)) {
        strip->setPosition(0, 62);
        strip->tintToColor({0, 0, 0});
        strip->updateOpacity(0.4f);
        cardNode->addChild(strip.get());
    }
    head = QVUtils::createSprite("zombie_head_1.png", engine::Vec2(0, 15), 0.9f);
    if (head)
        cardNode->addChild(head.get(), 10);
    levelText = TextContainer::create("等级0", 3, 0.4f, true, 100, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
    if (levelText) {
        levelText->setPosition(-80, 62);
        levelText->updateColor({0, 0, 0});
        contentNode->addChild(levelText.get());
    }
    // The skill icons hang on this holder, so updeteInfo() can drop them together without touching
    // the rest of the card.
    skillHolder = QVUtils::createSprite("empty_popup.png", engine::Vec2(70, 30));
    contentNode->addChild(skillHolder.get());
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Stars are laid out from right to left: star 0 at x 75, star 1 at 55, down to star 4 at
        // 75 - 80 = -5.
        stars[i] = QVUtils::createSprite("zombie_card_star.png", engine::Vec2(75 - 20.0f * i, 62), 0.8f);
        if (stars[i]) {
            stars[i]->setVisible(false);
            // The stars are children of the row itself, not of contentNode, so moving or hiding
            // contentNode does not carry them along.
            addChild(stars[i].get());
        }
    }
    auto statPanel = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, -56), 1.0f, engine::Vec2(0, 0));
    contentNode->addChild(statPanel.get());
    if (auto box = rowBox("empty_popup.png", "popup_box_color", 191, 62)) {
        box->updateOpacity(0.15f);
        box->tintToColor({0, 0, 0});
        statPanel->addChild(box.get());
    }
    for (std::size_t i = 0; i < statTexts.size(); ++i) {
        statTexts[i] = TextContainer::create("", 3, 0.35f, true, 48, TextContainer::kAlignLeft, TextContainer::kAlignMiddle);
        if (statTexts[i]) {
            statTexts[i]->setPosition(kStatPlaces[i]);
            statPanel->addChild(statTexts[i].get());
        }
    }
    checkMark = QVUtils::createSprite("check_mark.png", engine::Vec2(70, -80));
    if (checkMark) {
        checkMark->setVisible(false);
        contentNode->addChild(checkMark.get());
    }
    inWorkBox = rowBox("empty_popup.png", "popup_box_color", 185, 62);
    if (inWorkBox) {
        inWorkBox->tintToColor({0, 0, 0});
        inWorkBox->updateOpacity(0.4f);
        inWorkBox->setRotation(-30);
        inWorkBox->setVisible(false);
        contentNode->addChild(inWorkBox.get());
    }
    // A placeholder text; updeteInfo() replaces it with the one for the zombie's plant before it
    // shows the band.
    inWorkText = TextContainer::create(TextManager::sharedManager()->localizedStringForKey("TEXT_ARSENAL_ZOMBIE_IN_WORK_0"), 0,
                                       0.5f, true, 200, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
    if (inWorkText) {
        inWorkText->updateColor({251, 255, 129});
        // Band and text are separate nodes, so both get the same rotation and both are shown and
        // hidden together.
        inWorkText->setRotation(-30);
        inWorkText->setVisible(false);
        contentNode->addChild(inWorkText.get());
    }
    countBadge = QVUtils::createSprite("zombie_list_zombie_count_bg.png", engine::Vec2(93, 83));
    if (countBadge) {
        countBadge->setVisible(false);
        contentNode->addChild(countBadge.get(), 1000);
        countText = TextContainer::create("", 3, 0.35f, true, 48, TextContainer::kAlignCenter, TextContainer::kAlignMiddle);
        if (countText) {
            // The text is a child of the badge and is placed in the badge's own coordinates, where
            // half the size is the centre.
            const engine::Size size = countBadge->getContentSize();
            countText->setPosition(size.width / 2, size.height / 2);
            countText->setVisible(false);
            countBadge->addChild(countText.get());
        }
    }
    // A missing head, star, text, box or badge does not fail the build; updeteInfo() and select()
    // test those pointers before they use them.
    return true;
}

// Refills the existing nodes for another zombie. A null zombie changes nothing, so the row goes on
// showing and holding the previous one; letting go of it is clearZombie()'s part.
void ZombieListScrollButton::updeteInfo(const StoredZombiePtr& shown, int32_t count)
{
    if (!shown)
        return;
    qv::log("ZombieId : %d", shown->zombieId);
    const TextManager* texts = TextManager::sharedManager();
    for (std::size_t i = 0; i < statTexts.size(); ++i)
        if (statTexts[i])
            statTexts[i]->updateText(QVUtils::sprintf("%s%d", texts->localizedStringForKey(kStatKeys[i]).c_str(),
                                                      GameData::baseStatOfZombie(*shown, static_cast<int32_t>(i))));
    if (levelText)
        levelText->updateText(texts->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", shown->level));
    zombie = shown;
    // The record decides here, since the row may come from another zombie. A row with selected =
    // true that receives an unmarked zombie is toggled once to false; the mark is not written back
    // because it is already right.
    if (shown->listSelected != selected)
        select(false);

    const bool atWork = shown->atPlant;
    if (inWorkBox)
        inWorkBox->setVisible(atWork);
    if (inWorkText) {
        inWorkText->setVisible(atWork);
        if (atWork)
            inWorkText->updateText(texts->localizedStringForKey(QVUtils::sprintf("TEXT_ARSENAL_ZOMBIE_IN_WORK_%d", shown->plant)));
    }

    // Both the holder and the vector are emptied, otherwise the previous zombie's icons would stay
    // on the card or be added again below.
    skillHolder->removeAllChildren();
    skillIcons.clear();
    for (int32_t skill : shown->skills) {
        const std::string frame = skillIconFrame(skill);
        if (frame.empty())
            continue;
        if (auto icon = QVUtils::createSprite(frame))
            skillIcons.push_back(icon);
    }
    // Positions follow the icons made, not the skill ids, so a skipped id leaves no gap: with
    // three skills of which the second has no picture, the icons stand at x 0 and -25.
    for (std::size_t i = 0; i < skillIcons.size(); ++i) {
        skillIcons[i]->setPosition(-25.0f * static_cast<float>(i), 0);
        skillHolder->addChild(skillIcons[i].get());
    }

    // Quality 3 shows stars 0, 1 and 2; a quality of 5 or more shows the whole row, and 0 or less
    // shows none.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i])
            stars[i]->setVisible(static_cast<int32_t>(i) < shown->quality);

    const std::string headFrame = ZombieInfoForProducts::infoWithZombieId(static_cast<ZombieIds>(shown->zombieId))->headPicture;
    // Without a cached frame of that name the sprite keeps the picture it has.
    if (head && engine::SpriteFrameCache::instance().getSpriteFrameByName(headFrame))
        VorbelUtil::changeFrameForSprite(head.get(), headFrame);

    // A row for a single zombie carries no badge; the number appears from 2 upwards.
    const bool pack = count >= 2;
    if (countBadge)
        countBadge->setVisible(pack);
    if (countText) {
        countText->setVisible(pack);
        if (pack)
            countText->updateText(QVUtils::sprintf("%d", count));
    }
}

// Flips the state instead of setting it, so a caller that wants a certain state must compare
// first, as updeteInfo() does.
void ZombieListScrollButton::select(bool writeMark)
{
    selected = !selected;
    if (checkMark)
        checkMark->setVisible(selected);
    if (background)
        background->tintToColor(selected ? kSelectedColour : kCardColour);
    // After clearZombie() there is no record to mark, and just the row's own look changes.
    if (writeMark && zombie)
        zombie->listSelected = selected;
}

std::shared_ptr<SideScrollButton> SideScrollButton::createWithLevel(int32_t level, int32_t count)
{
    return qv_engine_allocator<SideScrollButton>::allocWith([&](SideScrollButton& button) {
        // The count must be stored before initWithLevel(), which prints it on the badge; set
        // afterwards, the badge would read 0.
        button.count = count;
        return button.initWithLevel(level);
    });
}

bool SideScrollButton::initWithLevel(int32_t shownLevel)
{
    if (!engine::Sprite::init())
        return false;
    level = shownLevel;
    setContentSize(engine::Size(kWidth, kHeight));
    holder = QVUtils::createSprite("empty_popup.png", engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    addChild(holder.get());
    graphic = ButtonGraphics::create(164);
    if (graphic)
        holder->addChild(graphic.get());
    if (auto label = TextContainer::create(TextManager::sharedManager()->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", level), 3,
                                           0.4f, false, 100, TextContainer::kAlignCenter, TextContainer::kAlignMiddle))
        holder->addChild(label.get());
    // The badge sits 10 units inside the corner of the graphic. With the fallback size of 126 by
    // 58 that is x 63 - 10 = 53 and y 29 - 10 = 19.
    const engine::Size size = graphic ? graphic->lookRect.size : engine::Size(kWidth, kHeight);
    if (auto badge = QVUtils::createSprite("zombie_list_zombie_count_bg.png", engine::Vec2(size.width / 2 - 10, size.height / 2 - 10))) {
        holder->addChild(badge.get(), 1000);
        auto number = qv_adopt(engine::Label::createWithBMFont("double_font.fnt", QVUtils::sprintf("%d", count)));
        if (number) {
            number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            number->setScale(0.38f);
            number->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
            badge->addChild(number.get());
        }
    }
    // Comes after the graphic is made, because setActivate() also applies the inactive colour and
    // would otherwise find nothing to tint.
    setActivate(false);
    return true;
}

void SideScrollButton::setActivate(bool isActive)
{
    active = isActive;
    if (graphic)
        graphic->updateBgColor(active ? engine::Color3B{33, 33, 28} : engine::Color3B{70, 70, 66});
}
