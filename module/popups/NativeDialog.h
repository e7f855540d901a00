#pragma once
// The game's modal message box: a title, a message, one or two buttons and a corner close button, drawn in the
// game's style on the running scene (one at a time) and reporting the chosen button through a callback.
// It is a popup of type 18 with a frame of its own: the base routes its touches and animates it, and tells
// listeners of "START_ANIMATING_OUT_18" and "ANIMATED_OUT_18" when it closes. Neither the back key nor a
// touch outside closes it; it swallows the touches it takes.

#include "module/popups/PopupController.h"
#include "module/util/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {
class LayerColor;
} // namespace engine

class NativeDialog : public PopupController {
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
    void buttonClicked(int32_t buttonId) override;
    /// Fades its own dim in, then opens as every popup does.
    void animateIn() override;
    /// Fades its own dim out, then closes as every popup does. Runs once.
    void animateOut() override;

    /// Black, twice the window, centred on the dialog; invisible until it opens.
    std::shared_ptr<engine::LayerColor> ownDimLayer;
    ResultCallback resultCallback;

protected:
    NativeDialog() = default;
    /// Frame, title, close button and message; the buttons are the caller's.
    bool buildFrame(const std::string& title, const std::string& message);
    /// The dimming layer over the whole window, hidden until the dialog opens.
    void addOwnDimLayer();
    /// The dark panel with its border and shine.
    void addPanel();
    /// The close button at its phone placement.
    void addPhoneCloseButton(float w, float h);
    /// A look at (x, -144) with the text, registered under the id.
    void addDialogButton(int look, float x, const std::string& text, int buttonId);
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
