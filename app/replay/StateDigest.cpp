/*
 * Condenses the running game into a few comparable fields, carries them through JSON, and names
 * the first field in which two digests part. Read gathers the fields from the managers, with
 * StepRating choosing the source of the rating by phase. ToJson and FromJson take a digest into a
 * recording and back, and FirstDifference compares a recorded one with a replayed one. A manager
 * that does not exist leaves its fields at none, which is written as null and compared like a
 * value.
 */
#include "app/replay/StateDigest.h"

#include "engine/core/SceneManager.h"
#include "game/flow/FSMManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveManager.h"
#include "game/pouring/DoubleFlipingManager.h"
#include "game/pouring/LevelPouringData.h"
#include "game/pouring/PouringManager.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace crepe::replay {

namespace {

// Divides the current variant's score by its number of shapes: a score of 3 over 4 shapes gives
// 0.75. A missing level, variant or pouring data gives none, and so does an empty shape list,
// which would otherwise divide by zero.
std::optional<float> PouringScore() {
    const PouringManager* pouring = PouringManager::Instance();
    const RuntimeLevel* level = pouring != nullptr ? pouring->GetCurrentLevel() : nullptr;
    if (level == nullptr || !level->m_LevelData) {
        return std::nullopt;
    }
    const auto& variants = level->m_LevelData->m_Variants;
    // The cast turns a negative index into a huge one, so the single bounds test below rejects it
    // too.
    const auto index = static_cast<std::size_t>(level->m_VariantIndex);
    const LevelPouringData* data = index < variants.size() ? variants[index].m_PouringData.get() : nullptr;
    if (data == nullptr || data->m_PouringShapes.empty()) {
        return std::nullopt;
    }
    return static_cast<float>(data->GetScore()) / static_cast<float>(data->m_PouringShapes.size());
}

// Ratings live in different managers, so the phase decides which one is asked. A missing manager
// gives none rather than 0, which would read as a real rating.
std::optional<float> StepRating(GamePhase _Phase) {
    const GameManager* game = GameManager::Instance();
    switch (_Phase) {
    case GamePhase::POURING:
        return PouringScore();
    case GamePhase::COOKING:
    case GamePhase::FLIP:
        return game != nullptr ? std::optional<float>(game->GetCookingRating()) : std::nullopt;
    // The braces give flip its own scope; without them the later case labels would jump past its
    // initialisation, which does not compile.
    case GamePhase::DOUBLE_FLIP: {
        const DoubleFlipingManager* flip = DoubleFlipingManager::Instance();
        return flip != nullptr ? std::optional<float>(flip->GetRating()) : std::nullopt;
    }
    case GamePhase::CHARACTER:
    case GamePhase::END:
        return game != nullptr ? std::optional<float>(game->GetFinalRating()) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Both arms are spelled out as JSON because the two sides of ?: need a common type.
template <class T> nlohmann::ordered_json OrNull(const std::optional<T>& _Value) {
    return _Value ? nlohmann::ordered_json(*_Value) : nlohmann::ordered_json(nullptr);
}

// Dumped as JSON, a phase prints in quotes, coins print as 32 and a missing value prints as null,
// so none cannot be mistaken for a text.
template <class T> std::string Text(const std::optional<T>& _Value) {
    return OrNull(_Value).dump();
}

// Reads an optional field: absent or null is none.
template <class T>
bool ReadOptional(const nlohmann::json& _Json, const char* _Field, std::optional<T>& _Out,
                  std::string& _Error) {
    const auto it = _Json.find(_Field);
    if (it == _Json.end() || it->is_null()) {
        // Clears what _Out held before, so an old value cannot pass for one that was read.
        _Out.reset();
        return true;
    }
    // Chosen at compile time, so each T builds just its own branch; a type other than text or int
    // lands in the last one, which reads a float.
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) {
            _Out = it->get<std::string>();
            return true;
        }
        _Error = std::string(_Field) + ": expected a text or null";
    } else if constexpr (std::is_same_v<T, int>) {
        // The range is tested in 64 bits before narrowing: 2147483648 is refused instead of
        // wrapping to a negative int. A number written as 3.0 is not an integer to the JSON
        // library and is refused as well.
        if (it->is_number_integer() && it->get<std::int64_t>() >= INT32_MIN &&
            it->get<std::int64_t>() <= INT32_MAX) {
            _Out = it->get<int>();
            return true;
        }
        _Error = std::string(_Field) + ": expected a whole number or null";
    } else {
        if (it->is_number()) {
            // ToJson widened the float exactly, so narrowing the double here returns the same
            // bits.
            _Out = static_cast<float>(it->get<double>());
            return true;
        }
        _Error = std::string(_Field) + ": expected a number or null";
    }
    return false;
}

// The shortest text that reads back to the same float: for people reading a report.
std::string ShortFloat(float _Value) {
    std::array<char, 32> buffer{};
    // to_chars writes no terminating zero, so the text must end at result.ptr.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), _Value);
    return std::string(buffer.data(), result.ptr);
}

// Compares bits instead of using ==, under which 0 and -0 would match and a NaN would differ even
// from itself.
bool SameRating(const std::optional<float>& _A, const std::optional<float>& _B) {
    if (_A.has_value() != _B.has_value()) {
        return false;
    }
    // Both have a value or neither has, after the test above, so looking at _A is enough.
    return !_A || std::bit_cast<std::uint32_t>(*_A) == std::bit_cast<std::uint32_t>(*_B);
}

} // namespace

