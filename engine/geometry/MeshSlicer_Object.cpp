// Slicing a scene object: the world plane is taken into the object's space, and each half becomes a
// sibling object that draws like the source.
#include "engine/core/GameObject.h"
#include "engine/geometry/MeshSlicer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

namespace engine {

namespace {

// The plane in the space of _Transform: for points x = A·l + t, dot(n, x) = d reads
// dot(Aᵀ·n, l) = d − dot(n, t). Exact for any scale, rotation and shear.
Plane ToLocal(const Transform& _Transform, const Plane& _World) {
    const glm::dmat4 toWorld(_Transform.GetLocalToWorldMatrix());
    const glm::dmat3 linear(toWorld);
    const glm::dvec3 translation(toWorld[3]);
    const glm::dvec3 normal = glm::transpose(linear) * glm::dvec3(_World.normal);
    const double length = glm::length(normal);
    if (!(length > 0.0)) {
        return Plane{Vector3(0.0f), 0.0f}; // a collapsed object: refused by the slicer
    }
    const double distance =
        static_cast<double>(_World.distance) - glm::dot(glm::dvec3(_World.normal), translation);
    return Plane{Vector3(normal / length), static_cast<float>(distance / length)};
}

GameObject* MakeHalf(GameObject& _Source, const std::shared_ptr<Mesh>& _Mesh, const char* _Suffix) {
    Transform* source = _Source.GetTransform();
    GameObject* half = GameObject::Create(_Source.GetName() + _Suffix, source->GetParent());
    half->SetLayer(_Source.GetLayer());
    Transform* transform = half->GetTransform();
    transform->SetLocalPosition(source->GetLocalPosition());
    transform->SetLocalRotation(source->GetLocalRotation());
    transform->SetLocalScale(source->GetLocalScale());
    half->AddComponent<MeshFilter>()->SetMesh(_Mesh);
    auto* renderer = half->AddComponent<MeshRenderer>();
    if (const MeshRenderer* original = _Source.GetComponent<MeshRenderer>()) {
        renderer->SetSharedMaterial(original->GetSharedMaterial());
        renderer->SetEnabled(original->IsEnabled());
        if (original->HasMaterialInstance()) {
            renderer->SetMaterial(original->GetDrawnMaterial()->CreateInstance());
        }
    }
    return half;
}

} // namespace

MeshSlicer::ObjectResult MeshSlicer::SliceObject(GameObject& _Source, const Plane& _WorldPlane,
                                                 const Options& _Options, bool _DestroySource) {
    ObjectResult result;
    const MeshFilter* filter = _Source.GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->GetMesh()) {
        return result;
    }
    const Result halves = Slice(*filter->GetMesh(), ToLocal(*_Source.GetTransform(), _WorldPlane), _Options);
    if (!halves.IsCut()) {
        result.wholeOnPositiveSide = halves.positive != nullptr;
        return result;
    }
    result.cut = true;
    result.negative = MakeHalf(_Source, halves.negative, " (negative)");
    result.positive = MakeHalf(_Source, halves.positive, " (positive)");
    if (_DestroySource) {
        Object::Destroy(&_Source);
    }
    return result;
}

} // namespace engine
