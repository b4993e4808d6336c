// The authored fields of a cream record and their checks once read.
#include "game/flow/CreamData.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Reflection.h"

#include <string>

namespace crepe {

namespace {
// Every cream record is checked at start-up, also those no level uses yet.
const bool s_FolderRegistered = [] {
    // The registration runs during static initialisation. The bool exists only to give the lambda
    // something to initialise; its value is not read.
    engine::Resources::RegisterFolder<CreamData>("Creams");
    return true;
}();
} // namespace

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

void CreamData::Validate(engine::ReadContext& _Context) const {
    // The scope must be open while Fail runs, so that the error is tied to the field at fault and
    // not just to the record.
    const auto fail = [&_Context](const char* _Field, const std::string& _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, while a test
    // for <= 0 would let it through. The two checks on durations and lengths below use the same
    // form, but accept 0.
    if (!(m_PointOffset > 0.0f)) {
        fail("m_PointOffset",
             "the distance between cream points must be above 0, found " + std::to_string(m_PointOffset));
    }
    // Both ends are allowed. A step of 120 degrees goes round in 3 steps, the fewest that enclose
    // an area; the default of 30 gives 12.
    if (m_MeshAnglePrecision < 1 || m_MeshAnglePrecision > 120) {
        fail("m_MeshAnglePrecision", "the angle step around the tube must be 1 to 120 degrees, found " +
                                         std::to_string(m_MeshAnglePrecision));
    }
    if (!(m_SpreadDuration >= 0.0f)) {
        fail("m_SpreadDuration",
             "the swelling time cannot be negative, found " + std::to_string(m_SpreadDuration));
    }
    if (!(m_BorderDistance >= 0.0f)) {
        fail("m_BorderDistance",
             "the taper length cannot be negative, found " + std::to_string(m_BorderDistance));
    }
}

} // namespace crepe
