/*
 * Builds a customer's flying vehicle from layered sprites and makes it bob, lean and flicker while
 * something else moves it. The create functions choose a vehicle and a customer, and the init
 * method stacks the parts under one body sprite, starts the endless actions and schedules the
 * update. Each update compares the node's position with the previous one and turns sideways
 * movement into a lean for the customer and a swing for the motor or flame. The bobbing happens on
 * the body alone, so the node's own position stays free for whoever moves it, and the shadow,
 * attached to the node, does not bob.
 */
#include "module/scenes/factory/KioskVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"
#include "module/util/VorbelMathUtil.h"

namespace {

// A null frame name means the vehicle has no such part. The flame position is used only by
// vehicles without a motor sprite; the motor places its own flame.
struct VehicleLook {
    const char* backTint;
    const char* back;
    const char* frontTint;
    const char* front;
    engine::Vec2 flamePosition;
    float shadowScaleX;
};

// Indexed by vehicle id, so the order of the rows has to follow the ids.
constexpr VehicleLook kLooks[] = {
    {"vehicle_1_back_tint.png", "vehicle_1_back.png", "vehicle_1_front_tint.png", "vehicle_1_front.png", {0, 0}, 1.0f},
    {"vehicle_2_back_tint.png", "vehicle_2_back.png", "vehicle_2_front_tint.png", "vehicle_2_front.png", {0, -34}, 0.8f},
    {"vehicle_3_back_tint.png", nullptr, "vehicle_3_front_tint.png", "vehicle_3_front.png", {0, -42}, 1.15f},
};

double unit() { return VorbelMathUtil::lrand48Unit(); }
// Gives 0 to n - 1; n must be above zero.
int32_t randomBelow(int32_t n) { return static_cast<int32_t>(lrand48() % n); }

// Both steps scale to absolute values, so the 0.6 s cycle does not drift however long it repeats.
engine::Action* pulse(float x, float y)
{
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.25f, 1.0f, 1.0f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(0.35f, x, y)), nullptr));
}

float limited(float value, float bound) { return std::clamp(value, -bound, bound); }

} // namespace

// Ids without a case of their own, 0 and 4 among them, get the first customer.
const char* KioskVehicle::customerFrame(CustomerIds id)
{
    switch (id) {
    case 1: return "customer_2.png";
    case 2: return "customer_3.png";
    case 3: return "customer_4.png";
    case 5: return "customer_5.png";
    case 6: return "customer_dog.png";
    case 7: return "customer_halloween_3.png";
    case 8: return "customer_halloween_4.png";
    case 9: return "customer_halloween_5.png";
    case 10: return "customer_halloween_6.png";
    case 11: return "customer_halloween_7.png";
    case 12: return "customer_halloween_8.png";
    case 13: return "customer_halloween_1.png";
    case 14: return "customer_halloween_2.png";
    default: return "customer_1.png";
    }
}

CustomerIds KioskVehicle::randomCustomerAvoiding(CustomerIds avoided)
{
    CustomerIds customer = randomBelow(4);
    const double u1 = unit();
    const double u2 = unit();
    if (u1 > 0.5 && u1 < 0.52)
        customer = 6;
    else if (u1 > 0.92)
        customer = 5;
    if (u2 < 0.4) {
        const double g = unit();
        const double h = unit();
        if (g < 0.5)
            customer = h < 0.16 ? 7 : h < 0.32 ? 8 : h < 0.5 ? 9 : h < 0.66 ? 10 : h < 0.83 ? 11 : 12;
        else
            customer = h < 0.5 ? 14 : 13;
    }
    // Bounded: the last redraw stands even when it is the avoided customer.
    for (int redraws = 0; customer == avoided && redraws < 30; ++redraws)
        customer = randomBelow(4);
    return customer;
}

std::shared_ptr<KioskVehicle> KioskVehicle::createWithVehicleIdAndCustomer(VehicleIds vehicle, CustomerIds customer)
{
    return qv_engine_allocator<KioskVehicle>::allocWith(
        [&](KioskVehicle& made) { return made._initWithVehicleIdAndCustomer(vehicle, customer); });
}

std::shared_ptr<KioskVehicle> KioskVehicle::createWithRandomVehicleAndCustomer(CustomerIds avoided)
{
    const auto vehicle = static_cast<VehicleIds>(randomBelow(3));
    return createWithVehicleIdAndCustomer(vehicle, randomCustomerAvoiding(avoided));
}

