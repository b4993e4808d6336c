// Fixture for physics tests: a clean world with the game's named layers, and small helpers that place
// collider objects.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <string>

namespace engine::test {

// A point or direction within _Tolerance of _Expected.
MATCHER_P2(IsNear, _Expected, _Tolerance, "") {
    return glm::distance(arg, _Expected) <= _Tolerance;
}

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr int c_Ground = 8;
    static constexpr int c_PouringLock = 9;
    static constexpr int c_PouringObstacle = 10;
    static constexpr int c_PathObstacle = 11;

    void SetUp() override {
        EngineFixture::SetUp();
        Layers::Define(c_Ground, "Ground");
        Layers::Define(c_PouringLock, "PouringLock");
        Layers::Define(c_PouringObstacle, "PouringObstacle");
        Layers::Define(c_PathObstacle, "PathObstacle");
    }

    // An object with a T at _Position on _Layer, under _Parent when given.
    template <class T>
    static T* Place(const std::string& _Name, const Vector3& _Position, int _Layer = Layers::c_Default,
                    Transform* _Parent = nullptr) {
        GameObject* object = GameObject::Create(_Name, _Parent);
        object->SetLayer(_Layer);
        object->GetTransform()->SetLocalPosition(_Position);
        return object->AddComponent<T>();
    }
    static BoxCollider* PlaceBox(const std::string& _Name, const Vector3& _Position, const Vector3& _Size,
                                 int _Layer = Layers::c_Default, Transform* _Parent = nullptr) {
        auto* box = Place<BoxCollider>(_Name, _Position, _Layer, _Parent);
        box->SetSize(_Size);
        return box;
    }
    // Bodies the engine keeps and bodies the backend holds; both must go when their objects go.
    static std::size_t EngineBodies() { return PhysicsWorld::Get().GetBodyCount(); }
};

} // namespace engine::test
