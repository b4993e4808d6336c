// Deterministic 2D gradient noise for procedural wobble and variation.
#pragma once

namespace engine::Mathf {

// Improved Perlin noise in 0..1 (clamped), smooth in both coordinates, the same on every run and
// platform. It is exactly 0.5 at integer coordinates and repeats every 256 units.
[[nodiscard]] float PerlinNoise(float _X, float _Y);

} // namespace engine::Mathf
