// Sparkles that pop one at a time at random points of a glitter batter mesh, at random pauses. The
// batter owns the list of points and rewrites it at every rebuild; this effect only reads it.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <memory>
#include <vector>

namespace crepe {

class GlitterPopFX : public engine::Behaviour {
public:
    // Sparkles rise this far along world up above the batter point they pop on.
    static constexpr float c_PopHeight = 0.5f;

    static void Reflect(engine::FieldTable<GlitterPopFX>& _Table);

    // Starts popping at points of _Positions (local to this object) in _GlitterColor.
    void Play(std::shared_ptr<const std::vector<engine::Vector3>> _Positions,
              const engine::Color& _GlitterColor);
    void RefreshPositions(std::shared_ptr<const std::vector<engine::Vector3>> _Positions);
    // Pops run after the frame's other work, so they see the batter's newest points.
    void LateUpdate() override;

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] float GetPopDelay() const { return m_GlitterFXPopDelay; }
    [[nodiscard]] int GetPopCount() const { return m_PopCount; }

private:
    void Pop();

    // The sparkle is any template; its renderer (if any) takes the glitter colour as its start colour,
    // and the template removes itself when done.
    engine::TemplateRef<engine::GameObject> m_GlitterFX;
    engine::Vector2 m_GlitterFXPopRange{0.05f, 0.2f};
    bool m_IsPlaying = false;
    std::shared_ptr<const std::vector<engine::Vector3>> m_GlitterFXPositions;
    float m_GlitterFXTime = 0.0f;
    float m_GlitterFXPopDelay = 0.0f;
    engine::Color m_GlitterColor = engine::Color::White;
    int m_PopCount = 0;
};

} // namespace crepe
