/*
 * An overlay of sliders and checkboxes for tuning values while the game runs, compiled in full
 * only when ZH_DEBUG_OVERLAY is not zero; otherwise the methods are stubs and create gives
 * nothing. Each DebugItem ties an id to its control and keeps the value that Cancel returns to.
 * init lays out the controls and writes their starting state to DebugVariables. Accept writes the
 * controls' current state there and makes it the new return point, while Cancel moves the controls
 * back and leaves DebugVariables alone.
 */
#include "module/popups/rewards/DebugScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

#ifndef ZH_DEBUG_OVERLAY
// Off unless the build defines it, so the overlay has to be asked for.
#define ZH_DEBUG_OVERLAY 0
#endif

namespace {

// A weak reference: it does not keep the screen alive, and sharedScreen gives null once the last
// owner lets go.
std::weak_ptr<DebugScreen>& shared()
{
    static std::weak_ptr<DebugScreen> screen;
    return screen;
}

} // namespace

std::shared_ptr<DebugItem> DebugItem::createWithId(const std::string& id)
{
    auto item = std::make_shared<DebugItem>();
    item->id = id;
    return item;
}

// Maps a real value to the slider's 0 to 100: in the range -200 to 200, 100 becomes 300 / 400 *
// 100 = 75. Values outside the range stop at its ends, and an empty range gives 0 instead of
// dividing by zero.
float DebugItem::normalizedValue(float v) const
{
    if (maximum == minimum)
        return 0;
    return std::clamp((v - minimum) / (maximum - minimum) * 100.0f, 0.0f, 100.0f);
}

// The inverse of normalizedValue: 75 in the range -200 to 200 gives 100 again.
float DebugItem::realValue(float percent) const { return minimum + (maximum - minimum) * std::clamp(percent, 0.0f, 100.0f) / 100.0f; }

bool DebugScreen::built() { return ZH_DEBUG_OVERLAY != 0; }

std::shared_ptr<DebugScreen> DebugScreen::sharedScreen() { return shared().lock(); }

// Without the overlay nothing is allocated, so callers must expect null. With it, the newest
// screen replaces the earlier one as the shared screen.
std::shared_ptr<DebugScreen> DebugScreen::create()
{
    if (!built())
        return nullptr;
    std::shared_ptr<DebugScreen> screen = qv_engine_allocator<DebugScreen>::allocWith([](DebugScreen& s) { return s.init(); });
    shared() = screen;
    return screen;
}

#if ZH_DEBUG_OVERLAY

namespace {

/// The ids written back, and the switch each bool edits where it has one of its own.
const std::vector<std::string>& savedIds()
{
    // An id needs both an entry here and a control to be written by saveDebugValues. Entries
    // without a control, such as "DEBUG_VALUE_RATIO_5", are skipped there.
    static const std::vector<std::string> ids{
        "DEBUG_VALUE_POSITION_X_1", "DEBUG_VALUE_POSITION_Y_1", "DEBUG_VALUE_POSITION_X_2", "DEBUG_VALUE_POSITION_Y_2",
        "DEBUG_VALUE_RATIO_1",      "DEBUG_VALUE_RATIO_2",      "DEBUG_VALUE_RATIO_3",      "DEBUG_VALUE_RATIO_4",
        "DEBUG_VALUE_RATIO_5",      "DEBUG_VALUE_RATIO_6",      "DEBUG_VALUE_RATIO_7",      "DEBUG_VALUE_RATIO_8",
        "DEBUG_VALUE_RATIO_9",      "DEBUG_VALUE_RATIO_10",     "DEBUG_VALUE_SPAWNED_ZOMBIE_TYPE",
        "SPAWN MORE ZOMBIES",       "ZOMBIES_STAY_IN_PLACE",    "ZOMBIES IGNORE PLAYER",    "MEDIAN DELTA FPS",
        "LAST DELTA FPS",           "LOW FPS MODE"};
    return ids;
}

// Brings booleans and numbers to one form, since a checkbox's value is held as a boolean in its
// item but as 1 or 0 in the dictionary.
double numberOf(const engine::Value& value)
{
    return value.getType() == engine::Value::Type::BOOLEAN ? (value.asBool() ? 1.0 : 0.0) : value.asDouble();
}

} // namespace