StateDigest StateDigest::Read() {
    StateDigest digest;
    digest.scene = engine::SceneManager::GetActiveScene().name;
    // Phase and rating come from the same phase machine, so without it both stay none.
    if (const FSMManager* fsm = FSMManager::Instance()) {
        digest.phase = std::string(GamePhaseName(fsm->CurrentPhase));
        digest.rating = StepRating(fsm->CurrentPhase);
    }
    if (const SaveManager* save = SaveManager::Instance()) {
        digest.level = save->GetLevel();
        digest.coins = save->GetCurrency();
    }
    return digest;
}

nlohmann::ordered_json StateDigest::ToJson() const {
    nlohmann::ordered_json json;
    json["scene"] = scene;
    json["phase"] = OrNull(phase);
    json["level"] = OrNull(level);
    json["coins"] = OrNull(coins);
    // Widened exactly, so that the rating reads back bit for bit.
    json["rating"] =
        rating ? nlohmann::ordered_json(static_cast<double>(*rating)) : nlohmann::ordered_json(nullptr);
    return json;
}

// Scene is the one required field. The result is built in a local digest and moved out last, so a
// failure leaves _Digest as it was.
bool StateDigest::FromJson(const nlohmann::json& _Json, StateDigest& _Digest, std::string& _Error) {
    StateDigest digest;
    const auto scene = _Json.find("scene");
    if (scene == _Json.end() || !scene->is_string()) {
        _Error = "scene: expected the scene's name";
        return false;
    }
    digest.scene = scene->get<std::string>();
    // The chain stops at the first field that fails, so _Error keeps that field's message.
    if (!ReadOptional(_Json, "phase", digest.phase, _Error) ||
        !ReadOptional(_Json, "level", digest.level, _Error) ||
        !ReadOptional(_Json, "coins", digest.coins, _Error) ||
        !ReadOptional(_Json, "rating", digest.rating, _Error)) {
        return false;
    }
    _Digest = std::move(digest);
    return true;
}

// Fields are tried in a fixed order: scene, phase, level, coins, rating. When phase and coins both
// differ, the phase alone is reported.
std::string StateDigest::FirstDifference(const StateDigest& _Recorded, const StateDigest& _Replayed) {
    auto differs = [](const char* _Field, const std::string& _A, const std::string& _B) {
        return std::string(_Field) + ": recorded " + _A + ", replayed " + _B;
    };
    if (_Recorded.scene != _Replayed.scene) {
        return differs("scene", nlohmann::json(_Recorded.scene).dump(),
                       nlohmann::json(_Replayed.scene).dump());
    }
    if (_Recorded.phase != _Replayed.phase) {
        return differs("phase", Text(_Recorded.phase), Text(_Replayed.phase));
    }
    if (_Recorded.level != _Replayed.level) {
        return differs("level", Text(_Recorded.level), Text(_Replayed.level));
    }
    if (_Recorded.coins != _Replayed.coins) {
        return differs("coins", Text(_Recorded.coins), Text(_Replayed.coins));
    }
    if (!SameRating(_Recorded.rating, _Replayed.rating)) {
        // ShortFloat keeps this readable: 0.95f prints as 0.95, while Text would widen it to a
        // double and print about 0.949999988.
        auto rating = [](const std::optional<float>& _R) {
            return _R ? ShortFloat(*_R) : std::string("null");
        };
        return differs("rating", rating(_Recorded.rating), rating(_Replayed.rating));
    }
    return {};
}

} // namespace crepe::replay
