/*
 * Copies a key-value store into a typed map, writes it back to a store or to JSON, and finds the
 * first key in which two such maps differ. Each value keeps its type along the way: Read finds it
 * by trying the typed lookups, WriteTo picks the matching setter, and JSON names it beside the
 * value. Because the map is sorted by key, FirstDifference can walk two snapshots side by side and
 * give the same answer for the same contents.
 */
#include "app/replay/StoreSnapshot.h"

#include "engine/platform/KeyValueStore.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace crepe::replay {

namespace {
// The type counts as part of the value: int 1 and float 1 differ.
bool SameValue(const StoreSnapshot::Value& _A, const StoreSnapshot::Value& _B) {
    if (_A.index() != _B.index()) {
        return false;
    }
    if (const float* a = std::get_if<float>(&_A)) {
        // Bit for bit (0 and -0 differ), but a recording keeps no NaN payload: any NaN is "nan".
        const float b = std::get<float>(_B);
        return std::isnan(*a) ? std::isnan(b)
                              : std::bit_cast<std::uint32_t>(*a) == std::bit_cast<std::uint32_t>(b);
    }
    // Both hold the same type here, and floats have returned already, so this compares two ints or
    // two texts.
    return _A == _B;
}
} // namespace

std::optional<StoreSnapshot> StoreSnapshot::Read(const engine::KeyValueStore& _Store) {
    const std::optional<std::vector<std::string>> keys = _Store.ListKeys();
    // A store that cannot list its keys gives none, which stays distinct from a snapshot of an
    // empty store.
    if (!keys) {
        return std::nullopt;
    }
    StoreSnapshot snapshot;
    for (const std::string& key : *keys) {
        // The first lookup that answers settles the type, tried as int, then float, then text. A
        // key that none of them answers is left out of the snapshot.
        if (const std::optional<int> integer = _Store.FindInt(key)) {
            snapshot.Set(key, *integer);
        } else if (const std::optional<float> real = _Store.FindFloat(key)) {
            snapshot.Set(key, *real);
        } else if (std::optional<std::string> text = _Store.FindString(key)) {
            snapshot.Set(key, std::move(*text));
        }
    }
    return snapshot;
}

// The setter follows the held type; writing a float through another setter would change the type a
// later Read finds. The last branch takes text, the one type left in the variant, so a fourth type
// would need a branch of its own.
void StoreSnapshot::WriteTo(engine::KeyValueStore& _Store) const {
    for (const auto& [key, value] : m_Values) {
        if (const int* integer = std::get_if<int>(&value)) {
            _Store.SetInt(key, *integer);
        } else if (const float* real = std::get_if<float>(&value)) {
            _Store.SetFloat(key, *real);
        } else {
            _Store.SetString(key, std::get<std::string>(value));
        }
    }
}

