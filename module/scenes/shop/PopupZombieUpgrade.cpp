/*
 * Builds a card sprite from a before and an after record of a zombie, and a popup that carries one
 * such card. Both classes come from a static factory that runs a private initialiser through the
 * allocator, and the initialiser returns false when a needed part is missing. The card draws its
 * contents from the after record and uses the before record only to work out gains and a level
 * rise. Its parts are built in a fixed order, since the gain texts are created empty with the
 * properties and filled by the step after. The popup sets its size and scale, runs the base set-up
 * and then hangs the card on the content node.
 */
#include "module/scenes/shop/PopupZombieUpgrade.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "module/data/GameData.h"
#include "module/data/tables/ZombieInfoForCards.h"
#include "module/platform/HardwareDetection.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/ui/ProgressBarController.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

// Row n - 1 belongs to skill n, so the row order is the skill numbering and must not change. The
// numbers in the text keys do not follow it: skill 3 uses NAME_4 and skill 4 uses NAME_3. Skills
// may share a value and a description under different names, as skills 1 and 13 do with value
// index 2.
constexpr UpgradeZombieCard::SkillText kSkillTexts[24] = {
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_1", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_1", 2, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_2", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_2", 3, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_4", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_4", 5, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_3", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_3", 4, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_5", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_5", 6, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_6", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_6", 11, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_7", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_7", 12, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_8", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_8", 13, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_9", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_9", 14, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_10", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_10", 15, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_11", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_11", 16, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_12", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_12", 17, false},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_13", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_1", 2, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_15", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_2", 3, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_19", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_4", 5, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_17", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_3", 4, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_14", "TEXT_ZOMBIE_PROPERTY_SUPERSKILL_DESC_14", 7, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_16", "TEXT_ZOMBIE_PROPERTY_SUPERSKILL_DESC_16", 8, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_20", "TEXT_ZOMBIE_PROPERTY_SUPERSKILL_DESC_20", 10, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_18", "TEXT_ZOMBIE_PROPERTY_SUPERSKILL_DESC_18", 9, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_21", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_13", 0, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_22", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_14", 1, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_23", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_13", 0, true},
    {"TEXT_ZOMBIE_PROPERTY_SKILL_NAME_24", "TEXT_ZOMBIE_PROPERTY_SKILL_DESC_14", 1, true},
};

// The order is the stat index 0 to 4 that is passed to GameData::baseStatOfZombie and that also
// indexes addTexts. Reordering this list alone would put a label beside another property's number.
constexpr const char* kPropertyKeys[5] = {"TEXT_ZOMBIE_PROPERTY_STR", "TEXT_ZOMBIE_PROPERTY_PWR", "TEXT_ZOMBIE_PROPERTY_INT",
                                          "TEXT_ZOMBIE_PROPERTY_AGI", "TEXT_ZOMBIE_PROPERTY_MST"};
// Same index as the keys: three labels in the upper row, two in the lower. Columns are 75 apart,
// and the value at +30 and the gain at +50 have to fit within that step.
constexpr engine::Vec2 kPropertyLabelAt[5] = {{-115, -50}, {-40, -50}, {35, -50}, {-115, -75}, {-40, -75}};
constexpr engine::Color3B kValueColour{215, 235, 125};

// Callers test the result before using it, so a text that cannot be made is left out and the rest
// of the card still appears.
std::shared_ptr<TextContainer> cardText(const std::string& text, int style, float scale, float width, int alignment)
{
    return TextContainer::create(text, style, scale, true, width, alignment, TextContainer::kAlignMiddle);
}

} // namespace

// Skills count from 1 and the table from 0, so skill 24 reads index 23. Any number outside 1 to 24
// gives null, which callers must test for. The pointer refers to the static table and is not to be
// freed.
const UpgradeZombieCard::SkillText* UpgradeZombieCard::skillTextOf(int32_t skill)
{
    return skill >= 1 && skill <= 24 ? &kSkillTexts[skill - 1] : nullptr;
}

