// The web build's store over a text storage: entries stay readable across reopening (a page reload),
// damaged items are set aside with a logged error instead of failing the start, and a storage that
// refuses to work or to take a write leaves the game running.
#include "engine/platform/TextStorageKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/platform/testing/MemoryTextStorage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Drives the store over a memory text storage whose item map is shared with the test, so the map
// outlives each store. A test can plant raw items before or after opening and can read exactly
// what was written. Items are named by the prefix, then "entry:" and the key. A damaged one moves
// to "damaged-N:" and the key under the same prefix. Opening a second store over the same map
// plays the part of a page reload.
constexpr const char* c_Prefix = "crepe/";

class TextStorageKeyValueStoreTest : public testing::Test {
protected:
    // Each call makes a new store and a new storage over the same m_Items, so a second store sees
    // what the first has written, even while the first is still open.
    [[nodiscard]] std::unique_ptr<TextStorageKeyValueStore> Open() {
        return std::make_unique<TextStorageKeyValueStore>(std::make_unique<MemoryTextStorage>(m_Items),
                                                          c_Prefix);
    }

    std::shared_ptr<MemoryTextStorage::Items> m_Items = std::make_shared<MemoryTextStorage::Items>();
    LogCapture m_Log;
};

TEST_F(TextStorageKeyValueStoreTest, WritesReachTheStorageAtOnceAndSurviveReopening) {
    {
        // The scope ends this store before the next one opens, so the values read later can only
        // come from the items.
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("Currency", 120);
        // Written before the call returns, under the entry's own item.
        EXPECT_EQ(m_Items->at("crepe/entry:Currency"), "i:120");
        store->SetFloat("Volume", 0.5f);
        store->SetString("LastDateTime", "2026-01-01 12:00:00");
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("Currency"), 120);
    EXPECT_EQ(reopened->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(reopened->GetString("LastDateTime"), "2026-01-01 12:00:00");
    // 0x3f000000 is the bit pattern of 0.5f (exponent 126 - 127 = -1, fraction 0). The eight hex
    // digits keep the value exact, and the decimal after the space shows it to a reader.
    EXPECT_EQ(m_Items->at("crepe/entry:Volume"), "f:3f000000 0.5");
    EXPECT_EQ(m_Log.Count(LogLevel::Error), 0);
}

// One unreadable item text, with a piece of the message that its logged error must contain.
struct DamagedItem {
    const char* name;
    const char* text;
    const char* problem;
};

void PrintTo(const DamagedItem& _Item, std::ostream* _Out) {
    *_Out << _Item.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class DamagedItemTest : public TextStorageKeyValueStoreTest,
                        public testing::WithParamInterface<DamagedItem> {};

TEST_P(DamagedItemTest, IsSetAsideAtOpeningAndLogged) {
    (*m_Items)["crepe/entry:Level"] = GetParam().text;
    (*m_Items)["crepe/entry:Currency"] = "i:35";
    (*m_Items)["other-site-item"] = "not ours";

    auto store = Open();
    // One bad item does not push the whole store into memory: its neighbour Currency still reads
    // as 35.
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("Level"));
    EXPECT_EQ(store->GetInt("Level", 1), 1);
    EXPECT_EQ(store->GetInt("Currency"), 35);
    EXPECT_EQ(store->GetSetAsideCount(), 1);
    // Kept for a person to look at, out of the game's way; nothing else touched.
    EXPECT_EQ(m_Items->at("crepe/damaged-1:Level"), GetParam().text);
    // The item is moved, not copied. Left in place, it would be found damaged again at the next
    // opening.
    EXPECT_EQ(m_Items->count("crepe/entry:Level"), 0u);
    EXPECT_EQ(m_Items->at("other-site-item"), "not ours");
    EXPECT_TRUE(m_Log.Contains("the value of 'Level' cannot be read"));
    EXPECT_TRUE(m_Log.Contains(GetParam().problem));
    EXPECT_TRUE(m_Log.Contains("crepe/damaged-1:Level"));

    // The key works again at once.
    store->SetInt("Level", 4);
    // Read through a second store, so the 4 has reached the items and is not set aside in its
    // turn.
    EXPECT_EQ(Open()->GetInt("Level"), 4);
}

// The whole text has to fit: "i:12x" is not taken as 12, and 99999999999 is refused because it
// lies above 2147483647. A float needs exactly eight hex digits, so a ninth one glued on fails,
// and a readable 0.5 after bad hex does not rescue the value.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedItemTest,
                         testing::Values(DamagedItem{"NoTag", "12", "no type tag"},
                                         DamagedItem{"Empty", "", "no type tag"},
                                         DamagedItem{"IntNotANumber", "i:twelve", "whole number"},
                                         DamagedItem{"IntTrailing", "i:12x", "whole number"},
                                         DamagedItem{"IntTooBig", "i:99999999999", "whole number"},
                                         DamagedItem{"IntEmpty", "i:", "whole number"},
                                         DamagedItem{"FloatShort", "f:3f00", "8 hex digits"},
                                         DamagedItem{"FloatNotHex", "f:3f00zz00 0.5", "8 hex digits"},
                                         DamagedItem{"FloatGlued", "f:3f0000001", "8 hex digits"}),
                         [](const testing::TestParamInfo<DamagedItem>& _Info) {
                             return std::string(_Info.param.name);
                         });

