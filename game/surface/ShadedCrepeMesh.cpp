// The crepe-mesh slots, once for every mesh drawn with the crepe shader.
#include "game/surface/ShadedCrepeMesh.h"

#include "game/surface/CrepeSurface.h"

namespace crepe {

// Material and raw values are fetched in one GetSurface call, so the values that reach
// CrepeSurface belong to the material they are set on.
void ShadedCrepeMesh::InitCooking() {
    const Surface surface = GetSurface();
    if (surface.material != nullptr) {
        CrepeSurface::InitCooking(*surface.material, surface.rawShinyness, surface.heatMaxRadius,
                                  surface.heatOffset);
    }
}

// The raw shine and heat values travel with the percentage on each call, because this class keeps
// no copy of them: a change in what GetSurface reports takes effect with the next percentage set.
void ShadedCrepeMesh::SetCookingPercent(float _Percent) {
    const Surface surface = GetSurface();
    if (surface.material != nullptr) {
        CrepeSurface::SetCookingPercent(*surface.material, _Percent, surface.rawShinyness,
                                        surface.heatMaxRadius, surface.heatOffset);
    }
}

void ShadedCrepeMesh::SetFlip() {
    if (engine::Material* material = GetSurface().material) {
        CrepeSurface::SetFlip(*material);
    }
}

void ShadedCrepeMesh::SetDeform(float _DeformPercent, float _DeformOffset) {
    if (engine::Material* material = GetSurface().material) {
        CrepeSurface::SetDeform(*material, _DeformPercent, _DeformOffset);
    }
}

} // namespace crepe
