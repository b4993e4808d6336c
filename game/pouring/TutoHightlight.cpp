// TutoHightlight: the colour pulse of a scene object's material.
#include "game/pouring/TutoHightlight.h"

#include "engine/assets/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace crepe {

// Pulses the colour of a renderer's material between two authored colours. Play starts a routine
// that sets the colour through ApplyColor once a frame, and Stop ends it and applies m_FromColor.
// That colour is authored, not read from the material, so it should match the material's normal
// look.
ENGINE_COMPONENT(TutoHightlight);

void TutoHightlight::Reflect(engine::FieldTable<TutoHightlight>& _Table) {
    _Table.Field("m_Renderer", &TutoHightlight::m_Renderer)
        .Field("m_MaterialIndex", &TutoHightlight::m_MaterialIndex)
        .Field("m_FromColor", &TutoHightlight::m_FromColor)
        .Field("m_ToColor", &TutoHightlight::m_ToColor)
        .Field("m_Duration", &TutoHightlight::m_Duration)
        .Field("m_Curve", &TutoHightlight::m_Curve);
}

void TutoHightlight::Awake() {
    if (!m_Renderer) {
        m_Renderer.Reset(GetComponent<engine::MeshRenderer>());
    }
    if (m_MaterialIndex != 0) {
        engine::Log::Warning("TutoHightlight on '", GetGameObject()->GetName(), "': material ",
                             m_MaterialIndex, " does not exist, the renderer has one; pulsing material 0");
        m_MaterialIndex = 0;
    }
}

void TutoHightlight::ApplyColor(const engine::Color& _Color) {
    // Without a renderer or a material the pulse runs on and changes nothing.
    if (engine::MeshRenderer* renderer = m_Renderer.Get()) {
        if (const std::shared_ptr<engine::Material>& material = renderer->GetMaterial()) {
            material->SetColor(_Color);
        }
    }
}

void TutoHightlight::Play() {
    m_PulseRoutine.Stop();
    m_PulseRoutine = StartRoutine(Pulse());
}

void TutoHightlight::Stop() {
    m_PulseRoutine.Stop();
    ApplyColor(m_FromColor);
}

engine::Routine TutoHightlight::Pulse() {
    engine::Color from = m_FromColor;
    engine::Color to = m_ToColor;
    while (true) {
        float t = 0.0f;
        while (t < 1.0f) {
            ApplyColor(engine::Color::Lerp(from, to, m_Curve.Evaluate(t)));
            // Hands control back to the engine; the endless loop would otherwise never let the
            // frame finish.
            co_await engine::NextFrame{};
            // A duration of zero or less counts as a full swing, so the colours change places
            // every frame.
            t += m_Duration > 0.0f ? engine::Time::GetDeltaTime() / m_Duration : 1.0f;
        }
        std::swap(from, to);
    }
}

} // namespace crepe
