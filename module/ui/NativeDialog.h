#pragma once
// The game's modal message box: a title, a message, one or two buttons and a corner close button, drawn in the
// game's style on the running scene (one at a time) and reporting the chosen button through a callback.
// Neither the back key nor a touch outside closes it; it swallows every touch while shown.

#include "engine/base/Geometry.h"
#include "module/util/Json.h"
#include "module/util/QVBase.h"
#include "module/util/QVUtils.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Event;
class LayerColor;
class Sprite;
class Touch;
} // namespace engine

class ButtonData;
class TextContainer;
class TouchPointInfo;

class NativeDialog : public QVBase<engine::Node> {
public:
    using ResultCallback = std::function<void(int)>;

    /// Reported for the corner close button.
    static constexpr int kCloseButtonId = 1200011;

    /// Builds a dialog and shows it on the running scene; empty when there is no running scene or a dialog is
    /// shown already (its callback is then never called). An empty text leaves its button out.
    static std::shared_ptr<NativeDialog> show(const std::string& title, const std::string& message,
                                              const std::string& firstButton, const std::string& secondButton,
                                              ResultCallback callback);

    bool init(const std::string& title, const std::string& message, const std::string& firstButton,
              const std::string& secondButton, ResultCallback callback);
    /// Calls the callback with the id, then closes.
    virtual void buttonClicked(int buttonId);
    /// Fades the dim in and scales the frame up in 0.3 s; buttons take touches once it is open.
    virtual void animateIn();
    /// Fades the dim out and shrinks the frame in 0.15 s, then leaves the scene. Runs once.
    virtual void animateOut();

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);
    /// Presses the button under each finger that began on it and releases the others.
    void update(float dt) override;

    /// Stores the title; a non-empty one is shown as the title text, and the title picture is cleared.
    void updateTitleText(const std::string& text);
    /// The registered button of the id, or empty.
    std::shared_ptr<ButtonData> buttonWithId(int buttonId) const;

    int popupType = 18;
    engine::Size popupSize{600, 400};
    float popupScale = 1.0f;
    engine::Vec2 openOffset{0, -20};
    engine::Rect frameRect{-300, -200, 600, 400};
    bool ready = false;
    bool closing = false;
    std::shared_ptr<engine::Node> contentRoot;
    std::shared_ptr<engine::Node> backgroundNode;
    std::shared_ptr<engine::LayerColor> ownDimLayer;
    std::shared_ptr<TextContainer> titleText;
    /// Holder of a title picture; a dialog shows text titles only, so it stays empty and hidden.
    std::shared_ptr<engine::Sprite> titleImageHolder;
    std::string titleString;
    std::shared_ptr<TextContainer> messageText;
    std::vector<std::shared_ptr<ButtonData>> buttons;
    std::vector<std::shared_ptr<TouchPointInfo>> touchPoints;
    std::vector<ListenerHandle> listeners;
    ResultCallback resultCallback;

protected:
    NativeDialog() = default;
    /// Frame, title, close button and message; the buttons are the caller's.
    bool buildFrame(const std::string& title, const std::string& message);
    /// The dimming layer over the whole window, hidden until the dialog opens.
    void addOwnDimLayer();
    /// The dark panel with its border and shine.
    void addPanel();
    void addTitle(const std::string& title, float w, float h);
    /// The close button at its phone placement.
    void addPhoneCloseButton(float w, float h);
    /// A look at (x, -144) with the text, registered under the id.
    void addDialogButton(int look, float x, const std::string& text, int buttonId);
    void listenToTouches();
    /// The enabled, visible button whose rectangle holds the point (scene coordinates).
    std::shared_ptr<ButtonData> buttonAtPoint(const engine::Vec2& point) const;
    /// Adds the built dialog to the running scene and opens it; false when it cannot be shown.
    static bool present(const std::shared_ptr<NativeDialog>& dialog);
};

/// The same dialog with any number of buttons, given as a table of ids to JSON objects with "buttonText".
class NativeDialogNew : public NativeDialog {
public:
    static std::shared_ptr<NativeDialogNew> show(const std::string& title, const std::string& message,
                                                 const std::map<int, json11::Json>& buttonTable,
                                                 ResultCallback callback);
    bool init(const std::string& title, const std::string& message, const std::map<int, json11::Json>& buttonTable,
              ResultCallback callback);

protected:
    NativeDialogNew() = default;
};
