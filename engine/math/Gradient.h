// A colour authored over 0..1: colour keys give rgb, alpha keys give alpha, each evaluated on its own.
#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace engine {

// Only the rgb of the colour is used; alpha comes from the alpha keys.
struct GradientColorKey {
    float time = 0.0f;
    Color color;

    [[nodiscard]] bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float time = 0.0f;
    float alpha = 1.0f;

    [[nodiscard]] bool operator==(const GradientAlphaKey&) const = default;
};

enum class GradientMode {
    Blend, // linear blend between neighbouring keys
    Fixed  // the first key at or after the time, with no blending
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys,
             GradientMode _Mode = GradientMode::Blend);

    // Without colour keys rgb is white, without alpha keys alpha is 1. Before the first key and after
    // the last, that end key's value holds.
    [[nodiscard]] Color Evaluate(float _Time) const;

    // Keys are sorted by time (keys sharing a time keep their order).
    void SetKeys(std::vector<GradientColorKey> _ColorKeys, std::vector<GradientAlphaKey> _AlphaKeys);
    [[nodiscard]] const std::vector<GradientColorKey>& GetColorKeys() const { return m_ColorKeys; }
    [[nodiscard]] const std::vector<GradientAlphaKey>& GetAlphaKeys() const { return m_AlphaKeys; }

    void SetMode(GradientMode _Mode) { m_Mode = _Mode; }
    [[nodiscard]] GradientMode GetMode() const { return m_Mode; }

    [[nodiscard]] bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> m_ColorKeys;
    std::vector<GradientAlphaKey> m_AlphaKeys;
    GradientMode m_Mode = GradientMode::Blend;
};

} // namespace engine
