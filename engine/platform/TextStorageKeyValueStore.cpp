// Typed entries as text items, the damaged-entry rule and the fallback to memory.
#include "engine/platform/TextStorageKeyValueStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// The tag opens every stored entry and is the only record of its type. Changing one makes entries
// already saved under it unreadable to Decode.
constexpr std::string_view c_IntTag = "i:";
constexpr std::string_view c_FloatTag = "f:";
constexpr std::string_view c_StringTag = "s:";
// A 32-bit float takes 8 hex digits of 4 bits each.
constexpr std::size_t c_FloatBitsDigits = 8;
// Bounds the search for a free name in SetAside.
constexpr int c_MaxSetAsideIndex = 10000;

// Accepts the text only if all of it is one number in range: "12" passes, while "12x", an empty
// text, a leading space or plus sign, and an overflow fail.
template <class T> bool ParseWhole(std::string_view _Text, T& _Out, int _Base = 10) {
    const char* end = _Text.data() + _Text.size();
    auto [ptr, error] = std::from_chars(_Text.data(), end, _Out, _Base);
    return !_Text.empty() && error == std::errc() && ptr == end;
}

} // namespace

// With the prefix "p." the key "coins" is stored as "p.entry:coins", and a damaged value as
// "p.damaged-1:coins". Neither prefix begins with the other, so scans for entries pass over the
// items set aside.
TextStorageKeyValueStore::TextStorageKeyValueStore(std::unique_ptr<TextStorage> _Storage, std::string _Prefix)
    : m_Storage(std::move(_Storage)), m_EntryPrefix(_Prefix + "entry:"),
      m_DamagedPrefix(_Prefix + "damaged-") {
    // Decides once whether the other methods use the storage or m_Fallback. A null storage counts
    // as unavailable, which is why they may use m_Storage unchecked when this is true.
    m_Persistent = m_Storage != nullptr && m_Storage->IsAvailable();
    if (!m_Persistent) {
        Log::Error("Key-value store: the browser's storage cannot be used; using an in-memory store, "
                   "progress will not be saved this run");
        return;
    }
    // Like the SQLite store's check at opening: everything unreadable is out of the way before the
    // game reads its first value.
    for (const std::string& item : m_Storage->GetKeys()) {
        // Read is called for its side effect of moving damaged items. GetKeys returned its own
        // list, so changing the storage does not disturb the loop.
        if (item.starts_with(m_EntryPrefix)) {
            (void)Read(std::string_view(item).substr(m_EntryPrefix.size()));
        }
    }
}

std::string TextStorageKeyValueStore::ItemName(std::string_view _Key) const {
    return m_EntryPrefix + std::string(_Key);
}

// The int 5 becomes "i:5", the float 1.5 becomes "f:3fc00000 1.5" and the string "hi" becomes
// "s:hi". Decode must be changed together with this.
std::string TextStorageKeyValueStore::Encode(const Value& _Value) {
    if (const int* integer = std::get_if<int>(&_Value)) {
        return std::string(c_IntTag) + std::to_string(*integer);
    }
    if (const float* real = std::get_if<float>(&_Value)) {
        // The bits keep every float exact (negative zero, NaN payloads, denormals); the number after
        // them is for people reading the storage and is not read back.
        char text[48];
        // The zero padding keeps the bits at the fixed width Decode expects, even for small
        // patterns such as 00000001.
        std::snprintf(text, sizeof(text), "%08x %.9g", std::bit_cast<std::uint32_t>(*real),
                      static_cast<double>(*real));
        return std::string(c_FloatTag) + text;
    }
    return std::string(c_StringTag) + std::get<std::string>(_Value);
}

// Fills _Problem only when it returns empty; the text then goes to SetAside with that reason.
std::optional<TextStorageKeyValueStore::Value> TextStorageKeyValueStore::Decode(std::string_view _Text,
                                                                                std::string& _Problem) {
    // Everything after the tag is taken as it stands, so "s:" is a valid empty string and "s:i:5"
    // is the string "i:5".
    if (_Text.starts_with(c_StringTag)) {
        return Value(std::string(_Text.substr(c_StringTag.size())));
    }
    if (_Text.starts_with(c_IntTag)) {
        int integer = 0;
        if (!ParseWhole(_Text.substr(c_IntTag.size()), integer)) {
            _Problem = "not a whole number in the range of int";
            return std::nullopt;
        }
        return Value(integer);
    }
    if (_Text.starts_with(c_FloatTag)) {
        const std::string_view rest = _Text.substr(c_FloatTag.size());
        std::uint32_t bits = 0;
        // "3fc00000" and "3fc00000 1.5" pass, but "3fc000001" fails for lack of a space after the
        // eighth digit. The size tests come first so that the index stays within the text.
        if (rest.size() < c_FloatBitsDigits ||
            (rest.size() > c_FloatBitsDigits && rest[c_FloatBitsDigits] != ' ') ||
            !ParseWhole(rest.substr(0, c_FloatBitsDigits), bits, 16)) {
            _Problem = "not the 8 hex digits of a float";
            return std::nullopt;
        }
        return Value(std::bit_cast<float>(bits));
    }
    _Problem = "no type tag (i:, f: or s:)";
    return std::nullopt;
}

// Although const, this can change the storage: an undecodable item is moved away. The next read of
// that key then finds nothing and does not log the damage again.
std::optional<TextStorageKeyValueStore::Value> TextStorageKeyValueStore::Read(std::string_view _Key) const {
    const std::optional<std::string> text = m_Storage->GetItem(ItemName(_Key));
    if (!text) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<Value> value = Decode(*text, problem);
    if (!value) {
        SetAside(_Key, *text, problem);
    }
    return value;
}

