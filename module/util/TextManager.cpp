/*
 * Looks up the player's texts by key, checks those used as printf formats, and fits labels into a
 * given width. The shared manager loads the table on first use and then has TimerController copy
 * its unit words. Formatted texts pass from localizedStringForKey through formatMatches, which
 * compares their conversions with the arguments announced by the caller, before they reach
 * sprintf. The label helpers need no table: they shrink and measure again until the text fits or a
 * limit is reached.
 */
#include "module/util/TextManager.h"

#include "engine/render/Label.h"
#include "module/util/GameSettings.h"
#include "module/util/QVLog.h"
#include "module/util/QVUtils.h"
#include "module/util/TimerController.h"
#include "module/util/ValueListParser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr const char* kTextFile = "texts.xml";

} // namespace

TextManager* TextManager::sharedManager()
{
    static TextManager* shared = nullptr;
    if (!shared) {
        // The pointer must be set before languageUpdated runs, because that method calls
        // sharedManager again; in the other order each call would create another manager without
        // end.
        shared = new TextManager();
        TimerController::languageUpdated();
    }
    return shared;
}

TextManager::TextManager()
{
    setLanguage("zh");
}

// TimerController keeps copies of its unit words, so after a reload they stay as they were until
// languageUpdated is called.
void TextManager::setLanguage(const std::string&)
{
    _table = ValueListParser::dictionaryWithContentsOfFile(kTextFile);
}

std::string TextManager::localizedStringForKey(const std::string& key) const
{
    if (key.empty())
        return {};
    const auto found = _table.find(key);
    return found != _table.end() ? found->second.asString() : key;
}

std::string TextManager::localizedFormatForKey(const std::string& key, const std::string& conversions) const
{
    const std::string text = localizedStringForKey(key);
    if (formatMatches(text, conversions))
        return text;
    qv::log("text %s does not fit the arguments %s", key.c_str(), conversions.c_str());
    // The key becomes the format here, so it has to pass the same check. A key without any percent
    // sign passes; one such as "100%" does not and gives an empty text.
    return formatMatches(key, conversions) ? key : std::string();
}

std::string TextManager::localizedStringWithNumber(const std::string& key, int number) const
{
    const std::string format = localizedFormatForKey(key, "d");
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
    // Empty means that neither text nor key fits, or that the stored text is itself empty; the key
    // is then returned without going through sprintf.
    return format.empty() ? key : QVUtils::sprintf(format.c_str(), number);
#pragma GCC diagnostic pop
}

namespace {

// The kind of argument a conversion letter reads: 'd' ints, 'f' doubles, 's' texts, 'p' pointers; 0 for none.
char argumentKind(char letter)
{
    // strchr also finds the terminating zero of its list, so without the first test '\0' would
    // count as an int. The letter c belongs here because printf reads a character as an int.
    if (letter != '\0' && std::strchr("diouxXc", letter))
        return 'd';
    if (letter != '\0' && std::strchr("eEfFgGaA", letter))
        return 'f';
    if (letter == 's' || letter == 'p')
        return letter;
    return 0;
}

// Moves past the digits at `at`; false when there are more than three of them.
bool skipDigits(const std::string& format, size_t& at)
{
    const size_t start = at;
    while (at < format.size() && std::isdigit(static_cast<unsigned char>(format[at])))
        ++at;
    return at - start <= 3;
}

} // namespace

