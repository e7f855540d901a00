/*
 * Shows 25 bosses as five area pages of five cards each, opened by tabs and scrolled sideways.
 * init builds the frame, the scroll area and the tabs, then opens the swamp page. A tap arrives in
 * touchEndedWithTouchInfo, which either shows a level hint or has addOneNode rebuild the page
 * before the tab selection moves. Cards are drawn from the game data's boss record on each
 * rebuild, so a changed record shows only after the next one. The boss_challenge helpers do the
 * range checks for that record's arrays, with bosses counted from 1 and areas from 0.
 */
#include "module/popups/challenge/PopupBossChallenge.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "module/data/GameData.h"
#include "module/data/GameDataRecords.h"
#include "module/guide/TutorialLayer.h"
#include "module/popups/PopupPieces.h"
#include "module/popups/challenge/ChallengePieces.h"
#include "module/popups/rewards/RewardTables.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/MaskedContainer.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/ScrollController.h"
#include "module/ui/TouchPointInfo.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"

#include <cmath>

using challenge_pieces::localized;
using popup_pieces::spriteOrEmpty;

namespace {

// Indexed by boss number less 1: boss 1 has 20 seconds, boss 12 has 90. An entry left out would
// become 0, a limit that no recorded time can meet.
constexpr std::array<int32_t, boss_challenge::kBosses> kLimitSeconds{
    20, 25, 25, 25, 40, 30, 30, 40, 50, 60, 40, 90, 45, 50, 60, 50, 50, 50, 40, 60, 60, 60, 60, 60, 60,
};
/// Bosses' record slots hold 0 until a first kill is timed (the record's construction value) and 180000
/// once a battle ran out: neither is a time.
constexpr int32_t kNeverTimed = 180000;
// Boss 1 is actor template 42, so boss 25 is template 66.
constexpr int32_t kFirstBossTemplate = 42;

constexpr engine::Color3B kGreyText{217, 217, 217};
constexpr engine::Color3B kYellow{255, 255, 0};
constexpr engine::Color3B kUnselectedTab{70, 70, 66};
constexpr engine::Color3B kSelectedTab{0, 150, 200};

/// The player level from which each area opens (swamp, beach, snow, city, lagoon).
constexpr std::array<int32_t, 5> kAreaLevels{0, 18, 32, 48, 68};

std::shared_ptr<TextContainer> caption(const std::string& value, int style, float scale, const engine::Color3B& colour,
                                       const engine::Vec2& at, engine::Node* parent)
{
    auto node = TextContainer::create(value, style, scale, false);
    if (!node)
        return nullptr;
    node->updateColor(colour);
    node->setPosition(at);
    parent->addChild(node.get(), 2);
    return node;
}

} // namespace

// Turns a tab id into an index from 0 to 4. The swamp and unknown ids both give 0, which keeps the
// result valid as an index into kAreaLevels.
int32_t getindexForRankingData(int32_t area)
{
    switch (area) {
    case BossButtonBeach: return 1;
    case BossButtonSnow: return 2;
    case BossButtonCity: return 3;
    case BossButtonLagoon: return 4;
    default: return 0;
    }
}

