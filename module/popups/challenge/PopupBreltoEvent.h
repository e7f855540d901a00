#pragma once
// The banner of a partner's promotion that ran in two cities one after the other: the running event's picture
// with a button that opens its page outside the game. Outside the two periods there is no banner and the
// popup cannot be made.

#include "module/popups/PopupController.h"

#include <array>
#include <memory>
#include <string>

class PopupBreltoEvent : public PopupController {
public:
    static constexpr int32_t kPopupType = 36;
    static constexpr int32_t kOpenPageButtonId = 0;
    enum City : int32_t { kChengdu = 0, kGuangzhou = 1 };

    /// The page each city's button opens (settings of the popup).
    static inline std::array<std::string, 2> eventPages{"https://events.example.com/city-event/chengdu",
                                                        "https://events.example.com/city-event/guangzhou"};

    /// The banner of today's local date; empty outside both events.
    static std::shared_ptr<PopupBreltoEvent> create();
    /// The banner picture of the local date, or an empty text; sets `eventCity` when there is one.
    std::string tryGetEventImageName();
    /// The banner picture and city of a calendar date (month 1 to 12); empty outside both events.
    static std::string eventImageForDate(int year, int month, int day, int32_t& city);

    bool init() override;
    void buttonClicked(int32_t buttonId) override;

    int32_t eventCity = kChengdu;

protected:
    PopupBreltoEvent() = default;
};
