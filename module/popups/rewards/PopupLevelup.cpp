/*
 * Shows what the next player level unlocks, as a row or two of pictures that pop in one after
 * another and can then be tapped for a hint. The level's data gives item ids; lookOf turns each id
 * into a Look of pictures, offsets and a kind, and the kind then selects the texts and extra
 * marks. PopupLevelup::init collects the items first, because position and scale depend on their
 * final number, then gives each a timed action sequence. That sequence fires the star burst, grows
 * the item and finally registers its button, whose id leads buttonClicked back to the item.
 */
#include "module/popups/rewards/PopupLevelup.h"

#include <cmath>
#include <cstdlib>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/render/Label.h"
#include "module/data/GameData.h"
#include "module/platform/HardwareDetection.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/DataNode.h"
#include "module/util/QVAllocator.h"
#include "module/util/SoundPlayer.h"
#include "module/util/TextContainer.h"
#include "module/util/TextManager.h"

namespace {

// lrand48 yields 0 to 2^31 - 1, so dividing by 2^31 gives a value from 0 up to but not including
// 1. The callers stretch it: 2 * draw - 1 covers -1 to 1.
double unitDraw() { return static_cast<double>(lrand48()) / 2147483648.0; }

// Product 7 with picture 2 gives "product_icon_7_2.png".
std::string productPicture(int product, int picture)
{
    return "product_icon_" + std::to_string(product) + "_" + std::to_string(picture) + ".png";
}

LevelupItem::Look productLook(int product)
{
    LevelupItem::Look look;
    look.mainPicture = productPicture(product, 1);
    look.kind = 2;
    return look;
}

// Products in the `single` list show picture 1 alone; the empty second name makes addPicture skip
// it. The others show pictures 2 and 3 side by side, usually at -20 and 20, with wider or tighter
// spacing for products 1 and 2: product 2 gets -30 and 15.
LevelupItem::Look upgradeLook(int product)
{
    LevelupItem::Look look;
    look.kind = 3;
    look.badge = false;
    static const std::vector<int> single{4, 6, 11, 13, 18, 20, 25, 27, 29, 30, 31, 35, 37};
    if (std::find(single.begin(), single.end(), product) != single.end()) {
        look.mainPicture = productPicture(product, 1);
        return look;
    }
    look.mainPicture = productPicture(product, 2);
    look.secondPicture = productPicture(product, 3);
    look.mainOffset = engine::Vec2(product == 1 || product == 2 ? -30.0f : -20.0f, 0);
    look.secondOffset = engine::Vec2(product == 2 ? 15.0f : 20.0f, 0);
    return look;
}

// Callers that need another kind overwrite the 5 afterwards, as the mysterious ids do.
LevelupItem::Look zombieLook(const std::string& picture)
{
    LevelupItem::Look look;
    look.mainPicture = picture;
    look.mainOffset = engine::Vec2(0, 8);
    look.kind = 5;
    return look;
}

} // namespace