namespace boss_challenge {

int32_t limitSeconds(int boss) { return boss >= 1 && boss <= kBosses ? kLimitSeconds[static_cast<std::size_t>(boss - 1)] : 0; }

int32_t bestTime(const BossChallengeInfo& record, int boss)
{
    if (boss < 1 || boss > kBosses)
        return 0;
    const int32_t best = record.bestResults[static_cast<std::size_t>(boss - 1)];
    // Both markers come back as 0, so callers need a single test for "no time". Times are in
    // milliseconds.
    return best > 0 && best < kNeverTimed ? best : 0;
}

bool beatenInTime(const BossChallengeInfo& record, int boss)
{
    const int32_t best = bestTime(record, boss);
    // The limit itself still counts: for boss 1 a time of 20000 passes and 20001 does not. The
    // test for 0 is needed because an untimed boss would otherwise be below every limit.
    return best > 0 && best < limitSeconds(boss) * 1000 + 1;
}

// The claim flags of the 25 bosses and then of the five areas share the record's flag row.
bool rewardClaimed(const BossChallengeInfo& record, int boss)
{
    return boss >= 1 && boss <= kBosses && record.milestonesClaimed[static_cast<std::size_t>(boss - 1)];
}

void setRewardClaimed(BossChallengeInfo& record, int boss)
{
    // Numbers outside 1 to 25 are ignored; without the check, 26 would set the flag of the first
    // area.
    if (boss >= 1 && boss <= kBosses)
        record.milestonesClaimed[static_cast<std::size_t>(boss - 1)] = true;
}

bool milestoneClaimed(const BossChallengeInfo& record, int areaIndex)
{
    // Areas count from 0, unlike bosses: area 0 uses flag 25 and area 4 uses flag 29, right after
    // the bosses' flags 0 to 24.
    return areaIndex >= 0 && areaIndex < kAreas && record.milestonesClaimed[static_cast<std::size_t>(kBosses + areaIndex)];
}

void setMilestoneClaimed(BossChallengeInfo& record, int areaIndex)
{
    if (areaIndex >= 0 && areaIndex < kAreas)
        record.milestonesClaimed[static_cast<std::size_t>(kBosses + areaIndex)] = true;
}

} // namespace boss_challenge

// --- Tabs ---

std::shared_ptr<BossChallengeTabBtn> BossChallengeTabBtn::createWithItemId(int32_t itemId)
{
    return qv_engine_allocator<BossChallengeTabBtn>::allocWith([itemId](BossChallengeTabBtn& tab) { return tab.initWithItemId(itemId); });
}

bool BossChallengeTabBtn::initWithItemId(int32_t id)
{
    // Stored before init, which picks the title and colours by this id.
    itemId = id;
    return init();
}

bool BossChallengeTabBtn::init()
{
    // The engine's frame set-up calls init again: that inner call is the plain sprite's.
    if (settingUp)
        return engine::Sprite::init();
    if (!challenge_pieces::initOnEmptyFrame(*this, settingUp))
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    tabContent = qv_adopt(engine::Node::create());
    tabContent->setAnchorPoint(engine::Vec2(0, 0));
    addChild(tabContent.get());
    tabBackground = ButtonGraphics::create(165);
    if (tabBackground)
        tabContent->addChild(tabBackground.get());
    auto labels = qv_adopt(engine::Node::create());
    addChild(labels.get(), 1);
    static const std::array<const char*, 5> kTitles{"TEXT_BOSS_BUTTON_TITLE_SWAMP", "TEXT_BOSS_BUTTON_TITLE_BEACH", "TEXT_BOSS_BUTTON_TITLE_SNOW",
                                                    "TEXT_BOSS_BUTTON_TITLE_CITY", "TEXT_BOSS_BUTTON_TITLE_LAGOON"};
    // Area ids are whole hundreds, and the index is the hundreds less 1: id 300 gives 2, the snow
    // title and its opening level. Other ids get an empty label, kept in tabLabel.
    if (itemId % 100 == 0 && itemId >= BossButtonSwamp && itemId <= BossButtonLagoon) {
        const int index = itemId / 100 - 1;
        auto title = TextContainer::create(localized(kTitles[static_cast<std::size_t>(index)]), 11, 0.36f, false);
        if (title) {
            labels->addChild(title.get());
            // An area is grey up to the level before it opens.
            if (index > 0 && GameData::sharedData()->playerLevel() < kAreaLevels[static_cast<std::size_t>(index)])
                title->updateColor(engine::Color3B(166, 166, 166));
        }
        if (itemId == BossButtonSwamp && tabBackground) {
            tabBackground->updateBgColor(kUnselectedTab);
            tabBackground->updateBgOpacity(0.1f);
        }
    } else {
        tabLabel = TextContainer::create("", 11, 0.36f, false);
        if (tabLabel)
            labels->addChild(tabLabel.get());
    }
    tabOverlay = spriteOrEmpty(popup_pieces::kEmptyFrame, engine::Vec2(0, 20), engine::Vec2(0, 0));
    addChild(tabOverlay.get(), 2);
    return true;
}

