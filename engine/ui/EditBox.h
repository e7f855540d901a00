#pragma once
// The text edit box: a field the player types into. Headless, typing is injected.

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

class Label;
class Scale9Sprite;

namespace ui {

class EditBox;

/// Hears what happens in an edit box. Only editBoxReturn must be given.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    /// Editing started (a tap on the box, or openKeyboard).
    virtual void editBoxEditingDidBegin(EditBox* editBox) {}
    /// The text changed while editing.
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {}
    /// Editing ended; called before editBoxReturn.
    virtual void editBoxEditingDidEnd(EditBox* editBox) {}
    /// The return key ended editing (closing the keyboard ends it the same way).
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

/// A text field on a nine-slice background. A tap that lifts inside starts editing (one box edits at a
/// time); injectText types, injectBackspace deletes, injectReturn or closeKeyboard ends editing. Text set
/// by setText reaches no delegate. The shown label holds the placeholder (in its colour) while the text
/// is empty, the text otherwise, or one "●" per character for a password. In ANY mode the label wraps at
/// the box's width; every other mode shows one line: the end of text too wide for the box, or the start
/// of a placeholder too wide.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    /// A box of the size on the background picture (an empty name: no background); nullptr for a size of
    /// zero or less.
    static EditBox* create(const Size& size, const std::string& background,
                           TextureResType type = TextureResType::LOCAL);
    ~EditBox() override;

    /// The box being edited now, or nullptr; the runner types into it.
    static EditBox* getEditingBox();

    /// Replaces the text (cut to the maximum length, line breaks dropped in single-line modes).
    void setText(const std::string& text);
    const std::string& getText() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color, 255)); }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return _fontColor; }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return _placeholderColor; }
    void setPlaceholderFontSize(float size);

    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return _inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return _inputFlag; }
    void setReturnType(KeyboardReturnType type) { _returnType = type; }
    KeyboardReturnType getReturnType() const { return _returnType; }
    /// Most characters the text may hold; zero or less means no limit.
    void setMaxLength(int characters);
    int getMaxLength() const { return _maxLength; }
    /// The delegate (not retained; clear it before it goes).
    void setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return _delegate; }

    /// Starts editing (ending another box's); nothing when disabled or editing already.
    void openKeyboard();
    /// Ends editing: editBoxEditingDidEnd, then editBoxReturn.
    void closeKeyboard();
    bool isEditing() const { return _editing; }
    /// Types text at the end while editing (a box not editing starts first): single-line modes drop line
    /// breaks, the maximum length cuts what does not fit. Reports a change when the text changed.
    void injectText(const std::string& typed);
    /// Deletes the last character while editing.
    void injectBackspace();
    /// The return key: ends editing as closeKeyboard does.
    void injectReturn() { closeKeyboard(); }

    /// What the box shows now, whole (on one line the label holds the part that fits).
    const std::string& getDisplayedText() const;
    Label* getLabel() const { return _label; }
    Scale9Sprite* getBackground() const { return _background; }

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;

protected:
    EditBox() = default;
    bool initWithSize(const Size& size, const std::string& background, TextureResType type);
    void releaseUpEvent() override;
    void onExit() override;

private:
    std::string accept(const std::string& text) const;
    void changeText(std::string text);
    void refreshLabel();

    Scale9Sprite* _background = nullptr;
    Label* _label = nullptr;
    std::string _text;
    std::string _placeholder;
    std::string _shown;
    Color4B _fontColor{255, 255, 255, 255};
    Color4B _placeholderColor{166, 166, 166, 255};
    float _fontSize = 20.0f;
    float _placeholderFontSize = 20.0f;
    InputMode _inputMode = InputMode::ANY;
    InputFlag _inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    int _maxLength = 0;
    EditBoxDelegate* _delegate = nullptr;
    bool _editing = false;
};

} // namespace ui
} // namespace engine
