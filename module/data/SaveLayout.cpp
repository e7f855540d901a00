/*
 * Holds saved floating-point fields to their ranges on both sides: writing moves an outside value
 * into the range and logs it, while reading rejects the whole image and leaves the field at the
 * lowest bound.
 */
#include "module/data/SaveLayout.h"

#include "module/util/QVLog.h"

namespace {

double keptInside(const char* name, double value, SavedRange range)
{
    if (range.holds(value))
        return value;
    // A rule produced a value no reader accepts: saving it would lose the whole section on the next restore.
    qv::log("saving %s: %g lies outside %g..%g and is saved as the nearest value inside", name, value, range.lowest, range.highest);
    // With a range of -1e9 to 1e9, 2e9 is saved as 1e9 and NaN as -1e9.
    return range.nearest(value);
}

} // namespace

void ImageOut::f32(const char* name, float value, SavedRange range)
{
    _writer.writeFloat32(static_cast<float>(keptInside(name, value, range)));
}

void ImageOut::f64(const char* name, double value, SavedRange range)
{
    _writer.writeFloat64(keptInside(name, value, range));
}

void ImageIn::f32(const char* name, float& value, SavedRange range)
{
    value = _reader.readFloat32();
    // After an earlier failure the value read is 0; should that lie outside the range, reject adds
    // no second name.
    if (!range.holds(value)) {
        _reader.reject(name);
        value = static_cast<float>(range.lowest);
    }
}

void ImageIn::f64(const char* name, double& value, SavedRange range)
{
    value = _reader.readFloat64();
    if (!range.holds(value)) {
        _reader.reject(name);
        value = range.lowest;
    }
}
