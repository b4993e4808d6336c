// Checks of a cream record once it is read.
#include "game/flow/CreamData.h"

#include "engine/assets/Assets.h"

#include <string>

namespace crepe {

namespace {
// Every cream record is checked at start-up, also those no level uses yet.
const bool s_FolderRegistered = [] {
    engine::Resources::RegisterFolder<CreamData>("Creams");
    return true;
}();
} // namespace

void CreamData::Validate(engine::ReadContext& _Context) const {
    const auto fail = [&_Context](const char* _Field, const std::string& _Message) {
        engine::ReadScope scope(_Context, _Field);
        _Context.Fail(_Message);
    };
    if (!(m_PointOffset > 0.0f)) {
        fail("m_PointOffset",
             "the distance between cream points must be above 0, found " + std::to_string(m_PointOffset));
    }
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
