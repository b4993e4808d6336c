// In-memory key-value store: a sorted map from key to a typed value.
#include "engine/platform/MemoryKeyValueStore.h"

namespace engine {

// Backs the three typed lookups. A missing key and a value of another type both come back empty;
// nothing is converted, so an int 3 is not found as a float.
template <class T> std::optional<T> MemoryKeyValueStore::Find(std::string_view _Key) const {
    const auto found = m_Entries.find(_Key);
    if (found == m_Entries.end()) {
        return std::nullopt;
    }
    if (const T* value = std::get_if<T>(&found->second)) {
        return *value;
    }
    return std::nullopt;
}

void MemoryKeyValueStore::SetInt(std::string_view _Key, int _Value) {
    // Replaces the whole variant, so the key's type may change: after SetFloat on the same key,
    // FindInt finds nothing.
    m_Entries.insert_or_assign(std::string(_Key), _Value);
}

void MemoryKeyValueStore::SetFloat(std::string_view _Key, float _Value) {
    m_Entries.insert_or_assign(std::string(_Key), _Value);
}

void MemoryKeyValueStore::SetString(std::string_view _Key, std::string_view _Value) {
    m_Entries.insert_or_assign(std::string(_Key), std::string(_Value));
}

std::optional<int> MemoryKeyValueStore::FindInt(std::string_view _Key) const {
    return Find<int>(_Key);
}

std::optional<float> MemoryKeyValueStore::FindFloat(std::string_view _Key) const {
    return Find<float>(_Key);
}

std::optional<std::string> MemoryKeyValueStore::FindString(std::string_view _Key) const {
    return Find<std::string>(_Key);
}

bool MemoryKeyValueStore::HasKey(std::string_view _Key) const {
    return m_Entries.find(_Key) != m_Entries.end();
}

void MemoryKeyValueStore::DeleteKey(std::string_view _Key) {
    // Looking up by view and erasing by iterator needs no temporary string; an absent key is left
    // as a no-op.
    const auto found = m_Entries.find(_Key);
    if (found != m_Entries.end()) {
        m_Entries.erase(found);
    }
}

void MemoryKeyValueStore::DeleteAll() {
    m_Entries.clear();
}

std::optional<std::vector<std::string>> MemoryKeyValueStore::ListKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_Entries.size());
    // The map iterates in ascending byte order, as ListKeys promises, so no sort is needed. An
    // empty store gives an empty list, not an empty optional.
    for (const auto& entry : m_Entries) {
        keys.push_back(entry.first);
    }
    return keys;
}

} // namespace engine
