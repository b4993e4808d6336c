// The authored fields of a cream record.
#include "game/flow/CreamData.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void CreamData::Reflect(engine::FieldTable<CreamData>& _Table) {
    _Table.Field("m_CreamEmitter", &CreamData::m_CreamEmitter)
        .Field("m_CreamPrefab", &CreamData::m_CreamPrefab)
        .Field("m_SpreadDuration", &CreamData::m_SpreadDuration)
        .Field("m_Material", &CreamData::m_Material)
        .Field("m_PointOffset", &CreamData::m_PointOffset)
        .Field("m_MeshAnglePrecision", &CreamData::m_MeshAnglePrecision)
        .Field("m_RadiusCurve", &CreamData::m_RadiusCurve)
        .Field("m_RadiusRange", &CreamData::m_RadiusRange)
        .Field("m_BorderDistance", &CreamData::m_BorderDistance)
        .Field("m_BorderCurve", &CreamData::m_BorderCurve)
        .Field("m_HasRadiusNoise", &CreamData::m_HasRadiusNoise)
        .Field("m_NoiseRadiusOffset", &CreamData::m_NoiseRadiusOffset)
        .Field("m_HasRoundNoise", &CreamData::m_HasRoundNoise)
        .Field("m_RoundNoise", &CreamData::m_RoundNoise);
}

} // namespace crepe
