#pragma once
// The level's lists hold shared pointers; these find and drop an element by its address.

#include <algorithm>
#include <memory>
#include <vector>

namespace shared_lists {

template <typename T>
bool holds(const std::vector<std::shared_ptr<T>>& list, const void* item)
{
    return std::any_of(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
}

/// Erases the first element at that address; later copies stay.
template <typename T>
void eraseFirst(std::vector<std::shared_ptr<T>>& list, const void* item)
{
    const auto found = std::find_if(list.begin(), list.end(), [item](const auto& entry) { return entry.get() == item; });
    if (found != list.end())
        list.erase(found);
}

} // namespace shared_lists
