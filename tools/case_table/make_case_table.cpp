// Prints the rows of the case table in module/util/UnicodeMapping.cpp from ICU: every BMP code assigned
// by the given Unicode version (default 6.1) whose simple upper or lower mapping differs from it, with a
// mapping kept only when its target was assigned by that version too (0 otherwise; a code left with no
// mapping is no row). ICU's data is newer; the version filter keeps the table to what that version defined.

#include "tools/CommandLine.h"

#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool assignedBy(UChar32 code, const UVersionInfo version)
{
    if (u_charType(code) == U_UNASSIGNED)
        return false;
    UVersionInfo age;
    u_charAge(code, age);
    return std::memcmp(age, version, sizeof(UVersionInfo)) <= 0;
}

} // namespace

int main(int argc, char** argv)
{
    command_line::Parser parser("zh_case_table", "zh_case_table [unicode-version, default 6.1]\n"
                                                 "Prints the rows of the case table for that Unicode version.");
    std::vector<std::string> words;
    parser.positionals(words, {"unicode-version"}, false, 0);
    if (const auto status = parser.parse(argc, argv))
        return *status;
    const std::string wanted = words.empty() ? "6.1" : words[0];
    UVersionInfo version;
    u_versionFromString(version, wanted.c_str());
    if (version[0] == 0)
        return parser.refuse("\"" + wanted + "\" is no Unicode version");
    int rows = 0;
    for (UChar32 code = 0; code <= 0xFFFF; ++code) {
        if (!assignedBy(code, version))
            continue;
        const UChar32 upper = u_toupper(code);
        const UChar32 lower = u_tolower(code);
        if (upper == code && lower == code)
            continue;
        const UChar32 keptUpper = upper != code && assignedBy(upper, version) ? upper : 0;
        const UChar32 keptLower = lower != code && assignedBy(lower, version) ? lower : 0;
        if (keptUpper == 0 && keptLower == 0)
            continue;
        std::printf("    {0x%04X, 0x%04X, 0x%04X},\n", static_cast<unsigned>(code), static_cast<unsigned>(keptUpper),
                    static_cast<unsigned>(keptLower));
        ++rows;
    }
    std::fprintf(stderr, "%d rows for Unicode %s (ICU %s, Unicode data %s)\n", rows, wanted.c_str(), U_ICU_VERSION, U_UNICODE_VERSION);
    return EXIT_SUCCESS;
}
