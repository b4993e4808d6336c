// localStorage through small JavaScript functions. Texts cross as UTF-8 with their length, so a NUL
// inside a value survives.
#include "engine/platform/web/LocalTextStorage.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

// clang-format off
EM_JS(int, crepe_storage_probe, (), {
    try {
        var probe = "crepe-storage-probe";
        // Even reading window.localStorage can throw, so the access itself has to be inside the
        // try. The key is reserved for this probe: an item stored under it would be overwritten
        // and then removed.
        window.localStorage.setItem(probe, probe);
        window.localStorage.removeItem(probe);
        return 1;
    } catch (error) {
        return 0;
    }
});

// A malloc'ed copy of the item's UTF-8 text with its length in *_Length, or 0 when there is none.
EM_JS(char*, crepe_storage_get, (const char* _Key, int _KeyLength, int* _Length), {
    var key = new TextDecoder().decode(HEAPU8.subarray(_Key, _Key + _KeyLength));
    var value = null;
    try {
        // When this throws, value stays null, so a refused storage looks the same to the caller as
        // a missing item.
        value = window.localStorage.getItem(key);
    } catch (error) {
    }
    if (value === null) {
        // An item holding an empty text does not end here: it gets a one-byte copy and length 0,
        // so C++ can tell it from a missing one by the pointer.
        return 0;
    }
    var bytes = new TextEncoder().encode(value);
    var copy = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, copy);
    HEAP32[_Length >> 2] = bytes.length;
    return copy;
});

EM_JS(int, crepe_storage_set, (const char* _Key, int _KeyLength, const char* _Value, int _ValueLength), {
    var decoder = new TextDecoder();
    try {
        window.localStorage.setItem(decoder.decode(HEAPU8.subarray(_Key, _Key + _KeyLength)),
                                    decoder.decode(HEAPU8.subarray(_Value, _Value + _ValueLength)));
        // Reached only when setItem did not throw; a full storage throws and so gives 0.
        return 1;
    } catch (error) {
        return 0;
    }
});

EM_JS(void, crepe_storage_remove, (const char* _Key, int _KeyLength), {
    try {
        window.localStorage.removeItem(new TextDecoder().decode(HEAPU8.subarray(_Key, _Key + _KeyLength)));
    } catch (error) {
    }
});

// Every key as a JSON array, malloc'ed and NUL-terminated.
EM_JS(char*, crepe_storage_keys, (), {
    var keys = [];
    try {
        // If the storage throws partway, the keys gathered so far are still returned.
        for (var i = 0; i < window.localStorage.length; ++i) {
            keys.push(window.localStorage.key(i));
        }
    } catch (error) {
    }
    var text = JSON.stringify(keys);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

namespace engine {

// Probed once and remembered. A storage that starts refusing later still counts as available, and
// shows it through SetItem returning false.
LocalTextStorage::LocalTextStorage() : m_Available(crepe_storage_probe() != 0) {}

std::optional<std::string> LocalTextStorage::GetItem(std::string_view _Key) const {
    int length = 0;
    char* text = crepe_storage_get(_Key.data(), static_cast<int>(_Key.size()), &length);
    if (text == nullptr) {
        return std::nullopt;
    }
    // Built from pointer and length because the copy has no terminating NUL and may hold NULs
    // inside.
    std::string value(text, static_cast<std::size_t>(length));
    // The buffer came from _malloc on the JavaScript side, so it is owned here and must be freed
    // after the text is copied out.
    std::free(text);
    return value;
}

bool LocalTextStorage::SetItem(std::string_view _Key, std::string_view _Value) {
    return crepe_storage_set(_Key.data(), static_cast<int>(_Key.size()), _Value.data(),
                             static_cast<int>(_Value.size())) != 0;
}

void LocalTextStorage::RemoveItem(std::string_view _Key) {
    crepe_storage_remove(_Key.data(), static_cast<int>(_Key.size()));
}

std::vector<std::string> LocalTextStorage::GetKeys() const {
    char* text = crepe_storage_keys();
    std::vector<std::string> keys;
    // With exceptions turned off, a text that does not parse gives a discarded value, which is not
    // an array, and the result is an empty list. The parsed value owns its strings, so the buffer
    // can be freed right away.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    std::free(text);
    if (parsed.is_array()) {
        for (const nlohmann::json& key : parsed) {
            // Storage.key gives null for an index that no longer exists, and JSON keeps that null
            // in the array; it is skipped.
            if (key.is_string()) {
                keys.push_back(key.get<std::string>());
            }
        }
    }
    return keys;
}

} // namespace engine
