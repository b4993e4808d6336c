// Text items by key, the shape of the browser's Web Storage (localStorage): what the web build keeps
// the player's progress in. Implementations: LocalTextStorage (web/) and MemoryTextStorage (testing/).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextStorage {
public:
    TextStorage() = default;
    virtual ~TextStorage() = default;
    TextStorage(const TextStorage&) = delete;
    TextStorage& operator=(const TextStorage&) = delete;

    // False when the storage refuses to be used at all (a browser in a private mode, storage switched
    // off); then nothing else is called.
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    [[nodiscard]] virtual std::optional<std::string> GetItem(std::string_view _Key) const = 0;
    // Stored before the call returns; false when it could not be (the storage is full, say).
    [[nodiscard]] virtual bool SetItem(std::string_view _Key, std::string_view _Value) = 0;
    virtual void RemoveItem(std::string_view _Key) = 0;
    [[nodiscard]] virtual std::vector<std::string> GetKeys() const = 0;
};

} // namespace engine
