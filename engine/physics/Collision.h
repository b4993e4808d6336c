// What a behaviour hears in OnCollisionEnter: the other side of a contact that has just begun.
#pragma once

#include "engine/math/Types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;     // the other object's collider
    GameObject* gameObject = nullptr; // the other object
    int layer = 0;                    // the other object's layer
    Rigidbody* rigidbody = nullptr;   // the other object's rigidbody; null for a static collider
    Collider* thisCollider = nullptr; // the collider of the receiving object that was touched
    Vector3 point{0.0f};              // world-space contact point (the deepest one)
    Vector3 normal{0.0f};             // unit, from the other collider toward the receiving one
};

} // namespace engine