nlohmann::ordered_json StoreSnapshot::ToJson() const {
    // Made an object up front so that an empty snapshot is written as {}. A default JSON value
    // would be null, which FromJson refuses.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_Values) {
        if (const int* integer = std::get_if<int>(&value)) {
            // The doubled braces make an object, {"int": 32}; a single pair would make the array
            // ["int", 32].
            values[key] = {{"int", *integer}};
        } else if (const float* real = std::get_if<float>(&value)) {
            // A float widened to a double is written exactly and reads back to the same float; JSON has
            // no numbers for the others (a damaged save may hold them).
            values[key] = {{"float", std::isfinite(*real) ? nlohmann::ordered_json(static_cast<double>(*real))
                                     : std::isnan(*real)  ? nlohmann::ordered_json("nan")
                                     : *real > 0.0f       ? nlohmann::ordered_json("inf")
                                                          : nlohmann::ordered_json("-inf")}};
        } else {
            values[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    return values;
}

// Fills a local snapshot and hands it over after the last entry passes, so one bad entry leaves
// _Snapshot unchanged.
bool StoreSnapshot::FromJson(const nlohmann::json& _Json, StoreSnapshot& _Snapshot, std::string& _Error) {
    if (!_Json.is_object()) {
        _Error = "expected an object of saved values by key";
        return false;
    }
    StoreSnapshot snapshot;
    for (const auto& [key, entry] : _Json.items()) {
        // A path inside the object: a bad int under Currency is reported as ".Currency.int:
        // expected a whole number within the int range".
        const std::string where = "." + key;
        // Exactly one member is required, since {"int": 1, "float": 2} would leave the type open.
        if (!entry.is_object() || entry.size() != 1) {
            _Error = where + ": expected {\"int\": n}, {\"float\": x} or {\"string\": \"text\"}";
            return false;
        }
        if (const auto integer = entry.find("int"); integer != entry.end()) {
            if (!integer->is_number_integer() || integer->get<std::int64_t>() < INT32_MIN ||
                integer->get<std::int64_t>() > INT32_MAX) {
                _Error = where + ".int: expected a whole number within the int range";
                return false;
            }
            snapshot.Set(key, integer->get<int>());
        } else if (const auto real = entry.find("float"); real != entry.end()) {
            if (real->is_string() && (*real == "nan" || *real == "inf" || *real == "-inf")) {
                // Counterparts of the texts ToJson writes for values JSON has no number for. A NaN
                // comes back as the plain quiet one, which SameValue accepts for other NaNs.
                snapshot.Set(key, *real == "nan"   ? std::numeric_limits<float>::quiet_NaN()
                                  : *real == "inf" ? std::numeric_limits<float>::infinity()
                                                   : -std::numeric_limits<float>::infinity());
            } else if (real->is_number() && std::isfinite(real->get<double>())) {
                // A whole number is welcome too: {"float": 1} becomes the float 1, not an int,
                // because the member's name sets the type.
                snapshot.Set(key, static_cast<float>(real->get<double>()));
            } else {
                _Error = where + ".float: expected a number, \"nan\", \"inf\" or \"-inf\"";
                return false;
            }
        } else if (const auto text = entry.find("string"); text != entry.end()) {
            if (!text->is_string()) {
                _Error = where + ".string: expected a text";
                return false;
            }
            snapshot.Set(key, text->get<std::string>());
        } else {
            // Reached by an entry with one member of an unknown type name, such as {"bool": true}.
            _Error = where + ": expected {\"int\": n}, {\"float\": x} or {\"string\": \"text\"}";
            return false;
        }
    }
    _Snapshot = std::move(snapshot);
    return true;
}

std::string StoreSnapshot::Describe(const Value& _Value) {
    if (const int* integer = std::get_if<int>(&_Value)) {
        return std::to_string(*integer);
    }
    if (const float* real = std::get_if<float>(&_Value)) {
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *real);
        // The suffix keeps the types apart in a report, where int 1 and float 1 would otherwise
        // both read "1".
        return std::string(buffer.data(), result.ptr) + " (float)";
    }
    return nlohmann::json(std::get<std::string>(_Value)).dump();
}

// Steps through both sorted maps together and stops at the first mismatch. With keys A, C recorded
// and A, B, C replayed, A matches and both advance; then B sorts before C, so B is reported as not
// in the recording.
std::string StoreSnapshot::FirstDifference(const StoreSnapshot& _Recorded, const StoreSnapshot& _Replayed) {
    auto recorded = _Recorded.m_Values.begin();
    auto replayed = _Replayed.m_Values.begin();
    while (recorded != _Recorded.m_Values.end() || replayed != _Replayed.m_Values.end()) {
        // The end tests come before the key comparison, so a finished iterator is not
        // dereferenced. A recorded key smaller than the replayed one cannot turn up later in the
        // replay.
        if (replayed == _Replayed.m_Values.end() ||
            (recorded != _Recorded.m_Values.end() && recorded->first < replayed->first)) {
            return recorded->first + ": recorded " + Describe(recorded->second) + ", missing from the replay";
        }
        // The branch above has returned if the replay was at its end, so replayed is valid here.
        if (recorded == _Recorded.m_Values.end() || replayed->first < recorded->first) {
            return replayed->first + ": not in the recording, replayed " + Describe(replayed->second);
        }
        // Neither key is smaller now, so both sides stand on the same key and the values decide.
        if (!SameValue(recorded->second, replayed->second)) {
            return recorded->first + ": recorded " + Describe(recorded->second) + ", replayed " +
                   Describe(replayed->second);
        }
        ++recorded;
        ++replayed;
    }
    return {};
}

} // namespace crepe::replay
