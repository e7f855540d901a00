// The head's face expressions: the default face, timed expressions and their frame runs.
#include "module/hunt/heads/HeadSlots.h"
#include "module/hunt/heads/ZombieHead.h"

#include "engine/actions/ActionComposition.h"
#include "engine/actions/ActionInstant.h"
#include "module/util/QVLog.h"

#include <array>
#include <initializer_list>

using zombie_heads::SlotMember;

namespace {

/// The hold of the running expression.
constexpr int kFaceHoldTag = 20001;
/// The next step of the running frame run.
constexpr int kFaceFrameTag = 20002;

using H = ZombieHead;

/// One expression. Empty members: no default face, nothing to start, no end sprite.
struct FaceRow {
    int32_t type;
    // Empty: changeDefaultFace keeps the sprite it has.
    SlotMember defaultFace;
    SlotMember start;
    // Empty entries are skipped, so a short run needs no length.
    std::array<SlotMember, 8> frames;
    float delay;
    // Seconds from the start of the expression until finishedMakingFace runs.
    float hold;
    // The one sprite hidden when the hold ends, so it has to be the picture on screen by then.
    SlotMember end;
};

// makeFace moves to the second frame at once, so a doubled first entry keeps that picture for one
// delay. Row 3 shows faceC1 from 0 s, faceC2 at 0.15 s and faceC3 at 0.3 s, which is hidden when
// the hold ends at 0.7 s.
constexpr FaceRow kFaceRows[] = {
    {0, &H::faceA1, &H::faceA1, {}, 0.1f, 1.0f, &H::faceA1},
    {2, nullptr, &H::faceLoop1, {&H::faceLoop1, &H::faceLoop1, &H::faceLoop2, &H::faceLoop3}, 0.1f, 0.7f,
     &H::faceLoop3},
    {3, nullptr, &H::faceC1, {&H::faceC1, &H::faceC1, &H::faceC2, &H::faceC3}, 0.15f, 0.7f, &H::faceC3},
    {5, &H::faceD1, &H::faceD1, {}, 0.1f, 1.0f, &H::faceD1},
    {6, &H::faceA2, &H::faceA2, {}, 0.1f, 1.0f, &H::faceA2},
    {8, &H::faceD2, &H::faceD2, {}, 0.1f, 0.7f, &H::faceD2},
    {9, &H::faceE1, nullptr, {}, 0.1f, 1.0f, nullptr},
    {12, &H::faceB1, &H::faceB1,
     {&H::faceB1, &H::faceB2, &H::faceB1, &H::faceB2, &H::faceB1, &H::faceB2, &H::faceB1, &H::faceB2}, 0.3f, 2.5f,
     &H::faceB2},
    {13, &H::faceF1, &H::faceF2,
     {&H::faceF1, &H::faceF2, &H::faceF1, &H::faceF2, &H::faceF1, &H::faceF2, &H::faceF1, &H::faceF2}, 1.0f, 6.0f,
     &H::faceF2},
    {14, nullptr, &H::faceD2, {}, 0.1f, 1.2f, &H::faceD2},
    {15, nullptr, &H::faceD2, {&H::faceD2, &H::faceD1, &H::faceD2, &H::faceD1}, 0.3f, 1.0f, &H::faceD1},
    {16, nullptr, &H::faceC1, {&H::faceC1, &H::faceA1, &H::faceC2, &H::faceA1}, 0.3f, 1.0f, &H::faceA1},
};

/// A value without an expression: hides the face for a second.
constexpr FaceRow kBlankFace = {-1, nullptr, nullptr, {}, 0.1f, 1.0f, nullptr};

const FaceRow* faceRowFor(int32_t type)
{
    for (const FaceRow& row : kFaceRows)
        if (row.type == type)
            return &row;
    return nullptr;
}

std::shared_ptr<engine::Sprite> slotOf(const ZombieHead& head, SlotMember member)
{
    return member ? head.*member : nullptr;
}

void setShown(const std::shared_ptr<engine::Sprite>& sprite, bool shown)
{
    if (sprite)
        sprite->setVisible(shown);
}

} // namespace

