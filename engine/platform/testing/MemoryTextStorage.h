// A text storage held in memory, standing in for the browser's localStorage in tests: it can refuse to
// be used at all or refuse writes (a full storage), and tests read and plant items directly.
#pragma once

#include "engine/platform/TextStorage.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {

class MemoryTextStorage final : public TextStorage {
public:
    using Items = std::map<std::string, std::string, std::less<>>;

    // The items may be shared with the test, which then sees what a store wrote and can plant damaged
    // items.
    explicit MemoryTextStorage(std::shared_ptr<Items> _Items = std::make_shared<Items>())
        : m_Items(std::move(_Items)) {}

    void SetAvailable(bool _Available) { m_Available = _Available; }
    void SetFull(bool _Full) { m_Full = _Full; }

    [[nodiscard]] bool IsAvailable() const override { return m_Available; }
    [[nodiscard]] std::optional<std::string> GetItem(std::string_view _Key) const override {
        const auto found = m_Items->find(_Key);
        return found != m_Items->end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    [[nodiscard]] bool SetItem(std::string_view _Key, std::string_view _Value) override {
        if (m_Full) {
            return false;
        }
        m_Items->insert_or_assign(std::string(_Key), std::string(_Value));
        return true;
    }
    void RemoveItem(std::string_view _Key) override {
        if (const auto found = m_Items->find(_Key); found != m_Items->end()) {
            m_Items->erase(found);
        }
    }
    [[nodiscard]] std::vector<std::string> GetKeys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : *m_Items) {
            keys.push_back(key);
        }
        return keys;
    }

private:
    std::shared_ptr<Items> m_Items;
    bool m_Available = true;
    bool m_Full = false;
};

} // namespace engine
