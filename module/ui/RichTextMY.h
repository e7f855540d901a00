#pragma once
// A block of styled text that wraps within a fixed width: runs in different fonts, sizes, colours,
// outlines, shadows and underlines, inline pictures, forced line breaks and tappable links, built from a
// string with a small tag markup.

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Event;
class Touch;
} // namespace engine

/// One element of a rich text; widgets retain the elements they hold.
class RichElementMY : public engine::Ref {
public:
    enum Type { TEXT = 0, IMAGE = 1, CUSTOM = 2 };

    virtual const std::string& getTag() const { return tag; }
    virtual void setTag(const std::string& value) { tag = value; }
    const engine::Color3B& getColor() const { return color; }
    void setColor(const engine::Color3B& value) { color = value; }
    uint8_t getOpacity() const { return opacity; }
    void setOpacity(uint8_t value) { opacity = value; }

    int type = TEXT;
    /// Handed to the touch callback (a link's address).
    std::string tag;
    engine::Color3B color{255, 255, 255};
    uint8_t opacity = 255;

protected:
    RichElementMY() = default;
};

class RichElementMYText : public RichElementMY {
public:
    using TouchCallback = std::function<void(const std::string&)>;

    /// A text element (released at the end of the frame unless retained).
    static RichElementMYText* create(const std::string& text, const std::string& fontName, float fontSize);

    void setTouchCallBack(TouchCallback callback, const std::string& tagValue);
    /// The address becomes the tag, and a tap opens it.
    void setLinkUrl(const std::string& address);
    const std::string& getLinkUrl() const { return linkUrl; }
    const TouchCallback& getTouchCallBack() const { return touchCallback; }
    /// Opens the address in the browser when it is an http or https address; anything else is logged and dropped.
    static void linkCallback(const std::string& address);
    /// Replaces the browser for tests; an empty function restores it.
    static void setLinkOpener(std::function<void(const std::string&)> opener);

    std::string text;
    /// A TrueType file, or a system font name when no such file exists.
    std::string fontName;
    float fontSize = 0.0f;
    engine::Color4B textColor{255, 255, 255, 255};
    /// 0 or less: none.
    int outline = -1;
    engine::Color4B outlineColor{0, 0, 0, 255};
    bool shadow = false;
    std::string linkUrl;
    /// Used when its alpha is not 0; otherwise the text colour.
    engine::Color4B underlineColor{0, 0, 0, 0};
    /// 0 or less: none.
    int underlineSize = -1;
    TouchCallback touchCallback;

protected:
    RichElementMYText() { type = TEXT; }
};

class RichElementMYImage : public RichElementMY {
public:
    static RichElementMYImage* create(const std::string& filePath);
    std::string filePath;

protected:
    RichElementMYImage() { type = IMAGE; }
};

class RichElementMYCustomNode : public RichElementMY {
public:
    /// Retains the node until the element goes.
    static RichElementMYCustomNode* create(engine::Node* node);
    ~RichElementMYCustomNode() override;
    engine::Node* customNode = nullptr;

protected:
    RichElementMYCustomNode() { type = CUSTOM; }
};

class RichTextMY : public engine::ui::Widget {
public:
    /// A widget of the marked-up text in the area (released at the end of the frame unless retained).
    static RichTextMY* create(const std::string& text, const std::string& fontFile, float fontSize,
                              const engine::Size& area);
    static RichTextMY* create();
    ~RichTextMY() override;

    bool initWithStr(const std::string& text, const std::string& fontFile, float fontSize, const engine::Size& area);
    /// The element of a run in the current style; empty text gives a line break as wide as the widget.
    RichElementMY* createWithSet(const std::string& text);
    void pushBackElement(RichElementMY* element);
    void insertElement(RichElementMY* element, int index);
    void removeElement(int index);
    void removeElement(RichElementMY* element);
    /// Lays the elements out when they changed since the last layout.
    void formatText();
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform, bool parentDirty) override;
    void setVerticalSpace(float space) { verticalSpace = space; }
    void setAnchorPoint(const engine::Vec2& anchor) override;
    engine::Size getVirtualRendererSize() const;
    void ignoreContentAdaptWithSize(bool ignore) override;
    /// True when the touch lies on a tappable piece.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Calls the callback of the first tappable piece under the touch.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    std::string getDescription() const { return "RichTextMY"; }
    int getTouchPriority() const { return touchPriority; }
    void setTouchPriority(int priority) { touchPriority = priority; }

    const std::vector<RichElementMY*>& elements() const { return richElements; }
    engine::Node* container() const { return elementRenderersContainer; }
    /// The sum of the row heights after the last layout (gaps not counted).
    float textHeight = 0.0f;

    /// The current style, shared by every widget; the markup changes it. Tags left open carry into the
    /// next text parsed by any widget.
    static float _set_fontSize;
    static std::string _set_fontFile;
    static engine::Color4B _set_textColor;
    static int _set_outline;
    static engine::Color4B _set_outline_color;
    static bool _set_shadow;
    static std::string _set_link;
    static bool _set_underline;
    static engine::Color4B _set_underline_color;

protected:
    RichTextMY() = default;
    bool init() override;

private:
    void parse(const std::string& text, float defaultSize, const std::string& defaultFont);
    void addTextSegment(const std::string& segment);
    void applyTag(const std::string& name, bool closing, const std::string& value, float defaultSize,
                  const std::string& defaultFont);
    void addNewLine();
    void layoutText(const RichElementMYText& element);
    void layoutNode(engine::Node* node);
    void appendPiece(engine::Node* piece, engine::Node* underline);
    void formarRenderers();
    engine::Node* makeLabel(const RichElementMYText& element, const std::string& text);

    int touchPriority = -1;
    bool formatTextDirty = true;
    std::vector<RichElementMY*> richElements;
    struct Piece {
        engine::Node* node;
        engine::Node* underline;
    };
    std::vector<std::vector<Piece>> elementRenders;
    std::map<engine::Node*, RichElementMYText::TouchCallback> touchCallbacks;
    std::map<engine::Node*, std::string> pieceTags;
    engine::Node* elementRenderersContainer = nullptr;
    float leftSpaceWidth = 0.0f;
    float verticalSpace = 0.0f;
};