bool DebugScreen::init()
{
    if (!QVBase<engine::Node>::init())
        return false;
    // The screen is built once and stays hidden until animateIn.
    setVisible(false);
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 102));
    addChild(dim);
    // The loop fills both members through their addresses. A button that could not be made stays
    // null, which is why later uses test for it.
    for (auto [button, title, x] : {std::tuple{&acceptButton, "Accept", screen.width / 2 + 140}, std::tuple{&cancelButton, "Cancel", screen.width / 2 - 140}}) {
        *button = engine::ui::Button::create("weapon_changing_button.png", "weapon_changing_button.png", "weapon_changing_button.png",
                                             engine::ui::TextureResType::PLIST);
        if (!*button)
            continue;
        (*button)->setTitleText(title);
        (*button)->setPosition(engine::Vec2(x, 60));
        // Above the sliders, checkboxes and labels, which are added at 1.
        addChild(*button, 2);
    }
    if (acceptButton)
        acceptButton->addClickEventListener([this](engine::Ref*) { acceptButtonPressed(); });
    if (cancelButton)
        cancelButton->addClickEventListener([this](engine::Ref*) { cancelButtonPressed(); });
    const std::shared_ptr<DebugVariables> variables = DebugVariables::sharedVariables();
    // A position of (0, 0) asks placeControl to continue the current column; any other position is
    // taken as given.
    addSliderWithId("DEBUG_VALUE_POSITION_X_1", -200, 200, 1, engine::Vec2(0, 0), 100);
    addSliderWithId("DEBUG_VALUE_RATIO_1", 0, 3, 2, engine::Vec2(0, 0), 0.5f);
    addSliderWithId("DEBUG_VALUE_RATIO_2", 0, 3, 2, engine::Vec2(0, 0), 0.5f);
    addSliderWithId("DEBUG_VALUE_RATIO_3", 0, 1, 2, engine::Vec2(0, 0), 0.85f);
    addSliderWithId("DEBUG_VALUE_RATIO_4", 0, 1, 2, engine::Vec2(0, 0), 1);
    // A checkbox without a stored entry starts unselected; otherwise it comes back as it was last
    // saved.
    const auto stored = [variables](const char* id) {
        const auto found = variables->overlayValues.find(id);
        return found != variables->overlayValues.end() && found->second != 0;
    };
    addCheckBoxWithId("ZOMBIES IGNORE PLAYER", variables->zombiesIgnorePlayer, engine::Vec2(0, 0));
    for (const char* id : {"ZOMBIES_STAY_IN_PLACE", "MEDIAN DELTA FPS", "LAST DELTA FPS", "LOW FPS MODE"})
        addCheckBoxWithId(id, stored(id), engine::Vec2(0, 0));
    // An explicit position starts a new column near the right edge.
    addCheckBoxWithId("SPAWN MORE ZOMBIES", true, engine::Vec2(screen.width - 100, 360));
    addCheckBoxWithId("DEBUG DRAW", variables->huntDebugDraw, engine::Vec2(screen.width - 100, 200));
    // The next control placed without a position would start again at the top left.
    lastControl = nullptr;
    // Makes the starting state count at once, before anyone presses Accept, and sets the frame
    // interval too. Sliders start from the values given above, so these replace whatever was
    // stored for their ids.
    saveDebugValues();
    disableButtons();
    return true;
}

