// The phases of one level, in the order the chain walks them (CLEANING and DOUBLE_FLIP are side
// steps that no step of the chain requests).
#pragma once

#include "engine/assets/ReflectionFwd.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace crepe {

// The values are fixed and run from 0 to 14 without a gap. A new phase also needs a row in the
// EnumNames table below, or GamePhaseName cannot find it.
enum class GamePhase : std::int32_t {
    MAIN_MENU = 0,
    CLEANING = 1,
    CHOICE = 2,
    POURING = 3,
    FAST_POURING = 4,
    COOKING = 5,
    FLIP = 6,
    DOUBLE_FLIP = 7,
    PREPARATION = 8,
    FOLDING = 9,
    CREAMS = 10,
    TOPPINGS = 11,
    SERVICE = 12,
    CHARACTER = 13,
    END = 14,
};

// The returned view points at a string literal, so it stays valid for the whole run.
[[nodiscard]] std::string_view GamePhaseName(GamePhase _Phase);

} // namespace crepe

template <> struct engine::EnumNames<crepe::GamePhase> {
    // The array size is written by hand. More rows than 15 do not compile, while fewer leave
    // trailing entries with phase 0 and a null name, so change the size together with the rows.
    static constexpr std::array<std::pair<crepe::GamePhase, const char*>, 15> values{{
        {crepe::GamePhase::MAIN_MENU, "MAIN_MENU"},
        {crepe::GamePhase::CLEANING, "CLEANING"},
        {crepe::GamePhase::CHOICE, "CHOICE"},
        {crepe::GamePhase::POURING, "POURING"},
        {crepe::GamePhase::FAST_POURING, "FAST_POURING"},
        {crepe::GamePhase::COOKING, "COOKING"},
        {crepe::GamePhase::FLIP, "FLIP"},
        {crepe::GamePhase::DOUBLE_FLIP, "DOUBLE_FLIP"},
        {crepe::GamePhase::PREPARATION, "PREPARATION"},
        {crepe::GamePhase::FOLDING, "FOLDING"},
        {crepe::GamePhase::CREAMS, "CREAMS"},
        {crepe::GamePhase::TOPPINGS, "TOPPINGS"},
        {crepe::GamePhase::SERVICE, "SERVICE"},
        {crepe::GamePhase::CHARACTER, "CHARACTER"},
        {crepe::GamePhase::END, "END"},
    }};
};