void ZombieHead::changeDefaultFace(FaceTypes face)
{
    if (face == defaultFaceType)
        return;
    const std::shared_ptr<engine::Sprite> oldFace = defaultFace;
    const FaceRow* row = faceRowFor(face);
    if (!row)
        qv::log("ZombieHead: face type %d is unknown; the default face stays", static_cast<int>(face));
    // Without a default face in the row the sprite stays, but the type is still recorded below, so
    // the same request again returns early.
    if (row && row->defaultFace)
        defaultFace = this->*row->defaultFace;
    // While an expression runs its end step shows the new default face.
    if (!isMakingFace) {
        // Hiding comes first: if both pointers are the same sprite, it ends up visible.
        setShown(oldFace, false);
        setShown(defaultFace, true);
    }
    defaultFaceType = face;
}

void ZombieHead::makeFace(FaceTypes face)
{
    // A repeated request neither restarts the expression nor extends its hold.
    if (face == currentFaceType)
        return;
    currentFaceType = face;
    // An old hold left running would end the new expression early, and an old frame run would keep
    // turning its pictures on.
    stopAllActionsByTag(kFaceHoldTag);
    stopAllActionsByTag(kFaceFrameTag);
    faceFrameDelay = 0.1f;
    isMakingFace = true;
    for (const auto& slot : {faceD2, faceA2, faceA1, faceD1, faceC1, faceC2, faceC3, faceLoop1, faceLoop2, faceLoop3,
                             faceB1, faceB2, faceF1, faceF2, faceE1})
        setShown(slot, false);

    const FaceRow* row = faceRowFor(face);
    if (!row) {
        qv::log("ZombieHead: face type %d is unknown; the default face comes back in a second", static_cast<int>(face));
        row = &kBlankFace;
    }
    // makeFaceAnimation reads this, so it is set before the call.
    faceFrameDelay = row->delay;
    setShown(slotOf(*this, row->start), true);
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (SlotMember member : row->frames)
        if (std::shared_ptr<engine::Sprite> frame = slotOf(*this, member))
            frames.push_back(std::move(frame));
    makeFaceAnimation(std::move(frames));

    std::shared_ptr<engine::Sprite> end = slotOf(*this, row->end);
    // The hold runs beside the frame run and keeps its own pointer to the end sprite.
    engine::Action* hold = runAction(engine::Sequence::create(
        engine::DelayTime::create(row->hold), engine::CallFunc::create([this, end] { finishedMakingFace(end); })));
    hold->setTag(kFaceHoldTag);
}

// Each call drops the front frame, shows the next and schedules itself with the rest, so a list of
// four takes three calls that change the picture. The last frame stays visible until
// finishedMakingFace hides it.
void ZombieHead::makeFaceAnimation(std::vector<std::shared_ptr<engine::Sprite>> frames)
{
    if (frames.size() < 2)
        return;
    setShown(frames.front(), false);
    frames.erase(frames.begin());
    setShown(frames.front(), true);
    engine::Action* step = runAction(engine::Sequence::create(
        engine::DelayTime::create(faceFrameDelay),
        engine::CallFunc::create([this, rest = std::move(frames)] { makeFaceAnimation(rest); })));
    step->setTag(kFaceFrameTag);
}

// Shows whatever default face is set by now, so a change made during the expression appears here.
// With the type back at FaceTypeNormal, the expression that just ended can be asked for again.
void ZombieHead::finishedMakingFace(const std::shared_ptr<engine::Sprite>& face)
{
    setShown(face, false);
    currentFaceType = FaceTypeNormal;
    isMakingFace = false;
    setShown(defaultFace, true);
    stopAllActionsByTag(kFaceFrameTag);
}

// The fields are shared pointers, so removing the children alone would keep the sprites alive.
// Afterwards setShown meets empty fields and does nothing. The mask fields are left as they are.
void ZombieHead::clearAllFace()
{
    removeAllChildrenWithCleanup(true);
    defaultFace.reset();
    armorBreakSprite.reset();
    for (SlotMember slot : {&H::faceA1, &H::faceD1, &H::faceD2, &H::faceA2, &H::faceB1, &H::faceB2, &H::faceF1,
                            &H::faceF2, &H::faceC1, &H::faceC2, &H::faceC3, &H::faceE1, &H::faceLoop1, &H::faceLoop2,
                            &H::faceLoop3})
        (this->*slot).reset();
    headwearSprite.reset();
}
