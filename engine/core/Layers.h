// Named layers (0..31) and masks built from names. "Default" (0) and "UI" (5) always exist; the game's
// own layers come from assets/Layers.json at start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int c_Count = 32;
    static constexpr int c_Default = 0;
    static constexpr int c_UI = 5;

    static void Define(int _Layer, std::string _Name);
    // -1 when no layer has that name.
    [[nodiscard]] static int NameToLayer(std::string_view _Name);
    // Empty when the layer has no name.
    [[nodiscard]] static const std::string& LayerToName(int _Layer);
    // A mask with the bit of every named layer; unknown names add nothing.
    [[nodiscard]] static std::uint32_t GetMask(std::initializer_list<std::string_view> _Names);
    // Back to the built-in layers only.
    static void Reset();
};

} // namespace engine