// Flips the selection instead of setting it, so callers must call it once on the tab that loses
// the selection and once on the one that gains it. The flag changes even when there is no
// background to recolour.
void BossChallengeTabBtn::seltab()
{
    const bool wasSelected = selected;
    selected = !selected;
    if (!tabBackground)
        return;
    tabBackground->updateBgColor(wasSelected ? kUnselectedTab : kSelectedTab);
    tabBackground->updateBgOpacity(wasSelected ? 0.1f : 1.0f);
}

// --- Set-up ---

std::shared_ptr<PopupBossChallenge> PopupBossChallenge::createPopupBossChallenge(const std::shared_ptr<TutorialLayer>& tutorialLayer)
{
    return qv_engine_allocator<PopupBossChallenge>::allocWith([&](PopupBossChallenge& popup) {
        popup.tutorialLayer = tutorialLayer;
        return popup.init();
    });
}

bool PopupBossChallenge::init()
{
    // Comes first because it runs the base set-up; the content node used below is needed by the
    // scroll area and the tab layer.
    if (!initBossChallengeFrame(*this))
        return false;
    tabWidth = 149;
    tabHeight = 67;

    // Half the page height would centre the mask vertically; the 46 points less move it down,
    // leaving room for the tabs above.
    const challenge_pieces::FramedScrollArea area = challenge_pieces::addFramedScrollArea(*this, kPageWidth, kPageHeight, kPageHeight / 2 - 46, true);
    if (!area.mask)
        return false;
    pageMask = area.mask;
    pageHolder = area.holder;
    pageScroll = area.scroll;

    tabLayer = qv_adopt(engine::Node::create());
    tabLayer->setAnchorPoint(engine::Vec2(0, 0));
    // The tab layer lies far above the mask, which sits at order 1, so tabs and hints are drawn
    // over the page.
    contentRoot->addChild(tabLayer.get(), 100);
    for (auto* page : {&swampPage, &beachPage, &snowPage, &cityPage, &lagoonPage}) {
        *page = qv_adopt(engine::Node::create());
        (*page)->setAnchorPoint(engine::Vec2(0, 0));
    }

    tabs.clear();
    // The order matters: addTabButtonWithId places each tab by how many exist already and selects
    // the first, which has to match the area opened below.
    for (int32_t id : {BossButtonSwamp, BossButtonBeach, BossButtonSnow, BossButtonCity, BossButtonLagoon})
        addTabButtonWithId(id);
    currentArea = BossButtonSwamp;
    addOneNode(BossButtonSwamp);

    caption(localized("TEXT_TO_COMPLETE_DEGREE"), 11, 0.35f, kGreyText, engine::Vec2(-380, -233), contentRoot.get());
    caption(localized("TEXT_COMPLETE_REWARD"), 11, 0.35f, kGreyText, engine::Vec2(-380, -263), contentRoot.get());
    return true;
}

void PopupBossChallenge::addTabButtonWithId(int32_t id)
{
    auto tab = BossChallengeTabBtn::createWithItemId(id);
    if (!tab)
        return;
    tabLayer->addChild(tab.get());
    static const std::array<engine::Vec2, 5> kPlaces{engine::Vec2(-333, 176), engine::Vec2(-164, 176), engine::Vec2(5, 176),
                                                     engine::Vec2(170, 176), engine::Vec2(338, 176)};
    // A tab beyond the fifth would share the last place instead of reading past the array.
    const std::size_t slot = std::min<std::size_t>(tabs.size(), kPlaces.size() - 1);
    tab->setPosition(kPlaces[slot]);
    // A new tab is unselected, so one flip selects it.
    if (tabs.empty())
        tab->seltab();
    tabs.push_back(tab);
}

