// Expressions and the speaking loop of the customer's mouth.
#include "game/garnish/Mouth.h"

#include "engine/assets/Reflection.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace crepe {

// Each expression setter hands its texture to Show, the one place here that writes to the face,
// and the Speak routine goes through the same Show. Neither side checks for the other: an
// expression set while the mouth speaks lasts only until the next speaking frame, so StopSpeak has
// to come first if it is to stay.
ENGINE_COMPONENT(Mouth);

void Mouth::Reflect(engine::FieldTable<Mouth>& _Table) {
    _Table.Field("m_Renderer", &Mouth::m_Renderer)
        .Field("m_IdleTexture", &Mouth::m_IdleTexture)
        .Field("m_HappyTexture", &Mouth::m_HappyTexture)
        .Field("m_SurprisedTexture", &Mouth::m_SurprisedTexture)
        .Field("m_AngryTexture", &Mouth::m_AngryTexture)
        .Field("m_SadTexture", &Mouth::m_SadTexture)
        .Field("m_SpeakRate", &Mouth::m_SpeakRate)
        .Field("m_SpeakFrames", &Mouth::m_SpeakFrames)
        .NonEmpty();
}

void Mouth::SetIdle() {
    Show(m_IdleTexture);
}

void Mouth::SetHappy() {
    Show(m_HappyTexture);
}

void Mouth::SetSurprised() {
    Show(m_SurprisedTexture);
}

void Mouth::SetAngry() {
    Show(m_AngryTexture);
}

void Mouth::SetSad() {
    Show(m_SadTexture);
}

void Mouth::PlaySpeak() {
    StartRoutine(Speak());
}

void Mouth::StopSpeak() {
    StopAllRoutines();
}

// No member remembers the expression: the answer is read back from the renderer's material, under
// the texture name that Show writes.
std::shared_ptr<const engine::Texture> Mouth::GetShownTexture() const {
    const engine::SkinnedMeshRenderer* renderer = m_Renderer.Get();
    if (renderer == nullptr || !renderer->GetDrawnMaterial()) {
        return nullptr;
    }
    return renderer->GetDrawnMaterial()->GetTexture(engine::Material::c_MainTextureName);
}

void Mouth::Show(const std::shared_ptr<engine::Texture>& _Texture) {
    if (engine::SkinnedMeshRenderer* renderer = m_Renderer.Get()) {
        renderer->GetMaterial()->SetTexture(engine::Material::c_MainTextureName, _Texture);
    }
}

engine::Routine Mouth::Speak() {
    // Without frames there is nothing to show (and nothing to wrap round).
    if (m_SpeakFrames.empty()) {
        engine::Log::Warning("Mouth: ", GetGameObject()->GetName(), " has no speaking frames");
        co_return;
    }
    std::size_t frame = 0;
    while (true) {
        Show(m_SpeakFrames[frame]);
        co_await engine::WaitSeconds{m_SpeakRate};
        // With three frames the index runs 0, 1, 2 and back to 0, as (2 + 1) % 3 is 0; at the
        // default rate one round takes about 0.3 seconds.
        frame = (frame + 1) % m_SpeakFrames.size();
    }
}

} // namespace crepe
