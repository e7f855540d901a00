#pragma once
// Formats of the text table filled only when their conversions are the ones a screen passes values for, so
// an entry with a wrong or extra conversion shows as it stands instead of reading past the values.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace checked_format {

/// A value for `formatted`.
using Value = std::variant<int32_t, double, std::string>;

/// The format with the values when its conversions are exactly `signature` in order ('d' an int in %d or %i,
/// 'f' a floating-point number in %f %e %g, both with flags, width and precision; 's' a text in a plain %s;
/// "%%" allowed); otherwise the format itself.
std::string formatted(const std::string& format, const std::string& signature, const std::vector<Value>& values);

} // namespace checked_format