// Places controls in columns from the top down and remembers the last one, so the order of the add
// calls decides the layout. columnX is updated on each call, which lets a flowing control continue
// beneath one that was placed explicitly.
engine::Vec2 DebugScreen::placeControl(engine::ui::Widget* control, const engine::Vec2& position)
{
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    engine::Vec2 at = position;
    if (position != engine::Vec2(0, 0)) {
        columnX = position.x;
    } else if (!lastControl) {
        // The first control begins 100 below the top, with its left edge 60 from the side when its
        // anchor is in the middle.
        at = engine::Vec2(std::fabs(control->getContentSize().width / 2 + 60), std::fabs(screen.height - 100));
    } else if (lastControl->getPositionY() < 180) {
        // Below y 180 the column counts as full, and the next one starts 440 further right, at the
        // top.
        columnX += 440;
        at = engine::Vec2(columnX, std::fabs(screen.height - 100));
    } else {
        // Leaves 40 between the two controls. With the last one at y 500 and both 40 high, the new
        // one goes to 500 - 20 - 20 - 40 = 420.
        at = engine::Vec2(columnX, std::fabs(lastControl->getPositionY() - lastControl->getContentSize().height / 2
                                              - control->getContentSize().height / 2 - 40));
    }
    columnX = at.x;
    control->setPosition(at);
    lastControl = control;
    return at;
}

// Writes the value the slider stands for now, computed from its whole percent and not from
// item.value. Checkboxes have no value label and return at once.
void DebugScreen::refreshValueLabel(DebugItem& item)
{
    if (!item.valueLabel || item.kind != 1)
        return;
    // The cast relies on kind 1 being set only together with a Slider control; kind 2 goes with a
    // CheckBox in the same way.
    const auto* slider = static_cast<engine::ui::Slider*>(item.control);
    const char* formats[] = {"%0.0f", "%0.1f", "%0.2f"};
    char text[64];
    // decimals picks the format and is clamped, because a number outside 0 to 2 would read past
    // the array.
    std::snprintf(text, sizeof(text), formats[std::clamp(item.decimals, 0, 2)], item.realValue(static_cast<float>(slider->getPercent())));
    item.valueLabel->setString(text);
}

void DebugScreen::addSliderWithId(const std::string& id, float minimum, float maximum, int decimals, const engine::Vec2& position,
                                  float initial)
{
    engine::ui::Slider* slider = engine::ui::Slider::create("golden_progress_bar_bg.png", "ammo_count_bg.png", engine::ui::TextureResType::PLIST);
    if (!slider)
        return;
    std::shared_ptr<DebugItem> item = DebugItem::createWithId(id);
    item->control = slider;
    item->kind = 1;
    item->minimum = minimum;
    item->maximum = maximum;
    item->decimals = decimals;
    // value is the state that Cancel restores, and Accept overwrites it.
    item->value = engine::Value(initial);
    item->defaultValue = engine::Value(initial);
    const engine::Vec2 at = placeControl(slider, position);
    addChild(slider, 1);
    // The percent is cut to a whole number, so a slider moves in hundredths of its range. A start
    // of 0.5 in the range 0 to 3 is 16.67 percent, is set as 16 and reads back as 0.48.
    slider->setPercent(static_cast<int>(item->normalizedValue(initial)));
    if (auto* name = engine::Label::createWithBMFont("double_font.fnt", id, engine::TextHAlignment::RIGHT)) {
        name->setScale(0.3f);
        name->setPosition(at + engine::Vec2(0, 40));
        addChild(name, 1);
    }
    // The "x" stands in until refreshValueLabel writes the number at the end of this method, which
    // needs the percent to be set by then.
    item->valueLabel = engine::Label::createWithBMFont("double_font.fnt", "x", engine::TextHAlignment::LEFT);
    if (item->valueLabel) {
        item->valueLabel->setScale(0.3f);
        item->valueLabel->setPosition(at + engine::Vec2(0, -36));
        addChild(item->valueLabel, 1);
    }
    // The listener holds a plain pointer; the entry in items is what keeps the item alive.
    DebugItem* raw = item.get();
    slider->addEventListener([this, raw](engine::Ref*, engine::ui::Slider::EventType type) {
        if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED)
            refreshValueLabel(*raw);
    });
    items.push_back(item);
    refreshValueLabel(*item);
}