std::shared_ptr<engine::Node> PopupBossChallenge::pageOf(int32_t area) const
{
    switch (area) {
    case BossButtonSwamp: return swampPage;
    case BossButtonBeach: return beachPage;
    case BossButtonSnow: return snowPage;
    case BossButtonCity: return cityPage;
    case BossButtonLagoon: return lagoonPage;
    default: return nullptr;
    }
}

// --- Pages and cards ---

void PopupBossChallenge::addOneNode(int32_t area)
{
    // Only detaches the pages; the popup's page members still own them, so they can be filled and
    // shown again.
    for (const auto& page : shownPages)
        page->removeFromParent();
    shownPages.clear();
    if (const auto page = pageOf(area)) {
        page->removeAllChildren();
        // Gives the first boss of the area: id 100 starts at boss 1, id 300 at boss 11, and the
        // page then holds bosses 11 to 15.
        createGrayBg(page, (area / 100 - 1) * 5 + 1);
        pageHolder->addChild(page.get());
        shownPages.push_back(page);
    }
    // Called after the cards, because createGrayBg has recounted claimedCounts by then.
    create5AndRewardLabel(area);
}

void PopupBossChallenge::updateAllState(const std::shared_ptr<engine::Node>& page, int32_t area)
{
    // Empties the page passed in, which need not be the page of the area; addOneNode clears and
    // refills the area's own page itself.
    if (page)
        page->removeAllChildren();
    addOneNode(area);
}

bool PopupBossChallenge::getButtonState(int32_t actorTemplate)
{
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    // Template 42 gives boss 1. The result says only that the boss was beaten within its limit,
    // whether or not the reward has been claimed.
    const int boss = actorTemplate - kFirstBossTemplate + 1;
    return record && boss >= 1 && boss <= boss_challenge::kBosses && boss_challenge::beatenInTime(*record, boss);
}

