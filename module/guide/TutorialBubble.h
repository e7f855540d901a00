#pragma once
// The guides' speech bubble: a sprite node whose origin is the point its spike points at, drawn from edge,
// fill and spike pieces around its centre, with a title and a body text.

#include "module/data/tables/TutorialIds.h"
#include "module/util/QVBase.h"

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class TutorialBubble : public QVBase<engine::Sprite> {
public:
    /// The bubble of the type; empty when its sprite fails.
    static std::shared_ptr<TutorialBubble> createWithType(BubbleTypes type);
    bool initWithType(BubbleTypes type);
    /// Replaces the texts: a green title line when there is one, the body and the tap hint below it.
    void updateTitleText(const std::string& title, const std::string& body);

    BubbleTypes type = BubbleTypeLeft;
    /// Where the pieces are centred, relative to the origin.
    engine::Vec2 centre;
    std::shared_ptr<engine::Node> textHolder;
    float textScaleDivisor = 1.0f;

protected:
    TutorialBubble() = default;
};