std::string UpgradeZombieCard::skillDescription(const StoredZombiesDataObject& zombie, int32_t skill)
{
    const SkillText* row = skillTextOf(skill);
    if (!row)
        return "";
    const float value = zombie.statBonus[static_cast<std::size_t>(row->valueIndex)];
    // Percent skills store a fraction and the cast drops the decimals instead of rounding: 0.125
    // becomes 12.5 and shows as 12. The other skills show the stored value itself, cut the same
    // way.
    const int shown = static_cast<int>(row->percent ? value * 100.0f : value);
    return TextManager::sharedManager()->localizedStringWithNumber(row->descriptionKey, shown);
}

std::shared_ptr<UpgradeZombieCard> UpgradeZombieCard::createWithZombieData(const StoredZombiePtr& before,
                                                                           const StoredZombiePtr& after, bool showGlow)
{
    return qv_engine_allocator<UpgradeZombieCard>::allocWith(
        [&](UpgradeZombieCard& card) { return card.initWithZombieData(before, after, showGlow); });
}

// Only a missing after record or a failed sprite set-up rejects the card. Pictures and texts that
// cannot be created are skipped one by one.
bool UpgradeZombieCard::initWithZombieData(const StoredZombiePtr& before, const StoredZombiePtr& after, bool showGlow)
{
    if (!after || !initWithSpriteFrameName("empty_popup.png"))
        return false;
    // With the anchor at the corner of the empty frame, the children's coordinates count from the
    // card's own position, which is why many of them are negative.
    setAnchorPoint(engine::Vec2(0, 0));
    // Without a before record the after record stands in for it, so every comparison comes out
    // equal: no gains and no level-up title.
    beforeZombie = before ? before : after;
    afterZombie = after;
    const auto info = ZombieInfoForCards::infoWithZombieId(static_cast<ZombieIds>(after->zombieId));
    if (showGlow)
        if (auto glow = QVUtils::createSprite("level_up_glow.png", engine::Vec2(0, 0), 2.0f)) {
            // A full turn ends at the angle where it began, so the endless repeat shows no jump.
            glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.8f, 360)));
            addChild(glow.get());
        }
    backgroundSprite = QVUtils::createSprite("zombie_card_bg_skill.png", engine::Vec2(0, 36));
    if (backgroundSprite) {
        backgroundSprite->setColor(info->themeColor);
        addChild(backgroundSprite.get());
    }
    graphicsSprite = QVUtils::createSprite(info->graphicsPicture, engine::Vec2(0, 115));
    if (graphicsSprite)
        addChild(graphicsSprite.get());
    titleSprite = QVUtils::createSprite(info->titlePicture, engine::Vec2(0, 215));
    if (titleSprite)
        addChild(titleSprite.get());
    if (auto level = cardText(TextManager::sharedManager()->localizedStringWithNumber("TEXT_LEVEL_TEXT_SP", after->level), 3,
                              0.35f, 150, TextContainer::kAlignLeft)) {
        level->setPosition(-112, 215);
        addChild(level.get());
    }
    // addProperties must run before updateAddTexts, because it creates the addTexts entries that
    // updateAddTexts fills. The other way round the gains would find null entries and be skipped.
    addExperienceBar();
    addProperties();
    updateAddTexts();
    addSkills();
    return true;
}

