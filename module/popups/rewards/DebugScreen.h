#pragma once
// The hunt's developer overlay: sliders and check boxes over the tuning values and debug switches, with
// Accept and Cancel. It exists only in a build made with ZH_DEBUG_OVERLAY (off by default); elsewhere
// `create` answers empty, so no cheat reaches a player's build.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "module/util/QVBase.h"

namespace engine {
class LayerColor;
class Label;
namespace ui {
class Button;
class Widget;
} // namespace ui
} // namespace engine

struct DebugItem {
    static std::shared_ptr<DebugItem> createWithId(const std::string& id);
    /// Value to percent of the slider's range, clamped to 0..100.
    float normalizedValue(float value) const;
    /// Percent (clamped to 0..100) to value.
    float realValue(float percent) const;

    engine::Label* valueLabel = nullptr;
    engine::ui::Widget* control = nullptr;
    std::string id;
    engine::Value value;
    engine::Value defaultValue;
    int decimals = 2;
    /// 0 plain value, 1 slider, 2 check box.
    int kind = 0;
    float maximum = 1;
    float minimum = 0;
};

class DebugScreen : public QVBase<engine::Node> {
public:
    /// Whether this build holds the overlay.
    static bool built();
    /// The overlay, initialised; empty in a build without it.
    static std::shared_ptr<DebugScreen> create();
    /// The overlay while one exists, or empty.
    static std::shared_ptr<DebugScreen> sharedScreen();

    bool init() override;
    void addSliderWithId(const std::string& id, float minimum, float maximum, int decimals, const engine::Vec2& position, float initial);
    void addCheckBoxWithId(const std::string& id, bool selected, const engine::Vec2& position);
    void updateControlDefaultValueWithId(const std::string& id, float value);
    std::map<std::string, engine::Value> valuesInDictionary() const;
    void saveDebugValues();
    void saveCurrentValuesAsDefaultValues();
    void resetToDefaultValues();
    void acceptButtonPressed();
    void cancelButtonPressed();
    void animateIn();
    void animateInComplete();
    void animateOut();
    void enableButtons();
    void disableButtons();
    void gameSceneRemoved();

    std::vector<std::shared_ptr<DebugItem>> items;
    std::shared_ptr<DebugItem> itemWithId(const std::string& id) const;

protected:
    DebugScreen() = default;

private:
    engine::Vec2 placeControl(engine::ui::Widget* control, const engine::Vec2& position);
    void refreshValueLabel(DebugItem& item);

    engine::LayerColor* dim = nullptr;
    engine::ui::Button* acceptButton = nullptr;
    engine::ui::Button* cancelButton = nullptr;
    engine::ui::Widget* lastControl = nullptr;
    float columnX = 0;
};
