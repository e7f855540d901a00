#include "module/util/CachedCast.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
};
struct Padding {
    virtual ~Padding() = default;
    int filler = 0;
};
/// The target sits behind another base, so a right answer also moves the pointer.
struct Wanted : Padding, Base {};

template <int N>
struct WantedKind : Wanted {};
template <int N>
struct OtherKind : Base {};

template <int... N>
void addKinds(std::vector<std::unique_ptr<Base>>& objects, std::integer_sequence<int, N...>)
{
    // Wanted and unwanted kinds take turns, so neighbouring slots hold both answers.
    (objects.push_back(std::make_unique<WantedKind<N>>()), ...);
    (objects.push_back(std::make_unique<OtherKind<N>>()), ...);
}

// More kinds than the memo keeps: the kinds past its capacity are answered by the class tree every time. Each
// kind is asked about several times, in changing orders, and must get dynamic_cast's answer every time.
TEST(CachedCast, AgreesWithDynamicCastForManyKindsAskedAgainInAnyOrder)
{
    std::vector<std::unique_ptr<Base>> objects;
    addKinds(objects, std::make_integer_sequence<int, 80>{});
    ASSERT_EQ(objects.size(), 160u);
    const std::size_t strides[] = {1, 7, 13, 1};
    for (const std::size_t stride : strides) {
        for (std::size_t i = 0, at = 0; i < objects.size(); ++i, at = (at + stride) % objects.size()) {
            Base* object = objects[at].get();
            EXPECT_EQ(qv::cachedCast<Wanted>(object), dynamic_cast<Wanted*>(object)) << "object " << at << ", stride " << stride;
        }
    }
    // Another question about the same kinds keeps its own answers: one kind of all is this one.
    for (const auto& object : objects)
        EXPECT_EQ(qv::cachedCast<WantedKind<3>>(object.get()), dynamic_cast<WantedKind<3>*>(object.get()));
    EXPECT_EQ(qv::cachedCast<Wanted>(static_cast<Base*>(nullptr)), nullptr);
}

} // namespace
