// A key-value store held in memory: the test double, and the fallback when no file can be written.
#pragma once

#include "engine/platform/KeyValueStore.h"

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class MemoryKeyValueStore final : public KeyValueStore {
public:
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

    [[nodiscard]] std::size_t Size() const { return m_Entries.size(); }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T> [[nodiscard]] std::optional<T> Find(std::string_view _Key) const;

    // Transparent comparison so that lookups by string_view do not allocate.
    std::map<std::string, Value, std::less<>> m_Entries;
};

} // namespace engine
