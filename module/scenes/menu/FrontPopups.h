#pragma once
// The popups of the start of play: the account notice, account binding, nickname, announcement and the two
// privacy popups. Each builds the general popup frame (or the privacy frame) itself in place of the base's.

#include <memory>
#include <string>

#include "engine/ui/EditBox.h"
#include "module/popups/PopupController.h"

namespace engine {
class Label;
}

class BuyButton;
class MaskedContainer;
class RichTextMY;
class ScrollController;
class TextContainer;
struct ErrorNetMsg;

/// What the general frame and the privacy frame build, kept by each popup.
struct FrontPopupFrame {
    /// Parent of the frame and everything the popup shows (the base's animated root).
    std::shared_ptr<engine::Node> container;
    /// The popup's own content, a child of the container.
    std::shared_ptr<engine::Node> content;
    std::shared_ptr<TextContainer> title;
};

/// The fit of these popups: scale and vertical offset (window height / 768 and -20; 0.85 and 0 while a recording
/// runs; else on a phone 0.9 x the content scale and -26).
void applyFrontPopupFit(PopupController& popup);

/// Performs the general popup frame on an initialised base: replaces the base's frame and buttons with the
/// three nine-piece backgrounds of W x H, the content node, the title and, when asked, the close button.
FrontPopupFrame buildGeneralPopupFrame(PopupController& popup, float width, float height, bool closeButton);

/// Whether the text is well-formed UTF-8.
bool isValidUtf8(const std::string& text);
/// Characters of a well-formed UTF-8 text.
std::size_t utf8Length(const std::string& text);

/// The blocking notice over the running scene (clock, refused login, network); no buttons, swallows touches.
class ProfilePopupWarning : public PopupController {
public:
    static std::shared_ptr<ProfilePopupWarning> createWithType();
    bool init() override;
    void createDesc(const std::string& time);
    void createDesc2(const std::string& time);
    void createDesc3(const std::string& userId);
    void createDesc4();

    FrontPopupFrame frame;

protected:
    ProfilePopupWarning() = default;

private:
    void addDescription(const std::string& text, float y);
};

/// Binds the account to an e-mail and password; five views in one holder.
class ProfilePopupBind : public PopupController, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kBindButton = 1;
    static constexpr int kUpdateButton = 2;
    static constexpr int kGoBindButton = 5;
    static constexpr std::size_t kMaxPasswordCharacters = 12;

    static std::shared_ptr<ProfilePopupBind> create();
    static std::shared_ptr<ProfilePopupBind> createAnnouncement();
    static std::shared_ptr<ProfilePopupBind> create2();
    bool initWithType(bool rewardNotice);
    bool initWithType2();

    void buttonClicked(int32_t buttonId) override;
    void changebindVeiw();
    void changeAnnouncement();
    void changebindOk();
    void changebindLose();
    void checkStorageInCloud();
    /// Checks the input and sends the bind request; nothing is sent when a check fails.
    void btnBindToSever();
    void bindCallback(const ErrorNetMsg& result);

    /// Whether the whole text is an e-mail address the bind accepts.
    static bool isAcceptedEmail(const std::string& email);

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxReturn(engine::ui::EditBox* box) override;

    FrontPopupFrame frame;
    std::shared_ptr<engine::Sprite> contentHolder;
    engine::ui::EditBox* emailBox = nullptr;
    engine::ui::EditBox* passwordBox = nullptr;
    engine::ui::EditBox* confirmationBox = nullptr;
    std::string email;
    std::string password;
    std::string confirmation;
    std::shared_ptr<BuyButton> actionButton;

protected:
    ProfilePopupBind() = default;

private:
    void clearView(const char* titleKey);
    void setTitle(const std::string& text);
    void addActionButton(const std::string& caption, int id);
    void takeBoxText(engine::ui::EditBox* box);
    engine::ui::EditBox* addEditBox(const engine::Vec2& position, const std::string& placeholder, bool secret);
};

/// Changes the account's nickname; the first change is free.
class PopupNicknameSet : public PopupController, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kRenameButton = 6;
    static constexpr std::size_t kMaxNameCharacters = 12;

    static std::shared_ptr<PopupNicknameSet> create();
    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void RenameCallback(const ErrorNetMsg& result);

    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxReturn(engine::ui::EditBox*) override {}

    FrontPopupFrame frame;
    /// The container (public: hosts place it).
    std::shared_ptr<engine::Node> container;
    engine::ui::EditBox* currentNameBox = nullptr;
    engine::ui::EditBox* newNameBox = nullptr;
    std::shared_ptr<engine::Node> freeHint;
    std::shared_ptr<engine::Node> costHint;
    std::string newName;

protected:
    PopupNicknameSet() = default;

private:
    void showHints();
};

/// The server's announcement in a clipped, vertically scrolling rich text.
class Popupannouncement : public PopupController {
public:
    static std::shared_ptr<Popupannouncement> create();
    bool init() override;
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    FrontPopupFrame frame;
    RichTextMY* richText = nullptr;
    std::shared_ptr<MaskedContainer> maskedArea;
    std::shared_ptr<engine::Sprite> scrollContent;
    std::shared_ptr<ScrollController> scrollController;
    engine::Vec2 contentStartPosition;
    /// The scrolled content's height: the laid-out text plus 60.
    float scrollHeight = 0.0f;

protected:
    Popupannouncement() = default;
    ~Popupannouncement() override;
};

/// The privacy text of "privacy.txt" in a scrolling area, with a close button.
class PopupPrivacy : public PopupController {
public:
    static std::shared_ptr<PopupPrivacy> create();
    bool init() override;

    FrontPopupFrame frame;
    engine::Label* textLabel = nullptr;

protected:
    PopupPrivacy() = default;
};

/// The privacy consent: read the terms, agree (kept in the account record) or refuse (the game ends).
class PopupPrivacyRequire : public PopupController {
public:
    static constexpr int kAgreeButton = 0;
    static constexpr int kRefuseButton = 1;
    static constexpr int kTermsButton = 2;

    static std::shared_ptr<PopupPrivacyRequire> create();
    bool init() override;
    void buttonClicked(int32_t buttonId) override;
    void disableUI() { disableButtons(); }
    void enableUI() { enableButtons(); }

    FrontPopupFrame frame;

protected:
    PopupPrivacyRequire() = default;
};
