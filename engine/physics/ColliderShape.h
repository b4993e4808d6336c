// The shape of one collider in its object's local space, before the object's scale: what a collider
// hands to the physics backend when its body is built.
#pragma once

#include "engine/math/Types.h"

#include <memory>

namespace engine {

class Mesh;

struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::None; // None: nothing to collide with yet (a mesh collider without a mesh)
    Vector3 center{0.0f};   // box, sphere and capsule
    Vector3 size{0.0f};     // box: full edge lengths
    float radius = 0.0f;    // sphere and capsule
    float height = 0.0f;    // capsule: end to end, caps included
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    // Mesh: triangles in local space. Also set with None for a mesh without triangles yet, so that
    // filling it in later is noticed.
    std::shared_ptr<const Mesh> mesh;
};

} // namespace engine
