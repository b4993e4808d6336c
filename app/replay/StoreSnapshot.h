// Every value of a key-value store at one moment, by key, with its type: what a recorded run started
// from (a replay starts from the same) and what it ended with (a replay must end with the same). In a
// recording it is a JSON object of key to {"int": n}, {"float": x} or {"string": "text"} (a float that
// is no number is "nan", "inf" or "-inf").
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

namespace engine {
class KeyValueStore;
}

namespace crepe::replay {

class StoreSnapshot {
public:
    using Value = std::variant<int, float, std::string>;

    // Empty when the store cannot list its keys.
    [[nodiscard]] static std::optional<StoreSnapshot> Read(const engine::KeyValueStore& _Store);
    // Writes every value into _Store (which keeps any other key it holds).
    void WriteTo(engine::KeyValueStore& _Store) const;

    void Set(const std::string& _Key, Value _Value) { m_Values[_Key] = std::move(_Value); }
    [[nodiscard]] const std::map<std::string, Value>& GetValues() const { return m_Values; }
    [[nodiscard]] std::size_t Size() const { return m_Values.size(); }

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    // False with the problem, naming the key, in _Error.
    [[nodiscard]] static bool FromJson(const nlohmann::json& _Json, StoreSnapshot& _Snapshot,
                                       std::string& _Error);

    // The first key (in key order) whose value differs, as "Currency: recorded 32, replayed 30"; empty
    // when both hold the same values. Floats must match bit for bit, except that all NaNs are alike.
    [[nodiscard]] static std::string FirstDifference(const StoreSnapshot& _Recorded,
                                                     const StoreSnapshot& _Replayed);

    // "32", "0.95 (float)" or "\"text\"" (JSON quoted): for people reading a report.
    [[nodiscard]] static std::string Describe(const Value& _Value);

private:
    std::map<std::string, Value> m_Values;
};

} // namespace crepe::replay