// Maps the id ranges of the level data to looks; each range subtracts its own base to get a number
// starting at 1, or an index starting at 0. An id outside the ranges, such as 1 or 117, returns a
// Look with its defaults untouched.
LevelupItem::Look LevelupItem::lookOf(LevelupItemIds value)
{
    Look look;
    if (value == 2 || value == 3) {
        look.mainPicture = value == 2 ? "levelup_icon_free_catching.png" : "levelup_icon_leaderboards.png";
        look.kind = value == 2 ? 6 : 7;
        look.badge = look.shadow = false;
    } else if (value == 4) {
        look.mainPicture = "rank_levelup_icon.png";
        look.kind = 8;
    } else if (value == 5) {
        look.mainPicture = "slot_first_object.png";
        look.kind = 9;
        look.mainScale = 0.9f;
    } else if (value >= 6 && value <= 15) {
        static const char* equipment[] = {"equipment_icon_harpoon2.png", "equipment_icon_harpoon3.png", "equipment_icon_trap.png",
                                          "equipment_icon_trap_flying.png", "equipment_icon_net_gun.png",
                                          "equipment_icon_tranquilizer.png", "equipment_icon_jetpack.png", "equipment_icon_tesla.png",
                                          "equipment_icon_jetpack_city.png", "equipment_icon_freezegun.png"};
        // Id 6 reads the first name and id 15 the tenth and last. The range in the condition and
        // the length of the table must change together, or the index runs past the end.
        look.mainPicture = equipment[value - 6];
        look.kind = 1;
        look.mainScale = 0.8f;
    } else if (value >= 16 && value <= 53) {
        // Ids 16 to 53 are products 1 to 38; the next range, 54 to 91, gives the upgrades of the
        // same 38 products.
        look = productLook(value - 15);
    } else if (value >= 54 && value <= 91) {
        look = upgradeLook(value - 53);
    } else if (value >= 92 && value <= 116) {
        // Ids 92 to 116 become zombies 1 to 25. The first three use the "_2" frame: 92 gives
        // "machine_zombie_1_2.png", while 95 gives "machine_zombie_4.png".
        const int n = value - 91;
        look = zombieLook(n <= 3 ? "machine_zombie_" + std::to_string(n) + "_2.png" : "machine_zombie_" + std::to_string(n) + ".png");
    } else if (value >= 118 && value <= 122) {
        const int k = value - 117;
        look = zombieLook("machine_zombie_Mysterious_" + std::to_string(k) + ".png");
        // Replaces the 5 set by zombieLook. Kind 10 makes initWithItemId draw the picture in black
        // under a question mark, which marks[k - 1] places for each of the five pictures.
        look.kind = 10;
        static const engine::Vec2 marks[] = {{0, 6}, {0, 10}, {-4, 10}, {0, 11}, {0, 15}};
        look.questionOffset = marks[k - 1];
    } else if (value == 123) {
        look = zombieLook("machine_zombie_101_2.png");
    } else if (value >= 124 && value <= 150) {
        if (value == 130 || value == 137 || value == 144)
            return zombieLook(value == 130 ? "machine_zombie_102_2.png" : value == 137 ? "machine_zombie_103_2.png" : "machine_zombie_104_2.png");
        // Pairs of product and upgrade for products 39 to 50, a zombie after the pairs of 41, 44 and 47.
        const int offset = value - 124 - (value > 130) - (value > 137) - (value > 144);
        // Each zombie id already passed is taken out of the offset, so the pairs stay aligned. Id
        // 131 gives 131 - 124 - 1 = 6, product 42; id 150 gives 26 - 3 = 23, product 50. An even
        // offset is the product itself, an odd one its upgrade.
        const int product = 39 + offset / 2;
        if (offset % 2 == 0)
            return productLook(product);
        look.mainPicture = productPicture(product, 2);
        look.secondPicture = productPicture(product, 3);
        look.mainOffset = engine::Vec2(-20, 0);
        look.secondOffset = engine::Vec2(20, 0);
        look.kind = 3;
        look.badge = false;
    }
    return look;
}

// Kind 4 and unknown kinds give an empty key, which initWithItemId turns into an empty title
// without asking the text manager. A new kind needs a case here and in descriptionKeyOfKind.
std::string LevelupItem::titleKeyOfKind(int32_t kind)
{
    switch (kind) {
    case 1: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_EQUIPMENT";
    case 2: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_PRODUCT";
    case 3: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_UPGRADE";
    case 5: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_ZOMBIE";
    case 6: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_DROID";
    case 7: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_LEADERBOARDS";
    case 8: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_RANK_UNLOCKED";
    case 9: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_CHALLENGES_UNLOCKED";
    case 10: return "TEXT_LEVEL_UP_DESCRIPTION_TITLE_MYSTERIOUS_UNLOCKED";
    default: return "";
    }
}

std::string LevelupItem::descriptionKeyOfKind(int32_t kind)
{
    switch (kind) {
    case 1: return "TEXT_LEVEL_UP_DESCRIPTION_EQUIPMENT";
    case 2: return "TEXT_LEVEL_UP_DESCRIPTION_PRODUCT";
    case 3: return "TEXT_LEVEL_UP_DESCRIPTION_UPGRADE";
    case 5: return "TEXT_LEVEL_UP_DESCRIPTION_ZOMBIE";
    case 6: return "TEXT_LEVEL_UP_DESCRIPTION_DROID";
    case 7: return "TEXT_LEVEL_UP_DESCRIPTION_LEADERBOARDS";
    case 8: return "TEXT_LEVEL_UP_DESCRIPTION_RANK_UNLOCKED";
    case 9: return "TEXT_LEVEL_UP_DESCRIPTION_CHALLENGES_UNLOCKED";
    case 10: return "TEXT_LEVEL_UP_DESCRIPTION_MYSTERIOUS_UNLOCKED";
    default: return "";
    }
}

