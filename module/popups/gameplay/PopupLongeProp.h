#pragma once
// The long-range mode's offer of two props at the end of a level: take one for free, or for a watched video,
// from its card or from its detail view. Every close from the cards sends "SHOW_ENDING_SCREEN".

#include "module/popups/PopupController.h"

#include <memory>
#include <string>

struct LongeProp;

class PopupLongeProp : public PopupController {
public:
    static constexpr int32_t kPopupType = 34;
    static constexpr int32_t kVideoPlacement = 29;
    enum ButtonIds : int32_t {
        kChooseButton = 100,
        kCardVideoButton = 200,
        kCardTakeButton = 300,
        kDetailVideoButton = 400,
        kDetailTakeButton = 500,
    };

    static std::shared_ptr<PopupLongeProp> create();
    bool init() override;
    /// The detail view of the selected prop.
    void initget();
    void buttonClicked(int32_t buttonId) override;
    void animateOut() override;

    /// The number a value shows: none at or below 0.0001, a fraction as a percentage, else the value, cut.
    static int shownNumber(float value);
    /// The description: the format's first "%s" becomes empty and, when a number is given, its first "%d" the
    /// number. Nothing else of the text is read as a format (it comes from the server).
    static std::string description(const std::string& format, int number, bool withNumber);

    std::shared_ptr<engine::Node> choiceView;
    std::shared_ptr<engine::Node> detailView;
    int32_t selectedProp = 0;

protected:
    PopupLongeProp() = default;

private:
    std::shared_ptr<LongeProp> offered(int index) const;
    void buildCard(int index);
    std::shared_ptr<engine::Node> addPropIcon(engine::Node& parent, const LongeProp& prop, const engine::Vec2& at);
    void addDescription(engine::Node& parent, const LongeProp& prop, const engine::Vec2& at, int alignment);
    void takeProp(int index, bool video);
    void watchVideoFor(int index);
};
