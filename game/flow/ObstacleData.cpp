// Authored fields of an obstacle entry.
#include "game/flow/ObstacleData.h"

#include "engine/assets/Reflection.h"
#include "game/garnish/Obstacle.h"

namespace crepe {

void ObstacleData::Reflect(engine::FieldTable<ObstacleData>& _Table) {
    _Table.Field("m_ObstaclePrefab", &ObstacleData::m_ObstaclePrefab)
        .Field("m_MoveDuration", &ObstacleData::m_MoveDuration)
        .Field("m_MoveCurve", &ObstacleData::m_MoveCurve)
        .Field("m_MoveOffset", &ObstacleData::m_MoveOffset)
        .Field("m_PathPercent", &ObstacleData::m_PathPercent);
}

void ObstacleData::Validate(engine::ReadContext& _Context) const {
    if (!m_ObstaclePrefab.IsValid()) {
        engine::ReadScope scope(_Context, "m_ObstaclePrefab");
        _Context.Fail("an obstacle entry needs the obstacle to create");
    }
}

} // namespace crepe
