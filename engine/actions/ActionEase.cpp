#include "engine/actions/ActionEase.h"

#include "engine/base/Log.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve overshoots by more, so that each half overshoots as much as the in and out curves.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

/// t to the power, keeping the sign, so that a nested ease's overshoot below 0 gives no NaN.
float signedPow(float t, float power)
{
    return t < 0.0f ? -std::pow(-t, power) : std::pow(t, power);
}

float bounceOut(float t)
{
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float elasticOut(float t, float period)
{
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * 2.0f * kPi / period) + 1.0f;
}

float elasticIn(float t, float period)
{
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - period / 4.0f) * 2.0f * kPi / period);
}

} // namespace

float easedProgress(Easing easing, float t, float parameter)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    switch (easing) {
    case Easing::In:
        return signedPow(t, parameter);
    case Easing::Out:
        return signedPow(t, 1.0f / parameter);
    case Easing::InOut:
        t *= 2.0f;
        return t < 1.0f ? 0.5f * signedPow(t, parameter) : 1.0f - 0.5f * signedPow(2.0f - t, parameter);
    case Easing::SineIn:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Easing::SineOut:
        return std::sin(t * kPi / 2.0f);
    case Easing::SineInOut:
        return 0.5f * (1.0f - std::cos(t * kPi));
    case Easing::ExponentialIn:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Easing::ExponentialOut:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Easing::ExponentialInOut:
        t = 2.0f * t - 1.0f;
        return t < 0.0f ? 0.5f * std::pow(2.0f, 10.0f * t) : 1.0f - 0.5f * std::pow(2.0f, -10.0f * t);
    case Easing::BackIn:
        return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Easing::BackOut:
        t -= 1.0f;
        return t * t * ((kBackOvershoot + 1.0f) * t + kBackOvershoot) + 1.0f;
    case Easing::BackInOut:
        t *= 2.0f;
        if (t < 1.0f)
            return 0.5f * t * t * ((kBackInOutOvershoot + 1.0f) * t - kBackInOutOvershoot);
        t -= 2.0f;
        return 0.5f * (t * t * ((kBackInOutOvershoot + 1.0f) * t + kBackInOutOvershoot) + 2.0f);
    case Easing::ElasticIn:
        return elasticIn(t, parameter);
    case Easing::ElasticOut:
        return elasticOut(t, parameter);
    case Easing::ElasticInOut:
        t *= 2.0f;
        return t < 1.0f ? 0.5f * elasticIn(t, parameter) : 0.5f * elasticOut(t - 1.0f, parameter) + 0.5f;
    case Easing::BounceIn:
        return 1.0f - bounceOut(1.0f - t);
    case Easing::BounceOut:
        return bounceOut(t);
    case Easing::BounceInOut:
        return t < 0.5f ? 0.5f * (1.0f - bounceOut(1.0f - 2.0f * t)) : 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
    }
    return t;
}

// --- ActionEase ---

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        logMessage("engine", "ease refused: null action");
        return false;
    }
    if ((isRateEasing(_easing) || isElasticEasing(_easing)) && !(_parameter > 0.0f)) {
        const float replacement = isRateEasing(_easing) ? 1.0f : kDefaultElasticPeriod;
        logMessage("engine", "ease parameter %f taken as %f", static_cast<double>(_parameter),
                   static_cast<double>(replacement));
        _parameter = replacement;
    }
    _inner = action;
    _inner->retain();
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase()
{
    safeRelease(_inner);
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    _inner->update(easedProgress(_easing, t, _parameter));
}

} // namespace engine
