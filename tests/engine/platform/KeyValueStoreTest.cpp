// Behaviour every key-value store shares, run against the memory double, the SQLite store and the
// web build's store over a text storage alike.
#include "engine/platform/KeyValueStore.h"

#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/TextStorageKeyValueStore.h"
#include "engine/platform/desktop/SqliteKeyValueStore.h"
#include "engine/platform/testing/MemoryTextStorage.h"
#include "tests/support/TempDirectory.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace engine {
namespace {

// Runs one set of behaviour tests against several stores. Each StoreKind pairs a name with a
// factory, and the suite instantiation at the end lists the kinds. GoogleTest builds a new fixture
// for each test and kind, and the fixture calls the factory with a path in its own temporary
// directory, so no entry passes from one test to the next. The tests then talk to the
// KeyValueStore interface alone, and a new kind of store needs just one more StoreKind in that
// list.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path&)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoreKind. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const StoreKind& _Kind, std::ostream* _Out) {
    *_Out << _Kind.name;
}

class KeyValueStoreTest : public testing::TestWithParam<StoreKind> {
protected:
    // The path is read from m_Directory while m_Store is being made, so the directory has to be
    // declared first. That order also destroys the store, and with it an open file, before the
    // directory.
    KeyValueStoreTest() : m_Store(GetParam().make(m_Directory.Path() / "progress.sqlite")) {}

    test::TempDirectory m_Directory;
    std::unique_ptr<KeyValueStore> m_Store;
};

// Pasted into a quoted SQL literal, this would end the literal after the x and drop the table. It
// works only as bound data, and it serves below both as a key and as a value.
const std::string c_InjectionKey = "x'); DROP TABLE entries;--";

TEST_P(KeyValueStoreTest, ValuesRoundTripExactly) {
    KeyValueStore& store = *m_Store;
    // The two ends of the int range catch a store that goes through a narrower type or negates
    // parsed digits. The default of 7 is not among the values, so a failed read cannot pass for a
    // good one.
    for (const int value : {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        store.SetInt("int", value);
        EXPECT_EQ(store.GetInt("int", 7), value);
    }

    // A quiet NaN whose low bits are not zero, to show that these bits come back too.
    std::uint32_t nanWithPayload = 0x7fc12345u;
    for (const float value : {0.1f, -0.0f, 1.0f / 3.0f, std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::max(), -std::numeric_limits<float>::infinity(),
                              std::bit_cast<float>(nanWithPayload)}) {
        store.SetFloat("float", value);
        // Bits are compared because == would fail for a NaN and would accept 0.0f where -0.0f was
        // stored.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("float", 7.0f)),
                  std::bit_cast<std::uint32_t>(value))
            << value;
    }

    // The length of 10 is given for the text with a NUL (3 + 1 + 6), since the constructor without
    // a length would stop at "nul".
    const std::string texts[] = {
        "", "crêpe 🍓 über", "it's \"quoted\"", "line\nbreak", std::string("nul\0inside", 10), c_InjectionKey};
    for (const std::string& text : texts) {
        store.SetString("text", text);
        // With "default" as the fallback, a stored empty string can be told from a missing one.
        EXPECT_EQ(store.GetString("text", "default"), text);
    }

    // Keys are plain bytes: quotes, SQL, unicode, case and trailing spaces all name different entries.
    const std::string keys[] = {c_InjectionKey, "Köln 🍓", "a", "A", "a ", ""};
    // All keys are written before the first is read, so two keys sharing an entry would show: if
    // case were ignored, "A" (103) would overwrite "a" (102).
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        store.SetInt(keys[i], static_cast<int>(i) + 100);
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    }
    EXPECT_EQ(store.GetString("text"), c_InjectionKey);
}

TEST_P(KeyValueStoreTest, AnotherTypeOrMissingKeyReadsAsDefault) {
    KeyValueStore& store = *m_Store;
    store.SetInt("int", 5);
    store.SetFloat("float", 2.5f);
    store.SetString("text", "5");

    // Nothing is converted between types: the int 5 does not read as 5.0f, nor the text "5" as the
    // int 5.
    EXPECT_EQ(store.GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("int", "d"), "d");
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetString("float", "d"), "d");
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    // Without a default argument the fallback is zero or the empty string.
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);
    EXPECT_EQ(store.GetString("missing"), "");

    // A write of another type replaces the value and its type.
    store.SetString("int", "now text");
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_P(KeyValueStoreTest, HasKeyDeleteKeyAndDeleteAll) {
    KeyValueStore& store = *m_Store;
    store.SetInt(c_InjectionKey, 1);
    store.SetFloat("float", 1.0f);
    store.SetString("text", "t");
    EXPECT_TRUE(store.HasKey(c_InjectionKey));
    EXPECT_TRUE(store.HasKey("float"));
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_FALSE(store.HasKey("missing"));

    store.DeleteKey(c_InjectionKey);
    // Deleting a key that does not exist is allowed and leaves the other entries alone.
    store.DeleteKey("missing");
    EXPECT_FALSE(store.HasKey(c_InjectionKey));
    EXPECT_TRUE(store.HasKey("float"));
    EXPECT_TRUE(store.HasKey("text"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("float"));
    EXPECT_FALSE(store.HasKey("text"));

    // The store keeps working after being emptied.
    store.SetInt("again", 3);
    EXPECT_EQ(store.GetInt("again"), 3);
}

TEST_P(KeyValueStoreTest, ListsEveryKeyInByteOrderWhateverItsType) {
    KeyValueStore& store = *m_Store;
    EXPECT_EQ(store.ListKeys(), std::vector<std::string>{});
    store.SetString("b", "t");
    store.SetInt(c_InjectionKey, 1);
    store.SetFloat("B", 2.0f);
    store.SetInt("a", 1);
    store.SetInt("a", 2); // one key, however often it is written
    // Byte order puts 'B' (0x42) before 'a' (0x61), 'b' (0x62) and 'x' (0x78). Sorting that
    // ignores case would put "a" first.
    EXPECT_EQ(store.ListKeys(), (std::vector<std::string>{"B", "a", "b", c_InjectionKey}));
    store.DeleteKey("a");
    EXPECT_EQ(store.ListKeys(), (std::vector<std::string>{"B", "b", c_InjectionKey}));
    store.DeleteAll();
    EXPECT_EQ(store.ListKeys(), std::vector<std::string>{});
}

// The last argument turns each kind's name into the test name's suffix, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    testing::Values(StoreKind{"Memory",
                              [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                                  return std::make_unique<MemoryKeyValueStore>();
                              }},
                    StoreKind{"Sqlite",
                              [](const std::filesystem::path& _Path) -> std::unique_ptr<KeyValueStore> {
                                  return std::make_unique<SqliteKeyValueStore>(_Path);
                              }},
                    StoreKind{"TextStorage",
                              [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                                  return std::make_unique<TextStorageKeyValueStore>(
                                      std::make_unique<MemoryTextStorage>(), "crepe/");
                              }}),
    [](const testing::TestParamInfo<StoreKind>& _Info) { return std::string(_Info.param.name); });

} // namespace
} // namespace engine
