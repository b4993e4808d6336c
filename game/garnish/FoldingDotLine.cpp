// FoldingDotLine: placing the line and its arrow, colouring them, and the crawl of the dots.
#include "game/garnish/FoldingDotLine.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/LineRendererPlus.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace crepe {

// Init places the line and its arrow, SetColor tints both, and Update scrolls the line's texture
// each frame, whether or not a line has been placed. The parts are reached through the references
// named in Reflect, and one that is missing is skipped. Init and SetColor can come in either
// order, since neither reads what the other sets.
ENGINE_COMPONENT(FoldingDotLine);

void FoldingDotLine::Reflect(engine::FieldTable<FoldingDotLine>& _Table) {
    _Table.Field("m_Line", &FoldingDotLine::m_Line)
        .Field("m_ArrowTr", &FoldingDotLine::m_ArrowTr)
        .Field("m_ArrowRenderer", &FoldingDotLine::m_ArrowRenderer)
        .Field("m_Renderer", &FoldingDotLine::m_Renderer)
        .Field("m_PanningSpeed", &FoldingDotLine::m_PanningSpeed);
}

namespace {
bool IsFinite(const engine::Vector3& _Point) {
    return std::isfinite(_Point.x) && std::isfinite(_Point.y) && std::isfinite(_Point.z);
}
} // namespace

void FoldingDotLine::Init(const engine::Vector3& _From, const engine::Vector3& _To) {
    // A cut line that misses the plate has no ends: a line through NaN points would be garbage.
    if (!IsFinite(_From) || !IsFinite(_To)) {
        engine::Log::Warning("FoldingDotLine: the folding cut misses the plate, so no guide line is drawn");
        if (engine::Transform* arrow = m_ArrowTr.Get()) {
            arrow->GetGameObject()->SetActive(false);
        }
        m_IsDrawn = false;
        return;
    }
    if (engine::Transform* arrow = m_ArrowTr.Get()) {
        arrow->GetGameObject()->SetActive(true);
        // For the ends (-1, 0, 0) and (1, 0, 0) the arrow sits at the origin, and up × (2, 0, 0)
        // gives (0, 0, -2), so the fold points to -z.
        arrow->SetLocalPosition((_From + _To) * 0.5f);
        const engine::Vector3 along = _To - _From;
        const engine::Vector3 fold = glm::cross(engine::c_Up, along);
        // Ends that coincide, or lie straight above each other, give a zero cross product and so
        // no direction to face; the arrow then keeps the rotation it had.
        if (glm::dot(fold, fold) > 0.0f) {
            // The ends are in the line's space; the arrow's rotation is a world one.
            const engine::Transform* space = arrow->GetParent();
            const engine::Vector3 worldFold = space != nullptr ? space->TransformDirection(fold) : fold;
            arrow->SetRotation(engine::Rotation::LookRotation(worldFold));
        }
    }
    if (engine::LineRendererPlus* line = m_Line.Get()) {
        line->SetPositions({_From, _To});
        line->Generate();
    }
    m_IsDrawn = true;
}

void FoldingDotLine::SetColor(const engine::Color& _Color) {
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        renderer->GetMaterial()->SetColor(_Color);
    }
    if (engine::SpriteRenderer* arrow = m_ArrowRenderer.Get()) {
        arrow->SetColor(_Color);
    }
}

void FoldingDotLine::Update() {
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        // The offset is applied before it grows, so the first frame shows 0. At the default speed
        // of 1 it stands at about 0.5 half a second later.
        renderer->GetMaterial()->SetTextureOffset(engine::Material::c_MainTextureName, {0.0f, m_YOffset});
    }
    m_YOffset += m_PanningSpeed * engine::Time::GetDeltaTime();
}

} // namespace crepe
