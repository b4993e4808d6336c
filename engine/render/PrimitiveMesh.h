// PrimitiveMesh: fills its object's MeshFilter with a simple shape when it wakes (a quad, a box, a
// cylinder or a sphere of a given size), for backdrops and simple objects authored in scenes. The
// factories are also there for code and tests that need such meshes.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

#include <array>
#include <memory>
#include <utility>

namespace engine {

enum class PrimitiveShape { Quad, Box, Cylinder, Sphere, Cone };

template <> struct EnumNames<PrimitiveShape> {
    static constexpr std::array<std::pair<PrimitiveShape, const char*>, 5> values{
        {{PrimitiveShape::Quad, "Quad"},
         {PrimitiveShape::Box, "Box"},
         {PrimitiveShape::Cylinder, "Cylinder"},
         {PrimitiveShape::Sphere, "Sphere"},
         {PrimitiveShape::Cone, "Cone"}}};
};

class PrimitiveMesh final : public Behaviour {
public:
    static void Reflect(FieldTable<PrimitiveMesh>& _Table);

    // Adds a MeshFilter when the object has none.
    void Awake() override;

    // Every mesh is centred on the origin, with normals, UVs, tangents and bounds.
    // _Size.x by _Size.y in the x-y plane, facing -z.
    [[nodiscard]] static std::shared_ptr<Mesh> CreateQuad(const Vector2& _Size);
    [[nodiscard]] static std::shared_ptr<Mesh> CreateBox(const Vector3& _Size);
    // Axis along y; _Size.x and _Size.z are the diameters, _Size.y the height. Top UVs are the
    // vertices' (x, z) mapped to 0..1.
    [[nodiscard]] static std::shared_ptr<Mesh> CreateCylinder(const Vector3& _Size, int _Segments);
    [[nodiscard]] static std::shared_ptr<Mesh> CreateSphere(const Vector3& _Size, int _Segments);
    // Axis along y with the base (diameters _Size.x and _Size.z) at the bottom; the top is _TopScale
    // times the base (0: a point, anything between: a truncated cone with a cap).
    [[nodiscard]] static std::shared_ptr<Mesh> CreateCone(const Vector3& _Size, int _Segments,
                                                          float _TopScale = 0.0f);
    [[nodiscard]] static std::shared_ptr<Mesh> Create(PrimitiveShape _Shape, const Vector3& _Size,
                                                      int _Segments, float _TopScale = 0.0f);

private:
    PrimitiveShape m_Shape = PrimitiveShape::Box;
    Vector3 m_Size{1.0f};
    int m_Segments = 48;     // around cylinders, spheres and cones
    float m_TopScale = 0.0f; // cones only
};

} // namespace engine
