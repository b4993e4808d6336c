// Look and shape of one kind of cream stroke, and the nozzle shown while it is drawn.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "game/garnish/GarnishComponents.h"

#include <glm/vec2.hpp>
#include <memory>

namespace crepe {

class CreamData : public engine::Asset {
public:
    static void Reflect(engine::FieldTable<CreamData>& _Table);
    // Values that would stall or break the cream mesh fail to load: a point offset of 0 would lay
    // points for ever, an angle step outside 1..120 gives no tube.
    void Validate(engine::ReadContext& _Context) const;

    engine::TemplateRef<CreamEmitter> m_CreamEmitter;
    engine::TemplateRef<Cream> m_CreamPrefab;
    float m_SpreadDuration = 0.3f;
    std::shared_ptr<engine::Material> m_Material;
    float m_PointOffset = 0.05f;
    int m_MeshAnglePrecision = 30;
    engine::AnimationCurve m_RadiusCurve;
    glm::vec2 m_RadiusRange{0.1f, 0.2f};
    float m_BorderDistance = 0.2f;
    engine::AnimationCurve m_BorderCurve;
    bool m_HasRadiusNoise = false;
    float m_NoiseRadiusOffset = 0.0f;
    bool m_HasRoundNoise = false;
    float m_RoundNoise = 0.0f;
};

} // namespace crepe
