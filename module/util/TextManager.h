#pragma once
// The text table: every text the player reads, looked up by key from "texts.xml".

#include "engine/base/Value.h"

#include <memory>
#include <string>

namespace engine {
class Label;
} // namespace engine

/// The one owner of the text table, with the language-dependent helpers of the screens.
class TextManager {
public:
    /// The shared table; the first call loads it and refreshes the time-unit texts.
    static TextManager* sharedManager();

    /// Loads "texts.xml" again and replaces the whole table; there is one file for all languages.
    void setLanguage(const std::string& languageCode);
    /// The text under the key; an empty key gives an empty text, a missing key the key itself.
    std::string localizedStringForKey(const std::string& key) const;
    /// The text under the key when it fits the printf arguments the caller passes, named in order by
    /// `conversions` (for example "ds" for an int then a text), else the key and a log line: a text
    /// used as a format then never reads an argument the caller did not pass.
    std::string localizedFormatForKey(const std::string& key, const std::string& conversions) const;
    /// The text under the key used as a format with one int; the key itself when the text takes no
    /// single int.
    std::string localizedStringWithNumber(const std::string& key, int number) const;

    /// The number written with "%d" and grouped by spaces: 1234567 gives "1 234 567".
    static std::string formatLongNumber(int number);
    /// Always true in this edition; screens use it to choose layouts.
    static bool isEnglish();
    /// True when the saved language is Spanish.
    static bool useSpaceAfterUnit();
    /// The game's title in the saved language's script ("ko", "ja", "ru", "zh"); empty for any other.
    static std::string localizedGameName();
    /// Lowers the label's scale from `scale` (at least 0.05) in steps of 0.02 until it fits the width; returns it.
    static float scaleBmLabel(engine::Label* label, float maxWidth, float scale);
    /// Lowers the label's font size from `fontSize` (at least 2) until it fits the width; returns it.
    static float scaleTTFLabel(engine::Label* label, float maxWidth, float fontSize);

    /// True when every printf conversion of `format` reads the argument kind that `conversions` names at
    /// its place ("%%" reads none); a format with fewer conversions than arguments fits.
    static bool formatMatches(const std::string& format, const std::string& conversions);

private:
    TextManager();

    engine::ValueMap _table;
};
