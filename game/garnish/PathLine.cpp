// PathLine: sampling the guide line, its crawl, the world queries and the shortening guide.
#include "game/garnish/PathLine.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace crepe {

ENGINE_COMPONENT(PathLine);

void PathLine::Reflect(engine::FieldTable<PathLine>& _Table) {
    _Table.Field("m_Speed", &PathLine::m_Speed)
        .Field("m_LinePanSpeed", &PathLine::m_LinePanSpeed)
        .Field("m_Path", &PathLine::m_Path)
        .Field("m_Line", &PathLine::m_Line)
        .Field("m_LineOffset", &PathLine::m_LineOffset);
}

// The test is written as a negated comparison so that a NaN step is refused along with zero and
// negative ones. CreateLine and UpdateElapsedDistance use the same form.
void PathLine::Validate(engine::ReadContext& _Context) const {
    if (!(m_LineOffset > 0.0f)) {
        engine::ReadScope scope(_Context, "m_LineOffset");
        _Context.Fail("the guide line's sampling step must be above 0, found " +
                      std::to_string(m_LineOffset));
    }
}

void PathLine::CreateLine(const engine::Color& _Color) {
    // The length is taken once for the sampling below, while GetPathLength() asks the path each
    // time. After SetPath the samples stay those of the old path until CreateLine runs again.
    m_PathLength = m_Path.GetLength();
    if (engine::LineRendererPlus* previous = m_LineInstance.Get()) {
        Destroy(previous->GetGameObject()); // a line created again replaces the old one
    }
    m_LineInstance.Reset(engine::Instantiate(m_Line, GetTransform()));
    engine::LineRendererPlus* line = m_LineInstance.Get();
    if (line == nullptr) {
        engine::Log::Error("PathLine '", GetGameObject()->GetName(), "' has no guide line template");
        return;
    }
    line->GetMeshRenderer()->GetMaterial()->SetColor(_Color);
    m_Positions.clear();
    // Guards a step too small to sample with (content is checked when loaded; code may set anything).
    const float step = m_LineOffset > 0.0f ? m_LineOffset : m_PathLength;
    if (step > 0.0f) {
        // Each distance is computed from the index, so rounding does not build up. A path of
        // length 1.0 with step 0.3 gives samples at 0, 0.3, 0.6 and 0.9. The end itself is left
        // out, since a distance there would loop back to the start.
        for (int i = 0;; ++i) {
            const float distance = static_cast<float>(i) * step;
            if (!(distance < m_PathLength)) {
                break;
            }
            // GetPosition answers in world space; the samples are stored in local space because
            // the line is a child of this object.
            m_Positions.push_back(GetTransform()->InverseTransformPoint(GetPosition(distance)));
        }
    }
    line->SetPositions(m_Positions);
    line->Generate();
    m_IsPlaying = true;
}

void PathLine::Update() {
    if (!m_IsPlaying) {
        return;
    }
    if (engine::LineRendererPlus* line = m_LineInstance.Get()) {
        line->GetMeshRenderer()->GetMaterial()->SetTextureOffset(engine::Material::c_MainTextureName,
                                                                 {0.0f, m_LinePanOffset});
    }
    // Advanced after use, so the first frame draws with the offset as it was. CreateLine does not
    // reset it, and a replaced line crawls on from the same phase.
    m_LinePanOffset += m_LinePanSpeed * engine::Time::GetDeltaTime();
}

engine::Vector3 PathLine::GetPosition(float _ElapsedDistance) const {
    return GetTransform()->TransformPoint(m_Path.GetPointAtDistance(_ElapsedDistance));
}

engine::Vector3 PathLine::GetDirection(float _ElapsedDistance) const {
    const engine::Vector3 direction =
        GetTransform()->TransformDirection(m_Path.GetDirectionAtDistance(_ElapsedDistance));
    const float length = glm::length(direction);
    // A path without a direction at this distance gives forward instead of a division by zero.
    return length > 0.0f ? direction / length : engine::c_Forward;
}

float PathLine::GetPathLength() const {
    return m_Path.GetLength();
}

void PathLine::UpdateElapsedDistance(float _ElapsedDistance) {
    engine::LineRendererPlus* line = m_LineInstance.Get();
    if (line == nullptr || !(m_LineOffset > 0.0f)) {
        return;
    }
    // NaN would pass through std::max and the comparison below, and converting it to an index is
    // undefined.
    if (std::isnan(_ElapsedDistance)) {
        return;
    }
    // Before the start the whole line shows.
    const float steps = std::max(std::floor(_ElapsedDistance / m_LineOffset), 0.0f);
    const std::size_t count = m_Positions.size();
    // The empty check comes first because count - 1 would wrap round at zero. Comparing as floats
    // also keeps huge distances away from the conversion. With 5 samples, step 3 still leaves two
    // points, and step 4 changes nothing.
    if (count < 1 || steps >= static_cast<float>(count - 1)) {
        return;
    }
    const std::size_t first = static_cast<std::size_t>(steps);
    // With a step of 0.05, a distance of 0.12 is 2.4 steps, so samples 2 onward are shown.
    // m_Positions stays whole, so a smaller distance later brings points back.
    line->SetPositions(std::vector<engine::Vector3>(m_Positions.begin() + static_cast<std::ptrdiff_t>(first),
                                                    m_Positions.end()));
    line->Generate();
}

} // namespace crepe
