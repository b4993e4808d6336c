// Authored fields of an obstacle entry.
#include "game/flow/ObstacleData.h"

#include "engine/assets/Reflection.h"
#include "game/garnish/Obstacle.h"

namespace crepe {

// Only the template is required. A negative sweep time is refused, as is a path fraction outside 0
// to 1; the curve and the offset carry no limits here.
void ObstacleData::Reflect(engine::FieldTable<ObstacleData>& _Table) {
    _Table.Field("m_ObstaclePrefab", &ObstacleData::m_ObstaclePrefab)
        .Required()
        .Field("m_MoveDuration", &ObstacleData::m_MoveDuration)
        .AtLeast(0)
        .Field("m_MoveCurve", &ObstacleData::m_MoveCurve)
        .Field("m_MoveOffset", &ObstacleData::m_MoveOffset)
        .Field("m_PathPercent", &ObstacleData::m_PathPercent)
        .Between(0, 1);
}

} // namespace crepe