// The bar and the "%d/%d" text share one maximum, looked up for the level of the after record. The
// text is added even if the bar could not be made.
void UpgradeZombieCard::addExperienceBar()
{
    const int32_t most = GameData::sharedData()->GetMaxExpWithLevel(afterZombie->level);
    auto info = ProgressBarInfo::create();
    info->capWidth = 8.5f;
    info->pieceWidth = 10.0f;
    info->maxWidth = 245;
    auto left = QVUtils::createSprite("machine_parts_progress_complete_border.png", engine::Vec2(0, 22), 1.0f,
                                      engine::Vec2(9.0f / 26.0f, 0.5f));
    auto right = QVUtils::createSprite("machine_parts_progress_complete_border.png", engine::Vec2(0, 22), 1.0f,
                                       engine::Vec2(9.0f / 26.0f, 0.5f));
    auto slice = QVUtils::createSprite("machine_parts_progress_complete_slice.png", engine::Vec2(0, 22), 1.0f,
                                       engine::Vec2(0, 0.5f));
    info->leftCapSprite = left;
    info->rightCapSprite = right;
    info->middleSprite = slice;
    exBar = ProgressBarController::createWithProgressBarInfo(info);
    if (exBar) {
        addChild(exBar.get());
        // The cast makes this a float division: 150 of 600 gives 0.25, where whole numbers would
        // give 0. A maximum of zero or less shows an empty bar instead of dividing by it.
        exBar->updateBarWidthInstantlyWithRatio(most > 0 ? static_cast<float>(afterZombie->experience) / most : 0.0f);
    }
    if (auto text = cardText(QVUtils::sprintf("%d/%d", afterZombie->experience, most), 0, 0.35f, 300, TextContainer::kAlignCenter)) {
        text->setPosition(0, 21);
        addChild(text.get());
    }
}

void UpgradeZombieCard::addProperties()
{
    const TextManager* texts = TextManager::sharedManager();
    if (auto quality = cardText(texts->localizedStringForKey("TEXT_ZOMBIE_PROPERTY_QUALITY"), 0, 0.3f, 150, TextContainer::kAlignLeft)) {
        quality->setPosition(-112, -20);
        quality->updateColor(kValueColour);
        addChild(quality.get());
    }
    // Stars start at x 2 and step by 25, so a quality of 3 puts them at 2, 27 and 52. A quality of
    // zero draws none.
    for (int i = 0; i < afterZombie->quality; ++i)
        if (auto star = QVUtils::createSprite("zombie_card_star.png", engine::Vec2(2 + 25.0f * i, -20), 0.85f))
            addChild(star.get());
    for (std::size_t i = 0; i < 5; ++i) {
        const engine::Vec2 at = kPropertyLabelAt[i];
        if (auto label = cardText(texts->localizedStringForKey(kPropertyKeys[i]), 0, 0.3f, 60, TextContainer::kAlignLeft)) {
            label->setPosition(at);
            addChild(label.get());
        }
        const int32_t value = GameData::baseStatOfZombie(*afterZombie, static_cast<int32_t>(i));
        if (auto shown = cardText(QVUtils::sprintf("%d", value), 0, 0.3f, 20, TextContainer::kAlignLeft)) {
            shown->setPosition(at + engine::Vec2(30, 0));
            shown->updateColor(kValueColour);
            addChild(shown.get());
        }
        // Created empty for each property, so that a gain can be written later without building or
        // placing a text. A property without a gain keeps the empty text.
        addTexts[i] = cardText("", 0, 0.3f, 40, TextContainer::kAlignLeft);
        if (addTexts[i]) {
            addTexts[i]->setPosition(at + engine::Vec2(50, 0));
            addTexts[i]->updateColor({60, 251, 5});
            addChild(addTexts[i].get());
        }
    }
}

// Lists the skills of the after record, one row each. The name and description lists grow
// together, so the same index in both belongs to the same row.
void UpgradeZombieCard::addSkills()
{
    skillNameTexts.clear();
    skillDescTexts.clear();
    const TextManager* texts = TextManager::sharedManager();
    for (int32_t skill : afterZombie->skills) {
        const SkillText* row = skillTextOf(skill);
        if (!row)
            continue;
        // The row comes from the number of skills already shown, not from the place in the list,
        // so a skipped skill leaves no gap. For skills 1, 0 and 13 the 0 is skipped, and 13 lands
        // at -135, right below -110.
        const float y = -110.0f - 25.0f * static_cast<float>(skillNameTexts.size());
        auto name = cardText(texts->localizedStringForKey(row->nameKey), 0, 0.3f, 100, TextContainer::kAlignLeft);
        auto description = cardText(skillDescription(*afterZombie, skill), 0, 0.3f, 200, TextContainer::kAlignLeft);
        if (!name || !description)
            continue;
        name->setPosition(-115, y);
        name->updateColor(kValueColour);
        description->setPosition(-35, y);
        addChild(name.get());
        addChild(description.get());
        skillNameTexts.push_back(name);
        skillDescTexts.push_back(description);
    }
    // Tests the rows really shown, so a zombie whose skills were all skipped also gets the "none"
    // text.
    if (skillNameTexts.empty())
        if (auto none = cardText(texts->localizedStringForKey("TEXT_ZOMBIE_PROPERTY_SKILL_NONE"), 0, 0.3f, 200, TextContainer::kAlignLeft)) {
            none->setPosition(-115, -110);
            addChild(none.get());
        }
}