void PopupBossChallenge::createGrayBg(const std::shared_ptr<engine::Node>& page, int firstBoss)
{
    // All five counts restart at 0 but only the bosses of the page being built are counted, so
    // afterwards only that area's entry says anything about claims.
    claimedCounts.fill(0);
    const auto& record = GameData::sharedData()->bossChallengeInfo();
    if (!record)
        return;
    // The page is rebuilt: the claim buttons of its former cards go with them.
    for (int32_t id = 0; id < boss_challenge::kBosses; ++id)
        while (buttonWithId(id))
            removeButtonWithId(id);
    for (int i = 0; i < 5; ++i) {
        const int n = firstBoss + i;
        // Cards are 243 wide and stand 255 apart, which leaves a gap of 12; their x values run
        // from 132 to 1152.
        auto card = createBoxedAreaWithType(1, engine::Vec2(132 + 255 * i, -173), 243, 323, -1);
        if (!card)
            continue;
        // The box is created inside the popup's frame, so it is held across the move to the page,
        // where it scrolls and is clipped with the other cards.
        card->retain();
        card->removeFromParent();
        page->addChild(card.get());
        card->release();
        card->setTag(n);
        if (auto inner = createBoxedAreaWithType(2, engine::Vec2(0, 0), 243, 323, -1)) {
            inner->retain();
            inner->removeFromParent();
            card->addChild(inner.get());
            inner->release();
        }
        if (auto glow = ScalableBgSprite::createWithEmptySpriteName(popup_pieces::kEmptyFrame, "popup_box_color", 253, 333, 16,
                                                                   "popup_box_gradient.png", 5)) {
            glow->updateOpacity(0.1f);
            card->addChild(glow.get());
        }
        // A card has three states. Not beaten shows the limit and the reward; beaten but unclaimed
        // shows the claim button; claimed shows the record time and the stamp over a grey picture.
        const bool beaten = getButtonState(kFirstBossTemplate - 1 + n);
        const bool claimed = boss_challenge::rewardClaimed(*record, n);
        // Whole division groups the bosses by five: bosses 11 to 15 give area 2.
        const int areaIndex = (n - 1) / 5;
        if (claimed)
            ++claimedCounts[static_cast<std::size_t>(areaIndex)];
        const std::string number = std::to_string(n);
        caption(localized("TEXT_BOSS_CARD_NAME_" + number), 11, 0.45f, engine::Color3B(255, 255, 255), engine::Vec2(0, 147), card.get());
        auto picture = spriteOrEmpty("zombie_graphics_boss_" + number + ".png", engine::Vec2(0, 0));
        picture->setScale(1.2f);
        card->addChild(picture.get(), 1);
        auto limitCaption = caption(localized("TEXT_TIMED_TO_KILL"), 11, 0.33f, kGreyText, engine::Vec2(-90, -90), card.get());
        const std::string secondsFormat = localized("TEXT_SECONDS");
        auto timeText = TextContainer::create(
            challenge_pieces::formatted(secondsFormat, "f", {static_cast<double>(boss_challenge::limitSeconds(n))}), 0, 0.33f, false, 200);
        if (timeText) {
            timeText->updateColor(kGreyText);
            timeText->setPosition(10, -90);
            card->addChild(timeText.get(), 2);
            if (beaten) {
                // The record holds milliseconds: 18500 is shown as 18.5 seconds, in yellow, in
                // place of the limit.
                const float seconds = static_cast<float>(boss_challenge::bestTime(*record, n)) / 1000.0f;
                timeText->updateText(challenge_pieces::formatted(secondsFormat, "f", {static_cast<double>(seconds)}));
                timeText->updateColor(kYellow);
            }
        }
        auto rewardCaption = caption(localized("TEXT_REWARD"), 11, 0.33f, kGreyText, engine::Vec2(-90, -120), card.get());
        auto rewardText = caption(localized("TEXT_BOSS_" + number + "_REWARD"), 11, 0.33f, kYellow, engine::Vec2(-30, -120), card.get());
        // These captions go once the boss is beaten; the limit caption shares its place with the
        // record caption below, so the two must not show together.
        for (const auto& open : {limitCaption, rewardCaption, rewardText})
            if (open)
                open->setVisible(!beaten);
        if (beaten && !claimed) {
            if (auto claim = ButtonGraphics::create(184)) {
                claim->setAnchorPoint(engine::Vec2(0, 0));
                claim->setPosition(0, -120);
                card->addChild(claim.get(), 3);
                auto button = ButtonData::create();
                // Button ids are the boss number less 1, from 0 to 24, the same range that the
                // loop at the top clears before a rebuild.
                button->updateButtonWithSize(claim->lookRect, claim, claim->innerNode, n - 1, kKindPlain);
                addButtonData(button);
            }
            if (timeText)
                timeText->setVisible(false);
        }
        auto recordCaption = caption(localized("TEXT_KILL_RECORD"), 11, 0.33f, kGreyText, engine::Vec2(-90, -90), card.get());
        auto stamp = caption(localized("TEXT_ALREADY_KILL"), 11, 0.5f, engine::Color3B(255, 0, 0), engine::Vec2(25, -130), card.get());
        if (stamp)
            stamp->setRotation(-40);
        for (const auto& done : {recordCaption, stamp})
            if (done) {
                // Tied to the claim and not to the victory, so a card that still has its claim
                // button shows neither.
                done->setVisible(claimed);
                done->setLocalZOrder(4);
            }
        if (claimed) {
            // The grey copy covers the picture at the same place and scale. If it cannot be made,
            // the darkened original below still marks the card as claimed.
            if (auto grey = MakeSpiteGray(picture)) {
                grey->setPosition(0, 0);
                grey->setScale(1.2f);
                card->addChild(grey.get(), 1);
            }
            picture->setColor(engine::Color3B(166, 166, 166));
        }
    }
}

