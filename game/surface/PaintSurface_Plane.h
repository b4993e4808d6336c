// The dirt layer on a flat square laid over the pan: the picture spans the renderer's world width, and
// both pixel axes run against the world's x and z (pixel 0 is at the +x and +z edges).
#pragma once

#include "game/surface/PaintSurface.h"

namespace crepe {

class PaintSurface_Plane : public PaintSurface {
public:
    static void Reflect(engine::FieldTable<PaintSurface_Plane>& _Table);

    // The dirt picture, then the plane's width from the renderer's world bounds.
    void Play() override;
    void PosToMatrix(const engine::Vector3& _Pos, int& _XMat, int& _YMat) const override;

    [[nodiscard]] float GetPlaneSize() const { return m_PlaneSize; }
    // For surfaces built in code (tests, benchmarks): the width Play would measure.
    void SetPlaneSize(float _Size) { m_PlaneSize = _Size; }

private:
    // Width along world x of the renderer's mesh as placed in the scene; 0 without one.
    [[nodiscard]] float MeasurePlaneSize() const;

    float m_PlaneSize = 0.0f;
};

} // namespace crepe