// init must come first: it creates the title label that initWithItemId fills, and the glow that
// has to lie beneath the pictures added later.
std::shared_ptr<LevelupItem> LevelupItem::createWithItemId(LevelupItemIds value)
{
    return qv_engine_allocator<LevelupItem>::allocWith([value](LevelupItem& item) { return item.init() && item.initWithItemId(value); });
}

bool LevelupItem::init()
{
    if (!QVBase<engine::Sprite>::init())
        return false;
    if (auto glow = QVUtils::createSprite("big_icon_glow.png")) {
        glow->setOpacity(102);
        addChild(glow.get());
    }
    titleLabel = TextContainer::create("", 0, 0.4f, false, 180);
    if (titleLabel) {
        titleLabel->setPosition(0, -80);
        addChild(titleLabel.get(), 1);
    }
    return true;
}

// Children are added from back to front: badge, shadow, main picture, then the second picture. The
// question mark and the upgrade marker get higher orders, so they stay on top whatever the
// sequence.
bool LevelupItem::initWithItemId(LevelupItemIds value)
{
    const Look look = lookOf(value);
    kind = look.kind;
    const TextManager* texts = TextManager::sharedManager();
    const std::string titleKey = titleKeyOfKind(kind);
    if (titleLabel)
        titleLabel->updateText(titleKey.empty() ? "" : texts->localizedStringForKey(titleKey));
    const std::string descriptionKey = descriptionKeyOfKind(kind);
    // Kept on the item rather than shown; buttonClicked puts it in the hint when the item is
    // tapped.
    description = descriptionKey.empty() ? "" : texts->localizedStringForKey(descriptionKey);
    if (look.badge)
        if (auto badge = QVUtils::createSprite("levelup_icon_new.png", engine::Vec2(0, 104)))
            addChild(badge.get()); // under the pictures, whose tops may reach it
    const auto addPicture = [this, &look](const std::string& frame, const engine::Vec2& offset, float scale) {
        if (frame.empty())
            return;
        // The shadow is the same frame in black at 51 of 255, a fifth of full opacity, shifted 3
        // right and 4 down. It is added before its picture so that it lies underneath.
        if (look.shadow)
            if (auto shade = QVUtils::createSprite(frame, offset + engine::Vec2(3, -4), scale)) {
                shade->setColor(engine::Color3B(0, 0, 0));
                shade->setOpacity(51);
                addChild(shade.get());
            }
        if (auto picture = QVUtils::createSprite(frame, offset, scale)) {
            if (look.kind == 10)
                picture->setColor(engine::Color3B(0, 0, 0));
            addChild(picture.get());
        }
    };
    addPicture(look.mainPicture, look.mainOffset, look.mainScale);
    if (look.kind == 10)
        if (auto* mark = engine::Label::createWithBMFont("double_font.fnt", "?", engine::TextHAlignment::CENTER)) {
            mark->setAnchorPoint(engine::Vec2(0.5f, 0.4f));
            mark->setScale(0.8f);
            mark->setColor(PopupController::normalTextColor());
            mark->setPosition(look.questionOffset);
            addChild(mark, 1);
        }
    // mainScale applies to the main picture alone. For looks with one picture the name is empty
    // and this call adds nothing.
    addPicture(look.secondPicture, look.secondOffset, 1.0f);
    if (look.kind == 3)
        if (auto marker = QVUtils::createSprite("levelup_icon_product_upgrade.png", engine::Vec2(50, 50)))
            addChild(marker.get(), 2);
    return true;
}

std::shared_ptr<PopupLevelup> PopupLevelup::create()
{
    return qv_engine_allocator<PopupLevelup>::allocWith([](PopupLevelup& popup) { return popup.init(); });
}

