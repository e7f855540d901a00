#pragma once
// Body templates: how an actor is built in a hunt. The numbers are the contract; names mark the families.

#include <cstdint>

/// The body template of an actor; selects body geometry, head and behaviour set-up.
/// Regular zombie kinds 1-3 use 12, 15, 18 and kinds 4-25 use kind + 16; bosses 42-66, super kinds 67-71
/// and 119, plutonium 72-76, boss helpers 77-79, elite 80-104, mysterious 105-109, special 110-113,
/// christmas 114-116 and the christmas boss phases 117-118.
enum ActorTemplates : int32_t {
    ActorTemplateNone = 0,
    /// The one template that draws its body variant at random.
    ActorTemplateVariedBody = 1,
    /// The player's body, and the player's body at christmas.
    ActorTemplatePlayer = 9,
    ActorTemplatePlayerChristmas = 10,
    ActorTemplateFirstBoss = 42,
    ActorTemplateLastBoss = 66,
    ActorTemplateFirstPlutonium = 72,
    ActorTemplateLastPlutonium = 76,
    ActorTemplateFirstElite = 80,
    ActorTemplateLastElite = 104,
    ActorTemplateFirstMysterious = 105,
    ActorTemplateLastMysterious = 109,
    ActorTemplateFirstSpecial = 110,
    ActorTemplateLastSpecial = 113,
    ActorTemplateLast = 119,
};

/// Body variant passed with the template to the humanoid body builder.
enum ActorSubTypes : int32_t {
    ActorSubTypeNone = 0,
    ActorSubTypeFirst = 1,
    ActorSubTypeSecond = 2,
};

/// The template of a regular zombie kind 1 to 25.
constexpr int actorTemplateForRegularKind(int kind)
{
    switch (kind) {
    case 1: return 12;
    case 2: return 15;
    case 3: return 18;
    default: return kind + 16;
    }
}
