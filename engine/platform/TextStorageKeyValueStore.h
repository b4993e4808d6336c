// The key-value store over a text storage (the web build's, over localStorage). Every write goes to
// the storage at once. Each entry is one item, "<prefix>entry:<key>", whose text names its type:
// "i:<int>", "f:<8 hex digits of the float's bits> <value for people>" or "s:<text>" (kept as UTF-8;
// bytes that are not UTF-8 do not survive the browser's strings). Same rule as the SQLite store for
// damage: an entry that cannot be read is set aside as "<prefix>damaged-<n>:<key>" with a logged error
// and reads as missing, so a start never fails on it; a storage that refuses to work leaves the store
// in memory for the run, with a logged error.
#pragma once

#include "engine/platform/KeyValueStore.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/TextStorage.h"

#include <memory>
#include <string>
#include <variant>

namespace engine {

class TextStorageKeyValueStore final : public KeyValueStore {
public:
    // Opens the store and sets aside every entry under _Prefix that cannot be read.
    TextStorageKeyValueStore(std::unique_ptr<TextStorage> _Storage, std::string _Prefix);

    void SetInt(std::string_view _Key, int _Value) override;
    void SetFloat(std::string_view _Key, float _Value) override;
    void SetString(std::string_view _Key, std::string_view _Value) override;

    [[nodiscard]] std::optional<int> FindInt(std::string_view _Key) const override;
    [[nodiscard]] std::optional<float> FindFloat(std::string_view _Key) const override;
    [[nodiscard]] std::optional<std::string> FindString(std::string_view _Key) const override;

    [[nodiscard]] bool HasKey(std::string_view _Key) const override;
    void DeleteKey(std::string_view _Key) override;
    void DeleteAll() override;
    [[nodiscard]] std::optional<std::vector<std::string>> ListKeys() const override;

    // False when the storage could not be used and values live in memory for this run only.
    [[nodiscard]] bool IsPersistent() const { return m_Persistent; }
    // Entries set aside so far (at the start and since).
    [[nodiscard]] int GetSetAsideCount() const { return m_SetAsideCount; }
    // The item name an entry is stored under.
    [[nodiscard]] std::string ItemName(std::string_view _Key) const;

    // The text of a value, and a value read back from its text (empty when the text is damaged).
    using Value = std::variant<int, float, std::string>;
    [[nodiscard]] static std::string Encode(const Value& _Value);
    [[nodiscard]] static std::optional<Value> Decode(std::string_view _Text, std::string& _Problem);

private:
    [[nodiscard]] std::optional<Value> Read(std::string_view _Key) const;
    void Write(std::string_view _Key, const Value& _Value);
    // Moves a damaged item out of the way under a free name and says so in the log.
    void SetAside(std::string_view _Key, const std::string& _Text, const std::string& _Problem) const;

    std::unique_ptr<TextStorage> m_Storage;
    std::string m_EntryPrefix;
    std::string m_DamagedPrefix;
    bool m_Persistent = false;
    // Reads may find damage (another tab wrote the item), so setting aside happens from const calls.
    mutable int m_SetAsideCount = 0;
    // Holds the values while IsPersistent() is false.
    MemoryKeyValueStore m_Fallback;
};

} // namespace engine
