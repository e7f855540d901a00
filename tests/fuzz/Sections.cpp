// Save sections as the server hands them back, restored into the player record: any sections restore
// without a crash, and what the record then saves restores and saves again to the same texts.
//
// The input is one part per section in restore order, split at "\n#\n". A part starting with '!' is the
// section text as it is; any other part is the record image, packed as its section is.

#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/FakeServer.h"
#include "tests/support/SavedSections.h"

#include "engine/base/Base64.h"
#include "module/data/GameData.h"
#include "module/data/PlayerDataRandom.h"
#include "module/data/SectionPacking.h"
#include "module/util/QVUserDefault.h"

#include <algorithm>
#include <iterator>

namespace {

enum class Form { Text, Base64, Packed };

struct Section {
    const char* key;
    Form form;
};

constexpr Section kSections[] = {
    {GameData::kTutorialsKey, Form::Text},        {GameData::kMiscDataKey, Form::Packed},
    {GameData::kGeneralInfoKey, Form::Packed},    {GameData::kHomeLandKey, Form::Packed},
    {GameData::kAccessoryInfoKey, Form::Packed},  {GameData::kEquipmentInfoKey, Form::Packed},
    {GameData::kZombieDataKey, Form::Packed},     {GameData::kKioskInfoKey, Form::Base64},
    {GameData::kCompetitionInfoKey, Form::Packed}, {GameData::kBossChallengeKey, Form::Packed},
    {GameData::kMachineDataKey, Form::Packed},    {GameData::kZombieWaveInfoKey, Form::Packed},
    {GameData::kDroidInfoKey, Form::Packed},      {GameData::kUserDefaultKey, Form::Text},
    {GameData::kAdInfoKey, Form::Packed},
};
constexpr std::string_view kSeparator = "\n#\n";

std::string textOf(const Section& section, const std::string& part)
{
    if (!part.empty() && part.front() == '!')
        return part.substr(1);
    switch (section.form) {
    case Form::Text:
        return part;
    case Form::Base64:
        return engine::base64Encode(std::string_view(part));
    case Form::Packed:
        return packSectionImage(std::vector<uint8_t>(part.begin(), part.end())).value_or("");
    }
    return part;
}

std::string hexOf(const std::string& bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char byte : bytes) {
        hex += kDigits[static_cast<unsigned char>(byte) >> 4];
        hex += kDigits[static_cast<unsigned char>(byte) & 15];
    }
    return hex;
}

std::string partOf(const Section& section, const std::string& text)
{
    std::vector<uint8_t> image;
    switch (section.form) {
    case Form::Text:
        return text;
    case Form::Base64:
        engine::base64Decode(text, image);
        break;
    case Form::Packed:
        image = unpackSectionText(text, 0, section.key).value_or(std::vector<uint8_t>{});
        break;
    }
    return std::string(image.begin(), image.end());
}

/// Restores from the pairs, then saves every section; the texts saved.
json11::Json::object restoreAndSave(const json11::Json::object& pairs)
{
    FakeServer server;
    PlayerDataRandom::resetSeeding();
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->updateGameProgressWithDictionary(json11::Json(pairs));
    // What the restore saved on its own is sent first, so only the saves below are counted.
    support::SavedSections::saveEverySection(*data);
    QVUserDefault::getInstance()->flush();
    const json11::Json::object saved = support::SavedSections::pairs();
    support::SavedSections::mark();
    server.replyFrom(0, "{}");
    return saved;
}

} // namespace

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> found;
    auto seedOf = [](const json11::Json::object& pairs) {
        std::string seed;
        for (const Section& section : kSections) {
            if (&section != &kSections[0])
                seed += kSeparator;
            const auto text = pairs.find(section.key);
            if (text != pairs.end())
                seed += partOf(section, text->second.string_value());
        }
        return seed;
    };
    found.push_back(seedOf(restoreAndSave({})));
    // A player with more in every list.
    const std::shared_ptr<GameData> data = GameData::sharedData();
    data->updateTutorialAsCompleted('A');
    data->addZombieToStorageWithZombieID(9, 4, 3, 2);
    data->addSpecialZombieToStorageWithZombieID(38, 1);
    data->machineDataWithIdString("mB")->bought = true;
    QVUserDefault::getInstance()->setIntegerForKey("level", 3);
    found.push_back(seedOf(restoreAndSave({})));
    return found;
}

void setUp()
{
    silenceLogs();
    usePlayerData();
}

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    json11::Json::object pairs;
    std::size_t at = 0;
    for (const Section& section : kSections) {
        if (at > input.size())
            break;
        const std::size_t end = std::min(input.find(kSeparator, at), input.size());
        pairs[section.key] = textOf(section, std::string(input.substr(at, end - at)));
        at = end + kSeparator.size();
    }
    // The first restore may still apply the restore's own rules (a new day's refill after defaults);
    // from then on a saved record must restore and save unchanged.
    const json11::Json::object first = restoreAndSave(restoreAndSave(pairs));
    const json11::Json::object second = restoreAndSave(first);
    for (const auto& entry : first) {
        const std::string& key = entry.first;
        const json11::Json& text = entry.second;
        const auto again = second.find(key);
        if (again == second.end() || again->second != text) {
            const Section* section = std::find_if(std::begin(kSections), std::end(kSections),
                                                  [&](const Section& s) { return key == s.key; });
            const std::string before = section ? partOf(*section, text.string_value()) : text.string_value();
            const std::string after = again == second.end() ? std::string("(none)")
                                    : section ? partOf(*section, again->second.string_value())
                                              : again->second.string_value();
            fuzz::fail("a saved section restores and saves the same",
                       key + "\n  first:  " + hexOf(before) + "\n  second: " + hexOf(after));
        }
    }
    fuzz::check(first.size() == second.size() && first.size() >= 14, "every section is saved");
    return 0;
}