// Draws a copy of the sprite into an off-screen target, reads the pixels back, turns them grey and
// wraps them in a new texture. The source is left untouched, and the result is empty when any step
// fails.
std::shared_ptr<engine::Sprite> PopupBossChallenge::MakeSpiteGray(const std::shared_ptr<engine::Sprite>& source)
{
    if (!source)
        return nullptr;
    engine::Sprite* copy = nullptr;
    // The frame is preferred; a sprite without one is copied by its texture and the rectangle it
    // shows.
    if (source->getSpriteFrame())
        copy = engine::Sprite::createWithSpriteFrame(source->getSpriteFrame());
    else if (source->getTexture())
        copy = engine::Sprite::createWithTexture(source->getTexture(), source->getTextureRect());
    if (!copy)
        return nullptr;
    const engine::Size size = copy->getContentSize();
    const int w = static_cast<int>(std::lround(size.width));
    const int h = static_cast<int>(std::lround(size.height));
    // A size that rounds to 0 in either direction gets no target, and so no grey picture.
    engine::RenderTexture* target = w > 0 && h > 0 ? engine::RenderTexture::create(w, h, engine::RenderTexture::PixelFormat::RGBA8888) : nullptr;
    if (!target)
        return nullptr;
    copy->setPosition(size.width / 2, size.height / 2);
    // An empty pass that only clears the target to transparent, so the area around the picture
    // stays see-through.
    target->beginWithClear(0, 0, 0, 0);
    target->end();
    target->render(copy);
    engine::Image* image = target->newImage();
    if (!image)
        return nullptr;
    std::vector<unsigned char>& pixels = image->data();
    // Four bytes make a pixel; the fourth, the alpha, is left alone so that the outline survives.
    // The bound also skips an incomplete pixel at the end.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        // The weights add up to 1, so brightness stays in range: bytes 200, 100 and 50 give 20 +
        // 60 + 15 = 95. The cap below catches rounding just above 255 before the narrowing cast.
        const double grey = 0.1 * pixels[i] + 0.6 * pixels[i + 1] + 0.3 * pixels[i + 2];
        const auto value = static_cast<unsigned char>(std::min(255.0, grey));
        pixels[i] = pixels[i + 1] = pixels[i + 2] = value;
    }
    auto* texture = new engine::Texture2D();
    std::shared_ptr<engine::Sprite> grey;
    if (texture->initWithImage(image))
        grey = qv_adopt(engine::Sprite::createWithTexture(texture));
    image->release();
    // Gives up the reference from new; the sprite made above keeps the texture alive by its own,
    // and without a sprite the texture is freed here.
    texture->release();
    return grey;
}

// --- Tabs ---

BossChallengeTabBtn* PopupBossChallenge::tabButtonWithId(int32_t id) const
{
    // The pointer is borrowed from the list and must not be kept past animateOut, which empties
    // it. An unknown id gives null.
    for (const auto& tab : tabs)
        if (tab->itemId == id)
            return tab.get();
    return nullptr;
}

BossChallengeTabBtn* tabAtPoint(const std::vector<std::shared_ptr<BossChallengeTabBtn>>& tabs, const engine::Node& space,
                                const engine::Vec2& point, float width, float height)
{
    const engine::Vec2 local = space.convertToNodeSpace(point);
    // Grows each box by 3 points on every side. Tabs of 149 x 67 become 155 x 73, and as their
    // places are at least 165 apart, no two boxes overlap.
    const float w = width + 6, h = height + 6;
    for (const auto& tab : tabs) {
        const engine::Vec2 at = tab->getPosition();
        if (engine::Rect(at.x - w / 2, at.y - h / 2, w, h).containsPoint(local))
            return tab.get();
    }
    return nullptr;
}

bool initBossChallengeFrame(PopupController& popup)
{
    popup.popupType = PopupBossChallenge::kPopupType;
    popup.popupSize = engine::Size(880, 636);
    // Type, size and fit are filled in before the base init runs, so it finds them set.
    rewards::applyPopupFit(popup, -20);
    // The qualified name calls the base version directly. A plain init() would reach the popup's
    // own override, which calls this function, and never end.
    if (!popup.PopupController::init())
        return false;
    popup.updateTitleTextWithImage(28);
    return true;
}

