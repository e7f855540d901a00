// QVUtils: formatted texts, splitting, engine value lookups and the multi-byte filter.
#include "module/util/QVUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

// Formats into a fixed buffer like the game always did: output beyond it is cut, never overflowed.
template <size_t Capacity>
std::string formatCut(const char* format, va_list args)
{
    if (!format)
        return {};
    // The buffer sits on the stack, so sprintf_long needs about 20 KB of it for each call.
    char buffer[Capacity];
    const int written = std::vsnprintf(buffer, Capacity, format, args);
    if (written < 0)
        return {};
    // vsnprintf returns the length the full text would have had, not what it wrote. With a
    // capacity of 2048, a 3000-byte text gives min(3000, 2047) = 2047 and a 100-byte one gives
    // 100. The cut counts bytes and may split a multi-byte character.
    return std::string(buffer, std::min(static_cast<size_t>(written), Capacity - 1));
}

} // namespace

std::string QVUtils::sprintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatCut<2048>(format, args);
    va_end(args);
    return text;
}

std::string QVUtils::sprintf_long(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatCut<20480>(format, args);
    va_end(args);
    return text;
}

std::vector<std::string> QVUtils::splitString(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    // "a,,b," split at commas gives "a", "" and "b": the empty piece in the middle is kept, but
    // after the last comma there is nothing left to read and the loop ends.
    while (std::getline(stream, piece, separator))
        pieces.push_back(piece);
    return pieces;
}

engine::Value QVUtils::getFromDictionary(const engine::ValueMap& dictionary, const std::string& key)
{
    const auto found = dictionary.find(key);
    return found != dictionary.end() ? found->second : engine::Value();
}

bool QVUtils::isValueIntCompatible(const engine::Value& value)
{
    if (value.getType() == engine::Value::Type::INTEGER)
        return true;
    // A string shorter than four characters compares unequal here and does not throw, because
    // position 0 is valid even in an empty string.
    return value.getType() == engine::Value::Type::STRING && value.asString().compare(0, 4, "LONG") == 0;
}

int QVUtils::getIntFromValue(const engine::Value& value)
{
    if (value.getType() == engine::Value::Type::INTEGER)
        return value.asInt();
    if (value.getType() != engine::Value::Type::STRING)
        return 0;
    const std::string text = value.asString();
    if (text.size() < 4)
        return 0;
    // The prefix is skipped without being checked, so "LONG42" and "ABCD42" both give 42. A string
    // of exactly four characters leaves an empty text, which reads as 0.
    return leadingInt(text.c_str() + 4);
}

// `text` must not be null. "-12abc" gives -12, "abc" gives 0, and "4000000000" gives 2147483647.
int QVUtils::leadingInt(const char* text)
{
    // strtol saturates at the long range, which holds the int range.
    const long number = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

namespace {

/// The number a dictionary value stands for, or none for values that do not convert.
std::optional<double> numberOfValue(const engine::Value& value)
{
    switch (value.getType()) {
    case engine::Value::Type::BYTE:
    case engine::Value::Type::INTEGER:
    case engine::Value::Type::UNSIGNED:
    case engine::Value::Type::FLOAT:
    case engine::Value::Type::DOUBLE:
        return value.asDouble();
    case engine::Value::Type::BOOLEAN:
        return value.asBool() ? 1.0 : 0.0;
    case engine::Value::Type::STRING: {
        // Numbers stored as text carry a four-character prefix such as "LONG".
        const std::string text = value.asString();
        // Too short to hold a prefix, so the caller's default applies. "LONG" alone passes this
        // test and converts to 0, not to the default.
        if (text.size() < 4)
            return std::nullopt;
        // Not limited to the int range here; the int overload clamps later, and the double
        // overload returns the number as it is.
        return static_cast<double>(std::strtol(text.c_str() + 4, nullptr, 10));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

double QVUtils::getValueFromDictionaryOrDefault(const engine::ValueMap& dictionary, const std::string& key, double fallback)
{
    const auto found = dictionary.find(key);
    if (found == dictionary.end())
        return fallback;
    return numberOfValue(found->second).value_or(fallback);
}

int QVUtils::getValueFromDictionaryOrDefault(const engine::ValueMap& dictionary, const std::string& key, int fallback)
{
    const auto found = dictionary.find(key);
    if (found == dictionary.end())
        return fallback;
    const std::optional<double> number = numberOfValue(found->second);
    // NaN has to be caught before the cast, since clamp would let it through and converting it to
    // int is undefined.
    if (!number || std::isnan(*number))
        return fallback;
    // -2.7 becomes -2 and 3e9 becomes 2147483647. Both limits are exact as doubles, so the clamped
    // value fits an int.
    return static_cast<int>(std::clamp(std::trunc(*number), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

bool QVUtils::getValueFromDictionaryOrDefault(const engine::ValueMap& dictionary, const std::string& key, bool fallback)
{
    const auto found = dictionary.find(key);
    if (found == dictionary.end())
        return fallback;
    const std::optional<double> number = numberOfValue(found->second);
    // Any non-zero number is true, so 0.5 and "LONG7" give true and "LONG0" gives false.
    return number ? *number != 0 : fallback;
}

std::string QVStringUtils::check_input_str(const std::string& text)
{
    std::string kept;
    const size_t length = text.size();
    size_t index = 0;
    // Copies the lead byte and up to `following` bytes after it, never past the end.
    auto copySequence = [&](size_t following) {
        const size_t end = std::min(length, index + 1 + following);
        kept.append(text, index, end - index);
        index = end;
    };
    while (index < length) {
        const unsigned char byte = static_cast<unsigned char>(text[index]);
        // Matches leads 0xC0 to 0xCF only, so C3 A9 is kept, while D0 94 falls to the last branch
        // and loses both bytes one at a time.
        if ((byte & 0xF0) == 0xC0) {
            copySequence(1);
        } else if ((byte & 0xF0) == 0xE0) {
            copySequence(2);
        } else if (byte >= 0xF0) {
            // The mask ignores two bits, so a second byte of 9F, BF, DF or FF drops the sequence.
            // For F0 9F 98 80 only the lead is skipped here, and the next three bytes then go as
            // stray continuation bytes; F0 A0 80 80 is kept.
            const bool dropped = index + 1 < length && (static_cast<unsigned char>(text[index + 1]) & 0x9F) == 0x9F;
            if (dropped)
                ++index;
            else
                copySequence(3);
        } else {
            ++index; // ASCII, stray continuation bytes and leads 0xD0-0xDF
        }
    }
    return kept;
}
