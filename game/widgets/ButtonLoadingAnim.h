// A "loading" ring of dots: the dots' colour and size run from tail to head, and the head steps
// round the ring at a fixed pace until stopped.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"

#include <glm/vec2.hpp>
#include <vector>

namespace crepe {

class ButtonLoadingAnim : public engine::Behaviour {
public:
    static void Reflect(engine::FieldTable<ButtonLoadingAnim>& _Table);

    // Makes the dots (replacing any from an earlier Play) and starts stepping round the ring.
    void Play();
    // Stops stepping and removes the dots.
    void Stop();

    [[nodiscard]] const std::vector<engine::Ref<engine::Image>>& GetRounds() const { return m_Rounds; }
    [[nodiscard]] int GetStartIndex() const { return m_StartIndex; }

private:
    engine::Routine Step();
    // Colours and sizes the dots for the current start index.
    void Paint();

    int m_RoundCount = 8;
    glm::vec2 m_RoundRadiusRange{0.4f, 1.0f}; // x: scale of the tail dot, y: of the head dot
    float m_AnimDuration = 0.1f;              // seconds per step
    float m_Radius = 40.0f;
    engine::TemplateRef<engine::Image> m_RoundPrefab;
    engine::Gradient m_Gradient;

    std::vector<engine::Ref<engine::Image>> m_Rounds;
    int m_StartIndex = 0; // the dot the walk of each step starts from
    engine::RoutineHandle m_StepRoutine;
};

} // namespace crepe
