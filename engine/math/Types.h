// Engine-wide names for the glm vector, quaternion and matrix types, and the axis conventions:
// y up, z forward, x right.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 c_Up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 c_Down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 c_Right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 c_Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 c_Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 c_Back{0.0f, 0.0f, -1.0f};

} // namespace engine
