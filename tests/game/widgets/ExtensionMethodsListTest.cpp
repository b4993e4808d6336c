// The list shuffle's draw pattern and the swap's checks.
#include "game/widgets/ExtensionMethodsList.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace crepe::test {
namespace {

// Sizes 0 and 1 have no other order to take, so the contents must come back unchanged whatever the
// generator gives.
TEST(ExtensionMethodsListTest, EmptyAndSingleElementListsStayAsTheyAre) {
    engine::RandomGenerator random(7);
    std::vector<int> empty;
    ExtensionMethodsList::Shuffle(empty, random);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{42};
    ExtensionMethodsList::Shuffle(one, random);
    EXPECT_EQ(one, std::vector<int>{42});
}

// Each position i swaps with a draw from the whole list, [0, count), in order: the same seed gives
// the same order, and exactly one draw per element is taken from the stream.
TEST(ExtensionMethodsListTest, EveryPositionSwapsWithADrawFromTheWholeList) {
    for (std::uint32_t seed : {1u, 99u, 2024u}) {
        SCOPED_TRACE(seed);
        engine::RandomGenerator random(seed);
        // The twin shares the seed and so yields the same numbers, which lets the test replay the
        // shuffle by hand beside the real one.
        engine::RandomGenerator twin(seed);
        std::vector<int> list{0, 1, 2, 3, 4, 5, 6};
        std::vector<int> expected = list;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The upper bound is exclusive: Range(0, 7) gives 0 to 6, the valid indexes of seven
            // elements. The draw may hit i itself, or a position that was already swapped.
            std::swap(expected[i], expected[static_cast<std::size_t>(twin.Range(0, 7))]);
        }
        ExtensionMethodsList::Shuffle(list, random);
        EXPECT_EQ(list, expected);
        // Equal next values show that both generators have advanced equally far, so Shuffle took
        // seven draws for seven elements.
        EXPECT_EQ(random.NextUInt32(), twin.NextUInt32()) << "one draw per element";
    }

    // Lists of objects follow the same pattern.
    engine::RandomGenerator a(5), b(5);
    // The numbers begin as their own indexes, so after shuffling they tell where each element came
    // from: if numbers[0] is 2, names[0] must be "c".
    std::vector<int> numbers{0, 1, 2, 3};
    std::vector<std::string> names{"a", "b", "c", "d"};
    ExtensionMethodsList::Shuffle(numbers, a);
    ExtensionMethodsList::Shuffle(names, b);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], std::string(1, static_cast<char>('a' + numbers[i])));
    }
}

TEST(ExtensionMethodsListTest, ShuffleUsesTheGameStreamByDefault) {
    engine::Random::InitState(11);
    std::vector<int> first{0, 1, 2, 3, 4, 5};
    ExtensionMethodsList::Shuffle(first);
    engine::Random::InitState(11);
    std::vector<int> again{0, 1, 2, 3, 4, 5};
    // This call passes a pointer, the first a reference. Starting from the same seed, both forms
    // must give the same order.
    ExtensionMethodsList::Shuffle(&again);
    EXPECT_EQ(first, again);
    // The game stream is shared by the whole process, so it is put back to its default seed for
    // tests that run later.
    engine::Random::InitState(engine::RandomGenerator::c_DefaultSeed);
}

TEST(ExtensionMethodsListTest, SwapOutsideTheListIsLoggedAndChangesNothing) {
    struct Case {
        int first;
        int second;
        const char* message;
    };
    // Index 3 already counts as outside a list of three. When both indexes are outside, as with 4
    // and 7, the message names 7, and a negative index is reported with the same wording.
    const Case cases[] = {
        {0, 5, "Can't swap indexes, the list is out of range : 5 > 3"},
        {3, 1, "Can't swap indexes, the list is out of range : 3 > 3"},
        {4, 7, "Can't swap indexes, the list is out of range : 7 > 3"},
        {-1, 1, "Can't swap indexes, the list is out of range : -1 > 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh capture for each case makes the count of exactly one entry meaningful.
        engine::LogCapture log;
        std::vector<int> list{10, 20, 30};
        ExtensionMethodsList::Swap(list, c.first, c.second);
        EXPECT_EQ(list, (std::vector<int>{10, 20, 30}));
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, c.message);
    }

    std::vector<int> list{10, 20, 30};
    ExtensionMethodsList::Swap(list, 0, 2);
    EXPECT_EQ(list, (std::vector<int>{30, 20, 10}));
    // Swapping an element with itself is valid and leaves the list as it was.
    ExtensionMethodsList::Swap(list, 1, 1);
    EXPECT_EQ(list, (std::vector<int>{30, 20, 10}));
}

TEST(ExtensionMethodsListTest, AMissingListIsLoggedAndLeftAlone) {
    engine::LogCapture log;
    // A typed pointer is needed because the element type cannot be deduced from a bare nullptr.
    std::vector<int>* missing = nullptr;
    ExtensionMethodsList::Shuffle(missing);
    ExtensionMethodsList::Swap(missing, 0, 1);
    EXPECT_EQ(log.Count("Can't shuffle, the list is null"), 1);
    EXPECT_EQ(log.Count("Can't swap indexes, the list is null"), 1);
}

} // namespace
} // namespace crepe::test
