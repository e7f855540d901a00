#pragma once
// A reference-counted value holder that lives in node containers and takes tweened values.

#include "engine/actions/ActionTween.h"
#include "engine/base/Value.h"
#include "module/util/QVBase.h"

#include <memory>
#include <vector>

/// Holds an int, a float, up to five points, a rectangle, a flag and a pointer; draws nothing.
/// A tween with the key "integer" drives the int value (the currency counters count with it).
class DataNode : public QVBase<engine::Node>, public engine::ActionTweenDelegate {
public:
    /// Number of points a holder keeps.
    static constexpr int kPointCount = 5;

    /// An empty holder.
    static std::shared_ptr<DataNode> create();
    /// A holder of the int.
    static std::shared_ptr<DataNode> dataWithInt(int value);
    /// A holder of the float.
    static std::shared_ptr<DataNode> dataWithFloat(float value);
    /// A holder with the first point set.
    static std::shared_ptr<DataNode> dataWithPoint(const engine::Vec2& point);

    /// One holder per element, the int taken as QVUtils::getIntFromValue reads it.
    static std::vector<std::shared_ptr<DataNode>> dataNodeArrayFromIntValueVectorArray(const engine::ValueVector& values);
    /// One holder per int.
    static std::vector<std::shared_ptr<DataNode>> dataNodeArrayFromIntegerNSArray(const std::vector<int>& values);
    /// The int values of the holders.
    static std::vector<int> nsIntegerArrayFromDataNodeArray(const std::vector<std::shared_ptr<DataNode>>& holders);

    /// With the key "integer" the int value becomes the value truncated toward zero; other keys do nothing.
    void updateTweenAction(float value, const std::string& key) override;

    int intValue() const { return _intValue; }
    void setIntValue(int value) { _intValue = value; }
    float floatValue() const { return _floatValue; }
    void setFloatValue(float value) { _floatValue = value; }
    /// The point at the index 0-4; the origin for another index.
    engine::Vec2 point(int index) const;
    /// Sets the point at the index 0-4; another index is ignored.
    void setPoint(int index, const engine::Vec2& point);
    const engine::Rect& rect() const { return _rect; }
    void setRect(const engine::Rect& rect) { _rect = rect; }
    bool flag() const { return _flag; }
    void setFlag(bool flag) { _flag = flag; }
    /// A pointer the caller stores; the holder never uses or frees it.
    void* userPointer() const { return _userPointer; }
    void setUserPointer(void* pointer) { _userPointer = pointer; }
    /// A second int for the caller's own use.
    int secondWord() const { return _secondWord; }
    void setSecondWord(int value) { _secondWord = value; }

protected:
    DataNode() = default;

private:
    void* _userPointer = nullptr;
    float _points[kPointCount * 2] = {};
    engine::Rect _rect;
    bool _flag = false;
    int _intValue = 0;
    int _secondWord = 0;
    float _floatValue = 0.0f;
};