// Four items shrink to fit one row; five or more shrink further for the two rows of itemPosition.
// Both functions must be given the same count.
float PopupLevelup::itemScale(std::size_t count) { return count <= 3 ? 1.0f : count == 4 ? 0.8f : 0.7f; }

// Up to four items share one centred row: three stand at -230, 0 and 230, four at -240, -80, 80
// and 240. Beyond four, the first three fill the upper row at -180, 0 and 180. A fifth item makes
// the lower row -90 and 90; with six it repeats the upper row's columns.
engine::Vec2 PopupLevelup::itemPosition(std::size_t index, std::size_t count)
{
    const auto i = static_cast<float>(index);
    if (count <= 4) {
        const float spacing = count <= 3 ? 230.0f : 160.0f;
        return engine::Vec2(std::round(spacing * i - spacing * (static_cast<float>(count) - 1) / 2), -40);
    }
    constexpr float spacing = 180;
    if (index < 3)
        return engine::Vec2(std::round(spacing * (i - 1)), 30);
    if (count == 6)
        return engine::Vec2(std::round(spacing * (i - 4)), -130);
    return engine::Vec2(index == 3 ? -90.0f : 90.0f, -130);
}

bool PopupLevelup::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(720, 510);
    openOffset.y = -40;
    if (!PopupController::init())
        return false;
    const int32_t level = GameData::sharedData()->playerLevel();
    // The popup works one level ahead of the stored one: with playerLevel at 7, both the badge and
    // the unlock list are for level 8.
    newLevel = level + 1;

    auto title = popup_pieces::holderSprite(engine::Vec2(0, 245));
    // The title starts at scale 0 and springs open after a quarter second, to 0.8 on a phone.
    // Everything added to it below grows along, and order 5 keeps it above the items (2) and the
    // stars (3).
    title->setScale(0);
    const bool phone = HardwareDetection::platformType() == popup_pieces::kPhone;
    title->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f),
                                              engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, phone ? 0.8f : 1.0f))));
    for (const char* frame : {"levelup_title_bg.png", "levelup_title.png"})
        if (auto picture = QVUtils::createSprite(frame))
            title->addChild(picture.get());
    if (auto glow = QVUtils::createSprite("big_icon_glow.png", engine::Vec2(0, -80), 0.8f)) {
        glow->setOpacity(178);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(3.0f, 360.0f)));
        title->addChild(glow.get());
    }
    if (auto badge = QVUtils::createSprite("levelup_number_bg.png", engine::Vec2(0, -80), 0.9f))
        title->addChild(badge.get());
    if (auto* number = engine::Label::createWithBMFont("double_font.fnt", std::to_string(newLevel), engine::TextHAlignment::CENTER)) {
        number->setAnchorPoint(engine::Vec2(0.5f, 0.38f));
        number->setScale(0.7f);
        number->setPosition(0, -80);
        title->addChild(number, 1);
    }
    contentRoot->addChild(title.get(), 5);

    // A level without data leaves the list empty and the popup still opens with its title. Null
    // entries and items that could not be made are left out here, so the layout below has no gaps.
    if (const auto unlocks = LevelProgressionData::levelProgressionDataForLevel(newLevel))
        for (const auto& value : unlocks->unlockedItemIds)
            if (value)
                if (auto item = LevelupItem::createWithItemId(value->intValue()))
                    items.push_back(item);
    // The callbacks run from actions on items the popup itself holds. A strong pointer in them
    // could keep the popup alive through its own children, and a weak one simply does nothing once
    // it is gone.
    qv_weak<PopupLevelup> self = weakSelf<PopupLevelup>();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::shared_ptr<LevelupItem>& item = items[i];
        const engine::Vec2 at = itemPosition(i, items.size());
        item->setPosition(at);
        item->setScale(0);
        contentRoot->addChild(item.get(), 2);
        const int32_t index = static_cast<int32_t>(i);
        // Item i waits 1.0 + 0.4 * i seconds and grows for 0.4, so each starts as the one before
        // it finishes: 1.0, 1.4, 1.8. The burst comes at the start of the growth. The button is
        // registered only at the end, so an item still growing cannot be tapped.
        item->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.0f + 0.4f * static_cast<float>(i)), engine::CallFunc::create([self, at] {
                if (auto popup = self.lock())
                    popup->addParticleExplosionAtPosition(at);
            }),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.4f, itemScale(items.size()))), engine::CallFunc::create([self, index] {
                if (auto popup = self.lock())
                    popup->registerItemButton(index);
            })));
    }
    return true;
}

