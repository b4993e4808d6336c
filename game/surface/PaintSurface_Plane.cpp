/*
 * Ties the base layer's pixel grid to a square of measured world width. Play lets the base lay the
 * dirt, then measures the mesh along world x; the base's DrawRectangle later calls PosToMatrix,
 * which divides by that width. The width is taken once per Play, so a plane rescaled afterwards
 * keeps the old mapping until the next Play or SetPlaneSize.
 */
#include "game/surface/PaintSurface_Plane.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <limits>

namespace crepe {

void PaintSurface_Plane::Reflect(engine::FieldTable<PaintSurface_Plane>& _Table) {
    _Table.Include<PaintSurface>();
}

ENGINE_COMPONENT(PaintSurface_Plane);

void PaintSurface_Plane::Play() {
    PaintSurface::Play();
    m_PlaneSize = MeasurePlaneSize();
    if (m_PlaneSize <= 0.0f) {
        engine::Log::Warning("PaintSurface_Plane on '", GetGameObject()->GetName(),
                             "': the renderer has no width; nothing can be wiped");
    }
}

float PaintSurface_Plane::MeasurePlaneSize() const {
    const engine::MeshRenderer* renderer = GetRenderer();
    const engine::MeshFilter* filter =
        renderer != nullptr ? renderer->GetComponent<engine::MeshFilter>() : nullptr;
    const engine::Mesh* mesh = filter != nullptr ? filter->GetMesh().get() : nullptr;
    if (mesh == nullptr) {
        return 0.0f;
    }
    // The world box around the eight corners of the mesh's own box.
    const engine::Vector3 min = mesh->GetBounds().GetMin();
    const engine::Vector3 max = mesh->GetBounds().GetMax();
    const engine::Transform* transform = renderer->GetTransform();
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    // The bits of corner choose the side on each axis: 5 is binary 101 and takes max.x, min.y and
    // max.z.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 local((corner & 1) != 0 ? max.x : min.x, (corner & 2) != 0 ? max.y : min.y,
                                    (corner & 4) != 0 ? max.z : min.z);
        const float x = transform->TransformPoint(local).x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    return high - low;
}

void PaintSurface_Plane::PosToMatrix(const engine::Vector3& _Pos, int& _XMat, int& _YMat) const {
    const float s = m_PlaneSize;
    // Keeps the divisions below from dividing by zero. With every corner on the same pixel,
    // DrawRectangle has an empty box to walk.
    if (s <= 0.0f) {
        _XMat = _YMat = 0; // a corner pixel, outside the disc
        return;
    }
    // With s = 2, x = 0 gives pixel 128, x = 0.5 gives 64 and x = 1 gives 0. Positions off the
    // plane fall outside 0 to 255; UpdatePixel does the clamping.
    _XMat = static_cast<int>((1.0f - (s * 0.5f + _Pos.x) / s) * static_cast<float>(c_Size));
    _YMat = static_cast<int>((1.0f - (s * 0.5f + _Pos.z) / s) * static_cast<float>(c_Size));
}

} // namespace crepe
