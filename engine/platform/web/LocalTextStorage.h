// The browser's localStorage as a text storage. Its writes are synchronous, so a value written before
// a reload is there after it (IndexedDB commits later and could lose it).
#pragma once

#include "engine/platform/TextStorage.h"

namespace engine {

class LocalTextStorage final : public TextStorage {
public:
    // Tries a write and a removal once: browsers refuse the storage in some private modes.
    LocalTextStorage();

    [[nodiscard]] bool IsAvailable() const override { return m_Available; }
    [[nodiscard]] std::optional<std::string> GetItem(std::string_view _Key) const override;
    [[nodiscard]] bool SetItem(std::string_view _Key, std::string_view _Value) override;
    void RemoveItem(std::string_view _Key) override;
    [[nodiscard]] std::vector<std::string> GetKeys() const override;

private:
    bool m_Available = false;
};

} // namespace engine
