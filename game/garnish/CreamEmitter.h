// The piping bag that hovers over the point where cream is laid. While it plays it probes a sphere
// around itself for obstacles; its squeeze (the animation state "FillCream") follows how much of the
// line is done.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

#include <cstdint>

namespace engine {
template <class T> class FieldTable;
class Animator;
class MeshRenderer;
} // namespace engine

namespace crepe {

class CreamEmitter : public engine::Behaviour {
public:
    static constexpr const char* c_FillCreamState = "FillCream";

    static void Reflect(engine::FieldTable<CreamEmitter>& _Table);

    // Holds the animator still: the squeeze is scrubbed, never played on its own.
    void Awake() override;
    void Update() override;

    // The obstacle probe runs only while playing.
    void Play() { m_IsPlaying = true; }
    void Stop() { m_IsPlaying = false; }
    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }

    // Shows the squeeze at _Percent (0..1) of the line: "FillCream" on layer 0 at that normalized time.
    void SetPressPercent(float _Percent);
    // Tints the bag: main colour _Color, lit by _Color × m_EmissiveFactor.
    void SetColor(const engine::Color& _Color);

    // Raised on every playing frame on which the probe sphere overlaps a "PathObstacle" collider; the
    // creams step listens and restarts the line.
    engine::Event<> onObstacleTouched;

private:
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::MeshRenderer> m_Renderer;
    float m_EmissiveFactor = 0.2f;
    float m_CheckRadius = 0.1f;

    bool m_IsPlaying = false;
    std::uint32_t m_ObstacleMask = 0;
};

} // namespace crepe
