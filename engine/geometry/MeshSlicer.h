// Cuts a triangle mesh in two along a plane and closes each half with a cap over the cut: each side
// keeps its triangles (those crossing the plane are split), UVs, normals and vertex colours are
// interpolated along the cut, and the cross-section's loops are triangulated into the cap faces
// (with holes where the section has them). A closed input gives two closed halves.
#pragma once

#include "engine/math/Plane.h"
#include "engine/math/Types.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;

namespace MeshSlicer {

// How the cap vertices get their texture coordinates.
enum class CapUv {
    VertexXZ,  // (x, z) of the vertex in the mesh's space, as for meshes textured from above
    PlaneAxes, // the vertex's coordinates along two perpendicular axes of the cut plane
};

enum class CapStatus {
    NoSection, // the plane does not cross the mesh, so there is no section to close
    Closed,    // every section loop was capped
    Open,      // part of the section did not close into loops (an open mesh) and was left uncapped
    Failed,    // the section loops could not be triangulated; the halves are left uncapped
};

struct Options {
    CapUv capUv = CapUv::VertexXZ;
    // Section chains whose ends are at most this fraction of the mesh's size apart are joined into
    // one loop, so that a surface with hairline seams still gets its cap.
    float gapTolerance = 0.005f;
};

struct Result {
    // Null when nothing of the mesh lies on that side.
    std::shared_ptr<Mesh> negative; // where the plane's signed distance is negative
    std::shared_ptr<Mesh> positive;
    CapStatus capStatus = CapStatus::NoSection;
    int capLoops = 0;    // closed section loops (outlines and holes together)
    int bridgedGaps = 0; // seams of the surface that the caps close over

    // True when the plane really divides the mesh: both sides hold triangles.
    [[nodiscard]] bool IsCut() const { return negative != nullptr && positive != nullptr; }
};

// Slices _Mesh (left unchanged) by _Plane given in the mesh's own space. Each half has the
// attribute lists the input has (UVs, vertex colours, tangents), always normals and bounds; the
// caps face out of their half (the negative half's cap along the plane normal). Vertices within a
// millionth of the mesh's size of the plane count as on it, so a face lying in the plane stays
// whole on the side it bounds; cut points within a hundred-thousandth of each other become one, so
// the halves meet their caps without cracks, and nothing is ever NaN. A plane that misses the mesh
// gives one side holding a copy of the whole mesh and the other null; an invalid plane (zero or
// non-finite normal) gives both null, with a logged error.
[[nodiscard]] Result Slice(const Mesh& _Mesh, const Plane& _Plane, const Options& _Options = {});

struct ObjectResult {
    bool cut = false;
    // The two new halves when cut, else null. Each is a sibling of the source with its name plus
    // " (negative)" / " (positive)", its layer and local placement, a MeshFilter with its half and
    // a MeshRenderer drawing like the source (shared material and, when the source renderer has
    // its own material, a copy of it).
    GameObject* negative = nullptr;
    GameObject* positive = nullptr;
    // When not cut: whether the mesh lies on the positive side (false: negative, or no mesh).
    bool wholeOnPositiveSide = false;
};

// Slices the MeshFilter mesh of _Source by a plane given in world space. When the plane divides
// it, the two halves are created and the source object is destroyed (at the end of the frame,
// with its children) unless _DestroySource is false. An object without a mesh is never cut.
ObjectResult SliceObject(GameObject& _Source, const Plane& _WorldPlane, const Options& _Options = {},
                         bool _DestroySource = true);

} // namespace MeshSlicer

} // namespace engine
