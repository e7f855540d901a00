#pragma once
// A downcast answered from a memo per dynamic type. The hunt's contact callbacks and body pass ask the same
// few "is this node a ..." questions of the same few node types thousands of times a frame, and each
// dynamic_cast walks the class tree comparing type names. Only the first question per dynamic type pays for
// the walk; the answer is a static_cast, so a virtual or ambiguous base does not compile.

#include <algorithm>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace qv {

template <typename Target, typename Source>
Target* cachedCast(Source* object)
{
    static_assert(std::is_polymorphic_v<Source>, "the dynamic type is read from the object");
    if (!object)
        return nullptr;
    // Per thread, so tests that run hunts side by side never share one; a type seen from two libraries
    // may own two entries, each answered by its own dynamic_cast.
    static thread_local std::vector<std::pair<const std::type_info*, bool>> answers;
    // Questions come in runs about one type (a ragdoll's parts, a rope's pieces): the last answer first.
    static thread_local std::pair<const std::type_info*, bool> last{nullptr, false};
    const std::type_info* type = &typeid(*object);
    if (last.first != type) {
        const auto seen = std::find_if(answers.begin(), answers.end(), [type](const auto& entry) { return entry.first == type; });
        if (seen != answers.end()) {
            last = *seen;
        } else {
            last = {type, dynamic_cast<Target*>(object) != nullptr};
            answers.push_back(last);
        }
    }
    return last.second ? static_cast<Target*>(object) : nullptr;
}

} // namespace qv
