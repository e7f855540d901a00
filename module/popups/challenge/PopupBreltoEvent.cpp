/*
 * Picks a banner by the local calendar date and builds the popup around it; without a banner init
 * fails. The city found along with the picture stays in eventCity and later decides which page the
 * button opens.
 */
#include "module/popups/challenge/PopupBreltoEvent.h"

#include "module/data/PlayerDataTime.h"
#include "module/platform/MiscWrapper.h"
#include "module/popups/PopupPieces.h"
#include "module/ui/ButtonGraphics.h"
#include "module/util/Clock.h"
#include "module/util/QVAllocator.h"
#include "module/util/QVUtils.h"

std::shared_ptr<PopupBreltoEvent> PopupBreltoEvent::create()
{
    return qv_engine_allocator<PopupBreltoEvent>::allocWith([](PopupBreltoEvent& popup) { return popup.init(); });
}

// Writes city only together with a picture; for other dates the caller's value stays.
std::string PopupBreltoEvent::eventImageForDate(int year, int month, int day, int32_t& city)
{
    if (year != 2019)
        return {};
    if (month == 10 && day >= 21 && day <= 27) {
        city = kChengdu;
        return "brelto_event_chengdu.png";
    }
    // This period crosses a month end, so it is tested in two halves: 31 October and 1 November
    // match, 4 November does not.
    if ((month == 10 && day >= 28 && day <= 31) || (month == 11 && day >= 1 && day <= 3)) {
        city = kGuangzhou;
        return "brelto_event_guangzhou.png";
    }
    return {};
}

std::string PopupBreltoEvent::tryGetEventImageName()
{
    const std::tm local = localTimeOf(qv::clockNow());
    // std::tm counts years from 1900 and months from 0, so 119 and 9 become 2019 and 10.
    return eventImageForDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, eventCity);
}

bool PopupBreltoEvent::init()
{
    popupType = kPopupType;
    popupSize = engine::Size(1140, 644);
    if (!PopupController::init())
        return false;
    const std::string picture = tryGetEventImageName();
    if (picture.empty())
        return false;
    auto banner = popup_pieces::spriteOrEmpty(picture, engine::Vec2(0, 0));
    contentRoot->addChild(banner.get());
    if (auto open = createButtonWithType(219, kOpenPageButtonId))
        open->setPosition(-127, -55);
    engine::Size size = banner->getContentSize();
    // If the picture has no size, the popup's own size puts the close button at (550, 302) instead
    // of near the centre.
    if (size.width <= 0 || size.height <= 0)
        size = popupSize;
    addCloseButton(engine::Vec2(size.width / 2 - 20, size.height / 2 - 20), 80, "popup_close_button.png");
    return true;
}

void PopupBreltoEvent::buttonClicked(int32_t buttonId)
{
    if (buttonId != kOpenPageButtonId)
        return;
    qv::MiscWrapper::openURL(eventPages[static_cast<std::size_t>(eventCity == kGuangzhou ? 1 : 0)]);
}
