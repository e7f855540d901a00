#pragma once
// Static helpers of every screen: sprites, labels, formatted texts, custom events and listener
// handles, cascading opacity and colour, string splitting and engine value lookups.

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class EventCustom;
class EventListener;
class EventListenerCustom;
class Label;
class Node;
class Sprite;
} // namespace engine

/// A registration with the event dispatcher; dropping the last copy removes the listener.
using ListenerHandle = std::shared_ptr<engine::EventListener>;
/// A custom-event registration; dropping the last copy removes the listener.
using CustomListenerHandle = std::shared_ptr<engine::EventListenerCustom>;

class QVUtils {
public:
    /// Event payload with one id (a droid or theme id), passed by address and read during dispatch only.
    struct IntIdInfo {
        int id = 0;
    };
    /// Event payload with two ids, passed by address and read during dispatch only.
    struct DoubleIntIdInfo {
        int firstId = 0;
        int secondId = 0;
        /// A byte the sender sets (the hunt launch: the first-hunt tutorial step was running).
        bool flag = false;
    };
    /// One explosion the hunt's level draws after the physics step.
    struct ExplosionInfo {
        engine::Vec2 position;
        /// Every kind but the plutonium blast throws spikes.
        bool withSpikes = true;
    };

    /// An empty sprite held by a shared pointer.
    static std::shared_ptr<engine::Sprite> createSprite();
    /// A sprite of the sprite frame (or, with `fromFile`, of the image file) with position, scale and anchor;
    /// an empty pointer and a log line when there is no such frame or file.
    static std::shared_ptr<engine::Sprite> createSprite(const std::string& frameName,
                                                        const engine::Vec2& position = engine::Vec2{0.0f, 0.0f},
                                                        float scale = 1.0f,
                                                        const engine::Vec2& anchor = engine::Vec2{0.5f, 0.5f},
                                                        bool fromFile = false);
    /// A label in the system font with no dimensions.
    static std::shared_ptr<engine::Label> createTTFLabel(const std::string& text, const std::string& fontName,
                                                         float size);

    /// printf into a 2048-byte buffer: longer output is cut at 2047 bytes.
    static std::string sprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// printf into a 20480-byte buffer: longer output is cut at 20479 bytes.
    static std::string sprintf_long(const char* format, ...) __attribute__((format(printf, 1, 2)));

    /// Cascading opacity on or off for the node and every descendant, parents first.
    static void setCascadeOpacityEnabledForAllChildren(engine::Node* node, bool enabled);
    static void setCascadeOpacityEnabledForAllChildren(const std::shared_ptr<engine::Node>& node, bool enabled);
    /// Cascading colour on or off for the node and every descendant, parents first.
    static void setCascadeColorEnabledForAllChildren(engine::Node* node, bool enabled);
    static void setCascadeColorEnabledForAllChildren(const std::shared_ptr<engine::Node>& node, bool enabled);
    /// Flag 1 resumes the node's own event listeners (not its children's); any other value pauses them.
    static void setUserInteractionEnabled(engine::Node* node, int flag);
    static void setUserInteractionEnabled(const std::shared_ptr<engine::Node>& node, int flag);

    /// Registers a custom-event listener and returns its handle.
    static CustomListenerHandle addCustomEventListenerCallWithEventCustom(
        const std::string& eventName, std::function<void(engine::EventCustom*)> callback);
    /// Registers a custom-event listener whose callback ignores the event.
    static CustomListenerHandle addCustomEventListenerCallWithVoid(const std::string& eventName,
                                                                  std::function<void()> callback);
    /// Registers the listener with the node's scene-graph priority and returns its handle.
    static ListenerHandle addEventListenerWithSceneGraphPriority(engine::EventListener* listener, engine::Node* node);
    static ListenerHandle addEventListenerWithSceneGraphPriority(engine::EventListener* listener,
                                                                 const std::shared_ptr<engine::Node>& node);
    /// Dispatches synchronously: every listener of the name has run when the call returns.
    static void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    /// The pieces between separators, read like lines: no piece for an empty text, none after a trailing separator.
    static std::vector<std::string> splitString(const std::string& text, char separator);
    /// The stored value, or an empty value when the key is absent.
    static engine::Value getFromDictionary(const engine::ValueMap& dictionary, const std::string& key);
    /// True for an int value, and for a string value whose first four characters are "LONG".
    static bool isValueIntCompatible(const engine::Value& value);
    /// An int value as is; a string value read as a decimal number after its first four characters; else 0.
    static int getIntFromValue(const engine::Value& value);
    /// The decimal number a text starts with, read as atoi reads it, but saturated at the int range
    /// where atoi is undefined.
    static int leadingInt(const char* text);
    /// The key's value converted, or the default when absent or of a type that does not convert: numbers
    /// convert numerically (to an int by truncation), a bool gives 1 or 0, a string is read as a decimal
    /// number after its first four characters (shorter strings give the default).
    static double getValueFromDictionaryOrDefault(const engine::ValueMap& dictionary, const std::string& key, double fallback);
    static int getValueFromDictionaryOrDefault(const engine::ValueMap& dictionary, const std::string& key, int fallback);
    static bool getValueFromDictionaryOrDefault(const engine::ValueMap& dictionary, const std::string& key, bool fallback);
};

/// A floating message that rises and fades on the running scene; ignored while the last one is in its first second.
void displayTipsMsg(const std::string& text);

/// Non-zero shows, zero hides the full-screen waiting layer that swallows touches, and its spinner.
void disPlayLoader(int flag);
/// Whether the waiting layer is up over the running scene, so a touch there reaches nothing else.
bool loaderShown();

/// A range of ints, minimum then maximum.
struct RandRanges {
    RandRanges(int minimum, int maximum) : min(minimum), max(maximum) {}
    explicit RandRanges(int both) : min(both), max(both) {}
    int min;
    int max;
};

namespace QVStringUtils {
/// A copy keeping only some multi-byte UTF-8 sequences (ASCII and stray bytes dropped).
std::string check_input_str(const std::string& text);
} // namespace QVStringUtils
