#pragma once
// A customer's hovering vehicle at the factory counter: a bobbing body with the customer in it, a shadow,
// and a motor or a jet flame that lean with the vehicle's horizontal speed. The factory scene moves it.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"
#include "module/util/QVBase.h"

enum VehicleIds : int32_t { VehicleIdMotor = 0, VehicleIdJet = 1, VehicleIdBigJet = 2 };
using CustomerIds = int32_t;

class KioskVehicle : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<KioskVehicle> createWithVehicleIdAndCustomer(VehicleIds vehicleId, CustomerIds customerId);
    /// A random vehicle and customer, the customer other than `avoidedCustomer` when 30 redraws allow it.
    static std::shared_ptr<KioskVehicle> createWithRandomVehicleAndCustomer(CustomerIds avoidedCustomer);
    /// The random customer of a new vehicle (see the class comment of the draw in the source).
    static CustomerIds randomCustomerAvoiding(CustomerIds avoidedCustomer);
    static const char* customerFrame(CustomerIds customerId);

    VehicleIds vehicleId() const { return _vehicleId; }
    CustomerIds customerId() const { return _customerId; }
    void update(float dt) override;

    std::shared_ptr<engine::Sprite> shadow;
    std::shared_ptr<engine::Sprite> body;
    std::shared_ptr<engine::Sprite> customer;
    std::shared_ptr<engine::Sprite> motor;
    std::shared_ptr<engine::Sprite> flameHolder;
    float bobHeight = 80.0f;
    float bobAmplitude = 10.0f;
    /// y -1000: no previous frame yet.
    engine::Vec2 lastPosition{0.0f, -1000.0f};
    float customerLeanVelocity = 0.0f;
    float flameLeanVelocity = 0.0f;
    float motorTurnVelocity = 0.0f;

protected:
    KioskVehicle() = default;
    bool _initWithVehicleIdAndCustomer(VehicleIds vehicleId, CustomerIds customerId);

private:
    VehicleIds _vehicleId = VehicleIdMotor;
    CustomerIds _customerId = 0;
};