void DebugScreen::addCheckBoxWithId(const std::string& id, bool selected, const engine::Vec2& position)
{
    engine::ui::CheckBox* box = engine::ui::CheckBox::create("check_box_unchecked.png", "check_box_checked.png", engine::ui::TextureResType::PLIST);
    if (!box)
        return;
    std::shared_ptr<DebugItem> item = DebugItem::createWithId(id);
    item->control = box;
    item->kind = 2;
    // Held as a boolean, and saveCurrentValuesAsDefaultValues keeps it that way.
    item->value = engine::Value(selected);
    item->defaultValue = engine::Value(selected);
    const engine::Vec2 at = placeControl(box, position);
    addChild(box, 1);
    box->setSelected(selected);
    if (auto* name = engine::Label::createWithBMFont("double_font.fnt", id, engine::TextHAlignment::RIGHT)) {
        name->setScale(0.3f);
        name->setPosition(at + engine::Vec2(0, 40));
        addChild(name, 1);
    }
    items.push_back(item);
}

// Gives the first item with the id, or null when no control was added under it.
std::shared_ptr<DebugItem> DebugScreen::itemWithId(const std::string& id) const
{
    for (const auto& item : items)
        if (item->id == id)
            return item;
    return nullptr;
}

// Changes the value Cancel returns to, without writing to DebugVariables. A slider moves at once,
// while a checkbox shows the new value at the next resetToDefaultValues. Unknown ids are ignored.
void DebugScreen::updateControlDefaultValueWithId(const std::string& id, float value)
{
    const std::shared_ptr<DebugItem> item = itemWithId(id);
    if (!item)
        return;
    if (item->kind == 1)
        static_cast<engine::ui::Slider*>(item->control)->setPercent(static_cast<int>(item->normalizedValue(value)));
    item->value = engine::Value(value);
    refreshValueLabel(*item);
}

// Reads the live state of the controls, including changes not yet accepted. A slider gives its
// real value, a checkbox 1 or 0, and an item of another kind its held value.
std::map<std::string, engine::Value> DebugScreen::valuesInDictionary() const
{
    std::map<std::string, engine::Value> values;
    for (const auto& item : items) {
        if (item->kind == 1)
            values[item->id] = engine::Value(item->realValue(static_cast<float>(static_cast<engine::ui::Slider*>(item->control)->getPercent())));
        else if (item->kind == 2)
            values[item->id] = engine::Value(static_cast<engine::ui::CheckBox*>(item->control)->isSelected() ? 1 : 0);
        else
            values[item->id] = item->value;
    }
    return values;
}

void DebugScreen::saveDebugValues()
{
    const std::shared_ptr<DebugVariables> variables = DebugVariables::sharedVariables();
    const std::map<std::string, engine::Value> values = valuesInDictionary();
    for (const std::string& id : savedIds()) {
        const auto found = values.find(id);
        if (found == values.end())
            continue;
        const double number = numberOf(found->second);
        variables->overlayValues[id] = number;
        // This switch also has a field of its own in DebugVariables, so both are kept in step.
        if (id == "ZOMBIES IGNORE PLAYER")
            variables->zombiesIgnorePlayer = number != 0;
    }
    // Runs on every save: 30 frames per second with the box selected, 60 when it is clear or
    // absent.
    const auto low = values.find("LOW FPS MODE");
    engine::Director::instance().setAnimationInterval(low != values.end() && numberOf(low->second) != 0 ? 1.0 / 30 : 1.0 / 60);
}

void DebugScreen::saveCurrentValuesAsDefaultValues()
{
    const std::map<std::string, engine::Value> values = valuesInDictionary();
    // The dictionary holds a checkbox as 1 or 0, so it is turned back into a boolean here.
    for (const auto& item : items)
        if (const auto found = values.find(item->id); found != values.end())
            item->value = item->kind == 2 ? engine::Value(numberOf(found->second) != 0) : found->second;
}

// Moves every control back to its item's value and renews the slider labels; numberOf lets one
// test serve booleans and numbers alike.
void DebugScreen::resetToDefaultValues()
{
    for (const auto& item : items) {
        if (item->kind == 1)
            static_cast<engine::ui::Slider*>(item->control)->setPercent(static_cast<int>(item->normalizedValue(static_cast<float>(numberOf(item->value)))));
        else if (item->kind == 2)
            static_cast<engine::ui::CheckBox*>(item->control)->setSelected(numberOf(item->value) != 0);
        refreshValueLabel(*item);
    }
}

