/*
 * Keeps one table of 32 names indexed by layer number, and turns names into numbers and bit masks.
 * An empty string marks an unnamed layer.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::c_Count>& Names() {
    static std::array<std::string, Layers::c_Count> s_Names = [] {
        std::array<std::string, Layers::c_Count> names;
        names[Layers::c_Default] = "Default";
        names[Layers::c_UI] = "UI";
        return names;
    }();
    return s_Names;
}
} // namespace

void Layers::Define(int _Layer, std::string _Name) {
    if (_Layer < 0 || _Layer >= c_Count) {
        Log::Error("Layer ", _Layer, " is out of range 0..", c_Count - 1);
        return;
    }
    Names()[static_cast<std::size_t>(_Layer)] = std::move(_Name);
}

int Layers::NameToLayer(std::string_view _Name) {
    const auto& names = Names();
    for (int i = 0; i < c_Count; ++i) {
        // Unnamed slots hold empty strings, so an empty _Name would otherwise match the first of
        // them. When two layers share a name, the lowest number wins.
        if (!_Name.empty() && names[static_cast<std::size_t>(i)] == _Name) {
            return i;
        }
    }
    return -1;
}

const std::string& Layers::LayerToName(int _Layer) {
    static const std::string s_Empty;
    return (_Layer >= 0 && _Layer < c_Count) ? Names()[static_cast<std::size_t>(_Layer)] : s_Empty;
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> _Names) {
    std::uint32_t mask = 0;
    for (std::string_view name : _Names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // With the built-in names, "Default" and "UI" give 1 | 32 = 33. The unsigned 1 keeps
            // the shift to bit 31 valid.
            mask |= 1u << static_cast<unsigned>(layer);
        }
    }
    return mask;
}

void Layers::Reset() {
    auto& names = Names();
    names.fill(std::string());
    names[c_Default] = "Default";
    names[c_UI] = "UI";
}

} // namespace engine
