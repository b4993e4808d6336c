// CreamSwirl: the spiral's points, laid in one go.
#include "game/garnish/CreamSwirl.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "game/flow/CreamData.h"
#include "game/garnish/Cream.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace crepe {

ENGINE_COMPONENT(CreamSwirl);

namespace {
// The top turn's radius is this much smaller than the first one's.
constexpr float c_Narrowing = 0.75f;
} // namespace

void CreamSwirl::Reflect(engine::FieldTable<CreamSwirl>& _Table) {
    _Table.Field("m_CreamData", &CreamSwirl::m_CreamData)
        .Field("m_Turns", &CreamSwirl::m_Turns)
        .Field("m_BaseRadius", &CreamSwirl::m_BaseRadius)
        .Field("m_Height", &CreamSwirl::m_Height);
}

void CreamSwirl::Awake() {
    Cream* cream = GetComponent<Cream>();
    if (cream == nullptr || !m_CreamData) {
        engine::Log::Error("CreamSwirl '", GetGameObject()->GetName(), "' needs a Cream and a cream record");
        return;
    }
    // Points in the swirl's own space, every point offset of the cream along the spiral.
    const float step = m_CreamData->m_PointOffset;
    std::vector<engine::Vector3> points;
    const auto at = [this](float _U) {
        const float angle = _U * m_Turns * 2.0f * engine::Mathf::c_PI;
        // Each turn sits on the last and a little inside it; the last one curls into the peak
        // (narrowing further would fold the tube into itself).
        const float radius = m_BaseRadius * (1.0f - c_Narrowing * _U);
        return engine::Vector3(radius * std::cos(angle), m_Height * _U, radius * std::sin(angle));
    };
    float length = 0.0f;
    engine::Vector3 previous = at(0.0f);
    points.push_back(previous);
    constexpr int c_Samples = 2000;
    float sinceLast = 0.0f;
    for (int i = 1; i <= c_Samples; ++i) {
        const engine::Vector3 p = at(static_cast<float>(i) / c_Samples);
        const float d = glm::length(p - previous);
        length += d;
        sinceLast += d;
        previous = p;
        if (sinceLast >= step || i == c_Samples) {
            points.push_back(p);
            sinceLast = 0.0f;
        }
    }
    engine::Transform* transform = GetTransform();
    cream->Init(m_CreamData, transform->TransformPoint(points.front()), length, false, engine::Color::White,
                engine::Color::Black);
    float travelled = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        travelled += glm::length(points[i] - points[i - 1]);
        cream->AddPosition(transform->TransformPoint(points[i]), travelled / length);
    }
}

} // namespace crepe