void PopupLevelup::registerItemButton(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(items.size()))
        return;
    const std::shared_ptr<LevelupItem>& item = items[static_cast<std::size_t>(index)];
    std::shared_ptr<ButtonGraphics> look = ButtonGraphics::create(1);
    if (!look)
        return;
    // The button's graphics sit at the item's place on order 1, just below the item on order 2.
    look->setPosition(item->getPosition());
    contentRoot->addChild(look.get(), 1);
    std::shared_ptr<ButtonData> button = ButtonData::create();
    // The item is the look's content: a press shrinks its pictures.
    button->updateButtonWithSize(engine::Rect(-75, -75, 150, 150), look, item, kFirstItemButtonId + index);
    addButtonData(button);
}

// One sound and up to twelve stars per call. If the star picture cannot be made, the rest of the
// burst is dropped.
void PopupLevelup::addParticleExplosionAtPosition(const engine::Vec2& p)
{
    SoundPlayer::sharedPlayer()->playGlobalSoundWithFile("level_up_items.aifc", 1.0f);
    for (int n = 0; n < 12; ++n) {
        std::shared_ptr<engine::Sprite> star = QVUtils::createSprite("levelup_star_particle.png");
        if (!star)
            return;
        // Each star starts within 6 units of the centre on both axes and is tilted by up to 20
        // degrees either way.
        const auto dx = static_cast<float>((2 * unitDraw() - 1) * 6);
        const auto dy = static_cast<float>((2 * unitDraw() - 1) * 6);
        star->setPosition(p + engine::Vec2(dx, dy));
        star->setRotation(static_cast<float>((2 * unitDraw() - 1) * 20));
        star->setScale(0);
        contentRoot->addChild(star.get(), 3);
        const auto life = static_cast<float>(0.8 + 0.3 * unitDraw());
        const auto size = static_cast<float>(0.5 + 0.5 * unitDraw());
        // The target lies 100 to 200 units from the centre at a random angle, so the stars spread
        // as a ring rather than a square.
        const double r = 100 + 100 * unitDraw();
        const double a = 2 * M_PI * unitDraw();
        const engine::Vec2 to = p + engine::Vec2(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)));
        // The draw covers -0.1 to 0.1 and negative values become 0, so about half the stars leave
        // at once and the rest follow within a tenth of a second.
        const float wait = std::max(0.0f, static_cast<float>((2 * unitDraw() - 1) * 0.1));
        // Growth, flight and fade run side by side. With a life of 1.0 the fade lasts from 0.8 to
        // 0.9 and the star is then removed, just before its flight would end. Life is at least
        // 0.8, so the delay of life - 0.2 stays positive; shortening life below 0.2 would break
        // that.
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::Spawn::create(engine::EaseSineInOut::create(engine::ScaleTo::create(0.1f, size)),
                                  engine::EaseOut::create(engine::MoveTo::create(life, to), 3.0f),
                                  engine::Sequence::create(engine::DelayTime::create(life - 0.2f), engine::FadeTo::create(0.1f, 0),
                                                           engine::RemoveSelf::create()))));
    }
}

void PopupLevelup::buttonClicked(int32_t buttonId, const std::shared_ptr<TouchPointInfo>& touchPoint, const std::shared_ptr<ButtonData>&)
{
    // Undoes the id given in registerItemButton; other ids fall outside the range and are ignored.
    // A touch that has just closed a hint bubble opens no new one, so tapping an item again can
    // dismiss its hint.
    const int32_t i = buttonId - kFirstItemButtonId;
    if (i < 0 || i >= static_cast<int32_t>(items.size()) || (touchPoint && touchPoint->closedHintBubbles))
        return;
    const std::shared_ptr<LevelupItem>& item = items[static_cast<std::size_t>(i)];
    // The point is 96 units above the centre in the item's own space, so it follows the item's
    // scale: at 0.7 it ends up about 67 units above.
    addLevelUpItemHintWithText(item->description, item->convertToWorldSpaceAR(engine::Vec2(0, 96)));
}