// Compares the two records stat by stat. Only a rise is written: 12 to 15 shows "+3", while an
// equal or lower value leaves the text empty.
void UpgradeZombieCard::updateAddTexts()
{
    for (std::size_t i = 0; i < 5; ++i) {
        const int32_t b = GameData::baseStatOfZombie(*beforeZombie, static_cast<int32_t>(i));
        const int32_t a = GameData::baseStatOfZombie(*afterZombie, static_cast<int32_t>(i));
        if (b < a && addTexts[i])
            addTexts[i]->updateText(QVUtils::sprintf("+%d", a - b));
    }
    if (beforeZombie->level >= afterZombie->level)
        return;
    levelUpTitle = QVUtils::createSprite("levelup_title.png");
    if (!levelUpTitle)
        return;
    // Hidden until the Show action runs, or the title would already stand still on the card during
    // the 0.2 second delay.
    levelUpTitle->setVisible(false);
    addChild(levelUpTitle.get());
    // The title appears after 0.2 seconds and rises 130 units over 1.2 seconds. Its fade runs
    // beside the rise, from 0.8 to 1.3 seconds after the start, so it is gone from sight before
    // RemoveSelf detaches it at 1.4.
    levelUpTitle->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::Show::create(),
        engine::Spawn::create(engine::MoveBy::create(1.2f, engine::Vec2(0, 130)),
                              engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeOut::create(0.5f))),
        engine::RemoveSelf::create()));
}

std::shared_ptr<PopupZombieUpgrade> PopupZombieUpgrade::createWithZombieData(const StoredZombiePtr& before,
                                                                             const StoredZombiePtr& after)
{
    return qv_engine_allocator<PopupZombieUpgrade>::allocWith(
        [&](PopupZombieUpgrade& popup) { return popup.initWithZombieData(before, after); });
}

bool PopupZombieUpgrade::initWithZombieData(const StoredZombiePtr& before, const StoredZombiePtr& after)
{
    popupType = shoppopup::kUpgradeResult;
    popupSize = engine::Size(880, 636);
    if (HardwareDetection::platformType() == HardwareDetection::kPlatformPhone) {
        popupScale = HardwareDetection::contentScale();
        openOffset = engine::Vec2(0, 0);
    } else {
        // The layout is drawn for a window height of 768: that height gives scale 1, and 1536
        // gives 2.
        popupScale = HardwareDetection::realWinSize().height / 768.0f;
        openOffset = engine::Vec2(0, -20);
    }
    // The base version is named explicitly because this class overrides init() to return false; a
    // plain init() call would make every popup fail.
    if (!PopupController::init())
        return false;
    contentRoot->setPosition(0, 0);
    card = UpgradeZombieCard::createWithZombieData(before, after, true);
    // A null after record ends up here: the card is refused, and the popup with it.
    if (!card)
        return false;
    contentRoot->addChild(card.get());
    return true;
}

void PopupZombieUpgrade::animateInComplete()
{
    PopupController::animateInComplete();
    // Raised only once the opening animation is done, so this class does not ask for closing on
    // outside touches while the popup is still moving in.
    closesOnOutsideTouch = true;
}
