/*
 * Builds modal message dialogs from code and shows them over the running scene. Both `show`
 * functions allocate a dialog, let its `init` build the shared frame and then the buttons, and
 * hand it to `present`, which adds it to the scene and starts the opening animation. A click
 * passes the button's id to the stored callback and then closes the dialog. The scene tag acts as
 * shared state: while one dialog holds it, another is refused and `show` returns null without
 * calling the callback.
 */
#include "module/popups/NativeDialog.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "module/platform/HardwareDetection.h"
#include "module/ui/ButtonData.h"
#include "module/ui/ButtonGraphics.h"
#include "module/ui/ScalableBgSprite.h"
#include "module/ui/UiTags.h"
#include "module/util/DebugVariables.h"
#include "module/util/QVAllocator.h"
#include "module/util/TextContainer.h"

namespace {

constexpr const char* kEmptyFrame = "empty_general_hud.png";
constexpr ButtonGraphicTypes kFirstButtonLook = 175;
constexpr ButtonGraphicTypes kSecondButtonLook = 176;
// Measured from the dialog's centre: the frame's bottom edge is at -200, so the row sits 56 units
// above it.
constexpr float kButtonRow = -144.0f;
constexpr uint8_t kDimOpacity = 178;
/// The phone's platform type: the one this platform reports.
constexpr int kPhone = 2;

// Falls back to a sprite without a frame when the named one can't be created, because callers use
// the result without testing it.
std::shared_ptr<engine::Sprite> holderSprite()
{
    std::shared_ptr<engine::Sprite> sprite =
        QVUtils::createSprite(kEmptyFrame, engine::Vec2(0, 0), 1.0f, engine::Vec2(0, 0));
    return sprite ? sprite : QVUtils::createSprite();
}

// The recording flag wins over the platform check. Off the phone, the scale follows the window
// height: 768 gives 1.0 and 1536 gives 2.0.
float dialogScale()
{
    if (DebugVariables::sharedVariables()->recording)
        return 0.85f;
    if (HardwareDetection::platformType() == kPhone)
        return HardwareDetection::contentScale() * 0.9f;
    return HardwareDetection::realWinSize().height / 768.0f;
}

} // namespace

std::shared_ptr<NativeDialog> NativeDialog::show(const std::string& title, const std::string& message,
                                                 const std::string& firstButton, const std::string& secondButton,
                                                 ResultCallback callback)
{
    std::shared_ptr<NativeDialog> dialog = qv_engine_allocator<NativeDialog>::allocWith(
        [&](NativeDialog& built) { return built.init(title, message, firstButton, secondButton, callback); });
    return present(dialog) ? dialog : nullptr;
}

bool NativeDialog::present(const std::shared_ptr<NativeDialog>& dialog)
{
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    // The tag lookup keeps dialogs to one per scene; a second one is dropped, not queued.
    if (!dialog || !scene || scene->getChildByTag(uitags::kDialogTag))
        return false;
    const engine::Size window = HardwareDetection::realWinSize();
    // The content is laid out around (0, 0), so the dialog's own position has to be the window's
    // centre.
    dialog->setPosition(window.width / 2.0f, window.height / 2.0f);
    scene->addChild(dialog.get(), uitags::kDialogZOrder, uitags::kDialogTag);
    dialog->animateIn();
    return true;
}

bool NativeDialog::init(const std::string& title, const std::string& message, const std::string& firstButton,
                        const std::string& secondButton, ResultCallback callback)
{
    if (!buildFrame(title, message))
        return false;
    // An empty text means no button. With both texts empty the dialog still builds, leaving just
    // the close button.
    if (!firstButton.empty() && !secondButton.empty()) {
        addDialogButton(kFirstButtonLook, -132.0f, firstButton, 0);
        addDialogButton(kSecondButtonLook, 132.0f, secondButton, 1);
    } else if (!firstButton.empty()) {
        addDialogButton(kFirstButtonLook, 0.0f, firstButton, 0);
    } else if (!secondButton.empty()) {
        // A lone second button still reports 0: it is the dialog's only button.
        addDialogButton(kSecondButtonLook, 0.0f, secondButton, 0);
    }
    resultCallback = std::move(callback);
    // Swallowing what it takes; no key listener, so the back key leaves the dialog open.
    addTouchListener(true);
    return true;
}

void NativeDialog::addOwnDimLayer()
{
    const engine::Size window = HardwareDetection::realWinSize();
    // Twice the window in each direction and shifted back by one window, so it surrounds the
    // dialog's centre: for 1000 x 600 it spans -1000 to 1000 and -600 to 600 in `contentRoot`'s
    // coordinates.
    ownDimLayer =
        qv_adopt(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width * 2, window.height * 2));
    ownDimLayer->setPosition(-window.width, -window.height);
    // Starts transparent and hidden; `animateIn` reveals it.
    ownDimLayer->setOpacity(0);
    ownDimLayer->setVisible(false);
    contentRoot->addChild(ownDimLayer.get());
}

void NativeDialog::addPanel()
{
    const struct {
        const char* prefix;
        float height, y;
    } pieces[] = {
        {"generic_button_bg", 412, 0}, {"generic_button_s_border", 412, 0}, {"generic_button_shine", 120, 146}};
    for (const auto& piece : pieces) {
        auto background = ScalableBgSprite::createWithEmptySpriteName(kEmptyFrame, piece.prefix, 100, 100, 24, "", 0);
        if (!background)
            continue;
        contentRoot->addChild(background.get());
        // 612 by 412 for the main pieces is 12 more than the popup size each way, so the panel
        // reaches slightly past the frame.
        background->updateDimensionsWithWidth(612, piece.height);
        background->setPosition(0, piece.y);
        // Compares pointers, not text. This works because `piece` refers to an element of the same
        // array; copying the prefixes into other buffers would break it.
        if (piece.prefix == pieces[0].prefix) {
            background->tintToColor(engine::Color3B(54, 54, 54));
            background->updateOpacity(0.9f);
        } else if (piece.prefix == pieces[2].prefix) {
            background->updateOpacity(0.2f);
        }
    }
}