// The state is saved before either event goes out, so listeners find DebugVariables up to date.
// Hiding and disabling the controls does not change what valuesInDictionary reads afterwards.
void DebugScreen::acceptButtonPressed()
{
    saveDebugValues();
    saveCurrentValuesAsDefaultValues();
    disableButtons();
    setVisible(false);
    QVUtils::dispatchCustomEvent("RESUME_BUTTON_PRESSED", this);
    std::map<std::string, engine::Value> values = valuesInDictionary();
    // The map is a local, so its address is good only until this method returns; a listener that
    // needs the values later must copy them.
    QVUtils::dispatchCustomEvent("DEBUG_SETTINGS_ACCEPTED", &values);
}

// DebugVariables needs no restoring, since moving a control does not write to it before Accept.
void DebugScreen::cancelButtonPressed()
{
    resetToDefaultValues();
    disableButtons();
    setVisible(false);
    QVUtils::dispatchCustomEvent("RESUME_BUTTON_PRESSED", this);
    // Unlike the accepted event, this one carries the screen and not a map of values.
    QVUtils::dispatchCustomEvent("DEBUG_SETTINGS_CANCELED", this);
}

void DebugScreen::animateIn()
{
    setVisible(true);
    enableButtons();
}

void DebugScreen::animateInComplete() { enableButtons(); }

// Hides the overlay without accepting or canceling: edits stay in the controls, unsaved, and are
// there when it is shown again.
void DebugScreen::animateOut()
{
    disableButtons();
    setVisible(false);
    QVUtils::dispatchCustomEvent("RESUME_BUTTON_PRESSED", this);
}

void DebugScreen::enableButtons()
{
    for (engine::ui::Widget* widget : {static_cast<engine::ui::Widget*>(acceptButton), static_cast<engine::ui::Widget*>(cancelButton)})
        if (widget)
            widget->setEnabled(true);
    for (const auto& item : items)
        if (item->control)
            item->control->setEnabled(true);
}

// Used whenever the screen is hidden and at the end of init; animateIn turns the same widgets on
// again.
void DebugScreen::disableButtons()
{
    for (engine::ui::Widget* widget : {static_cast<engine::ui::Widget*>(acceptButton), static_cast<engine::ui::Widget*>(cancelButton)})
        if (widget)
            widget->setEnabled(false);
    for (const auto& item : items)
        if (item->control)
            item->control->setEnabled(false);
}

// Drops the items and the shared reference, so sharedScreen gives null from here on even if
// someone still owns the node.
void DebugScreen::gameSceneRemoved()
{
    items.clear();
    shared().reset();
}

#else

// A build without the overlay keeps only the empty shell: no control reaches a tuning value.
bool DebugScreen::init() { return false; }
// These stubs keep the class's interface the same in both builds, so callers need no condition of
// their own.
void DebugScreen::addSliderWithId(const std::string&, float, float, int, const engine::Vec2&, float) {}
void DebugScreen::addCheckBoxWithId(const std::string&, bool, const engine::Vec2&) {}
void DebugScreen::updateControlDefaultValueWithId(const std::string&, float) {}
// An empty map, so a lookup finds no id at all.
std::map<std::string, engine::Value> DebugScreen::valuesInDictionary() const { return {}; }
void DebugScreen::saveDebugValues() {}
void DebugScreen::saveCurrentValuesAsDefaultValues() {}
void DebugScreen::resetToDefaultValues() {}
void DebugScreen::acceptButtonPressed() {}
void DebugScreen::cancelButtonPressed() {}
void DebugScreen::animateIn() {}
void DebugScreen::animateInComplete() {}
void DebugScreen::animateOut() {}
void DebugScreen::enableButtons() {}
void DebugScreen::disableButtons() {}
// Clearing the shared reference works the same in both builds.
void DebugScreen::gameSceneRemoved() { shared().reset(); }
std::shared_ptr<DebugItem> DebugScreen::itemWithId(const std::string&) const { return nullptr; }
engine::Vec2 DebugScreen::placeControl(engine::ui::Widget*, const engine::Vec2&) { return engine::Vec2(0, 0); }
void DebugScreen::refreshValueLabel(DebugItem&) {}

#endif