BossChallengeTabBtn* PopupBossChallenge::tabButtonAtTouchPoint(const engine::Vec2& point) const
{
    return tabAtPoint(tabs, *tabLayer, point, tabWidth, tabHeight);
}

void PopupBossChallenge::touchEndedWithTouchInfo(const std::shared_ptr<TouchPointInfo>& touchPoint)
{
    if (!touchPoint || inputDisabled)
        return;
    // A finger that ends 30 points or more from its start was dragging the page, so it must not
    // switch tabs.
    if (touchPoint->startPoint.distance(touchPoint->currentPoint) >= 30)
        return;
    BossChallengeTabBtn* tab = tabButtonAtTouchPoint(touchPoint->currentPoint);
    if (!tab || tab->itemId == currentArea)
        return;
    const int32_t area = tab->itemId;
    const int index = getindexForRankingData(area);
    // The swamp needs level 0; the beach, at level 17, still gets the hint and opens at 18. The
    // shown page and the selection stay as they are.
    if (GameData::sharedData()->playerLevel() < kAreaLevels[static_cast<std::size_t>(index)]) {
        createLabelMoveto(area);
        return;
    }
    addOneNode(area);
    popup_pieces::playSound("menu_select.aifc");
    // Runs last and relies on currentArea still naming the old tab, which addOneNode leaves
    // unchanged.
    WeaponsSubViewWithActivityIds(area);
}

void PopupBossChallenge::WeaponsSubViewWithActivityIds(int32_t area)
{
    // A negative area means that no tab is selected yet. The old tab is flipped off before
    // currentArea is overwritten, since afterwards it could no longer be found.
    if (currentArea >= 0)
        if (auto* shown = tabButtonWithId(currentArea))
            shown->seltab();
    if (auto* chosen = tabButtonWithId(area))
        chosen->seltab();
    currentArea = area;
}

void PopupBossChallenge::createLabelMoveto(int32_t area)
{
    // One hint at a time: further taps on closed areas do nothing until the running one has faded,
    // about 2 seconds later.
    if (hintShowing)
        return;
    hintShowing = true;
    const char* key = area == BossButtonBeach   ? "TEXT_BOSS_DISPARK_18"
                      : area == BossButtonSnow  ? "TEXT_BOSS_DISPARK_32"
                      : area == BossButtonCity  ? "TEXT_BOSS_DISPARK_48"
                      : area == BossButtonLagoon ? "TEXT_BOSS_DISPARK_68"
                                                 : nullptr;
    // An area without a key of its own, such as the swamp, would get an empty text.
    auto hint = TextContainer::create(key ? localized(key) : std::string(), 0, 0.5f, false, 600, 0, TextContainer::kAlignCenter,
                                      TextContainer::kAlignMiddle);
    if (!hint) {
        // Without this reset no later tap could show a hint, as the action that normally clears
        // the flag never runs.
        hintShowing = false;
        return;
    }
    // Lets the fade reach the nodes inside the text; otherwise only the container's own opacity
    // would change.
    QVUtils::setCascadeOpacityEnabledForAllChildren(hint, true);
    tabLayer->addChild(hint.get(), 1000);
    hint->setPosition(0, 0);
    // Two actions run side by side: the hint rises 50 points over 2 seconds, stays fully visible
    // for the first of them and fades during the second, then frees the flag and removes itself.
    hint->runAction(engine::EaseOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 50)), 3.0f));
    hint->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeTo::create(1.0f, 0),
                                             engine::CallFunc::create([this] { hintShowing = false; }), engine::RemoveSelf::create()));
}

void PopupBossChallenge::animateOut()
{
    if (closing)
        return;
    // With the list empty, touches during the closing animation find no tab and cannot rebuild a
    // page. The tabs stay on screen, because the tab layer still holds their nodes.
    tabs.clear();
    shownPages.clear();
    PopupController::animateOut();
}