void NativeDialog::addPhoneCloseButton(float w, float h)
{
    auto closeHolder = holderSprite();
    closeHolder->setPosition(w / 2, h / 2 - 40);
    backgroundNode->addChild(closeHolder.get(), 1000);
    std::shared_ptr<engine::Sprite> closeSprite = QVUtils::createSprite("zombie_list_close_button.png");
    if (closeSprite)
        closeHolder->addChild(closeSprite.get());
    auto close = ButtonData::create();
    close->updateButtonWithSize(engine::Rect(-50, -50, 100, 100), closeHolder, closeSprite, kCloseButtonId, 2000);
    // The touch area is centred on x = 300, the frame's right edge, so half of it (300 to 350)
    // lies outside `frameRect`.
    close->pressableOutsideFrame = true;
    addButtonData(close);
}

bool NativeDialog::buildFrame(const std::string& title, const std::string& message)
{
    popupType = 18;
    popupSize = engine::Size(600, 400);
    popupScale = dialogScale();
    openOffset = engine::Vec2(0, -20);
    frameRect = engine::Rect(-300, -200, 600, 400);
    // Its own frame instead of the base's: the base's `init` (frame, key listener) is not run.
    if (!engine::Node::init())
        return false;
    setAnchorPoint(engine::Vec2(0, 0));
    inputDisabled = true;
    const float w = popupSize.width, h = popupSize.height;

    // `contentRoot` must exist before the dim layer and panel, and `backgroundNode` before the
    // close button and message, since each is added to its parent straight away.
    contentRoot = holderSprite();
    addChild(contentRoot);
    addOwnDimLayer();
    addPanel();
    backgroundNode = qv_adopt(engine::Node::create());
    contentRoot->addChild(backgroundNode.get());
    // Set before `addFrameTitle`, which isn't passed the text.
    titleString = title;
    addFrameTitle(w, h, kEmptyFrame);
    addPhoneCloseButton(w, h);
    // If no text container is created, the dialog opens without its message instead of failing.
    if (auto messageText = TextContainer::create(message, 3, 0.5f, false, 540)) {
        messageText->setPosition(0, 10);
        backgroundNode->addChild(messageText.get());
    }
    return true;
}

// `buttonId` is the value the callback later receives. If the graphics can't be created, this
// button is skipped and `init` still succeeds.
void NativeDialog::addDialogButton(int look, float x, const std::string& text, int buttonId)
{
    std::shared_ptr<ButtonGraphics> graphics = ButtonGraphics::create(look);
    if (!graphics)
        return;
    graphics->setPosition(x, kButtonRow);
    graphics->updateText(text);
    contentRoot->addChild(graphics.get());
    auto data = ButtonData::create();
    data->updateButtonWithSize(graphics->lookRect, graphics, graphics->innerNode, buttonId, kKindPlain);
    addButtonData(data);
}

void NativeDialog::buttonClicked(int32_t buttonId)
{
    // Runs before closing starts, so this dialog normally still holds the scene tag and a new
    // dialog shown from inside the callback is refused.
    if (resultCallback)
        resultCallback(buttonId);
    animateOut();
}

void NativeDialog::animateIn()
{
    // Made visible before the fade, which ends at 178 of 255, about 70 % black.
    ownDimLayer->setVisible(true);
    ownDimLayer->runAction(engine::FadeTo::create(0.15f, kDimOpacity));
    PopupController::animateIn();
}

void NativeDialog::animateOut()
{
    // A repeated call while closing must not restart the fade or the base's closing animation.
    if (closing)
        return;
    // Stops an unfinished fade-in, which would otherwise compete with the fade-out over the
    // opacity.
    ownDimLayer->stopAllActions();
    ownDimLayer->runAction(engine::Sequence::create(engine::FadeTo::create(0.15f, 0), engine::Hide::create()));
    PopupController::animateOut();
}

std::shared_ptr<NativeDialogNew> NativeDialogNew::show(const std::string& title, const std::string& message,
                                                       const std::map<int, json11::Json>& buttonTable,
                                                       ResultCallback callback)
{
    std::shared_ptr<NativeDialogNew> dialog = qv_engine_allocator<NativeDialogNew>::allocWith(
        [&](NativeDialogNew& built) { return built.init(title, message, buttonTable, callback); });
    return present(dialog) ? dialog : nullptr;
}

bool NativeDialogNew::init(const std::string& title, const std::string& message,
                           const std::map<int, json11::Json>& buttonTable, ResultCallback callback)
{
    if (!buildFrame(title, message))
        return false;
    const float count = static_cast<float>(buttonTable.size());
    float index = 0.0f;
    // The map iterates by ascending id, which fixes the order from left to right. Buttons are 198
    // apart and centred: two sit at -99 and 99, three at -198, 0 and 198. An empty table adds
    // none. The map key itself is reported to the callback, and a missing or non-string
    // `buttonText` yields an empty label.
    for (const auto& [buttonId, entry] : buttonTable) {
        addDialogButton(kFirstButtonLook, (index - (count - 1.0f) / 2.0f) * 198.0f, entry["buttonText"].string_value(),
                        buttonId);
        index += 1.0f;
    }
    resultCallback = std::move(callback);
    addTouchListener(true);
    return true;
}