// Fails only if the base sprite or the body cannot be made. Shadow, customer, motor and flame may
// each be absent, which is why update tests them before use.
bool KioskVehicle::_initWithVehicleIdAndCustomer(VehicleIds vehicle, CustomerIds customerId)
{
    if (!initWithSpriteFrameName("empty_kiosk.png"))
        return false;
    setAnchorPoint({0.0f, 0.0f});
    // An id out of range falls back to the first vehicle, which keeps the lookup into kLooks
    // within the table.
    _vehicleId = vehicle >= VehicleIdMotor && vehicle <= VehicleIdBigJet ? vehicle : VehicleIdMotor;
    _customerId = customerId;
    const VehicleLook& look = kLooks[_vehicleId];

    shadow = QVUtils::createSprite("vehicle_shadow.png");
    if (shadow) {
        shadow->setScaleX(look.shadowScaleX);
        addChild(shadow);
    }
    body = QVUtils::createSprite("empty_kiosk.png", {0.0f, bobHeight}, 1.0f, {0.0f, 0.0f});
    if (!body)
        return false;
    addChild(body);
    // Each half of the bob lasts 1 to 1.2 s, chosen per vehicle, so several side by side don't
    // move in step.
    const float bobTime = 1.0f + 0.2f * static_cast<float>(unit());
    body->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveTo::create(bobTime, {0.0f, bobHeight + bobAmplitude})),
        engine::EaseSineInOut::create(engine::MoveTo::create(bobTime, {0.0f, bobHeight})), nullptr)));

    // Chosen once and shared by the back and front tinted parts, so both halves of the vehicle
    // match.
    const engine::Color3B tint{static_cast<uint8_t>(255 * unit()), static_cast<uint8_t>(255 * unit()),
                               static_cast<uint8_t>(255 * unit())};
    const engine::Vec2 backOffset = _vehicleId == VehicleIdMotor ? engine::Vec2{0.0f, -1.0f} : engine::Vec2{0.0f, 0.0f};
    const auto addPart = [&](const char* frame, const engine::Vec2& at, bool tinted) {
        if (!frame)
            return std::shared_ptr<engine::Sprite>();
        auto part = QVUtils::createSprite(frame, at);
        if (part) {
            if (tinted)
                part->setColor(tint);
            body->addChild(part.get());
        }
        return part;
    };
    // Parts are drawn in the order they are added, so the customer sits between the back and the
    // front. Reordering these calls would put the customer outside the vehicle.
    addPart(look.backTint, backOffset, true);
    addPart(look.back, backOffset, false);
    customer = addPart(customerFrame(_customerId), {0.0f, 0.0f}, false);
    addPart(look.frontTint, {0.0f, 0.0f}, true);
    addPart(look.front, {0.0f, 0.0f}, false);

    if (_vehicleId == VehicleIdMotor) {
        motor = QVUtils::createSprite("kvehicle_motor_1.png", {0.0f, -20.0f});
        if (motor) {
            body->addChild(motor.get());
            motor->runAction(pulse(0.92f, 1.0f));
            const engine::Size size = motor->getContentSize();
            if (auto flame = QVUtils::createSprite("kvehicle_flame.png", {size.width / 2.0f, size.height / 2.0f - 26.0f})) {
                motor->addChild(flame.get(), -1);
                flame->runAction(pulse(0.8f, 0.8f));
            }
        }
    } else {
        // The holder takes the lean from update while the flame inside it pulses, so the two
        // movements act on separate nodes.
        flameHolder = QVUtils::createSprite("empty_kiosk.png", look.flamePosition, 1.0f, {0.0f, 0.0f});
        if (flameHolder) {
            body->addChild(flameHolder.get(), -1);
            if (auto flame = QVUtils::createSprite("kvehicle_flame.png")) {
                flameHolder->addChild(flame.get());
                flame->runAction(pulse(0.8f, 0.8f));
            }
        }
    }
    scheduleUpdate();
    return true;
}

void KioskVehicle::update(float)
{
    const engine::Vec2 now = getPosition();
    // A y of -1000 marks that there is no earlier position yet, so the first update sees no
    // movement and nothing jerks. The difference is positive when the vehicle moves left.
    const float dx = lastPosition.y == -1000.0f ? 0.0f : lastPosition.x - now.x;
    if (customer) {
        // The lean chases its target like a damped spring. From rest, moving 2 units left asks for
        // 8, is limited to 6, and with k at 0.1 adds 0.6 in this update. The steps are per call,
        // not scaled by elapsed time.
        const float target = limited(4.0f * dx, 6.0f);
        const float k = customer->getSkewX() > 3.0f ? 0.2f : 0.1f;
        customerLeanVelocity = k * (target - customer->getSkewX()) + (1.0f - k) * customerLeanVelocity;
        customer->setSkewX(customer->getSkewX() + customerLeanVelocity);
    }
    if (motor) {
        const float target = limited(-14.0f * dx, 50.0f);
        motorTurnVelocity = 0.05f * (target - motor->getRotation()) + 0.95f * motorTurnVelocity;
        motor->setRotation(motor->getRotation() + motorTurnVelocity);
    }
    if (flameHolder) {
        const float target = limited(-10.0f * dx, 25.0f);
        flameLeanVelocity = 0.1f * (target - flameHolder->getSkewX()) + 0.9f * flameLeanVelocity;
        flameHolder->setSkewX(flameHolder->getSkewX() + flameLeanVelocity);
    }
    lastPosition = now;
    if (shadow && body) {
        // The shadow fades as the body rises: 70% opacity, about 178, at the lowest point and 40%,
        // about 102, at the top.
        const float opacity = ((body->getPositionY() - bobHeight) / bobAmplitude * -0.3f + 0.7f) * 255.0f;
        shadow->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0.0f, 255.0f)));
    }
}