void TextStorageKeyValueStore::SetAside(std::string_view _Key, const std::string& _Text,
                                        const std::string& _Problem) const {
    const std::string item = ItemName(_Key);
    // Takes the first free number, so earlier damaged values of the same key are kept: if
    // damaged-1 is taken, this one goes to damaged-2.
    for (int index = 1; index <= c_MaxSetAsideIndex; ++index) {
        const std::string aside = m_DamagedPrefix + std::to_string(index) + ":" + std::string(_Key);
        if (m_Storage->GetItem(aside)) {
            continue;
        }
        // A refusal ends the search instead of trying further names, and the value is then removed
        // below.
        if (!m_Storage->SetItem(aside, _Text)) {
            break;
        }
        // The original goes only after its copy is stored, so an interruption between the two
        // steps leaves the text in at least one place.
        m_Storage->RemoveItem(item);
        ++m_SetAsideCount;
        Log::Error("Key-value store: the value of '", _Key, "' cannot be read (", _Problem,
                   "); moved it to '", aside, "' and the key reads as missing");
        return;
    }
    // Nowhere to keep it: the value is lost either way, and leaving it would only fail again.
    m_Storage->RemoveItem(item);
    ++m_SetAsideCount;
    Log::Error("Key-value store: the value of '", _Key, "' cannot be read (", _Problem,
               ") and cannot be set aside; removed it");
}

// A refused write is only logged. The setters return nothing, so the caller does not learn that
// the value was not saved.
void TextStorageKeyValueStore::Write(std::string_view _Key, const Value& _Value) {
    if (!m_Storage->SetItem(ItemName(_Key), Encode(_Value))) {
        Log::Error("Key-value store: cannot save key '", _Key, "': the browser's storage refused it (full?)");
    }
}

void TextStorageKeyValueStore::SetInt(std::string_view _Key, int _Value) {
    if (!m_Persistent) {
        m_Fallback.SetInt(_Key, _Value);
        return;
    }
    // The alternative held by Value picks the tag, and so which Find method will return the entry
    // later.
    Write(_Key, Value(_Value));
}

void TextStorageKeyValueStore::SetFloat(std::string_view _Key, float _Value) {
    if (!m_Persistent) {
        m_Fallback.SetFloat(_Key, _Value);
        return;
    }
    Write(_Key, Value(_Value));
}

void TextStorageKeyValueStore::SetString(std::string_view _Key, std::string_view _Value) {
    if (!m_Persistent) {
        m_Fallback.SetString(_Key, _Value);
        return;
    }
    Write(_Key, Value(std::string(_Value)));
}

std::optional<int> TextStorageKeyValueStore::FindInt(std::string_view _Key) const {
    if (!m_Persistent) {
        return m_Fallback.FindInt(_Key);
    }
    const std::optional<Value> value = Read(_Key);
    // The type is tested before std::get, which would throw on a mismatch. An entry of another
    // type is not damage: it stays where it is and is just not returned.
    return value && std::holds_alternative<int>(*value) ? std::optional<int>(std::get<int>(*value))
                                                        : std::nullopt;
}

std::optional<float> TextStorageKeyValueStore::FindFloat(std::string_view _Key) const {
    if (!m_Persistent) {
        return m_Fallback.FindFloat(_Key);
    }
    const std::optional<Value> value = Read(_Key);
    return value && std::holds_alternative<float>(*value) ? std::optional<float>(std::get<float>(*value))
                                                          : std::nullopt;
}

std::optional<std::string> TextStorageKeyValueStore::FindString(std::string_view _Key) const {
    if (!m_Persistent) {
        return m_Fallback.FindString(_Key);
    }
    std::optional<Value> value = Read(_Key);
    if (!value || !std::holds_alternative<std::string>(*value)) {
        return std::nullopt;
    }
    // The decoded value is a local, so its string can be moved out instead of copied.
    return std::move(std::get<std::string>(*value));
}

bool TextStorageKeyValueStore::HasKey(std::string_view _Key) const {
    if (!m_Persistent) {
        return m_Fallback.HasKey(_Key);
    }
    // Decodes the entry instead of only looking for the item, so a damaged one counts as missing
    // here just as in the Find methods.
    return Read(_Key).has_value();
}

void TextStorageKeyValueStore::DeleteKey(std::string_view _Key) {
    if (!m_Persistent) {
        m_Fallback.DeleteKey(_Key);
        return;
    }
    // Removes the item without reading it, so even a damaged value is deleted and not set aside.
    m_Storage->RemoveItem(ItemName(_Key));
}

void TextStorageKeyValueStore::DeleteAll() {
    if (!m_Persistent) {
        m_Fallback.DeleteAll();
        return;
    }
    // Set-aside items stay, as the SQLite store keeps the files it set aside.
    for (const std::string& item : m_Storage->GetKeys()) {
        // The storage may hold items that are not entries; the prefix test leaves those alone.
        if (item.starts_with(m_EntryPrefix)) {
            m_Storage->RemoveItem(item);
        }
    }
}

std::optional<std::vector<std::string>> TextStorageKeyValueStore::ListKeys() const {
    if (!m_Persistent) {
        return m_Fallback.ListKeys();
    }
    std::vector<std::string> keys;
    for (const std::string& item : m_Storage->GetKeys()) {
        // Only entries that read: a damaged one is set aside by the reading and counts as missing.
        if (item.starts_with(m_EntryPrefix) && Read(std::string_view(item).substr(m_EntryPrefix.size()))) {
            keys.push_back(item.substr(m_EntryPrefix.size()));
        }
    }
    // The storage's key order is not relied on; sorting gives the ascending byte order ListKeys
    // promises.
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace engine
