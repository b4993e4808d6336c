// The authored fields of a folding record and its cuts.
#include "game/flow/FoldingData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"

namespace crepe {

namespace {
// Every record of the folder is checked at start-up, also those no level uses yet.
const bool s_FolderRegistered = [] {
    engine::Resources::RegisterFolder<FoldingData>("Foldings");
    return true;
}();
} // namespace

void FoldingData::FoldingCut::Reflect(engine::FieldTable<FoldingCut>& _Table) {
    _Table.Field("m_Position", &FoldingCut::m_Position).Field("m_SliceAxis", &FoldingCut::m_SliceAxis);
}

void FoldingData::FoldingCut::Validate(engine::ReadContext& _Context) const {
    if (m_SliceAxis.x == 0.0f && m_SliceAxis.z == 0.0f) {
        engine::ReadScope scope(_Context, "m_SliceAxis");
        _Context.Fail("the cut line needs a horizontal direction, found none");
    }
}

void FoldingData::Reflect(engine::FieldTable<FoldingData>& _Table) {
    _Table.Field("m_Cuts", &FoldingData::m_Cuts)
        .NonEmpty()
        .Field("m_BaseAngle", &FoldingData::m_BaseAngle)
        .Field("m_AngleOffset", &FoldingData::m_AngleOffset)
        .Field("m_HasPosMove", &FoldingData::m_HasPosMove)
        .Field("m_PosMoveDuration", &FoldingData::m_PosMoveDuration)
        .AtLeast(0)
        .Field("m_PosMoveOffset", &FoldingData::m_PosMoveOffset);
}

} // namespace crepe