TEST_F(TextStorageKeyValueStoreTest, DamageFoundLaterIsSetAsideUnderAFreeName) {
    // Opened while the map is still empty, so the damage planted below can only be found by a
    // later read.
    auto store = Open();
    (*m_Items)["crepe/damaged-1:Level"] = "earlier damage";
    // Another tab (or a person in the developer tools) writes garbage while the game runs.
    (*m_Items)["crepe/entry:Level"] = "garbage";
    EXPECT_EQ(store->FindInt("Level"), std::nullopt);
    EXPECT_EQ(m_Items->at("crepe/damaged-1:Level"), "earlier damage");
    EXPECT_EQ(m_Items->at("crepe/damaged-2:Level"), "garbage");
    // The count covers what this store set aside itself, not the earlier item already lying there.
    EXPECT_EQ(store->GetSetAsideCount(), 1);
}

TEST_F(TextStorageKeyValueStoreTest, DeleteAllKeepsWhatWasSetAside) {
    (*m_Items)["crepe/entry:Level"] = "garbage";
    auto store = Open();
    store->SetInt("Currency", 3);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("Currency"));
    // Two items were there before the call, the damaged Level and Currency. Only entries are
    // deleted.
    EXPECT_EQ(m_Items->size(), 1u);
    EXPECT_EQ(m_Items->count("crepe/damaged-1:Level"), 1u);
}

TEST_F(TextStorageKeyValueStoreTest, AStorageThatRefusesToWorkLeavesTheGameInMemory) {
    auto storage = std::make_unique<MemoryTextStorage>(m_Items);
    // Set before the store is built, because the store has already settled on memory when its
    // constructor returns.
    storage->SetAvailable(false);
    TextStorageKeyValueStore store(std::move(storage), c_Prefix);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(m_Log.Contains("progress will not be saved this run"));
    store.SetInt("Currency", 9);
    EXPECT_EQ(store.GetInt("Currency"), 9);
    EXPECT_TRUE(m_Items->empty());
}

TEST_F(TextStorageKeyValueStoreTest, AFullStorageLogsTheLostWriteAndKeepsTheOldValue) {
    auto storage = std::make_unique<MemoryTextStorage>(m_Items);
    // Kept so that the storage can be filled up after the store has taken ownership. It is valid
    // while the store lives.
    MemoryTextStorage& full = *storage;
    TextStorageKeyValueStore store(std::move(storage), c_Prefix);
    store.SetInt("Currency", 5);
    full.SetFull(true);
    store.SetInt("Currency", 6);
    EXPECT_TRUE(m_Log.Contains("cannot save key 'Currency'"));
    // The read gives what the storage still holds, not the refused 6, so the game sees the value
    // that a reload would bring back.
    EXPECT_EQ(store.GetInt("Currency"), 5);
}

} // namespace
} // namespace engine
