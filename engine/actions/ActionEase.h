#pragma once
// Easing: an interval action run through a curve that reshapes its progress.

#include "engine/actions/ActionIntervalBase.h"

namespace engine {

/// The easing curves. The rate curves (In, Out, InOut) take a rate, the elastic ones a period.
enum class Easing {
    In,
    Out,
    InOut,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

/// Default period of the elastic curves.
constexpr float kDefaultElasticPeriod = 0.3f;

/// The eased progress at t; 0 and 1 map to exactly 0 and 1. Back and elastic curves leave 0..1 between.
float easedProgress(Easing easing, float t, float parameter);

constexpr bool isRateEasing(Easing easing)
{
    return easing == Easing::In || easing == Easing::Out || easing == Easing::InOut;
}

constexpr bool isElasticEasing(Easing easing)
{
    return easing == Easing::ElasticIn || easing == Easing::ElasticOut || easing == Easing::ElasticInOut;
}

/// The curve of the reversed action: in and out swap, in-out stays.
constexpr Easing reversedEasing(Easing easing)
{
    switch (easing) {
    case Easing::SineIn: return Easing::SineOut;
    case Easing::SineOut: return Easing::SineIn;
    case Easing::ExponentialIn: return Easing::ExponentialOut;
    case Easing::ExponentialOut: return Easing::ExponentialIn;
    case Easing::BackIn: return Easing::BackOut;
    case Easing::BackOut: return Easing::BackIn;
    case Easing::ElasticIn: return Easing::ElasticOut;
    case Easing::ElasticOut: return Easing::ElasticIn;
    case Easing::BounceIn: return Easing::BounceOut;
    case Easing::BounceOut: return Easing::BounceIn;
    default: return easing; // the rate curves keep their kind and invert the rate
    }
}

/// Runs an inner interval action with its progress reshaped by a curve. The ease lasts as long as the
/// inner action and may wrap a sequence, a spawn or a repeat.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    ActionEase* clone() const override = 0;
    /// The eased reverse of the inner action, or nullptr when the inner action has none.
    ActionEase* reverse() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return _inner; }
    Easing getEasing() const { return _easing; }
    /// The rate of a rate curve or the period of an elastic one; 0 for the others.
    float getParameter() const { return _parameter; }

protected:
    ActionEase(Easing easing, float parameter) : _easing(easing), _parameter(parameter) {}
    /// Takes the inner action; false (with a log line) when it is null. A rate or period that is not
    /// positive is replaced (rate 1, the default period) with a log line.
    bool initWithAction(ActionInterval* action);

    ActionInterval* _inner = nullptr;
    const Easing _easing;
    float _parameter;
};

/// The ease of one curve; use it through the names below (EaseSineIn::create(action), EaseIn::create(action, rate)).
template <Easing E>
class EaseAction final : public ActionEase {
public:
    /// Eases the action; nullptr when it is null. Elastic curves take the default period.
    static EaseAction* create(ActionInterval* action)
        requires(!isRateEasing(E))
    {
        return make(action, isElasticEasing(E) ? kDefaultElasticPeriod : 0.0f);
    }
    /// Eases the action with a rate (rate curves) or a period (elastic curves).
    static EaseAction* create(ActionInterval* action, float parameter)
        requires(isRateEasing(E) || isElasticEasing(E))
    {
        return make(action, parameter);
    }

    EaseAction* clone() const override { return make(_inner->clone(), _parameter); }
    ActionEase* reverse() const override
    {
        ActionInterval* back = _inner->reverse();
        if (!back)
            return nullptr;
        // In and out of rate r reverse to the same kind of rate 1/r; in-out keeps its rate.
        const bool invertRate = E == Easing::In || E == Easing::Out;
        return EaseAction<reversedEasing(E)>::make(back, invertRate ? 1.0f / _parameter : _parameter);
    }

private:
    template <Easing>
    friend class EaseAction;

    explicit EaseAction(float parameter) : ActionEase(E, parameter) {}

    static EaseAction* make(ActionInterval* action, float parameter)
    {
        auto* ease = new EaseAction(parameter);
        return autoreleaseIfInitialized(ease, ease->initWithAction(action));
    }
};

using EaseIn = EaseAction<Easing::In>;
using EaseOut = EaseAction<Easing::Out>;
using EaseInOut = EaseAction<Easing::InOut>;
using EaseSineIn = EaseAction<Easing::SineIn>;
using EaseSineOut = EaseAction<Easing::SineOut>;
using EaseSineInOut = EaseAction<Easing::SineInOut>;
using EaseExponentialIn = EaseAction<Easing::ExponentialIn>;
using EaseExponentialOut = EaseAction<Easing::ExponentialOut>;
using EaseExponentialInOut = EaseAction<Easing::ExponentialInOut>;
using EaseBackIn = EaseAction<Easing::BackIn>;
using EaseBackOut = EaseAction<Easing::BackOut>;
using EaseBackInOut = EaseAction<Easing::BackInOut>;
using EaseElasticIn = EaseAction<Easing::ElasticIn>;
using EaseElasticOut = EaseAction<Easing::ElasticOut>;
using EaseElasticInOut = EaseAction<Easing::ElasticInOut>;
using EaseBounceIn = EaseAction<Easing::BounceIn>;
using EaseBounceOut = EaseAction<Easing::BounceOut>;
using EaseBounceInOut = EaseAction<Easing::BounceInOut>;

} // namespace engine
