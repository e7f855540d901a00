#pragma once
// One needed resource: its icon, "have/need" with its shortened forms, a bar to that ratio and a check
// mark once enough is there. It only presents the amounts its owner gives it.

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "module/scenes/shop/ShopTypes.h"
#include "module/util/QVBase.h"

class ProgressBarController;
class TextContainer;

class MachinePartsProgress : public QVBase<engine::Sprite> {
public:
    static std::shared_ptr<MachinePartsProgress> createFactoryProduct(FactoryProductType productType);
    /// An item with its own icon frame and scale.
    static std::shared_ptr<MachinePartsProgress> createFactoryProduct(const std::string& iconFrame, float iconScale);
    static std::shared_ptr<MachinePartsProgress> createWithMachinePartId(int32_t partId);

    void updateCurrentAmount(int32_t current, int32_t needed);
    engine::Vec2 iconPosition() const { return iconAt; }
    /// The label's text for the amounts: "%d/%d", or thousands as "k" once they reach 10000.
    static std::string amountText(int32_t current, int32_t needed);

    int32_t partId = -1;
    int32_t productType = -1;
    std::string freeIconName;
    float iconScale = 0.4f;
    engine::Vec2 iconAt;
    std::shared_ptr<TextContainer> amountLabel;
    std::shared_ptr<ProgressBarController> bar;
    std::shared_ptr<engine::Sprite> normalBackground;
    std::shared_ptr<engine::Sprite> completeBackground;
    std::shared_ptr<engine::Sprite> ghostBackground;
    std::shared_ptr<engine::Sprite> checkMark;

protected:
    MachinePartsProgress() = default;

private:
    bool build();
    std::shared_ptr<engine::Sprite> barFrame(const char* border, const char* slice);
};
