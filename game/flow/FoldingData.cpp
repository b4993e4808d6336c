// The authored fields of a folding record and its cuts.
#include "game/flow/FoldingData.h"

#include "engine/assets/Reflection.h"

namespace crepe {

void FoldingData::FoldingCut::Reflect(engine::FieldTable<FoldingCut>& _Table) {
    _Table.Field("m_Position", &FoldingCut::m_Position).Field("m_SliceAxis", &FoldingCut::m_SliceAxis);
}

void FoldingData::Reflect(engine::FieldTable<FoldingData>& _Table) {
    _Table.Field("m_Cuts", &FoldingData::m_Cuts)
        .Field("m_BaseAngle", &FoldingData::m_BaseAngle)
        .Field("m_AngleOffset", &FoldingData::m_AngleOffset)
        .Field("m_HasPosMove", &FoldingData::m_HasPosMove)
        .Field("m_PosMoveDuration", &FoldingData::m_PosMoveDuration)
        .Field("m_PosMoveOffset", &FoldingData::m_PosMoveOffset);
}

} // namespace crepe
