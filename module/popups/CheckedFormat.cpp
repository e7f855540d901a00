/*
 * Fills a format in one walk, checking each conversion against the signature and the value's type
 * before use. Numbers go through snprintf one at a time, texts are appended directly. At the first
 * mismatch the partial output is dropped and the format is returned unfilled.
 */
#include "module/popups/CheckedFormat.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace checked_format {

namespace {

/// One conversion of a printf format from `start` (at its '%'): its length and its conversion letter, or 0
/// when it is not one this formatter fills.
std::size_t conversionAt(const std::string& format, std::size_t start, char& letter)
{
    // For "%05.2f" the scan passes the flag 0, the width 5 and the precision .2, stops at f and
    // returns 6.
    std::size_t i = start + 1;
    while (i < format.size() && std::strchr("-+ #0", format[i]))
        ++i;
    while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
        ++i;
    if (i < format.size() && format[i] == '.') {
        ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
    }
    if (i >= format.size() || i - start > 12)
        return 0;
    // A star or a length modifier ends up here as the letter, so "%*d" and "%ld" match no branch
    // of formatted and are refused.
    letter = format[i];
    return i - start + 1;
}

} // namespace

std::string formatted(const std::string& format, const std::string& signature, const std::vector<Value>& values)
{
    if (signature.size() != values.size())
        return format;
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        char letter = 0;
        const std::size_t length = conversionAt(format, i, letter);
        if (length == 0 || next >= signature.size())
            return format;
        const std::string spec = format.substr(i, length);
        const Value& value = values[next];
        const char wanted = signature[next++];
        char buffer[256];
        if (wanted == 'd' && (letter == 'd' || letter == 'i') && std::holds_alternative<int32_t>(value)) {
            std::snprintf(buffer, sizeof buffer, spec.c_str(), std::get<int32_t>(value));
            out += buffer;
        } else if (wanted == 'f' && std::strchr("fFeEgG", letter) && std::holds_alternative<double>(value)) {
            std::snprintf(buffer, sizeof buffer, spec.c_str(), std::get<double>(value));
            out += buffer;
        } else if (wanted == 's' && letter == 's' && length == 2 && std::holds_alternative<std::string>(value)) {
            // Appended without the buffer, so a long text is not cut.
            out += std::get<std::string>(value);
        } else {
            return format;
        }
        i += length - 1;
    }
    // Leftover values are a mismatch too: signature "dd" with a single %d gives back the format.
    return next == signature.size() ? out : format;
}

} // namespace checked_format
