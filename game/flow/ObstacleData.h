// One obstacle of a cream or topping block: the template to create, its sweep and where along a line
// it sits. Level records hold these as LevelData::ObstacleData.
#pragma once

#include "engine/assets/ReflectionFwd.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/AnimationCurve.h"

namespace crepe {

class Obstacle;

struct ObstacleData {
    static void Reflect(engine::FieldTable<ObstacleData>& _Table);

    engine::TemplateRef<Obstacle> m_ObstaclePrefab;
    // Seconds for one sweep in one direction.
    float m_MoveDuration = 1.0f;
    // Easing of a sweep over 0..1.
    engine::AnimationCurve m_MoveCurve;
    // Half the length of the sweep, either side of where the obstacle is placed.
    float m_MoveOffset = 0.0f;
    // Fraction of a line's path length at which the obstacle sits (lines only).
    float m_PathPercent = 0.5f;
};

} // namespace crepe
