// A crepe mesh drawn with the crepe shader: cooking, flipping and bending set the shader's parameters
// on the mesh's own material, when it has one. The round and the spreading mesh share these slots and
// differ only in what GetSurface reports.
#pragma once

#include "game/surface/ICrepeMesh.h"

namespace engine {
class Material;
} // namespace engine

namespace crepe {

class ShadedCrepeMesh : public ICrepeMesh {
public:
    // The raw look: full shine for this mesh, flat normals, the heat ring at its widest.
    void InitCooking();
    void SetFlip() final;
    void SetDeform(float _DeformPercent, float _DeformOffset) final;
    void SetCookingPercent(float _Percent) final;

protected:
    // What the slots drive: the renderer's own material (null: nothing is set) and the raw look.
    struct Surface {
        engine::Material* material = nullptr;
        float rawShinyness = 1.0f;
        float heatMaxRadius = 1.0f;
        float heatOffset = 0.25f;
    };
    [[nodiscard]] virtual Surface GetSurface() = 0;
};

} // namespace crepe
