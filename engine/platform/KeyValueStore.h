// The persistent key-value store the game keeps its progress and settings in: ints, floats and strings
// by key. Implementations: SqliteKeyValueStore (desktop) and MemoryKeyValueStore (tests, fallback).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    KeyValueStore() = default;
    virtual ~KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Each write replaces any earlier value of the key, whatever its type, and is committed before the
    // call returns.
    virtual void SetInt(std::string_view _Key, int _Value) = 0;
    virtual void SetFloat(std::string_view _Key, float _Value) = 0;
    virtual void SetString(std::string_view _Key, std::string_view _Value) = 0;

    // The value when the key holds one of that type; empty when it is missing or holds another type.
    [[nodiscard]] virtual std::optional<int> FindInt(std::string_view _Key) const = 0;
    [[nodiscard]] virtual std::optional<float> FindFloat(std::string_view _Key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> FindString(std::string_view _Key) const = 0;

    // True whatever the type of the stored value.
    [[nodiscard]] virtual bool HasKey(std::string_view _Key) const = 0;
    virtual void DeleteKey(std::string_view _Key) = 0;
    virtual void DeleteAll() = 0;

    // Every key held, in ascending byte order; empty when this kind of store cannot list its keys
    // (recording and replaying a run need a store that can).
    [[nodiscard]] virtual std::optional<std::vector<std::string>> ListKeys() const { return std::nullopt; }

    // A missing key, or one stored with another type, reads as the default.
    [[nodiscard]] int GetInt(std::string_view _Key, int _Default = 0) const {
        return FindInt(_Key).value_or(_Default);
    }
    [[nodiscard]] float GetFloat(std::string_view _Key, float _Default = 0.0f) const {
        return FindFloat(_Key).value_or(_Default);
    }
    [[nodiscard]] std::string GetString(std::string_view _Key, std::string_view _Default = "") const {
        std::optional<std::string> value = FindString(_Key);
        return value ? std::move(*value) : std::string(_Default);
    }
};

} // namespace engine
