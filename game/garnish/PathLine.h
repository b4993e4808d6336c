// An authored curved path on the plate with a dotted guide line drawn along it. The guide shortens as
// the work advances (only the part still ahead is shown) and its dots crawl along it. Cream lines and
// topping lines are driven along these paths.
#pragma once

#include "engine/assets/LoadError.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/BezierPath.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/LineRendererPlus.h"

#include <vector>

namespace crepe {

class PathLine : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<PathLine>& _Table);
    // A non-positive sampling step would never finish sampling the guide line.
    void Validate(engine::ReadContext& _Context) const;

    void Update() override;

    // Creates the dotted guide line in _Color, sampled every m_LineOffset along the path, and starts
    // its crawl.
    void CreateLine(const engine::Color& _Color);
    // World point and unit direction of the path at a distance along it. Distances loop past the
    // path's end (back to the start), so callers stay a little short of GetPathLength().
    [[nodiscard]] engine::Vector3 GetPosition(float _ElapsedDistance) const;
    [[nodiscard]] engine::Vector3 GetDirection(float _ElapsedDistance) const;
    [[nodiscard]] float GetPathLength() const;
    // Shows only the samples from _ElapsedDistance on; within the last sampling step the line keeps
    // its shape, so it never drops below two points.
    void UpdateElapsedDistance(float _ElapsedDistance);

    // Travel speed along the path for the toppings step (cream lines use the creams step's own).
    [[nodiscard]] float GetSpeed() const { return m_Speed; }
    [[nodiscard]] const engine::BezierPath& GetPath() const { return m_Path; }
    void SetPath(engine::BezierPath _Path) { m_Path = std::move(_Path); }
    [[nodiscard]] engine::LineRendererPlus* GetLineInstance() const { return m_LineInstance.Get(); }
    // The samples of the whole path in the path line's own space.
    [[nodiscard]] const std::vector<engine::Vector3>& GetPositions() const { return m_Positions; }
    [[nodiscard]] float GetLinePanOffset() const { return m_LinePanOffset; }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }

private:
    float m_Speed = 1.0f;
    float m_LinePanSpeed = 1.0f;
    // Control points in the path line's own space; its object is not scaled.
    engine::BezierPath m_Path;
    engine::TemplateRef<engine::LineRendererPlus> m_Line;
    float m_LineOffset = 0.05f;

    bool m_IsPlaying = false;
    engine::Ref<engine::LineRendererPlus> m_LineInstance;
    float m_PathLength = 0.0f;
    float m_LinePanOffset = 0.0f;
    std::vector<engine::Vector3> m_Positions;
};

} // namespace crepe