bool TextManager::formatMatches(const std::string& format, const std::string& conversions)
{
    // Reduces the caller's letters to kinds, so "ix" becomes "dd" and a text may write %x where
    // the caller named i.
    std::string wanted;
    for (char letter : conversions)
        wanted += argumentKind(letter);
    size_t used = 0;
    for (size_t at = 0; at < format.size(); ++at) {
        if (format[at] != '%')
            continue;
        // Steps onto the character after the percent sign. If the text ends there, the steps below
        // find no letter and the format is refused.
        if (++at < format.size() && format[at] == '%')
            continue;
        while (at < format.size() && std::strchr("-+ #0", format[at]) && format[at] != '\0')
            ++at;
        // Widths and precisions of more than three digits would make printf allocate or loop for ever.
        if (!skipDigits(format, at))
            return false;
        // The increment passes the dot before the digits are counted; "%.f" with no digits is
        // accepted.
        if (at < format.size() && format[at] == '.' && !skipDigits(format, ++at))
            return false;
        // Widths from arguments, positions, %n and size modifiers other than %lf are refused.
        bool longDouble = false;
        // printf reads %lf and %f alike as a double, but %ld would read a long where an int was
        // passed. In "%lld" the second l has no kind and is refused as well.
        if (at < format.size() && format[at] == 'l') {
            longDouble = true;
            ++at;
        }
        const char kind = at < format.size() ? argumentKind(format[at]) : 0;
        if (kind == 0 || (longDouble && kind != 'f'))
            return false;
        // The size test comes first, so a surplus conversion is refused before it can index past
        // the end. With "ds", "%05d of %s" matches d, then s.
        if (used >= wanted.size() || wanted[used] != kind)
            return false;
        ++used;
    }
    // Fewer conversions than arguments is safe: printf ignores the rest.
    return true;
}

std::string TextManager::formatLongNumber(int number)
{
    std::string text = QVUtils::sprintf("%d", number);
    if (text.size() < 4)
        return text;
    // The first group takes the digits left over from threes. For 1234567 the spaces go in at 1
    // and then 5, since each step passes three digits and the space just added. A length divisible
    // by three starts at 0 and is moved to 3, which avoids a leading space.
    size_t position = text.size() % 3;
    while (position < text.size()) {
        if (position == 0) {
            position = 3;
            continue;
        }
        text.insert(position, 1, ' ');
        position += 4;
    }
    return text;
}

bool TextManager::isEnglish()
{
    return true;
}

bool TextManager::useSpaceAfterUnit()
{
    return GameSettings::sharedSettings().savedLanguage() == "es";
}

std::string TextManager::localizedGameName()
{
    const std::string language = GameSettings::sharedSettings().savedLanguage();
    if (language == "ko")
        return "퀜바리";
    if (language == "ja")
        return "クエンヴァリ";
    if (language == "ru")
        return "Квенвари";
    if (language == "zh")
        return "昆瓦里";
    return {};
}

float TextManager::scaleBmLabel(engine::Label* label, float maxWidth, float scale)
{
    if (!label)
        return scale;
    // These floors apply to the inputs. A width limit of at least 1 guarantees that the loop ends,
    // as the product falls below it once the scale nears zero. A label 300 wide with a limit of
    // 275 goes from 1 down to about 0.9.
    scale = std::max(scale, 0.05f);
    maxWidth = std::max(maxWidth, 1.0f);
    label->setScale(scale);
    while (label->getContentSize().width * scale > maxWidth) {
        scale -= 0.02f;
        label->setScale(scale);
    }
    return scale;
}

namespace {

// A TTF label keeps its font file and gets a new size; other kinds use the system font size.
void setFontSize(engine::Label& label, float fontSize)
{
    if (label.getKind() == engine::Label::Kind::TTF)
        label.setTTFConfig(engine::TTFConfig(label.getTTFConfig().fontFilePath, fontSize));
    else
        label.setSystemFontSize(fontSize);
}

} // namespace

float TextManager::scaleTTFLabel(engine::Label* label, float maxWidth, float fontSize)
{
    if (!label)
        return fontSize;
    constexpr float kSmallestFontSize = 2.0f;
    fontSize = std::max(fontSize, kSmallestFontSize);
    maxWidth = std::max(maxWidth, 10.0f);
    setFontSize(*label, fontSize);
    // Measures again after each step and counts the label's own scale, which stays unchanged. At
    // 10 units per point, size 40 with a limit of 250 exceeds it by 150 and drops to 32, then goes
    // down by single points to 25. At size 2 the loop stops even if the text is still too wide.
    while (label->getContentSize().width * label->getScale() > maxWidth && fontSize > kSmallestFontSize) {
        const float excess = label->getContentSize().width * label->getScale() - maxWidth;
        // Large steps never go below the smallest size.
        fontSize = std::max(fontSize - (excess > 100.0f ? 8.0f : 1.0f), kSmallestFontSize);
        setFontSize(*label, fontSize);
    }
    return fontSize;
}
